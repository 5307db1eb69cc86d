/*
 * Converts bullet shape files between raw bytes and BulletShape, and reads one from the data
 * folder. Every value is a little-endian 32-bit word assembled one byte at a time, so the layout
 * does not depend on the host's byte order, and floats travel as their bit patterns.
 * ReadBulletShapeFile builds the name with BulletShapePath, turns it into a full path with
 * DataFilePath, reads at most 5600 bytes and passes however many arrived to DecodeBulletShape,
 * which accepts a short file.
 */
#include "play/shape_file.h"

#include <cstdio>
#include <cstring>

#include "data/raw_file.h"
#include "data/stage_names.h"
#include "platform/kit.h"

namespace {

uint32_t ReadWord(const uint8_t* bytes, size_t size, size_t offset) {
  uint32_t word = 0;
  for (size_t i = 0; i < 4; ++i)
    if (offset + i < size) word |= static_cast<uint32_t>(bytes[offset + i]) << (8 * i);
  return word;
}

void WriteWord(uint8_t* out, size_t offset, uint32_t word) {
  // The last word written, the final angle, ends at 4800 + 796 + 4 = 5600, the end of the buffer.
  for (size_t i = 0; i < 4; ++i) out[offset + i] = static_cast<uint8_t>(word >> (8 * i));
}

float WordToFloat(uint32_t word) {
  float value;
  // memcpy moves the bit pattern between the two types without breaking aliasing rules.
  std::memcpy(&value, &word, sizeof value);
  return value;
}

uint32_t FloatToWord(float value) {
  uint32_t word;
  std::memcpy(&word, &value, sizeof word);
  return word;
}

}  // namespace

void DecodeBulletShape(const uint8_t* bytes, size_t size, BulletShape& shape) {
  // A null buffer is decoded as an empty file, so every slot gets kind 0 and zero values.
  if (!bytes) size = 0;
  for (size_t i = 0; i < kShapeBullets; ++i) {
    // Slot i of each array lies 4 * i bytes into it: slot 3's speed is bytes 3212 to 3215.
    const size_t at = 4 * i;
    const int32_t kind = static_cast<int32_t>(ReadWord(bytes, size, kShapeKindOffset + at));
    shape.kind[i] = kind >= 0 && kind <= 8 ? kind : 0;
    shape.image[i] = static_cast<int32_t>(ReadWord(bytes, size, kShapeImageOffset + at));
    shape.speed[i] = WordToFloat(ReadWord(bytes, size, kShapeSpeedOffset + at));
    shape.size[i] = WordToFloat(ReadWord(bytes, size, kShapeSizeOffset + at));
    shape.angle[i] = WordToFloat(ReadWord(bytes, size, kShapeAngleOffset + at));
  }
}

void EncodeBulletShape(const BulletShape& shape, uint8_t out[kShapeFileBytes]) {
  // Zeroing first leaves the two unused arrays at 1600 and 2400 as zeros.
  std::memset(out, 0, kShapeFileBytes);
  for (size_t i = 0; i < kShapeBullets; ++i) {
    const size_t at = 4 * i;
    WriteWord(out, kShapeKindOffset + at, static_cast<uint32_t>(shape.kind[i]));
    WriteWord(out, kShapeImageOffset + at, static_cast<uint32_t>(shape.image[i]));
    WriteWord(out, kShapeSpeedOffset + at, FloatToWord(shape.speed[i]));
    WriteWord(out, kShapeSizeOffset + at, FloatToWord(shape.size[i]));
    WriteWord(out, kShapeAngleOffset + at, FloatToWord(shape.angle[i]));
  }
}

bool BulletShapePath(int argument, char* path, size_t pathSize) {
  if (argument < 0 || argument >= kShapeFileCount || !path) return false;
  const int written = std::snprintf(path, pathSize, "%s", ShapeFileName(kShapeSlotFirst + argument));
  // A negative result or a truncated name (written at least pathSize) both give false, so the
  // caller never gets a cut-off path.
  return written > 0 && static_cast<size_t>(written) < pathSize;
}

// Read through the system's descriptors, which, unlike the C streams, allocate nothing: a shape
// is read on a block hit in the middle of a play.
bool ReadBulletShapeFile(int argument, BulletShape& shape) {
  char name[64], path[kDataPathSize];
  if (!BulletShapePath(argument, name, sizeof name) || !DataFilePath(name, path, sizeof path))
    return false;
  uint8_t bytes[kShapeFileBytes];
  size_t got = 0;
  // got may be less than 5600, and the bytes that are missing decode as zero.
  if (!ReadRegularFileStart(path, bytes, sizeof bytes, got)) return false;
  DecodeBulletShape(bytes, got, shape);
  return true;
}
