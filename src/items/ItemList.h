/*
 * Declares one paged screen that takes its differences from data: a subclass calls the protected
 * constructor with an ItemListKind, and the kind supplies the table, pictures, save access and
 * host events as function pointers and values. The row and popup structs hold raw pointers to
 * screen elements, so the private helpers can reach those elements again after they are added. The
 * page, the wallet and the indexes are plain members of the screen, shared by the helpers and the
 * button callbacks.
 */
#pragma once
#include <array>
#include <memory>
#include <string>

#include "core/ScreenLayer.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "items/ItemListKind.h"
#include "items/ItemRules.h"

namespace tidemew {

class SubMenu;

// The paged list of bait, rods or special items: five rows a page, arrows that wrap around and
// a popup that offers the touched item or says what is lacking. SelectEsa, SelectSao and
// Special are this screen with their ItemListKind.
class ItemList : public ScreenLayer {
  public:
    ~ItemList() override;

    void pageChangeCallback();
    void btnObjectCallback(eng::MenuItem* sender);
    void btnYesCallback(eng::MenuItem* sender);
    void btnNoCallback(eng::MenuItem* sender);
    void btnPrevCallback(eng::MenuItem* sender);
    void btnNextCallback(eng::MenuItem* sender);
    void btnCloseCallback(eng::MenuItem* sender);
    void btnCanCallback(eng::MenuItem* sender);

  protected:
    explicit ItemList(const ItemListKind& kind);

  private:
    // Also the size of rows_, so a slot number must stay within 0 to 4. Twelve items make three
    // pages, the last with two rows.
    static constexpr int kRowsPerPage = 5;

    // One row slot's elements; the row button sits in a menu of its own.
    struct RowSlot {
        // Raw pointers that start null and are not deleted by the slot.
        eng::MenuItemImage* button = nullptr;
        eng::Sprite* iconSet = nullptr;
        eng::Sprite* picture = nullptr;
        eng::Sprite* key = nullptr;
        eng::Sprite* frame = nullptr;
        eng::Label* name = nullptr;
        eng::Label* description = nullptr;
        eng::Label* coinPrice = nullptr;
        eng::Label* heartPrice = nullptr;
        eng::Label* canPrice = nullptr;
        eng::Sprite* got = nullptr;
        eng::Sprite* usingIcon = nullptr;
    };
    struct Popup {
        eng::Sprite* background = nullptr;
        eng::Sprite* picture = nullptr;
        eng::Label* title = nullptr;
        eng::Label* coinPrice = nullptr;
        eng::Label* heartPrice = nullptr;
        eng::Label* canPrice = nullptr;
        eng::Label* name = nullptr;
        eng::Label* description = nullptr;
        eng::MenuItemImage* close = nullptr;
        eng::MenuItemImage* yes = nullptr;
        eng::MenuItemImage* no = nullptr;
    };

    // True for kEsaList and kSaoList, false for kSpecialList. There setSelection is null as well,
    // so call either pointer only after this test.
    bool choosesInUse() const { return kind_.selection != nullptr; }
    items::ItemPrice priceOf(int index) const;
    std::string column(int index, const std::string& name) const;
    std::string itemPictureOf(int index) const;

    void addBars();
    void addListContainer();
    void addPagingMenu();
    void addRowSlot(int slot);
    void addPopup();
    void addPopupLabels();
    void addPopupButtons();
    void showRow(int slot, int index);
    void hideRow(int slot);
    void fillPopup(int index);
    void openPopup(bool affordable);
    void closePopup();
    void pay(int index);
    void reportIfAllOwned();

    // A reference, not a copy: the kind must outlive the screen, as the namespace-scope constants
    // do.
    const ItemListKind& kind_;
    SubMenu* subMenu_ = nullptr;
    int pageIndex_ = 0;
    int pageCount_ = 0;
    int itemCount_ = 0;
    int selectedIndex_ = 0;
    items::Wallet wallet_;
    int pendingIndex_ = 0;
    eng::Node* listContainer_ = nullptr;
    eng::Node* popupContainer_ = nullptr;
    eng::ColorLayer* dimLayer_ = nullptr;
    eng::Label* pageLabel_ = nullptr;
    std::array<RowSlot, kRowsPerPage> rows_{};
    Popup popup_;
};

}  // namespace tidemew
