/*
 * Declares the fish book screen, whose state is a page index over a fixed set of reusable slots
 * plus one detail window. The raw pointers are what add() returned when it took over the nodes, so
 * they only refer to nodes held in the screen's tree and must not be deleted through this class.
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

namespace tidemew {

// The fish book: every fish of the table, six a page, as a thumbnail with a bubble; a caught
// fish opens a window with its details. Shows the completion percentage.
class Book : public ScreenLayer {
  public:
    static std::shared_ptr<Book> create();
    Book();
    ~Book() override;

    // Refills the slots from pageIndex_; it must follow each change of that index.
    void pageChangeCallback();
    void btnObjectCallback(eng::MenuItem* sender);
    void btnCloseCallback(eng::MenuItem* sender);
    void btnPrevCallback(eng::MenuItem* sender);
    void btnNextCallback(eng::MenuItem* sender);

    int pageCount() const { return pageCount_; }

  private:
    static constexpr int kSlotsPerPage = 6;

    // The nodes of one grid place. They stay the same while pages change; only their content and
    // visibility are replaced.
    struct SlotView {
        eng::MenuItemImage* button = nullptr;
        eng::Sprite* thumbnail = nullptr;
        eng::Sprite* question = nullptr;
        eng::Label* name = nullptr;
        eng::Label* have = nullptr;
        eng::Label* number = nullptr;
        eng::Sprite* bubble = nullptr;
        eng::Sprite* newMark = nullptr;
    };
    struct Window {
        eng::Sprite* background = nullptr;
        eng::Label* number = nullptr;
        eng::Label* name = nullptr;
        eng::Label* price = nullptr;
        eng::Label* count = nullptr;
        eng::Label* description = nullptr;
        eng::Sprite* stars = nullptr;
        eng::Sprite* picture = nullptr;
    };

    // `fish` is a zero-based table row, and the caller keeps it below fishCount_.
    std::string column(int fish, const std::string& name) const;
    void addListContainer();
    void reportComplete();
    void addArrows();
    void addPageLabels(int percent);
    void addSlot(int slot);
    void addWindow();
    void addWindowLabels();
    void showSlot(int slot, int fish);
    void setSlotVisible(const SlotView& view, bool visible);
    // Zero-based; the page label shows it plus one.
    int pageIndex_ = 0;
    int pageCount_ = 0;
    int fishCount_ = 0;
    eng::Node* listContainer_ = nullptr;
    eng::Node* windowContainer_ = nullptr;
    eng::ColorLayer* dimLayer_ = nullptr;
    eng::Label* pageLabel_ = nullptr;
    eng::Label* percentLabel_ = nullptr;
    std::array<SlotView, kSlotsPerPage> slots_{};
    Window window_;
};

}  // namespace tidemew
