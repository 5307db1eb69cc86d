/*
 * Holds each settings-screen text in both languages as UTF-8, indexed by SettingsTextId, and keeps
 * a fixed table of the chosen language's texts converted to CP932. LoadSettingsTexts fills that
 * table and SettingsText reads it, so SettingsText gives whatever the last load converted; after a
 * change of language the table is stale until LoadSettingsTexts runs again.
 */
#include "settings/settings_texts.h"

#include <cstring>
#include <string>

#include "language/language.h"
#include "language/cp932.h"

namespace {

// Each converted text with its terminator fits in this many bytes; a longer CP932 conversion is
// cut to 63 bytes.
constexpr size_t kTextBytes = 64;

// Indexed by SettingsTextId, so the entries must stay in the enum's order. The "%d" texts are
// printf formats, and "%d%%" prints as, say, "50%".
constexpr BilingualText kUtf8[kSettingsTextCount] = {
    {"ウィンドウの大きさ", "Window size"},
    {"フルスクリーン", "Full screen"},
    {"音楽の音量", "Music volume"},
    {"効果音の音量", "Effects volume"},
    {"ボムの絵", "Bomb picture"},
    {"フレームレート表示", "Frame rate"},
    {"言語 (Language)", "Language"},
    {"処理落ち", "Slow down when busy"},
    {"1024 x 768 (等倍)", "1024 x 768 (actual size)"},
    {"800 x 600", "800 x 600"},
    {"640 x 480", "640 x 480"},
    {"自由  %d x %d", "Free  %d x %d"},
    {"オン", "On"},
    {"オフ", "Off"},
    {"表示する", "Shown"},
    {"表示しない", "Hidden"},
    {"%d 枚目", "No. %d"},
    {"する", "Yes"},
    {"しない", "No"},
    {"%d%%", "%d%%"},
    {"日本語", "日本語"},
    {"English", "English"},
    {"ウィンドウの大きさを選びます。", "Pick the window's size. With"},
    {"「自由」では、ウィンドウの端を", "\"Free\", drag the window's edges"},
    {"好きな大きさまで引っぱれます。", "to any size you like."},
    {"画面全体で遊びます。", "Play on the whole screen."},
    {"絵の形はそのままで、", "The picture keeps its shape;"},
    {"余ったところは黒くなります。", "the space left over is black."},
    {"音楽の大きさを10%ずつ", "Turns the music up or down"},
    {"変えます。0%で消えます。", "by 10%. At 0% it is off."},
    {"効果音の大きさを10%ずつ", "Effects up or down by 10%;"},
    {"変えます。変えると試しに鳴ります。", "a sample plays each time."},
    {"ボムを使ったときの絵を", "Pick one of three pictures"},
    {"3枚から選びます。上に見本。", "for the bomb. Preview above."},
    {"右下のフレームレートを", "Show or hide the frame rate"},
    {"出すか隠すか選びます。", "in the bottom right corner."},
    {"ゲームの言葉を選びます。", "Pick the game's language."},
    {"すぐに切り替わります。", "It changes at once."},
    {"重いときに遅くするか選びます。", "Whether a busy machine"},
    {"「しない」では、遅れた分だけ", "slows the game. \"No\" skips"},
    {"絵を描かずに速さを保ちます。", "late frames to keep pace."},
    {"今はミュート中です (--mute)。", "Muted for this run (--mute)."},
};

// Lifetime: the whole run; filled by LoadSettingsTexts at start-up and on a change of language.
char gTexts[kSettingsTextCount][kTextBytes];

}  // namespace

void LoadSettingsTexts() {
  for (int id = 0; id < kSettingsTextCount; ++id) {
    const std::string cp932 = Utf8ToCp932(kUtf8[id].Pick());
    // strncpy leaves no terminator when the text fills all 63 bytes, which is why the last byte is
    // set after it.
    std::strncpy(gTexts[id], cp932.c_str(), kTextBytes - 1);
    gTexts[id][kTextBytes - 1] = 0;
  }
}

// An id outside the table gives "" rather than reading past it.
const char* SettingsText(int id) { return id >= 0 && id < kSettingsTextCount ? gTexts[id] : ""; }
