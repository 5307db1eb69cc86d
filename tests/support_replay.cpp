/*
 * Locates, decodes and searches the kept replay files for tests.
 */
#include "support_replay.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

#include "test_files.h"

std::string KeptReplayPath(const std::string& name, uint32_t version) {
  // Version 1 files sit at the top of the replay folder; version 2 reads name.mrp from its v2
  // subfolder.
  const std::string folder = std::string(MIRUBANE_REPLAY_DIR) + (version == 1 ? "" : "/v" + std::to_string(version));
  return folder + "/" + name + ".mrp";
}

ReplayData DecodeKeptReplay(const std::string& name, uint32_t version) {
  const std::vector<uint8_t> bytes = ReadBytes(KeptReplayPath(name, version));
  ReplayData replay;
  // A decode error fails the test but does not stop it; the replay is still returned.
  EXPECT_EQ(DecodeReplay(bytes.data(), bytes.size(), replay), ReplayReadError::None) << name;
  return replay;
}

ReplaySection& SectionOf(ReplayData& replay, const char* tag) {
  for (ReplaySection& s : replay.sections)
    if (std::memcmp(s.tag, tag, 4) == 0) return s;
  ADD_FAILURE() << "no section " << tag;
  // Throwing after recording the failure keeps the caller from ever using a missing section.
  throw std::runtime_error(std::string("no section ") + tag);
}
