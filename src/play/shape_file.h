// Bullet shape files ("System/SystemData001.bdst" .. "029"): 200 bullets that start together at a
// cell centre and form a shape as they fly apart. 5600 bytes, no header, seven arrays of 200
// little-endian 32-bit values, one value per slot of the cell.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kShapeBullets = 200;
constexpr size_t kShapeFileBytes = 5600;
constexpr int kShapeFileCount = 29;  // arguments 0..28

// Byte offsets of the arrays that the game reads; 1600 and 2400 hold two unused arrays.
constexpr size_t kShapeKindOffset = 0;     // int32
constexpr size_t kShapeImageOffset = 800;  // int32
constexpr size_t kShapeSpeedOffset = 3200; // float32
constexpr size_t kShapeSizeOffset = 4000;  // float32
constexpr size_t kShapeAngleOffset = 4800; // float32, radians

struct BulletShape {
  int32_t kind[kShapeBullets];   // 0 no bullet, 1..8 a bullet kind
  int32_t image[kShapeBullets];  // ImgBullet index; outside 0..25 draws nothing
  float speed[kShapeBullets];
  float size[kShapeBullets];
  float angle[kShapeBullets];
};

// Decodes `size` bytes of a shape file. Bytes past the end of a short file read as zero (those
// slots make no bullet), bytes past 5600 are ignored, and a kind outside 0..8 becomes 0. Images,
// speeds, sizes and angles are kept as read; the pattern start deals with them.
void DecodeBulletShape(const uint8_t* bytes, size_t size, BulletShape& shape);
// The 5600 bytes of `shape` (used by the content tool and the tests).
void EncodeBulletShape(const BulletShape& shape, uint8_t out[kShapeFileBytes]);
// "System/SystemData%03d.bdst" for argument 0..28 (file number = argument + 1); false outside.
bool BulletShapePath(int argument, char* path, size_t pathSize);
// Reads the shape of `argument` from the data folder; false when the argument is outside
// 0..28 or the file cannot be opened or read. A short file is decoded as above.
bool ReadBulletShapeFile(int argument, BulletShape& shape);
