// The software back end's canvas against SDL's software renderer, which drew the game before:
// the same random draws on both, pixel by pixel. Copies (plain, scaled, cut by the clip
// rectangle or the canvas's edge, with every blend) and right-angle turns and mirrors must be
// identical; triangles must cover the same pixels, colours within one step of rounding.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "platform/soft_canvas.h"
#include "platform/soft_triangles.h"

namespace {

constexpr int kW = 512, kH = 384;

// SDL's software renderer on a surface, and a canvas of the same size.
class SoftCanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_Init(0), 0);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_TRUE(surface_);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_TRUE(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    canvas_.pixels = pixels_.data();
    canvas_.width = kW;
    canvas_.height = kH;
    canvas_.pitch = kW;
  }
  void TearDown() override {
    for (SDL_Texture* t : textures_) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    SDL_Quit();
  }

  // A picture of random colours; with transparency, some pixels transparent black, some
  // opaque, the rest in between, and transparent black margins that a large picture trims.
  struct TestPicture {
    Picture picture;
    SDL_Texture* texture;
  };
  TestPicture MakePicture(int w, int h, bool alpha, bool trimmed = false) {
    std::vector<uint32_t> whole(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const uint32_t a = !alpha ? 255 : rng_() % 5 == 0 ? 0 : rng_() % 3 == 0 ? 255 : rng_() % 256;
        const bool margin = trimmed && (x < 7 + y % 5 || x >= w - 3);
        whole[static_cast<size_t>(y) * w + x] = a == 0 || margin ? 0 : (a << 24) | (rng_() & 0xFFFFFF);
      }
    }
    TestPicture t;
    Picture& p = t.picture;
    p.width = w;
    p.height = h;
    p.hasAlpha = alpha;
    EXPECT_TRUE(p.memory.Allocate(whole.size() * 4));
    if (trimmed) {
      size_t cursor = 0;
      for (int y = 0; y < h; ++y) {
        const int begin = 7 + y % 5, end = w - 3;
        std::copy(&whole[static_cast<size_t>(y) * w + begin], &whole[static_cast<size_t>(y) * w + end],
                  p.pixels() + cursor);
        p.rows.push_back({static_cast<uint32_t>(cursor), static_cast<uint16_t>(begin),
                          static_cast<uint16_t>(end)});
        cursor += static_cast<size_t>(end - begin);
      }
    } else {
      std::copy(whole.begin(), whole.end(), p.pixels());
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        whole.data(), w, h, 32, w * 4, alpha ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888);
    t.texture = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    textures_.push_back(t.texture);
    return t;
  }

  void Clear() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 30, 60, 90, 255);
    SDL_RenderClear(renderer_);
    canvas_.clip = {0, 0, kW, kH};
    CanvasClear(canvas_, 0x1E3C5A);
  }
  void SetClip(PixelRect clip) {
    SDL_Rect r = {clip.x, clip.y, clip.w, clip.h};
    SDL_RenderSetClipRect(renderer_, &r);
    canvas_.clip = clip;
  }
  // The kit's blend of a draw: blending when faded or when the transparency is honoured.
  Blend BlendFor(TestPicture& t, int alpha, bool transparent) {
    Blend b;
    b.alpha = alpha;
    b.on = alpha < 255 || (transparent && t.picture.hasAlpha);
    b.pixelAlpha = b.on && t.picture.hasAlpha;
    SDL_SetTextureBlendMode(t.texture, b.on ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureAlphaMod(t.texture, static_cast<Uint8>(alpha));
    return b;
  }

  struct Difference {
    int pixels = 0, coverage = 0, most = 0;
  };
  // Where the two pictures differ: pixels, pixels painted by one only, the largest channel step.
  Difference Compare() {
    SDL_RenderFlush(renderer_);
    Difference d;
    for (int y = 0; y < kH; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) +
                                                          static_cast<size_t>(y) * surface_->pitch);
      for (int x = 0; x < kW; ++x) {
        const uint32_t a = row[x] & 0xFFFFFF, b = pixels_[static_cast<size_t>(y) * kW + x] & 0xFFFFFF;
        if (a == b) continue;
        ++d.pixels;
        if (a == 0x1E3C5A || b == 0x1E3C5A) ++d.coverage;
        for (int shift = 0; shift < 24; shift += 8)
          d.most = std::max(d.most, std::abs(static_cast<int>(a >> shift & 255) -
                                             static_cast<int>(b >> shift & 255)));
      }
    }
    return d;
  }

  std::mt19937 rng_{5};
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::vector<SDL_Texture*> textures_;
  std::vector<uint32_t> pixels_ = std::vector<uint32_t>(size_t{kW} * kH);
  Canvas canvas_;
};

TEST_F(SoftCanvasTest, CopiesMatchSdlsSoftwareRenderer) {
  TestPicture pictures[] = {MakePicture(37, 23, false), MakePicture(40, 32, true),
                            MakePicture(300, 40, true, true)};
  const int alphas[] = {255, 255, 200, 128, 30};
  for (int round = 0; round < 60; ++round) {
    Clear();
    if (round % 3 != 0) SetClip({50, 40, 300, 250});
    for (int k = 0; k < 25; ++k) {
      TestPicture& t = pictures[rng_() % 3];
      const Blend blend = BlendFor(t, alphas[rng_() % 5], rng_() % 4 != 0);
      PixelRect src = {0, 0, t.picture.width, t.picture.height};
      if (rng_() % 3 == 0) src = {3, 2, src.w - 7, src.h - 5};
      const SDL_Rect s = {src.x, src.y, src.w, src.h};
      // Positions partly off the canvas, scales from a third to three times; whole and half
      // scales put the clip's cut on half a texel, where SDL's rounding shows.
      const int x = static_cast<int>(rng_() % (kW + 80)) - 60, y = static_cast<int>(rng_() % (kH + 80)) - 60;
      const float simple[] = {1.0f, 2.0f, 0.5f, 1.5f};
      const float scale = rng_() % 2 == 0 ? simple[rng_() % 4]
                                          : 0.3f + static_cast<float>(rng_() % 270) / 100;
      const PixelRect dst = {x, y, static_cast<int>(src.w * scale), static_cast<int>(src.h * scale)};
      const SDL_Rect d = {dst.x, dst.y, dst.w, dst.h};
      SDL_RenderCopy(renderer_, t.texture, &s, &d);
      CanvasCopyScaled(canvas_, t.picture, src, dst, blend);
    }
    const Difference d = Compare();
    EXPECT_EQ(d.pixels, 0) << "round " << round << ", largest step " << d.most;
  }
}

TEST_F(SoftCanvasTest, RightAngleTurnsAndMirrorsMatchSdl) {
  TestPicture pictures[] = {MakePicture(24, 18, false), MakePicture(24, 18, true)};
  for (TestPicture& t : pictures) {
    for (int alpha : {255, 128}) {
      for (double degrees : {0.0, 90.0, 180.0, 270.0}) {
        for (bool mirror : {false, true}) {
          if (degrees == 0.0 && !mirror) continue;
          Clear();
          const Blend blend = BlendFor(t, alpha, true);
          const SDL_FRect d = {200.4f, 100.7f, 24, 18};
          const SDL_FPoint centre = {12, 9};
          SDL_RenderCopyExF(renderer_, t.texture, nullptr, &d, degrees, &centre,
                            mirror ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
          CanvasCopyTurned(canvas_, t.picture, {0, 0, 24, 18}, {200, 100, 24, 18}, degrees, 12, 9,
                           mirror, blend);
          EXPECT_EQ(Compare().pixels, 0) << degrees << " degrees, mirror " << mirror << ", alpha "
                                         << alpha << ", transparency " << t.picture.hasAlpha;
        }
      }
    }
  }
}

// SDL turns by other angles with its own sampling; the canvas takes the texel under each pixel
// centre, so a turn too small to move any centre across a texel edge draws the plain copy.
TEST_F(SoftCanvasTest, TurnedCopiesSampleUnderThePixelCentres) {
  TestPicture t = MakePicture(40, 30, true);
  const Blend blend = BlendFor(t, 255, true);
  Clear();
  CanvasCopy(canvas_, t.picture, {0, 0, 40, 30}, 100, 80, blend);
  const std::vector<uint32_t> plain = pixels_;
  Clear();
  CanvasCopyTurned(canvas_, t.picture, {0, 0, 40, 30}, {100, 80, 40, 30}, 0.01, 20, 15, false,
                   blend);
  EXPECT_EQ(pixels_, plain);
  // A half turn is the picture upside down and mirrored.
  Clear();
  CanvasCopyTurned(canvas_, t.picture, {0, 0, 40, 30}, {100, 80, 40, 30}, 180.0, 20, 15, false,
                   blend);
  const std::vector<uint32_t> halfTurn = pixels_;
  Clear();
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x)
      CanvasCopy(canvas_, t.picture, {39 - x, 29 - y, 1, 1}, 100 + x, 80 + y, blend);
  EXPECT_EQ(pixels_, halfTurn);
}

// Any angle and any size keep a turned copy inside the clip rectangle: a small canvas lies in a
// frame of guard pixels, its clip inside it, and everything outside the clip must keep the guard's
// colour. A tiny turn makes one per-pixel step tiny and the row's span in floating point huge. An
// angle that is not a finite number draws nothing; every finite one draws what has a size to show.
TEST_F(SoftCanvasTest, TurnedCopiesOfAnyAngleAndSizeStayInsideTheClip) {
  constexpr int kFrame = 48, kCanvasW = 160, kCanvasH = 120;
  constexpr int kPitch = kCanvasW + 2 * kFrame, kRows = kCanvasH + 2 * kFrame;
  constexpr uint32_t kGuard = 0xFF123456u;
  const PixelRect clip = {20, 15, 120, 90};
  std::vector<uint32_t> frame(size_t{kPitch} * kRows);
  Canvas canvas;
  canvas.pixels = frame.data() + size_t{kFrame} * kPitch + kFrame;
  canvas.width = kCanvasW;
  canvas.height = kCanvasH;
  canvas.pitch = kPitch;
  canvas.clip = clip;
  TestPicture t = MakePicture(24, 18, false);
  Blend faded;
  faded.on = true;
  faded.alpha = 128;

  using Limits = std::numeric_limits<double>;
  const double angles[] = {0.0,  1e-7, 1e-8, 1e-30, Limits::denorm_min(), -1e-8, 45.0,
                           90.0, 270.0, 1e6, 1e30, Limits::quiet_NaN(), Limits::infinity(),
                           -Limits::infinity()};
  enum class Drawn { Some, None, Either };
  struct Size {
    const char* name;
    PixelRect dst;
    float centreX, centreY;
    Drawn drawn;  // for a finite angle
  };
  constexpr int kMax = std::numeric_limits<int>::max();
  const Size sizes[] = {
      {"as it is", {68, 51, 24, 18}, 12, 9, Drawn::Some},
      {"doubled", {56, 42, 48, 36}, 24, 18, Drawn::Some},
      {"one pixel", {80, 60, 1, 1}, 0.5f, 0.5f, Drawn::Some},
      {"none", {80, 60, 0, 0}, 0, 0, Drawn::None},
      {"negative", {92, 69, -24, -18}, -12, -9, Drawn::None},
      {"covering the canvas", {-119920, -89940, 240000, 180000}, 120000, 90000, Drawn::Some},
      {"the largest int", {80, 60, kMax, kMax}, 0, 0, Drawn::Either},
      {"a far pivot", {68, 51, 24, 18}, 3e38f, -3e38f, Drawn::Either},
      {"a pivot that is not a number", {68, 51, 24, 18}, std::nanf(""), 9, Drawn::None},
  };
  for (const Size& size : sizes) {
    for (const double degrees : angles) {
      for (const Blend& blend : {Blend{}, faded}) {
        SCOPED_TRACE(testing::Message() << size.name << ", " << degrees << " degrees, "
                                        << (blend.on ? "faded" : "opaque"));
        std::fill(frame.begin(), frame.end(), kGuard);
        CanvasCopyTurned(canvas, t.picture, {0, 0, 24, 18}, size.dst, degrees, size.centreX,
                         size.centreY, false, blend);
        int outside = 0, changed = 0;
        for (int y = 0; y < kRows; ++y) {
          for (int x = 0; x < kPitch; ++x) {
            const int cx = x - kFrame, cy = y - kFrame;
            const bool inClip = cx >= clip.x && cx < clip.x + clip.w && cy >= clip.y &&
                                cy < clip.y + clip.h;
            if (frame[static_cast<size_t>(y) * kPitch + x] == kGuard) continue;
            ++(inClip ? changed : outside);
          }
        }
        EXPECT_EQ(outside, 0);
        const Drawn expected = std::isfinite(degrees) ? size.drawn : Drawn::None;
        if (expected == Drawn::Some) {
          EXPECT_GT(changed, 0);
        } else if (expected == Drawn::None) {
          EXPECT_EQ(changed, 0);
        }
      }
    }
  }
}

TEST_F(SoftCanvasTest, TrianglesCoverWhatSdlCovers) {
  for (int round = 0; round < 20; ++round) {
    Clear();
    for (int k = 0; k < 30; ++k) {
      SDL_Vertex v[3];
      Vertex2D w[3];
      for (int j = 0; j < 3; ++j) {
        // Corners off the canvas too, whole and fractional.
        float x = static_cast<float>(static_cast<int>(rng_() % 700) - 90) + (rng_() % 100) / 100.0f;
        float y = static_cast<float>(static_cast<int>(rng_() % 560) - 90) + (rng_() % 100) / 100.0f;
        const Uint8 r = rng_() % 256, g = rng_() % 256, b = rng_() % 256;
        v[j] = {{x, y}, {r, g, b, 255}, {0, 0}};
        w[j] = {x, y, r, g, b, 255, 0, 0};
      }
      SDL_RenderGeometry(renderer_, nullptr, v, 3, nullptr, 0);
      CanvasTriangles(canvas_, w, 3, nullptr, {});
    }
    const Difference d = Compare();
    EXPECT_EQ(d.coverage, 0) << "round " << round;
    EXPECT_LE(d.most, 1) << "round " << round;
  }
}

}  // namespace
