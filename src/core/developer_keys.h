// Keys reserved for the developers.
#pragma once

#include "platform/kit.h"

// The debug chord (both held) and its three action keys.
constexpr int kDebugChordKeys[2] = {KeyLControl, KeyLShift};
constexpr int kDebugOpenStagesKey = KeyF6;
constexpr int kDebugExperienceKey = KeyF7;
constexpr int kDebugBallsKey = KeyF8;

// The stage chord: both held when a stage save starts, the save writes the built-in stage mark;
// either held when an open in the editor ends, the editor accepts a file whatever its mark. Two
// right-hand modifiers, which the game itself never reads.
constexpr int kStageChordKeys[2] = {KeyRControl, KeyRShift};
