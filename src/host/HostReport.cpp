/*
 * Writes a plain text listing of the store: achievements and leaderboards, each headed by its row
 * count and in the name order of the store's queries, then the balance.
 */
#include "host/HostReport.h"

namespace tidemew::host {

void report(const HostStore& store, std::ostream& out) {
    auto achievements = store.achievements();
    out << "achievements (" << achievements.size() << "):\n";
    for (const HostStore::Achievement& a : achievements) {
        out << "  " << a.name << ' ' << a.percent << '%' << (a.shown ? " shown" : "") << '\n';
    }
    auto boards = store.leaderboards();
    out << "leaderboards (" << boards.size() << "):\n";
    for (const auto& [board, score] : boards) out << "  " << board << ' ' << score << '\n';
    out << "cans: " << store.balance() << '\n';
}

}  // namespace tidemew::host
