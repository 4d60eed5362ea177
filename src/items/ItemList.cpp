/*
 * Runs a paged shop list whose table, saved ownership, artwork and optional hooks all come from an
 * ItemListKind. The constructor builds a fixed set of row slots and one popup, and
 * pageChangeCallback() fills the rows anew after paging, choosing or buying. A tap on an owned
 * item chooses it where the kind allows that; a tap on another item compares its price with
 * wallet_ and opens the popup, from which btnYesCallback() completes the purchase. The choice, the
 * counts and the page index must be ready before the list is built, and the rows before the first
 * fill.
 */
#include "items/ItemList.h"

#include <initializer_list>
#include <vector>

#include "core/AppState.h"
#include "core/Commands.h"
#include "core/ScreenFactory.h"
#include "engine/Engine.h"
#include "menu/GlobalMenu.h"
#include "menu/SubMenu.h"
#include "save/SaveKeys.h"
#include "ui/Paging.h"
#include "ui/Screen.h"

namespace tidemew {

namespace {
constexpr float kRowTop = 88.0f;
constexpr float kRowStep = 44.0f;
constexpr float kPictureX = -104.0f;
// Above the row's other nodes, so the frame is drawn over the item picture at the same spot.
constexpr int kFrameZ = 10;
constexpr int kBarZ = 10;
constexpr int kPopupZ = 5;
constexpr int kLabelZ = 10;
const eng::Color3 kBlack(0, 0, 0);
const eng::Color3 kGrey(100, 100, 100);
const eng::Color3 kRed(255, 0, 0);

// Anchored at the left edge, so texts of different length start at the same x.
std::shared_ptr<eng::Label> leftLabel(const std::string& text, float size, eng::Color3 colour) {
    auto label = eng::Label::create(text, "Arial", size);
    label->setColor(colour);
    label->setAnchorPoint(eng::Vec2(0.0f, 0.5f));
    return label;
}

// Takes the text of a table cell, so a price appears just as the table writes it.
std::string times(const std::string& amount) {
    return "×" + amount;
}

// Does nothing when the header was built without this label.
void setHeaderCount(eng::Label* label, int32_t count) {
    if (label != nullptr) label->setString(ui::format("×%d", count));
}

// Slot 0 sits at 88, slot 2 at 0 and slot 3 at -44, measured from the centre of the list
// container.
float rowY(int slot) {
    return kRowTop - kRowStep * static_cast<float>(slot);
}
}  // namespace

ItemList::ItemList(const ItemListKind& kind) : kind_(kind) {
    kind_.sendView();
    addBars();
    auto background = eng::Sprite::create("common_bg_1.png");
    background->setPosition(visibleSize_.width / 2, visibleSize_.height / 2);
    add(std::move(background), 0);

    // A copy of the balances taken as the screen opens. btnObjectCallback() tests prices against
    // it, and pay() lowers its coins and cans, so later purchases on this screen see what is left.
    wallet_.coins = save::coinNum();
    wallet_.cans = app().pointNum.load(std::memory_order_relaxed);
    wallet_.hearts = save::hartNum();
    // The saved choice is clamped before it serves as an index, and must be set before the page is
    // worked out from it below.
    if (choosesInUse()) selectedIndex_ = items::clampSelection(kind_.selection());
    itemCount_ = static_cast<int>(kind_.table().size());
    // Opens on the page that holds the chosen item; whole-number division turns the item index
    // into a page index. Lists without a choice start at the first page.
    pageIndex_ = choosesInUse() ? selectedIndex_ / kRowsPerPage : 0;
    pageCount_ = items::pageCountFor(itemCount_, kRowsPerPage);

    addListContainer();
    auto dim = ui::makeDimLayer();
    dim->setVisible(false);
    dimLayer_ = add(std::move(dim));
    addPopup();
    // Has to precede the first fill, or item 0 would be drawn locked and with a price.
    if (kind_.firstOwned) kind_.setOwned(0);
    pageChangeCallback();
}

ItemList::~ItemList() = default;

void ItemList::addBars() {
    add(GlobalMenu::create(0, false), kBarZ);
    // The pointer is kept because pay() updates the coin and can labels in this header.
    subMenu_ = add(SubMenu::create(kind_.headerButton, kind_.headerCompact), kBarZ);
}

void ItemList::addListContainer() {
    auto container = eng::Node::create();
    container->setPosition(visibleSize_.width / 2, visibleSize_.height / 2 + 26);
    listContainer_ = add(std::move(container));
    auto panel = eng::Sprite::create(
        ui::inLanguage(ui::withLanguage(kind_.panelPicture, languageCode_), languageCode_));
    panel->setPosition(kind_.panelPosition);
    listContainer_->add(std::move(panel), 0);
    addPagingMenu();
    // pageChangeCallback() writes to this label, so it has to exist before the first fill.
    auto page = eng::Label::create(ui::format("%d/%d", pageIndex_ + 1, pageCount_), "Arial", 16);
    page->setColor(kBlack);
    page->setPosition(0, -132);
    pageLabel_ = listContainer_->add(std::move(page), kLabelZ);
    for (int slot = 0; slot < kRowsPerPage; ++slot) addRowSlot(slot);
}

void ItemList::addPagingMenu() {
    auto menu = eng::Menu::create();
    auto next =
        ui::imageButton("common_btn_list_arrow_right_off.png", "common_btn_list_arrow_right_on.png",
                        [this](eng::MenuItem* s) { btnNextCallback(s); });
    next->setPosition(145, 10);
    auto prev =
        ui::imageButton("common_btn_list_arrow_left_off.png", "common_btn_list_arrow_left_on.png",
                        [this](eng::MenuItem* s) { btnPrevCallback(s); });
    prev->setPosition(-145, 10);
    auto back = ui::imageButton(ui::withLanguage("shop_btn_prev_off_%s.png", languageCode_),
                                ui::withLanguage("shop_btn_prev_on_%s.png", languageCode_),
                                [this](eng::MenuItem* s) { btnCloseCallback(s); });
    back->setPosition(-98, -132);
    // The arrows are only hidden when one page holds everything; the back button is there in both
    // cases.
    bool paged = itemCount_ > kRowsPerPage;
    next->setVisible(paged);
    prev->setVisible(paged);
    menu->add(std::move(next));
    menu->add(std::move(prev));
    menu->add(std::move(back));
    // Only kinds that ask for it get the way to the can shop.
    if (kind_.canButton) {
        auto can = ui::imageButton(ui::withLanguage("shop_btn_can_mini_off_%s.png", languageCode_),
                                   ui::withLanguage("shop_btn_can_mini_on_%s.png", languageCode_),
                                   [this](eng::MenuItem* s) { btnCanCallback(s); });
        can->setPosition(82, -132);
        menu->add(std::move(can));
    }
    listContainer_->add(std::move(menu));
}

void ItemList::addRowSlot(int slot) {
    RowSlot& row = rows_[slot];
    const float y = rowY(slot);
    eng::Node* box = listContainer_;
    auto menu = eng::Menu::create();
    auto button = ui::imageButton("common_btn_list_off.png", "common_btn_list_on.png",
                                  [this](eng::MenuItem* s) { btnObjectCallback(s); });
    button->setPosition(0, y);
    // Provisional; showRow() puts the item index here, and btnObjectCallback() relies on that.
    button->setTag(slot);
    row.button = menu->add(std::move(button));
    box->add(std::move(menu));
    // Adds a picture at the height of this row and returns the pointer to keep.
    auto sprite = [box, y](const std::string& picture, float x, int z = 0) {
        auto s = eng::Sprite::create(picture);
        s->setPosition(x, y);
        return box->add(std::move(s), z);
    };
    // `dy` shifts a text from the middle of the row: the name sits 8 above it and the description
    // 9 below.
    auto label = [box, y](const std::string& text, float size, eng::Color3 c, float x, float dy) {
        auto l = leftLabel(text, size, c);
        l->setPosition(x, y + dy);
        return box->add(std::move(l));
    };
    row.iconSet = sprite("common_list_iconset.png", 0);
    row.picture = sprite("common_list_img_line.png", kPictureX);
    row.key = sprite("common_list_img_key.png", kPictureX);
    row.frame = sprite("common_list_img_line.png", kPictureX, kFrameZ);
    row.name = label("name", 14, kBlack, -82, 8);
    row.description = label("name", 10, kGrey, -82, -9);
    row.coinPrice = label("100", 12, kBlack, 46, 10);
    row.heartPrice = label("200", 12, kBlack, 46, -10);
    row.canPrice = label("200", 12, kBlack, 94, -10);
    // The two state icons share one place at the right, where an unowned row shows its prices.
    row.got = sprite(ui::withLanguage("common_list_icon_got_%s.png", languageCode_), 78);
    row.usingIcon = sprite(ui::withLanguage("common_list_icon_using_%s.png", languageCode_), 78);
}

// There is one popup for all items. It stays hidden until fillPopup() has put an item in and
// openPopup() has set the title and buttons.
void ItemList::addPopup() {
    auto container = eng::Node::create();
    container->setPosition(visibleSize_.width / 2, visibleSize_.height / 2 + kind_.popupLift);
    container->setVisible(false);
    popupContainer_ = add(std::move(container), kPopupZ);
    auto background =
        eng::Sprite::create(ui::withLanguage("common_list_popup_bg_%s.png", languageCode_));
    popup_.background = popupContainer_->add(std::move(background));
    auto picture = eng::Sprite::create("select_esa_img_0.png");
    picture->setPosition(-86, -4);
    popup_.picture = popupContainer_->add(std::move(picture));
    addPopupLabels();
    addPopupButtons();
}

void ItemList::addPopupLabels() {
    eng::Node* box = popupContainer_;
    auto title = eng::Label::create(ui::localText(languageCode_, "标题", "Title"), "Arial", 16);
    title->setColor(kBlack);
    title->setPosition(0, 100);
    popup_.title = box->add(std::move(title), kLabelZ);
    // The three prices stand on one line and differ only in x.
    auto price = [box](float x) {
        auto l = leftLabel("×000", 12, kBlack);
        l->setPosition(x, 54);
        return box->add(std::move(l), kLabelZ);
    };
    popup_.coinPrice = price(-106);
    popup_.heartPrice = price(-20);
    popup_.canPrice = price(64);
    auto name = eng::Label::create(ui::localText(languageCode_, "名字", "Name"), "Arial", 14);
    name->setPosition(34, 18);
    popup_.name = box->add(std::move(name), kLabelZ);
    auto description = eng::Label::create(ui::localText(languageCode_, "说明", "About"), "Arial",
                                          14, eng::Size(160, 40), eng::TextAlign::Left);
    description->setColor(kBlack);
    // Anchored at the top left, so the text box hangs down from its position beside the picture.
    description->setAnchorPoint(eng::Vec2(0.0f, 1.0f));
    description->setPosition(-44, 4);
    popup_.description = box->add(std::move(description), kLabelZ);
}

// Holds the buttons of both forms of the popup: yes and no for an item that can be bought, a
// single close button in the middle for one that cannot. openPopup() shows one set at a time.
// Close and no share a handler, as both just leave without buying.
void ItemList::addPopupButtons() {
    auto menu = eng::Menu::create();
    auto close = ui::imageButton(ui::inLanguage("common_btn_x_off.png", languageCode_),
                                 ui::inLanguage("common_btn_x_on.png", languageCode_),
                                 [this](eng::MenuItem* s) { btnNoCallback(s); });
    close->setPosition(0, -82);
    auto yes = ui::imageButton(ui::inLanguage("common_btn_yes_off.png", languageCode_),
                               ui::inLanguage("common_btn_yes_on.png", languageCode_),
                               [this](eng::MenuItem* s) { btnYesCallback(s); });
    yes->setPosition(64, -82);
    auto no = ui::imageButton(ui::inLanguage("common_btn_no_off.png", languageCode_),
                              ui::inLanguage("common_btn_no_on.png", languageCode_),
                              [this](eng::MenuItem* s) { btnNoCallback(s); });
    no->setPosition(-64, -82);
    popup_.close = menu->add(std::move(close));
    popup_.yes = menu->add(std::move(yes));
    popup_.no = menu->add(std::move(no));
    popupContainer_->add(std::move(menu));
}

// The index is not checked here; callers keep it between 0 and itemCount_ - 1.
std::string ItemList::column(int index, const std::string& name) const {
    return kind_.table().text(static_cast<size_t>(index), name);
}

// The values are given by position, so their order must match the fields of ItemPrice: coins from
// \"unlock\", hearts from \"hart\", cans from \"unlock_ex\".
items::ItemPrice ItemList::priceOf(int index) const {
    const CsvTable& table = kind_.table();
    const size_t row = static_cast<size_t>(index);
    return items::ItemPrice{table.number(row, "unlock"), table.number(row, "hart"),
                            table.number(row, "unlock_ex")};
}

// The kind's pattern needs one integer placeholder, which takes the zero-based item index.
std::string ItemList::itemPictureOf(int index) const {
    return ui::format(kind_.itemPicture, index);
}

// Redraws the whole page, not just after paging: choosing and buying call it too, because either
// can change several rows at once, such as the old and the new choice.
void ItemList::pageChangeCallback() {
    if (choosesInUse() && subMenu_ != nullptr) subMenu_->changeImgFunction();
    pageLabel_->setString(ui::format("%d/%d", pageIndex_ + 1, pageCount_));
    for (int slot = 0; slot < kRowsPerPage; ++slot) {
        const int index = slot + kRowsPerPage * pageIndex_;
        // Rows past the end of the table, on a last page that is not full, are hidden instead of
        // being read.
        if (index >= itemCount_) {
            hideRow(slot);
        } else {
            showRow(slot, index);
        }
    }
}

// Lists each node of the row, so a node added to RowSlot has to be added here as well or it would
// linger on a short last page.
void ItemList::hideRow(int slot) {
    RowSlot& row = rows_[slot];
    for (eng::Node* node : std::initializer_list<eng::Node*>{
             row.button, row.iconSet, row.picture, row.key, row.frame, row.name, row.description,
             row.coinPrice, row.heartPrice, row.canPrice, row.got, row.usingIcon}) {
        node->setVisible(false);
    }
}

// Shows the row as an unowned item first and then takes away what an owned one does not need. The
// full reset matters because the slot may have been hidden, or held an owned item, before.
void ItemList::showRow(int slot, int index) {
    RowSlot& row = rows_[slot];
    for (eng::Node* node : std::initializer_list<eng::Node*>{
             row.button, row.picture, row.frame, row.key, row.name, row.description, row.coinPrice,
             row.heartPrice, row.canPrice, row.usingIcon, row.iconSet}) {
        node->setVisible(true);
    }
    row.got->setVisible(false);
    row.button->setTag(index);
    // Undoes the disabling at the end of this method, which an earlier item in this slot may have
    // caused.
    row.button->setEnabled(true);
    const bool owned = kind_.owned(index) != 0;
    // Where one item is chosen, only that one is marked as in use; elsewhere each owned item is.
    const bool inUse = choosesInUse() ? index == selectedIndex_ : owned;
    row.usingIcon->setVisible(inUse);
    row.picture->setTexture(itemPictureOf(index));
    row.name->setString(column(index, "name_" + languageCode_));
    row.description->setString(column(index, "description_" + languageCode_));
    row.heartPrice->setString(times(column(index, "hart")));
    row.canPrice->setString(times(column(index, "unlock_ex")));
    row.coinPrice->setString(times(column(index, "unlock")));
    // An item not owned keeps its prices and its key, and its button leads to the popup.
    if (!owned) return;
    for (eng::Node* node : std::initializer_list<eng::Node*>{row.canPrice, row.heartPrice,
                                                             row.coinPrice, row.key, row.iconSet}) {
        node->setVisible(false);
    }
    // Special items are never chosen: an owned one is simply in effect and cannot be touched.
    row.got->setVisible(choosesInUse());
    if (!choosesInUse()) row.button->setEnabled(false);
}

// Decides what a tap on a row means: choose, do nothing further, or offer for sale. The tag is
// checked against the table before it is used as an index.
void ItemList::btnObjectCallback(eng::MenuItem* sender) {
    ui::playClick();
    const int index = sender->tag();
    if (index < 0 || index >= itemCount_) return;
    fillPopup(index);
    // An owned item never opens the popup. The choice is saved at once, and the refill moves the
    // mark to the new row.
    if (kind_.owned(index) != 0) {
        if (choosesInUse()) {
            selectedIndex_ = index;
            kind_.setSelection(index);
        }
        pageChangeCallback();
        return;
    }
    const bool affordable = items::canAfford(priceOf(index), wallet_);
    // Remembered only when the price can be met. The yes button is visible only in that same case,
    // so btnYesCallback() finds the item just offered.
    if (affordable) pendingIndex_ = index;
    openPopup(affordable);
}

// Fills in what depends on the item alone; the title and the buttons depend on the balance and are
// left to openPopup().
void ItemList::fillPopup(int index) {
    popup_.picture->setTexture(itemPictureOf(index));
    popup_.coinPrice->setString(times(column(index, "unlock")));
    popup_.heartPrice->setString(times(column(index, "hart")));
    popup_.canPrice->setString(times(column(index, "unlock_ex")));
    popup_.name->setString(column(index, "name_" + languageCode_));
    popup_.description->setString(column(index, "description_" + languageCode_));
}

// Sets title, colour and buttons on both paths, because the same popup may last have been shown in
// its other form. Without the black here, a title once turned red would stay red.
void ItemList::openPopup(bool affordable) {
    if (affordable) {
        popup_.title->setString(ui::localText(languageCode_, "要购买吗？", "Buy this?"));
        popup_.title->setColor(kBlack);
    } else {
        popup_.title->setString(ui::localText(languageCode_, "道具不够", "Not enough to buy it"));
        popup_.title->setColor(kRed);
    }
    popup_.close->setVisible(!affordable);
    popup_.yes->setVisible(affordable);
    popup_.no->setVisible(affordable);
    popupContainer_->setVisible(true);
    dimLayer_->setVisible(true);
    listContainer_->setVisible(false);
    ui::popIn(popupContainer_, 0.0f);
}

void ItemList::closePopup() {
    popupContainer_->setVisible(false);
    dimLayer_->setVisible(false);
    listContainer_->setVisible(true);
}

// Completes the purchase offered by openPopup(). The price was compared with wallet_ when the row
// was tapped and is not compared again here, so this must only be reached through the visible yes
// button.
void ItemList::btnYesCallback(eng::MenuItem* /*sender*/) {
    popupContainer_->setVisible(false);
    dimLayer_->setVisible(false);
    ui::playClick();
    const int index = pendingIndex_;
    kind_.sendBuyEvent(index);
    // Ownership and choice are both stored before the refill below, which reads them to draw the
    // row as owned and in use.
    kind_.setOwned(index);
    pay(index);
    if (choosesInUse()) {
        selectedIndex_ = index;
        kind_.setSelection(index);
    }
    pageChangeCallback();
    listContainer_->setVisible(true);
    // Comes last, since it counts the item just bought.
    reportIfAllOwned();
}

// Takes the price from the copy in wallet_ and shows the new amounts. With 500 coins and a price
// of 120, 380 are shown and saved. Coins are kept in the save data, whereas cans are settled by
// the host: it is told the amount and then asked for the balance.
void ItemList::pay(int index) {
    const items::ItemPrice price = priceOf(index);
    // The price is widened to 64 bits before its sign is changed, because the lowest 32-bit number
    // has no positive counterpart in 32 bits.
    wallet_.coins = save::addSaturating(wallet_.coins, -static_cast<int64_t>(price.coins));
    setHeaderCount(subMenu_->coinLabel, wallet_.coins);
    save::setCoinNum(wallet_.coins);
    wallet_.cans = save::addSaturating(wallet_.cans, -static_cast<int64_t>(price.cans));
    setHeaderCount(subMenu_->canLabel, wallet_.cans);
    cmd::send(cmd::usePoint(column(index, "unlock_ex")));
    cmd::send(cmd::getPoint());
}

void ItemList::reportIfAllOwned() {
    // The hook is optional and is tested first, so a kind without it is never asked whether it has
    // reported. A kind that has reported already stops here too.
    if (kind_.reportAllOwned == nullptr || kind_.allOwnedReported()) return;
    std::vector<int32_t> flags;
    // Goes through the whole table, as items on other pages count as well.
    for (int index = 0; index < itemCount_; ++index) flags.push_back(kind_.owned(index));
    if (items::countOwned(flags) != itemCount_) return;
    kind_.reportAllOwned();
}

// Leaves pendingIndex_ as it is: the yes button can only return after another affordable tap has
// overwritten it.
void ItemList::btnNoCallback(eng::MenuItem* /*sender*/) {
    ui::playClick();
    closePopup();
}

void ItemList::btnPrevCallback(eng::MenuItem* /*sender*/) {
    ui::playClick();
    // The index moves first, since the refill derives the page label and the item indices from it.
    pageIndex_ = ui::prevPage(pageIndex_, pageCount_);
    pageChangeCallback();
}

void ItemList::btnNextCallback(eng::MenuItem* /*sender*/) {
    ui::playClick();
    pageIndex_ = ui::nextPage(pageIndex_, pageCount_);
    pageChangeCallback();
}

void ItemList::btnCloseCallback(eng::MenuItem* /*sender*/) {
    ui::playClick();
    // The kind names the screen to return to, so lists opened from different places can share this
    // handler.
    ui::changeScene(ScreenFactory::make(kind_.backTo));
}

void ItemList::btnCanCallback(eng::MenuItem* /*sender*/) {
    ui::playClick();
    ui::changeScene(ScreenFactory::make(ScreenId::Can));
}

}  // namespace tidemew
