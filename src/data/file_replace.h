// Writing a whole file so that a failure never destroys what was there: the bytes go to a
// temporary file beside it, reach the disk, and the temporary file is renamed over the old one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Replaces the file at `path` by `count` bytes, or makes it. A symbolic link is followed to the
// file it names, which is replaced (or made) beside its own folder's other files, so the link
// stays a link. A target that is not a regular file (a folder, a named pipe, a device), or a file
// this process may not both read and write (a file made read-only, one of mode 000), is refused.
// False when nothing was replaced; the old file is then as it was.
//
// Each write has a temporary name of its own, "<target>.<process id>.<count>.tmp", made with
// O_EXCL in the target's folder (so the rename stays atomic): two programs writing the same file
// at once never touch each other's temporary files, and the file in place after a write that
// reported success is a whole file that one of them wrote. A temporary file of that form left by a
// program that is no longer running (an interrupted write), and older than a minute, is removed;
// nothing else is.
bool ReplaceFile(const char* path, const uint8_t* bytes, size_t count);

// The process id in a temporary name that ReplaceFile makes for `target` (its last part: no
// folder), or 0 when `name` is not one. For the tests.
long TemporaryNameOwner(const std::string& name, const std::string& target);
