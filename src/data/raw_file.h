// Reading files through the system's descriptors, which allocate nothing.
#pragma once

#include <cstddef>
#include <cstdint>

// Opens a regular file for reading and gives its size; -1 when it is missing or not a regular
// file. The open never blocks: a named pipe, a device or a folder in place of the file is refused
// before anything waits on it.
int OpenRegularFile(const char* path, uint64_t& size);
// Reads exactly `size` bytes at `offset`, retrying after signals; false on an error or the end.
bool ReadFileAt(int fd, uint64_t offset, void* out, size_t size);
// Reads the first `capacity` bytes of a regular file, or the whole file when it is shorter, and
// gives the count read; false when it is not a regular file or cannot be read.
bool ReadRegularFileStart(const char* path, void* out, size_t capacity, size_t& count);
