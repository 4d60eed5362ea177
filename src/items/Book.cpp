/*
 * Builds the fish book screen and keeps its slots, detail window and saved progress in step. The
 * constructor creates the nodes once with placeholder content, then pageChangeCallback() fills the
 * slots from the fish table and the save data; paging only moves pageIndex_ and fills the same
 * slots again. A tap on a caught fish reaches btnObjectCallback() with the fish number as the
 * button's tag; that fills the window, shows it in place of the list and records the fish as
 * viewed. The counts must be set before the parts are built, and the labels and slots must exist
 * before the first fill.
 */
#include "items/Book.h"

#include <initializer_list>

#include "core/AppState.h"
#include "core/Commands.h"
#include "data/TableRows.h"
#include "engine/Engine.h"
#include "items/BookRules.h"
#include "items/ItemRules.h"
#include "menu/GlobalMenu.h"
#include "save/SaveKeys.h"
#include "ui/Paging.h"
#include "ui/Screen.h"

namespace tidemew {

namespace {
constexpr int kBarZ = 10;
constexpr int kLabelZ = 10;
// Below kBarZ, so the menu bar stays above the open window.
constexpr int kWindowZ = 5;
constexpr int kColdBox = 2;    // special item that keeps fish from drying
constexpr int kDriedFish = 1;  // fish row of the dried fish
constexpr const char* kCompleteAchievement = "CompleteAllFishes";
constexpr float kThumbnailHeight = 44.0f;
constexpr float kWindowPictureHeight = 120.0f;
const eng::Color3 kBlack(0, 0, 0);
const eng::Color3 kWhite(255, 255, 255);

std::shared_ptr<eng::Label> blackLabel(const std::string& text, float size) {
    auto label = eng::Label::create(text, "Arial", size);
    label->setColor(kBlack);
    return label;
}

// Scales a sprite so its first picture stands `height` points high (a missing picture keeps 1).
void fitHeight(eng::Sprite* sprite, float height) {
    // A picture 88 points high fitted to 44 gets scale 0.5. The check keeps a height of 0 from
    // being divided by.
    const float own = sprite->contentSize().height;
    if (own > 0.0f) sprite->setScale(height / own);
}

bool isCaught(int fish) {
    return save::fishFished(fish) == 1;
}
}  // namespace

std::shared_ptr<Book> Book::create() {
    return std::make_shared<Book>();
}

// The cold box check has to come before addListContainer(), which counts the caught fish once for
// the percentage. Done later, the dried fish would be missing from that figure while its slot
// already showed it as caught.
Book::Book() {
    cmd::send(cmd::gaView("book"));
    add(GlobalMenu::create(3, false), kBarZ);
    // Owning the cold box counts the dried fish as caught.
    if (save::selectSpecial(kColdBox) == 1) save::setFishFished(kDriedFish, 1);
    fishCount_ = static_cast<int>(app().fishTable.size());
    pageCount_ = items::pageCountFor(fishCount_, kSlotsPerPage);

    auto background = eng::Sprite::create("book_bg_1.png");
    background->setPosition(visibleSize_.width / 2, visibleSize_.height / 2);
    add(std::move(background), 0);
    auto title = eng::Sprite::create(ui::withLanguage("book_title_%s.png", languageCode_));
    title->setPosition(visibleSize_.width / 2, visibleSize_.height / 2 + 208);
    add(std::move(title));
    addListContainer();
    auto dim = ui::makeDimLayer();
    dim->setVisible(false);
    dimLayer_ = add(std::move(dim));
    addWindow();
    pageChangeCallback();
}

Book::~Book() = default;

// Does no range check of its own: a negative number would turn into a huge row in the cast.
// Callers pass fish from 0 to fishCount_ - 1.
std::string Book::column(int fish, const std::string& name) const {
    return app().fishTable.text(static_cast<size_t>(fish), name);
}

void Book::addListContainer() {
    auto container = eng::Node::create();
    container->setPosition(visibleSize_.width / 2, visibleSize_.height / 2 + 42);
    listContainer_ = add(std::move(container));
    addArrows();
    // The count covers the whole table, not just the open page, and is taken only here, so the
    // percentage stays fixed while the screen lives.
    int caught = 0;
    for (int fish = 0; fish < fishCount_; ++fish) caught += isCaught(fish) ? 1 : 0;
    const int percent = items::completionPercent(caught, fishCount_);
    addPageLabels(percent);
    // The percentage is cut rather than rounded, so a book that lacks one fish stays below 100 and
    // is not reported early. An empty table gives 0 and reports nothing.
    if (percent == 100) reportComplete();
    for (int slot = 0; slot < kSlotsPerPage; ++slot) addSlot(slot);
}

// The book marks its achievement reported before telling the host, so it goes out at most once.
void Book::reportComplete() {
    if (save::isAchievementReported(kCompleteAchievement)) return;
    save::setAchievementReported(kCompleteAchievement);
    cmd::send(cmd::setAchievement(kCompleteAchievement, true));
    cmd::send(cmd::getKiip(cmd::kKiipAllFishes));
}

void Book::addArrows() {
    auto next = ui::imageButton("book_btn_arrow_right_off.png", "book_btn_arrow_right_on.png",
                                [this](eng::MenuItem* s) { btnNextCallback(s); });
    next->setPosition(145, 0);
    auto prev = ui::imageButton("book_btn_arrow_left_off.png", "book_btn_arrow_left_on.png",
                                [this](eng::MenuItem* s) { btnPrevCallback(s); });
    prev->setPosition(-145, 0);
    // Six fish fit on one page and leave the arrows hidden; a seventh brings them out. They are
    // built either way, so the menu has the same shape in both cases.
    const bool paged = fishCount_ > kSlotsPerPage;
    next->setVisible(paged);
    prev->setVisible(paged);
    auto menu = eng::Menu::create();
    menu->add(std::move(next));
    menu->add(std::move(prev));
    listContainer_->add(std::move(menu));
}

void Book::addPageLabels(int percent) {
    auto page = blackLabel(ui::format("%d/%d", pageIndex_ + 1, pageCount_), 16);
    page->setPosition(0, -148);
    pageLabel_ = listContainer_->add(std::move(page), kLabelZ);
    // The full-width sign is ordinary text to the formatter, while the plain one has to be doubled
    // to be printed.
    auto share = blackLabel(ui::format(languageCode_ == "en" ? "%d%%" : "%d％", percent), 16);
    // Anchored at its right edge, so the text grows to the left as the figure goes from one digit
    // to three.
    share->setAnchorPoint(eng::Vec2(1.0f, 0.5f));
    share->setPosition(128, -148);
    percentLabel_ = listContainer_->add(std::move(share), kLabelZ);
}

// Lays out one place of a grid three wide and two high. Slot 0 is centred at (-88, 38) and slot 4,
// with column 1 and row 1, at (0, -38). The texts and pictures set here are placeholders until
// showSlot() puts a fish in.
void Book::addSlot(int slot) {
    SlotView& view = slots_[slot];
    const int col = slot % 3;
    const int row = slot / 3;
    const eng::Vec2 centre(88.0f * static_cast<float>(col - 1), 38.0f - 76.0f * row);
    eng::Node* box = listContainer_;
    auto menu = eng::Menu::create();
    auto button = ui::imageButton("book_btn_img_off.png", "book_btn_img_on.png",
                                  [this](eng::MenuItem* s) { btnObjectCallback(s); });
    button->setPosition(centre);
    // Only provisional: showSlot() replaces it with the fish number, which is what
    // btnObjectCallback() expects.
    button->setTag(slot);
    view.button = menu->add(std::move(button));
    box->add(std::move(menu));
    auto thumbnail = eng::Sprite::create("book_fish_img_0.png");
    thumbnail->setPosition(centre);
    // The scale is worked out once, from picture 0. showSlot() changes the texture without calling
    // this again, so the fish pictures need to share one height to come out equally tall.
    fitHeight(thumbnail.get(), kThumbnailHeight);
    view.thumbnail = box->add(std::move(thumbnail));
    auto question = eng::Sprite::create("book_img_question.png");
    question->setPosition(centre);
    view.question = box->add(std::move(question));

    auto bubble =
        eng::Sprite::create(row == 0 ? "book_fukidashi_t_1.png" : "book_fukidashi_b_1.png");
    // Gives 106 for the top row and -106 for the bottom one, which puts the bubbles outside the
    // two rows of buttons.
    bubble->setPosition(centre.x, 106.0f - 212.0f * row);
    auto name = blackLabel("name", 12);
    name->setPosition(44, 34);
    // The name, the amount held and the number are children of the bubble, so their positions are
    // relative to it and not to the list.
    view.name = bubble->add(std::move(name));
    auto have = blackLabel("have", 12);
    have->setAnchorPoint(eng::Vec2(1.0f, 0.5f));
    have->setPosition(79, 20);
    view.have = bubble->add(std::move(have));
    auto number = eng::Label::create("No.00", "Arial", 10);
    number->setPosition(19, 55);
    view.number = bubble->add(std::move(number));
    view.bubble = box->add(std::move(bubble));

    auto newMark = eng::Sprite::create("book_img_new.png");
    newMark->setPosition(centre);
    view.newMark = box->add(std::move(newMark));
}

void Book::addWindow() {
    auto container = eng::Node::create();
    container->setPosition(visibleSize_.width / 2, visibleSize_.height / 2 + 58);
    container->setVisible(false);
    windowContainer_ = add(std::move(container), kWindowZ);
    auto background = eng::Sprite::create(ui::withLanguage("book_window_%s.png", languageCode_));
    window_.background = windowContainer_->add(std::move(background));
    addWindowLabels();
    auto stars = eng::Sprite::create("book_window_star_0.png");
    stars->setPosition(83, 10);
    window_.stars = windowContainer_->add(std::move(stars));
    auto picture = eng::Sprite::create("book_fish_img_0.png");
    picture->setPosition(-38, -31);
    // As with the thumbnails, the scale comes from picture 0 and is kept when btnObjectCallback()
    // changes the texture.
    fitHeight(picture.get(), kWindowPictureHeight);
    window_.picture = windowContainer_->add(std::move(picture));
    ui::addWindowCloseButton(windowContainer_, languageCode_,
                             [this](eng::MenuItem* s) { btnCloseCallback(s); });
}

void Book::addWindowLabels() {
    eng::Node* box = windowContainer_;
    auto number = blackLabel("No", 14);
    number->setPosition(83, 63);
    window_.number = box->add(std::move(number), kLabelZ);
    auto name = eng::Label::create("Name", "Arial", 14);
    name->setPosition(-38, 85);
    window_.name = box->add(std::move(name), kLabelZ);
    auto price = blackLabel("×000", 14);
    price->setAnchorPoint(eng::Vec2(0.0f, 0.5f));
    price->setPosition(70, -42);
    window_.price = box->add(std::move(price), kLabelZ);
    auto count = blackLabel("Num", 14);
    count->setPosition(83, -82);
    window_.count = box->add(std::move(count), kLabelZ);
    auto description =
        eng::Label::create(ui::localText(languageCode_, "テスト\nテスト", "Text\nText"), "Arial",
                           10, eng::Size(164, 48), eng::TextAlign::Left);
    description->setColor(kBlack);
    // Anchored at the top left, so the fixed box of 164 by 48 hangs down from this point whatever
    // the length of the text.
    description->setAnchorPoint(eng::Vec2(0.0f, 1.0f));
    description->setPosition(-118, 75);
    window_.description = box->add(std::move(description), kLabelZ);
}

void Book::pageChangeCallback() {
    // Releases the pictures of the page left behind.
    eng::director().purgeCachedData();
    pageLabel_->setString(ui::format("%d/%d", pageIndex_ + 1, pageCount_));
    for (int slot = 0; slot < kSlotsPerPage; ++slot) {
        // Slot 3 of page index 2 shows fish 3 + 6 × 2 = 15. With 40 fish, the last page holds fish
        // 36 to 39 and its slots 4 and 5 are hidden.
        const int fish = slot + kSlotsPerPage * pageIndex_;
        if (fish >= fishCount_) {
            setSlotVisible(slots_[slot], false);
        } else {
            showSlot(slot, fish);
        }
    }
}

// Switches each node of the slot by itself, the labels inside the bubble included. A new node in
// SlotView has to be added here too, or it would stay on screen over an empty slot.
void Book::setSlotVisible(const SlotView& view, bool visible) {
    for (eng::Node* node :
         std::initializer_list<eng::Node*>{view.button, view.thumbnail, view.question, view.name,
                                           view.have, view.number, view.bubble, view.newMark}) {
        node->setVisible(visible);
    }
}

// Starts by showing everything and then hides what does not apply, since the slot may have been
// empty or held a fish in another state on the page before.
void Book::showSlot(int slot, int fish) {
    SlotView& view = slots_[slot];
    setSlotVisible(view, true);
    // btnObjectCallback() reads the fish back from this tag, so it must be renewed with each page.
    view.button->setTag(fish);
    const data::FishRow row = data::fishRow(app().fishTable, static_cast<size_t>(fish));
    view.thumbnail->setTexture(ui::format("book_fish_img_%d.png", fish));
    view.bubble->setTexture(items::bubblePicture(fish, row.rare));
    ui::popIn(view.bubble, 0.0f);
    view.name->setString(column(fish, data::nameColumn(languageCode_)));
    view.have->setString(ui::format("×%d", save::fishHave(fish)));
    view.number->setString("No." + column(fish, "id"));
    if (isCaught(fish)) {
        view.question->setVisible(false);
        view.button->setEnabled(true);
        // Undoes the black tint that an uncaught fish may have left on this reused sprite.
        view.thumbnail->setColor(kWhite);
        // The mark was switched on above, so a caught fish not yet looked at keeps it.
        if (save::fishView(fish) == 1) view.newMark->setVisible(false);
    } else {
        // A disabled button keeps the window, with the real name and description, closed for fish
        // not caught. The black tint leaves only an outline, and the question mark stays visible
        // over it.
        view.button->setEnabled(false);
        view.thumbnail->setColor(kBlack);
        view.newMark->setVisible(false);
        view.name->setString("???");
    }
    view.name->setScale(items::nameFitScale(view.name->contentSize().width));
}

// Takes the fish from the sender's tag and rejects numbers outside the table before reading any
// row.
void Book::btnObjectCallback(eng::MenuItem* sender) {
    ui::playClick();
    const int fish = sender->tag();
    if (fish < 0 || fish >= fishCount_) return;
    const data::FishRow row = data::fishRow(app().fishTable, static_cast<size_t>(fish));
    window_.number->setString(column(fish, "id"));
    window_.name->setString(column(fish, data::nameColumn(languageCode_)));
    window_.description->setString(column(fish, data::descriptionColumn(languageCode_)));
    window_.price->setString("×" + column(fish, "price"));
    // Star pictures count from one: rarity 0 uses picture 1.
    window_.stars->setTexture(ui::format("book_window_star_%d.png", row.rare + 1));
    window_.count->setString(ui::format("%d", save::fishTotal(fish)));
    // The fish is on the open page, so the remainder gives its slot: fish 15 is in slot 3. The
    // mark is hidden directly because closing the window does not refill the page; the saved flag
    // below keeps it hidden on later fills.
    slots_[fish % kSlotsPerPage].newMark->setVisible(false);
    save::setFishView(fish, 1);
    window_.picture->setTexture(ui::format("book_fish_img_%d.png", fish));
    listContainer_->setVisible(false);
    windowContainer_->setVisible(true);
    dimLayer_->setVisible(true);
    ui::popIn(windowContainer_, 0.0f);
}

// Only swaps visibility. The list still holds the page it had, so nothing has to be filled again.
void Book::btnCloseCallback(eng::MenuItem* /*sender*/) {
    ui::playClick();
    windowContainer_->setVisible(false);
    dimLayer_->setVisible(false);
    listContainer_->setVisible(true);
}

void Book::btnPrevCallback(eng::MenuItem* /*sender*/) {
    ui::playClick();
    // The index has to change before the refill, which derives both the page label and the fish
    // numbers from it.
    pageIndex_ = ui::prevPage(pageIndex_, pageCount_);
    pageChangeCallback();
}

void Book::btnNextCallback(eng::MenuItem* /*sender*/) {
    ui::playClick();
    pageIndex_ = ui::nextPage(pageIndex_, pageCount_);
    pageChangeCallback();
}

}  // namespace tidemew
