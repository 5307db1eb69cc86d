// The stage editor: its background with the grid, palette, tool captions and buttons, the hover
// frames and the locked palette cell.
#include <string>

#include "jobs.h"
#include "style.h"

namespace gen {

namespace {

void SmallButton(Canvas& c, float x, float y, const std::string& label) {
  FillRoundRect(c, x + 2, y + 2, x + 30, y + 30, 5, Vertical(y, Opaque(120, 70, 80), y + 32, Opaque(60, 30, 40)));
  StrokeRoundRect(c, x + 2, y + 2, x + 30, y + 30, 5, 1.5f, pal::kGold);
  TextStyle t = Heading(18, Face::Latin);
  DrawTextInkCentred(c, x + 16, y + 16, label, t);
}

Canvas EditorBackground() {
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
  TextStyle cap = Heading(16);
  cap.fill = pal::kGold;
  DrawText(c, 840, 7, "ブロック", cap);
  SmallButton(c, 960, 0, "◀");
  SmallButton(c, 992, 0, "▶");
  DrawText(c, 840, 424, "選択中のブロック", Body(14));
  StrokeRoundRect(c, 990, 414, 1026, 450, 3, 2, pal::kGold);
  // Tools: 128 x 32 buttons at x 864, from y 512.
  DrawText(c, 864, 488, "ツール", cap);
  const char* tools[6] = {"配置", "上書き", "消去", "全消去", "開く", "保存"};
  for (int i = 0; i < 6; ++i) {
    const float y = 512.0f + 32 * i;
    FillRoundRect(c, 866, y + 2, 990, y + 30, 6, Vertical(y, Opaque(110, 60, 72), y + 32, Opaque(60, 30, 40)));
    StrokeRoundRect(c, 866, y + 2, 990, y + 30, 6, 1.2f, WithAlpha(pal::kGold, 160));
    DrawText(c, 928, y + 7, tools[i], Body(16), Align::Centre);
  }
  // Above the grid: the bottom right belongs to the frame-rate read-out.
  DrawText(c, 36, 8, "X: メニューへ", Body(15, pal::kGold));
  // Left column: ball speed buttons at y 320 and 352 (value at (4, 390)), bar width at 672 and 704.
  FillRoundRect(c, 0, 32, 32, 768, 0, Opaque(44, 26, 34));
  TextStyle vert = Heading(14);
  vert.fill = pal::kGold;
  const char* speed[2] = {"玉", "速"};
  for (int i = 0; i < 2; ++i) DrawText(c, 16, 270.0f + 20 * i, speed[i], vert, Align::Centre);
  SmallButton(c, 0, 320, "+");
  SmallButton(c, 0, 352, "-");
  FillRoundRect(c, 1, 386, 31, 410, 4, Opaque(230, 226, 240));  // the value is written in blue here
  const char* width[3] = {"バ", "ー", "幅"};
  for (int i = 0; i < 3; ++i) DrawText(c, 16, 606.0f + 20 * i, width[i], vert, Align::Centre);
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

}  // namespace

void AddEditorPictures(Jobs& jobs) {
  jobs.pictures.push_back({"image/StageBack/StageBack00.jpg", EditorBackground});
  jobs.pictures.push_back({"image/StageBack/Taku01.png", HoverCell});
  jobs.pictures.push_back({"image/StageBack/Taku02.png", [] { return ToolHighlight(pal::kTeal); }});
  jobs.pictures.push_back({"image/StageBack/Taku03.png", [] { return ToolHighlight(pal::kRose); }});
  jobs.pictures.push_back({"image/Menu/Logo35.png", LockedCell});
}

}  // namespace gen
