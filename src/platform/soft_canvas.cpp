#include "platform/soft_canvas.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "platform/soft_blend.h"

namespace {

// The widest canvas a scaled draw keeps a column table for (the back buffer is 1024 wide).
constexpr int kMaxCanvasWidth = 4096;

enum class Op { Replace, Constant, PixelAlpha, PixelAlphaFaded };

Op OpOf(const Blend& blend) {
  if (!blend.on) return Op::Replace;
  if (!blend.pixelAlpha) return blend.alpha >= 255 ? Op::Replace : Op::Constant;
  return blend.alpha >= 255 ? Op::PixelAlpha : Op::PixelAlphaFaded;
}

// `count` source pixels over `dest` with SDL's blend: as its software renderer blends unscaled
// copies (turned ones included: it turns a picture into one of its own first), or, `stretched`,
// as its scaled copies do, rounding every blend as a pixel alpha scaled by the opacity (the
// kit's opaque pictures have alpha 255 in every pixel, so this holds for them too).
template <Op op, bool stretched>
void BlendRow(uint32_t* dest, const uint32_t* source, int count, uint32_t alpha) {
  if constexpr (op == Op::Replace)
    std::copy(source, source + count, dest);
  else if constexpr (stretched || op == Op::PixelAlphaFaded)
    soft_blend::RowFaded(dest, source, count, op == Op::PixelAlpha ? 255 : alpha);
  else if constexpr (op == Op::Constant)
    soft_blend::RowConstant(dest, source, count, alpha);
  else
    soft_blend::RowPixelAlpha(dest, source, count);
}

// The visible part of `rect`, or an empty rectangle.
PixelRect Clipped(const Canvas& canvas, PixelRect rect) {
  const int x0 = std::max(rect.x, canvas.clip.x), y0 = std::max(rect.y, canvas.clip.y);
  const int x1 = std::min(rect.x + rect.w, canvas.clip.x + canvas.clip.w);
  const int y1 = std::min(rect.y + rect.h, canvas.clip.y + canvas.clip.h);
  return x1 > x0 && y1 > y0 ? PixelRect{x0, y0, x1 - x0, y1 - y0} : PixelRect{};
}

bool Empty(const PixelRect& r) { return r.w <= 0 || r.h <= 0; }

// Row `sy` of the picture from column `sx` on, `count` pixels to `dest`. Pixels outside the
// row's stored span are transparent black: skipped when blending, black when replacing.
template <Op op>
void CopyRow(uint32_t* dest, const Picture& picture, int sx, int sy, int count, uint32_t alpha) {
  int begin, end;
  const uint32_t* row = picture.Row(sy, begin, end);
  const int from = std::clamp(begin - sx, 0, count), to = std::clamp(end - sx, from, count);
  if constexpr (op == Op::Replace) {
    std::fill(dest, dest + from, 0u);
    std::fill(dest + to, dest + count, 0u);
  }
  BlendRow<op, false>(dest + from, row + sx + from, to - from, alpha);
}

template <Op op>
void CopyRows(Canvas& canvas, const Picture& picture, PixelRect src, PixelRect visible, int x,
              int y, uint32_t alpha) {
  for (int row = 0; row < visible.h; ++row) {
    uint32_t* dest = canvas.pixels + static_cast<size_t>(visible.y + row) * canvas.pitch + visible.x;
    CopyRow<op>(dest, picture, src.x + visible.x - x, src.y + visible.y - y + row, visible.w,
                alpha);
  }
}

// 16.16 nearest-texel sampling over a stretch of `dest` pixels showing `source` texels: the
// texel under pixel i, counted from the stretch's start.
struct Stepper {
  uint64_t step;
  Stepper(int source, int dest) : step((static_cast<uint64_t>(source) << 16) / dest) {}
  int At(int i) const { return static_cast<int>((step / 2 + step * static_cast<uint64_t>(i)) >> 16); }
};

// SDL scales a picture that reaches past the canvas's edge into a picture of its own first and
// blends that unscaled; one inside the canvas it blends as it scales.
template <Op op, bool stretched>
void ScaledRows(Canvas& canvas, const Picture& picture, PixelRect src, PixelRect dst,
                PixelRect visible, uint32_t alpha) {
  int columns[kMaxCanvasWidth];
  uint32_t texels[kMaxCanvasWidth];
  const Stepper across(src.w, dst.w), down(src.h, dst.h);
  for (int i = 0; i < visible.w; ++i) columns[i] = src.x + across.At(visible.x - dst.x + i);
  int* const end = columns + visible.w;
  for (int row = 0; row < visible.h; ++row) {
    int spanBegin, spanEnd;
    const uint32_t* source =
        picture.Row(src.y + down.At(visible.y - dst.y + row), spanBegin, spanEnd);
    uint32_t* dest = canvas.pixels + static_cast<size_t>(visible.y + row) * canvas.pitch + visible.x;
    // The columns are in order: those showing the row's stored span lie together.
    const int from = static_cast<int>(std::lower_bound(columns, end, spanBegin) - columns);
    const int to = static_cast<int>(std::lower_bound(columns + from, end, spanEnd) - columns);
    if constexpr (op == Op::Replace) {
      std::fill(dest, dest + from, 0u);
      std::fill(dest + to, dest + visible.w, 0u);
    }
    for (int i = from; i < to; ++i) texels[i] = source[columns[i]];
    BlendRow<op, stretched>(dest + from, texels + from, to - from, alpha);
  }
}

template <Op op>
void TurnedRows(Canvas& canvas, const Picture& picture, PixelRect src, PixelRect box,
                const double (&origin)[2], const double (&stepX)[2], const double (&stepY)[2],
                bool mirror, uint32_t alpha) {
  constexpr double kOne = 65536.0;
  uint32_t texels[kMaxCanvasWidth];
  const int64_t maxU = int64_t{src.w} << 16, maxV = int64_t{src.h} << 16;
  const int64_t du = std::llround(stepX[0] * kOne), dv = std::llround(stepX[1] * kOne);
  for (int row = 0; row < box.h; ++row) {
    const int y = box.y + row;
    // Texel position of pixel centre (box.x + 0.5, y + 0.5).
    const double u0 = origin[0] + stepY[0] * (y + 0.5) + stepX[0] * (box.x + 0.5);
    const double v0 = origin[1] + stepY[1] * (y + 0.5) + stepX[1] * (box.x + 0.5);
    // The columns where 0 <= u < w and 0 <= v < h, found in floating point, then kept to those
    // whose fixed-point texel really lies inside.
    double lo = 0, hi = box.w;
    auto limit = [&](double start, double step, double size) {
      if (step == 0) {
        if (!(start >= 0 && start < size)) hi = lo;
        return;
      }
      double a = -start / step, b = (size - start) / step;
      if (a > b) std::swap(a, b);
      lo = std::max(lo, std::floor(a));
      hi = std::min(hi, std::ceil(b) + 1);
    };
    limit(u0, stepX[0], src.w);
    limit(v0, stepX[1], src.h);
    // A tiny step puts the span's ends far beyond any int: they become ints only once known to
    // lie within the box.
    if (!(lo < hi)) continue;
    const int first = static_cast<int>(std::clamp(lo, 0.0, static_cast<double>(box.w)));
    const int last = static_cast<int>(std::clamp(hi, 0.0, static_cast<double>(box.w)));
    if (first >= last) continue;
    int64_t u = std::llround(u0 * kOne) + du * first, v = std::llround(v0 * kOne) + dv * first;
    uint32_t* dest = canvas.pixels + static_cast<size_t>(y) * canvas.pitch + box.x;
    // Pixels whose texel lies outside the picture show nothing: transparent when blending,
    // untouched when replacing.
    for (int i = first; i < last; ++i, u += du, v += dv) {
      const bool inside = u >= 0 && v >= 0 && u < maxU && v < maxV;
      const int tx = static_cast<int>(u >> 16), ty = static_cast<int>(v >> 16);
      const uint32_t texel =
          inside ? picture.At(src.x + (mirror ? src.w - 1 - tx : tx), src.y + ty) : 0u;
      if constexpr (op == Op::Replace) {
        if (inside) dest[i] = texel;
      } else {
        texels[i] = texel;
      }
    }
    if constexpr (op != Op::Replace)
      BlendRow<op, false>(dest + first, texels + first, last - first, alpha);
  }
}

// A stretched draw that the clip rectangle cuts keeps the part of `src` that SDL's scaled blit
// keeps: both rectangles cut in proportion, their edges rounded to whole pixels.
void ClipScaled(const PixelRect& clip, PixelRect& src, PixelRect& dst) {
  auto round = [](double v) { return static_cast<int>(std::floor(v + 0.5)); };
  // One axis: the destination's span [d0, d1) against the clip's [c, c + size), the source's
  // [s0, s1) cut by the same share; then both rounded at their ends.
  auto cut = [&](int& d, int& dSize, int& s, int& sSize, int c, int size) {
    const double k = static_cast<double>(dSize) / sSize;
    double d0 = d - c, d1 = d0 + dSize, s0 = s, s1 = s + sSize;
    if (d0 < 0) {
      s0 -= d0 / k;
      d0 = 0;
    }
    if (d1 > size) {
      s1 -= (d1 - size) / k;
      d1 = size;
    }
    d = round(d0 + c);
    dSize = round(d1 + c) - d;
    s = round(s0);
    sSize = round(s1) - s;
  };
  cut(dst.x, dst.w, src.x, src.w, clip.x, clip.w);
  cut(dst.y, dst.h, src.y, src.h, clip.y, clip.h);
}

template <typename Body>
void ForOp(const Blend& blend, Body body) {
  switch (OpOf(blend)) {
    case Op::Replace: body(std::integral_constant<Op, Op::Replace>{}); break;
    case Op::Constant: body(std::integral_constant<Op, Op::Constant>{}); break;
    case Op::PixelAlpha: body(std::integral_constant<Op, Op::PixelAlpha>{}); break;
    case Op::PixelAlphaFaded: body(std::integral_constant<Op, Op::PixelAlphaFaded>{}); break;
  }
}

}  // namespace

void CanvasClear(Canvas& canvas, uint32_t rgb) {
  for (int y = 0; y < canvas.height; ++y) {
    uint32_t* row = canvas.pixels + static_cast<size_t>(y) * canvas.pitch;
    std::fill(row, row + canvas.width, rgb | 0xFF000000u);
  }
}

void CanvasFill(Canvas& canvas, PixelRect rect, uint32_t rgb, int alpha) {
  const PixelRect visible = Clipped(canvas, rect);
  if (Empty(visible) || alpha <= 0) return;
  const uint32_t colour = rgb | 0xFF000000u;
  for (int y = visible.y; y < visible.y + visible.h; ++y) {
    uint32_t* row = canvas.pixels + static_cast<size_t>(y) * canvas.pitch + visible.x;
    if (alpha >= 255)
      std::fill(row, row + visible.w, colour);
    else
      for (int i = 0; i < visible.w; ++i) row[i] = BlendFaded(colour, row[i], alpha);
  }
}

void CanvasCopy(Canvas& canvas, const Picture& picture, PixelRect src, int x, int y, Blend blend) {
  const PixelRect visible = Clipped(canvas, {x, y, src.w, src.h});
  if (Empty(visible) || (blend.on && blend.alpha <= 0)) return;
  ForOp(blend, [&](auto op) {
    CopyRows<decltype(op)::value>(canvas, picture, src, visible, x, y, blend.alpha);
  });
}

void CanvasCopyScaled(Canvas& canvas, const Picture& picture, PixelRect src, PixelRect dst,
                      Blend blend) {
  if (Empty(src) || Empty(dst) || (blend.on && blend.alpha <= 0)) return;
  if (dst.w == src.w && dst.h == src.h)
    return CanvasCopy(canvas, picture, src, dst.x, dst.y, blend);
  PixelRect visible = Clipped(canvas, dst);
  if (Empty(visible)) return;
  const bool inside = dst.x >= 0 && dst.y >= 0 && dst.x + dst.w <= canvas.width &&
                      dst.y + dst.h <= canvas.height;
  if (inside && (visible.w != dst.w || visible.h != dst.h)) {
    ClipScaled(canvas.clip, src, dst);
    visible = Clipped(canvas, dst);
    if (Empty(src) || Empty(visible)) return;
  }
  visible.w = std::min(visible.w, kMaxCanvasWidth);
  ForOp(blend, [&](auto op) {
    if (inside)
      ScaledRows<decltype(op)::value, true>(canvas, picture, src, dst, visible, blend.alpha);
    else
      ScaledRows<decltype(op)::value, false>(canvas, picture, src, dst, visible, blend.alpha);
  });
}

void CanvasCopyTurned(Canvas& canvas, const Picture& picture, PixelRect src, PixelRect dst,
                      double degrees, float centreX, float centreY, bool mirror, Blend blend) {
  if (Empty(src) || Empty(dst) || (blend.on && blend.alpha <= 0)) return;
  // An angle or a pivot that is not a number, or infinite, turns the picture nowhere.
  if (!std::isfinite(degrees) || !std::isfinite(centreX) || !std::isfinite(centreY)) return;
  const double radians = degrees * (3.14159265358979323846 / 180.0);
  const double c = std::cos(radians), s = std::sin(radians);
  const double px = dst.x + centreX, py = dst.y + centreY;
  // The corners turned clockwise about the pivot give the box to visit.
  double minX = 1e30, minY = 1e30, maxX = -1e30, maxY = -1e30;
  for (int k = 0; k < 4; ++k) {
    const double ox = (k & 1 ? static_cast<double>(dst.x) + dst.w : dst.x) - px,
                 oy = (k & 2 ? static_cast<double>(dst.y) + dst.h : dst.y) - py;
    const double qx = px + ox * c - oy * s, qy = py + ox * s + oy * c;
    minX = std::min(minX, qx);
    maxX = std::max(maxX, qx);
    minY = std::min(minY, qy);
    maxY = std::max(maxY, qy);
  }
  const double limit = 1e6;  // far beyond any canvas: nothing there is visible
  if (!(minX > -limit && maxX < limit && minY > -limit && maxY < limit)) return;
  const int bx = static_cast<int>(std::floor(minX)), by = static_cast<int>(std::floor(minY));
  PixelRect box = Clipped(canvas, {bx, by, static_cast<int>(std::ceil(maxX)) - bx + 1,
                                         static_cast<int>(std::ceil(maxY)) - by + 1});
  if (Empty(box)) return;
  box.w = std::min(box.w, kMaxCanvasWidth);
  // A canvas point q comes from the untouched rectangle's point p = pivot + R(-angle)(q - pivot);
  // in texels, u = (p.x - dst.x) * src.w / dst.w and v likewise.
  const double kx = static_cast<double>(src.w) / dst.w, ky = static_cast<double>(src.h) / dst.h;
  const double stepX[2] = {c * kx, -s * ky};  // per canvas pixel to the right
  const double stepY[2] = {s * kx, c * ky};   // per canvas pixel down
  const double origin[2] = {(px - dst.x) * kx - (px * stepX[0] + py * stepY[0]),
                            (py - dst.y) * ky - (px * stepX[1] + py * stepY[1])};
  // SDL turns an opaque picture into one with alpha 255 in every pixel before it blends it, as
  // the kit's opaque pictures already are: its opacity then blends as a faded pixel alpha.
  if (blend.on) blend.pixelAlpha = true;
  ForOp(blend, [&](auto op) {
    TurnedRows<decltype(op)::value>(canvas, picture, src, box, origin, stepX, stepY, mirror,
                                    blend.alpha);
  });
}
