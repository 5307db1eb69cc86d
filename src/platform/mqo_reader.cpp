/*
 * Reads a text Metasequoia document into an MqoDocument. The Tokenizer turns bytes into words,
 * strings and bracket symbols, stepping over whitespace and binary blocks, with one token of
 * lookahead. The Parser checks the header, then walks the top-level statements: Material chunks
 * add materials, Object chunks add an object, its vertices and its faces as triangle fans, and
 * anything else is skipped line by line or chunk by chunk. The first error message is kept, and
 * MqoParse empties the document on any failure.
 */
#include "platform/mqo_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

// The shared "no number" result, tested by callers with isnan or isfinite.
constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();
// A longer tex string is ignored, and the material keeps the texture it had.
constexpr size_t kMaxTextureName = 1024;

enum class TokenKind { Word, String, Open, Close, ParenOpen, ParenClose, End, Error };

struct Token {
  TokenKind kind = TokenKind::End;
  const char* text = nullptr;
  size_t length = 0;
  // SkipStatement, NumberOnLine and OpenCountedChunk use this to tell where a line ends, since the
  // tokenizer emits no newline tokens.
  bool lineStart = false;  // the first token of its line
};

// '[' ends a word so that a binary block marker is seen at the next Read; ']' does not.
bool IsDelimiter(char c) {
  return static_cast<unsigned char>(c) <= ' ' || c == '{' || c == '}' || c == '(' || c == ')' ||
         c == '"' || c == '[';
}

// Whole-token, ASCII case-insensitive match: "MATERIAL" matches "Material", while "Mat" fails
// because word[3] is not the end, and "Materials" fails when word runs out first.
bool WordIs(const Token& t, const char* word) {
  if (t.kind != TokenKind::Word) return false;
  size_t i = 0;
  for (; i < t.length; ++i) {
    char a = t.text[i], b = word[i];
    if (b == '\0') return false;
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
    if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
    if (a != b) return false;
  }
  return word[i] == '\0';
}

// The value of a word that is wholly a decimal number, else NaN. "nan" and "inf" parse as
// themselves; callers reject non-finite values where they matter.
double WordNumber(const Token& t) {
  // std::from_chars does not accept a leading '+', so one is stepped over: "+1.5" gives 1.5, while
  // "1.5x" gives NaN because parsing stops before the end.
  if (t.kind != TokenKind::Word) return kNotANumber;
  const char* begin = t.text;
  const char* end = t.text + t.length;
  if (begin < end && *begin == '+') ++begin;
  double value = 0;
  auto [stop, status] = std::from_chars(begin, end, value);
  if (status != std::errc() || stop != end) return kNotANumber;
  return value;
}

bool IsNumberWord(const Token& t) { return !std::isnan(WordNumber(t)); }

// NaN fails every comparison here, so it is never a whole number in range.
bool IsWholeNumberIn(double x, double low, double high) {
  return x >= low && x <= high && x == std::floor(x);
}

// For example 1.7 gives 1, -0.2 gives 0, and NaN or infinity gives the fallback.
float UnitOr(double x, float fallback) {
  return std::isfinite(x) ? static_cast<float>(std::clamp(x, 0.0, 1.0)) : fallback;
}

// Splits the text into words, quoted strings and the symbols { } ( ). Binary data, announced by
// "[size]" at the end of a line, is stepped over. After an error every token is an Error token.
class Tokenizer {
 public:
  Tokenizer(const uint8_t* data, size_t size)
      : p_(reinterpret_cast<const char*>(data)), end_(p_ + size) {}

  // One token is cached, so Peek can be called repeatedly and the following Next returns that same
  // token.
  const Token& Peek() {
    if (!hasPeek_) {
      peek_ = Read();
      hasPeek_ = true;
    }
    return peek_;
  }
  Token Next() {
    Token t = Peek();
    hasPeek_ = false;
    return t;
  }
  const char* error() const { return error_; }

 private:
  Token Read() {
    if (error_) return {TokenKind::Error};
    // The very first token of the input counts as starting a line.
    bool newLine = atStart_;
    atStart_ = false;
    while (p_ < end_) {
      char c = *p_;
      if (c == '\n') {
        newLine = true;
        ++p_;
      } else if (static_cast<unsigned char>(c) <= ' ') {
        ++p_;
      } else if (c == '[') {
        // A '[' where a token would begin is taken as a binary block and never becomes a token.
        if (!SkipBinary()) return {TokenKind::Error};
      } else {
        break;
      }
    }
    Token t{TokenKind::End, p_, 0, newLine};
    if (p_ == end_) return t;
    switch (*p_) {
      case '{': t.kind = TokenKind::Open; break;
      case '}': t.kind = TokenKind::Close; break;
      case '(': t.kind = TokenKind::ParenOpen; break;
      case ')': t.kind = TokenKind::ParenClose; break;
      case '"': return ReadString(t);
      default: {
        const char* start = p_;
        while (p_ < end_ && !IsDelimiter(*p_)) ++p_;
        t.kind = TokenKind::Word;
        t.text = start;
        t.length = static_cast<size_t>(p_ - start);
        return t;
      }
    }
    // The four bracket symbols are single characters.
    t.length = 1;
    ++p_;
    return t;
  }

  // A string ends at the next quote on the same line; there are no escapes (a backslash is a
  // path separator or the second byte of a double-byte character).
  Token ReadString(Token t) {
    // The token's text excludes both quotes.
    const char* start = ++p_;
    while (p_ < end_ && *p_ != '"') {
      if (*p_ == '\n') return Fail("unterminated string");
      ++p_;
    }
    if (p_ == end_) return Fail("unterminated string");
    t.kind = TokenKind::String;
    t.text = start;
    t.length = static_cast<size_t>(p_ - start);
    ++p_;
    return t;
  }

  // "[size]" then the rest of the line, then `size` bytes of binary data.
  bool SkipBinary() {
    // For example "[12]" then the rest of its line, then 12 raw bytes. The size is compared with
    // the bytes left after each digit, so a long digit run fails before the sum can overflow.
    ++p_;
    const size_t left = static_cast<size_t>(end_ - p_);
    size_t size = 0;
    int digits = 0;
    for (; p_ < end_ && *p_ >= '0' && *p_ <= '9'; ++p_, ++digits) {
      size = size * 10 + static_cast<size_t>(*p_ - '0');
      if (size > left) return FailBinary("binary data runs past the end");
    }
    if (digits == 0 || p_ == end_ || *p_ != ']') return FailBinary("malformed binary data size");
    while (p_ < end_ && *p_ != '\n') ++p_;
    if (p_ < end_) ++p_;
    // The data must fit in what remains after the rest of the marker's line.
    if (size > static_cast<size_t>(end_ - p_)) return FailBinary("binary data runs past the end");
    p_ += size;
    return true;
  }

  // Jumping to the end and setting error_ makes every later Read return an Error token.
  Token Fail(const char* message) {
    if (!error_) error_ = message;
    p_ = end_;
    return {TokenKind::Error};
  }
  bool FailBinary(const char* message) {
    Fail(message);
    return false;
  }

  const char* p_;
  const char* end_;
  bool atStart_ = true;
  bool hasPeek_ = false;
  Token peek_;
  const char* error_ = nullptr;
};

// The contents of one "name(...)" list: numbers, and the first string.
struct Args {
  // Two slots per point, so the UV list of the largest face fits.
  double values[2 * kMqoMaxFacePoints];
  int count = 0;
  bool overflow = false;  // more numbers than `values` holds
  bool present = false;   // the list was given at all
  Token text;             // String token, or kind End when none
};

class Parser {
 public:
  Parser(const uint8_t* data, size_t size, MqoDocument& doc) : tok_(data, size), doc_(doc) {}

  bool Run() {
    if (!ReadHeader()) return false;
    for (;;) {
      Token t = tok_.Next();
      switch (t.kind) {
        case TokenKind::End: return Finish();
        // An empty message here lets Fail take the tokenizer's own message.
        case TokenKind::Error: return Fail("");
        case TokenKind::Close: return Fail("unbalanced '}'");
        case TokenKind::Open:
          if (!SkipChunkBody()) return false;
          break;
        case TokenKind::Word:
          // A word other than these three has its line skipped, including any chunk it opens.
          if (WordIs(t, "Eof")) return Finish();
          if (WordIs(t, "Material")) {
            if (!ParseMaterials()) return false;
          } else if (WordIs(t, "Object")) {
            if (!ParseObject()) return false;
          } else if (!SkipStatement()) {
            return false;
          }
          break;
        default:
          if (!SkipStatement()) return false;
          break;
      }
    }
  }

  const char* error() const { return error_; }

 private:
  bool Fail(const char* message) {
    // The tokenizer's message, when it has one, is preferred, since it names the cause.
    if (!error_) error_ = tok_.error() ? tok_.error() : message;
    return false;
  }

  bool ReadHeader() {
    // The header is six tokens in order; the version must lie in [1, 2), so "Ver 1.1" passes while
    // "Ver 2" or a non-number fails.
    if (!WordIs(tok_.Next(), "Metasequoia") || !WordIs(tok_.Next(), "Document"))
      return Fail("not a Metasequoia document");
    if (!WordIs(tok_.Next(), "Format")) return Fail("missing format line");
    if (!WordIs(tok_.Next(), "Text")) return Fail("unsupported format (only text is read)");
    if (!WordIs(tok_.Next(), "Ver")) return Fail("missing format version");
    double version = WordNumber(tok_.Next());
    if (!(version >= 1.0 && version < 2.0)) return Fail("unsupported format version");
    return true;
  }

  // Material numbers are checked once all materials are known.
  bool Finish() {
    // Out-of-range material numbers become -1, which BuildMesh3D maps to its default material.
    for (MqoTriangle& t : doc_.triangles)
      if (t.material >= static_cast<int32_t>(doc_.materials.size())) t.material = -1;
    return true;
  }

  // After a '{': steps to its matching '}'.
  bool SkipChunkBody() {
    // Nested braces are counted; reaching the end or an error before balance fails.
    for (long depth = 1; depth > 0;) {
      Token t = tok_.Next();
      if (t.kind == TokenKind::Open) ++depth;
      if (t.kind == TokenKind::Close) --depth;
      if (t.kind == TokenKind::End || t.kind == TokenKind::Error) return Fail("unbalanced '{'");
    }
    return true;
  }

  // Skips the rest of a line whose first word was read, with the chunk it may open.
  bool SkipStatement() {
    for (;;) {
      const Token& t = tok_.Peek();
      if (t.kind == TokenKind::Error) return Fail("");
      // Peek leaves the next line's first token, or a closing brace, for the caller to read.
      if (t.kind == TokenKind::End || t.kind == TokenKind::Close || t.lineStart) return true;
      if (tok_.Next().kind == TokenKind::Open) return SkipChunkBody();
    }
  }

  // The count word in front of a chunk's '{' is not trusted and not used.
  bool OpenCountedChunk(const char* malformed) {
    const Token& count = tok_.Peek();
    // Both "vertex 8 {" and "vertex {" are accepted; a word on the next line is not taken as the
    // count.
    if (count.kind == TokenKind::Word && !count.lineStart) tok_.Next();
    if (tok_.Next().kind != TokenKind::Open) return Fail(malformed);
    return true;
  }

  // A number following the key on the same line, else NaN.
  double NumberOnLine() {
    const Token& t = tok_.Peek();
    // A value on the next line is not consumed and gives NaN.
    if (t.kind != TokenKind::Word || t.lineStart) return kNotANumber;
    return WordNumber(tok_.Next());
  }

  // After a '(': reads up to the ')'.
  bool ReadArgs(Args& args) {
    // Every field is reset, so nothing from an earlier list leaks in. Non-numeric words are stored
    // as NaN; words past capacity set overflow; a nested bracket, the end or an error fails.
    args.count = 0;
    args.overflow = false;
    args.present = true;
    args.text = Token{};
    for (;;) {
      Token t = tok_.Next();
      if (t.kind == TokenKind::ParenClose) return true;
      if (t.kind == TokenKind::Word) {
        if (args.count < static_cast<int>(std::size(args.values)))
          args.values[args.count++] = WordNumber(t);
        else
          args.overflow = true;
      } else if (t.kind == TokenKind::String) {
        if (args.text.kind == TokenKind::End) args.text = t;
      } else {
        return Fail("malformed attribute list");
      }
    }
  }

  // Material N { "name" col(r g b a) dif(d) amb(a) emi(e) tex("file") dbls(1) ... }
  bool ParseMaterials() {
    if (!OpenCountedChunk("malformed Material chunk")) return false;
    // Attributes read before the first name string have no material to go to and are dropped.
    long current = -1;
    for (;;) {
      Token t = tok_.Next();
      switch (t.kind) {
        case TokenKind::Close: return true;
        case TokenKind::End:
        case TokenKind::Error: return Fail("truncated Material chunk");
        case TokenKind::Open:
          if (!SkipChunkBody()) return false;
          break;
        case TokenKind::String:
          // Each quoted name begins a new material; later attributes apply to the newest one.
          if (doc_.materials.size() >= static_cast<size_t>(kMqoMaxMaterials))
            return Fail("too many materials");
          doc_.materials.emplace_back();
          current = static_cast<long>(doc_.materials.size()) - 1;
          break;
        case TokenKind::ParenOpen:
          // A bare parenthesised list is read and ignored.
          if (!ReadArgs(args_[0])) return false;
          break;
        case TokenKind::Word:
          if (tok_.Peek().kind == TokenKind::ParenOpen) {
            tok_.Next();
            if (!ReadArgs(args_[0])) return false;
            if (current >= 0) ApplyMaterialAttribute(t, args_[0], doc_.materials[current]);
          }
          break;
        default: break;
      }
    }
  }

  // An attribute with the wrong number of values is ignored; col(1 0.5 0) has three values and
  // changes nothing.
  static void ApplyMaterialAttribute(const Token& name, const Args& args, MqoMaterial& m) {
    const double* v = args.values;
    if (WordIs(name, "col") && args.count == 4) {
      m.r = UnitOr(v[0], m.r);
      m.g = UnitOr(v[1], m.g);
      m.b = UnitOr(v[2], m.b);
      m.a = UnitOr(v[3], m.a);
    } else if (WordIs(name, "dif") && args.count == 1) {
      m.diffuse = UnitOr(v[0], m.diffuse);
    } else if (WordIs(name, "amb") && args.count == 1) {
      m.ambient = UnitOr(v[0], m.ambient);
    } else if (WordIs(name, "emi") && args.count == 1) {
      m.emissive = UnitOr(v[0], m.emissive);
    } else if (WordIs(name, "dbls") && args.count == 1 && std::isfinite(v[0])) {
      m.doubleSided = v[0] != 0;
    } else if (WordIs(name, "tex") && args.text.kind == TokenKind::String &&
               args.text.length <= kMaxTextureName) {
      m.texture.assign(args.text.text, args.text.length);
    }
  }

  // Object "name" { visible N  shading N  facet F  vertex N {...}  face N {...}  ... }
  bool ParseObject() {
    // The object's name string and its '{' must follow the Object word directly.
    if (tok_.Next().kind != TokenKind::String || tok_.Next().kind != TokenKind::Open)
      return Fail("malformed Object chunk");
    if (doc_.objects.size() >= static_cast<size_t>(kMqoMaxObjects)) return Fail("too many objects");
    doc_.objects.emplace_back();
    objectIndex_ = static_cast<uint32_t>(doc_.objects.size() - 1);
    // Face corner numbers are local to the object; this base turns them into document-wide vertex
    // indices.
    objectBase_ = static_cast<uint32_t>(doc_.vertices.size());
    // Vertex usability is per object, so an object whose faces come before its vertex chunk finds
    // none usable and drops them all.
    usable_.clear();
    bool hasVertices = false;
    bool visible = true;
    const size_t firstTriangle = doc_.triangles.size();
    for (;;) {
      Token t = tok_.Next();
      MqoObject& object = doc_.objects[objectIndex_];
      switch (t.kind) {
        case TokenKind::Close:
          // An invisible object loses only its triangles; its vertices and its object entry stay,
          // keeping indices stable.
          if (!visible) doc_.triangles.resize(firstTriangle);
          return true;
        case TokenKind::End:
        case TokenKind::Error: return Fail("truncated Object chunk");
        case TokenKind::Open:
          if (!SkipChunkBody()) return false;
          continue;
        case TokenKind::Word: break;
        default:
          if (!SkipStatement()) return false;
          continue;
      }
      if (WordIs(t, "vertex")) {
        if (hasVertices) return Fail("repeated vertex chunk");
        hasVertices = true;
        if (!ParseVertices()) return false;
        continue;
      }
      if (WordIs(t, "face")) {
        if (!ParseFaces()) return false;
        continue;
      }
      if (WordIs(t, "visible")) {
        double v = NumberOnLine();
        if (std::isfinite(v)) visible = v != 0;
      } else if (WordIs(t, "shading")) {
        double v = NumberOnLine();
        if (std::isfinite(v)) object.smooth = v != 0;
      } else if (WordIs(t, "facet")) {
        double v = NumberOnLine();
        // For example 200 becomes 180 and -5 becomes 0.
        if (std::isfinite(v)) object.facetDegrees = static_cast<float>(std::clamp(v, 0.0, 180.0));
      }
      // The rest of the key's line is skipped, including any chunk it opens.
      if (!SkipStatement()) return false;
    }
  }

  // vertex N { x y z ... }: a vertex with a non-finite or far-out coordinate is kept in place
  // (indices stay right) but marked unusable, and the faces using it are dropped.
  bool ParseVertices() {
    if (!OpenCountedChunk("malformed vertex chunk")) return false;
    double c[3];
    int k = 0;
    for (;;) {
      Token t = tok_.Next();
      if (t.kind == TokenKind::Close) {
        if (k != 0) return Fail("vertex with missing coordinates");
        return true;
      }
      if (t.kind != TokenKind::Word) return Fail("malformed vertex chunk");
      // Coordinates come in threes regardless of line breaks: "1 2 3 4 5 6" gives two vertices,
      // and the count word is not checked.
      c[k++] = WordNumber(t);
      if (k < 3) continue;
      k = 0;
      if (doc_.vertices.size() >= static_cast<size_t>(kMqoMaxVertices))
        return Fail("too many vertices");
      bool usable = true;
      for (double x : c) usable = usable && std::isfinite(x) && std::fabs(x) <= kMqoMaxCoordinate;
      if (usable)
        doc_.vertices.push_back(
            {static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2])});
      else
        doc_.vertices.emplace_back();
      usable_.push_back(usable ? 1 : 0);
    }
  }

  // face N { n V(...) M(m) UV(...) ... } with one face per line.
  bool ParseFaces() {
    if (!OpenCountedChunk("malformed face chunk")) return false;
    Args& corners = args_[0];
    Args& material = args_[1];
    Args& uv = args_[2];
    Args& other = args_[3];
    for (;;) {
      Token t = tok_.Next();
      if (t.kind == TokenKind::Close) return true;
      if (t.kind != TokenKind::Word) return Fail("malformed face chunk");
      // This count runs across all objects and includes point, line and dropped faces.
      if (++faceCount_ > kMqoMaxFaces) return Fail("too many faces");
      const double points = WordNumber(t);
      // Cleared per face, so a face without a UV list does not reuse the previous face's.
      corners.present = material.present = uv.present = false;
      for (;;) {
        const Token& next = tok_.Peek();
        // A numeric word is the next face's point count, which ends this face's list.
        if (next.kind != TokenKind::Word || IsNumberWord(next)) break;
        Token name = tok_.Next();
        if (tok_.Next().kind != TokenKind::ParenOpen) return Fail("malformed face");
        Args& args = WordIs(name, "V")    ? corners
                     : WordIs(name, "M")  ? material
                     : WordIs(name, "UV") ? uv
                                          : other;
        if (!ReadArgs(args)) return false;
      }
      if (!AddFace(points, corners, material, uv)) return false;
    }
  }

  bool AddFace(double points, const Args& corners, const Args& material, const Args& uv) {
    // Points and lines are skipped without counting as dropped.
    if (IsWholeNumberIn(points, 0, 2)) return true;  // points and lines are not drawn
    // A count outside 3..kMqoMaxFacePoints or not whole becomes 0, which FaceIsUsable rejects.
    const int n = IsWholeNumberIn(points, 3, kMqoMaxFacePoints) ? static_cast<int>(points) : 0;
    if (!FaceIsUsable(n, corners, uv)) {
      ++doc_.droppedFaces;
      return true;
    }
    // A face of n corners adds n - 2 triangles.
    if (doc_.triangles.size() + static_cast<size_t>(n - 2) > static_cast<size_t>(kMqoMaxTriangles))
      return Fail("too many triangles");
    int32_t m = -1;
    // A missing, ill-formed or out-of-range M(...) leaves -1.
    if (material.present && material.count == 1 &&
        IsWholeNumberIn(material.values[0], 0, kMqoMaxMaterials - 1))
      m = static_cast<int32_t>(material.values[0]);
    // A polygon becomes a fan of triangles around its first corner: a quad 0 1 2 3 gives
    // 0 1 2 and 0 2 3.
    for (int i = 1; i + 1 < n; ++i) {
      MqoTriangle tri;
      const int pick[3] = {0, i, i + 1};
      for (int k = 0; k < 3; ++k) {
        tri.vertex[k] = objectBase_ + static_cast<uint32_t>(corners.values[pick[k]]);
        // Without a UV list the triangle keeps MqoTriangle's own u and v values.
        if (uv.present) {
          tri.u[k] = static_cast<float>(uv.values[2 * pick[k]]);
          tri.v[k] = static_cast<float>(uv.values[2 * pick[k] + 1]);
        }
      }
      tri.material = m;
      tri.object = objectIndex_;
      doc_.triangles.push_back(tri);
    }
    return true;
  }

  bool FaceIsUsable(int n, const Args& corners, const Args& uv) const {
    // The V list must hold exactly n values, and each must be a whole index of a usable vertex of
    // this object.
    if (n < 3 || !corners.present || corners.overflow || corners.count != n) return false;
    for (int i = 0; i < n; ++i) {
      const double index = corners.values[i];
      // With no vertices read the upper bound is -1, so every index fails.
      if (!IsWholeNumberIn(index, 0, static_cast<double>(usable_.size()) - 1)) return false;
      if (!usable_[static_cast<size_t>(index)]) return false;
    }
    if (!uv.present) return true;
    if (uv.overflow || uv.count != 2 * n) return false;
    for (int i = 0; i < 2 * n; ++i)
      if (!std::isfinite(uv.values[i]) || std::fabs(uv.values[i]) > 3.0e38) return false;
    return true;
  }

  Tokenizer tok_;
  MqoDocument& doc_;
  const char* error_ = nullptr;
  Args args_[4];
  int faceCount_ = 0;
  uint32_t objectIndex_ = 0;
  uint32_t objectBase_ = 0;      // index of the current object's first vertex
  // One entry per vertex of the current object, indexed by the face's local corner number.
  std::vector<uint8_t> usable_;  // per vertex of the current object
};

}  // namespace

bool MqoParse(const uint8_t* data, size_t size, MqoDocument& doc, std::string& error) {
  doc = MqoDocument{};
  // A leading UTF-8 byte order mark is removed before tokenizing.
  if (size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF) {
    data += 3;
    size -= 3;
  }
  Parser parser(data, size, doc);
  if (parser.Run()) {
    error.clear();
    return true;
  }
  error = parser.error() && *parser.error() ? parser.error() : "damaged document";
  // The document is emptied again on failure, so a caller never sees a partly filled one; an empty
  // message becomes "damaged document".
  doc = MqoDocument{};
  return false;
}
