// Keys reserved for the developers.
#pragma once

#include "platform/kit.h"

// The debug chord (both held) and its three action keys.
constexpr int kDebugChordKeys[2] = {KeyLControl, KeyLShift};
constexpr int kDebugOpenStagesKey = KeyF6;
constexpr int kDebugExperienceKey = KeyF7;
constexpr int kDebugBallsKey = KeyF8;
