#include "files/json_tree.h"

#include <rapidjson/error/error.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <cstdint>
#include <cstring>

namespace borvik::files {

// RapidJSON's events, stored as nodes.
class JsonTreeBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, JsonTreeBuilder> {
 public:
  using Index = JsonTree::Index;
  JsonTreeBuilder(JsonTree& tree, bool lowSurrogateEscapes)
      : tree_(tree), checkSurrogates_(lowSurrogateEscapes) {}

  bool Null() { return Add(JsonType::kNull, {}); }
  bool Bool(bool b) { return Add(b ? JsonType::kTrue : JsonType::kFalse, {}); }
  bool RawNumber(const char* text, rapidjson::SizeType size, bool) {
    return Add(JsonType::kNumber, {text, size});
  }
  bool String(const char* text, rapidjson::SizeType size, bool) {
    if (checkSurrogates_ && HasLoneSurrogate({text, size})) return false;
    return Add(JsonType::kString, {text, size});
  }
  bool Key(const char* text, rapidjson::SizeType size, bool) {
    if (skipped_ > 0) return true;
    if (checkSurrogates_ && HasLoneSurrogate({text, size})) return false;
    key_ = Store({text, size});
    keySize_ = size;
    return true;
  }
  bool StartObject() { return Open(JsonType::kObject); }
  bool EndObject(rapidjson::SizeType) { return Close(); }
  bool StartArray() { return Open(JsonType::kArray); }
  bool EndArray(rapidjson::SizeType) { return Close(); }

 private:
  // RapidJSON checks the UTF-8 it reads but turns an escaped low surrogate
  // without its high one ("\udc00") into bytes that are no UTF-8. Raw
  // surrogate bytes (ED A0..BF) are refused as the text is read, so any here
  // came from such an escape.
  static bool HasLoneSurrogate(std::string_view s) {
    for (std::size_t at = s.find('\xED'); at != std::string_view::npos;
         at = s.find('\xED', at + 1)) {
      if (at + 1 < s.size() && static_cast<unsigned char>(s[at + 1]) >= 0xA0) return true;
    }
    return false;
  }

  Index Store(std::string_view s) {
    const auto at = static_cast<Index>(tree_.chars_.size());
    tree_.chars_.append(s);
    return at;
  }

  bool Add(JsonType type, std::string_view text) {
    if (skipped_ > 0) return true;
    JsonTree::Node node;
    node.type = type;
    node.key = key_;
    node.keySize = keySize_;
    key_ = keySize_ = 0;
    node.text = Store(text);
    node.textSize = static_cast<Index>(text.size());
    node.end = static_cast<Index>(tree_.nodes_.size() + 1);
    if (!open_.empty()) ++tree_.nodes_[open_.back()].children;
    tree_.nodes_.push_back(node);
    return true;
  }

  bool Open(JsonType type) {
    if (skipped_ > 0) {
      ++skipped_;
      return true;
    }
    Add(type, {});
    if (open_.size() >= static_cast<std::size_t>(JsonTree::kMaxDepth)) {
      skipped_ = 1;
    } else {
      open_.push_back(static_cast<Index>(tree_.nodes_.size() - 1));
    }
    return true;
  }

  bool Close() {
    if (skipped_ > 0) {
      --skipped_;
      return true;
    }
    tree_.nodes_[open_.back()].end = static_cast<Index>(tree_.nodes_.size());
    open_.pop_back();
    return true;
  }

  JsonTree& tree_;
  const bool checkSurrogates_;
  std::vector<Index> open_;
  int skipped_ = 0;  // levels inside a container kept without content
  Index key_ = 0;
  Index keySize_ = 0;
};

namespace {

// Whether the text escapes a low surrogate anywhere (\uDC00 to \uDFFF),
// the only way to a lone one: most files have none, and their strings need
// no look.
bool HasLowSurrogateEscape(std::string_view text) {
  for (std::size_t at = text.find('\\'); at != std::string_view::npos;
       at = text.find('\\', at + 2)) {
    if (at + 3 < text.size() && text[at + 1] == 'u' && (text[at + 2] | 0x20) == 'd' &&
        ((text[at + 3] | 0x20) >= 'c' && (text[at + 3] | 0x20) <= 'f')) {
      return true;
    }
  }
  return false;
}

// Where the first byte that is not part of well-formed UTF-8 is (overlong
// forms, surrogates and values above U+10FFFF included), or npos. The whole
// text is checked at once, eight bytes at a time through ASCII: RapidJSON's
// own check of each string takes twice as long.
std::size_t FirstInvalidUtf8(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  auto continuation = [&](std::size_t at) { return at < n && (p[at] & 0xC0) == 0x80; };
  std::size_t i = 0;
  while (i < n) {
    if (i + 8 <= n) {
      std::uint64_t word = 0;
      std::memcpy(&word, p + i, 8);
      if ((word & 0x8080808080808080ull) == 0) {
        i += 8;
        continue;
      }
    }
    const unsigned c = p[i];
    if (c < 0x80) {
      ++i;
    } else if (c >= 0xC2 && c <= 0xDF) {
      if (!continuation(i + 1)) return i;
      i += 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      const unsigned lo = c == 0xE0 ? 0xA0 : 0x80;
      const unsigned hi = c == 0xED ? 0x9F : 0xBF;
      if (i + 1 >= n || p[i + 1] < lo || p[i + 1] > hi || !continuation(i + 2)) return i;
      i += 3;
    } else if (c >= 0xF0 && c <= 0xF4) {
      const unsigned lo = c == 0xF0 ? 0x90 : 0x80;
      const unsigned hi = c == 0xF4 ? 0x8F : 0xBF;
      if (i + 1 >= n || p[i + 1] < lo || p[i + 1] > hi || !continuation(i + 2) ||
          !continuation(i + 3)) {
        return i;
      }
      i += 4;
    } else {
      return i;
    }
  }
  return std::string_view::npos;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Line from 1 and column in characters from 1 of a byte offset. CR LF, LF
// and a lone CR each end a line.
Error MalformedAt(std::string_view bytes, std::size_t lineStart, std::size_t offset,
                  Refusal refusal) {
  int line = 1;
  for (std::size_t i = lineStart; i < offset; ++i) {
    if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n'))) {
      ++line;
      lineStart = i + 1;
    }
  }
  int column = 1;
  for (std::size_t i = lineStart; i < offset; ++i) {
    if ((static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80) ++column;
  }
  return Refused(refusal, line, refusal == Refusal::kJsonTruncated ? 0 : column);
}

}  // namespace

Status JsonTree::Parse(std::string_view bytes) {
  nodes_.clear();
  chars_.clear();
  const std::size_t begin = bytes.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
  const std::string_view text = bytes.substr(begin);
  // Every key, string and number is a part of the text at most as long.
  chars_.reserve(text.size());
  nodes_.reserve(text.size() / 16 + 1);

  JsonTreeBuilder builder(*this, HasLowSurrogateEscape(text));
  rapidjson::Reader reader;
  rapidjson::MemoryStream stream(text.data(), text.size());
  constexpr unsigned kFlags = rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseIterativeFlag;
  const rapidjson::ParseResult result = reader.Parse<kFlags>(stream, builder);
  const std::size_t badByte = FirstInvalidUtf8(text);
  auto fail = [&](std::size_t offset, Refusal refusal) {
    nodes_.clear();
    chars_.clear();
    // A byte that is no UTF-8 before where reading stopped is the fault.
    if (badByte < offset - begin) {
      offset = begin + badByte;
      refusal = Refusal::kJsonMalformed;
    }
    return Status::Fail(MalformedAt(bytes, begin, offset, refusal));
  };
  if (result.IsError()) {
    std::size_t offset = begin + result.Offset();
    // A string the builder refused: RapidJSON stops after its closing quote.
    if (result.Code() == rapidjson::kParseErrorTermination && offset > begin) --offset;
    const bool atEnd =
        result.Offset() >= text.size() && result.Code() != rapidjson::kParseErrorDocumentEmpty;
    // A cut file is named by its last line that holds anything.
    if (atEnd) {
      while (offset > begin && IsJsonSpace(bytes[offset - 1])) --offset;
    }
    // RapidJSON takes no number beyond the double range, though JSON has
    // them: that is a value out of range, not bad syntax.
    return fail(offset, result.Code() == rapidjson::kParseErrorNumberTooBig ? Refusal::kValueOutOfRange
                        : atEnd ? Refusal::kJsonTruncated
                                : Refusal::kJsonMalformed);
  }
  // RapidJSON ends the document at a NUL byte; what follows is no JSON.
  if (stream.Tell() < text.size() || badByte != std::string_view::npos) {
    return fail(begin + stream.Tell(), Refusal::kJsonMalformed);
  }
  return Status::Ok();
}

}  // namespace borvik::files
