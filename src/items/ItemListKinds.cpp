/*
 * Fills one constant record for each item list, joining the shared list screen to its own table,
 * save entries and host commands. The lambdas capture nothing, which lets them convert to the
 * plain function pointers in ItemListKind. They reach app() and the save when they are called, not
 * when the records are set up.
 */
#include "core/AppState.h"
#include "core/Commands.h"
#include "core/ScreenFactory.h"
#include "items/ItemListKind.h"
#include "save/SaveKeys.h"

// The table of how the bait, rod and special-item lists differ; everything else is shared.
namespace tidemew {

namespace {
// Reports the "every item owned" achievement and its follow-up once; the flag is kept only
// after both have gone to the host.
void reportAll(const char* achievement, const char* kiip) {
    // Once the flag is stored, a repeated call sends nothing.
    if (save::isAchievementReported(achievement)) return;
    cmd::send(cmd::setAchievement(achievement, true));
    cmd::send(cmd::getKiip(kiip));
    save::setAchievementReported(achievement);
}
}  // namespace

// The values go by position, so their order must match ItemListKind. setSelection and sendBuyEvent
// have the same type and stand side by side; swapping them would still compile.
const ItemListKind kEsaList = {
    []() -> const CsvTable& { return app().esaTable; },
    [] { cmd::send(cmd::gaView("esa")); },
    2,
    false,
    "common_list_esa_popup_%s.png",
    eng::Vec2(0, 10),
    "select_esa_img_%d.png",
    [](int i) { return save::selectEsa(i); },
    [](int i) { save::setSelectEsa(i, 1); },
    true,
    [] { return save::esaNum(); },
    [](int i) { save::setEsaNum(i); },
    [](int i) { cmd::send(cmd::gaEvent("esa", i)); },
    [] { return save::isAchievementReported("CompleteAllBaits"); },
    [] { reportAll("CompleteAllBaits", cmd::kKiipAllBaits); },
    ScreenId::Index,
    false,
    26,
};

const ItemListKind kSaoList = {
    []() -> const CsvTable& { return app().saoTable; },
    [] { cmd::send(cmd::gaView("sao")); },
    1,
    false,
    "common_list_sao_popup_%s.png",
    eng::Vec2(0, 10),
    "select_sao_img_%d.png",
    [](int i) { return save::selectSao(i); },
    [](int i) { save::setSelectSao(i, 1); },
    true,
    [] { return save::saoNum(); },
    [](int i) { save::setSaoNum(i); },
    [](int i) { cmd::send(cmd::gaEvent("sao", i)); },
    [] { return save::isAchievementReported("CompleteAllRods"); },
    [] { reportAll("CompleteAllRods", cmd::kKiipAllRods); },
    ScreenId::Index,
    false,
    26,
};

// Selection and achievement pointers are null here, so callers must test them first. firstOwned is
// false, so item 0 is not owned from the start, and the panel picture has no language placeholder.
const ItemListKind kSpecialList = {
    []() -> const CsvTable& { return app().specialTable; },
    [] { cmd::send(cmd::gaView("special")); },
    0,
    true,
    "shop_list_bg.png",
    eng::Vec2(0, 30),
    "shop_item_img_%d.png",
    [](int i) { return save::selectSpecial(i); },
    [](int i) { save::setSelectSpecial(i, 1); },
    false,
    nullptr,
    nullptr,
    [](int i) { cmd::send(cmd::gaEvent("special", i)); },
    nullptr,
    nullptr,
    ScreenId::Shop,
    true,
    42,
};

}  // namespace tidemew
