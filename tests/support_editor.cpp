/*
 * Script builds a timed input text for the game runner, one line per event, each line stamped with
 * the current frame. Wait moves that frame on, and the event methods chain. RunEditor starts the
 * game in the editor scene with that script and runs it for the script's frames plus some extra.
 * The remaining helpers read grids out of results and write stage and save files into a test
 * folder.
 */
#include "support_editor.h"

#include <algorithm>
#include <iterator>

#include "data/save_record.h"
#include "data/stage_marks.h"

// Writes no line; it only moves on the frame that later events are stamped with.
Script& Script::Wait(int frames) {
  frame_ += frames;
  return *this;
}
Script& Script::Move(Point p) {
  return Line("mouse " + std::to_string(p.x) + " " + std::to_string(p.y));
}
Script& Script::Button(const char* which, bool down) {
  return Line(std::string("button ") + which + (down ? " down" : " up"));
}
Script& Script::Key(const char* name, bool down) {
  return Line(std::string("key ") + name + (down ? " down" : " up"));
}
Script& Script::Dialog(const std::string& answer) { return Line("dialog " + answer); }
Script& Script::Answer(bool yes) { return Line(yes ? "answer yes" : "answer no"); }

// Press and release take one frame each: starting at frame 0, this writes mouse and button down at
// 0 and button up at 1, and leaves the frame at 2.
Script& Script::Click(Point p) {
  Move(p).Button("left", true).Wait(1);
  Button("left", false).Wait(1);
  return *this;
}

Script& Script::Press(const char* key) {
  Key(key, true).Wait(1);
  Key(key, false).Wait(1);
  return *this;
}

// Control goes down before the key and is released after it.
Script& Script::ControlPress(const char* key) {
  Key("LCONTROL", true).Key(key, true).Wait(1);
  Key(key, false).Key("LCONTROL", false).Wait(1);
  return *this;
}

// One move per column, from c0 to c1 inclusive, each a frame apart; if c1 is less than c0 there
// are no moves, only the press and release.
Script& Script::DragRow(const char* which, int r, int c0, int c1) {
  Button(which, true);
  for (int c = c0; c <= c1; ++c) Move(CellCentre(c, r)).Wait(1);
  Button(which, false).Wait(1);
  return *this;
}

Script& Script::Hold(Point p, int frames) {
  Move(p).Button("left", true).Wait(frames);
  Button("left", false).Wait(1);
  return *this;
}

// Every event line is written as "frame event".
Script& Script::Line(const std::string& event) {
  text_ += std::to_string(frame_) + " " + event + "\n";
  return *this;
}

GameRun RunEditor(const std::string& folder, const Script& script, int extraFrames,
                  std::vector<std::string> args) {
  // The scene option goes after the caller's arguments.
  args.insert(args.end(), {"--scene", std::to_string(kSceneEditor)});
  // The extra frames give the last events time to take effect before the run stops.
  return RunGame(folder, script.frame() + extraFrames, script.text(), args);
}

std::vector<int> GridOf(const Json& stageRecord) {
  std::vector<int> grid;
  // A missing "Grid" member gives an empty vector.
  for (const Json& v : stageRecord["Grid"].items) grid.push_back(v.Int());
  return grid;
}

std::vector<int> GridOf(const StageRecordLayout& stage) {
  return std::vector<int>(std::begin(stage.Grid), std::end(stage.Grid));
}

StageRecordLayout EmptyStage() {
  // Every grid cell is -1, with the bar half width, ball steps and user stage mark set.
  StageRecordLayout s{};
  std::fill(std::begin(s.Grid), std::end(s.Grid), -1);
  s.BarHalfWidth = 60;
  s.BallSteps = 3;
  s.StageMark = kUserStageMark;
  return s;
}

void WriteStage(const std::string& path, const StageRecordLayout& stage) {
  // A buffer of exactly kStageFileBytes, filled by StageToBytes.
  std::string bytes(kStageFileBytes, '\0');
  StageToBytes(stage, reinterpret_cast<uint8_t*>(bytes.data()));
  WriteWholeFile(path, bytes);
}

void WriteSave(const std::string& folder, int unlockedBelow) {
  WriteWholeFile(folder + "/SaveData.dat", SaveFileBytes([unlockedBelow](SaveRecordLayout& s) {
    // The first unlockedBelow of the 300 unlock flags are set: 5 unlocks blocks 0 to 4.
    for (int k = 0; k < 300; ++k) s.BlockUnlocked[k] = k < unlockedBelow ? 1 : 0;
  }));
}
