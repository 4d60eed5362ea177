#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Node;
class Sprite;

enum class ActionKind : uint8_t {
    Move,
    Jump,
    Bezier,
    Scale,
    Rotate,
    Fade,
    Tint,
    Delay,
    Animate,
    Instant,
    Sequence,
    Spawn,
    Repeat,
    Ease,
};

enum class EaseKind : uint8_t { In, Out, BackOut };

// What each kind keeps: its settings (fixed when the action is made) and its state (set when it
// starts). Plain values only, so a running action is one block that copies with memcpy.
struct MoveData {
    float fromX, fromY, deltaX, deltaY, toX, toY;
};
struct JumpData {
    float fromX, fromY, deltaX, deltaY, toX, toY, height, jumps;
};
struct BezierData {
    float fromX, fromY, c1x, c1y, c2x, c2y, endX, endY;
};
struct ScaleData {
    float byX, byY, fromX, fromY, toX, toY;
};
struct RotateData {
    float angle, from, diff;
};
struct FadeData {
    float fixedFrom, to, from;  // fixedFrom < 0: start at the node's opacity
};
struct TintData {
    uint8_t to[3], from[3];
};
struct AnimateData {
    const std::vector<std::string>* pictures;  // owned by the action that was run
    Sprite* sprite;                            // the target, when it is a sprite
};
struct InstantData {
    const std::function<void(Node*)>* fn;  // owned by the action that was run
};
// The part being run is `part` records after the sequence (0 when all are done); it runs from
// `begin` to `end` seconds of the sequence's time.
struct SequenceData {
    double begin, end, partDuration;
    uint32_t part;
};
struct RepeatData {
    int32_t times, count;
};
struct EaseData {
    float rate;
    EaseKind kind;
};

// One action of a running action's tree. A tree is stored in preorder: a composite's parts follow
// it, each `size` records long, so the records of one running action are one contiguous block.
struct ActionRecord {
    // flags
    static constexpr uint8_t kStarted = 1;    // a sequence's or repeat's current part has started
    static constexpr uint8_t kFired = 2;      // an instant action ran since its start
    static constexpr uint8_t kDone = 4;       // a spawn's part reached its end
    static constexpr uint8_t kStopped = 8;    // on a tree's first record: stopped or finished
    static constexpr uint8_t kAbsolute = 16;  // a move or jump to a point, not by a distance
    static constexpr uint8_t kRelative = 32;  // a scale or turn by an amount, not to a value
    // On a tree's first record: when it ends it starts again, the time past its end carried into
    // the new round, for ever.
    static constexpr uint8_t kForever = 64;
    // The most records one tree can have.
    static constexpr uint32_t kMaxSize = UINT16_MAX;

    ActionKind kind = ActionKind::Delay;
    uint8_t flags = 0;
    uint16_t size = 1;  // records in this subtree, this one included
    float duration = 0;
    // Seconds stepped since start (double, so long runs add up without drift); used by the action
    // a node runs and by the part of a repeat forever, which are stepped by time.
    double elapsed = 0;
    union {
        MoveData move;
        JumpData jump;
        BezierData bezier;
        ScaleData scale;
        RotateData rotate;
        FadeData fade;
        TintData tint;
        AnimateData animate;
        InstantData instant;
        SequenceData sequence;
        RepeatData repeat;
        EaseData ease;
    };

    ActionRecord() : sequence{} {}
    ActionRecord* firstPart() { return this + 1; }
    ActionRecord* end() { return this + size; }
};

}  // namespace eng
