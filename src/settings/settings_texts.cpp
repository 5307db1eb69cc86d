#include "settings/settings_texts.h"

#include <cstring>
#include <string>

#include "platform/cp932.h"

namespace {

constexpr size_t kTextBytes = 64;

constexpr const char* kUtf8[kSettingsTextCount] = {
    "ウィンドウの大きさ", "フルスクリーン", "音楽の音量", "効果音の音量", "ボムの絵",
    "フレームレート表示", "処理落ち",
    "1024 x 768 (等倍)", "800 x 600", "640 x 480", "自由  %d x %d",
    "オン", "オフ", "表示する", "表示しない", "%d 枚目",
    "する", "しない",
    "%d%%",
    "ウィンドウの大きさを選びます。", "「自由」では、ウィンドウの端を", "好きな大きさまで引っぱれます。",
    "画面全体で遊びます。", "絵の形はそのままで、", "余ったところは黒くなります。",
    "音楽の大きさを10%ずつ", "変えます。0%で消えます。",
    "効果音の大きさを10%ずつ", "変えます。変えると試しに鳴ります。",
    "ボムを使ったときの絵を", "3枚から選びます。上に見本。",
    "右下のフレームレートを", "出すか隠すか選びます。",
    "重いときにゲームを遅くするか選びます。", "「しない」では、遅れた分だけ", "絵を描かずに速さを保ちます。",
    "今はミュート中です (--mute)。",
};

// Lifetime: the whole run; filled once by LoadSettingsTexts (the same texts every time).
char gTexts[kSettingsTextCount][kTextBytes];

}  // namespace

void LoadSettingsTexts() {
  for (int id = 0; id < kSettingsTextCount; ++id) {
    const std::string cp932 = Utf8ToCp932(kUtf8[id]);
    std::strncpy(gTexts[id], cp932.c_str(), kTextBytes - 1);
    gTexts[id][kTextBytes - 1] = 0;
  }
}

const char* SettingsText(int id) { return id >= 0 && id < kSettingsTextCount ? gTexts[id] : ""; }
