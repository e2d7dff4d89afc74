#include "exchange/exchange_numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "exchange/borehole_xml.h"
#include "text/utf8.h"

namespace borvik::exchange {
namespace {

// Digits, sign and point as ASCII: some files write them full-width.
std::string AsciiNumber(std::string_view text) {
  std::string out;
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t c = text::DecodeUtf8At(text, pos);
    if (c >= 0xFF10 && c <= 0xFF19) {
      out += static_cast<char>('0' + (c - 0xFF10));
    } else if (c == 0xFF0E) {
      out += '.';
    } else if (c == 0xFF0D || c == 0x2212) {
      out += '-';
    } else if (c == 0xFF0B) {
      out += '+';
    } else {
      text::AppendUtf8(out, c);
    }
  }
  return out;
}

}  // namespace

std::optional<double> ParseDouble(std::string_view text) {
  const std::string number = AsciiNumber(TrimText(text));
  std::string_view s = number;
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  double value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (s.empty() || ec != std::errc{} || end != s.data() + s.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::optional<float> ParseNumber(std::string_view text) {
  const std::optional<double> value = ParseDouble(text);
  if (!value || std::fabs(*value) > 3.4e38) return std::nullopt;
  return static_cast<float>(*value);
}

std::optional<int> ParseWhole(std::string_view text) {
  const std::optional<double> value = ParseDouble(text);
  if (!value || *value != std::trunc(*value) ||
      std::fabs(*value) > static_cast<double>(std::numeric_limits<int>::max())) {
    return std::nullopt;
  }
  return static_cast<int>(*value);
}

}  // namespace borvik::exchange
