// The index behind the name rules against the plain search it replaced: the
// longest key that starts the text, over keys that share long prefixes,
// multi-byte characters and bytes above 0x7F.

#include "exchange/prefix_index.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

namespace borvik::exchange {
namespace {

std::optional<std::size_t> PlainSearch(const std::vector<std::string>& keys,
                                       std::string_view text) {
  std::optional<std::size_t> best;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (text.starts_with(keys[i]) && (!best || keys[i].size() > keys[*best].size())) best = i;
  }
  return best;
}

TEST(PrefixIndex, FindsWhatThePlainSearchFinds) {
  // Few letters, so that keys nest inside each other.
  const std::vector<std::string> letters{"a", "b", "砂", "\xFF"};
  std::mt19937 random(7);
  const auto word = [&](int most) {
    std::string w;
    const int length = 1 + static_cast<int>(random() % static_cast<unsigned>(most));
    for (int i = 0; i < length; ++i) w += letters[random() % letters.size()];
    return w;
  };
  for (int round = 0; round < 50; ++round) {
    std::set<std::string> unique;
    const int count = static_cast<int>(random() % 40);
    while (static_cast<int>(unique.size()) < count) unique.insert(word(5));
    const std::vector<std::string> keys(unique.begin(), unique.end());
    std::vector<std::pair<std::string, std::size_t>> entries;
    for (std::size_t i = 0; i < keys.size(); ++i) entries.emplace_back(keys[i], i);
    const PrefixIndex index(std::move(entries));
    for (int probe = 0; probe < 200; ++probe) {
      const std::string text = probe == 0 ? std::string() : word(8);
      EXPECT_EQ(index.LongestPrefix(text), PlainSearch(keys, text)) << text;
    }
  }
  EXPECT_EQ(PrefixIndex().LongestPrefix("砂"), std::nullopt);
}

}  // namespace
}  // namespace borvik::exchange
