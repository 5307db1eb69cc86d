// Writing a whole file so that a failure never destroys what was there: the bytes go to a
// temporary file beside it, reach the disk, and the temporary file is renamed over the old one.
#pragma once

#include <cstddef>
#include <cstdint>

// Replaces the file at `path` by `count` bytes, or makes it. A symbolic link is followed to the
// file it names, which is replaced (or made) beside its own folder's other files, so the link
// stays a link. A target that is not a regular file (a folder, a named pipe, a device) is refused.
// False when nothing was replaced; the old file is then as it was.
bool ReplaceFile(const char* path, const uint8_t* bytes, size_t count);
