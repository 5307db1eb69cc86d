// The archive's building blocks: key derivation and scrambling, name search forms, and the
// token-stream decompressor and compressor.
#include <gtest/gtest.h>

#include "archive_test_support.h"
#include "data/archive_compress.h"
#include "data/archive_decompress.h"
#include "data/archive_format.h"
#include "data/archive_key.h"
#include "data/archive_names.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Takes the first vector by value so it can append to it and return it without touching the
// caller's copy.
Bytes Concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Literal bytes that never equal the marker 0xF0.
Bytes Literals(size_t n) {
  Bytes out(n);
  // Taking i % 200 keeps every byte in 0..199, below 0xF0 (240), so no literal can be read as a
  // token.
  for (size_t i = 0; i < n; ++i) out[i] = uint8_t(i % 200);
  return out;
}

}  // namespace

// The key string is repeated or cut to twelve bytes. Five bytes repeat to "abcdeabcdeab", anything
// past the twelfth byte is ignored, and one changed byte gives another key.
TEST(ArchiveKey, KeyStringRepeatsToTwelveBytes) {
  EXPECT_EQ(DeriveArchiveKey("abcde"), DeriveArchiveKey("abcdeabcdeab"));
  EXPECT_EQ(DeriveArchiveKey("abcdeabcdeabXYZ"), DeriveArchiveKey("abcdeabcdeab"));
  EXPECT_NE(DeriveArchiveKey("abcde"), DeriveArchiveKey("abcdf"));
  // The game key is the key derived from twelve copies of the fill byte.
  EXPECT_EQ(kArchiveGameKey, DeriveArchiveKey(std::string(12, char(kArchiveKeyFill))));
  EXPECT_NE(kArchiveGameKey, kArchiveFallbackKey);
}

TEST(ArchiveKey, ScramblingFollowsTheAbsoluteOffset) {
  Bytes plain = RandomBytes(100, 1);
  Bytes whole = plain, pieces = plain;
  ScrambleArchiveBytes(whole.data(), whole.size(), 7, kArchiveGameKey);
  ScrambleArchiveBytes(pieces.data(), 13, 7, kArchiveGameKey);
  ScrambleArchiveBytes(pieces.data() + 13, 87, 20, kArchiveGameKey);
  EXPECT_EQ(whole, pieces);
  EXPECT_NE(whole, plain);
  ScrambleArchiveBytes(whole.data(), whole.size(), 7, kArchiveGameKey);
  EXPECT_EQ(whole, plain);
}

// ASCII letters are folded to upper case except a byte that trails a lead byte. Which bytes lead
// depends on the rule: under ShiftJis 0x81, 0xE0 and 0xFC lead but 0x80, 0xA0 and 0xFD do not,
// while under AnyHigh both 0x80 and 0xA0 lead.
TEST(ArchiveNames, SearchFormFoldsAsciiButNotDoubleByteCharacters) {
  struct Case {
    ArchiveLeadRule rule;
    std::string name, search;
  } cases[] = {
      {ArchiveLeadRule::ShiftJis, "Logo01.png", "LOGO01.PNG"},
      {ArchiveLeadRule::ShiftJis, "\x81" "ab", "\x81" "aB"},  // 0x81 leads: 'a' is its trail
      {ArchiveLeadRule::ShiftJis, "\xE0" "ab", "\xE0" "aB"},
      {ArchiveLeadRule::ShiftJis, "\xFC" "ab", "\xFC" "aB"},
      {ArchiveLeadRule::ShiftJis, "\x80" "ab", "\x80" "AB"},  // 0x80, 0xA0, 0xFD do not lead
      {ArchiveLeadRule::ShiftJis, "\xA0" "ab", "\xA0" "AB"},
      {ArchiveLeadRule::ShiftJis, "\xFD" "ab", "\xFD" "AB"},
      {ArchiveLeadRule::AnyHigh, "\x80" "ab", "\x80" "aB"},
      {ArchiveLeadRule::AnyHigh, "\xA0" "ab", "\xA0" "aB"},
      {ArchiveLeadRule::AnyHigh, "ab\xC1", "AB\xC1"},  // a lead byte at the end stays
  };
  for (const Case& c : cases)
    EXPECT_EQ(ArchiveSearchForm(c.name, c.rule), c.search) << c.name;
  // The sum wraps at 16 bits: 300 * 0xFF = 76500 is compared after truncation to uint16_t.
  EXPECT_EQ(ArchiveNameSum("AB"), 0x41 + 0x42);
  EXPECT_EQ(ArchiveNameSum(std::string(300, '\xFF')), uint16_t(300 * 0xFF));
  // Lengths 0 through 3 take one unit and length 4 takes two.
  EXPECT_EQ(ArchiveNameUnits(0), 1u);
  EXPECT_EQ(ArchiveNameUnits(3), 1u);
  EXPECT_EQ(ArchiveNameUnits(4), 2u);
}

// Version 3 keeps ShiftJis even for code page 936. From version 4, code pages 936, 949 and 950
// switch to AnyHigh, while 932, 0 and 1252 stay on ShiftJis.
TEST(ArchiveNames, CodePageSelectsTheRuleFromVersionFour) {
  EXPECT_EQ(ArchiveLeadRuleFor(3, 936), ArchiveLeadRule::ShiftJis);
  for (uint32_t cp : {936u, 949u, 950u}) EXPECT_EQ(ArchiveLeadRuleFor(4, cp), ArchiveLeadRule::AnyHigh);
  for (uint32_t cp : {932u, 0u, 1252u}) EXPECT_EQ(ArchiveLeadRuleFor(4, cp), ArchiveLeadRule::ShiftJis);
}

TEST(ArchiveDecompress, DecodesEveryTokenForm) {
  struct Case {
    const char* what;
    uint8_t marker;
    Bytes stream, expected;
  } cases[] = {
      {"doubled marker is a literal", 0xF0, {'A', 0xF0, 0xF0, 'B'}, {'A', 0xF0, 'B'}},
      {"distance 1, length 10", 0xF0, {'x', 0xF0, 0x30, 0x00}, Bytes(11, 'x')},
      {"code above the marker counts one less", 0x10, {'x', 0x10, 0x31, 0x00}, Bytes(11, 'x')},
      {"long length, extra byte 3", 0xF0, {'a', 'b', 0xF0, 0x04, 0x03, 0x01}, {}},
      {"long length with low bits", 0xF0, {'a', 0xF0, 0x2C, 0x01, 0x00}, Bytes(42, 'a')},
      {"two-byte distance", 0xF0, Concat(Literals(300), {0xF0, 0x01, 0x2B, 0x01}),
       Concat(Literals(300), Literals(4))},
      {"three-byte distance", 0xF0, Concat(Literals(70000), {0xF0, 0x02, 0x6F, 0x11, 0x01}),
       Concat(Literals(70000), Literals(4))},
  };
  // The alternating case is filled in here. Its 102 expected bytes are the two literals 'a','b'
  // followed by 100 bytes copied from the repeating pattern.
  for (size_t i = 0; i < 102; ++i) cases[3].expected.push_back(i % 2 ? 'b' : 'a');
  for (const Case& c : cases) {
    // The output buffer is sized to exactly the expected bytes. A stream that fills less is
    // rejected, as the "output shorter than its size" case below shows.
    Bytes out(c.expected.size());
    EXPECT_TRUE(ArchiveDecodeTokens(c.stream.data(), c.stream.size(), c.marker, out.data(), out.size()))
        << c.what;
    EXPECT_EQ(out, c.expected) << c.what;
  }
}

// Each stream must fail with marker 0xF0, whether it reaches outside the bytes already written,
// overruns the output, or is cut off partway through a token.
TEST(ArchiveDecompress, RejectsDamagedStreams) {
  struct Case {
    const char* what;
    Bytes stream;
    size_t outSize;
  } cases[] = {
      {"back distance before the output start", {0xF0, 0x00, 0x00}, 4},
      {"back distance past the bytes written", {'a', 0xF0, 0x00, 0x01}, 5},
      {"copy past the output end", {'x', 0xF0, 0x30, 0x00}, 5},
      {"literals past the output end", {'a', 'b'}, 1},
      {"doubled marker past the output end", {'a', 0xF0, 0xF0}, 1},
      {"stream ends after the marker", {'a', 0xF0}, 5},
      {"stream ends before the length byte", {'a', 0xF0, 0x04}, 5},
      {"stream ends inside the distance", {'a', 0xF0, 0x01, 0x00}, 5},
      {"distance field of four bytes", {'a', 0xF0, 0x03, 0, 0, 0, 0}, 5},
      {"output shorter than its size", {'a'}, 2},
  };
  for (const Case& c : cases) {
    Bytes out(c.outSize);
    EXPECT_FALSE(ArchiveDecodeTokens(c.stream.data(), c.stream.size(), 0xF0, out.data(), out.size()))
        << c.what;
  }
}

TEST(ArchiveDecompress, HeaderSizesMustAgreeWithTheEntry) {
  // Layout: uncompressed size 11 and total packed size 13, both little-endian, then the marker
  // 0xF0 and a token stream that expands 'x' to eleven bytes.
  Bytes packed = {11, 0, 0, 0, 13, 0, 0, 0, 0xF0, 'x', 0xF0, 0x30, 0x00};
  Bytes out;
  EXPECT_TRUE(ArchiveDecompress(packed.data(), packed.size(), 11, out));
  EXPECT_EQ(out, Bytes(11, 'x'));
  // Both header sizes are checked against the caller's values. An expected size of 12 disagrees
  // with the stored 11, and a 12-byte buffer disagrees with the stored 13.
  EXPECT_FALSE(ArchiveDecompress(packed.data(), packed.size(), 12, out)) << "uncompressed size";
  EXPECT_FALSE(ArchiveDecompress(packed.data(), packed.size() - 1, 11, out)) << "compressed size";
  // Eight bytes hold the two size fields but not the marker byte.
  EXPECT_FALSE(ArchiveDecompress(packed.data(), 8, 11, out)) << "shorter than the header";
  // Four token bytes cannot make 100000 bytes; nothing is allocated for such a claim.
  for (uint32_t claim : {100000u, 0x7FFFFFFFu}) {
    Bytes huge = packed;
    // Only the stored uncompressed size is overwritten, and the entry size passed agrees with it.
    // The decompressor must refuse because the token stream is too short, not because the sizes
    // mismatch.
    WriteLe32(huge.data(), claim);
    EXPECT_FALSE(ArchiveDecompress(huge.data(), huge.size(), claim, out)) << claim;
  }
}

// Each case must pack below its ratio and then unpack to identical bytes. The ratios are set so
// that each token form has to appear.
TEST(ArchiveCompress, RoundTripsAndUsesEveryForm) {
  Bytes allValues;
  for (int i = 0; i < 4096; ++i) allValues.push_back(uint8_t(i * 7));
  Bytes random = RandomBytes(100000, 2);
  struct Case {
    const char* what;
    Bytes data;
    double maxRatio;  // packed size / size must stay below this
  } cases[] = {
      {"text", TextLikeBytes(200000, 3), 0.5},
      {"every byte value, so the marker occurs as a literal", Concat(allValues, allValues), 0.6},
      // Only the long length form gets a megabyte of zeros under 1 KiB.
      {"zeros", Bytes(1 << 20, 0), 0.001},
      // Only three-byte distances reach back 100000 bytes.
      {"far repeat", Concat(random, random), 0.6},
  };
  for (const Case& c : cases) {
    Bytes packed, out;
    ASSERT_TRUE(ArchiveCompress(c.data.data(), c.data.size(), packed)) << c.what;
    EXPECT_LT(double(packed.size()) / double(c.data.size()), c.maxRatio) << c.what;
    ASSERT_TRUE(ArchiveDecompress(packed.data(), packed.size(), uint32_t(c.data.size()), out)) << c.what;
    EXPECT_TRUE(out == c.data) << c.what;
  }
}

// A false result leaves the output empty. Incompressible data, a single byte and a null pointer of
// length zero are all declined.
TEST(ArchiveCompress, DeclinesDataItCannotShrink) {
  Bytes packed;
  Bytes random = RandomBytes(65536, 4);
  EXPECT_FALSE(ArchiveCompress(random.data(), random.size(), packed));
  EXPECT_TRUE(packed.empty());
  uint8_t one = 'a';
  EXPECT_FALSE(ArchiveCompress(&one, 1, packed));
  EXPECT_FALSE(ArchiveCompress(nullptr, 0, packed));
}
