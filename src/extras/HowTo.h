/*
 * Declares the screen for a single guide: the category fixes the page count, and the handlers move
 * currentPage_ through it.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/ScreenLayer.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

namespace tidemew {

class GlobalMenu;

// One guide: category 1 (fishing, four pages), 3 (items) or 4 (story), one picture at a time.
class HowTo : public ScreenLayer {
  public:
    static std::shared_ptr<HowTo> create(int category);
    explicit HowTo(int category);
    void pageChangeCallback();
    void btnPrevCallback(eng::MenuItem* sender);
    void btnNextCallback(eng::MenuItem* sender);
    void btnBackCallback(eng::MenuItem* sender);

    // Every category other than 1 counts as a single page, unknown values included, so the page
    // count is never zero.
    static int pageCountFor(int category) { return category == 1 ? 4 : 1; }

  private:
    std::string pagePicture(int page) const;
    int category_;
    int currentPage_ = 0;
    int pageCount_ = 1;
    int itemsPerPage_ = 1;
    GlobalMenu* globalMenu_ = nullptr;
    eng::Node* container_ = nullptr;
    eng::Label* pageLabel_ = nullptr;
    // Indexed by slot on the page; the constructor adds just one sprite.
    std::vector<eng::Sprite*> pagePictures_;
};

}  // namespace tidemew
