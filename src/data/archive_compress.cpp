/*
 * Compresses one archive entry into a header plus a token stream. Matcher keeps hash chains of
 * earlier positions and finds the match that saves the most bytes. TokenWriter escapes literals
 * and encodes copies around a marker byte. ArchiveCompress walks the input with one step of lazy
 * matching, inserting each position it passes before the next search. It gives up as soon as the
 * output would be no smaller than the input.
 */
#include "data/archive_compress.h"

#include <algorithm>
#include <array>

#include "data/archive_format.h"

namespace {

constexpr int kMinHashBits = 10;  // the hash table grows with the input up to 2^20 heads
constexpr int kMaxHashBits = 20;
constexpr int kMaxChain = 32;          // candidates tried per position
constexpr uint32_t kGoodLength = 128;  // a match this long ends the search
constexpr uint32_t kNoPos = 0xFFFFFFFFu;

// A multiplicative hash of four bytes: the top `bits` bits of the product index the head table.
uint32_t Hash4(const uint8_t* p, int bits) {
  return (ReadLe32(p) * 2654435761u) >> (32 - bits);
}

// The least frequent byte has to be doubled the fewest times as a literal. If several bytes tie,
// min_element picks the lowest byte value.
uint8_t LeastFrequentByte(const uint8_t* data, size_t size) {
  std::array<size_t, 256> count{};
  for (size_t i = 0; i < size; ++i) ++count[data[i]];
  return uint8_t(std::min_element(count.begin(), count.end()) - count.begin());
}

// The distance is stored minus one: 256 needs 1 byte and 257 needs 2.
uint32_t DistanceBytes(uint32_t distance) {
  uint32_t d = distance - 1;
  return d < 0x100 ? 1 : d < 0x10000 ? 2 : 3;
}

// Bytes of the token for a match (marker, code, optional length byte, distance).
uint32_t MatchCost(uint32_t length, uint32_t distance) {
  // For example, a short-form length at distance 1 costs 2 + 0 + 1 = 3 bytes.
  return 2 + (length - kTokenMinLength >= kTokenShortLengths ? 1 : 0) + DistanceBytes(distance);
}

struct Match {
  uint32_t length = 0, distance = 0;
  // The number of literal bytes replaced minus the token's size. For example, 10 bytes in a 4-byte
  // token save 6, while a match no longer than its token saves 0 or less.
  int Saving() const { return length ? int(length) - int(MatchCost(length, distance)) : 0; }
};

// Hash chains over the positions seen so far, within the longest back distance.
class Matcher {
 public:
  // The ring `prev_` is the smallest power of two no smaller than min(size, kTokenMaxDistance),
  // and `pos & mask_` indexes it. The head table grows from 2^10 until it reaches the input size,
  // up to 2^20: an input of 5000 bytes gives 13 bits.
  Matcher(const uint8_t* data, size_t size) : data_(data), size_(size) {
    size_t window = 1;
    while (window < std::min<size_t>(size, kTokenMaxDistance)) window <<= 1;
    mask_ = window - 1;
    while (hashBits_ < kMaxHashBits && (size_t(1) << hashBits_) < size) ++hashBits_;
    head_.assign(size_t(1) << hashBits_, kNoPos);
    prev_.assign(window, kNoPos);
  }

  void Insert(size_t pos) {
    // Hash4 reads four bytes, so the last three positions are never hashed.
    if (pos + 4 > size_) return;
    uint32_t h = Hash4(data_ + pos, hashBits_);
    prev_[pos & mask_] = head_[h];
    head_[h] = uint32_t(pos);
  }

  // The match at `pos` that saves the most bytes (positions before `pos` must be inserted).
  Match Best(size_t pos) const {
    // An empty Match (length 0) means no match; its Saving is 0.
    Match best;
    if (pos + kTokenMinLength > size_) return best;
    size_t limit = std::min<size_t>(kTokenMaxLength, size_ - pos);
    uint32_t cand = head_[Hash4(data_ + pos, hashBits_)];
    for (int chain = 0; chain < kMaxChain && cand != kNoPos; ++chain) {
      size_t distance = pos - cand;
      // An older candidate cannot be encoded, or its ring slot may already hold a newer position,
      // so the walk stops.
      if (distance > kTokenMaxDistance || distance > mask_ + 1) break;
      // A candidate that differs at best.length cannot beat the current best, so it is skipped
      // without comparing.
      if (data_[cand + best.length] == data_[pos + best.length] || best.length == 0) {
        size_t n = 0;
        while (n < limit && data_[cand + n] == data_[pos + n]) ++n;
        Match m{uint32_t(n), uint32_t(distance)};
        if (n >= kTokenMinLength && m.Saving() > best.Saving()) best = m;
        // A match that reaches the limit or kGoodLength is taken without walking the chain
        // further.
        if (n == limit || n >= kGoodLength) break;
      }
      uint32_t next = prev_[cand & mask_];
      // The chain must move strictly backwards; a newer position in the slot means the older link
      // was overwritten.
      if (next == kNoPos || next >= cand) break;  // the ring slot was reused by a newer position
      cand = next;
    }
    return best;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t mask_;
  int hashBits_ = kMinHashBits;
  std::vector<uint32_t> head_, prev_;
};

class TokenWriter {
 public:
  TokenWriter(std::vector<uint8_t>& out, uint8_t marker) : out_(out), marker_(marker) {}

  void Literal(uint8_t b) {
    out_.push_back(b);
    // A marker byte in the data is written twice, and the decoder reads that pair as one literal.
    if (b == marker_) out_.push_back(marker_);
  }

  void Copy(uint32_t length, uint32_t distance) {
    uint32_t l = length - kTokenMinLength;
    uint32_t d = distance - 1;
    uint32_t sizeCode = DistanceBytes(distance) - 1;
    bool longForm = l >= kTokenShortLengths;
    // The code holds the low five bits of the length above the long flag and the distance-size
    // code.
    uint32_t code = ((l & 31) << 3) | (longForm ? kTokenLongFlag : 0) | sizeCode;
    out_.push_back(marker_);
    // Codes from the marker's value up are shifted by one, so a code byte never equals the marker,
    // which would mean a doubled literal.
    out_.push_back(uint8_t(code >= marker_ ? code + 1 : code));
    if (longForm) out_.push_back(uint8_t(l >> 5));
    // The distance follows in 1 to 3 bytes, low byte first.
    for (uint32_t i = 0; i <= sizeCode; ++i) out_.push_back(uint8_t(d >> (8 * i)));
  }

 private:
  std::vector<uint8_t>& out_;
  uint8_t marker_;
};

}  // namespace

bool ArchiveCompress(const uint8_t* data, size_t size, std::vector<uint8_t>& packed) {
  packed.clear();
  if (size == 0 || size > kArchiveMaxEntrySize) return false;
  uint8_t marker = LeastFrequentByte(data, size);
  // Space is kept for the header, which is filled in only after the token stream is complete.
  packed.resize(kArchivePackedHeaderBytes);
  packed.reserve(size);
  TokenWriter tokens(packed, marker);
  Matcher matcher(data, size);
  size_t pos = 0;
  Match current = matcher.Best(pos);
  // The loop stops early once the output is as large as the input, since compression has then
  // already failed.
  while (pos < size && packed.size() < size) {
    if (current.Saving() <= 0) {
      tokens.Literal(data[pos]);
      matcher.Insert(pos++);
      current = matcher.Best(pos);
      continue;
    }
    // One step of lazy matching: a better match one byte later wins over this one.
    matcher.Insert(pos);
    // `pos` goes into the chains first, so the search from pos + 1 can use it.
    Match later = matcher.Best(pos + 1);
    // Deferring costs a literal, so the later match must save at least two bytes more.
    if (later.Saving() > current.Saving() + 1) {
      tokens.Literal(data[pos++]);
      current = later;
      continue;
    }
    tokens.Copy(current.length, current.distance);
    // `pos` was already inserted; this inserts the rest of the match and leaves `pos` just past
    // it.
    for (size_t end = pos + current.length; ++pos < end;) matcher.Insert(pos);
    current = matcher.Best(pos);
  }
  if (packed.size() >= size) {
    packed.clear();
    return false;
  }
  WriteLe32(packed.data() + kArchivePackedUnpackedSize, uint32_t(size));
  WriteLe32(packed.data() + kArchivePackedPackedSize, uint32_t(packed.size()));
  packed[kArchivePackedMarker] = marker;
  return true;
}
