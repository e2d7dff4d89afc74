#include "files/json_writer.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "text/utf8.h"

namespace borvik::files {
namespace {

// to_chars writes "1e-07" and "3.4e+38"; JSON takes both, but the short
// forms read better and are what most writers produce.
void AppendTrimmedExponent(std::string& out, const char* begin, const char* end) {
  const char* e = begin;
  while (e != end && *e != 'e') ++e;
  out.append(begin, e);
  if (e == end) return;
  out += 'e';
  const char* p = e + 1;
  if (p != end && *p == '-') out += *p++;
  if (p != end && *p == '+') ++p;
  while (p + 1 < end && *p == '0') ++p;
  out.append(p, end);
}

template <typename Float>
void AppendShortest(std::string& out, Float value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  if (value == 0 && std::signbit(value)) {
    out += "-0.0";
    return;
  }
  char buf[64];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  if (ec != std::errc{}) return;  // cannot happen with 64 bytes
  AppendTrimmedExponent(out, buf, end);
}

bool NeedsEscape(unsigned char c) { return c < 0x20 || c == '"' || c == '\\'; }

void AppendEscape(std::string& out, unsigned char c) {
  switch (c) {
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    case '\b': out += "\\b"; return;
    case '\f': out += "\\f"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    default: break;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\u00";
  out += kHex[c >> 4];
  out += kHex[c & 0xF];
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view utf8) {
  out += '"';
  const bool wellFormed = text::IsValidUtf8(utf8);
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    // Copy the run of bytes that need nothing.
    std::size_t run = pos;
    while (run < utf8.size()) {
      const auto c = static_cast<unsigned char>(utf8[run]);
      if (NeedsEscape(c) || (c >= 0x80 && !wellFormed)) break;
      ++run;
    }
    out.append(utf8, pos, run - pos);
    pos = run;
    if (pos == utf8.size()) break;
    const auto c = static_cast<unsigned char>(utf8[pos]);
    if (c < 0x80) {
      AppendEscape(out, c);
      ++pos;
      continue;
    }
    const std::size_t start = pos;
    const char32_t cp = text::DecodeUtf8At(utf8, pos);
    // A replacement from the decoder consumes one byte; an encoded U+FFFD three.
    if (cp == text::kReplacementCharacter && pos == start + 1) {
      text::AppendUtf8(out, text::kReplacementCharacter);
    } else {
      out.append(utf8, start, pos - start);
    }
  }
  out += '"';
}

void AppendJsonNumber(std::string& out, float value) { AppendShortest(out, value); }
void AppendJsonNumber(std::string& out, double value) { AppendShortest(out, value); }

void AppendJsonNumber(std::string& out, std::int32_t value) {
  char buf[16];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  if (ec != std::errc{}) return;
  out.append(buf, end);
}

}  // namespace borvik::files
