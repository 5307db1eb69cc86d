// The quest board: background, bubbles, the quest panel, the completion stamp, the acceptance
// banner, the active-quest mark, the quest master and her four remarks.
#include <cmath>
#include <string>

#include "character.h"
#include "jobs.h"
#include "style.h"

namespace gen {

namespace {

constexpr float kPi = 3.14159265f;

Canvas QuestBackground(Lang lang) {
  Canvas c(1024, 768);
  Backdrop(c, Opaque(70, 48, 92), Opaque(24, 14, 34), 28);
  // A wooden board behind the panel.
  FillRoundRect(c, 90, 44, 946, 396, 18, Vertical(44, Opaque(120, 80, 50), 396, Opaque(70, 44, 28)));
  for (int i = 0; i < 6; ++i) DrawLine(c, Vec2{96, 80.0f + 56.0f * float(i)}, Vec2{940, 80.0f + 56.0f * float(i)}, 1.5f, WithAlpha(pal::kInk, 60));
  StrokeRoundRect(c, 90, 44, 946, 396, 18, 4, Opaque(60, 36, 20));
  TextStyle t = Heading(28, Script(lang));
  t.fill = pal::kGold;
  DrawText(c, 512, 8, Say(lang, "クエストボード", "Quest Board"), t, Align::Centre);
  return c;
}

Canvas Bubble() {
  Canvas c = Clear(200, 200);
  FillCircle(c, 100, 100, 96, Radial(100, 100, 96, WithAlpha(pal::kTeal, 20), WithAlpha(pal::kTeal, 90)));
  FillRing(c, 100, 100, 94, 3, WithAlpha(pal::kWhite, 120));
  FillEllipse(c, 70, 62, 22, 12, WithAlpha(pal::kWhite, 140));
  return c;
}

// The panel at (106, 60); the game writes the texts from x 280 (174 in the picture).
Canvas QuestPanel(Lang lang) {
  Canvas c = Clear(820, 320);
  PanelStyle p;
  p.top = Opaque(250, 240, 220);
  p.bottom = Opaque(214, 196, 170);
  p.border = Opaque(120, 70, 40);
  Panel(c, 4, 4, 816, 316, p);
  FillRoundRect(c, 16, 16, 804, 304, 10, Vertical(16, Opaque(70, 40, 46), 304, Opaque(40, 20, 28)));
  // A scroll icon on the left.
  FillRoundRect(c, 30, 40, 96, 160, 8, Vertical(40, pal::kCream, 160, Opaque(220, 200, 170)));
  for (float y : {40.0f, 160.0f}) FillRoundRect(c, 24, y - 8, 102, y + 8, 8, Opaque(150, 90, 50));
  for (int i = 0; i < 4; ++i) DrawLine(c, Vec2{42, 70.0f + 22.0f * float(i)}, Vec2{84, 70.0f + 22.0f * float(i)}, 3, WithAlpha(pal::kInk, 120));
  // The labels end at x 164, right of the scroll (which ends at x 102).
  const TextStyle label = Body(lang == Lang::En ? 15 : 16, pal::kGold, Script(lang));
  const struct {
    const char* text;
    float y;
  } labels[4] = {{Say(lang, "依頼者", "Client"), 52},
                 {Say(lang, "目標", "Goal"), 120},
                 {Say(lang, "内容", "Story"), 151},
                 {Say(lang, "報酬", "Reward"), 263}};
  for (const auto& l : labels) {
    CheckFits(l.text, label, 164 - 104);
    DrawText(c, 164, l.y, l.text, label, Align::Right);
  }
  for (float y : {80.0f, 145.0f, 255.0f}) DrawLine(c, Vec2{172, y}, Vec2{790, y}, 1, WithAlpha(pal::kGold, 80));
  return c;
}

Canvas Stamp(Lang lang) {
  Canvas c = Clear(300, 300);
  const Rgba red = Opaque(220, 40, 50);
  FillRing(c, 150, 150, 136, 12, WithAlpha(red, 230));
  FillRing(c, 150, 150, 112, 4, WithAlpha(red, 230));
  // The word fits across the inner ring (radius 110).
  TextStyle t = Heading(lang == Lang::En ? 64 : 100, Script(lang));
  t.fill = WithAlpha(red, 235);
  t.outline = 0;
  t.shadowOffset = 0;
  t.shadowBlur = 0;
  t.bold = true;
  const char* word = Say(lang, "達成", "DONE");
  CheckFits(word, t, 220);
  DrawTextInkCentred(c, 150, 140, word, t);
  TextStyle s = Heading(20, Face::Latin);
  s.fill = red;
  s.outline = 0;
  s.shadowOffset = 0;
  s.shadowBlur = 0;
  DrawTextInkCentred(c, 150, 214, "COMPLETE", s);
  return c;
}

Canvas Controls(Lang lang) {
  Canvas c = Clear(500, 180);
  FillRoundRect(c, 0, 0, 500, 180, 14, WithAlpha(pal::kInk, 130));
  KeyGuide(c, 16, 16,
           {{"↑↓", Say(lang, "クエストを選ぶ", "Choose a quest")},
            {"Z", Say(lang, "受注する (Enter でも)", "Accept it (or Enter)")},
            {"X", Say(lang, "メニューに戻る", "Back to the menu")}},
           18, 44, Script(lang), 488);
  return c;
}

// The acceptance banner at (0, 184): a band over the quest panel from y 200 to y 362, above the
// quest master's frame (from y 386) and her remark (from y 400), which are drawn after it.
Canvas Accepted(Lang lang) {
  Canvas c = Clear(1024, 180);
  FillRoundRect(c, 0, 16, 1024, 176, 0, Vertical(16, WithAlpha(pal::kWine, 220), 176, WithAlpha(pal::kDeep, 230)));
  DrawLine(c, Vec2{0, 18}, Vec2{1024, 18}, 4, pal::kGold);
  DrawLine(c, Vec2{0, 174}, Vec2{1024, 174}, 4, pal::kGold);
  TextStyle t = Heading(lang == Lang::En ? 72 : 84, Script(lang));
  t.fill = Vertical(36, pal::kCream, 126, pal::kGold);
  t.outline = 5;
  const char* words = Say(lang, "クエスト受注！", "Quest accepted!");
  CheckFits(words, t, 894 - 130 - 2 * 44);  // between the stars
  DrawText(c, 512, lang == Lang::En ? 46 : 38, words, t, Align::Centre);
  for (int i = 0; i < 2; ++i) FillPolygon(c, StarPoints(i == 0 ? 130.0f : 894.0f, 96, 40, 16, 5), pal::kGold);
  return c;
}

Canvas ActiveMark(Lang lang) {
  Canvas c = Clear(110, 40);
  FillRoundRect(c, 2, 2, 108, 38, 8, Vertical(2, Opaque(255, 120, 110), 38, Opaque(200, 40, 50)));
  StrokeRoundRect(c, 2, 2, 108, 38, 8, 2, pal::kCream);
  TextStyle t = Heading(lang == Lang::En ? 17 : 20, Script(lang));
  t.fill = pal::kWhite;
  const char* word = Say(lang, "受注中", "ACTIVE");
  CheckFits(word, t, 96);
  DrawTextInkCentred(c, 55, 20, word, t);
  return c;
}

// The quest master at (600, 350), in a frame from y 386 (below the quest panel and the acceptance
// banner) to y 726 (above the frame-rate read-out at y 728..767).
Canvas QuestMaster() {
  Canvas c = Clear(420, 418);
  const PortraitFrame frame{10, 36, 410, 376, Opaque(90, 70, 120), Opaque(40, 28, 60)};
  DrawFramedCharacter(c, frame, 210, 70, 0.86f, CharacterLook{Opaque(80, 70, 150), Opaque(200, 110, 60), Opaque(50, 90, 120), false});
  return c;
}

// A speech bubble at (240, 400) whose tail points right, toward the quest master at x 600.
Canvas Remark(const std::string& l1, const std::string& l2, Lang lang) {
  Canvas c = Clear(360, 150);
  const Rgba paper = Opaque(255, 250, 240);
  FillPolygon(c, {{320, 60}, {358, 78}, {320, 96}}, pal::kInk);
  FillRoundRect(c, 2, 10, 330, 140, 22, pal::kInk);
  FillRoundRect(c, 5, 13, 327, 137, 19, paper);
  FillPolygon(c, {{318, 64}, {352, 78}, {318, 92}}, paper);
  TextStyle t = Body(19, pal::kInk, Script(lang));
  t.outline = 0;
  for (const std::string& line : {l1, l2}) CheckFits(line, t, 300);
  DrawText(c, 22, 44, l1, t);
  DrawText(c, 22, 80, l2, t);
  return c;
}

}  // namespace

void AddQuestPictures(Jobs& jobs) {
  AddWorded(jobs, "image/Menu/Logo28.jpg", QuestBackground);
  jobs.pictures.push_back({"image/Menu/Logo27.png", Bubble});
  AddWorded(jobs, "image/Menu/Logo29.png", QuestPanel);
  AddWorded(jobs, "image/Menu/Logo30.png", Stamp);
  AddWorded(jobs, "image/Menu/Logo31.png", Controls);
  AddWorded(jobs, "image/Menu/Logo32.png", Accepted);
  AddWorded(jobs, "image/Menu/Logo33.png", ActiveMark);
  jobs.pictures.push_back({"image/Menu/Logo38.png", QuestMaster});
  // Two lines each, in Japanese and in English.
  static const char* kRemarks[4][2][2] = {
      {{"いらっしゃい！", "今日はどの依頼にする？"}, {"Welcome!", "Which job will it be today?"}},
      {{"報酬はしっかり用意してあるわ。", "がんばってね。"}, {"The rewards are all set.", "Good luck out there!"}},
      {{"無理な依頼は受けないのも", "腕のうちよ。"}, {"Knowing which jobs to turn", "down is a skill too."}},
      {{"ブロックを壊して壊して", "壊しまくりなさい！"}, {"Break blocks, break more", "blocks, break them ALL!"}},
  };
  for (int i = 0; i < 4; ++i) {
    AddWorded(jobs, "image/Menu/Comment0" + std::to_string(i + 1) + ".png", [i](Lang lang) {
      const auto& lines = kRemarks[i][lang == Lang::En];
      return Remark(lines[0], lines[1], lang);
    });
  }
}

}  // namespace gen
