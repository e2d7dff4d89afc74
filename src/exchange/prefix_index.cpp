#include "exchange/prefix_index.h"

#include <algorithm>

namespace borvik::exchange {

PrefixIndex::PrefixIndex(std::vector<std::pair<std::string, std::size_t>> entries)
    : entries_(std::move(entries)) {
  std::sort(entries_.begin(), entries_.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
}

std::optional<std::size_t> PrefixIndex::LongestPrefix(std::string_view text) const {
  // Every key in [lo, hi) starts with text's first k bytes; the one that is
  // exactly those bytes, if any, sorts first.
  std::size_t lo = 0;
  std::size_t hi = entries_.size();
  std::optional<std::size_t> best;
  for (std::size_t k = 0; lo < hi; ++k) {
    if (entries_[lo].first.size() == k) best = entries_[lo++].second;
    if (k == text.size() || lo == hi) break;
    const auto byte = static_cast<unsigned char>(text[k]);
    const auto at = [k](const auto& entry) { return static_cast<unsigned char>(entry.first[k]); };
    const auto first = entries_.begin() + static_cast<std::ptrdiff_t>(lo);
    const auto last = entries_.begin() + static_cast<std::ptrdiff_t>(hi);
    const auto from =
        std::partition_point(first, last, [&](const auto& e) { return at(e) < byte; });
    const auto to = std::partition_point(from, last, [&](const auto& e) { return at(e) == byte; });
    lo = static_cast<std::size_t>(from - entries_.begin());
    hi = static_cast<std::size_t>(to - entries_.begin());
  }
  return best;
}

}  // namespace borvik::exchange
