#pragma once
#include <functional>

namespace eng {

// One frame of a program, given the seconds since the previous frame. False ends the loop.
using FrameBody = std::function<bool(float dt)>;

// What drives a program's frames. The desktop loops and sleeps between frames; a browser calls
// back once per animation frame and owns the loop itself, so a body never blocks and never waits
// for another thread.
class FrameLoop {
  public:
    virtual ~FrameLoop() = default;
    // Runs `body` once per frame until it returns false. Where the platform owns the loop this
    // may return before the first frame.
    virtual void run(const FrameBody& body) = 0;
};

}  // namespace eng
