/*
 * Turns the game's global state into JSON for the runner and reads its input scripts. Records are
 * described by tables of a name, a byte offset and a count of 4-byte values, and one walker writes
 * any record from its table as object members. DumpJson writes everything at the end of a run:
 * shell, save, stage, play with the board, balls, bullets, editor, screens, host boxes, dialogs,
 * questions, folders and the exit status. TraceLine writes one frame's sounds, music and draws,
 * with the play state optionally added. ParseInputScript turns a line-based script into
 * ScriptEvents and stops at the first line it cannot read.
 */
#include "runner/run_report.h"

#include <cstddef>
#include <cstdlib>
#include <sstream>

#include "core/file_dialog_state.h"
#include "data/save_record.h"
#include "data/stage_record.h"
#include "editor/editor.h"
#include "editor/editor_visit.h"
#include "platform/game_folders.h"
#include "runner/save_checks.h"
#include "platform/key_map.h"
#include "platform/kit.h"
#include "play/play_state.h"
#include "runner/bullet_report.h"
#include "runner/json_writer.h"
#include "runner/run_report_screens.h"
#include "screens/logo_intro.h"
#include "core/shell_state.h"

namespace {

// One reported field: `offset` is in bytes from the record's start, `count` is the number of
// 4-byte values, and `isFloat` chooses reading them as float rather than int32.
struct FieldInfo {
  const char* name;
  size_t offset;
  int count;
  bool isFloat = false;
};

// The count is the field's size over 4: an int32 field gives 1 and is written as a number, and a
// field of 10 int32 gives 10 and is written as an array.
#define SAVE_FIELD(name) {#name, offsetof(SaveRecordLayout, name), sizeof(SaveRecordLayout::name) / 4}
constexpr FieldInfo kSaveFields[] = {
    SAVE_FIELD(BlockUnlocked), SAVE_FIELD(Lives),           SAVE_FIELD(BallStock),
    SAVE_FIELD(Level),         SAVE_FIELD(Experience),      SAVE_FIELD(BestScore),
    SAVE_FIELD(TopScore),      SAVE_FIELD(SaveVersion),     SAVE_FIELD(Initialised),
    SAVE_FIELD(StageOpen),     SAVE_FIELD(Bombs),           SAVE_FIELD(QuestsOpen),
    SAVE_FIELD(ActiveQuest),   SAVE_FIELD(QuestClears),     SAVE_FIELD(BrokenByKind),
    SAVE_FIELD(SpareLives),    SAVE_FIELD(QuestStageCleared), SAVE_FIELD(WindowSize),
    SAVE_FIELD(FullScreen),    SAVE_FIELD(BombArtVariant),  SAVE_FIELD(Reserved),
    SAVE_FIELD(CheckOffset),   SAVE_FIELD(BallStockCheck),  SAVE_FIELD(ExperienceCheck),
    SAVE_FIELD(LevelCheck),    SAVE_FIELD(QuestsOpenCheck),
};
#undef SAVE_FIELD

#define STAGE_FIELD(name) {#name, offsetof(StageRecordLayout, name), sizeof(StageRecordLayout::name) / 4}
constexpr FieldInfo kStageFields[] = {STAGE_FIELD(Grid), STAGE_FIELD(BarHalfWidth),
                                      STAGE_FIELD(BallSteps), STAGE_FIELD(StageMark)};
#undef STAGE_FIELD

#define PLAY_FIELD(name) {#name, offsetof(PlayStateRecord, name), sizeof(PlayStateRecord::name) / 4}
// Marks a field to be read as float; otherwise it is written as the integer its bits hold.
#define PLAY_FLOAT(name) \
  {#name, offsetof(PlayStateRecord, name), sizeof(PlayStateRecord::name) / 4, true}
constexpr FieldInfo kPlayFields[] = {
    PLAY_FIELD(PlayPhase),        PLAY_FIELD(Paused),           PLAY_FIELD(EndState),
    PLAY_FIELD(LastPlayResult),   PLAY_FIELD(StageScore),       PLAY_FIELD(BallsOnScreen),
    PLAY_FIELD(BarX),             PLAY_FIELD(BarY),             PLAY_FIELD(TargetHalfWidth),
    PLAY_FIELD(BarHitState),      PLAY_FIELD(RecoveryTimer),    PLAY_FIELD(PowerMode),
    PLAY_FIELD(PowerTimer),       PLAY_FIELD(BombState),        PLAY_FIELD(LaserState),
    PLAY_FIELD(LastLifeWarningAlpha), PLAY_FIELD(BallStockAtEntry), PLAY_FIELD(LevelAtEntry),
    PLAY_FIELD(ExperienceAtEntry), PLAY_FIELD(BombsAtEntry),    PLAY_FIELD(QuestsOpenAtEntry),
    PLAY_FLOAT(BombIconSpin),     PLAY_FIELD(Backdrop3DOff),    PLAY_FLOAT(Backdrop3DScroll),
    PLAY_FIELD(KeyboardSteering), PLAY_FIELD(RememberedMouseX), PLAY_FIELD(RememberedMouseY),
    PLAY_FIELD(MouseX),           PLAY_FIELD(MouseY),           PLAY_FIELD(CorePulse),
    PLAY_FIELD(CorePulseFalling), PLAY_FLOAT(StarSpin),         PLAY_FIELD(HitRingX),
    PLAY_FIELD(HitRingY),         PLAY_FLOAT(HitRingScale),     PLAY_FIELD(HitRingAlpha),
    PLAY_FIELD(HitRingStep),      PLAY_FIELD(FreeCellCount),    PLAY_FIELD(GeneratorPhase),
    PLAY_FIELD(ExperienceBeforePass), PLAY_FIELD(BallSoundFlag), PLAY_FIELD(LaunchHintTimer),
    PLAY_FIELD(LevelUpPopup),     PLAY_FIELD(LevelUpPopupY),    PLAY_FIELD(LevelUpPopupAlpha),
    PLAY_FIELD(ResultScreenFrames),
};
#undef PLAY_FIELD
#undef PLAY_FLOAT
// Sums 4 bytes per counted value, so two fields with counts 1 and 3 give 16 bytes.
constexpr size_t ReportedBytes(const FieldInfo* fields, size_t count) {
  size_t bytes = 0;
  for (size_t i = 0; i < count; ++i) bytes += 4 * fields[i].count;
  return bytes;
}
// Adding a field to PlayStateRecord without a table entry makes this fail to compile; only the
// play table is checked this way.
static_assert(sizeof(PlayStateRecord) == ReportedBytes(kPlayFields, std::size(kPlayFields)),
              "every play field is reported");

// Both arrays hold one value per grid cell and are written as arrays of kGridCells entries.
constexpr FieldInfo kBoardFields[] = {
    {"CellState", offsetof(BoardCells, CellState), kGridCells},
    {"BlockScale", offsetof(BoardCells, BlockScale), kGridCells, true},
};

// Writes the fields as members of the object being written.
void WriteFields(JsonWriter& json, const void* record, const FieldInfo* fields, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    // Byte arithmetic on char, then a cast to the field's element type.
    const char* base = static_cast<const char*>(record) + fields[i].offset;
    json.Key(fields[i].name);
    if (fields[i].isFloat) {
      const float* values = reinterpret_cast<const float*>(base);
      // A count of 1 gives a bare number; anything larger gives an array, so the JSON shape
      // follows the field's declared size.
      if (fields[i].count == 1)
        json.Number(values[0]);
      else
        json.NumberArray(values, fields[i].count);
    } else {
      const int32_t* values = reinterpret_cast<const int32_t*>(base);
      if (fields[i].count == 1)
        json.Int(values[0]);
      else
        json.IntArray(values, fields[i].count);
    }
  }
}

// Wraps the members in an object of their own, for records that are written under a key.
void WriteRecord(JsonWriter& json, const void* record, const FieldInfo* fields, size_t count) {
  json.BeginObject();
  WriteFields(json, record, fields, count);
  json.EndObject();
}

// The play record; the dump adds the per-cell arrays of the board.
void WritePlay(JsonWriter& json, bool withBoard) {
  json.BeginObject();
  WriteFields(json, &Play, kPlayFields, std::size(kPlayFields));
  if (withBoard) WriteFields(json, &Board, kBoardFields, std::size(kBoardFields));
  json.EndObject();
}

// The slots in play, in slot order.
void WriteBalls(JsonWriter& json) {
  json.BeginArray();
  // Free slots (state 0) are skipped, and "index" keeps each ball's slot number, so indices can
  // have gaps.
  for (int i = 0; i < kBallSlots; ++i) {
    if (Balls.BallState[i] == 0) continue;
    json.BeginObject().Key("index").Int(i);
    json.Key("BallX").Number(Balls.BallX[i]).Key("BallY").Number(Balls.BallY[i]);
    json.Key("BallDir").Int(Balls.BallDir[i]).EndObject();
  }
  json.EndArray();
}

// Beyond ShellState this adds the file dialog's path and the logo intro's state, which live in
// their own globals.
void WriteShell(JsonWriter& json) {
  const ShellState& s = Shell;
  json.BeginObject();
  json.Key("Scene").Int(s.Scene).Key("NextScene").Int(s.NextScene).Key("NextBgm").Int(s.NextBgm);
  json.Key("FadeState").Int(s.FadeState).Key("FadeLevel").Int(s.FadeLevel);
  json.Key("KeyHoldFrames").IntArray(s.KeyHoldFrames, 256);
  json.Key("FrameCounter").Int(s.FrameCounter);
  json.Key("FrameTimeRing").IntArray(s.FrameTimeRing, kFrameRingSize);
  json.Key("LastFpsStamp").Int(s.LastFpsStamp).Key("LastCapStamp").Int(s.LastCapStamp);
  json.Key("AverageFrameMs").Int(s.AverageFrameMs);
  json.Key("DirectionalLight").Int(s.DirectionalLight);
  json.Key("StartDirectory").String(s.StartDirectory);
  json.Key("StageIndex").Int(s.StageIndex).Key("FilePlayFlag").Int(s.FilePlayFlag);
  json.Key("StageIndexBeforeFilePlay").Int(s.StageIndexBeforeFilePlay);
  json.Key("BallStockBeforeFilePlay").Int(s.BallStockBeforeFilePlay);
  json.Key("BombsBeforeFilePlay").Int(s.BombsBeforeFilePlay);
  json.Key("SpareLivesBeforeFilePlay").Int(s.SpareLivesBeforeFilePlay);
  json.Key("PauseWanted").Int(s.PauseWanted);
  json.Key("NextPassDueMs").Int(s.NextPassDueMs).Key("SkippedPasses").Int(s.SkippedPasses);
  json.Key("FilePlayFromEditor").Int(s.FilePlayFromEditor);
  json.Key("DialogPath").String(FileDialogState.DialogPath);
  json.Key("LogoPhase").Int(Logo.LogoPhase).Key("LogoAlpha").Int(Logo.LogoAlpha);
  // The array length comes from the member's declared size, so it follows any change to it.
  json.Key("LogoRingScale")
      .NumberArray(Logo.LogoRingScale, static_cast<int>(std::size(Logo.LogoRingScale)));
  json.Key("LogoSwingClock").Number(Logo.LogoSwingClock);
  json.Key("LogoSwingAngle").Number(Logo.LogoSwingAngle);
  json.EndObject();
}

void WriteEditor(JsonWriter& json) {
  const EditorState& e = Editor;
  json.BeginObject();
  json.Key("EditorSelectedKind").Int(e.EditorSelectedKind).Key("EditorPage").Int(e.EditorPage);
  json.Key("EditorMode").Int(e.EditorMode);
  json.Key("EditorMouseX").Int(e.EditorMouseX).Key("EditorMouseY").Int(e.EditorMouseY);
  json.Key("ClickLatch").Int(e.ClickLatch);
  json.Key("EditorDrawTool").Int(e.EditorDrawTool).Key("EditorMirror").Int(e.EditorMirror);
  // Only the undo and redo depths and whether the check is shown are reported from the visit
  // state.
  const EditorVisitState& v = EditorVisit;
  json.Key("UndoSteps").Int(v.History.UndoSteps).Key("RedoSteps").Int(v.History.RedoSteps);
  json.Key("CheckShown").Int(v.Check.Shown);
  json.EndObject();
}

// Accepts only a whole decimal word within ±1,000,000,000; "12x" fails because `end` stops at the
// 'x', and "-5" gives -5. `value` is left as it was when the word is refused.
bool ParseInt(const std::string& word, int& value) {
  if (word.empty()) return false;
  char* end = nullptr;
  long v = std::strtol(word.c_str(), &end, 10);
  if (*end != '\0' || v < -1000000000L || v > 1000000000L) return false;
  value = static_cast<int>(v);
  return true;
}

// Only the exact words "down" and "up"; `down` is untouched otherwise.
bool ParseUpDown(const std::string& word, int& down) {
  if (word == "down") down = 1;
  else if (word == "up") down = 0;
  else return false;
  return true;
}

// "attach", "detach", "button NAME down|up" or "axis NAME VALUE" after "pad".
bool ParsePadEvent(std::istringstream& words, ScriptEvent& e) {
  std::string action, name, value;
  if (!(words >> action)) return false;
  // These two take no further words; a trailing word is refused by the caller.
  if (action == "attach" || action == "detach") {
    e.kind = action == "attach" ? ScriptEvent::PadAttach : ScriptEvent::PadDetach;
    return true;
  }
  if (!(words >> name >> value)) return false;
  if (action == "button") {
    e.kind = ScriptEvent::PadButton;
    // The name is looked up first and a negative result refuses the line; `e.a` is written before
    // the test either way.
    return (e.a = PadButtonFromName(name.c_str())) >= 0 && ParseUpDown(value, e.b);
  }
  if (action == "axis") {
    e.kind = ScriptEvent::PadAxis;
    // The value must fit a signed 16-bit axis, -32768 to 32767.
    return (e.a = PadAxisFromName(name.c_str())) >= 0 && ParseInt(value, e.b) && e.b >= -32768 &&
           e.b <= 32767;
  }
  return false;
}

}  // namespace

// Each line is "FRAME KIND ...", with the frame a whole number of at least 0; for example "30
// mouse 400 300" gives a Mouse event at frame 30 with a=400, b=300. Events are appended to
// `events` in file order, and on the first bad line `error` is set and false returned, leaving the
// events read before it in place.
bool ParseInputScript(const std::string& text, std::vector<ScriptEvent>& events, std::string& error) {
  std::istringstream lines(text);
  std::string line;
  int lineNumber = 0;
  while (std::getline(lines, line)) {
    ++lineNumber;
    // Everything from the first '#' is dropped, also inside a dialog path.
    if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string frameWord, kind;
    // A line with no words left after the cut is skipped but still counted for the error's line
    // number.
    if (!(words >> frameWord)) continue;  // blank or comment
    ScriptEvent e;
    bool ok = ParseInt(frameWord, e.frame) && e.frame >= 0 && static_cast<bool>(words >> kind);
    std::string a, b;
    if (ok && kind == "key") {
      e.kind = ScriptEvent::Key;
      ok = static_cast<bool>(words >> a >> b) && (e.a = KitKeyFromName(a.c_str())) >= 0 &&
           ParseUpDown(b, e.b);
    } else if (ok && kind == "mouse") {
      e.kind = ScriptEvent::Mouse;
      ok = static_cast<bool>(words >> a >> b) && ParseInt(a, e.a) && ParseInt(b, e.b);
    } else if (ok && kind == "button") {
      e.kind = ScriptEvent::Button;
      ok = static_cast<bool>(words >> a >> b) && (a == "left" || a == "right") && ParseUpDown(b, e.b);
      // Only "left" and "right" pass the check, so the 1/0 chosen here matters only for those.
      e.a = a == "right" ? 1 : 0;
    } else if (ok && kind == "focus") {
      e.kind = ScriptEvent::Focus;
      ok = static_cast<bool>(words >> a) && (a == "lost" || a == "gained");
      e.b = a == "gained" ? 1 : 0;
    } else if (ok && kind == "pad") {
      ok = ParsePadEvent(words, e);
    } else if (ok && kind == "answer") {
      e.kind = ScriptEvent::Answer;
      ok = static_cast<bool>(words >> a) && (a == "yes" || a == "no");
      e.b = a == "yes" ? 1 : 0;
    } else if (ok && kind == "dialog") {
      e.kind = ScriptEvent::Dialog;
      std::string rest;
      // The whole rest of the line is the path, spaces included; trailing spaces and a carriage
      // return are trimmed, and the word "cancel" becomes an empty path.
      std::getline(words >> std::ws, rest);
      while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\r')) rest.pop_back();
      ok = !rest.empty();
      e.path = rest == "cancel" ? "" : rest;
    } else {
      ok = false;
    }
    std::string extra;
    // Any word after the expected ones fails the line; a dialog line has already taken all of its
    // words.
    if (ok && kind != "dialog" && (words >> extra)) ok = false;
    if (!ok) {
      // The quoted text is the line after the comment cut, not the raw line.
      error = "line " + std::to_string(lineNumber) + ": cannot read \"" + line + "\"";
      return false;
    }
    events.push_back(e);
  }
  return true;
}

// One JSON object for one frame. `withPlay` adds the play record without the board and the balls
// in play.
std::string TraceLine(const FrameRecord& frame, bool withPlay) {
  JsonWriter json;
  json.BeginObject();
  json.Key("frame").Int(frame.frame);
  json.Key("Scene").Int(Shell.Scene).Key("FadeState").Int(Shell.FadeState);
  json.Key("FadeLevel").Int(Shell.FadeLevel);
  // The key appears only when drawing was skipped, never as false.
  if (frame.drawingSkipped) json.Key("drawingSkipped").Bool(true);
  json.Key("sounds").BeginArray();
  for (const std::string& s : frame.sounds) json.String(s);
  json.EndArray();
  json.Key("music");
  // Null, rather than an empty string, when no music started this frame.
  if (!frame.musicStarted.empty())
    json.String(frame.musicStarted);
  else
    json.Null();
  json.Key("draws").BeginArray();
  for (const TraceDraw& d : frame.draws) {
    json.BeginObject();
    // An entry with text and no asset is written as text; any other entry gets the full sprite
    // fields, even with an empty asset name.
    if (d.asset.empty() && !d.text.empty()) {
      json.Key("text").String(d.text).Key("x").Number(d.x).Key("y").Number(d.y);
    } else {
      json.Key("asset").String(d.asset).Key("x").Number(d.x).Key("y").Number(d.y);
      json.Key("scale").Number(d.scale).Key("angle").Number(d.angle).Key("alpha").Int(d.alpha);
      json.Key("file").String(d.file);
    }
    json.EndObject();
  }
  json.EndArray();
  if (withPlay) {
    json.Key("play");
    WritePlay(json, false);
    json.Key("balls");
    WriteBalls(json);
  }
  json.EndObject();
  return json.Text();
}

// The whole state at the end of a run as one object; `exitStatus` is written last under "exit".
std::string DumpJson(int exitStatus) {
  JsonWriter json;
  json.BeginObject();
  json.Key("shell");
  WriteShell(json);
  json.Key("SaveRecord");
  WriteRecord(json, &SaveRecord, kSaveFields, std::size(kSaveFields));
  json.Key("StageRecord");
  WriteRecord(json, &StageRecord, kStageFields, std::size(kStageFields));
  json.Key("play");
  WritePlay(json, true);
  json.Key("balls");
  WriteBalls(json);
  json.Key("bullets");
  WriteBulletReport(json);
  json.Key("editor");
  WriteEditor(json);
  // Writes its own keys straight into the open object, so no key is given before it.
  WriteScreensReport(json);
  json.Key("messageBoxes").BeginArray();
  for (const HostMessageBox& m : HostMessageBoxes()) {
    json.BeginObject().Key("caption").String(m.caption).Key("text").String(m.text);
    // Any icon other than the error icon is reported as "information".
    json.Key("icon").String(m.icon == MessageIconError ? "error" : "information").EndObject();
  }
  json.EndArray();
  json.Key("dialogs").BeginArray();
  for (const HostDialog& d : HostDialogs()) {
    json.BeginObject().Key("kind").String(d.kind).Key("filters").BeginArray();
    for (const std::string& f : d.filters) json.String(f);
    json.EndArray().Key("defaultExtension").String(d.defaultExtension);
    json.Key("offered").String(d.offered);
    json.Key("answer").String(d.answer).EndObject();
  }
  json.EndArray();
  // The folder mode is written by name, beside the data and player folders it resolved to.
  json.Key("folders").BeginObject().Key("mode").String(FolderModeName(Folders.Mode));
  json.Key("data").String(DataFolder()).Key("player").String(PlayerFolder()).EndObject();
  json.Key("cursorShown").Bool(HostCursorShown());
  json.Key("questions").BeginArray();
  for (const HostQuestion& q : HostQuestions()) {
    json.BeginObject().Key("caption").String(q.caption).Key("text").String(q.text);
    json.Key("answer").String(q.yes ? "yes" : "no").EndObject();
  }
  json.EndArray();
  json.Key("music");
  if (std::string music = HostMusicPlaying(); !music.empty())
    json.String(music);
  else
    json.Null();
  // The "saveChecks" object is present only when save checking is on.
  if (CheckingSaves()) {
    const SaveCheckCounts checks = SaveChecksCounted();
    json.Key("saveChecks").BeginObject().Key("saves").Int(checks.saves);
    json.Key("sound").Int(checks.sound).EndObject();
  }
  json.Key("exit").Int(exitStatus);
  json.EndObject();
  return json.Text();
}
