// Writing asset archives (the pack tool, tests and benchmarks): a folder tree laid out with its
// name, file and directory tables, each file compressed where that makes it smaller.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/archive_key.h"

// A folder tree to pack.
struct ArchiveNode {
  std::string name;
  bool isDirectory = false;
  std::vector<uint8_t> data;          // files
  std::vector<ArchiveNode> children;  // folders
};

// Adds a file at a "/"-separated path below the folder `root`, making the folders on the way.
void ArchiveTreeAddFile(ArchiveNode& root, std::string_view path, std::vector<uint8_t> data);

struct ArchiveWriteOptions {
  uint16_t version = 4;     // 0..4; versions 0 and 1 store every file
  uint32_t codePage = 932;  // written from version 4; selects the double-byte rule of names
  bool compress = true;
  ArchiveKey key = kArchiveGameKey;
};

// Every entry carries this last-write (and creation, access) time, so output is reproducible.
constexpr uint64_t kArchiveFixedFileTime = 132223104000000000ull;  // 2020-01-01 00:00 UTC

// Lays out the archive of `root` (a folder; its own name is not used). Entries are sorted by
// name. False, with a message in `error`, for a bad name (empty, ".", "..", holding a separator
// or a zero byte), two names of a folder that differ only in case, or an archive beyond 4 GiB.
bool ArchiveWrite(const ArchiveNode& root, const ArchiveWriteOptions& options,
                  std::vector<uint8_t>& out, std::string& error);
