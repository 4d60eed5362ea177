/*
 * Formats an event as kind, colon and text, escaping newlines in the text so that one event cannot
 * spread over two lines.
 */
#include "main/sim/SimOutput.h"

namespace tidemew::sim {

std::string SimOutput::escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out;
}

void SimOutput::line(const std::string& kind, const std::string& text) {
    out_ << kind << ": " << escape(text) << '\n';
    out_.flush();
}

}  // namespace tidemew::sim
