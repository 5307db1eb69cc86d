// The main menu: background, title, the swinging ornaments, the badge with the controls and the
// five explanation pictures of the menu items.
#include <cmath>
#include <string>

#include "jobs.h"
#include "style.h"

namespace gen {

namespace {

Canvas MenuBackground() {
  Canvas c(1024, 768);
  Backdrop(c, Opaque(104, 60, 64), Opaque(34, 16, 22), 3);
  Glow(c, 380, 400, 330, WithAlpha(pal::kGold, 46));  // light behind the model wheel
  for (int i = 0; i < 3; ++i) FillRing(c, 380, 400, 200.0f + 60.0f * float(i), 2, WithAlpha(pal::kGold, 40 - 10 * i));
  FillRoundRect(c, 0, 700, 1024, 768, 0, Vertical(700, WithAlpha(pal::kInk, 0), 768, WithAlpha(pal::kInk, 200)));
  return c;
}

// The title at x 0, bobbing between y 2 and y 26. Its caption, under the last letters, stays right
// of x 380: further left the wheel's top item rises to y 145.
Canvas MenuTitle(Lang lang) {
  Canvas c = Clear(560, 150);
  TextStyle t = Heading(96, Script(lang));
  t.fill = Vertical(20, pal::kCream, 110, pal::kGold);
  t.outline = 6;
  t.shadowOffset = 5;
  t.shadowBlur = 4;
  const char* title = Say(lang, "ミルバーネ", "Mirubane");
  CheckFits(title, t, 536);
  DrawText(c, 24, 8, title, t, Align::Left);
  TextStyle sub = Heading(22, Face::Latin);
  sub.fill = pal::kRose;
  DrawText(c, 510, 116, "MAIN MENU", sub, Align::Right);
  return c;
}

// Hung from its point (118, 0) and drawn upside down, so it stands up from below the bottom edge
// at x 130 and x 894: a stalk holding a ball over a small bar. It is 200 tall, so that the right
// one, swinging 40 degrees either way, stays under the controls panel (which ends at y 594); its
// leaves, bar and ball lie more than 92 px from the point, above the frame-rate read-out (from
// y 728), which only hides some of the bare stalk.
Canvas Ornament() {
  Canvas c = Clear(236, 200);
  DrawLine(c, Vec2{118, 0}, Vec2{118, 126}, 10, pal::kInk);
  DrawLine(c, Vec2{118, 0}, Vec2{118, 126}, 6, Vertical(0, pal::kAmber, 126, pal::kGold));
  for (float dir : {-1.0f, 1.0f}) {
    FillEllipse(c, 118 + dir * 21, 106, 19, 8, pal::kInk);
    FillEllipse(c, 118 + dir * 21, 106, 16, 5.5f, Opaque(120, 190, 110));
  }
  FillRoundRect(c, 68, 124, 168, 140, 8, pal::kInk);
  FillRoundRect(c, 71, 127, 165, 137, 5, Vertical(127, Shade(pal::kGold, 1.3f), 137, pal::kAmber));
  Glow(c, 118, 168, 31, WithAlpha(pal::kCream, 120));
  FillCircle(c, 118, 168, 27, pal::kInk);
  FillCircle(c, 118, 168, 24, Radial(111, 175, 31, pal::kWhite, pal::kRose));
  return c;
}

// The badge bobbing at the right, top at y 402..426: the menu's controls, 168 tall, so that it
// ends above the right ornament's swing.
Canvas ControlsBadge(Lang lang) {
  Canvas c = Clear(180, 168);
  PanelStyle p;
  p.shadow = false;
  Panel(c, 4, 4, 176, 164, p);
  TextStyle t = Heading(18, Script(lang));
  t.fill = pal::kGold;
  DrawText(c, 90, 12, Say(lang, "操作方法", "Controls"), t, Align::Centre);
  KeyGuide(c, 16, 42,
           {{"↑↓", Say(lang, "選ぶ", "Choose")}, {"Z", Say(lang, "決定 (Enter)", "OK (Enter)")},
            {"Esc", Say(lang, "終了", "Quit")}},
           15, 32, Script(lang), 168);
  TextStyle v = Body(12, WithAlpha(pal::kCream, 200));
  v.face = Face::Latin;
  DrawText(c, 90, 142, "Ver 1.0.5", v, Align::Centre);
  return c;
}

struct ExplanationText {
  const char* title;
  const char* line1;
  const char* line2;
};

Canvas Explanation(const ExplanationText& text, Rgba accent, Lang lang) {
  Canvas c = Clear(440, 220);
  PanelStyle p;
  p.border = accent;
  Panel(c, 8, 8, 432, 212, p);
  FillRoundRect(c, 24, 24, 416, 78, 10, WithAlpha(accent, 70));
  TextStyle t = Heading(36, Script(lang));
  t.fill = Vertical(28, pal::kCream, 72, Shade(accent, 1.3f));
  CheckFits(text.title, t, 392);
  DrawText(c, 220, 30, text.title, t, Align::Centre);
  const TextStyle body = Body(20, pal::kCream, Script(lang));
  for (const char* line : {text.line1, text.line2}) CheckFits(line, body, 384);
  DrawText(c, 32, 104, text.line1, body);
  DrawText(c, 32, 140, text.line2, body);
  TextStyle hint = Body(16, pal::kGold, Script(lang));
  DrawText(c, 416, 180, Say(lang, "Z / Enter で決定", "Z / Enter: select"), hint, Align::Right);
  return c;
}

}  // namespace

void AddMenuPictures(Jobs& jobs) {
  jobs.pictures.push_back({"image/Menu/Logo03.jpg", MenuBackground});
  AddWorded(jobs, "image/Menu/Logo01.png", MenuTitle);
  jobs.pictures.push_back({"image/Menu/Logo02.png", Ornament});
  AddWorded(jobs, "image/Menu/Logo21.png", ControlsBadge);
  struct Item {
    ExplanationText ja, en;
    Rgba accent;
  };
  static const Item kItems[5] = {
      {{"ステージセレクト", "50のステージとクエストステージに", "挑戦します。"},
       {"Stage Select", "Take on the 50 stages and", "the quest stages."},
       pal::kGold},
      {{"ステージファイル", "ステージファイル(.bdst)で遊んだり、", "リプレイ(.mrp)を見たりします。"},
       {"Stage File", "Play a stage file (.bdst) or", "watch a replay (.mrp)."},
       pal::kTeal},
      {{"ステージエディタ", "解放したブロックでステージを作り、", "ファイルに保存します。"},
       {"Stage Editor", "Build stages from your unlocked", "blocks and save them to a file."},
       pal::kLeaf},
      {{"クエスト", "依頼をこなして、ボムや経験値、", "新しいブロックを手に入れます。"},
       {"Quests", "Take on requests to earn bombs,", "experience and new blocks."},
       pal::kRose},
      {{"セーブ", "ここまでの進み具合を", "SaveData.dat に書き込みます。"},
       {"Save", "Write your progress so far", "to SaveData.dat."},
       pal::kSky},
  };
  for (int i = 0; i < 5; ++i) {
    AddWorded(jobs, "image/Menu/Setumei0" + std::to_string(i + 1) + ".png", [i](Lang lang) {
      const Item& it = kItems[i];
      return Explanation(lang == Lang::En ? it.en : it.ja, it.accent, lang);
    });
  }
}

}  // namespace gen
