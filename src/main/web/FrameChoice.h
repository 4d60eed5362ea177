#pragma once

namespace tidemew::web {

struct Frame {
    int width = 0;
    int height = 0;
};

// The frame the page gives the game in a usable area of W x H device pixels: of the shapes of the
// game's designs (2:3, 3:4, 5:8, 3:5 and the tall 9:16), the largest frame that fits and that the
// game's own screen-size rule draws with the design of that shape, the one covering most of the
// area. A tall phone thus gets the tall design, a landscape screen the widest. An area too small
// for any gets the smallest 2:3 frame the rule knows.
Frame chooseFrame(int width, int height);

}  // namespace tidemew::web
