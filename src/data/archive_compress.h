// The token-stream compressor used by the pack tool: a hash-chain LZ77 matcher with one step of
// lazy matching; the marker is the least frequent byte of the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Writes the compressed form (header and token stream) of `data` to `packed`. Returns false,
// leaving `packed` empty, when compression does not make the data smaller; the file is then
// stored as it is.
bool ArchiveCompress(const uint8_t* data, size_t size, std::vector<uint8_t>& packed);
