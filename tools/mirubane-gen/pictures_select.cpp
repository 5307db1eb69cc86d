// The stage select: stage cards, side strips, panels and their captions, the controls, the
// advisor's two pictures and her text box.
#include <string>

#include "character.h"
#include "jobs.h"
#include "style.h"

namespace gen {

namespace {

// A card 300 x 170, centred on the strip at y 284; the stage number's two big digits are drawn
// over its middle (centres 35 px either side of the card's centre). Every built-in stage shows
// the same card, locked or open, so it offers no start: the caption above the strip does that for
// an open stage alone.
Canvas Card(const std::string& caption, Rgba accent, const std::string& footer, Lang lang) {
  Canvas c = Clear(300, 170);
  PanelStyle p;
  p.border = accent;
  p.top = Shade(accent, 0.45f);
  p.bottom = Shade(accent, 0.18f);
  Panel(c, 6, 6, 294, 164, p);
  FillRoundRect(c, 70, 42, 230, 128, 10, WithAlpha(pal::kInk, 120));
  TextStyle t = Heading(20, Face::Latin);
  t.fill = Shade(accent, 1.4f);
  DrawText(c, 150, 14, caption, t, Align::Centre);
  const TextStyle foot = Body(14, pal::kCream, Script(lang));
  CheckFits(footer, foot, 270);
  DrawText(c, 150, 136, footer, foot, Align::Centre);
  return c;
}

// A side strip tile 145 x 145 repeating downwards; the pattern sits at its right side (the left
// copy is drawn mirrored, so both hug the screen edges).
Canvas SideStrip() {
  Canvas c = Clear(145, 145);
  FillRoundRect(c, 104, 0, 145, 145, 0, WithAlpha(pal::kInk, 110));
  DrawLine(c, Vec2{105, 0}, Vec2{105, 145}, 2, WithAlpha(pal::kGold, 160));
  const std::vector<Vec2> diamond = {{124, 40}, {140, 72}, {124, 104}, {108, 72}};
  FillPolygon(c, diamond, WithAlpha(pal::kWine, 220));
  StrokePolygon(c, diamond, 2, pal::kGold);
  FillCircle(c, 124, 72, 6, pal::kCream);
  FillCircle(c, 124, 0, 4, pal::kGold);
  FillCircle(c, 124, 145, 4, pal::kGold);
  return c;
}

Canvas PanelBand() {
  Canvas c = Clear(1024, 80);
  FillRoundRect(c, 0, 4, 1024, 76, 0, Vertical(4, WithAlpha(pal::kInk, 150), 76, WithAlpha(pal::kDeep, 190)));
  DrawLine(c, Vec2{0, 5}, Vec2{1024, 5}, 2, pal::kGold);
  DrawLine(c, Vec2{0, 75}, Vec2{1024, 75}, 2, pal::kGold);
  return c;
}

// The caption of the selected stage on the upper band: an open stage's with the start keys under
// it, a locked stage's with a padlock.
Canvas Caption(const std::string& text, Rgba colour, bool lock, Lang lang) {
  Canvas c = Clear(1024, 80);
  TextStyle t = Heading(30, Script(lang));
  t.fill = colour;
  DrawText(c, 512, lock ? 22 : 8, text, t, Align::Centre);
  if (!lock) {
    DrawText(c, 512, 50, Say(lang, "Z / Enter でスタート", "Z / Enter: start"), Body(16, pal::kGold, Script(lang)),
             Align::Centre);
  }
  if (lock) {
    const float x = 512.0f - TextWidth(text, t) / 2.0f - 40;
    FillRing(c, x, 30, 9, 4, pal::kCream);
    FillRoundRect(c, x - 14, 32, x + 14, 56, 4, pal::kGold);
    FillCircle(c, x, 42, 3.5f, pal::kInk);
  }
  return c;
}

// The lower panel's captions: the scores are drawn right of them, their ink from y 398 to 424.
// Each caption ends at x 200 or x 700 and must not reach back over the score left of it.
Canvas ScoreCaptions(Lang lang) {
  Canvas c = Clear(1024, 80);
  TextStyle t = Heading(22, Script(lang));
  t.fill = pal::kGold;
  const TextStyle small = Body(14, WithAlpha(pal::kCream, 200), Script(lang));
  const struct {
    const char* text;
    const TextStyle& style;
    float x, y;
  } captions[4] = {{Say(lang, "ベストスコア", "Best score"), t, 200, 32},
                   {Say(lang, "トップスコア", "Top score"), t, 700, 32},
                   {Say(lang, "このステージの", "This stage's"), small, 200, 9},
                   {Say(lang, "全ステージ中の", "Across all stages"), small, 700, 9}};
  for (const auto& cap : captions) {
    CheckFits(cap.text, cap.style, 150);
    DrawText(c, cap.x, cap.y, cap.text, cap.style, Align::Right);
  }
  return c;
}

// The keys on a panel from y 0 to 140 and, on a strip of its own from y 148, the note on the
// quest stages, which the game cuts off (at y 144) while there is no quest stage to reach. The
// game greys out the R line (y 74 to 100 from x 320) while the stage has no clear to watch.
Canvas Controls(Lang lang) {
  Canvas c = Clear(600, 200);
  FillRoundRect(c, 0, 0, 600, 140, 14, WithAlpha(pal::kInk, 120));
  FillRoundRect(c, 0, 148, 600, 196, 14, WithAlpha(pal::kInk, 120));
  const Face f = Script(lang);
  KeyGuide(c, 16, 14,
           {{"←→", Say(lang, "ステージを選ぶ", "Choose a stage")},
            {"↑↓", Say(lang, "すばやく選ぶ", "Choose faster")},
            {"Z", Say(lang, "スタート (Enter でも)", "Start (or Enter)")}},
           18, 30, f, 312);
  KeyGuide(c, 320, 14,
           {{"C", Say(lang, "アドバイスを聞く", "Ask for advice")},
            {"X", Say(lang, "メニューに戻る", "Back to the menu")},
            {"R", Say(lang, "リプレイを見る", "Watch the replay")},
            {"S", Say(lang, "設定", "Settings")}},
           18, 30, f, 590);
  TextStyle t = Body(15, WithAlpha(pal::kCream, 200), f);
  const char* note = Say(lang, "左に進むと、受注したクエストステージが選べます。",
                         "Keep going left to reach the quest stages you've accepted.");
  CheckFits(note, t, 568);
  DrawText(c, 16, 162, note, t);
  return c;
}

// The text box: the advisor's three lines are drawn from (10, 8) inside it.
Canvas TextBox() {
  Canvas c = Clear(600, 80);
  PanelStyle p;
  p.top = WithAlpha(Opaque(40, 20, 28), 220);
  p.bottom = WithAlpha(Opaque(20, 8, 14), 230);
  p.radius = 10;
  p.shadow = false;
  Panel(c, 0, 0, 600, 80, p);
  return c;
}

// The advisor at (650, 400), in a frame from y 452 (below the score band, whose top score she
// would cover) to y 724 (above the frame-rate read-out at y 728..767).
Canvas Advisor(bool talking) {
  Canvas c = Clear(370, 368);
  const PortraitFrame frame{8, 52, 362, 324, Opaque(120, 70, 80), Opaque(60, 30, 42)};
  DrawFramedCharacter(c, frame, 185, 82, 0.72f, CharacterLook{Opaque(232, 120, 70), Opaque(60, 150, 90), pal::kWine, talking});
  return c;
}

}  // namespace

void AddSelectPictures(Jobs& jobs) {
  jobs.pictures.push_back({"image/Menu/Logo05.png", [] { return Card("STAGE", pal::kGold, "", Lang::Ja); }});
  AddWorded(jobs, "image/Menu/Logo34.png", [](Lang lang) {
    return Card("QUEST STAGE", pal::kRose, Say(lang, "クエストのステージ", "A stage from your quest"), lang);
  });
  jobs.pictures.push_back({"image/Menu/Logo06.png", SideStrip});
  jobs.pictures.push_back({"image/Menu/Logo08.png", PanelBand});
  AddWorded(jobs, "image/Menu/Logo09.png", [](Lang lang) {
    return Caption(Say(lang, "このステージはまだ遊べません", "This stage is still locked"), Opaque(200, 190, 190), true, lang);
  });
  AddWorded(jobs, "image/Menu/Logo10.png", [](Lang lang) {
    return Caption(Say(lang, "ステージを選んでください", "Choose a stage"), pal::kCream, false, lang);
  });
  AddWorded(jobs, "image/Menu/Logo11.png", ScoreCaptions);
  jobs.pictures.push_back({"image/Menu/Logo22.png", [] { return Advisor(false); }});
  jobs.pictures.push_back({"image/Menu/Logo25.png", [] { return Advisor(true); }});
  AddWorded(jobs, "image/Menu/Logo23.png", Controls);
  jobs.pictures.push_back({"image/Menu/Logo24.png", TextBox});
}

}  // namespace gen
