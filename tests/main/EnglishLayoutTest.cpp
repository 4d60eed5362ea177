// Every English text the game can show, measured in the screens that show it: a label stays
// inside the picture it sits on (the panel, window, bubble, plate or row under its centre),
// labels do not run into each other, and a label with a text box holds its wrapped text.
// Both the small (320 x 480) and the large (768 x 1024) frame are measured. The messages a phone
// shows in its own boxes (the game's, the host's stand-ins', the save's notices) are measured in
// the dialog the window program draws for them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/StoreNotice.h"
#include "data/CsvTable.h"
#include "data/Embedded.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "fishing/CatLines.h"
#include "host/HostTexts.h"
#include "main/sim/Simulator.h"
#include "main/sim/TempStores.h"
#include "story/EpisodeRules.h"
#include "ui/HostDialog.h"

namespace tidemew::sim {
namespace {

// It is allowed at each edge when a label is held against its picture, and once on the height when
// text is held against its box. Two labels are compared with a limit of their own in overlaps().
constexpr float kSlack = 0.5f;  // points: rounding of the rendered text

// A rectangle in the scene's world points with y growing upwards, so top is the larger number.
// Every comparison of labels and pictures below is made on these.
struct Box {
    float left = 0, bottom = 0, right = 0, top = 0;
    float area() const { return (right - left) * (top - bottom); }
    bool holds(eng::Vec2 p) const {
        return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top;
    }
    // Each edge may stick out by kSlack: a label starting at 9.6 still counts as inside a picture
    // starting at 10, one starting at 9.4 does not.
    bool holds(const Box& b) const {
        return b.left >= left - kSlack && b.right <= right + kSlack &&
               b.bottom >= bottom - kSlack && b.top <= top + kSlack;
    }
    // The shared part must be more than one point both wide and high. Boxes spanning x 0 to 50 and
    // 49.5 to 90 share half a point and pass; boxes that lie apart give a negative width or height
    // and pass too.
    bool overlaps(const Box& b) const {
        return std::min(right, b.right) - std::max(left, b.left) > 1.0f &&
               std::min(top, b.top) - std::max(bottom, b.bottom) > 1.0f;
    }
    eng::Vec2 centre() const { return {(left + right) / 2, (bottom + top) / 2}; }
};

// The node's own rectangle carried into world space. All four corners are transformed, because
// after a rotation or a mirroring any of them may be the leftmost or the highest.
Box worldBox(const eng::Node& n) {
    const eng::Affine m = n.nodeToWorldTransform();
    const eng::Size s = n.contentSize();
    // It starts inside out, so the first corner sets all four edges.
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (eng::Vec2 c : {eng::Vec2{0, 0}, eng::Vec2{s.width, 0}, eng::Vec2{0, s.height},
                        eng::Vec2{s.width, s.height}}) {
        const eng::Vec2 p = m.apply(c);
        b.left = std::min(b.left, p.x);
        b.right = std::max(b.right, p.x);
        b.bottom = std::min(b.bottom, p.y);
        b.top = std::max(b.top, p.y);
    }
    return b;
}

// The visible nodes in draw order.
void collect(eng::Node& n, std::vector<eng::Node*>& out) {
    // Returning before the children are visited drops the whole subtree of a hidden node, even
    // where the children themselves are marked visible.
    if (!n.isVisible()) return;
    out.push_back(&n);
    std::vector<eng::Node*> kids;
    for (const auto& c : n.children()) kids.push_back(c.get());
    // The sort has to be stable: children with the same z order keep the order they have in the
    // child list, and frameOf() depends on that order to tell which picture lies on top.
    std::stable_sort(kids.begin(), kids.end(),
                     [](eng::Node* a, eng::Node* b) { return a->zOrder() < b->zOrder(); });
    for (eng::Node* c : kids) collect(*c, out);
}

// Only these kinds can be the frame of a label. Plain nodes and other labels are passed over, so a
// container's size never stands in for a picture.
bool isPicture(const eng::Node& n) {
    const std::string kind = n.kindName();
    return kind == "Sprite" || kind == "Item" || kind == "Toggle";
}

std::string nameOf(const eng::Node& n) {
    return std::string(n.kindName()) + " " + n.dumpDetail();
}

// One simulated game at one frame size, with the tools to walk through it and measure it. Scripts
// go in through run(), and each goes on from the screen the one before left. What the simulator
// prints gathers in out_, where messages() finds the dialogs again. Failures are added without
// stopping the walk, so one run can list many bad labels.
class EnglishLayout {
  public:
    EnglishLayout(int width, int height) {
        ProgramOptions o;
        o.frameWidth = width;
        o.frameHeight = height;
        // Both stores lie in this object's temporary place, so each walk begins with saves of its
        // own.
        o.storePath = temp_.path("store.sqlite3");
        o.hostStorePath = temp_.path("host.sqlite3");
        o.resources = TIDEMEW_TEST_RESOURCES;
        o.language = "en";
        where_ = std::to_string(width) + "x" + std::to_string(height);
        sim_ = std::make_unique<Simulator>(o, out_);
    }

    void run(const std::string& script) {
        std::istringstream in(script);
        // A failed script shows only the end of the output: of 5000 characters the last 2000, from
        // position 3000 on. The assertion leaves just this function, so the caller carries on with
        // its next step.
        ASSERT_EQ(sim_->run(in), 0)
            << out_.str().substr(out_.str().size() > 2000 ? out_.str().size() - 2000 : 0);
    }

    // The nodes are borrowed from the running scene, so a list must be used before the game runs
    // on. A dialog is not among them: it is the director's overlay, which checkMessage() collects
    // by itself. Without a running scene the list is empty.
    std::vector<eng::Node*> nodes() {
        std::vector<eng::Node*> all;
        if (eng::Scene* scene = eng::director().runningScene()) collect(*scene, all);
        return all;
    }

    struct Message {
        std::string title;
        std::string text;
    };

    // The messages the game has shown so far, as the simulator wrote them.
    std::vector<Message> messages() const {
        std::vector<Message> out;
        std::istringstream in(out_.str());
        for (std::string line; std::getline(in, line);) {
            const std::string kind = "dialog: ";
            const size_t bar = line.find(" | ");
            // Only lines that begin with the prefix count, not those that merely contain it. In
            // "dialog: Hi | Yes" the bar is found at 10, so the title is the two characters from 8
            // and the text starts at 13.
            if (line.rfind(kind, 0) != 0 || bar == std::string::npos) continue;
            out.push_back({unescape(line.substr(kind.size(), bar - kind.size())),
                           unescape(line.substr(bar + 3))});
        }
        return out;
    }

    // Draws a message (or a question) in the window program's dialog, as it comes in English,
    // and measures it there.
    void checkMessage(const Message& m, bool question = false) {
        // A question is drawn from its text alone; its title appears only in the failure messages.
        if (question) {
            ui::ask(m.text, {}, {}, "en");
        } else {
            ui::showMessage(m.title, m.text, "en");
        }
        run("wait 0.5\n");  // the dialog's opening has ended
        eng::Scene* dialog = eng::director().overlay();
        ASSERT_NE(dialog, nullptr) << m.text;
        std::vector<eng::Node*> all;
        collect(*dialog, all);
        checkNodes("the message \"" + m.title + " | " + m.text + "\"", all);
        // This comes last because the collected nodes belong to the dialog being taken down. It
        // also leaves the overlay free for the next message.
        eng::director().setOverlay(nullptr);
    }

    // The picture the label is drawn on: the last one drawn before it under its centre.
    const eng::Node* frameOf(const std::vector<eng::Node*>& all, const eng::Node* label) {
        const Box lb = worldBox(*label);
        const eng::Node* top = nullptr;
        for (const eng::Node* n : all) {
            // Pictures drawn after the label lie over it and cannot be what it sits on, so the
            // search ends here.
            if (n == label) break;
            if (!isPicture(*n)) continue;
            const Box b = worldBox(*n);
            // Testing the centre rather than the whole label still finds a picture the text runs
            // out of, so that problemOf() can report the overrun. Later matches replace earlier
            // ones, which leaves the topmost.
            if (b.area() > 0 && b.holds(lb.centre())) top = n;
        }
        return top;
    }

    // The label's text laid out in its box's width, taller than the box?
    static bool spillsOutOfBox(const eng::Label& label) {
        const eng::Size box = label.dimensions();
        // A label without both a width and a height has no fixed box to spill out of, and empty
        // text takes no room.
        if (box.width <= 0 || box.height <= 0 || label.getString().empty()) return false;
        // The same text, font and size are laid out once more at the box's width with no height
        // given, so the result has the height the wrapped lines need. For a box 40 high, 40.4
        // passes and 54 is a spill.
        auto free = eng::Label::create(label.getString(), label.fontName(), label.fontSize(),
                                       eng::Size(box.width, 0), eng::TextAlign::Left);
        return free->contentSize().height > box.height + kSlack;
    }

    // Gives the first problem found, or an empty string when the label is in order. The text box
    // is tested before the picture, so a label with both faults is reported for its box only.
    std::string problemOf(const std::vector<eng::Node*>& all, const eng::Label& label) {
        const std::string text = "\"" + label.getString() + "\"";
        if (spillsOutOfBox(label)) return text + " is taller than its text box";
        const eng::Node* frame = frameOf(all, &label);
        if (frame == nullptr) return text + " sits on no picture";
        if (!worldBox(*frame).holds(worldBox(label)))
            return text + " runs out of " + nameOf(*frame);
        return "";
    }

    // Every visible label of the running screen.
    void check(const std::string& step) { checkNodes(step, nodes()); }

    // Measures each non-empty label against its picture and against the labels listed before it.
    void checkNodes(const std::string& step, const std::vector<eng::Node*>& all) {
        std::vector<const eng::Label*> labels;
        for (eng::Node* n : all) {
            auto* label = dynamic_cast<eng::Label*>(n);
            if (label == nullptr || label->getString().empty()) continue;
            ++measured_;
            const std::string why = problemOf(all, *label);
            if (!why.empty()) ADD_FAILURE() << where_ << " " << step << ": " << why;
            for (const eng::Label* other : labels) {
                if (worldBox(*other).overlaps(worldBox(*label)))
                    ADD_FAILURE() << where_ << " " << step << ": \"" << label->getString()
                                  << "\" runs into \"" << other->getString() << "\"";
            }
            // Added only after the comparisons, so no label meets itself and each pair is tested
            // once: the second against the first, the third against the first and second.
            labels.push_back(label);
        }
    }

    // Puts each of `texts` into the visible label now showing one of them, and measures it there.
    void checkEach(const std::string& step, const std::vector<std::string>& texts) {
        const std::vector<eng::Node*> all = nodes();
        eng::Label* label = nullptr;
        // There is no break, so if several labels show one of the texts, the one drawn last is
        // used.
        for (eng::Node* n : all) {
            auto* l = dynamic_cast<eng::Label*>(n);
            if (l != nullptr &&
                std::find(texts.begin(), texts.end(), l->getString()) != texts.end())
                label = l;
        }
        // The label is recognised by what it shows, so the screen must already display one of the
        // texts when checkEach() is called. Otherwise nothing is measured and the step fails.
        ASSERT_NE(label, nullptr) << where_ << " " << step << ": no label shows one of the texts";
        const std::string shown = label->getString();
        for (const std::string& t : texts) {
            label->setString(t);
            ++measured_;
            const std::string why = problemOf(all, *label);
            if (!why.empty()) ADD_FAILURE() << where_ << " " << step << ": " << why;
        }
        // The game's own text goes back in, so the following steps see the screen as the game left
        // it.
        label->setString(shown);
    }

    int measured() const { return measured_; }

  private:
    // Turns a backslash followed by n back into a line break, since the output holds each message
    // on one line. A backslash before any other character, or at the very end, is kept as it is.
    static std::string unescape(const std::string& text) {
        std::string out;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
                out += '\n';
                ++i;
            } else {
                out += text[i];
            }
        }
        return out;
    }

    // Members are destroyed in reverse order, so the simulator goes first, while the stream it
    // writes to and the place of its stores still exist.
    TempStores temp_;
    std::ostringstream out_;
    std::unique_ptr<Simulator> sim_;
    std::string where_;
    int measured_ = 0;
};

// The values of one column of an embedded table, passed through displayText(). Rows without the
// column or with "-" in it are left out.
std::vector<std::string> column(const char* file, const char* name) {
    std::vector<std::string> out;
    for (const CsvRow& row : parseCsv(std::string(data::embeddedFile(file))).rows) {
        auto it = row.find(name);
        if (it != row.end() && it->second != "-") out.push_back(story::displayText(it->second));
    }
    return out;
}

// Collects the English lines of ten tables, script_a_1.csv to script_a_5.csv and the same five for
// b.
std::vector<std::string> storyTexts() {
    std::vector<std::string> out;
    for (char set : {'a', 'b'}) {
        for (int c = 1; c <= 5; ++c) {
            const std::string file =
                std::string("script_") + set + "_" + std::to_string(c) + ".csv";
            for (std::string& t : column(file.c_str(), "description_en"))
                out.push_back(std::move(t));
        }
    }
    return out;
}

// Every line of every period, so the cat's bubble is measured with texts the walk itself would not
// come across.
std::vector<std::string> catTexts() {
    std::vector<std::string> out;
    for (int p = 0; p < rules::kCatPeriods; ++p) {
        for (int l = 0; l < rules::kCatLinesPerPeriod; ++l)
            out.push_back(rules::catLine(p, l, "en"));
    }
    return out;
}

// One column from the three item tables together; the popup is opened for a single item and then
// measured with all of these.
std::vector<std::string> itemTexts(const char* field) {
    std::vector<std::string> out;
    for (const char* f : {"esa.csv", "sao.csv", "special.csv"}) {
        for (std::string& t : column(f, field)) out.push_back(std::move(t));
    }
    return out;
}

// Script lines that fill the save before the game is walked through. The many coins set this walk
// apart from rewardScreens(), which sets none and there meets a purchase that cannot be paid.
const char* const kSetup =
    "store coinNum 99999\nstore hartNum 99\nstore fish_have_0 12\nstore fish_total_0 30\n"
    "store fish_fished_0 1\nstore fish_fished_3 1\nstore fish_fished_23 1\nstore fish_fished_35 1\n"
    "store hartChara1Num 1\nstore hartCharaTotal1Num 1\nstore hartChara5Num 6\n"
    "store select_special_0 1\n";

std::string repeat(const std::string& lines, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += lines;
    return out;
}

// Has to be the first part of the walk: it fills the save and answers the first-run prompt. The
// parts after it start from the screen their predecessor leaves, so their order in
// measureEverything() matters.
void fishingScreens(EnglishLayout& g) {
    g.run(std::string(kSetup) + "wait 2.5\n");
    g.check("first-run prompt");
    g.run("press common_btn_no_off_en.png\nwait 0.5\n");
    g.check("pier");
    g.run("press index_btn_cat.png\nwait 0.5\n");
    g.check("the cat talks");
    // Done while the bubble is still open, since checkEach() needs a visible line to start from;
    // the wait that follows comes before the next button is pressed.
    g.checkEach("the cat's lines", catTexts());
    g.run("wait 4\npress index_btn_fish_off_en.png\nwait 0.5\n");
    g.check("timer presets");
    g.run("press index_btn_timer_free_off_en.png\nwait 0.5\n");
    g.check("free timer");
    g.run("press common_btn_x_off_en.png\nwait 0.5\n");
}

void itemScreens(EnglishLayout& g) {
    const std::string right = "press common_btn_list_arrow_right_off.png\nwait 0.5\n";
    g.run("press common_btn_header_bait_off_en.png\nwait 1\n");
    g.check("bait list");
    g.run(right);
    g.check("bait list page 2");
    g.run("press common_btn_list_off.png 2\nwait 0.5\n");
    g.check("buy popup");
    g.checkEach("item names in the popup", itemTexts("name_en"));
    g.checkEach("item descriptions in the popup", itemTexts("description_en"));
    // The popup is closed before the header's rod button is pressed.
    g.run(
        "press common_btn_no_off_en.png\nwait 0.5\npress common_btn_header_rod_off_en.png\nwait "
        "1\n");
    g.check("rod list");
    g.run(right);
    g.check("rod list page 2");
    g.run("press common_btn_global_4_off_en.png\nwait 1\n");
    g.check("shop");
    g.run("press shop_btn_special_off_en.png\nwait 1\n");
    g.check("special items");
    g.run(right);
    g.check("special items page 2");
    g.run("press shop_btn_can_mini_off_en.png\nwait 1\n");
    g.check("can shop");
}

void bookScreens(EnglishLayout& g) {
    g.run("press common_btn_global_3_off_en.png\nwait 1\n");
    for (int page = 1; page <= 7; ++page) {
        g.check("book page " + std::to_string(page));
        // The arrow is pressed after each check, the seventh included, so the fish window below is
        // opened from whatever page follows page 7.
        g.run("press book_btn_arrow_right_off.png\nwait 0.5\n");
    }
    g.run("press book_btn_img_off.png\nwait 0.5\n");
    g.check("fish window");
    g.checkEach("fish names in the window", column("fish.csv", "name_en"));
    g.checkEach("fish descriptions in the window", column("fish.csv", "description_en"));
    g.run("press common_btn_window_close_off_en.png\nwait 0.5\n");
}

void extraScreens(EnglishLayout& g) {
    const std::string back = "press shop_btn_prev_off_en.png\nwait 1\n";
    const std::string right = "press common_btn_list_arrow_right_off.png\nwait 0.5\n";
    g.run("press common_btn_global_5_off_en.png\nwait 1\n");
    g.check("settings");
    g.run("press setting_btn_howto_off_en.png\nwait 1\n");
    g.check("how-to top");
    for (const char* guide : {"fish", "item", "story"}) {
        g.run(std::string("press howto_btn_") + guide + "_off_en.png\nwait 1\n");
        g.check(std::string("guide ") + guide);
        if (std::string(guide) == "fish") g.run(repeat(right, 3));
        g.run(back);
    }
    // The loop has come back to the how-to top after each guide, so one more step back reaches the
    // settings, where the characters button is.
    g.run(back + "press setting_btn_chara_off_en.png\nwait 1\n");
    g.check("characters");
    g.run("press common_btn_wallpaper_character_off.png\nwait 0.5\n");
    g.check("character window");
    g.run("press common_btn_window_close_off_en.png\n" + back +
          "press setting_btn_wallpaper_off_en.png\nwait 1\n");
    g.run("press common_btn_wallpaper_character_off.png\nwait 0.5\n");  // saved: a message
    for (int page = 1; page <= 4; ++page) {
        g.check("wallpapers page " + std::to_string(page));
        g.run("press book_btn_arrow_right_off.png\nwait 0.5\n");
    }
    g.run(back + "press setting_btn_app_off_en.png\nwait 1\n");
    g.check("more apps");
    g.run(back + "press setting_btn_mail_off_en.png\nwait 1\n");
    g.check("contact");
    g.run(back);
}

// Walks the first episode row by row, gives a present, then goes on to the ending. The numbers of
// taps follow the length of the scripts: with a changed story, the give button may not be there
// when it is pressed.
void storyScreens(EnglishLayout& g) {
    const std::string next = "tap 300 140\nwait 0.4\n";
    g.run("press common_btn_global_2_off_en.png\nwait 1.5\n");
    g.check("story top");
    g.run("press story_btn_top_1_off_en.png\nwait 1.5\n");
    g.check("an episode");
    g.checkEach("every line of the story", storyTexts());
    for (int row = 0; row < 12; ++row) {
        g.run(next);
        // The first row was measured before the loop, so the twelve taps here cover rows 2 to 13.
        g.check("an episode, row " + std::to_string(row + 2));
    }
    g.run("press story_btn_give_off_en.png\nwait 1.5\n");
    g.check("a present given");
    g.run(repeat(next, 3) + "wait 1.5\npress story_btn_top_5_off_en.png\nwait 1.5\n" +
          repeat(next, 8));
    g.check("the ending question");
    g.run("press story_btn_give_off_en.png\nwait 0.4\n" + repeat(next, 13) + "wait 5\n");
    g.check("the ending");
}

// What a poorer player sees: a purchase that cannot be paid, a present's reward window with
// every fish name in it, and the window of the fish still missing.
void rewardScreens(int width, int height) {
    const std::string next = "tap 300 140\nwait 0.4\n";
    // A game of its own with new stores, because the walk in measureEverything() has already been
    // given plenty of coins.
    EnglishLayout g(width, height);
    // No coins are set here, which is what makes the purchase fail. Unlike fishingScreens(), this
    // script answers no first-run prompt and goes straight to the rods.
    g.run(
        "store firstHowto 1\nstore hartChara1Num 3\nstore hartCharaTotal1Num 3\n"
        "store hartChara2Num 1\nstore hartCharaTotal2Num 1\nstore fish_have_4 3\n"
        "store fish_have_5 3\nstore fish_have_6 3\nwait 2.5\n"
        "press common_btn_header_rod_off_en.png\nwait 1\npress common_btn_list_off.png 2\n"
        "wait 0.5\n");
    g.check("a purchase that cannot be paid");
    g.run(
        "press common_btn_x_off_en.png\nwait 0.5\npress common_btn_global_2_off_en.png\n"
        "wait 1.5\npress story_btn_top_1_off_en.png\nwait 1.5\n" +
        repeat(next, 16) + "press story_btn_give_off_en.png\nwait 1.5\n" + repeat(next, 3));
    g.check("a present's reward");
    g.checkEach("every fish as a reward", column("fish.csv", "name_en"));
    // The reward window is closed and the first episode tapped to its end before the second one
    // can be opened from the story's top.
    g.run("press common_btn_window_close_off_en.png\nwait 1\n" + repeat(next, 4) +
          "wait 1.5\npress story_btn_top_2_off_en.png\nwait 1.5\n" + repeat(next, 18) +
          "press story_btn_give_off_en.png\nwait 1.5\n" + repeat(next, 3));
    g.check("the fish still missing");
    g.checkEach("every fish as missing", column("fish.csv", "name_en"));
}

// Fills a printf pattern that takes one or two ints. With only one in the pattern the second
// argument is ignored, as printf allows; a result over 511 characters is cut off but still
// terminated.
std::string withNumbers(const char* pattern, int a, int b = 0) {
    char text[512];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

// What the desktop host and the save's notices say, in the dialog the window draws: each with
// the longest numbers and a long path or address where one is named.
void hostMessages(EnglishLayout& g) {
    namespace text = host::text;
    const std::string en = "en";
    const std::string aside =
        "/home/a-player-with-a-long-name/.local/share/tidemew/host.sqlite3.corrupt-20270102-031500";
    const std::string title = text::in(en, text::kOfferTitle);
    // 2147483647 is the largest 32-bit int, so its ten digits give the widest count these messages
    // can be asked to hold.
    std::vector<EnglishLayout::Message> all = {
        {title, withNumbers(text::in(en, text::kOfferTaken), 2147483647, 2)},
        {title, text::in(en, text::kOfferNoneLeft)},
        {title, withNumbers(text::in(en, text::kOffersCredited), 2147483647)},
        {text::in(en, text::kOpenTitle),
         text::in(en, text::kNoBrowser) + std::string("https://tidemew.example.com/faq/en/")},
        {text::in(en, text::kOpenTitle),
         text::in(en, text::kNoMailProgram) + std::string("support@tidemew.example.com")},
        {"",
         "The picture was saved to your photos.\n(The app may have another name on your "
         "device.)\n\n" +
             std::string(text::in(en, text::kSavedTo)) +
             "/home/a-player/Pictures/Tidemew/wallpaper_img_24.png"},
    };
    // Each notice is measured in two wordings. The host's goes into the list here; the game's is
    // shown at once and lands in the simulator's output, from where measureEverything() reads it
    // back. That is why this function must run before messages() is called.
    for (eng::StoreNotice n :
         {eng::StoreNotice::MovedAside, eng::StoreNotice::NotSaving, eng::StoreNotice::ReadOnly,
          eng::StoreNotice::DiskFull, eng::StoreNotice::InUse, eng::StoreNotice::Unreadable,
          eng::StoreNotice::SavingAgain}) {
        std::string said = text::in(en, text::storeNotice(n));
        if (n == eng::StoreNotice::MovedAside) said += aside;
        all.push_back({text::in(en, text::kNoticeTitle), said});
        // The game's own save says the same in its words, through the game's message box.
        showStoreNotice(n,
                        "/home/a-player-with-a-long-name/.local/share/tidemew/"
                        "store.sqlite3.corrupt-20270102-031500");
    }
    for (const EnglishLayout::Message& m : all) g.checkMessage(m);
    g.checkMessage({"", "Quit Tidemew?"}, true);
}

void measureEverything(int width, int height) {
    {
        // The inner block ends this game before rewardScreens() starts another, since both work
        // with the one director that eng::director() returns.
        EnglishLayout g(width, height);
        fishingScreens(g);
        itemScreens(g);
        bookScreens(g);
        extraScreens(g);
        storyScreens(g);
        hostMessages(g);
        // Every message the game showed on the way: at least the saved wallpaper's and the
        // save's seven notices.
        const std::vector<EnglishLayout::Message> shown = g.messages();
        EXPECT_GE(shown.size(), 8u) << "the walk showed too few messages to mean anything";
        for (const EnglishLayout::Message& m : shown) g.checkMessage(m);
        EXPECT_GT(g.measured(), 2000) << "the walk measured too little to mean anything";
    }
    rewardScreens(width, height);
}

TEST(EnglishLayout, EveryTextFitsItsPictureOnASmallScreen) {
    measureEverything(320, 480);
}

TEST(EnglishLayout, EveryTextFitsItsPictureOnALargeScreen) {
    measureEverything(768, 1024);
}

}  // namespace
}  // namespace tidemew::sim
