// Start-up with the whole catalogue, and the costliest frame of the logo intro, headless.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/archive_writer.h"

#include "platform/host.h"
#include "platform/kit.h"
#include "screens/logo_intro.h"
#include "core/assets.h"
#include "shell/game_main.h"
#include "core/shell_state.h"

namespace {

namespace fs = std::filesystem;

bool EnterGameFolder() { return chdir(MIRUBANE_GAME_FOLDER) == 0; }

// A game folder beside the generated one whose assets are only image.pack, made once.
const std::string& PackedGameFolder() {
  static const std::string folder = [] {
    const fs::path root = fs::temp_directory_path() / "mirubane-bench-packed";
    const fs::path image = fs::path(MIRUBANE_GAME_FOLDER) / "image";
    fs::remove_all(root);
    fs::create_directories(root);
    fs::create_directory_symlink(fs::path(MIRUBANE_GAME_FOLDER) / "System", root / "System");
    ArchiveNode tree;
    for (const auto& entry : fs::recursive_directory_iterator(image)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
      ArchiveTreeAddFile(tree, fs::relative(entry.path(), image).string(), std::move(bytes));
    }
    std::vector<uint8_t> archive;
    std::string error;
    if (!ArchiveWrite(tree, ArchiveWriteOptions{}, archive, error)) return std::string();
    std::ofstream(root / "image.pack", std::ios::binary)
        .write(reinterpret_cast<const char*>(archive.data()), std::streamsize(archive.size()));
    return root.string();
  }();
  return folder;
}

HostOptions Headless(int maxFrames) {
  HostOptions options;
  options.headless = true;
  options.maxFrames = maxFrames;
  return options;
}

// Start-up in this process until the whole catalogue is loaded (what the switch out of the logo
// waits for), then shut-down: argument 0 reads the assets from the image folder, 1 from
// image.pack. A warm process: scripts/bench-startup.sh measures the program as a player starts it.
void BM_StartupWholeCatalogue(benchmark::State& state) {
  if (!EnterGameFolder()) return state.SkipWithError("no game folder");
  if (state.range(0) == 1 &&
      (PackedGameFolder().empty() || chdir(PackedGameFolder().c_str()) != 0))
    return state.SkipWithError("cannot pack the game folder");
  for (auto _ : state) {
    HostConfigure(Headless(-1));
    if (GameStartUp() != 0) return state.SkipWithError("start-up failed");
    FinishLoadingAssets();
    PlatformShutdown();
  }
}
BENCHMARK(BM_StartupWholeCatalogue)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->MeasureProcessCPUTime();

// One pass of the main loop late in the emblem's rings, its costliest: the title, the turning
// emblem and five blended copies of it scaled up to 2.5 times, most of them as large as the
// screen.
void BM_LogoIntroFrame(benchmark::State& state) {
  if (!EnterGameFolder()) return state.SkipWithError("no game folder");
  HostConfigure(Headless(-1));
  if (GameStartUp() != 0) return state.SkipWithError("start-up failed");
  while (!(Logo.LogoPhase == 2 && Logo.LogoRingScale[4] > 2.45f)) RunPass();
  const LogoState ringsFrame = Logo;
  for (auto _ : state) {
    Logo = ringsFrame;
    RunPass();
  }
  PlatformShutdown();
}
BENCHMARK(BM_LogoIntroFrame)->Unit(benchmark::kMillisecond);

}  // namespace
