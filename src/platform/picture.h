// A decoded picture as the kit holds it: 32-bit pixels 0xAARRGGBB (SDL's ARGB8888; the alpha byte
// means nothing for an opaque picture), in memory of its own that is never zero-filled. Large
// pictures may keep their rows packed: the transparent black pixels (0x00000000) at either end of
// a row are not stored, and rows with the same stored pixels share them, which holds the tall
// ending picture in about an eighth of its size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Memory for pixels. Blocks of kPixelMapMinBytes and more are mapped from the system, placed so
// that each whole 2 MiB of them may be a huge page where the system offers transparent huge pages
// (fewer page faults while a picture is written); smaller ones come from the heap. Move-only.
class PixelMemory {
 public:
  PixelMemory() = default;
  PixelMemory(PixelMemory&& other) noexcept;
  PixelMemory& operator=(PixelMemory&& other) noexcept;
  PixelMemory(const PixelMemory&) = delete;
  PixelMemory& operator=(const PixelMemory&) = delete;
  ~PixelMemory();

  // Replaces the block by one of `bytes` bytes (contents undefined); false when the system has none.
  bool Allocate(size_t bytes);
  // Gives the part past `bytes` back to the system (whole pages of a mapped block).
  void Shrink(size_t bytes);
  // Makes the system provide the pages of the first `bytes` of a mapped block at once, in one
  // call, rather than one page fault at a time as they are first written.
  void Populate(size_t bytes);
  void Release();
  uint8_t* data() const { return data_; }
  size_t size() const { return size_; }

 private:
  uint8_t* data_ = nullptr;
  size_t size_ = 0;
  size_t mapped_ = 0;     // bytes mapped, 0 for a heap block
  size_t populated_ = 0;  // bytes of a mapped block populated
};

constexpr size_t kPixelMapMinBytes = 256 * 1024;

// The stored part of one row: pixels [begin, end) of the row lie at pixels() + offset.
struct RowSpan {
  uint32_t offset;
  uint16_t begin, end;
};

struct Picture {
  int width = 0, height = 0;
  bool hasAlpha = false;
  PixelMemory memory;
  std::vector<RowSpan> rows;  // empty when every row is stored whole, row y at y * width

  const uint32_t* pixels() const { return reinterpret_cast<const uint32_t*>(memory.data()); }
  uint32_t* pixels() { return reinterpret_cast<uint32_t*>(memory.data()); }
  bool Packed() const { return !rows.empty(); }
  // Row y: returns p such that p[x] is pixel x for begin <= x < end; the rest is 0x00000000.
  const uint32_t* Row(int y, int& begin, int& end) const {
    if (rows.empty()) {
      begin = 0;
      end = width;
      return pixels() + static_cast<size_t>(y) * width;
    }
    const RowSpan& r = rows[static_cast<size_t>(y)];
    begin = r.begin;
    end = r.end;
    return pixels() + r.offset - r.begin;
  }
  uint32_t At(int x, int y) const {
    int begin, end;
    const uint32_t* row = Row(y, begin, end);
    return x >= begin && x < end ? row[x] : 0u;
  }
};
