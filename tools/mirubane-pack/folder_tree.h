// Reading a folder from disk into the tree the archive writer packs.
#pragma once

#include <string>

#include "data/archive_writer.h"

// Loads every file and folder under `folder` (names as on disk, symbolic links followed).
// False, with a message, when something cannot be read.
bool LoadFolderTree(const std::string& folder, ArchiveNode& root, std::string& error);
