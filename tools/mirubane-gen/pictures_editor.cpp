// The stage editor: its background with the grid, palette, tool captions and buttons, the hover
// frames and the locked palette cell; the added buttons, their markers and the legend box.
#include <cmath>
#include <string>
#include <vector>

#include "jobs.h"
#include "style.h"

namespace gen {

namespace {

void ButtonBody(Canvas& c, float x, float y) {
  FillRoundRect(c, x + 2, y + 2, x + 30, y + 30, 5, Vertical(y, Opaque(120, 70, 80), y + 32, Opaque(60, 30, 40)));
  StrokeRoundRect(c, x + 2, y + 2, x + 30, y + 30, 5, 1.5f, pal::kGold);
}

void SmallButton(Canvas& c, float x, float y, const std::string& label) {
  ButtonBody(c, x, y);
  TextStyle t = Heading(18, Face::Latin);
  DrawTextInkCentred(c, x + 16, y + 16, label, t);
}

// The captions of the left column run down it a letter at a time, ending above their buttons.
void ColumnCaption(Canvas& c, const std::vector<const char*>& letters, float bottom, Lang lang) {
  TextStyle vert = Heading(14, Script(lang));
  vert.fill = pal::kGold;
  if (lang == Lang::Ja) {
    const float top = bottom - 20.0f * float(letters.size());
    for (size_t i = 0; i < letters.size(); ++i) DrawText(c, 16, top + 20.0f * float(i), letters[i], vert, Align::Centre);
    return;
  }
  vert.size = 16;
  const float top = bottom - 16.0f * float(letters.size());
  for (size_t i = 0; i < letters.size(); ++i) DrawTextInkCentred(c, 16, top + 8 + 16.0f * float(i), letters[i], vert);
}

Canvas EditorBackground(Lang lang) {
  Canvas c(1024, 768);
  Backdrop(c, Opaque(62, 40, 48), Opaque(28, 16, 22), 200);
  // The grid: 25 x 22 cells from (32, 32), then the bar's row.
  FillRoundRect(c, 32, 32, 832, 736, 0, Opaque(20, 16, 26));
  for (int k = 0; k <= 25; ++k) DrawLine(c, Vec2{32.0f + 32 * k, 32}, Vec2{32.0f + 32 * k, 736}, 1, Opaque(56, 48, 70));
  for (int k = 0; k <= 22; ++k) DrawLine(c, Vec2{32, 32.0f + 32 * k}, Vec2{832, 32.0f + 32 * k}, 1, Opaque(56, 48, 70));
  for (int k = 0; k <= 25; k += 5) DrawLine(c, Vec2{32.0f + 32 * k, 32}, Vec2{32.0f + 32 * k, 736}, 1, Opaque(90, 76, 110));
  FillRoundRect(c, 32, 736, 832, 768, 0, Opaque(36, 28, 40));
  // The palette (6 x 12 cells from (832, 32)) and its page buttons at (960, 0) and (992, 0).
  FillRoundRect(c, 832, 32, 1024, 416, 0, Opaque(20, 16, 26));
  for (int k = 0; k <= 6; ++k) DrawLine(c, Vec2{832.0f + 32 * k, 32}, Vec2{832.0f + 32 * k, 416}, 1, Opaque(56, 48, 70));
  for (int k = 0; k <= 12; ++k) DrawLine(c, Vec2{832, 32.0f + 32 * k}, Vec2{1024, 32.0f + 32 * k}, 1, Opaque(56, 48, 70));
  TextStyle cap = Heading(16, Script(lang));
  cap.fill = pal::kGold;
  const char* blocks = Say(lang, "ブロック", "Blocks");
  CheckFits(blocks, cap, 116);  // left of the page buttons
  DrawText(c, 840, 7, blocks, cap);
  SmallButton(c, 960, 0, "◀");
  SmallButton(c, 992, 0, "▶");
  const TextStyle body = Body(14, pal::kCream, Script(lang));
  const char* selected = Say(lang, "選択中のブロック", "Selected block");
  CheckFits(selected, body, 146);  // left of the chosen block's frame
  DrawText(c, 840, 424, selected, body);
  StrokeRoundRect(c, 990, 414, 1026, 450, 3, 2, pal::kGold);
  // Tools: 128 x 32 buttons at x 864, from y 512.
  DrawText(c, 864, 488, Say(lang, "ツール", "Tools"), cap);
  static const char* const kTools[2][6] = {{"配置", "上書き", "消去", "全消去", "開く", "保存"},
                                           {"Place", "Overwrite", "Erase", "Clear all", "Open", "Save"}};
  const TextStyle tool = Body(16, pal::kCream, Script(lang));
  for (int i = 0; i < 6; ++i) {
    const float y = 512.0f + 32 * i;
    FillRoundRect(c, 866, y + 2, 990, y + 30, 6, Vertical(y, Opaque(110, 60, 72), y + 32, Opaque(60, 30, 40)));
    StrokeRoundRect(c, 866, y + 2, 990, y + 30, 6, 1.2f, WithAlpha(pal::kGold, 160));
    const char* name = kTools[lang == Lang::En][i];
    CheckFits(name, tool, 116);
    DrawText(c, 928, y + 7, name, tool, Align::Centre);
  }
  // Above the grid, left of the legend box the editor draws from x 140 (the bottom right
  // belongs to the frame-rate read-out).
  const char* leave = Say(lang, "X: メニューへ", "X: Menu");
  const TextStyle keys = Body(15, pal::kGold, Script(lang));
  CheckFits(leave, keys, 140 - 36 - 4);
  DrawText(c, 36, 8, leave, keys);
  // Left column: ball speed buttons at y 320 and 352 (value at (4, 390)), bar width at 672 and 704.
  FillRoundRect(c, 0, 32, 32, 768, 0, Opaque(44, 26, 34));
  // Ball speed and bar width; the English captions say only "speed" and "width", which is all
  // the column has room for.
  if (lang == Lang::En) {
    ColumnCaption(c, {"S", "P", "E", "E", "D"}, 314, lang);
  } else {
    ColumnCaption(c, {"玉", "速"}, 310, lang);
  }
  SmallButton(c, 0, 320, "+");
  SmallButton(c, 0, 352, "-");
  FillRoundRect(c, 1, 386, 31, 410, 4, Opaque(230, 226, 240));  // the value is written in blue here
  if (lang == Lang::En) {
    ColumnCaption(c, {"W", "I", "D", "T", "H"}, 666, lang);
  } else {
    ColumnCaption(c, {"バ", "ー", "幅"}, 666, lang);
  }
  SmallButton(c, 0, 672, "+");
  SmallButton(c, 0, 704, "-");
  return c;
}

Canvas HoverCell() {
  Canvas c = Clear(32, 32);
  FillRoundRect(c, 0, 0, 32, 32, 3, WithAlpha(pal::kWhite, 50));
  StrokeRoundRect(c, 1, 1, 31, 31, 3, 2, pal::kGold);
  return c;
}

Canvas ToolHighlight(Rgba col) {
  Canvas c = Clear(128, 32);
  FillRoundRect(c, 1, 1, 127, 31, 7, WithAlpha(col, 70));
  StrokeRoundRect(c, 2, 2, 126, 30, 6, 2.5f, col);
  return c;
}

Canvas LockedCell() {
  Canvas c(32, 32);
  FillAll(c, Vertical(0, Opaque(50, 44, 56), 32, Opaque(28, 24, 34)));
  StrokeRoundRect(c, 1, 1, 31, 31, 2, 1, Opaque(80, 70, 90));
  FillRing(c, 16, 13, 5, 2.5f, Opaque(150, 140, 160));
  FillRoundRect(c, 9, 14, 23, 26, 2, Opaque(150, 140, 160));
  FillCircle(c, 16, 19, 2, Opaque(40, 34, 46));
  return c;
}

// ---- The added buttons: one 32 x 32 tile each, in the order the editor numbers them ----------

constexpr Rgba kGlyph = pal::kCream;

// The small button face of the background's buttons, with the key that presses it in a corner.
void ButtonFace(Canvas& c, float x, const char* key) {
  ButtonBody(c, x, 0);
  if (!*key) return;
  TextStyle t = Heading(10, Face::Latin);
  t.fill = pal::kGold;
  DrawText(c, x + 29, 18, key, t, Align::Right);
}

// Points along an arc about (cx, cy), angles in degrees (0 right, 90 down).
std::vector<Vec2> Arc(float cx, float cy, float r, float fromDeg, float toDeg) {
  std::vector<Vec2> points;
  constexpr int kSteps = 16;
  for (int i = 0; i <= kSteps; ++i) {
    const float a = (fromDeg + (toDeg - fromDeg) * float(i) / kSteps) * 3.1415927f / 180.0f;
    points.push_back(Vec2{cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return points;
}

void DrawPolyline(Canvas& c, const std::vector<Vec2>& points, float width, const Paint& p) {
  for (size_t i = 1; i < points.size(); ++i) DrawLine(c, points[i - 1], points[i], width, p);
}

void PenGlyph(Canvas& c, float x) {
  FillPolygon(c, {{x + 20, 7}, {x + 25, 12}, {x + 13, 24}, {x + 8, 19}}, kGlyph);
  FillPolygon(c, {{x + 8, 19}, {x + 13, 24}, {x + 6, 26}}, pal::kGold);
}

void FillGlyph(Canvas& c, float x) {
  // A bucket of paint with its handle, and a drop running off it.
  DrawPolyline(c, Arc(x + 13, 13, 6, -180, 0), 1.6f, kGlyph);
  FillPolygon(c, {{x + 6, 13}, {x + 20, 13}, {x + 18, 25}, {x + 8, 25}}, kGlyph);
  FillEllipse(c, x + 13, 13.5f, 6.5f, 2, pal::kTeal);
  FillPolygon(c, {{x + 19, 12}, {x + 23, 12}, {x + 24.5f, 20}, {x + 21.5f, 20}}, pal::kTeal);
  FillCircle(c, x + 23, 21, 2.2f, pal::kTeal);
}

void RectangleGlyph(Canvas& c, float x) {
  StrokeRoundRect(c, x + 8, 9, x + 24, 23, 1, 2.2f, kGlyph);
  for (Vec2 p : {Vec2{x + 8, 9}, Vec2{x + 24, 9}, Vec2{x + 8, 23}, Vec2{x + 24, 23}})
    FillRoundRect(c, p.x - 2.5f, p.y - 2.5f, p.x + 2.5f, p.y + 2.5f, 0.5f, pal::kGold);
}

// The glyphs of the buttons with a key keep clear of the key's corner (bottom right).
void MirrorGlyph(Canvas& c, float x) {
  for (float y = 5; y < 22; y += 4.5f)
    DrawLine(c, Vec2{x + 15, y}, Vec2{x + 15, y + 2.5f}, 1.5f, pal::kGold);
  FillPolygon(c, {{x + 12, 8}, {x + 12, 19}, {x + 5, 13.5f}}, kGlyph);
  FillPolygon(c, {{x + 18, 8}, {x + 18, 19}, {x + 25, 13.5f}}, kGlyph);
}

// A curved arrow over the top: undo runs back to the left and points down there, redo the same
// turned left to right.
void TurnGlyph(Canvas& c, float x, bool back) {
  const float s = back ? 1.0f : -1.0f;
  std::vector<Vec2> arc = Arc(0, 14, 6.5f, -180, 30);
  for (Vec2& p : arc) p = Vec2{x + 15 + s * p.x, p.y};
  DrawPolyline(c, arc, 2.6f, kGlyph);
  const float tipX = x + 15 - s * 6.5f;
  FillPolygon(c, {{tipX - 4.5f, 12}, {tipX + 4.5f, 12}, {tipX, 18.5f}}, kGlyph);
}

void CheckGlyph(Canvas& c, float x) {
  FillRing(c, x + 12, 12, 6, 2.4f, kGlyph);
  DrawLine(c, Vec2{x + 16.5f, 16.5f}, Vec2{x + 21, 21}, 3.2f, kGlyph);
  DrawPolyline(c, {{x + 9, 12}, {x + 11.5f, 14.5f}, {x + 15.5f, 9.5f}}, 1.8f, pal::kLeaf);
}

void TestPlayGlyph(Canvas& c, float x) {
  FillPolygon(c, {{x + 9, 6}, {x + 9, 21}, {x + 22, 13.5f}}, kGlyph);
  FillCircle(c, x + 7, 25, 2.4f, pal::kRose);  // a ball leaving the bar
  DrawLine(c, Vec2{x + 4, 28}, Vec2{x + 14, 28}, 1.6f, pal::kGold);
}

Canvas AddedButtons() {
  Canvas c = Clear(32 * 8, 32);
  const char* keys[8] = {"", "", "", "M", "Z", "Y", "C", "P"};
  for (int i = 0; i < 8; ++i) ButtonFace(c, 32.0f * i, keys[i]);
  PenGlyph(c, 0);
  FillGlyph(c, 32);
  RectangleGlyph(c, 64);
  MirrorGlyph(c, 96);
  TurnGlyph(c, 128, true);
  TurnGlyph(c, 160, false);
  CheckGlyph(c, 192);
  TestPlayGlyph(c, 224);
  return c;
}

// The marker of a chosen tool or switch, the stage check's outlines (a cell that never clears, a
// block no ball reaches, a cell balls never come back from) and a cell of a rectangle being drawn.
Canvas Markers() {
  Canvas c = Clear(32 * 5, 32);
  StrokeRoundRect(c, 1.5f, 1.5f, 30.5f, 30.5f, 5, 2.5f, pal::kTeal);
  const Rgba findings[3] = {pal::kWarn, pal::kAmber, Opaque(200, 130, 255)};
  for (int i = 0; i < 3; ++i) {
    const float x = 32.0f * (i + 1);
    FillRoundRect(c, x + 1, 1, x + 31, 31, 3, WithAlpha(findings[i], 40));
    StrokeRoundRect(c, x + 2, 2, x + 30, 30, 3, 3, findings[i]);
    // Corner ticks tell the outlines apart where colours are hard to tell.
    for (int k = 0; k <= i; ++k) FillCircle(c, x + 7 + 5.0f * k, 7, 1.6f, pal::kWhite);
  }
  FillRoundRect(c, 129, 1, 159, 31, 2, WithAlpha(pal::kTeal, 70));
  StrokeRoundRect(c, 129.5f, 1.5f, 158.5f, 30.5f, 2, 1.2f, WithAlpha(pal::kTeal, 200));
  return c;
}

// The box the legend's one line is written in, over the strip above the grid.
Canvas LegendBox() {
  Canvas c = Clear(688, 28);
  const Paint body = Vertical(0, WithAlpha(Opaque(40, 20, 28), 235), 28, WithAlpha(pal::kInk, 235));
  FillRoundRect(c, 1, 1, 687, 27, 6, body);
  StrokeRoundRect(c, 1.5f, 1.5f, 686.5f, 26.5f, 6, 1.2f, WithAlpha(pal::kGold, 170));
  return c;
}

}  // namespace

void AddEditorPictures(Jobs& jobs) {
  AddWorded(jobs, "image/StageBack/StageBack00.jpg", EditorBackground);
  jobs.pictures.push_back({"image/StageBack/Taku01.png", HoverCell});
  jobs.pictures.push_back({"image/StageBack/Taku02.png", [] { return ToolHighlight(pal::kTeal); }});
  jobs.pictures.push_back({"image/StageBack/Taku03.png", [] { return ToolHighlight(pal::kRose); }});
  jobs.pictures.push_back({"image/Menu/Logo35.png", LockedCell});
  jobs.pictures.push_back({"image/StageBack/EditorTool.png", AddedButtons});
  jobs.pictures.push_back({"image/StageBack/EditorMark.png", Markers});
  jobs.pictures.push_back({"image/StageBack/EditorLegend.png", LegendBox});
}

}  // namespace gen
