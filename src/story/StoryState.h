#pragma once

namespace tidemew {

// Where the story scene stands; each touch advances it (Story::startScriptFunction).
enum class StoryState {
    Normal,     // the episode's script rows, then the mission
    Mission,    // the mission window waits for the present or refuse button
    Ed,         // the ending question waits for the present or refuse button
    Present,    // the present rows after the fish were given
    PresentEd,  // the good-ending rows
    Gooded,     // after the last good-ending row: the heart, then the ending scene
    Donthave,   // the replies when the fish are lacking, then the shortfall window
    No,         // the replies to a refused mission
    Baded,      // the bad-ending reply
    Getitem,    // the reward and its window
    Prev,       // a window is open: the next touch goes back to the story top
};

}  // namespace tidemew
