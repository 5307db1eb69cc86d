// The kit's file layer: every asset (pictures, sounds, music, models and their textures) is read
// through it, from a loose folder or from an asset archive that replaces the folder. Its
// operations may be called from any thread; the archive extension is set before any other thread
// uses the layer.
#pragma once

#include <cstdint>
#include <vector>

enum FileSeekOrigin { FileSeekSet = 0, FileSeekCur = 1, FileSeekEnd = 2 };

// Opens a file (a relative path from the data folder); returns a handle >= 0 or -1. At most
// kMaxOpenFiles are open at once.
int FileOpen(const char* path);
void FileClose(int handle);
// Reads up to `size` bytes; returns the count read (0 at the end, which sets the end flag), or
// -1 for a handle that is not open or a failed read.
int64_t FileRead(int handle, void* buffer, int64_t size);
// Returns 0 on success; the position is clamped to 0..size and the end flag cleared.
int FileSeek(int handle, int64_t offset, FileSeekOrigin origin);
int64_t FileTell(int handle);
int FileEof(int handle);
int64_t FileSize(int handle);

// Reads a whole file through the layer. Returns false when it cannot be opened or read.
bool FileReadAll(const char* path, std::vector<uint8_t>& out);

// Lists the names in the folder of `pattern` matching its last component (* and ?).
// Calls `found` for each name; returns the count found.
using FileFoundFn = void (*)(const char* name, bool isDirectory, void* user);
int FileFind(const char* pattern, FileFoundFn found, void* user);

// Sets the extension tried for archives ("pack"); anything but 1..63 characters selects the
// kit's default, kDefaultArchiveExtension.
void FileSetArchiveExtension(const char* extension);

// Closes every open file and archive and forgets the mapping cache and the extension.
void FileLayerShutdown();

constexpr const char* kDefaultArchiveExtension = "arc";

constexpr int kMaxOpenFiles = 512;
