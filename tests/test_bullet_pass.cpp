// The bullet pass: motion of the kinds, the hit tests against the bar's centre, removal, and the
// two sweeps (laser and bomb).
#include <cmath>
#include <limits>

#include "support_bullets.h"

namespace {

constexpr float kBarX = 432.0f, kBarY = 753.0f;  // where the fixture puts the bar

using BulletPass = BulletTest;

TEST_F(BulletPass, KindsMoveAsTheyShould) {
  const float a = 0.5f;
  const int plain = Put(0, BulletPlain, 100, 100, 4.0f, 5, a);
  const int rising = Put(1, BulletRising, 100, 100, 4.0f, 5, a);
  const int slowing = Put(2, BulletSlowing, 100, 100, 2.02f, 5, a);
  const int spark = Put(3, BulletSpark, 100, 100, 4.0f, 255, a);
  UpdateBullets();
  // A plain bullet steps by its speed along its heading: x gains cos(0.5)·4 ≈ 3.51 and y gains
  // sin(0.5)·4 ≈ 1.92. Its speed stays at 4.0, as the last check shows.
  EXPECT_FLOAT_EQ(Bullets.BulletX[plain], 100 + cosf(a) * 4.0f);
  EXPECT_FLOAT_EQ(Bullets.BulletY[plain], 100 + sinf(a) * 4.0f);
  EXPECT_FLOAT_EQ(Bullets.BulletY[rising], 100 - sinf(a) * 4.0f);  // climbs
  // A rising bullet gains 0.04 speed a pass, so 4.0 becomes 4.04.
  EXPECT_FLOAT_EQ(Bullets.BulletSpeed[rising], 4.04f);
  // A slowing bullet loses 0.05 a pass: 2.02 becomes 1.97, which is already under 2.0.
  EXPECT_FLOAT_EQ(Bullets.BulletSpeed[slowing], 1.97f);
  UpdateBullets();
  EXPECT_FLOAT_EQ(Bullets.BulletSpeed[slowing], 1.97f);  // stops slowing at 2.0
  // Over two passes a spark loses 0.05 speed and 3 size each pass: 4.0 becomes 3.9 and 255 becomes
  // 249.
  EXPECT_FLOAT_EQ(Bullets.BulletSpeed[spark], 3.9f);
  EXPECT_FLOAT_EQ(Bullets.BulletSize[spark], 249.0f);
  EXPECT_FLOAT_EQ(Bullets.BulletSpeed[plain], 4.0f);
}

// Both bullets live in cell 0, so they share that cell's emitter timer. The early timer values
// speed them up, and later values brake them.
TEST_F(BulletPass, ReturningBulletsBrakeOnTheirCellsTimer) {
  const int first = Put(0, BulletReturning, 400, 400, 1.0f, 5, 0.0f);
  const int second = Put(1, BulletReturning, 400, 400, 1.0f, 5, 0.0f);
  // Starting the timer at 0 puts the first pass in the accelerating phase.
  Emitters.EmitterTimer[0] = 0;
  UpdateBullets();  // the emitter pass and the bullet in slot 0 count once each
  EXPECT_EQ(Emitters.EmitterTimer[0], 2);
  // In the early phase the speed gains 0.01, so 1.0 becomes 1.01. With heading 0 the sine is 0, so
  // y stays at 400.
  EXPECT_FLOAT_EQ(Bullets.BulletSpeed[first], 1.01f);
  EXPECT_FLOAT_EQ(Bullets.BulletY[first], 400.0f);
  // The timer is set to 49 and pushed to 51 by the pass. The returning bullets now brake by 0.1
  // instead of speeding up: 1.01 becomes 0.91.
  Emitters.EmitterTimer[0] = 49;
  UpdateBullets();
  EXPECT_EQ(Emitters.EmitterTimer[0], 51);
  EXPECT_FLOAT_EQ(Bullets.BulletSpeed[second], 1.01f - 0.1f);
  Bullets.BulletKind[first] = BulletFree;  // without a bullet in slot 0 only the emitter pass counts
  UpdateBullets();
  // Only the emitter pass counts now: 51 + 1 = 52.
  EXPECT_EQ(Emitters.EmitterTimer[0], 52);
  // Twenty more braking passes at 0.1 each carry the speed well below zero.
  for (int i = 0; i < 20; ++i) UpdateBullets();
  EXPECT_LT(Bullets.BulletSpeed[second], 0.0f);  // no lower limit: it flies back
}

// Cell 0 holds two curling bullets and cell 1 holds one whirling bullet. Each cell's sweep count
// is raised once per pass, however many of its bullets read it.
TEST_F(BulletPass, CurlingBulletsCountTheirCellsTurnsOncePerPass) {
  const int a = Put(0, BulletCurling, 400, 400, 0.0f, 5, 0.0f);
  const int b = Put(1, BulletCurling, 400, 400, 0.0f, 5, 0.0f);
  const int c = BulletEntry(1, 0);  // another cell counts for itself
  PutBullet(c, BulletWhirling, 0, 400, 400, 0.0f, 5, 0.0f);
  UpdateBullets();
  // Two curling bullets still raise cell 0's count only from 0 to 1.
  EXPECT_FLOAT_EQ(Emitters.EmitterSweep[0], 1.0f);
  EXPECT_FLOAT_EQ(Emitters.EmitterSweep[1], 1.0f);
  // 0.020943952 rad is 1.2 degrees. Both curling bullets of the cell turn by the same amount.
  EXPECT_FLOAT_EQ(Bullets.BulletAngle[a], 0.020943952f);
  EXPECT_FLOAT_EQ(Bullets.BulletAngle[b], 0.020943952f);
  // The whirling bullet turns twice as far, 2.4 degrees, on the same count of 1.
  EXPECT_FLOAT_EQ(Bullets.BulletAngle[c], 0.041887905f);
  // The per-cell "already counted" flags are all back at 0 after the pass, so the next pass counts
  // again.
  for (int flag : Bullets.CellTurnCounted) ASSERT_EQ(flag, 0);
  // Counts jumped to late values show the turn shrinking as the sweep grows.
  Emitters.EmitterSweep[0] = 270.0f;
  Emitters.EmitterSweep[1] = 240.0f;
  UpdateBullets();
  // At sweep 270 a curling bullet turns 0.3 degrees. At sweep 240 the whirling bullet turns 0.2
  // degrees.
  EXPECT_FLOAT_EQ(Bullets.BulletAngle[a], 0.020943952f + 0.0052359882f);
  EXPECT_FLOAT_EQ(Bullets.BulletAngle[c], 0.041887905f + 0.0034906587f);
  EXPECT_FLOAT_EQ(Emitters.EmitterSweep[0], 271.0f);
}

// The kept area is x from -80 to 912 and y from -80 to 898, with the edges included. A NaN in
// either coordinate is removed as well.
TEST_F(BulletPass, BulletsLeavingTheBoundsAreRemoved) {
  struct Case {
    float x, y;
    bool stays;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {{-80, 400, true},    {-80.5f, 400, false}, {912, 400, true},
                        {912.5f, 400, false}, {400, -80, true},     {400, -80.5f, false},
                        {400, 898, true},     {400, 898.5f, false}, {nan, 400, false},
                        {400, nan, false}};
  // Speed 0 keeps every bullet exactly where its case puts it when the pass tests the bounds.
  for (int i = 0; i < 10; ++i) Put(i, BulletPlain, cases[i].x, cases[i].y, 0.0f, 5, 0.0f);
  UpdateBullets();
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(Bullets.BulletKind[BulletEntry(0, i)], cases[i].stays ? BulletPlain : BulletFree)
        << "case " << i;
}

// The spark sits on the bar's centre with speed 0. Its size falls by 3 a pass from 255, reaching 0
// after 85 passes, and it is gone on the 86th.
TEST_F(BulletPass, SparksFadeOutAfter86PassesAndNeverHit) {
  const int spark = Put(0, BulletSpark, kBarX, kBarY, 0.0f, 255, 0.0f);
  for (int pass = 1; pass <= 85; ++pass) {
    UpdateBullets();
    ASSERT_EQ(Bullets.BulletKind[spark], BulletSpark) << "pass " << pass;
  }
  UpdateBullets();
  EXPECT_EQ(Bullets.BulletKind[spark], BulletFree);
  EXPECT_EQ(Play.BarHitState, 0);
}

// A bullet hits when its distance to the bar's centre is strictly below size + 2. Size 10 hits at
// 11.99 but not at 12, size 20 hits at 21.9 but not at 22. Size 0 on the centre hits because 0 <
// 2.
TEST_F(BulletPass, CircleHitsAreStrict) {
  struct Case {
    float dx, dy, size;
    bool hits;
  };
  const Case cases[] = {{12, 0, 10, false}, {11.99f, 0, 10, true}, {0, -12, 10, false},
                        {0, 22, 20, false}, {0, 21.9f, 20, true},  {0, 0, 0, true}};
  for (const Case& c : cases) {
    // Each case starts from a fresh fixture, so a hit from an earlier case leaves no hit state
    // behind.
    SetUp();
    const int e = Put(0, BulletPlain, kBarX + c.dx, kBarY + c.dy, 0.0f, c.size, 0.0f);
    UpdateBullets();
    EXPECT_EQ(Play.BarHitState, c.hits ? 1 : 0) << c.dx << ", " << c.dy;
    if (c.hits) {
      EXPECT_EQ(Bullets.BulletKind[e], BulletFree);
      // A bullet that hits is freed and also moved up to y -100.
      EXPECT_FLOAT_EQ(Bullets.BulletY[e], -100.0f);
    } else {
      EXPECT_EQ(Bullets.BulletKind[e], BulletPlain);
    }
  }
}

// At heading 0 and scale 1 a beam covers x within ±325 and y within ±45 of its position, with the
// edges counting. Upright, the two extents swap. Scale 0.2 shortens the length to ±65.
TEST_F(BulletPass, BeamsHitWithTheirEdgesIncluded) {
  struct Case {
    float dx, dy, angle, scale;
    bool hits;
  };
  const float right = 1.5707964f;  // a beam standing upright
  const Case cases[] = {
      {-325, 0, 0, 1, true},     {-325.5f, 0, 0, 1, false}, {325, 0, 0, 1, true},
      {0, -45, 0, 1, true},      {0, 45.5f, 0, 1, false},   {-325, -45, 0, 1, true},
      {0, -325, right, 1, true}, {0, -326, right, 1, false}, {-45, 0, right, 1, true},
      {-65, 0, 0, 0.2f, true},   {-66, 0, 0, 0.2f, false},  {0, 0, 2.0f, 1, true},
  };
  for (const Case& c : cases) {
    SetUp();
    // The beam stands still so that the pass tests it where it was put.
    const int e = Put(0, BulletBeam, kBarX + c.dx, kBarY + c.dy, 0.0f, 5, c.angle, c.scale);
    UpdateBullets();
    EXPECT_EQ(Play.BarHitState, c.hits ? 1 : 0) << c.dx << ", " << c.dy << " at " << c.angle;
    EXPECT_EQ(Bullets.BulletKind[e], BulletBeam);  // a beam is never used up
  }
}

// Each case leaves the bar unhittable. Either the recovery timer is below 80 (79 or 0), or a hit
// state is already set (1 or 3) with the timer at 80. The bullet sits on the centre yet is not
// used up and leaves the state unchanged.
TEST_F(BulletPass, BulletsPassThroughWhileTheBarCannotBeHit) {
  struct Case {
    int recovery, hitState;
  };
  for (const Case c : {Case{79, 0}, Case{0, 0}, Case{80, 1}, Case{80, 3}}) {
    SetUp();
    Play.RecoveryTimer = c.recovery;
    Play.BarHitState = c.hitState;
    const int e = Put(0, BulletPlain, kBarX, kBarY, 0.0f, 10, 0.0f);
    UpdateBullets();
    EXPECT_EQ(Bullets.BulletKind[e], BulletPlain);
    EXPECT_EQ(Play.BarHitState, c.hitState);
  }
}

// The second bullet is placed first, yet the lower entry is the one that hits. The pass walks
// entries in order, and the first hit sets BarHitState to 1, which blocks every later hit in the
// same pass.
TEST_F(BulletPass, OnlyTheFirstBulletOfAPassHits) {
  const int first = BulletEntry(3, 7), second = BulletEntry(200, 0);
  PutBullet(second, BulletPlain, 0, kBarX, kBarY, 0.0f, 10, 0.0f);
  PutBullet(first, BulletPlain, 0, kBarX, kBarY, 0.0f, 10, 0.0f);
  UpdateBullets();
  EXPECT_EQ(Bullets.BulletKind[first], BulletFree);  // the lower cell comes first
  EXPECT_EQ(Bullets.BulletKind[second], BulletPlain);
  EXPECT_EQ(Play.BarHitState, 1);
}

class Laser_ : public BulletTest {
 protected:
  // One running frame's bullet half: the bullet pass, then the laser.
  static void Frame() {
    UpdateBullets();
    RunLaser();
  }
};

// A request (-1) opens the laser at the bar's current x. It then widens over 16 calls, clears its
// column once, and narrows over 16 more calls.
TEST_F(Laser_, ClearsItsColumnOnceWhenFullyOpen) {
  Play.LaserState = -1;
  PlaceBar(400, 700);
  RunLaser();
  EXPECT_EQ(Play.LaserState, 1);
  EXPECT_EQ(Laser.LaserX, 400);
  PlaceBar(100, 700);  // the beam stays where it started
  const int inside = Put(0, BulletPlain, 250, 300, 0.0f, 5, 0.0f);
  const int edge = Put(1, BulletPlain, 550, 300, 0.0f, 5, 0.0f);
  const int outside = Put(2, BulletPlain, 551, 300, 0.0f, 5, 0.0f);
  const int tmpl = Put(3, BulletTemplate, 400, 300, 0.0f, 5, 0.0f);
  int widening = 0;
  while (Play.LaserState == 1) {
    // Nothing is pushed while the beam widens. The column is cleared only on the sixteenth call.
    ASSERT_EQ(Bullets.BulletX[inside], 250.0f);
    RunLaser();
    ++widening;
  }
  EXPECT_EQ(widening, 16);  // half-width 0, 10, .. 150, clearing on the last
  // Bullets within 150 of x 400 are pushed to x 1000. That includes the edge at 550 and the
  // template, but not x 551.
  EXPECT_EQ(Bullets.BulletX[inside], 1000.0f);
  EXPECT_EQ(Bullets.BulletX[edge], 1000.0f);
  EXPECT_EQ(Bullets.BulletX[tmpl], 1000.0f);
  EXPECT_EQ(Bullets.BulletX[outside], 551.0f);
  // x 1000 lies past the 912 bound, so the next bullet pass removes the pushed bullets.
  UpdateBullets();
  EXPECT_EQ(Bullets.BulletKind[inside], BulletFree);
  EXPECT_EQ(Bullets.BulletKind[outside], BulletPlain);
  const int later = Put(4, BulletPlain, 400, 300, 0.0f, 5, 0.0f);  // enters after the clearing
  int narrowing = 0;
  while (Play.LaserState == 2) {
    RunLaser();
    ++narrowing;
  }
  EXPECT_EQ(narrowing, 16);
  EXPECT_EQ(Bullets.BulletX[later], 400.0f);
  EXPECT_EQ(Play.BarHitState, 0);  // the laser never harms the bar
}

// A request frame draws nothing. Each later call draws exactly one picture until the state returns
// to 0, and the 100-frame cap stops an endless loop.
TEST_F(Laser_, DrawsItsBeamFromTheFrameAfterTheRequest) {
  Assets.ImgLogo[kLogoLaser] = LoadTestPicture("ImgLogo18");
  Play.LaserState = -1;
  EXPECT_TRUE(TracedDraws([] { RunLaser(); }).empty());
  int frames = 0;
  while (Play.LaserState != 0 && frames < 100) {
    const std::vector<TraceDraw> draws = TracedDraws([] { RunLaser(); });
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].asset, "ImgLogo18");
    ++frames;
  }
  EXPECT_EQ(frames, 32);  // 16 widening, 16 narrowing
}

// The block's template sits in the laser's column. Once it is pushed to 1000, every later volley
// is born there and removed by the same frame's bullet pass, yet the emitter keeps its schedule
// and still destroys its block.
TEST_F(Laser_, PushesAnEmittersTemplateAwayWhileTheEmitterStillEnds) {
  const int cell = Cell(12, 5), blockKind = 35;  // centre (432, 208), inside the beam's column
  PlaceBar(432, 700);
  Board.CellState[cell] = blockKind;
  StartBlockPattern(4, 1, 12, 5);  // mode 1: ten volleys, ten frames apart
  Play.LaserState = -1;
  int frames = 0, volleysAway = 0;
  while (Emitters.PatternState[cell] != 0 && frames < 200) {
    // The template's place is read before the frame, so a frame counts as "away" only if the
    // template was already pushed when it began.
    const bool templateAway = Bullets.BulletX[BulletEntry(cell, 0)] == 1000.0f;
    Frame();
    ++frames;
    if (templateAway) {
      // The test takes a timer of 0 after the frame as a volley fired during it.
      volleysAway += Emitters.EmitterTimer[cell] == 0;
      ASSERT_TRUE(LiveIn(cell).empty()) << "frame " << frames;  // born away, gone at once
    }
  }
  // Ten volleys ten frames apart fire on frames 0 to 90, and the emitter ends on that last frame,
  // giving 91 frames.
  EXPECT_EQ(frames, 91);
  EXPECT_EQ(volleysAway, 8);  // the laser cleared on frame 16: volleys 20 .. 90
  EXPECT_EQ(Board.CellState[cell], -blockKind);
}

using Bombs_ = BulletTest;

// A hold count of 1 marks a fresh press. HoldV adds one for each further frame the key stays down.
void PressV() { Shell.KeyHoldFrames[KeyV] = 1; }
void HoldV() { Shell.KeyHoldFrames[KeyV] += 1; }

// One template and one plain bullet are put into every seventh cell before the bomb.
TEST_F(Bombs_, SweepsEveryBulletAndCostsOneBomb) {
  SaveRecord.Bombs = 2;
  for (int cell = 0; cell < kGridCells; cell += 7) {
    PutBullet(BulletEntry(cell, 0), BulletTemplate, 0, 300, 300, 1, 5, 0);
    PutBullet(BulletEntry(cell, 1), BulletPlain, 0, 300, 300, 1, 5, 0);
  }
  PressV();
  RunBomb();
  EXPECT_EQ(SaveRecord.Bombs, 1);
  EXPECT_EQ(Play.BombState, 1);
  // After the bomb, every slot's x is 1000, empty slots included, so the next bullet pass removes
  // every live bullet.
  for (float x : Bullets.BulletX) ASSERT_EQ(x, 1000.0f);
  UpdateBullets();
  EXPECT_EQ(LiveCount(), 0);
  EXPECT_EQ(Bullets.BulletKind[0], BulletTemplate);  // templates stay, far away
}

TEST_F(Bombs_, Lasts27FramesDarkening35Blasting27Fading) {
  SaveRecord.Bombs = 3;
  PressV();
  int framesIn[4] = {};
  for (int frame = 0; frame < 200; ++frame) {
    // The state before the call is the state that ran this frame. The only exception is the
    // starting frame, which leaves 0 and already runs state 1.
    const int before = Play.BombState;
    RunBomb();
    const int ran = before == 0 ? Play.BombState : before;  // a start runs state 1 at once
    // A state of 0 after a started bomb means it has ended, so counting stops.
    if (ran == 0) break;
    ++framesIn[ran];
    HoldV();
    if (frame == 40) PressV();  // pressed again while the bomb runs: nothing
  }
  EXPECT_EQ(framesIn[1], 27);
  EXPECT_EQ(framesIn[2], 35);
  EXPECT_EQ(framesIn[3], 27);
  EXPECT_EQ(Play.BombState, 0);
  // Three bombs less one: only the first press, not the one on frame 40, cost a bomb.
  EXPECT_EQ(SaveRecord.Bombs, 2);
  // A press after it ended starts the next one.
  PressV();
  RunBomb();
  EXPECT_EQ(Play.BombState, 1);
  EXPECT_EQ(SaveRecord.Bombs, 1);
}

// On each bomb frame the three circles, the cut-in and five pairs of strips are drawn at one
// shared opacity.
TEST_F(Bombs_, DrawsCirclesThenCutInAndStripsAtItsOpacity) {
  Assets.ImgLogo[kLogoBombCutIn] = LoadTestPicture("ImgLogo14");
  Assets.ImgLogo[kLogoBombStrip] = LoadTestPicture("ImgLogo15");
  Assets.ImgLogo[kLogoBombCircle] = LoadTestPicture("ImgLogo16");
  SaveRecord.Bombs = 1;
  PressV();
  const std::vector<TraceDraw> start = TracedDraws([] { RunBomb(); });
  HoldV();
  const std::vector<TraceDraw> next = TracedDraws([] { RunBomb(); });
  std::vector<std::string> expected = {"ImgLogo16", "ImgLogo16", "ImgLogo16", "ImgLogo14"};
  for (int k = 0; k < 5; ++k) expected.insert(expected.end(), {"ImgLogo15", "ImgLogo15"});
  // Both frames must draw the same sequence of pictures. The opacity is 0 on the starting frame
  // and 10 on the next.
  for (const auto* frame : {&start, &next}) {
    std::vector<std::string> names;
    for (const TraceDraw& d : *frame) {
      names.push_back(d.asset);
      EXPECT_EQ(d.alpha, frame == &start ? 0 : 10);  // darkening: the pictures at BombTimer
    }
    EXPECT_EQ(names, expected);
  }
  // The size check comes before the indexing, so start[5] is never read out of range.
  ASSERT_EQ(start.size(), expected.size());
  EXPECT_FLOAT_EQ(start[0].x, 200.0f);
  EXPECT_FLOAT_EQ(start[2].y, 300.0f);
  EXPECT_FLOAT_EQ(start[3].y, 200.0f);  // the cut-in, rising 2 pixels a frame
  EXPECT_FLOAT_EQ(next[3].y, 198.0f);
  EXPECT_NEAR(start[5].angle, 1.5707964f, 1e-6);  // the strip along x 180 stands upright
  EXPECT_FLOAT_EQ(start[5].x, 180.0f);
}

// No bomb is started either with no bombs left or with V held since an earlier frame, and no bomb
// is spent.
TEST_F(Bombs_, NeedsABombAndAFreshPress) {
  SaveRecord.Bombs = 0;
  PressV();
  RunBomb();
  EXPECT_EQ(Play.BombState, 0);
  EXPECT_EQ(SaveRecord.Bombs, 0);
  SaveRecord.Bombs = 1;
  Shell.KeyHoldFrames[KeyV] = 2;  // held since an earlier frame
  RunBomb();
  EXPECT_EQ(Play.BombState, 0);
  EXPECT_EQ(SaveRecord.Bombs, 1);
}

// The bomb sweeps the emitter's template along with everything else. Every later volley is then
// born at x 1000 and removed, yet the emitter fires its full count and destroys its block.
TEST_F(Bombs_, AnEmitterFiringThroughABombStillEnds) {
  SaveRecord.Bombs = 1;
  const int cell = Cell(3, 3), blockKind = 38;
  Board.CellState[cell] = blockKind;
  StartBlockPattern(7, 7, 3, 3);  // mode 4: 54 volleys, 3 frames apart
  PressV();
  int frames = 0;
  int bombFrames = 0;
  while (Emitters.PatternState[cell] != 0 && frames < 400) {
    // Each frame runs the bullet pass, which also steps the emitters, before the bomb. On frame 0
    // the first volley is therefore still alive when the bomb starts.
    UpdateBullets();
    // From the bomb's first frame on, every volley is born where it vanishes, during the bomb and
    // after it, since the template went with the rest.
    if (frames > 0) {
      ASSERT_TRUE(LiveIn(cell).empty()) << "frame " << frames;
    }
    RunBomb();
    bombFrames += Play.BombState != 0;
    HoldV();
    ++frames;
  }
  // 54 volleys three frames apart: the last fires on frame 159 and ends the emitter, so the loop
  // runs 160 times.
  EXPECT_EQ(frames, 3 * 53 + 1);
  // The bomb's 27 + 35 + 27 = 89 frames end well before frame 160.
  EXPECT_LT(bombFrames, frames);  // the emitter outlived the bomb
  EXPECT_EQ(Board.CellState[cell], -blockKind);
}

}  // namespace
