/*
 * Defines the table of settings rows that the file reader, the writer and the settings screen
 * share. Each row names its file key, the record field it holds and how the value is written. Rows
 * on the screen also carry a label, help lines, the shown values and the function applied on a
 * change. A consteval check rejects a malformed table at compile time. SettingsRows hands out the
 * table, which tests may swap for their own.
 */
#include "settings/settings_rows.h"

#include <iterator>

#include "platform/kit.h"  // RendererSetting
#include "settings/settings_apply.h"

namespace {

using enum SettingFormat;
using enum SettingShow;

// The words of the file, in the order of the field's values.
constexpr std::string_view kWindowWords[kWindowSizeChoices] = {"1.0", "0.78125", "0.625", "free"};
// Indexed by the field's value, so FullScreen 0 is written as off and 1 as on.
constexpr std::string_view kOffOn[] = {"off", "on"};
constexpr std::string_view kHiddenShown[] = {"hidden", "shown"};
constexpr std::string_view kBombWords[kBombArtVariants] = {"1", "2", "3"};
constexpr std::string_view kRendererWords[] = {"auto", "software", "accelerated"};
constexpr std::string_view kLanguageWords[] = {"ja", "en"};

// The values' texts on the screen, in the same order.
constexpr BilingualText kWindowValues[kWindowSizeChoices] = {
    {"1024 x 768 (等倍)", "1024 x 768 (actual size)"},
    {"800 x 600", "800 x 600"},
    {"640 x 480", "640 x 480"},
    {"自由  %d x %d", "Free  %d x %d"}};
// FullScreen 1 shows as On; the screen texts line up index for index with the file words.
constexpr BilingualText kOffOnValues[] = {{"オフ", "Off"}, {"オン", "On"}};
constexpr BilingualText kHiddenShownValues[] = {{"表示しない", "Hidden"}, {"表示する", "Shown"}};
constexpr BilingualText kBombValues[kBombArtVariants] = {
    {"1 枚目", "Picture 1"}, {"2 枚目", "Picture 2"}, {"3 枚目", "Picture 3"}};
// Each language's name in its own script.
constexpr BilingualText kLanguageValues[] = {{"日本語", "日本語"}, {"English", "English"}};
// The row asks whether the game slows down: "する" while the speed is not kept.
constexpr BilingualText kSlowDownValues[] = {{"する", "Yes"}, {"しない", "No"}};

// The item chime: a sample of play at the effects' new volume.
constexpr int kSampleSound = kSoundItem;

// The free-window row stores width and height together in one key, through field and second. The
// renderer row is written and read but has no label or help.
constexpr SettingsRow kRows[] = {
    {.key = "window", .field = &SettingsRecord::WindowSize, .format = Word, .words = kWindowWords,
     .label = {"ウィンドウの大きさ", "Window size"},
     .help = {{{"ウィンドウの大きさを選びます。", "Choose the window size. With"},
               {"「自由」では、ウィンドウの端を", "\"Free\", drag the window's edges"},
               {"好きな大きさまで引っぱれます。", "to any size you like."}}},
     .show = WindowSizeWords, .values = kWindowValues, .apply = ApplyWindowSizeChange},
    {.key = "free-window", .field = &SettingsRecord::FreeWindowWidth, .format = Size,
     .low = kFreeWindowMin, .high = kFreeWindowMax, .second = &SettingsRecord::FreeWindowHeight},
    {.key = "fullscreen", .field = &SettingsRecord::FullScreen, .format = Word, .words = kOffOn,
     .label = {"フルスクリーン", "Full screen"},
     .help = {{{"画面全体で遊びます。", "Play on the whole screen."},
               {"絵の形はそのままで、", "The picture keeps its shape;"},
               {"余ったところは黒くなります。", "the space left over is black."}}},
     .values = kOffOnValues, .apply = ApplyFullScreenChange},
    {.key = "music-volume", .field = &SettingsRecord::MusicVolume, .format = Number, .low = 0,
     .high = 100, .label = {"音楽の音量", "Music volume"},
     .help = {{{"音楽の大きさを10%ずつ", "Turns the music up or down"},
               {"変えます。0%で消えます。", "by 10%. At 0% it is off."}}},
     .show = Gauge, .volume = true, .apply = ApplyVolumes},
    {.key = "effect-volume", .field = &SettingsRecord::EffectVolume, .format = Number, .low = 0,
     .high = 100, .label = {"効果音の音量", "Effects volume"},
     .help = {{{"効果音の大きさを10%ずつ", "Turns the effects up or down"},
               {"変えます。変えると試しに鳴ります。", "by 10%, with a sample to hear."}}},
     .show = Gauge, .volume = true, .apply = ApplyVolumes, .sound = kSampleSound},
    {.key = "bomb-picture", .field = &SettingsRecord::BombArtVariant, .format = Word,
     .words = kBombWords, .label = {"ボムの絵", "Bomb picture"},
     .help = {{{"ボムを使ったときの絵を", "Choose one of three pictures"},
               {"3枚から選びます。上に見本。", "for the bomb. Preview above."}}},
     .values = kBombValues, .apply = ApplyBombArtChange},
    {.key = "frame-rate", .field = &SettingsRecord::ShowFrameRate, .format = Word,
     .words = kHiddenShown, .label = {"フレームレート表示", "Frame rate"},
     .help = {{{"右下のフレームレートを", "Show or hide the frame rate"},
               {"出すか隠すか選びます。", "in the bottom right corner."}}},
     .values = kHiddenShownValues},
    // Read at start-up and handed to the kit before the window opens; not on the screen.
    {.key = "renderer", .field = &SettingsRecord::Renderer, .format = Word,
     .words = kRendererWords},
    {.key = "lang", .field = &SettingsRecord::Language, .format = Word, .words = kLanguageWords,
     .label = {"言語 (Language)", "Language"},
     .help = {{{"ゲームの言葉を選びます。", "Choose the game's language."},
               {"すぐに切り替わります。", "It changes right away."}}},
     .values = kLanguageValues, .apply = ApplyLanguageChange},
    {.key = "keep-speed", .field = &SettingsRecord::KeepSpeedOnSlowMachine, .format = Word,
     .words = kOffOn, .label = {"処理落ち", "Slow down when busy"},
     .help = {{{"重いときに遅くするか選びます。", "Whether the game slows down"},
               {"「しない」では、遅れた分だけ", "on a busy machine. \"No\" skips"},
               {"絵を描かずに速さを保ちます。", "drawing to keep up the speed."}}},
     .values = kSlowDownValues},
};

// Each enumerator up to the last needs a word, so adding a renderer or a language fails to compile
// until its word is added here.
static_assert(std::size(kRendererWords) == RendererAccelerated + 1);
static_assert(std::size(kLanguageWords) == LanguageEnglish + 1);

// What the reader, the writer and the screen rely on; the screen has a row at least.
consteval bool WellFormed(std::span<const SettingsRow> rows) {
  // Records whether any row reaches the screen checks; a table with none is rejected.
  bool onScreen = false;
  for (size_t i = 0; i < rows.size(); ++i) {
    const SettingsRow& r = rows[i];
    // Compares each key with every earlier one, so a duplicated key fails the check.
    for (size_t j = 0; j < i; ++j)
      if (rows[j].key == r.key) return false;
    if (r.key.empty() || !r.field) return false;
    // A Word row needs words to write, and a Number or Size row needs low <= high.
    if (r.format == Word && r.words.empty()) return false;
    if (r.format != Word && r.low > r.high) return false;
    // Size rows, and only they, carry a second field, as free-window does for the height.
    if ((r.format == Size) != (r.second != nullptr)) return false;
    if (!r.OnScreen()) continue;
    onScreen = true;
    // A Gauge needs a Number row. Any other shown row must be a Word row with one screen text per
    // word, for example fullscreen with two of each.
    const bool named = r.format == Word && r.values.size() == r.words.size();
    if (r.show == Gauge ? r.format != Number : !named) return false;
  }
  return onScreen;
}
static_assert(WellFormed(kRows), "a settings row is incomplete (settings_rows.h)");

// Lifetime: the whole process; the game's rows unless a test put its own in place.
std::span<const SettingsRow> gRows = kRows;

}  // namespace

// Returns the game's table, or the rows a test put in place.
std::span<const SettingsRow> SettingsRows() { return gRows; }

void ReplaceSettingsRowsForTests(std::span<const SettingsRow> rows) {
  // An empty span restores the game's rows, so a test can undo its replacement by passing an empty
  // span.
  gRows = rows.empty() ? std::span<const SettingsRow>(kRows) : rows;
}
