/*
 * Packs each pass's input as a record of what changed since the pass before, and unpacks such
 * records, refusing bytes the packer could not have written. A record is a flag byte followed, in
 * flag order, by toggled key numbers, zig-zag varint mouse steps, the new buttons and the pass's
 * sound answers. Both sides carry the previous pass, so records decode only in order, starting
 * from an all-zero PassInput.
 */
#include "data/pass_input.h"

namespace {

enum PassFlag : uint8_t {
  KeysChanged = 1,
  MouseXChanged = 2,
  MouseYChanged = 4,
  ButtonsChanged = 8,
  SoundAnswered = 16,
};
// The OR of all five flags; a flag byte with any other bit set is damage.
constexpr uint8_t kKnownFlags = 31;

// Maps signed steps to unsigned so small moves of either sign stay short: 0, -1, 1, -2 become 0,
// 1, 2, 3, and -3 becomes 5.
uint32_t ZigZag(int32_t v) {
  return (static_cast<uint32_t>(v) << 1) ^ static_cast<uint32_t>(v >> 31);
}
int32_t UnZigZag(uint32_t v) { return static_cast<int32_t>(v >> 1) ^ -static_cast<int32_t>(v & 1); }

// Writes seven bits per byte, low bits first, with the top bit set on every byte but the last, so
// 300 becomes 0xAC 0x02; returns the byte count.
size_t PutVarint(uint8_t* out, uint32_t v) {
  size_t n = 0;
  while (v >= 0x80) {
    out[n++] = static_cast<uint8_t>(v | 0x80);
    v >>= 7;
  }
  out[n++] = static_cast<uint8_t>(v);
  return n;
}

// One bit per call, rounded up to whole bytes: 9 calls take 2.
int AnswerBytes(int calls) { return (calls + 7) / 8; }

}  // namespace

bool PassPacker::Append(const PassInput& pass) {
  // The record is built here first, so a pass that does not fit leaves the buffer and previous_
  // untouched.
  uint8_t record[kPackedPassMaxBytes];
  size_t n = 1;
  uint8_t flags = 0;
  uint8_t changed[32];
  int toggled = 0;
  for (int b = 0; b < 32; ++b) {
    changed[b] = pass.keys[b] ^ previous_.keys[b];
    toggled += __builtin_popcount(changed[b]);
  }
  if (toggled) {
    flags |= KeysChanged;
    n += PutVarint(record + n, static_cast<uint32_t>(toggled));
    for (int b = 0; b < 32; ++b)
      for (int bit = 0; bit < 8; ++bit)
        if (changed[b] >> bit & 1) record[n++] = static_cast<uint8_t>(8 * b + bit);
  }
  if (pass.mouseX != previous_.mouseX) {
    flags |= MouseXChanged;
    n += PutVarint(record + n, ZigZag(pass.mouseX - previous_.mouseX));
  }
  if (pass.mouseY != previous_.mouseY) {
    flags |= MouseYChanged;
    n += PutVarint(record + n, ZigZag(pass.mouseY - previous_.mouseY));
  }
  if (pass.buttons != previous_.buttons) {
    flags |= ButtonsChanged;
    record[n++] = pass.buttons;
  }
  if (pass.soundCalls > 0) {
    flags |= SoundAnswered;
    record[n++] = pass.soundCalls;
    for (int b = 0; b < AnswerBytes(pass.soundCalls); ++b)
      record[n++] = static_cast<uint8_t>(pass.soundAnswers >> (8 * b));
  }
  record[0] = flags;
  if (n > capacity_ - size_) return false;
  for (size_t i = 0; i < n; ++i) buffer_[size_ + i] = record[i];
  size_ += n;
  previous_ = pass;
  previous_.soundCalls = 0;
  previous_.soundAnswers = 0;
  return true;
}

bool PassUnpacker::ReadByte(uint8_t& out) {
  if (position_ >= size_) return false;
  out = data_[position_++];
  return true;
}

bool PassUnpacker::ReadVarint(uint32_t& out) {
  out = 0;
  for (int shift = 0; shift < 32; shift += 7) {
    uint8_t b;
    if (!ReadByte(b)) return false;
    out |= static_cast<uint32_t>(b & 0x7F) << shift;
    // A last byte of 0 after others would be a longer spelling of a shorter value, which PutVarint
    // never writes.
    if (!(b & 0x80)) return b != 0 || shift == 0;  // the shortest form only
  }
  return false;
}

bool PassUnpacker::ReadStep(int32_t& coordinate, int limit) {
  uint32_t z;
  // Zero is refused because a step is written only when the coordinate changed.
  if (!ReadVarint(z) || z == 0) return false;
  const int64_t moved = static_cast<int64_t>(coordinate) + UnZigZag(z);
  if (moved < 0 || moved >= limit) return false;
  coordinate = static_cast<int32_t>(moved);
  return true;
}

bool PassUnpacker::Next(PassInput& pass) {
  if (damaged_ || position_ == size_) return false;
  uint8_t flags = 0;
  ReadByte(flags);
  if (flags & ~kKnownFlags) return Fail();
  PassInput next = current_;
  next.soundCalls = 0;
  next.soundAnswers = 0;
  if (flags & KeysChanged) {
    uint32_t count;
    if (!ReadVarint(count) || count < 1 || count > 256) return Fail();
    int last = -1;
    for (uint32_t i = 0; i < count; ++i) {
      uint8_t key;
      if (!ReadByte(key) || key <= last) return Fail();  // ascending, each key once
      last = key;
      next.SetKey(key, !next.KeyDown(key));
    }
  }
  if ((flags & MouseXChanged) && !ReadStep(next.mouseX, kReplayMouseWidth)) return Fail();
  if ((flags & MouseYChanged) && !ReadStep(next.mouseY, kReplayMouseHeight)) return Fail();
  if (flags & ButtonsChanged) {
    if (!ReadByte(next.buttons) || next.buttons > 3 || next.buttons == current_.buttons)
      return Fail();
  }
  if (flags & SoundAnswered) {
    if (!ReadByte(next.soundCalls) || next.soundCalls < 1 ||
        next.soundCalls > kPassSoundAnswersMax)
      return Fail();
    for (int b = 0; b < AnswerBytes(next.soundCalls); ++b) {
      uint8_t byte;
      if (!ReadByte(byte)) return Fail();
      next.soundAnswers |= static_cast<uint32_t>(byte) << (8 * b);
    }
    if (next.soundCalls < 32 && (next.soundAnswers >> next.soundCalls) != 0) return Fail();
  }
  current_ = next;
  pass = next;
  return true;
}
