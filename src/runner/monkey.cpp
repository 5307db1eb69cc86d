#include "runner/monkey.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "core/save_file.h"
#include "data/save_record.h"
#include "core/stage_files.h"
#include "data/stage_marks.h"
#include "data/stage_names.h"
#include "data/stage_record.h"
#include "platform/kit.h"
#include "play/play_state.h"
#include "runner/direct_play.h"
#include "runner/play_bot.h"
#include "core/developer_keys.h"
#include "core/shell_state.h"
#include "shell/scene_registry.h"

namespace {

constexpr char kSaveFile[] = "SaveData.dat";
constexpr char kAnswerFolder[] = "monkey";
constexpr char kSoundAnswer[] = "monkey/sound.bdst";
constexpr char kDamagedAnswer[] = "monkey/damaged.bdst";
constexpr int kErrorScreenPasses = 120;  // passes on the error screen before the session ends
constexpr int kShortestSession = 1500;   // passes; a session lasts up to three times this
constexpr int kPlayOverrun = 2;          // a play may run this many session lengths in all
constexpr int kLongestPlay = 6000;       // passes after which the monkey gives a play up
constexpr int kBuiltInStages = 50, kQuestStages = 8;

enum Answer { AnswerSound, AnswerDamaged, AnswerCancel, kAnswerKinds };
const char* const kAnswerNames[kAnswerKinds] = {"sound", "damaged", "cancel"};

// How the first sessions begin, in turn; later sessions pick one at random.
enum Route {
  RouteLogo,
  RouteEditor,
  RoutePlay,
  RouteQuestBoard,
  RouteEnding,
  RouteStageSelect,
  RouteSettings,
  kRoutes
};

// A rectangle the mouse is sent into more often than elsewhere.
struct Spot {
  int x, y, width, height;
};
// The editor's controls: the grid, the palette and its page buttons, the tool buttons (place,
// overwrite, erase, clear, open, save), the ball speed and bar width buttons, and the added
// buttons left and right of the tools (drawing tools, mirror; undo, redo, check, test play).
constexpr Spot kEditorSpots[] = {
    {32, 32, 800, 704},  {832, 32, 192, 384}, {960, 0, 64, 32},
    {864, 512, 128, 96}, {864, 608, 128, 32}, {864, 640, 128, 32},
    {864, 672, 128, 32}, {0, 320, 32, 64},    {0, 672, 32, 64},
    {832, 512, 32, 128}, {992, 512, 32, 128},
};

// Lifetime: the run (StartMonkey).
struct MonkeyState {
  uint64_t random = 0;
  int holdPasses[256] = {};   // passes a pressed key stays down; it is released at 0
  bool monkeyKeys[256] = {};  // keys the monkey pressed, as opposed to the bot
  int session = 0;
  int sessionStartPass = 0;
  int sessionLength = kShortestSession;
  int errorPasses = 0;
  int lastEndState = 0;
  int playStartPass = 0;
  int nextAnswer = AnswerSound;
  int queuedAnswer = -1;  // the kind of the answer waiting in the host's queue, -1 none
  // Counts for the report.
  int scenePasses[kSceneCount] = {};
  int playsStarted = 0, stagesCleared = 0, gameOvers = 0, savesDamaged = 0, savesRemoved = 0;
  size_t messageBoxesSeen = 0;
  int saves = 0;  // the main menu's save, confirmed by its message box
  int answers[kAnswerKinds] = {};
  bool wasPlaying = false;
  int testPlays = 0;  // plays started from the editor
  bool wasTestPlaying = false;
};
MonkeyState gMonkey;

uint64_t Next() {
  uint64_t z = (gMonkey.random += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// 0..n-1.
int Below(int n) { return n > 0 ? static_cast<int>(Next() % static_cast<uint64_t>(n)) : 0; }
// True once in `n` on average.
bool OneIn(int n) { return Below(n) == 0; }

void Press(HostInput& input, int key, int passes = 1) {
  if (key <= 0 || key > 255 || key == KeyEscape) return;
  input.keys[key] = 1;
  gMonkey.holdPasses[key] = passes;
  gMonkey.monkeyKeys[key] = true;
}

// Counts down the keys the monkey holds and releases those whose time is up.
void ReleaseKeys(HostInput& input) {
  for (int key = 0; key < 256; ++key) {
    if (!gMonkey.monkeyKeys[key] || --gMonkey.holdPasses[key] > 0) continue;
    input.keys[key] = 0;
    gMonkey.monkeyKeys[key] = false;
  }
}

void PressOneOf(HostInput& input, std::initializer_list<int> keys, int passes = 1) {
  Press(input, *(keys.begin() + Below(static_cast<int>(keys.size()))), passes);
}

// Any key but Escape; F5 (the screenshot and its save dialog) only where `allowShot`.
void PressAnyKey(HostInput& input, bool allowShot) {
  const int key = 2 + Below(254);
  if (key == KeyF5 && !allowShot) return;
  Press(input, key, 1 + Below(20));
}

void MoveMouse(HostInput& input, const Spot* spots, int spotCount) {
  if (spotCount > 0 && !OneIn(4)) {
    const Spot& s = spots[Below(spotCount)];
    input.mouseX = s.x + Below(s.width);
    input.mouseY = s.y + Below(s.height);
  } else {
    input.mouseX = Below(1024);
    input.mouseY = Below(768);
  }
}

void ClickButtons(HostInput& input) {
  if (OneIn(12)) input.buttons ^= 1;
  if (OneIn(40)) input.buttons ^= 2;
}

// The developer chord with one of its action keys: all stages open, experience, balls.
void DeveloperKeys(HostInput& input) {
  const int passes = 1 + Below(3);
  Press(input, kDebugChordKeys[0], passes);
  Press(input, kDebugChordKeys[1], passes);
  PressOneOf(input, {kDebugOpenStagesKey, kDebugExperienceKey, kDebugBallsKey}, passes);
}

bool WriteFile(const char* path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

std::vector<uint8_t> StageBytes(const StageRecordLayout& stage) {
  std::vector<uint8_t> bytes(kStageFileBytes);
  StageToBytes(stage, bytes.data());
  return bytes;
}

// A sound player's stage: a built-in stage under the user mark, or a random layout.
StageRecordLayout SoundStage() {
  StageRecordLayout stage{};
  const char* path = StageFileName(Below(kBuiltInStages));
  if (OneIn(2) || ReadStageFile(path, stage) != StageFileRead::Read) {
    for (int32_t& cell : stage.Grid) cell = OneIn(3) ? Below(300) : -1;
    stage.BarHalfWidth = 10 + Below(200);
    stage.BallSteps = 1 + Below(30);
  }
  stage.StageMark = kUserStageMark;
  return stage;
}

std::vector<uint8_t> DamagedStage() {
  StageRecordLayout stage = SoundStage();
  std::vector<uint8_t> bytes = StageBytes(stage);
  switch (Below(6)) {
    case 0:  // cut short
      bytes.resize(static_cast<size_t>(Below(kStageFileBytes)));
      break;
    case 1:  // garbage of any length
      bytes.resize(static_cast<size_t>(Below(3 * kStageFileBytes)));
      for (uint8_t& b : bytes) b = static_cast<uint8_t>(Next());
      break;
    case 2:  // a built-in stage's mark, or none known
      stage.StageMark = OneIn(2) ? kBuiltInStageMark : static_cast<int32_t>(Next());
      bytes = StageBytes(stage);
      break;
    case 3:  // values no stage holds, under the user mark
      for (int32_t& cell : stage.Grid)
        if (OneIn(4)) cell = static_cast<int32_t>(Next());
      stage.BarHalfWidth = static_cast<int32_t>(Next());
      stage.BallSteps = static_cast<int32_t>(Next());
      bytes = StageBytes(stage);
      break;
    case 4:  // longer than a stage
      bytes.resize(kStageFileBytes + 1 + static_cast<size_t>(Below(4096)), 0xA5);
      break;
    default:  // bytes changed here and there
      for (int i = 0; i < 1 + Below(16); ++i)
        bytes[static_cast<size_t>(Below(kStageFileBytes))] ^= static_cast<uint8_t>(1 + Below(255));
      break;
  }
  return bytes;
}

// Keeps one answer in the host's queue: when a dialog has taken the last one, it counts it and
// queues the next kind in turn, writing its file afresh.
void QueueDialogAnswer() {
  if (HostQueuedDialogAnswers() > 0) return;
  if (gMonkey.queuedAnswer >= 0) ++gMonkey.answers[gMonkey.queuedAnswer];
  const int kind = gMonkey.nextAnswer;
  gMonkey.nextAnswer = (kind + 1) % kAnswerKinds;
  mkdir(kAnswerFolder, 0755);
  std::string path;
  if (kind == AnswerSound && WriteFile(kSoundAnswer, StageBytes(SoundStage()))) path = kSoundAnswer;
  if (kind == AnswerDamaged && WriteFile(kDamagedAnswer, DamagedStage())) path = kDamagedAnswer;
  HostQueueDialogAnswer(path);
  gMonkey.queuedAnswer = kind;
}

// A running play: the bot plays; now and then a pause (mostly resumed, sometimes given up), the
// backdrop switch, or the keyboard's steering. A play that goes on too long (a stage the bot
// cannot clear, and balls it never loses) is paused and given up.
void PlayInput(HostInput& input) {
  const bool tooLong = HostFrameIndex() - gMonkey.playStartPass > kLongestPlay;
  if (Play.Paused != 0) {
    if (tooLong || OneIn(20)) Press(input, tooLong || OneIn(10) ? KeyReturn : KeySpace);
    return;
  }
  if (tooLong && Play.EndState == 0) {
    Press(input, KeySpace);
    return;
  }
  if (!PlayBotInput(input)) return;
  if (OneIn(2000)) Press(input, KeySpace);
  if (OneIn(700)) Press(input, KeyQ);
  if (OneIn(400)) PressOneOf(input, {KeyLeft, KeyRight, KeyUp, KeyDown, KeyC}, 1 + Below(30));
  if (OneIn(3000)) DeveloperKeys(input);
}

void MenuInput(HostInput& input) {
  if (OneIn(25)) PressOneOf(input, {KeyUp, KeyDown, KeyDown});
  if (OneIn(90)) PressOneOf(input, {KeyReturn, KeyZ});
}

void StageSelectInput(HostInput& input) {
  if (OneIn(30)) PressOneOf(input, {KeyLeft, KeyRight, KeyUp, KeyUp, KeyDown}, 1 + Below(80));
  if (OneIn(120)) PressOneOf(input, {KeyReturn, KeyZ, KeyZ});
  if (OneIn(200)) Press(input, KeyC);
  if (OneIn(1500)) Press(input, KeyX);
}

// Every row changed now and then; the screen closes (writing the settings file) in time.
void SettingsInput(HostInput& input) {
  if (OneIn(20)) PressOneOf(input, {KeyUp, KeyDown, KeyDown});
  if (OneIn(15)) PressOneOf(input, {KeyLeft, KeyRight, KeyRight, KeyZ, KeyReturn});
  if (OneIn(250)) Press(input, KeyX);
}

void QuestBoardInput(HostInput& input) {
  if (OneIn(30)) PressOneOf(input, {KeyUp, KeyDown});
  if (OneIn(60)) PressOneOf(input, {KeyReturn, KeyZ});
  if (OneIn(900)) Press(input, KeyX);
}

// The editor's keys: mirror painting, the stage check, undo and redo (Ctrl held), and now and then
// the test play.
void EditorKeys(HostInput& input) {
  if (OneIn(200)) PressOneOf(input, {KeyM, KeyC});
  if (OneIn(120)) {
    Press(input, OneIn(2) ? KeyLControl : KeyRControl, 2);
    PressOneOf(input, {KeyZ, KeyZ, KeyY});
  }
  if (OneIn(1200)) Press(input, KeyP);
}

void EditorInput(HostInput& input) {
  if (OneIn(6)) MoveMouse(input, kEditorSpots, static_cast<int>(std::size(kEditorSpots)));
  ClickButtons(input);
  EditorKeys(input);
  if (OneIn(300)) PressOneOf(input, {KeyRControl, KeyRShift}, 1 + Below(60));
  if (OneIn(2500)) Press(input, KeyX);
}

void CountPass() {
  if (const int slot = SceneSlot(Shell.Scene); slot >= 0) ++gMonkey.scenePasses[slot];
  const std::vector<HostMessageBox>& boxes = HostMessageBoxes();
  for (; gMonkey.messageBoxesSeen < boxes.size(); ++gMonkey.messageBoxesSeen)
    if (boxes[gMonkey.messageBoxesSeen].caption == SavedCaption()) ++gMonkey.saves;
  const bool playing = Shell.Scene == ScenePlay && Play.PlayPhase == PhaseRunning;
  if (playing && !gMonkey.wasPlaying) {
    ++gMonkey.playsStarted;
    gMonkey.playStartPass = HostFrameIndex();
  }
  gMonkey.wasPlaying = playing;
  const bool testPlaying = Shell.FilePlayFromEditor == 1;
  if (testPlaying && !gMonkey.wasTestPlaying) ++gMonkey.testPlays;
  gMonkey.wasTestPlaying = testPlaying;
  // EndState: 1 cleared and 2 its screen, 3 game over and 4 its screen.
  if (playing && gMonkey.lastEndState == 0) {
    if (Play.EndState == 1 || Play.EndState == 2) ++gMonkey.stagesCleared;
    if (Play.EndState == 3 || Play.EndState == 4) ++gMonkey.gameOvers;
  }
  gMonkey.lastEndState = playing ? Play.EndState : 0;
}

// Ends the session when it has lasted its length, or when the error screen has shown for long.
void EndSessionWhenDue() {
  gMonkey.errorPasses = Shell.Scene == SceneError ? gMonkey.errorPasses + 1 : 0;
  const int passes = HostFrameIndex() - gMonkey.sessionStartPass;
  const bool inPlay = Shell.Scene == ScenePlay;
  if (gMonkey.errorPasses > kErrorScreenPasses ||
      (passes > gMonkey.sessionLength &&
       (!inPlay || passes > kPlayOverrun * gMonkey.sessionLength)))
    HostRequestEnd();
}

// Before a session: the save's version made the last one end, so remove it; else now and then
// damage it (cut it short, or change a few bytes).
void TendSaveFile() {
  if (gMonkey.session > 0 && SaveRecord.SaveVersion == kSaveVersionEndRequest) {
    std::remove(kSaveFile);
    ++gMonkey.savesRemoved;
    return;
  }
  if (gMonkey.session == 0 || !OneIn(6)) return;
  std::ifstream in(kSaveFile, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  in.close();
  if (bytes.empty()) return;
  if (OneIn(2))
    bytes.resize(static_cast<size_t>(Below(static_cast<int>(bytes.size()))));
  else
    for (int i = 0; i < 1 + Below(4); ++i)
      bytes[static_cast<size_t>(Below(static_cast<int>(bytes.size())))] ^= 0x5A;
  if (WriteFile(kSaveFile, bytes)) ++gMonkey.savesDamaged;
}

std::string Counts(const char* const* names, const int* values, int count) {
  std::string out = "{";
  for (int i = 0; i < count; ++i)
    out += (i ? ", \"" : "\"") + std::string(names[i]) + "\": " + std::to_string(values[i]);
  return out + "}";
}

}  // namespace

void StartMonkey(uint32_t seed) {
  gMonkey = MonkeyState{};
  gMonkey.random = seed;
  ResetPlayBot();
}

bool MonkeyNextSession() {
  const int limit = HostGetOptions().maxFrames;
  if (limit >= 0 && HostFrameIndex() + 1 >= limit) return false;
  TendSaveFile();
  return true;
}

void MonkeyStartSession() {
  const int route = gMonkey.session < kRoutes ? gMonkey.session : Below(kRoutes);
  ++gMonkey.session;
  gMonkey.sessionStartPass = HostFrameIndex();
  gMonkey.sessionLength = kShortestSession + Below(2 * kShortestSession);
  gMonkey.errorPasses = 0;
  ResetPlayBot();
  DirectPlay play;
  switch (route) {
    case RouteEditor: RequestScene(SceneEditor, kKeepMusic); break;
    case RouteQuestBoard: RequestScene(SceneQuestBoard, kKeepMusic); break;
    case RouteEnding: RequestScene(SceneEnding, kKeepMusic); break;
    case RouteStageSelect: RequestScene(SceneStageSelect, kKeepMusic); break;
    case RouteSettings: RequestScene(SceneSettings, kKeepMusic); break;
    case RoutePlay:
      play.kind = DirectPlay::BuiltIn;
      play.stageIndex = OneIn(4) ? 500 + Below(kQuestStages) : Below(kBuiltInStages);
      StartDirectPlay(play);
      break;
    default: break;  // the logo intro, as the game starts
  }
}

void MonkeyInput(HostInput& input) {
  CountPass();
  ReleaseKeys(input);
  QueueDialogAnswer();
  if (HostQueuedQuestionAnswers() == 0) HostQueueQuestionAnswer(OneIn(2));
  // Nothing new while the screen darkens: a key then could override the scene asked for (the logo
  // intro, behind a session's first fade, takes Z or Return as its own request).
  if (Shell.FadeState == FadeOut) {
    EndSessionWhenDue();
    return;
  }
  const bool playing = Shell.Scene == ScenePlay && Play.PlayPhase == PhaseRunning;
  if (playing) {
    PlayInput(input);
  } else {
    PlayBotInput(input);  // lets go of what the bot pressed
    switch (Shell.Scene) {
      case SceneLogo:
        if (OneIn(150)) PressOneOf(input, {KeyZ, KeyReturn});
        break;
      case SceneMainMenu: MenuInput(input); break;
      case SceneStageSelect: StageSelectInput(input); break;
      case SceneEditor: EditorInput(input); break;
      case SceneQuestBoard: QuestBoardInput(input); break;
      case SceneSettings: SettingsInput(input); break;
      default: break;
    }
    if (Shell.Scene != SceneEditor && OneIn(15)) MoveMouse(input, nullptr, 0);
    if (Shell.Scene != SceneEditor) ClickButtons(input);
    if (OneIn(1500)) Press(input, KeyF5);
    if (OneIn(2000)) DeveloperKeys(input);
  }
  if (OneIn(400)) PressAnyKey(input, !playing);
  EndSessionWhenDue();
}

std::string MonkeyReport() {
  const int plays[] = {gMonkey.playsStarted, gMonkey.stagesCleared, gMonkey.gameOvers};
  const char* const playNames[] = {"started", "cleared", "gameOver"};
  const int saves[] = {gMonkey.saves, gMonkey.savesDamaged, gMonkey.savesRemoved};
  const char* const saveNames[] = {"saved", "damaged", "removed"};
  char head[160];
  std::snprintf(head, sizeof head,
                "{\"sessions\": %d, \"passes\": %d, \"messageBoxes\": %zu, \"questions\": %zu, "
                "\"testPlays\": %d, ",
                gMonkey.session, HostFrameIndex() + 1, HostMessageBoxes().size(),
                HostQuestions().size(), gMonkey.testPlays);
  const char* sceneNames[kSceneCount];
  for (int slot = 0; slot < kSceneCount; ++slot) sceneNames[slot] = kScenes[slot].name;
  return head + std::string("\"scenePasses\": ") +
         Counts(sceneNames, gMonkey.scenePasses, kSceneCount) +
         ", \"plays\": " + Counts(playNames, plays, 3) +
         ", \"dialogs\": " + Counts(kAnswerNames, gMonkey.answers, kAnswerKinds) +
         ", \"saveFiles\": " + Counts(saveNames, saves, 3) + "}";
}
