// The archives open at once, shared by their full path. An archive stays open while files in it
// are open and afterwards too; archives without references are closed only to make room.
#pragma once

#include <string>

#include "data/asset_archive.h"

// The slot of the archive at `path` (exact text), opened when it is not open yet. -1 when the
// file is not a readable archive, or when kMaxOpenArchives archives are open and all of them
// hold references. Opening adds no reference.
int ArchivePoolOpen(const std::string& path);
void ArchivePoolRetain(int slot);
void ArchivePoolRelease(int slot);
const Archive& ArchivePoolArchive(int slot);
int ArchivePoolOpenCount();
// Closes every archive, referenced or not.
void ArchivePoolCloseAll();
