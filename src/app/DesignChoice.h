#pragma once

namespace tidemew {

// The design resolution and resource folder chosen for a surface of W x H pixels.
struct DesignChoice {
    int width = 320;
    int height = 480;
    const char* folder = "iphone";
    float contentScale = 1.0f;
};

// The screen-size policy: the first matching row of the resolution table, then the folder
// ("ipad" at content scale 2 for large surfaces, else "iphone" at 1).
DesignChoice chooseDesign(int w, int h);

}  // namespace tidemew
