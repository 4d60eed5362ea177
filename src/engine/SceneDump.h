#pragma once
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace eng {

class Node;
class MenuItem;

// The lines of `dump scene` (without the "dump: " prefix): one per visible node, depth first in
// draw order, two spaces of indent per level. An item is marked "disabled" when it or its menu is
// disabled (either way it cannot be touched).
std::vector<std::string> dumpScene(const Node& root);

// At most two decimals, trailing zeros and a trailing point dropped: 160, 357.5, 0.76, -3.
std::string formatNumber(double v);

// Visible (with all ancestors), enabled items of enabled menus whose shown normal picture is
// `picture`, in draw order back to front.
std::vector<MenuItem*> findItemsByPicture(Node& root, const std::string& picture);
// All of them, whatever they show.
std::vector<MenuItem*> findEnabledItems(Node& root);

// The item's centre in world (design) points.
Vec2 itemCentreInDesign(const MenuItem& item);

}  // namespace eng
