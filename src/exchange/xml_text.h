#pragma once
// The text of pugixml nodes as the exchange reader takes it. Within the
// exchange module only: the rest of the program knows nothing of pugixml.
//
// Texts come from pugixml's C strings, so none holds a NUL: a NUL byte is
// not well-formed, and a "&#0;" would end its text there (see
// WithoutNulReferences).

#include <pugixml.hpp>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace borvik::exchange {

// The XML text with every character reference to NUL ("&#0;", "&#x00;")
// as U+FFFD, so that the rest of its text is not lost; nullopt when it has
// none. Comments and CDATA sections hold no references and stay as they are.
std::optional<std::string> WithoutNulReferences(std::string_view xml);

bool IsText(const pugi::xml_node& node);

// The text directly inside an element, without the spaces around it.
std::string OwnText(const pugi::xml_node& element);

// The own text of the first of the named children the element has.
std::string ChildText(const pugi::xml_node& element, std::initializer_list<const char*> names);

// True when some text lies anywhere inside the element.
bool HoldsText(const pugi::xml_node& element);

// Calls fn for every node inside the element, depth first, without
// recursion: a file may nest elements as deep as it likes. fn returns true
// to stop.
template <typename Fn>
void ForEachDescendant(const pugi::xml_node& element, Fn fn) {
  pugi::xml_node node = element.first_child();
  while (node) {
    if (fn(node)) return;
    if (node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node != element && !node.next_sibling()) node = node.parent();
    if (node == element) return;
    node = node.next_sibling();
  }
}

}  // namespace borvik::exchange
