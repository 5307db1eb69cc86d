// Where the game keeps its replays: the folder "replays" beside the save file, holding the last
// 20 plays (recent-01.mrp newest .. recent-20.mrp) and the best clear of each stage
// (best-stage-01.mrp .. best-stage-50.mrp, best-quest-01.mrp .., best-file-XXXXXXXX.mrp for a
// player's stage file, named by a hash of its record). Every write is atomic; a write that fails
// loses that replay with a warning on the standard error and nothing else.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/stage_record.h"
#include "data/replay_file.h"

constexpr int kRecentReplays = 20;

// The folder, relative to the current directory: the player's folder, beside the save. The one
// place that names it.
std::string ReplayFolder();
// recent-NN.mrp, n = 1..20.
std::string RecentReplayPath(int n);
// The best clear of StageIndex `stageIndex` (0..49, 500..549 or 1000 with `stage` the played
// file's record); empty for any other index.
std::string BestReplayPath(int stageIndex, const StageRecordLayout& stage);
// Keeps a finished replay as the newest of the recent ones and, for a clear that scores more than
// the kept best of its stage (or the first), as that best.
void KeepReplay(const std::vector<uint8_t>& file, const ReplayHeader& header,
                const StageRecordLayout& stage);
// `folder`/play-NNNN.mrp (at least four digits), the name --keep-replays gives the n-th play.
std::string KeptPlayPath(const std::string& folder, uint32_t n);
// One past the highest n of the play-NNNN.mrp files in `folder` (1 when there is none, or no such
// folder), so that a further run into the same folder numbers on.
uint32_t NextKeptPlayNumber(const std::string& folder);
// Writes a replay file atomically; false, with a line in the log, when it cannot.
bool WriteReplayFile(const std::string& path, const std::vector<uint8_t>& file);
// A line on the standard error: "mirubane: replay: ...".
void ReplayLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
