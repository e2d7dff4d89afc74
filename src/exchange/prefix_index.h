#pragma once
// The longest key that starts a text, among many keys: the name rules' words
// and code prefixes. Keys are kept sorted; a look-up narrows the range of
// keys that share the text's first k bytes one byte at a time, so it costs
// the length of the match times log(keys), however many keys there are.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace borvik::exchange {

class PrefixIndex {
 public:
  // Keys must be distinct and not empty; each carries a value.
  explicit PrefixIndex(std::vector<std::pair<std::string, std::size_t>> entries = {});

  // The value of the longest key that is a prefix of `text`.
  std::optional<std::size_t> LongestPrefix(std::string_view text) const;

 private:
  std::vector<std::pair<std::string, std::size_t>> entries_;  // sorted by key
};

}  // namespace borvik::exchange
