// The settings screen: its background with the frames of the rows, the preview and the help, the
// row plate, the cursor with its arrows, and the volume gauge's segments. The game writes the
// labels and values over them (settings_screen.cpp has the same layout).
#include <string>

#include "jobs.h"
#include "style.h"
#include "text.h"

namespace gen {

namespace {

constexpr float kRowWidth = 600, kRowHeight = 44;
// In a row: the value column starts at x 332, with the cursor's arrows either side of it.
constexpr float kLeftArrowX = 314, kRightArrowX = 586;

void FrameCaption(Canvas& c, float cx, float y, const std::string& text, Lang lang) {
  TextStyle t = Body(16, pal::kGold, Script(lang));
  CheckFits(text, t, 280);
  DrawText(c, cx, y, text, t, Align::Centre);
}

Canvas SettingsBackground(Lang lang) {
  Canvas c(1024, 768);
  Backdrop(c, Opaque(84, 50, 70), Opaque(26, 12, 24), 41);
  TextStyle title = Heading(52, Script(lang));
  title.fill = Vertical(24, pal::kCream, 80, pal::kGold);
  DrawText(c, 512, 20, Say(lang, "設定", "Settings"), title, Align::Centre);
  TextStyle sub = Heading(18, Face::Latin);
  sub.fill = pal::kRose;
  DrawText(c, 512, 88, "S E T T I N G S", sub, Align::Centre);

  Panel(c, 40, 120, 680, 604);  // eight rows from y 140, 56 apart
  // The preview and the help on the right: the help's lines run from x 708 to 988, which the
  // longest (17 full-width characters) fills.
  Panel(c, 692, 120, 1004, 340);
  FrameCaption(c, 848, 130, Say(lang, "ボムの絵（見本）", "Bomb picture (preview)"), lang);
  FillRoundRect(c, 708, 158, 988, 322, 8, WithAlpha(pal::kInk, 150));
  Panel(c, 692, 360, 1004, 604);
  FrameCaption(c, 848, 370, Say(lang, "説明", "About this setting"), lang);
  DrawLine(c, Vec2{708, 388}, Vec2{988, 388}, 1, WithAlpha(pal::kGold, 90));

  FillRoundRect(c, 40, 626, 1004, 700, 12, WithAlpha(pal::kInk, 140));
  StrokeRoundRect(c, 40, 626, 1004, 700, 12, 1.5f, WithAlpha(pal::kGold, 120));
  const Face f = Script(lang);
  KeyGuide(c, 64, 648, {{"↑↓", Say(lang, "項目を選ぶ", "Choose a row")}}, 18, 30, f, 320);
  KeyGuide(c, 330, 648, {{"←→ / Z", Say(lang, "変える", "Change")}}, 18, 30, f, 610);
  KeyGuide(c, 620, 648, {{"X", Say(lang, "戻る（設定を保存）", "Back (saves the settings)")}}, 18, 30, f, 994);
  return c;
}

Canvas RowPlate() {
  Canvas c = Clear(int(kRowWidth), int(kRowHeight));
  FillRoundRect(c, 1, 1, kRowWidth - 1, kRowHeight - 1, 8,
                Vertical(0, WithAlpha(pal::kInk, 150), kRowHeight, WithAlpha(pal::kDeep, 170)));
  StrokeRoundRect(c, 1, 1, kRowWidth - 1, kRowHeight - 1, 8, 1, WithAlpha(pal::kGold, 70));
  DrawLine(c, Vec2{296, 8}, Vec2{296, kRowHeight - 8}, 1, WithAlpha(pal::kGold, 60));
  return c;
}

void Arrow(Canvas& c, float x, float dir) {
  const float cy = kRowHeight / 2;
  const std::vector<Vec2> tip = {{x - 6 * dir, cy - 8}, {x + 6 * dir, cy}, {x - 6 * dir, cy + 8}};
  FillPolygon(c, tip, pal::kGold);
  StrokePolygon(c, tip, 1.2f, pal::kInk);
}

Canvas RowCursor() {
  Canvas c = Clear(int(kRowWidth), int(kRowHeight));
  FillRoundRect(c, 1, 1, kRowWidth - 1, kRowHeight - 1, 8,
                Horizontal(0, WithAlpha(pal::kGold, 90), kRowWidth, WithAlpha(pal::kAmber, 40)));
  StrokeRoundRect(c, 1.5f, 1.5f, kRowWidth - 1.5f, kRowHeight - 1.5f, 8, 2.5f, pal::kGold);
  Arrow(c, kLeftArrowX, -1);
  Arrow(c, kRightArrowX, 1);
  return c;
}

Canvas GaugeSegment(bool lit) {
  Canvas c = Clear(16, 22);
  if (lit) {
    FillRoundRect(c, 1, 1, 15, 21, 3, Vertical(1, Shade(pal::kGold, 1.25f), 21, pal::kAmber));
    StrokeRoundRect(c, 1, 1, 15, 21, 3, 1, pal::kInk);
  } else {
    FillRoundRect(c, 1, 1, 15, 21, 3, WithAlpha(pal::kInk, 170));
    StrokeRoundRect(c, 1, 1, 15, 21, 3, 1, WithAlpha(pal::kGold, 80));
  }
  return c;
}

}  // namespace

void AddSettingsPictures(Jobs& jobs) {
  AddWorded(jobs, "image/Settings/Back.jpg", SettingsBackground);
  jobs.pictures.push_back({"image/Settings/Row.png", RowPlate});
  jobs.pictures.push_back({"image/Settings/Cursor.png", RowCursor});
  jobs.pictures.push_back({"image/Settings/GaugeOn.png", [] { return GaugeSegment(true); }});
  jobs.pictures.push_back({"image/Settings/GaugeOff.png", [] { return GaugeSegment(false); }});
}

}  // namespace gen
