// Pictures of the play scene: bullets, balls, the bounce bar, the hit rings, the playfield
// frames, the pause and result screens, the bomb's pictures, the invincibility star, the laser
// and the last-life warning.
#include <cmath>
#include <cstdio>
#include <string>

#include "bullet_colours.h"
#include "jobs.h"
#include "style.h"

namespace gen {

namespace {

constexpr float kPi = 3.14159265f;

// Round bullets 0..9 (24 x 24) and large orbs 10..14 (48 x 48): a glow, a coloured rim and a
// white core, so they stand out on any backdrop.
Canvas RoundBullet(int size, Rgba col) {
  // Both sizes share one recipe: m is the centre and r is 0.36 of the side. A 24 px bullet gets m
  // 12 and r 8.64; a 48 px orb gets m 24 and r 17.28.
  Canvas c = Clear(size, size);
  const float m = size / 2.0f, r = size * 0.36f;
  // The glow's radius equals m, so it reaches the picture's edges.
  Glow(c, m, m, m, WithAlpha(col, 150));
  FillCircle(c, m, m, r, Radial(m, m, r, pal::kWhite, col));
  // The rim is at least 1.5 px wide, otherwise size/14: 1.71 px for the small bullets and 3.43 px
  // for the orbs.
  FillRing(c, m, m, r - 1, std::max(1.5f, size / 14.0f), col);
  FillCircle(c, m, m, r * 0.45f, pal::kWhite);
  return c;
}

// Beams 15..23: 650 x 90 along x (the game scales them down to 0.14 or 0.2 and turns them).
Canvas Beam(Rgba col) {
  Canvas c = Clear(650, 90);
  // Three capsules are drawn from widest to narrowest, each over the last. Their half-widths are
  // 44, 30 and 16, and they go from translucent colour to solid colour to a white core. At 44 the
  // capsule spans y 1..89 and x 2..648, just inside the 650 x 90 picture.
  for (int pass = 0; pass < 3; ++pass) {
    const float half = 44.0f - pass * 14.0f;
    const Rgba tone = pass == 0 ? WithAlpha(col, 110) : pass == 1 ? col : Opaque(255, 255, 255);
    Fill(c, Box{0, 0, 650, 90}, Capsule(Vec2{46, 45}, Vec2{604, 45}, half), tone);
  }
  return c;
}

// 24: a rice grain pointing right; 25: a spark streak pointing right (turned by its heading).
Canvas Rice() {
  Canvas c = Clear(32, 16);
  Glow(c, 16, 8, 16, WithAlpha(pal::kTeal, 120));
  FillEllipse(c, 16, 8, 13, 5.5f, pal::kTeal);
  FillEllipse(c, 17, 8, 8, 2.6f, pal::kWhite);
  return c;
}

Canvas Spark() {
  Canvas c = Clear(32, 12);
  // A wide amber streak sits behind a thinner one that starts further right. The thin streak's
  // gradient turns white toward x 28, so the bright head is on the right.
  Fill(c, Box{0, 0, 32, 12}, Capsule(Vec2{4, 6}, Vec2{26, 6}, 4.5f), WithAlpha(pal::kAmber, 170));
  Fill(c, Box{0, 0, 32, 12}, Capsule(Vec2{12, 6}, Vec2{27, 6}, 2.5f), Horizontal(10, pal::kGold, 28, pal::kWhite));
  return c;
}

Canvas Ball(Rgba col, bool fiery) {
  Canvas c = Clear(20, 20);
  // The fiery glow comes first, so the dark outline and body are painted over its middle.
  if (fiery) Glow(c, 10, 10, 10, WithAlpha(pal::kAmber, 200));
  FillCircle(c, 10, 10, 8.2f, pal::kInk);
  FillCircle(c, 10, 10, 7.2f, Radial(7, 7, 10, pal::kWhite, col));
  // The small highlight is offset up and left from the centre, matching the radial fill's bright
  // point at (7, 7).
  FillCircle(c, 7.5f, 7, 2, WithAlpha(pal::kWhite, 220));
  return c;
}

// The bar, stretched to 2 x half-width by 30: a rounded capsule with end caps.
Canvas Bar(Rgba body) {
  Canvas c = Clear(128, 30);
  // The dark shape is drawn first and the body is inset 1.5 px inside it, so a thin dark outline
  // is left around the bar.
  FillRoundRect(c, 1, 4, 127, 26, 11, pal::kInk);
  FillRoundRect(c, 2.5f, 5.5f, 125.5f, 24.5f, 9.5f, Vertical(5, Shade(body, 1.45f), 25, Shade(body, 0.7f)));
  DrawLine(c, Vec2{10, 9}, Vec2{118, 9}, 2, WithAlpha(pal::kWhite, 140));
  // The two darker dots at x 8 and x 120 are the end caps.
  for (float x : {8.0f, 120.0f}) FillCircle(c, x, 15, 3, Shade(body, 0.55f));
  return c;
}

// The bar's core (the point that bullets hit) and its pulsing light.
Canvas Core() {
  Canvas c = Clear(14, 14);
  FillCircle(c, 7, 7, 6.5f, pal::kInk);
  FillCircle(c, 7, 7, 5, Radial(6, 6, 6, pal::kWhite, pal::kRose));
  return c;
}

Canvas CoreLight() {
  Canvas c = Clear(24, 24);
  Glow(c, 12, 12, 12, WithAlpha(pal::kWhite, 230));
  FillCircle(c, 12, 12, 3, pal::kWhite);
  return c;
}

Canvas HitRing(Rgba col, float width) {
  Canvas c = Clear(160, 160);
  // The ring's radius shrinks by half its width, and a white line a third as wide runs on the same
  // radius. The caller passes widths 14, 11, 8 and 5, giving radii 71, 72.5, 74 and 75.5.
  FillRing(c, 80, 80, 78 - width / 2, width, WithAlpha(col, 230));
  FillRing(c, 80, 80, 78 - width / 2, width / 3, pal::kWhite);
  return c;
}

// The playfield frame drawn over the 3D backdrop: an opaque border and a translucent tint over
// the 25 x 22 grid, so blocks and bullets read well on the moving tunnel.
Canvas StageFrame(Rgba hue, unsigned seed) {
  Canvas c = Clear(1024, 768);
  Canvas border(1024, 768);
  // The textured backdrop is rendered into a separate full-size canvas. Only its border pixels are
  // then copied over.
  Backdrop(border, Shade(hue, 0.75f), Shade(hue, 0.3f), seed);
  for (int y = 0; y < 768; ++y) {
    for (int x = 0; x < 1024; ++x) {
      // The border is the left and top 32 px and everything from x 832 rightward. No bottom band
      // is kept, so the field runs down to y 768. Pixels are replaced, not blended.
      if (x < 32 || y < 32 || x >= 832) c.At(x, y) = border.At(x, y);
    }
  }
  FillRoundRect(c, 32, 32, 832, 768, 0, WithAlpha(Shade(hue, 0.25f), 96));
  // There are 24 inner columns at x 64..800 and 22 inner rows at y 64..736. With the field's edges
  // these split x 32..832 and y 32..736 into 25 x 22 cells of 32 px.
  for (int k = 1; k < 25; ++k) DrawLine(c, Vec2{32.0f + 32 * k, 32}, Vec2{32.0f + 32 * k, 736}, 1, WithAlpha(pal::kWhite, 14));
  for (int k = 1; k < 23; ++k) DrawLine(c, Vec2{32, 32.0f + 32 * k}, Vec2{832, 32.0f + 32 * k}, 1, WithAlpha(pal::kWhite, 14));
  FillRoundRect(c, 32, 736, 832, 768, 0, WithAlpha(pal::kWhite, 18));  // the bar's home row
  // The stroke sits 1 px outside the field, over the border's inner edge.
  StrokeRoundRect(c, 31, 31, 833, 769, 2, 3, Shade(hue, 1.6f));
  return c;
}

Canvas ResultScreen(const std::string& big, const std::string& small, Rgba top, Rgba bottom, Lang lang) {
  Canvas c = Clear(1024, 768);
  // The band spans the field's width. Both texts are centred at x 432, the middle of x 32..832.
  FillRoundRect(c, 32, 290, 832, 480, 0, Vertical(290, WithAlpha(pal::kInk, 150), 480, WithAlpha(pal::kInk, 210)));
  DrawLine(c, Vec2{32, 292}, Vec2{832, 292}, 3, top);
  DrawLine(c, Vec2{32, 478}, Vec2{832, 478}, 3, top);
  TextStyle t = Heading(96, Face::Latin);
  t.fill = Vertical(310, top, 410, bottom);
  t.outline = 6;
  DrawText(c, 432, 306, big, t, Align::Centre);
  DrawText(c, 432, 426, small, Heading(30, Script(lang)), Align::Centre);
  return c;
}

Canvas PauseScreen(Lang lang) {
  Canvas c = Clear(480, 240);
  Panel(c, 10, 10, 470, 230);
  TextStyle t = Heading(64, Face::Latin);
  t.fill = Vertical(30, pal::kCream, 100, pal::kGold);
  DrawText(c, 240, 28, "PAUSE", t, Align::Centre);
  KeyGuide(c, 110, 130,
           {{"Space", Say(lang, "ゲームに戻る", "Back to the game")}, {"Enter", Say(lang, "ステージをやめる", "Leave the stage")}},
           20, 40, Script(lang), 456);
  return c;
}

// Bomb cut-ins (832 x 240, rising over the playfield): a slanted band with the word and a motif.
Canvas CutIn(const std::string& word, const std::string& caption, Rgba band, Lang lang) {
  // The band's left side spans y 60..240 and its right side y 20..200, so it rises 40 px across
  // the picture. The two cream lines follow its top and bottom edges.
  Canvas c = Clear(832, 240);
  const std::vector<Vec2> shape = {{0, 60}, {832, 20}, {832, 200}, {0, 240}};
  FillPolygon(c, shape, Vertical(20, WithAlpha(Shade(band, 1.2f), 220), 240, WithAlpha(Shade(band, 0.5f), 220)));
  DrawLine(c, Vec2{0, 62}, Vec2{832, 22}, 4, pal::kCream);
  DrawLine(c, Vec2{0, 238}, Vec2{832, 198}, 4, pal::kCream);
  // There are fourteen faint streaks, 11 px apart. Their start x steps 0, 40, 80, 120, 160 and
  // then repeats, so they look scattered.
  for (int i = 0; i < 14; ++i) {
    const float y = 70.0f + 11.0f * float(i);
    DrawLine(c, Vec2{float(40 * (i % 5)), y + 20}, Vec2{float(40 * (i % 5)) + 140, y + 14}, 2, WithAlpha(pal::kWhite, 50));
  }
  BounceMotif(c, 140, 140, 70, pal::kGold, pal::kCream);
  TextStyle t = Heading(100, Face::Latin);
  t.fill = Vertical(60, pal::kWhite, 170, pal::kGold);
  t.outline = 6;
  // The word is centred at x 520, so its full width may be twice the room to the right edge. That
  // is 2 × 312 = 624 px, which keeps both halves inside the picture.
  CheckFits(word, t, 2 * (832 - 520));
  DrawText(c, 520, 50, word, t, Align::Centre);
  const TextStyle small = Heading(26, Script(lang));
  CheckFits(caption, small, 2 * (832 - 520));  // centred at 520, right of the motif
  DrawText(c, 520, 170, caption, small, Align::Centre);
  return c;
}

Canvas BombStrip() {
  Canvas c = Clear(300, 48);
  FillRoundRect(c, 0, 4, 300, 44, 0, WithAlpha(pal::kWine, 190));
  DrawLine(c, Vec2{0, 5}, Vec2{300, 5}, 2, pal::kGold);
  DrawLine(c, Vec2{0, 43}, Vec2{300, 43}, 2, pal::kGold);
  TextStyle t = Heading(24, Face::Latin);
  t.fill = pal::kCream;
  // The two labels at x 75 and x 225 and the stars at x 0 and x 150 repeat every 150 px.
  DrawText(c, 75, 10, "BOMB", t, Align::Centre);
  DrawText(c, 225, 10, "BOMB", t, Align::Centre);
  for (float x : {0.0f, 150.0f}) FillPolygon(c, StarPoints(x, 24, 10, 4, 5), pal::kGold);
  return c;
}

// A magic circle: rings, a star and a ring of dots.
Canvas BombCircle() {
  Canvas c = Clear(240, 240);
  const Rgba col = WithAlpha(pal::kRose, 200);
  FillRing(c, 120, 120, 112, 4, col);
  FillRing(c, 120, 120, 100, 2, col);
  FillRing(c, 120, 120, 60, 3, col);
  StrokePolygon(c, StarPoints(120, 120, 98, 38, 6), 2.5f, WithAlpha(pal::kGold, 210));
  for (int i = 0; i < 24; ++i) {
    // The 24 dots are 15 degrees apart on radius 106, between the rings at radius 100 and radius
    // 112.
    const float a = float(i) * kPi / 12;
    FillCircle(c, 120 + std::cos(a) * 106, 120 + std::sin(a) * 106, 2.5f, pal::kCream);
  }
  // The glow is drawn last, so it tints the inner ring and star over what is already there.
  Glow(c, 120, 120, 60, WithAlpha(pal::kRose, 90));
  return c;
}

Canvas InvincibleStar() {
  Canvas c = Clear(96, 96);
  Glow(c, 48, 48, 48, WithAlpha(pal::kGold, 90));
  const auto star = StarPoints(48, 48, 46, 20, 8);
  FillPolygon(c, star, WithAlpha(pal::kGold, 110));
  StrokePolygon(c, star, 2, WithAlpha(pal::kCream, 220));
  FillRing(c, 48, 48, 22, 2, WithAlpha(pal::kWhite, 200));
  return c;
}

// The laser texture, stretched over a vertical strip: clear at the sides, white in the middle.
Canvas Laser() {
  Canvas c = Clear(64, 64);
  // Every row is the same, so stretching the texture along the strip leaves the profile unchanged.
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      // d is the distance of the pixel's centre from the middle column, scaled to 0..1. For x 31
      // or 32 it is 0.016; for x 0 it is 0.984.
      const float d = std::fabs(x + 0.5f - 32) / 32;
      // The blend factor d × 2.2 is clamped to 1, so it reaches its end colour from d 0.45
      // outward. The white appears only in a band about 29 px wide.
      const Rgba col = Mix(pal::kWhite, Opaque(60, 170, 255), std::min(d * 2.2f, 1.0f));
      // The power 0.7 keeps the middle opaque longer. Alpha is about 252 at the centre, 157 at d
      // 0.5 and 13 at the outermost column.
      c.At(x, y) = WithAlpha(col, int(255 * std::pow(1 - d, 0.7f)));
    }
  }
  return c;
}

Canvas LastLifeWarning(Lang lang) {
  Canvas c = Clear(1024, 768);
  for (int y = 32; y < 768; ++y) {
    for (int x = 32; x < 832; ++x) {
      // dx and dy are the distances to the nearest vertical and nearest horizontal edge of the
      // field, each divided by 80.
      const float dx = std::min(x - 32, 831 - x) / 80.0f, dy = std::min(y - 32, 767 - y) / 80.0f;
      const float edge = 1.0f - std::min(std::min(dx, dy), 1.0f);
      // edge is 0 from 80 px inward, so the middle stays clear. Alpha rises with the square of
      // edge: 150 at the border and 37 at 40 px in.
      if (edge > 0) c.At(x, y) = WithAlpha(pal::kWarn, int(150 * edge * edge));
    }
  }
  TextStyle t = Heading(22, Script(lang));
  t.fill = Opaque(255, 200, 190);
  DrawText(c, 432, 700, Say(lang, "ラストライフ！ 被弾に注意", "Last life! Don't get hit!"), t, Align::Centre);
  return c;
}

}  // namespace

void AddPlayPictures(Jobs& jobs) {
  // This loop writes the 26 files Danmaku001..Danmaku026.
  for (int i = 0; i < 26; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "image/Danmaku/Danmaku%03d.png", i + 1);
    std::function<Canvas()> draw;
    // Indices 0..9 are small bullets in colours 0..9, and 10..14 are large orbs reusing colours
    // 0..4. Indices 15..23 are beams in colours 0..8, 24 is the rice grain and 25 is the spark.
    if (i < 10) draw = [i] { return RoundBullet(24, BulletColour(i)); };
    else if (i < 15) draw = [i] { return RoundBullet(48, BulletColour(i - 10)); };
    else if (i < 24) draw = [i] { return Beam(BulletColour(i - 15)); };
    else if (i == 24) draw = Rice;
    else draw = Spark;
    jobs.pictures.push_back({name, draw});
  }
  jobs.pictures.push_back({"image/StageBack/ball.png", [] { return Ball(Opaque(150, 190, 255), false); }});
  jobs.pictures.push_back({"image/StageBack/ball2.png", [] { return Ball(Opaque(255, 140, 60), true); }});
  jobs.pictures.push_back({"image/StageBack/Player.png", [] { return Bar(pal::kGold); }});
  jobs.pictures.push_back({"image/StageBack/Player2.png", [] { return Bar(pal::kTeal); }});
  jobs.pictures.push_back({"image/StageBack/Player3.png", CoreLight});
  jobs.pictures.push_back({"image/StageBack/Player4.png", Core});
  const Rgba rings[4] = {pal::kWhite, pal::kRose, pal::kGold, pal::kTeal};
  // The width shrinks by 3 per ring: 14, 11, 8, 5.
  for (int i = 0; i < 4; ++i) {
    jobs.pictures.push_back({"image/StageBack/Zin0" + std::to_string(i + 1) + ".png",
                             [col = rings[i], i] { return HitRing(col, 14.0f - 3.0f * float(i)); }});
  }
  const Rgba hues[7] = {Opaque(60, 130, 190), Opaque(70, 160, 90), Opaque(130, 80, 180), Opaque(200, 120, 50),
                        pal::kWine, Opaque(90, 100, 130), Opaque(170, 40, 50)};
  // Each of the seven frames gets its own hue and its own seed, 100 to 106.
  for (int i = 0; i < 7; ++i) {
    jobs.pictures.push_back({"image/StageBack/StageBack0" + std::to_string(i + 1) + ".png",
                             [hue = hues[i], i] { return StageFrame(hue, 100u + unsigned(i)); }});
  }
  AddWorded(jobs, "image/StageBack/kuria01.png", [](Lang lang) {
    return ResultScreen("GAME OVER", Say(lang, "ゲームオーバー", "Better luck next time!"), pal::kWarn, pal::kWine, lang);
  });
  AddWorded(jobs, "image/StageBack/kuria02.png", [](Lang lang) {
    return ResultScreen("CLEAR!", Say(lang, "ステージクリア！", "Stage cleared!"), pal::kCream, pal::kGold, lang);
  });
  AddWorded(jobs, "image/StageBack/kuria03.png", PauseScreen);
  AddWorded(jobs, "image/Menu/Logo41.png", [](Lang lang) {
    return CutIn("BOMB!!", Say(lang, "弾幕をまとめて吹き飛ばせ！", "Blow the whole barrage away!"), pal::kRose, lang);
  });
  AddWorded(jobs, "image/Menu/Logo14.png", [](Lang lang) {
    return CutIn("BOMB!!", Say(lang, "ボム発動！", "Bombs away!"), pal::kAmber, lang);
  });
  // Its own word: "CLEAR" is the stage-clear banner's.
  AddWorded(jobs, "image/Menu/Logo40.png", [](Lang lang) {
    return CutIn("SWEEP!!", Say(lang, "全弾消去！", "Every bullet wiped out!"), pal::kTeal, lang);
  });
  jobs.pictures.push_back({"image/Menu/Logo15.png", BombStrip});
  jobs.pictures.push_back({"image/Menu/Logo16.png", BombCircle});
  jobs.pictures.push_back({"image/Menu/Logo17.png", InvincibleStar});
  jobs.pictures.push_back({"image/Menu/Logo18.png", Laser});
  AddWorded(jobs, "image/Menu/Logo37.png", LastLifeWarning);
}

}  // namespace gen
