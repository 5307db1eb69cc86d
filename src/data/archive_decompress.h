// The token-stream decompressor of the asset archive.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Decodes a token stream with marker byte `marker` into exactly `outSize` bytes of `out`.
// Returns false, with `out` partly written, when the stream is damaged: a truncated token, an
// unused distance-size code, a back distance before the output start, output past `outSize`, or
// a stream that ends before `outSize` bytes are written.
bool ArchiveDecodeTokens(const uint8_t* in, size_t inSize, uint8_t marker, uint8_t* out,
                         size_t outSize);

// Decompresses one compressed entry (header and token stream). The header's uncompressed size
// must equal `expectedSize` and its compressed size must equal `packedSize`.
bool ArchiveDecompress(const uint8_t* packed, size_t packedSize, uint32_t expectedSize,
                       std::vector<uint8_t>& out);
