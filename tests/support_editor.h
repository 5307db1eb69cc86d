// The stage editor through the headless runner, entered straight from the logo (--scene 2): the
// places of its controls, an input script built action by action, and stage and save files.
#pragma once

#include <string>
#include <vector>

#include "data/stage_record.h"
#include "support_run.h"
#include "support_trace.h"

constexpr int kSceneEditor = 2, kSceneMainMenu = 0, kScenePlay = 3, kSceneError = -9999999;
constexpr int kFadeOut = -1000;
// The fade-in that enters the editor ends on pass 52; edits from then on stay.
constexpr int kEditorReady = 60;

struct Point {
  int x, y;
};
inline Point CellCentre(int c, int r) { return {48 + 32 * c, 48 + 32 * r}; }
inline int Cell(int c, int r) { return c * kGridRows + r; }
// The palette cell of `kind` on the page that holds it.
inline Point PaletteCell(int kind) {
  return {848 + 32 * (kind % 72 % 6), 48 + 32 * (kind % 72 / 6)};
}
enum ToolButton { Place, Overwrite, Erase, Clear, Open, Save };
inline Point Tool(ToolButton b) { return {928, 528 + 32 * b}; }
// The added buttons: the drawing tools and mirror left of the tools, the rest right of them.
enum AddedButton { Pen, Fill, Rectangle, Mirror, Undo, Redo, Check, TestPlay };
inline Point Added(AddedButton b) { return {b < Undo ? 848 : 1008, 528 + 32 * (b % 4)}; }
constexpr Point kNextPage = {1008, 16}, kPreviousPage = {976, 16};
constexpr Point kStepsUp = {16, 336}, kStepsDown = {16, 368};
constexpr Point kWidthUp = {16, 688}, kWidthDown = {16, 720};
constexpr Point kNowhere = {1000, 480};  // beside the tool buttons: no control, no cell

// Builds an input script action by action; each action starts where the last one ended.
class Script {
 public:
  explicit Script(int start = kEditorReady) : frame_(start) {}
  int frame() const { return frame_; }
  const std::string& text() const { return text_; }

  Script& Wait(int frames);
  Script& Move(Point p);
  Script& Button(const char* which, bool down);
  Script& Key(const char* name, bool down);
  Script& Dialog(const std::string& answer);
  Script& Answer(bool yes);
  // Press on `p`, release there a frame later: the click fires on the release frame.
  Script& Click(Point p);
  // Down one frame and up the next.
  Script& Press(const char* key);
  // Ctrl held with a key pressed.
  Script& ControlPress(const char* key);
  // Holds a button from cell (c0, r) to (c1, r), one cell a frame, and lets go after the last.
  Script& DragRow(const char* which, int r, int c0, int c1);
  // Holds the left button on `p` for `frames` passes.
  Script& Hold(Point p, int frames);
  Script& OpenStage(const std::string& answer) { return Dialog(answer).Click(Tool(Open)); }
  Script& SaveStage(const std::string& answer) { return Dialog(answer).Click(Tool(Save)); }

 private:
  Script& Line(const std::string& event);
  int frame_;
  std::string text_;
};

GameRun RunEditor(const std::string& folder, const Script& script, int extraFrames = 5,
                  std::vector<std::string> args = {"--nodraw"});

std::vector<int> GridOf(const Json& stageRecord);
std::vector<int> GridOf(const StageRecordLayout& stage);
// An empty stage as the editor starts it, with the user mark.
StageRecordLayout EmptyStage();
void WriteStage(const std::string& path, const StageRecordLayout& stage);
// A save file the game accepts with kinds 0..unlockedBelow-1 offered.
void WriteSave(const std::string& folder, int unlockedBelow);
