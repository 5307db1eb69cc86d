// The first pictures the player sees: the loading picture, the logo emblem and title, the fade
// overlay, the error screen and the window icon.
#include <cmath>

#include "app_icon.h"
#include "jobs.h"
#include "style.h"

namespace gen {

namespace {

constexpr float kPi = 3.14159265f;

// The crest: a gold ring set with a ring of bullets, a dark disc, and the bounce bar with its
// ball in the middle. Bold shapes, so that it reads at half size and as expanding rings.
Canvas Emblem() {
  const int size = 512;
  const float c = size / 2.0f;
  Canvas e = Clear(size, size);
  Glow(e, c, c, 256, WithAlpha(pal::kGold, 70));
  // Four crest points behind the ring.
  for (int i = 0; i < 4; ++i) {
    const float a = kPi / 4 + float(i) * kPi / 2;
    const Vec2 tip{c + std::cos(a) * 250, c + std::sin(a) * 250};
    const Vec2 l{c + std::cos(a - 0.22f) * 190, c + std::sin(a - 0.22f) * 190};
    const Vec2 r{c + std::cos(a + 0.22f) * 190, c + std::sin(a + 0.22f) * 190};
    FillPolygon(e, {tip, l, r}, Radial(c, c, 250, pal::kAmber, pal::kGold));
    StrokePolygon(e, {tip, l, r}, 2.5f, pal::kInk);
  }
  // Outer gold ring with a dark rim.
  FillRing(e, c, c, 214, 34, pal::kInk);
  FillRing(e, c, c, 214, 26, Vertical(c - 230, Shade(pal::kGold, 1.25f), c + 230, pal::kAmber));
  FillRing(e, c, c, 205, 2, WithAlpha(pal::kWhite, 120));
  // Disc.
  FillCircle(e, c, c, 196, Radial(c, c - 60, 260, Shade(pal::kWine, 1.1f), pal::kDeep));
  FillRing(e, c, c, 150, 3, WithAlpha(pal::kGold, 150));
  // The bullet ring: sixteen glowing shots set into the gold band.
  for (int i = 0; i < 16; ++i) {
    const float a = float(i) * 2 * kPi / 16;
    const float x = c + std::cos(a) * 214, y = c + std::sin(a) * 214;
    const Rgba col = i % 2 == 0 ? pal::kRose : pal::kTeal;
    FillCircle(e, x, y, 11, pal::kInk);
    FillCircle(e, x, y, 8, Radial(x - 2, y - 2, 10, pal::kWhite, col));
  }
  // Bullets on the inner ring, small.
  for (int i = 0; i < 24; ++i) {
    const float a = float(i) * 2 * kPi / 24 + kPi / 24;
    FillCircle(e, c + std::cos(a) * 172, c + std::sin(a) * 172, 4, WithAlpha(pal::kCream, 200));
  }
  // Ball trail, ball and bar.
  const float barY = c + 70;
  for (int i = 0; i < 5; ++i) {
    const float t = float(i) / 5.0f;
    FillCircle(e, c - 110 + 80 * t, barY - 20 - 120 * t * (2 - t), 10 + 10 * t, WithAlpha(pal::kCream, int(40 + 60 * t)));
  }
  Glow(e, c + 12, c - 62, 110, WithAlpha(pal::kCream, 130));
  FillCircle(e, c + 12, c - 62, 46, pal::kInk);
  FillCircle(e, c + 12, c - 62, 40, Radial(c - 4, c - 80, 60, pal::kWhite, Opaque(250, 200, 170)));
  FillRoundRect(e, c - 130, barY - 4, c + 130, barY + 34, 19, pal::kInk);
  FillRoundRect(e, c - 124, barY + 1, c + 124, barY + 29, 14, Vertical(barY, Shade(pal::kGold, 1.3f), barY + 30, pal::kAmber));
  FillRoundRect(e, c - 20, barY + 6, c + 20, barY + 24, 8, pal::kRose);
  return e;
}

Canvas Loading(Lang lang) {
  Canvas c(1024, 768);
  FillAll(c, Radial(512, 384, 700, pal::kClear, pal::kInk));
  for (int k = -768; k < 1024; k += 48) {
    DrawLine(c, Vec2{float(k), 768}, Vec2{float(k + 768), 0}, 1.0f, WithAlpha(pal::kWhite, 7));
  }
  const Canvas emblem = Emblem();
  // A faint, large emblem behind, as a watermark.
  for (int y = 0; y < 768; ++y) {
    for (int x = 0; x < 1024; ++x) {
      const int ex = (x - 512) * 512 / 900 + 256, ey = (y - 384) * 512 / 900 + 256;
      if (ex >= 0 && ey >= 0 && ex < 512 && ey < 512) {
        const Rgba p = emblem.At(ex, ey);
        c.Blend(x, y, p, 0.06f);
      }
    }
  }
  TextStyle now = Heading(40, Face::Latin);
  now.fill = Vertical(690, pal::kCream, 730, pal::kGold);
  DrawText(c, 990, 680, "NOW LOADING", now, Align::Right);
  DrawLine(c, Vec2{640, 674}, Vec2{990, 674}, 2, WithAlpha(pal::kGold, 160));
  DrawText(c, 990, 730, Say(lang, "しばらくお待ちください", "Just a moment, please"), Body(18, pal::kCream, Script(lang)),
           Align::Right);
  return c;
}

// The English title spells the name in Latin letters, so its subtitle names the game's two halves
// instead of spelling the name out again.
Canvas Title(Lang lang) {
  Canvas c = Clear(838, 768);
  const float mid = 419;
  TextStyle big = Heading(lang == Lang::En ? 136 : 150, Script(lang));
  big.fill = Vertical(40, pal::kCream, 190, pal::kGold);
  big.outline = 9;
  big.outlineColour = pal::kInk;
  big.shadowOffset = 8;
  big.shadowBlur = 6;
  big.shadowColour = WithAlpha(pal::kInk, 200);
  const char* title = Say(lang, "ミルバーネ", "Mirubane");
  CheckFits(title, big, 818);
  DrawText(c, mid, lang == Lang::En ? 44 : 30, title, big, Align::Centre);
  // Subtitle between two rules.
  TextStyle sub = Heading(34, Face::Latin);
  sub.fill = pal::kRose;
  sub.outline = 3;
  const std::string name = Say(lang, "M I R U B A N E", "BLOCKS  ×  BULLETS");
  CheckFits(name, sub, 838 - 2 * 170);  // the rules reach 170 px beyond it on either side
  const int w = TextWidth(name, sub);
  DrawText(c, mid, 206, name, sub, Align::Centre);
  DrawLine(c, Vec2{mid - w / 2.0f - 150, 228}, Vec2{mid - w / 2.0f - 20, 228}, 3, pal::kGold);
  DrawLine(c, Vec2{mid + w / 2.0f + 20, 228}, Vec2{mid + w / 2.0f + 150, 228}, 3, pal::kGold);
  // Tagline under the emblem.
  TextStyle tag = Heading(30, Script(lang));
  tag.fill = pal::kCream;
  const char* tagline = Say(lang, "ブロック崩し × 弾幕シューティング", "Block breaker × bullet-hell shooter");
  CheckFits(tagline, tag, 818);
  DrawText(c, mid, 600, tagline, tag, Align::Centre);
  TextStyle ver = Body(18, WithAlpha(pal::kGold, 220));
  ver.face = Face::Latin;
  DrawText(c, mid, 650, "Ver 1.0.5", ver, Align::Centre);
  return c;
}

Canvas FadeOverlay() {
  Canvas c(1024, 768);
  FillAll(c, Vertical(0, Opaque(20, 10, 13), 768, Opaque(8, 4, 6)));
  return c;
}

Canvas ErrorScreen(Lang lang) {
  Canvas c(1024, 768);
  Backdrop(c, Opaque(60, 18, 22), Opaque(16, 6, 8), 17);
  PanelStyle ps;
  ps.top = Opaque(74, 26, 32);
  ps.bottom = Opaque(34, 12, 16);
  ps.border = pal::kWarn;
  ps.borderWidth = 4;
  Panel(c, 152, 204, 872, 564, ps);
  // Warning sign.
  const std::vector<Vec2> tri = {{512, 232}, {572, 336}, {452, 336}};
  FillPolygon(c, tri, Vertical(232, pal::kGold, 336, pal::kAmber));
  StrokePolygon(c, tri, 4, pal::kInk);
  FillRoundRect(c, 506, 262, 518, 306, 5, pal::kInk);
  FillCircle(c, 512, 320, 7, pal::kInk);
  TextStyle head = Heading(60, Script(lang));
  head.fill = Vertical(350, Opaque(255, 200, 190), 410, pal::kWarn);
  DrawText(c, 512, 350, Say(lang, "エラー", "Error"), head, Align::Centre);
  const Face f = Script(lang);
  const struct {
    const char* text;
    TextStyle style;
    float y;
  } lines[3] = {
      {Say(lang, "ステージファイルを読み込めませんでした。", "The stage file could not be read."), Body(28, pal::kCream, f), 440},
      {Say(lang, "ファイルが壊れているか、読み込めない形式です。", "The file is damaged or in a format the game cannot read."),
       Body(20, Opaque(230, 200, 190), f), 480},
      {Say(lang, "Escキーで終了します。", "Press Esc to quit."), Body(24, pal::kGold, f), 520},
  };
  for (const auto& line : lines) {
    CheckFits(line.text, line.style, 690);
    DrawText(c, 512, line.y, line.text, line.style, Align::Centre);
  }
  return c;
}

}  // namespace

void AddIntroPictures(Jobs& jobs) {
  AddWorded(jobs, "image/Menu/LOADING.jpg", Loading);
  jobs.pictures.push_back({"image/Menu/Logo19.png", Emblem});
  AddWorded(jobs, "image/Menu/Logo20.png", Title);
  jobs.pictures.push_back({"image/Menu/Logo36.jpg", FadeOverlay});
  AddWorded(jobs, "image/StageBack/Error.jpg", ErrorScreen);
  jobs.pictures.push_back({"image/icon.png", [] { return AppIcon(64); }});
}

}  // namespace gen
