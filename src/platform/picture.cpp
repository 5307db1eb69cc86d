#include "platform/picture.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

constexpr size_t kHugePage = size_t{2} << 20;

size_t PageSize() {
  static const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  return page;
}

size_t RoundUp(size_t n, size_t to) { return (n + to - 1) / to * to; }

// Maps `bytes`, starting on a 2 MiB boundary when the block holds at least one huge page, and
// asks for huge pages there. Returns the block and the bytes mapped.
uint8_t* MapPixels(size_t bytes, size_t& mapped) {
  mapped = RoundUp(bytes, PageSize());
  if (mapped < kHugePage) {
    void* p = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return p == MAP_FAILED ? nullptr : static_cast<uint8_t*>(p);
  }
  // Map a huge page more than needed, then give back what lies before the first boundary and
  // after the block.
  const size_t span = mapped + kHugePage;
  void* p = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return nullptr;
  auto* start = static_cast<uint8_t*>(p);
  auto* aligned = reinterpret_cast<uint8_t*>(RoundUp(reinterpret_cast<uintptr_t>(start), kHugePage));
  if (aligned > start) munmap(start, static_cast<size_t>(aligned - start));
  const size_t tail = static_cast<size_t>(start + span - (aligned + mapped));
  if (tail > 0) munmap(aligned + mapped, tail);
#ifdef MADV_HUGEPAGE
  madvise(aligned, mapped, MADV_HUGEPAGE);  // only a hint: without huge pages nothing changes
#endif
  return aligned;
}

}  // namespace

PixelMemory::PixelMemory(PixelMemory&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      mapped_(std::exchange(other.mapped_, 0)),
      populated_(std::exchange(other.populated_, 0)) {}

PixelMemory& PixelMemory::operator=(PixelMemory&& other) noexcept {
  if (this != &other) {
    Release();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    mapped_ = std::exchange(other.mapped_, 0);
    populated_ = std::exchange(other.populated_, 0);
  }
  return *this;
}

PixelMemory::~PixelMemory() { Release(); }

bool PixelMemory::Allocate(size_t bytes) {
  Release();
  if (bytes == 0) return true;
  if (bytes >= kPixelMapMinBytes) {
    data_ = MapPixels(bytes, mapped_);
    if (!data_) mapped_ = 0;
  } else {
    data_ = static_cast<uint8_t*>(std::malloc(bytes));
  }
  if (!data_) return false;
  size_ = bytes;
  return true;
}

void PixelMemory::Shrink(size_t bytes) {
  if (bytes >= size_) return;
  size_ = bytes;
  if (mapped_ == 0) return;
  const size_t keep = RoundUp(bytes, PageSize());
  if (keep < mapped_) {
    munmap(data_ + keep, mapped_ - keep);
    mapped_ = keep;
    populated_ = std::min(populated_, keep);
  }
  if (mapped_ == 0) data_ = nullptr;
}

void PixelMemory::Populate(size_t bytes) {
  const size_t end = std::min(RoundUp(std::min(bytes, size_), PageSize()), mapped_);
  if (end <= populated_) return;
#ifdef MADV_POPULATE_WRITE
  // Only a hint as well: where the system cannot, the pages come as they are written.
  madvise(data_ + populated_, end - populated_, MADV_POPULATE_WRITE);
#endif
  populated_ = end;
}

void PixelMemory::Release() {
  if (data_) {
    if (mapped_ > 0)
      munmap(data_, mapped_);
    else
      std::free(data_);
  }
  data_ = nullptr;
  size_ = 0;
  mapped_ = 0;
  populated_ = 0;
}
