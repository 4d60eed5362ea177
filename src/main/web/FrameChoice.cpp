#include "main/web/FrameChoice.h"

#include <algorithm>
#include <cmath>

#include "app/DesignChoice.h"

namespace tidemew::web {

namespace {

struct Shape {
    int w;
    int h;
};

// The shapes of the designs the screen-size rule knows, the usual one first (it wins a tie).
constexpr Shape kShapes[] = {{2, 3}, {3, 4}, {5, 8}, {3, 5}, {9, 16}};
// The rule matches some shapes only on every few multiples (3:5 needs a height divisible by 15):
// this many smaller multiples are tried below the largest that fits.
constexpr int kSearch = 32;
// A design this close to the frame's shape fills it but for a bar under a pixel or two wide.
constexpr double kShapeTolerance = 0.01;

bool drawsShape(const DesignChoice& d, const Shape& s) {
    double design = static_cast<double>(d.width) / d.height;
    double frame = static_cast<double>(s.w) / s.h;
    return std::abs(design - frame) <= kShapeTolerance * frame;
}

}  // namespace

Frame chooseFrame(int width, int height) {
    Frame best{320, 480};
    long bestArea = 0;
    for (const Shape& s : kShapes) {
        int largest = std::min(width / s.w, height / s.h);
        for (int k = largest; k >= 1 && k > largest - kSearch; --k) {
            int w = s.w * k, h = s.h * k;
            if (!drawsShape(chooseDesign(w, h), s)) continue;
            long area = static_cast<long>(w) * h;
            if (area > bestArea) {
                best = {w, h};
                bestArea = area;
            }
            break;
        }
    }
    return best;
}

}  // namespace tidemew::web
