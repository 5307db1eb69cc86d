/*
 * Expands an archive entry. ArchiveDecompress checks the header's sizes against the caller's
 * expected size and the stored size. ArchiveDecodeTokens then rebuilds the bytes from the token
 * stream and fails on any token that would read past the input, write past the output or copy from
 * before its start.
 */
#include "data/archive_decompress.h"

#include <cstring>

#include "data/archive_format.h"

bool ArchiveDecodeTokens(const uint8_t* in, size_t inSize, uint8_t marker, uint8_t* out,
                         size_t outSize) {
  size_t ip = 0, op = 0;
  while (ip < inSize) {
    // A run of literals up to the next marker is copied in one go.
    const void* next = std::memchr(in + ip, marker, inSize - ip);
    // With no marker left, everything remaining is literal.
    size_t run = next ? size_t(static_cast<const uint8_t*>(next) - (in + ip)) : inSize - ip;
    if (run > 0) {
      // `outSize - op` cannot underflow because `op` never exceeds `outSize`.
      if (run > outSize - op) return false;
      std::memcpy(out + op, in + ip, run);
      ip += run;
      op += run;
      continue;
    }
    // At a marker.
    if (inSize - ip < 2) return false;
    // A marker must be followed by at least one more byte.
    uint8_t c = in[ip + 1];
    ip += 2;
    if (c == marker) {
      if (op == outSize) return false;
      out[op++] = marker;
      continue;
    }
    // Undoes the encoder's shift over the marker's value.
    uint32_t code = c > marker ? c - 1u : c;
    uint32_t length = code >> 3;
    if (code & kTokenLongFlag) {
      if (ip == inSize) return false;
      length |= uint32_t(in[ip++]) << 5;
    }
    length += kTokenMinLength;
    uint32_t distanceBytes = (code & 3) + 1;
    // Size code 3 would mean four distance bytes, which the encoder never writes.
    if (distanceBytes > 3 || inSize - ip < distanceBytes) return false;
    uint32_t distance = 0;
    for (uint32_t i = 0; i < distanceBytes; ++i) distance |= uint32_t(in[ip++]) << (8 * i);
    distance += 1;
    // A copy may not reach back before the start of the output or run past its end.
    if (distance > op || length > outSize - op) return false;
    uint8_t* dst = out + op;
    const uint8_t* src = dst - distance;
    if (distance >= length) {
      std::memcpy(dst, src, length);
    } else {
      // Copying byte by byte repeats a pattern: distance 1 with length 5 writes the last byte five
      // times.
      for (uint32_t i = 0; i < length; ++i) dst[i] = src[i];  // overlapping: repeats the tail
    }
    op += length;
  }
  // Short output is also a failure: the tokens must fill exactly `outSize` bytes.
  return op == outSize;
}

bool ArchiveDecompress(const uint8_t* packed, size_t packedSize, uint32_t expectedSize,
                       std::vector<uint8_t>& out) {
  if (packedSize < kArchivePackedHeaderBytes) return false;
  if (ReadLe32(packed + kArchivePackedUnpackedSize) != expectedSize) return false;
  if (ReadLe32(packed + kArchivePackedPackedSize) != packedSize) return false;
  // Sizes the token stream could not produce are refused before any memory is allocated.
  size_t tokens = packedSize - kArchivePackedHeaderBytes;
  if (expectedSize > kArchiveMaxEntrySize || expectedSize > tokens * kArchiveMaxExpansion)
    return false;
  out.resize(expectedSize);
  return ArchiveDecodeTokens(packed + kArchivePackedHeaderBytes, tokens,
                             packed[kArchivePackedMarker], out.data(), out.size());
}
