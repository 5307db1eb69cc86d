// Names of the files in the System folder, relative to the start directory: the built-in stages
// by StageIndex and the bullet shape files by name slot.
#pragma once

// 0..49 "System/System001.bdst".."System/System050.bdst", 500..549 "System/Program001.bdst"..
// "System/Program050.bdst"; null for every other index (1000 included: that stage has no file).
const char* StageFileName(int stageIndex);
// The name slot of the first bullet shape file.
constexpr int kShapeSlotFirst = 600;

// Slots 600..628: "System/SystemData001.bdst".."System/SystemData029.bdst"; null otherwise.
const char* ShapeFileName(int slot);
