/*
 * Writes the menu screens' state into the runner's JSON dump. Each screen has a writer that reads
 * its global record, opens one object, writes the fields under their own names and closes it.
 * WriteScreensReport writes a key before each object in a fixed order, so it must be called while
 * an enclosing object is open on the writer. Float fields go through Number and integer fields
 * through Int. The kit's booleans are written as 0 or 1, and the advisor's CP932 lines are
 * converted to UTF-8.
 */
#include "runner/run_report_screens.h"

#include "language/cp932.h"
#include "platform/host.h"
#include "screens/ending_roll.h"
#include "screens/main_menu.h"
#include "screens/quest_board.h"
#include "screens/stage_select.h"
#include "settings/settings_record.h"

namespace {

// Reads the global Menu record. The four phases are floats and go through Number; cursor, wheel
// angle, wheel motion and save latch are integers.
void WriteMenu(JsonWriter& json) {
  const MainMenuState& m = Menu;
  json.BeginObject();
  json.Key("MenuCursor").Int(m.MenuCursor).Key("MenuWheelAngle").Int(m.MenuWheelAngle);
  json.Key("MenuWheelMotion").Int(m.MenuWheelMotion).Key("MenuSaveLatch").Int(m.MenuSaveLatch);
  json.Key("MenuTitlePhase").Number(m.MenuTitlePhase);
  json.Key("MenuBadgePhase").Number(m.MenuBadgePhase);
  json.Key("MenuSwingPhaseLeft").Number(m.MenuSwingPhaseLeft);
  json.Key("MenuSwingPhaseRight").Number(m.MenuSwingPhaseRight);
  json.EndObject();
}

// The stage select's object also carries the advisor's record, because her remark is typed on that
// screen.
void WriteStageSelect(JsonWriter& json) {
  const StageSelectState& s = StageSelect;
  const AdvisorState& a = Advisor;
  json.BeginObject();
  json.Key("SelScroll").Int(s.SelScroll).Key("SelScrollDir").Int(s.SelScrollDir);
  json.Key("FrameStripOfs").Int(s.FrameStripOfs);
  json.Key("BgModelIndex").Int(s.BgModelIndex).Key("BgModelTimer").Int(s.BgModelTimer);
  json.Key("BgTravel").Number(s.BgTravel).Key("BgCamX").Number(s.BgCamX);
  json.Key("BgCamY").Number(s.BgCamY).Key("BgCamRoll").Number(s.BgCamRoll);
  json.Key("BgPhaseX").Number(s.BgPhaseX).Key("BgPhaseRoll").Number(s.BgPhaseRoll);
  json.Key("BgPhaseY").Number(s.BgPhaseY);
  json.Key("AdvisorPick").Int(a.AdvisorPick).Key("TypeMode").Int(a.TypeMode);
  json.Key("AdviceStage").Int(a.AdviceStage).Key("TypeLine").Int(a.TypeLine);
  json.Key("TypeLen").Int(a.TypeLen);
  json.Key("AdvisorText").BeginArray();
  // Each line is stored as CP932 bytes, so it is converted to UTF-8 for the JSON string. A cleared
  // Japanese line therefore comes out as full-width spaces.
  for (const char* line : a.AdvisorText) json.String(Cp932ToUtf8(line));
  json.EndArray();
  json.Key("AdvisorMouth").Int(a.AdvisorMouth).Key("AdvisorMouthTimer").Int(a.AdvisorMouthTimer);
  json.EndObject();
}

// The quest board's scalars are written first, then its bubble slots.
void WriteQuestBoard(JsonWriter& json) {
  const QuestBoardState& b = QuestBoard;
  json.BeginObject();
  json.Key("QuestPick").Int(b.QuestPick).Key("QuestCursor").Int(b.QuestCursor);
  json.Key("QuestState").Int(b.QuestState).Key("QuestTimer").Int(b.QuestTimer);
  json.Key("QuestStampScale").Int(b.QuestStampScale);
  json.Key("QuestPanelFade").Int(b.QuestPanelFade).Key("QuestPanelSlide").Int(b.QuestPanelSlide);
  // Each bubble field goes out as an array of kBubbleSlots integers.
  json.Key("BubbleState").IntArray(b.BubbleState, kBubbleSlots);
  json.Key("BubbleSize").IntArray(b.BubbleSize, kBubbleSlots);
  json.Key("BubbleMaxSize").IntArray(b.BubbleMaxSize, kBubbleSlots);
  json.Key("BubbleX").IntArray(b.BubbleX, kBubbleSlots);
  json.Key("BubbleY").IntArray(b.BubbleY, kBubbleSlots);
  json.Key("BubbleSpawnTimer").Int(b.BubbleSpawnTimer);
  json.EndObject();
}

// The ending roll: phase and rest count are integers, while the picture's Y and the scroll speed
// are floats.
void WriteEnding(JsonWriter& json) {
  const EndingState& e = Ending;
  json.BeginObject();
  json.Key("EndingPhase").Int(e.EndingPhase).Key("EndingY").Number(e.EndingY);
  json.Key("EndingSpeed").Number(e.EndingSpeed).Key("EndingRest").Int(e.EndingRest);
  json.EndObject();
}

}  // namespace

// The settings in effect, and the window and sound as the kit was asked for them.
void WriteSettings(JsonWriter& json) {
  // Reads the global Settings record as it stands at dump time. Every field goes through Int.
  const SettingsRecord& s = Settings;
  json.BeginObject();
  json.Key("WindowSize").Int(s.WindowSize).Key("FreeWindowWidth").Int(s.FreeWindowWidth);
  json.Key("FreeWindowHeight").Int(s.FreeWindowHeight).Key("FullScreen").Int(s.FullScreen);
  json.Key("MusicVolume").Int(s.MusicVolume).Key("EffectVolume").Int(s.EffectVolume);
  json.Key("BombArtVariant").Int(s.BombArtVariant).Key("ShowFrameRate").Int(s.ShowFrameRate);
  json.Key("Language").Int(s.Language);
  json.Key("Renderer").Int(s.Renderer).Key("SettingsCursor").Int(s.SettingsCursor);
  json.Key("KeepSpeedOnSlowMachine").Int(s.KeepSpeedOnSlowMachine);
  json.Key("SettingsFirstRow").Int(s.SettingsFirstRow);
  json.Key("SettingsReturnScene").Int(s.SettingsReturnScene);
  json.EndObject();
}

// The kit's own view, as HostGetKitSettings returns it. Set beside "settings", it shows whether
// the window and volumes the game asked for reached the kit.
void WriteKit(JsonWriter& json) {
  const HostKitSettings k = HostGetKitSettings();
  json.BeginObject();
  // Booleans become 0 or 1, so every value in this object is a number. windowScale is the only
  // field written with Number.
  json.Key("windowScale").Number(k.windowScale).Key("windowFree").Int(k.windowFree ? 1 : 0);
  json.Key("windowWidth").Int(k.windowWidth).Key("windowHeight").Int(k.windowHeight);
  json.Key("fullScreen").Int(k.fullScreen ? 1 : 0).Key("renderer").Int(k.renderer);
  json.Key("effectVolume").Int(k.effectVolume).Key("musicVolume").Int(k.musicVolume);
  json.Key("focused").Int(k.focused ? 1 : 0).Key("padConnected").Int(k.padConnected ? 1 : 0);
  json.EndObject();
}

// Each Key is followed at once by its writer's object, so the writer pairs them. The keys come out
// as menu, stageSelect, questBoard, ending, settings, kit.
void WriteScreensReport(JsonWriter& json) {
  json.Key("menu");
  WriteMenu(json);
  json.Key("stageSelect");
  WriteStageSelect(json);
  json.Key("questBoard");
  WriteQuestBoard(json);
  json.Key("ending");
  WriteEnding(json);
  json.Key("settings");
  WriteSettings(json);
  json.Key("kit");
  WriteKit(json);
}
