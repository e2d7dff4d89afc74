#include "exchange/xml_text.h"

#include "exchange/borehole_xml.h"

namespace borvik::exchange {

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
