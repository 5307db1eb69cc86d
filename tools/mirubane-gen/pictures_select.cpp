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
Canvas Card(const std::string& caption, Rgba accent, const std::string& footer) {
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
  DrawText(c, 150, 136, footer, Body(14), Align::Centre);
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
Canvas Caption(const std::string& text, Rgba colour, bool lock) {
  Canvas c = Clear(1024, 80);
  TextStyle t = Heading(30);
  t.fill = colour;
  DrawText(c, 512, lock ? 22 : 8, text, t, Align::Centre);
  if (!lock) DrawText(c, 512, 50, "Z / Enter でスタート", Body(16, pal::kGold), Align::Centre);
  if (lock) {
    const float x = 512.0f - TextWidth(text, t) / 2.0f - 40;
    FillRing(c, x, 30, 9, 4, pal::kCream);
    FillRoundRect(c, x - 14, 32, x + 14, 56, 4, pal::kGold);
    FillCircle(c, x, 42, 3.5f, pal::kInk);
  }
  return c;
}

// The lower panel's captions: the scores are drawn right of them, their ink from y 398 to 424.
Canvas ScoreCaptions() {
  Canvas c = Clear(1024, 80);
  TextStyle t = Heading(22);
  t.fill = pal::kGold;
  DrawText(c, 200, 32, "ベストスコア", t, Align::Right);
  DrawText(c, 700, 32, "トップスコア", t, Align::Right);
  TextStyle small = Body(14, WithAlpha(pal::kCream, 200));
  DrawText(c, 200, 9, "このステージの", small, Align::Right);
  DrawText(c, 700, 9, "全ステージ中の", small, Align::Right);
  return c;
}

Canvas Controls() {
  Canvas c = Clear(600, 200);
  FillRoundRect(c, 0, 0, 600, 200, 14, WithAlpha(pal::kInk, 120));
  KeyGuide(c, 16, 14, {{"←→", "ステージを選ぶ"}, {"↑↓", "すばやく選ぶ"}, {"Z", "スタート (Enter でも)"}}, 18, 40);
  KeyGuide(c, 320, 14, {{"C", "アドバイスを聞く"}, {"X", "メニューに戻る"}, {"S", "設定"}}, 18, 40);
  TextStyle t = Body(15, WithAlpha(pal::kCream, 200));
  DrawText(c, 16, 140, "左に進むと、受注したクエストステージが選べます。", t);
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
  jobs.pictures.push_back({"image/Menu/Logo05.png", [] { return Card("STAGE", pal::kGold, ""); }});
  jobs.pictures.push_back({"image/Menu/Logo34.png", [] { return Card("QUEST STAGE", pal::kRose, "クエストのステージ"); }});
  jobs.pictures.push_back({"image/Menu/Logo06.png", SideStrip});
  jobs.pictures.push_back({"image/Menu/Logo08.png", PanelBand});
  jobs.pictures.push_back({"image/Menu/Logo09.png", [] { return Caption("このステージはまだ遊べません", Opaque(200, 190, 190), true); }});
  jobs.pictures.push_back({"image/Menu/Logo10.png", [] { return Caption("ステージを選んでください", pal::kCream, false); }});
  jobs.pictures.push_back({"image/Menu/Logo11.png", ScoreCaptions});
  jobs.pictures.push_back({"image/Menu/Logo22.png", [] { return Advisor(false); }});
  jobs.pictures.push_back({"image/Menu/Logo25.png", [] { return Advisor(true); }});
  jobs.pictures.push_back({"image/Menu/Logo23.png", Controls});
  jobs.pictures.push_back({"image/Menu/Logo24.png", TextBox});
}

}  // namespace gen
