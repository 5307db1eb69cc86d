// Reading files through the system's descriptors, which allocate nothing.
#pragma once

#include <cstddef>
#include <cstdint>

// Opens a regular file for reading and gives its size; -1 when it is missing or not a regular file.
int OpenRegularFile(const char* path, uint64_t& size);
// Reads exactly `size` bytes at `offset`, retrying after signals; false on an error or the end.
bool ReadFileAt(int fd, uint64_t offset, void* out, size_t size);
