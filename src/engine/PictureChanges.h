#pragma once
#include <cstdint>

namespace eng {

// What may change the picture is counted here, so a frame is drawn only when a count moved
// since the last frame drawn. Setters count only changes they really make, and only on nodes
// that are in a running scene; the director counts scene changes, its fades and new frame sizes.
//
// A slow fade's opacity and colour steps are counted apart: they may be drawn at a lower rate
// than the display's (Director::kSlowChangesPerSecond), where a step is too small to see.
struct PictureChanges {
    static inline uint64_t changes = 0;      // drawn at the next frame
    static inline uint64_t slowChanges = 0;  // drawn within 1 / kSlowChangesPerSecond
    static inline bool slowScope = false;    // a slow fade is being stepped

    static void changed() { ++changes; }
    // An opacity or colour change: slow while a slow fade steps it.
    static void toneChanged() {
        if (slowScope) {
            ++slowChanges;
        } else {
            ++changes;
        }
    }
};

// While it lives, opacity and colour changes count as slow.
class SlowChangeScope {
  public:
    SlowChangeScope() : outer_(PictureChanges::slowScope) { PictureChanges::slowScope = true; }
    ~SlowChangeScope() { PictureChanges::slowScope = outer_; }
    SlowChangeScope(const SlowChangeScope&) = delete;
    SlowChangeScope& operator=(const SlowChangeScope&) = delete;

  private:
    bool outer_;
};

}  // namespace eng
