// The kept replays (tests/replays) and the sections of a decoded replay, for tests that change
// one and play it.
#pragma once

#include <string>

#include "data/replay_file.h"

// A kept replay by name: the recordings of format version 1 in tests/replays, kept as they were
// written; those of the version the game writes now in tests/replays/v2.
std::string KeptReplayPath(const std::string& name, uint32_t version = 1);
// The kept replay, decoded for changing.
ReplayData DecodeKeptReplay(const std::string& name, uint32_t version = 1);
// The section with `tag`; fails the test (and throws) when there is none.
ReplaySection& SectionOf(ReplayData& replay, const char* tag);
