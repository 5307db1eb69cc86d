/*
 * Runs the headless game as a child process and collects what it leaves behind. Run writes the
 * script to input.txt, spawns mirubane-run with the folder, frame count and file paths, waits for
 * it, and then parses dump.json and each line of trace.jsonl. Folders come from MakeGameFolder or
 * MakeGameFolderReplacing and are recorded so they can be removed when the test program exits.
 * SaveFileBytes borrows the global save record to serialise a save and then puts the record back.
 */
#include "support_run.h"

#include "data/save_record.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace fs = std::filesystem;

// A file that cannot be opened yields an empty string, which Run treats as no dump and no trace.
std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

namespace {

// Removes every folder made for a run when the test program ends (MIRUBANE_KEEP_TEST_FOLDERS
// keeps them for a look afterwards).
struct MadeFolders {
  std::vector<fs::path> paths;
  // Runs at static destruction, after every test has finished with its folders.
  ~MadeFolders() {
    if (std::getenv("MIRUBANE_KEEP_TEST_FOLDERS")) return;
    std::error_code ignored;
    for (const fs::path& p : paths) fs::remove_all(p, ignored);
  }
};
MadeFolders gMadeFolders;

}  // namespace

std::string MakeGameFolder(bool withAssets) {
  static int counter = 0;
  const char* tmp = std::getenv("TMPDIR");
  // The process id and a per-process counter keep folders apart, both between parallel test
  // programs and between runs in one program; a leftover folder with the same name is cleared
  // first.
  fs::path folder = fs::path(tmp ? tmp : "/tmp") /
                    ("mirubane-test-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
  fs::remove_all(folder);
  fs::create_directories(folder);
  gMadeFolders.paths.push_back(folder);
  if (withAssets) {
    for (const char* name : {"image", "System"}) {
      fs::path source = fs::path(MIRUBANE_GAME_FOLDER) / name;
      if (fs::exists(source)) fs::create_directory_symlink(source, folder / name);
    }
  }
  return folder.string();
}

std::string MakeGameFolderReplacing(const std::vector<std::pair<std::string, std::string>>& replaced) {
  const fs::path game = MIRUBANE_GAME_FOLDER;
  const fs::path folder = MakeGameFolder(false);
  fs::create_directory_symlink(game / "System", folder / "System");
  // Each top-level entry of image is either linked whole or, when some replaced path has it as its
  // direct parent, rebuilt as a real folder whose files are handled one by one; for
  // image/Menu/Logo19.png, only Menu is rebuilt.
  for (const auto& top : fs::directory_iterator(game / "image")) {
    const fs::path rel = fs::path("image") / top.path().filename();
    const bool touched = std::any_of(replaced.begin(), replaced.end(), [&](const auto& r) {
      return fs::path(r.first).parent_path() == rel;
    });
    if (!touched) {
      fs::create_directories(folder / "image");
      if (top.is_directory())
        fs::create_directory_symlink(top.path(), folder / rel);
      else
        fs::create_symlink(top.path(), folder / rel);
      continue;
    }
    fs::create_directories(folder / rel);
    for (const auto& file : fs::directory_iterator(top.path())) {
      const fs::path fileRel = rel / file.path().filename();
      const auto found = std::find_if(replaced.begin(), replaced.end(), [&](const auto& r) {
        return fs::path(r.first) == fileRel;
      });
      // Files not listed are linked, listed files get their new bytes, and files mapped to
      // kLeftOut are not created at all.
      if (found == replaced.end())
        fs::create_symlink(file.path(), folder / fileRel);
      else if (found->second != kLeftOut)
        WriteWholeFile((folder / fileRel).string(), found->second);
    }
  }
  return folder.string();
}

namespace {

GameRun Run(const std::string& folder, int frames, const std::string& script,
            const std::vector<std::string>& extraArgs, bool withTrace) {
  GameRun run;
  run.folder = folder;
  WriteWholeFile(folder + "/input.txt", script);
  // Deleting the old trace keeps a run without --trace from reading an earlier run's trace in the
  // same folder.
  std::remove((folder + "/trace.jsonl").c_str());
  std::vector<std::string> args = {MIRUBANE_RUN, "--dir", folder, "--frames", std::to_string(frames),
                                   "--input", folder + "/input.txt", "--dump", folder + "/dump.json"};
  if (withTrace) args.insert(args.end(), {"--trace", folder + "/trace.jsonl"});
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  std::vector<char*> argv;
  // These pointers point into args, which stays alive until the spawn has returned.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
    throw std::runtime_error("cannot start mirubane-run");
  int status = 0;
  waitpid(pid, &status, 0);
  // A run ended by a signal reports -1.
  run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::string dump = ReadWholeFile(folder + "/dump.json");
  // With no dump, the field stays Null.
  if (!dump.empty()) run.dump = ParseJson(dump);
  std::istringstream lines(ReadWholeFile(folder + "/trace.jsonl"));
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) run.trace.push_back(ParseJson(line));
  return run;
}

}  // namespace

GameRun RunGame(const std::string& folder, int frames, const std::string& script,
                const std::vector<std::string>& extraArgs) {
  return Run(folder, frames, script, extraArgs, true);
}

GameRun RunGameDumpOnly(const std::string& folder, int frames, const std::string& script,
                        const std::vector<std::string>& extraArgs) {
  return Run(folder, frames, script, extraArgs, false);
}

// A draw without an asset is named from its text, so a text draw of "Go" gives "text:Go".
std::vector<std::string> DrawnAssets(const Json& frame) {
  std::vector<std::string> names;
  for (const Json& d : frame["draws"].items)
    names.push_back(d.Has("asset") ? d["asset"].text : "text:" + d["text"].text);
  return names;
}

std::string SaveFileBytes(const std::function<void(SaveRecordLayout&)>& edit) {
  // The global record is kept here and restored at the end, so building the save leaves the
  // in-process state as it was.
  const SaveRecordLayout kept = SaveRecord;
  SaveRecord = SaveRecordLayout{};
  ApplySaveDefaults();
  // The edit runs before the check words are copied, so the check words match the edited values.
  edit(SaveRecord);
  SaveRecordLayout& s = SaveRecord;
  s.CheckOffset = 0;  // the check words then equal the values they protect
  s.BallStockCheck = s.BallStock;
  s.ExperienceCheck = s.Experience;
  s.LevelCheck = s.Level;
  s.QuestsOpenCheck = s.QuestsOpen;
  std::string bytes(sizeof(SaveRecordLayout), '\0');
  SaveRecordToBytes(reinterpret_cast<uint8_t*>(bytes.data()));
  SaveRecord = kept;
  return bytes;
}
