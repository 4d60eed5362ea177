/*
 * Walks a node tree depth first, either turning nodes into text lines or collecting menu items.
 * Both walks cut off at a hidden node, so nothing beneath it shows up, and both share one test of
 * what counts as disabled. Numbers in the text go through one formatter, which keeps dumps
 * comparable as plain strings.
 */
#include "engine/SceneDump.h"

#include <cmath>
#include <cstdio>

#include "engine/Menu.h"
#include "engine/Node.h"

namespace eng {

namespace {

// Only the direct parent is looked at as a menu; an item under another kind of node is judged by
// its own flag alone.
bool isDisabledItem(const Node& n) {
    auto* item = dynamic_cast<const MenuItem*>(&n);
    if (item == nullptr) return false;
    auto* menu = dynamic_cast<const Menu*>(item->parent());
    return !item->isEnabled() || (menu != nullptr && !menu->isEnabled());
}

std::string scaleText(const Node& n) {
    if (n.scaleX() == n.scaleY()) return formatNumber(n.scaleX());
    return formatNumber(n.scaleX()) + "," + formatNumber(n.scaleY());
}

std::string describe(const Node& n) {
    std::string line = n.kindName();
    std::string detail = n.dumpDetail();
    if (!detail.empty()) line += " " + detail;
    line += " pos=(" + formatNumber(n.position().x) + "," + formatNumber(n.position().y) + ")";
    line += " z=" + std::to_string(n.zOrder());
    if (n.tag() != -1) line += " tag=" + std::to_string(n.tag());
    // The test is exact but the text is rounded, so a scale of 1.001 still prints, as "scale=1".
    if (n.scaleX() != 1 || n.scaleY() != 1) line += " scale=" + scaleText(n);
    if (n.rotation() != 0) line += " rot=" + formatNumber(n.rotation());
    if (n.opacity() != 255) line += " opacity=" + std::to_string(n.opacity());
    if (isDisabledItem(n)) line += " disabled";
    return line;
}

void dumpNode(const Node& n, int depth, std::vector<std::string>& out) {
    if (!n.isVisible()) return;
    out.push_back(std::string(size_t(depth) * 2, ' ') + describe(n));
    for (auto& c : n.children()) dumpNode(*c, depth + 1, out);
}

// `picture` null: every such item.
void findItems(Node& n, const std::string* picture, std::vector<MenuItem*>& out) {
    if (!n.isVisible()) return;
    auto* item = dynamic_cast<MenuItem*>(&n);
    if (item != nullptr && !isDisabledItem(n) &&
        (picture == nullptr || item->shownNormalPicture() == *picture)) {
        out.push_back(item);
    }
    for (auto& c : n.children()) findItems(*c, picture, out);
}

}  // namespace

std::string formatNumber(double v) {
    double r = std::round(v * 100) / 100;
    // -0.004 rounds to negative zero, which equals 0 and is replaced by the plain one.
    if (r == 0) r = 0;  // no "-0"
    char buf[64];
    // Two decimals are printed every time, so stripping zeros stops at the point: 160 gives
    // "160.00", then "160.", then "160".
    std::snprintf(buf, sizeof buf, "%.2f", r);
    std::string s(buf);
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

std::vector<std::string> dumpScene(const Node& root) {
    std::vector<std::string> out;
    dumpNode(root, 0, out);
    return out;
}

std::vector<MenuItem*> findItemsByPicture(Node& root, const std::string& picture) {
    std::vector<MenuItem*> out;
    // The walk below checks only `root` and its descendants; hidden ancestors have to be ruled out
    // here.
    if (!root.isVisibleInTree()) return out;
    findItems(root, &picture, out);
    return out;
}

std::vector<MenuItem*> findEnabledItems(Node& root) {
    std::vector<MenuItem*> out;
    if (!root.isVisibleInTree()) return out;
    findItems(root, nullptr, out);
    return out;
}

Vec2 itemCentreInDesign(const MenuItem& item) {
    Size s = item.contentSize();
    return item.convertToWorldSpace({s.width / 2, s.height / 2});
}

}  // namespace eng
