// Runs the headless game (mirubane-run) in a fresh folder that links the generated game folder's
// assets, and reads back its dump and trace.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/save_record.h"
#include "support_json.h"

struct GameRun {
  int exitStatus = -1;
  std::string folder;       // where the run took place (SaveData.dat etc.)
  Json dump;
  std::vector<Json> trace;  // one entry per frame
};

// A new empty folder under the test temp dir, with `image` and `System` linked from the game
// folder when `withAssets`.
std::string MakeGameFolder(bool withAssets = true);

// A new folder as MakeGameFolder(true) makes it, but whose image tree links the generated one file
// by file where a file is replaced: `replaced` maps paths ("image/Menu/Logo19.png") to their new
// bytes; a path mapped to kLeftOut is left out.
inline constexpr char kLeftOut[] = "\x01missing";
std::string MakeGameFolderReplacing(const std::vector<std::pair<std::string, std::string>>& replaced);

// Runs the game in `folder` (made by MakeGameFolder) with a script; extra arguments are appended.
GameRun RunGame(const std::string& folder, int frames, const std::string& script,
                const std::vector<std::string>& extraArgs = {});
// The same without a trace (long runs: the trace of thousands of frames is large to read).
GameRun RunGameDumpOnly(const std::string& folder, int frames, const std::string& script,
                        const std::vector<std::string>& extraArgs = {});

std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& bytes);
// The names of the assets drawn in one trace frame, in order.
std::vector<std::string> DrawnAssets(const Json& frame);

// A save file the game accepts: the defaults, changed by `edit`, with check words that pass.
std::string SaveFileBytes(const std::function<void(SaveRecordLayout&)>& edit);
