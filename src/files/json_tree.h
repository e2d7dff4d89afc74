#pragma once
// A JSON text read whole into a flat tree, for the readers of the JSON files
// the program keeps. Syntax is checked by RapidJSON, the UTF-8 of the whole
// text here, so every string is well-formed; numbers keep the text they were
// written as, so that a reader turns them into its own type (float, double,
// int32) with a single rounding.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "files/error.h"

namespace borvik::files {

enum class JsonType : std::uint8_t { kNull, kFalse, kTrue, kNumber, kString, kArray, kObject };

class JsonTree {
 public:
  using Index = std::uint32_t;

  // Reads the text. A UTF-8 byte order mark at the start is passed over.
  // Anything that is not one well-formed JSON value (strings holding an
  // escaped lone surrogate included) is refused as kJsonMalformed with the
  // line and the column (in characters) where reading stopped, as
  // kJsonTruncated when the text ends inside a value, or as kValueOutOfRange
  // with the line and column of a number beyond the double range.
  Status Parse(std::string_view bytes);

  // Nodes in document order: a value's children follow it.
  static constexpr Index Root() { return 0; }
  JsonType Type(Index node) const { return nodes_[node].type; }
  // The characters of a string, the text of a number.
  std::string_view Text(Index node) const {
    return Slice(nodes_[node].text, nodes_[node].textSize);
  }
  // The key of an object's member; empty for an array's element.
  std::string_view Key(Index node) const { return Slice(nodes_[node].key, nodes_[node].keySize); }
  // The members of an object or the elements of an array.
  Index FirstChild(Index node) const { return node + 1; }
  Index End(Index node) const { return nodes_[node].end; }
  Index Next(Index child) const { return nodes_[child].end; }
  Index ChildCount(Index node) const { return nodes_[node].children; }

  // Containers nested deeper than this are kept without their content: no
  // file of the program's goes nearly as deep, and a reader only needs to
  // know that a value there is an array or an object.
  static constexpr int kMaxDepth = 16;

 private:
  friend class JsonTreeBuilder;
  struct Node {
    Index end = 0;  // one past the node's last descendant
    Index key = 0;
    Index keySize = 0;
    Index text = 0;
    Index textSize = 0;
    Index children = 0;
    JsonType type = JsonType::kNull;
  };
  std::string_view Slice(Index at, Index size) const {
    return std::string_view(chars_).substr(at, size);
  }

  std::vector<Node> nodes_;
  std::string chars_;  // keys, strings and number texts, one after another
};

}  // namespace borvik::files
