/*
 * Encodes and decodes replay files: a 64-byte header of the magic, thirteen little-endian words
 * and a CRC-32 of the bytes before it, followed by one zlib stream of tagged sections.
 * CheckedHeader validates the header for both the header-only and the full decode; DecodeReplay
 * then caps and inflates the stream, and SplitSections cuts it into sections. EncodeReplay writes
 * the same layout, and the file helpers open only regular files through raw_file.
 */
#include "data/replay_file.h"

#include <unistd.h>
#include <zlib.h>

#include <cstring>

#include "data/little_endian.h"
#include "data/raw_file.h"

namespace {

constexpr uint8_t kMagic[8] = {'M', 'I', 'R', 'U', 'R', 'E', 'P', 0x1A};
constexpr size_t kSectionHeadBytes = 8;
// zlib cannot expand data by more than about 1032 to 1: a header claiming more is damaged.
constexpr uint64_t kMaxExpansion = 1032;

// Byte offsets of the header words; bytes 48 to 59 are reserved and must be zero, and the CRC-32
// at 60 covers bytes 0 to 59.
enum HeaderOffset : size_t {
  OffFormat = 8,
  OffGame = 12,
  OffContent = 16,
  OffFlags = 20,
  OffStage = 24,
  OffResult = 28,
  OffScore = 32,
  OffPasses = 36,
  OffPayload = 40,
  OffPacked = 44,
  OffCrc = 60,
};

uint32_t U32(const uint8_t* p) { return static_cast<uint32_t>(ReadLe32(p)); }
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  uint8_t b[4];
  WriteLe32(b, static_cast<int32_t>(v));
  out.insert(out.end(), b, b + 4);
}

uint32_t Crc32(const uint8_t* bytes, size_t size) {
  return static_cast<uint32_t>(crc32(0, bytes, static_cast<uInt>(size)));
}

ReplayReadError CheckedHeader(const uint8_t* bytes, size_t size, ReplayHeader& h,
                              uint32_t& payload, uint32_t& packed) {
  // A file shorter than the magic, or without it, is NotAReplay; only a file that has the magic
  // can be Damaged.
  if (size < sizeof kMagic || std::memcmp(bytes, kMagic, sizeof kMagic) != 0)
    return ReplayReadError::NotAReplay;
  if (size < kReplayHeaderBytes) return ReplayReadError::Damaged;
  // The version is judged before the CRC, so a file of another format version reports
  // ForeignVersion even if its header differs.
  if (const uint32_t version = U32(bytes + OffFormat);
      version < kReplayOldestFormatVersion || version > kReplayFormatVersion)
    return ReplayReadError::ForeignVersion;
  if (Crc32(bytes, OffCrc) != U32(bytes + OffCrc)) return ReplayReadError::Damaged;
  h.formatVersion = U32(bytes + OffFormat);
  h.gameVersion = U32(bytes + OffGame);
  h.contentHash = U32(bytes + OffContent);
  h.flags = U32(bytes + OffFlags);
  h.stageIndex = ReadLe32(bytes + OffStage);
  h.result = ReadLe32(bytes + OffResult);
  h.score = ReadLe32(bytes + OffScore);
  h.passes = U32(bytes + OffPasses);
  payload = U32(bytes + OffPayload);
  packed = U32(bytes + OffPacked);
  // Range checks on the decoded words: only the one known flag bit may be set, and the result must
  // be one of the five ReplayResult values.
  if (h.passes > kReplayMaxPasses || h.result < ReplayUnfinished || h.result > ReplayLeftPlay ||
      (h.flags & ~uint32_t{ReplayBulletsHarmless}) != 0 || !ReplayStageKnown(h.stageIndex))
    return ReplayReadError::Damaged;
  for (size_t off = OffPacked + 4; off < OffCrc; ++off)
    if (bytes[off] != 0) return ReplayReadError::Damaged;
  return ReplayReadError::None;
}

// Each section is a 4-byte tag, a 4-byte little-endian length and that many bytes. A truncated
// head, a length past the end, a 33rd section or a repeated tag is Damaged; the length is compared
// with what remains, so at + length cannot overflow.
ReplayReadError SplitSections(const std::vector<uint8_t>& payload, ReplayData& replay) {
  size_t at = 0;
  while (at < payload.size()) {
    if (payload.size() - at < kSectionHeadBytes ||
        replay.sections.size() >= static_cast<size_t>(kReplayMaxSections))
      return ReplayReadError::Damaged;
    ReplaySection section;
    std::memcpy(section.tag, payload.data() + at, 4);
    const uint32_t length = U32(payload.data() + at + 4);
    at += kSectionHeadBytes;
    if (length > payload.size() - at || replay.Find(section.tag)) return ReplayReadError::Damaged;
    section.bytes.assign(payload.begin() + static_cast<ptrdiff_t>(at),
                         payload.begin() + static_cast<ptrdiff_t>(at + length));
    at += length;
    replay.sections.push_back(std::move(section));
  }
  return ReplayReadError::None;
}

}  // namespace

const ReplaySection* ReplayData::Find(const char tag[4]) const {
  for (const ReplaySection& s : sections)
    if (std::memcmp(s.tag, tag, 4) == 0) return &s;
  return nullptr;
}

// Appends without looking for the tag; a replay holding one tag twice is refused by SplitSections
// when read back.
void ReplayData::Add(const char tag[4], std::vector<uint8_t> bytes) {
  ReplaySection section;
  std::memcpy(section.tag, tag, 4);
  section.bytes = std::move(bytes);
  sections.push_back(std::move(section));
}

ReplayReadError DecodeReplayHeader(const uint8_t* bytes, size_t size, ReplayHeader& header) {
  uint32_t payload = 0, packed = 0;
  return CheckedHeader(bytes, size, header, payload, packed);
}

ReplayReadError DecodeReplay(const uint8_t* bytes, size_t size, ReplayData& replay) {
  // Starts from an empty ReplayData so sections from an earlier use are never kept.
  replay = ReplayData{};
  uint32_t payloadSize = 0, packedSize = 0;
  if (ReplayReadError e = CheckedHeader(bytes, size, replay.header, payloadSize, packedSize);
      e != ReplayReadError::None)
    return e;
  // Every size is capped before allocating. The packed size must be exactly what follows the
  // header, and the payload may be at most 1032 times it, so 100 packed bytes allow at most
  // 103200.
  if (packedSize != size - kReplayHeaderBytes || payloadSize == 0 ||
      payloadSize > kReplayMaxPayloadBytes || payloadSize > kMaxExpansion * packedSize)
    return ReplayReadError::Damaged;
  std::vector<uint8_t> payload(payloadSize);
  uLongf produced = payloadSize;
  uLong consumed = packedSize;
  // The inflated data must fill the payload exactly and use up every packed byte, or the file is
  // Damaged.
  if (uncompress2(payload.data(), &produced, bytes + kReplayHeaderBytes, &consumed) != Z_OK ||
      produced != payloadSize || consumed != packedSize)
    return ReplayReadError::Damaged;
  return SplitSections(payload, replay);
}

bool EncodeReplay(const ReplayData& replay, std::vector<uint8_t>& out) {
  std::vector<uint8_t> payload;
  for (const ReplaySection& s : replay.sections) {
    payload.insert(payload.end(), s.tag, s.tag + 4);
    PutU32(payload, static_cast<uint32_t>(s.bytes.size()));
    payload.insert(payload.end(), s.bytes.begin(), s.bytes.end());
  }
  uLongf packedSize = compressBound(payload.size());
  std::vector<uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, payload.data(), payload.size(), Z_BEST_COMPRESSION) !=
      Z_OK)
    return false;
  const ReplayHeader& h = replay.header;
  out.assign(kMagic, kMagic + sizeof kMagic);
  for (uint32_t v : {h.formatVersion, h.gameVersion, h.contentHash, h.flags,
                     static_cast<uint32_t>(h.stageIndex), static_cast<uint32_t>(h.result),
                     static_cast<uint32_t>(h.score), h.passes,
                     static_cast<uint32_t>(payload.size()), static_cast<uint32_t>(packedSize), 0u,
                     0u, 0u})
    PutU32(out, v);
  // At this point out holds 60 bytes, so the CRC covers exactly what CheckedHeader checks.
  PutU32(out, Crc32(out.data(), out.size()));
  out.insert(out.end(), packed.begin(), packed.begin() + static_cast<ptrdiff_t>(packedSize));
  return true;
}

ReplayReadError ReadReplayFileBytes(const char* path, std::vector<uint8_t>& bytes) {
  uint64_t size = 0;
  const int fd = OpenRegularFile(path, size);
  if (fd < 0) return ReplayReadError::Unreadable;
  // The size cap is checked before resizing; a file that shrinks after the stat fails the exact
  // read and is Unreadable.
  bool ok = size <= kReplayMaxFileBytes;
  if (ok) {
    bytes.resize(static_cast<size_t>(size));
    ok = ReadFileAt(fd, 0, bytes.data(), bytes.size());
  }
  close(fd);
  return ok ? ReplayReadError::None : ReplayReadError::Unreadable;
}

bool LooksLikeReplayFile(const char* path) {
  uint64_t size = 0;
  const int fd = OpenRegularFile(path, size);
  if (fd < 0) return false;
  uint8_t head[sizeof kMagic];
  const bool ok = size >= sizeof head && ReadFileAt(fd, 0, head, sizeof head) &&
                  std::memcmp(head, kMagic, sizeof head) == 0;
  close(fd);
  return ok;
}

const char* ReplayResultName(int32_t result) {
  switch (result) {
    case ReplayCleared: return "clear";
    case ReplayGameOver: return "game over";
    case ReplayQuit: return "quit";
    case ReplayLeftPlay: return "error screen";
    default: return "unfinished";
  }
}
