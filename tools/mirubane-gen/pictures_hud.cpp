// The numbers and panels of the play HUD and the FPS read-out: digit sheets, the FPS label and
// points, the score boards, the bomb panel, the launch hint, the level-up popup and the top strip.
#include <algorithm>
#include <string>

#include "jobs.h"
#include "style.h"

namespace gen {

namespace {

// Digits are a bold Latin face squeezed to fit narrow tiles: the HUD draws them 18 px apart at
// scale 0.8 and the stage select 25 px apart, so the ink stays about 22 px wide in a 30 px tile.
TextStyle DigitStyle(int size, float squeeze, Rgba top, Rgba bottom, float y0, float y1, int outline) {
  TextStyle t;
  t.face = Face::Latin;
  t.size = size;
  t.bold = true;
  t.fill = Vertical(y0, top, y1, bottom);
  t.outline = outline;
  t.outlineColour = pal::kInk;
  t.scaleX = squeeze;
  return t;
}

// Ten digits side by side, the ink of each (outline excluded) centred at `inkCentreY` of its tile,
// or, when `inkCentreY` is negative, touching the tile's top with its outline.
Canvas DigitSheet(int tileW, int tileH, int size, float squeeze, Rgba top, Rgba bottom, int outline,
                  float inkCentreY) {
  Canvas c = Clear(tileW * 10, tileH);
  const InkBox ink = TextInk("0", DigitStyle(size, squeeze, top, bottom, 0, 1, outline));
  const float height = float(ink.y1 - ink.y0);
  if (inkCentreY < 0) inkCentreY = float(outline) + height / 2;
  const TextStyle t = DigitStyle(size, squeeze, top, bottom, inkCentreY - height / 2, inkCentreY + height / 2, outline);
  for (int d = 0; d < 10; ++d) DrawTextInkCentred(c, tileW * d + tileW / 2.0f, inkCentreY, std::to_string(d), t);
  return c;
}

// The small digits touch the top of their 40-row tiles: the HUD's last row, centred at y 720 at
// scale 0.8, then ends above y 726, clear of the frame-rate read-out (y 728..767), which draws the
// same tiles from y 728 down.
constexpr float kAtTheTop = -1;
Canvas DigitsFast() { return DigitSheet(30, 40, 31, 0.88f, pal::kCream, pal::kGold, 2, kAtTheTop); }
Canvas DigitsSlow() { return DigitSheet(30, 40, 31, 0.88f, Opaque(255, 214, 200), pal::kWarn, 2, kAtTheTop); }
Canvas DigitsBig() { return DigitSheet(70, 80, 84, 0.8f, pal::kWhite, pal::kAmber, 4, 40); }

// The read-out's label and decimal point sit beside and under its digits, whose ink runs from
// y 728 to about y 752.
Canvas FpsLabel() {
  Canvas c = Clear(90, 30);
  TextStyle t = DigitStyle(24, 0.95f, pal::kCream, pal::kGold, 1, 21, 2);
  DrawTextInkCentred(c, 45, 11, "FPS", t);
  return c;
}

Canvas FpsPoint(Rgba colour) {
  Canvas c = Clear(8, 8);
  FillCircle(c, 4, 3.4f, 3.4f, pal::kInk);
  FillCircle(c, 4, 3.4f, 2.2f, colour);
  return c;
}

// Drawn between the lives digit and the spare lives: a plus in the digits' style, at their height.
Canvas PlusSign() {
  Canvas c = Clear(30, 40);
  DrawTextInkCentred(c, 15, 13, "+", DigitStyle(30, 1.0f, pal::kRose, pal::kWine, 3, 23, 2));
  return c;
}

// Makes the round rectangle see-through, with soft edges.
void CutWindow(Canvas& c, float x0, float y0, float x1, float y1, float radius) {
  const Sdf shape = RoundRect(x0, y0, x1, y1, radius);
  for (int y = int(y0); y < int(y1) + 1 && y < c.height; ++y) {
    for (int x = int(x0); x < int(x1) + 1 && x < c.width; ++x) {
      const float coverage = std::clamp(0.5f - shape(float(x) + 0.5f, float(y) + 0.5f), 0.0f, 1.0f);
      Rgba& px = c.At(x, y);
      px.a = uint8_t(float(px.a) * (1.0f - coverage) + 0.5f);
    }
  }
}

// The score board at x 832: eight rows of digits drawn centred at y 272 + 64 k, their ink in the
// upper part of the tiles (y - 16 to y + 5), each in a box with its caption above it. The last
// row's box ends at y 727: below it the board is bare, since the frame-rate read-out covers
// y 728..767. The play scene draws the stage number (big digits centred at x 903 and 953,
// y 144) before the board, so the board has a window there through which the number shows on
// the stage's backdrop colour.
Canvas ScoreBoard(const std::string& stageCaption, bool showNumberBox, Lang lang) {
  Canvas c(192, 768);
  FillAll(c, Vertical(0, Opaque(70, 34, 44), 768, Opaque(30, 14, 20)));
  for (int x = 0; x < 4; ++x) DrawLine(c, Vec2{float(x), 0}, Vec2{float(x), 768}, 1, WithAlpha(pal::kGold, 200 - 40 * x));
  PanelStyle top;
  top.radius = 10;
  Panel(c, 14, 50, 180, 196, top);
  TextStyle cap = Heading(18, Script(lang));
  cap.fill = pal::kGold;
  CheckFits(stageCaption, cap, 160);
  DrawText(c, 97, 58, stageCaption, cap, Align::Centre);
  if (showNumberBox) {
    CutWindow(c, 26, 94, 168, 190, 8);
    StrokeRoundRect(c, 25, 93, 169, 191, 9, 2, pal::kGold);
  } else {
    TextStyle file = Heading(22);
    DrawText(c, 97, 136, "FILE", file, Align::Centre);
  }
  static const char* const kRows[2][8] = {
      {"ライフ + 予備", "残りの玉", "レベル", "経験値", "スコア", "ベストスコア", "トップスコア", "画面上の玉"},
      {"Lives + spare", "Balls left", "Level", "Experience", "Score", "Best score", "Top score", "Balls in play"}};
  for (int k = 0; k < 8; ++k) {
    const float y = 272.0f + 64.0f * k, top = y - 19, bottom = y + 7;
    FillRoundRect(c, 8, top, 186, bottom, 6, Vertical(top, Opaque(22, 10, 14), bottom, Opaque(44, 20, 28)));
    StrokeRoundRect(c, 8, top, 186, bottom, 6, 1, WithAlpha(pal::kGold, 90));
    TextStyle t = Body(14, pal::kCream, Script(lang));
    const char* row = kRows[lang == Lang::En][k];
    CheckFits(row, t, 174);
    DrawText(c, 12, y - 38, row, t);
  }
  TextStyle brand = Heading(20, Face::Latin);
  brand.fill = Vertical(30, pal::kCream, 60, pal::kRose);
  DrawText(c, 97, 12, "MIRUBANE", brand, Align::Centre);
  return c;
}

Canvas BoardStages(Lang lang) { return ScoreBoard("STAGE", true, lang); }
Canvas BoardQuest(Lang lang) { return ScoreBoard(Say(lang, "Ｑステージ", "QUEST STAGE"), true, lang); }
Canvas BoardFile(Lang lang) { return ScoreBoard(Say(lang, "ステージファイル", "STAGE FILE"), false, lang); }

// One bomb of the stock, turning at the left edge.
Canvas BombIcon() {
  Canvas c = Clear(28, 28);
  FillCircle(c, 13, 15, 10, pal::kInk);
  FillCircle(c, 13, 15, 8.5f, Radial(10, 12, 12, Opaque(120, 110, 130), Opaque(30, 26, 40)));
  DrawLine(c, Vec2{18, 8}, Vec2{22, 4}, 2.5f, pal::kAmber);
  FillCircle(c, 23, 4, 3, pal::kGold);
  FillCircle(c, 10, 12, 2.5f, WithAlpha(pal::kWhite, 180));
  return c;
}

// The strip at the left edge, from y 32 down, holding the bomb stock from y 128.
// Its caption runs down the strip a letter at a time, above the V key's box at y 58.
Canvas BombPanel(Lang lang) {
  Canvas c(32, 736);
  FillAll(c, Vertical(0, Opaque(64, 30, 40), 736, Opaque(28, 12, 18)));
  DrawLine(c, Vec2{31, 0}, Vec2{31, 736}, 2, WithAlpha(pal::kGold, 160));
  if (lang == Lang::En) {
    TextStyle t = Heading(14, Face::English);
    t.fill = pal::kGold;
    const char* label[4] = {"B", "O", "M", "B"};
    for (int i = 0; i < 4; ++i) DrawTextInkCentred(c, 16, 11.0f + 13.0f * float(i), label[i], t);
  } else {
    TextStyle t = Heading(16);
    t.fill = pal::kGold;
    const char* label[2] = {"ボ", "ム"};
    for (int i = 0; i < 2; ++i) DrawText(c, 16, 10.0f + 22.0f * i, label[i], t, Align::Centre);
  }
  FillRoundRect(c, 4, 58, 28, 88, 4, WithAlpha(pal::kInk, 160));
  TextStyle v = Heading(16, Face::Latin);
  DrawText(c, 16, 62, "V", v, Align::Centre);
  for (int i = 0; i < 18; ++i) FillRing(c, 16, 112.0f + 32.0f * i, 12, 1, WithAlpha(pal::kGold, 60));
  return c;
}

Canvas LaunchHint(Lang lang) {
  Canvas c = Clear(150, 90);
  PanelStyle p;
  p.top = Opaque(120, 40, 50);
  p.bottom = Opaque(60, 18, 26);
  p.border = pal::kWarn;
  p.radius = 10;
  p.shadow = false;
  Panel(c, 2, 2, 148, 88, p);
  const char* lines[3] = {Say(lang, "発射は一番下で！", "Bottom row only!"), Say(lang, "C / クリックで", "C or a click"),
                          Say(lang, "バーを下へ", "drops the bar")};
  const TextStyle styles[3] = {Body(15, pal::kGold, Script(lang)), Body(14, pal::kCream, Script(lang)),
                               Body(14, pal::kCream, Script(lang))};
  for (int i = 0; i < 3; ++i) {
    CheckFits(lines[i], styles[i], 140);
    DrawText(c, 75, i == 0 ? 10 : i == 1 ? 36 : 58, lines[i], styles[i], Align::Centre);
  }
  return c;
}

Canvas LevelUp() {
  Canvas c = Clear(96, 40);
  FillRoundRect(c, 2, 4, 94, 36, 10, Vertical(4, Opaque(255, 220, 120), 36, pal::kAmber));
  StrokeRoundRect(c, 2, 4, 94, 36, 10, 2, pal::kInk);
  TextStyle t = Heading(13, Face::Latin);
  t.fill = pal::kWhite;
  DrawTextInkCentred(c, 48, 20, "LEVEL UP!", t);
  return c;
}

// Drawn at (100, 0) over the top border during play: the controls.
Canvas TopStrip(Lang lang) {
  Canvas c = Clear(632, 32);
  FillRoundRect(c, 0, 3, 632, 29, 13, WithAlpha(pal::kInk, 150));
  const char* keys = Say(lang, "Z/X:発射  C:下へ  V:ボム  Space:ポーズ  Q:背景  Esc:終了",
                         "Z/X: Launch   C: Down   V: Bomb   Space: Pause   Q: Backdrop   Esc: Quit");
  const TextStyle t = Body(15, pal::kCream, Script(lang));
  CheckFits(keys, t, 612);
  DrawText(c, 316, 7, keys, t, Align::Centre);
  return c;
}

}  // namespace

void AddHudPictures(Jobs& jobs) {
  jobs.pictures.push_back({"image/FPS/Nom1.png", DigitsFast});
  jobs.pictures.push_back({"image/FPS/Nom2.png", DigitsSlow});
  jobs.pictures.push_back({"image/FPS/Nom3.png", FpsLabel});
  jobs.pictures.push_back({"image/FPS/Nom4.png", [] { return FpsPoint(pal::kGold); }});
  jobs.pictures.push_back({"image/FPS/Nom5.png", [] { return FpsPoint(pal::kWarn); }});
  jobs.pictures.push_back({"image/FPS/Nom6.png", PlusSign});
  jobs.pictures.push_back({"image/Menu/Suuzi01.png", DigitsBig});
  AddWorded(jobs, "image/StageBack/ScoreBoard.png", BoardStages);
  AddWorded(jobs, "image/StageBack/ScoreBoard2.png", BoardQuest);
  AddWorded(jobs, "image/StageBack/ScoreBoard3.png", BoardFile);
  jobs.pictures.push_back({"image/Menu/Logo12.png", BombIcon});
  AddWorded(jobs, "image/Menu/Logo13.png", BombPanel);
  AddWorded(jobs, "image/Menu/Logo07.png", LaunchHint);
  jobs.pictures.push_back({"image/Menu/Logo26.png", LevelUp});
  AddWorded(jobs, "image/Menu/Logo42.png", TopStrip);
}

}  // namespace gen
