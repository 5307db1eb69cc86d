// Writing a whole file so that a failure never destroys the one it replaces.
#pragma once

#include <cstddef>
#include <cstdint>

// Writes `path`.tmp beside the file, flushes it to the disk and renames it over `path`; the old
// file survives any failure (the temporary file is removed then). False when nothing was replaced.
bool WriteFileAtomically(const char* path, const uint8_t* bytes, size_t count);
