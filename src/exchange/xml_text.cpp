#include "exchange/xml_text.h"

#include <utility>

#include "exchange/borehole_xml.h"

namespace borvik::exchange {
namespace {

bool IsDigit(char c, bool hex) {
  return (c >= '0' && c <= '9') || (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
}

// The length of a reference to NUL at the start of `s`, or 0.
std::size_t NulReferenceAt(std::string_view s) {
  if (!s.starts_with("&#")) return 0;
  std::size_t i = 2;
  const bool hex = i < s.size() && s[i] == 'x';
  if (hex) ++i;
  const std::size_t digits = i;
  bool zero = true;
  for (; i < s.size() && IsDigit(s[i], hex); ++i) zero = zero && s[i] == '0';
  return i > digits && zero && i < s.size() && s[i] == ';' ? i + 1 : 0;
}

// The length of a comment or CDATA section at the start of `s` (to the end
// of `s` when it is not closed), or 0.
std::size_t UnparsedAt(std::string_view s) {
  for (const auto& [open, close] :
       {std::pair<std::string_view, std::string_view>{"<!--", "-->"}, {"<![CDATA[", "]]>"}}) {
    if (!s.starts_with(open)) continue;
    const std::size_t end = s.find(close, open.size());
    return end == std::string_view::npos ? s.size() : end + close.size();
  }
  return 0;
}

}  // namespace

std::optional<std::string> WithoutNulReferences(std::string_view xml) {
  if (xml.find("&#") == std::string_view::npos) return std::nullopt;
  std::string out;
  out.reserve(xml.size());
  bool changed = false;
  for (std::size_t i = 0; i < xml.size();) {
    const std::string_view rest = xml.substr(i);
    if (const std::size_t length = UnparsedAt(rest); length > 0) {
      out += rest.substr(0, length);
      i += length;
    } else if (const std::size_t reference = NulReferenceAt(rest); reference > 0) {
      out += "\uFFFD";
      i += reference;
      changed = true;
    } else {
      out += xml[i++];
    }
  }
  if (!changed) return std::nullopt;
  return out;
}

bool IsText(const pugi::xml_node& node) {
  return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

std::string OwnText(const pugi::xml_node& element) {
  std::string text;
  for (const pugi::xml_node& child : element.children()) {
    if (IsText(child)) text += child.value();
  }
  return TrimText(text);
}

std::string ChildText(const pugi::xml_node& element, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    if (const pugi::xml_node child = element.child(name)) return OwnText(child);
  }
  return {};
}

bool HoldsText(const pugi::xml_node& element) {
  bool found = false;
  ForEachDescendant(element, [&](const pugi::xml_node& node) {
    found = IsText(node) && !TrimText(node.value()).empty();
    return found;
  });
  return found;
}

}  // namespace borvik::exchange
