// The input of one pass as a replay keeps it (the keys the frame loop polled, the mouse, and the
// answers of SndIsPlaying), and its packed form: one change list per pass against the pass before
// (docs/replay-format.md). Packing and unpacking allocate nothing.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kPassSoundAnswersMax = 32;
constexpr int kReplayMouseWidth = 1024, kReplayMouseHeight = 768;

struct PassInput {
  uint8_t keys[32] = {};  // bit (k % 8) of byte k / 8: kit key k down
  int32_t mouseX = 0, mouseY = 0;  // 0..1023, 0..767
  uint8_t buttons = 0;             // bit 0 left, bit 1 right
  uint8_t soundCalls = 0;          // SndIsPlaying calls in the pass, 0..32
  uint32_t soundAnswers = 0;       // bit i: the answer to call i

  bool KeyDown(int key) const { return (keys[key >> 3] >> (key & 7)) & 1; }
  void SetKey(int key, bool down) {
    const uint8_t bit = static_cast<uint8_t>(1u << (key & 7));
    keys[key >> 3] = down ? keys[key >> 3] | bit : keys[key >> 3] & ~bit;
  }
};

// The most bytes one packed pass takes (every key toggled, the widest mouse steps, 32 answers).
constexpr size_t kPackedPassMaxBytes = 1 + 2 + 256 + 3 + 3 + 1 + 1 + 4;

// Appends packed passes to a buffer of fixed capacity.
class PassPacker {
 public:
  PassPacker(uint8_t* buffer, size_t capacity) : buffer_(buffer), capacity_(capacity) {}
  // False, with nothing written, when the pass does not fit.
  bool Append(const PassInput& pass);
  size_t size() const { return size_; }

 private:
  uint8_t* buffer_;
  size_t capacity_;
  size_t size_ = 0;
  PassInput previous_;
};

// Reads packed passes back, refusing anything the packer cannot have written.
class PassUnpacker {
 public:
  PassUnpacker(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  // False at the end of the data or on damage (then `Damaged` says which).
  bool Next(PassInput& pass);
  bool AtEnd() const { return position_ == size_; }
  bool Damaged() const { return damaged_; }

 private:
  bool Fail() {
    damaged_ = true;
    return false;
  }
  bool ReadByte(uint8_t& out);
  bool ReadVarint(uint32_t& out);
  // A mouse step: not 0, and landing within 0..limit-1.
  bool ReadStep(int32_t& coordinate, int limit);

  const uint8_t* data_;
  size_t size_;
  size_t position_ = 0;
  bool damaged_ = false;
  PassInput current_;
};
