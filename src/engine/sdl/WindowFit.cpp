#include "engine/sdl/WindowFit.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace eng::sdl {

namespace {

// The usual desktop density, where one window coordinate is one device pixel.
constexpr float kBaseDpi = 96.0f;
// A density counts as the next whole scale once it is three quarters of the way there.
constexpr float kScaleRounding = 0.25f;

// The offset that centres `size` in [start, start + room), kept inside where it fits and at
// `start` where it does not.
int centred(int start, int room, int size) {
    if (size >= room) return start;
    return start + (room - size) / 2;
}

}  // namespace

WindowRect fitWindow(const WindowRect& usable, const WindowBorders& borders, int aspectW,
                     int aspectH, int maxW, int maxH) {
    WindowRect fit;
    if (aspectW <= 0 || aspectH <= 0) return fit;
    int common = std::gcd(aspectW, aspectH);
    int stepW = aspectW / common, stepH = aspectH / common;
    int roomW = std::min(usable.w - borders.left - borders.right, maxW);
    int roomH = std::min(usable.h - borders.top - borders.bottom, maxH);
    int steps = std::max(1, std::min(roomW / stepW, roomH / stepH));
    fit.w = steps * stepW;
    fit.h = steps * stepH;
    WindowRect placed = placeWindow(usable, borders, fit.w, fit.h);
    fit.x = placed.x;
    fit.y = placed.y;
    return fit;
}

WindowRect placeWindow(const WindowRect& usable, const WindowBorders& borders, int w, int h) {
    int outerW = w + borders.left + borders.right;
    int outerH = h + borders.top + borders.bottom;
    WindowRect r;
    r.x = centred(usable.x, usable.w, outerW) + borders.left;
    r.y = centred(usable.y, usable.h, outerH) + borders.top;
    r.w = w;
    r.h = h;
    return r;
}

int scaleForDensity(float dpi) {
    if (!(dpi > 0)) return 1;
    return std::max(1, static_cast<int>(std::floor(dpi / kBaseDpi + kScaleRounding)));
}

}  // namespace eng::sdl
