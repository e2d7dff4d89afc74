#include "exchange/borehole_xml.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "exchange/record_xml.h"
#include "exchange/xml_text.h"
#include "text/utf8.h"

namespace borvik::exchange {
namespace {

// Where each version keeps its layers: the element, its bottom depth, its
// name, and the element(s) holding its soil or rock code. 2.00 and 2.01
// name them as 2.10 does.
struct LayerElement {
  std::string_view element;
  std::string_view depth;
  std::string_view name;
  std::string_view code;
  CodeScheme scheme;
};
constexpr std::array<LayerElement, 4> kLayerElements{{
    {"工学的地質区分名現場土質名", "工学的地質区分名現場土質名_下端深度",
     "工学的地質区分名現場土質名_工学的地質区分名現場土質名", "工学的地質区分名現場土質名_岩石",
     CodeScheme::kRockSoil},
    {"岩石土区分", "岩石土区分_下端深度", "岩石土区分_岩石土名", "岩石土区分_岩石",
     CodeScheme::kRockSoil},
    {"土質岩種区分", "土質岩種区分_下端深度", "土質岩種区分_土質岩種区分1",
     "土質岩種区分_分類コード1", CodeScheme::kClassification},
    {"地質区分", "地質区分_深度", "地質区分_地質名称1", "地質区分_地質コード1",
     CodeScheme::kGeology},
}};

bool IsSpaceAt(std::string_view text, std::size_t pos, std::size_t& length) {
  std::size_t next = pos;
  const char32_t c = text::DecodeUtf8At(text, next);
  length = next - pos;
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == 0x3000 || c == 0xA0;
}

// Line numbers from offsets into the text.
class Lines {
 public:
  explicit Lines(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\n') breaks_.push_back(i);
    }
  }
  int LineOf(std::ptrdiff_t offset) const {
    const auto at = std::lower_bound(breaks_.begin(), breaks_.end(),
                                     static_cast<std::size_t>(std::max<std::ptrdiff_t>(offset, 0)));
    return static_cast<int>(at - breaks_.begin()) + 1;
  }
  int ColumnOf(std::string_view text, std::ptrdiff_t offset) const {
    const int line = LineOf(offset);
    const std::size_t start = line == 1 ? 0 : breaks_[line - 2] + 1;
    const std::size_t end = std::min(static_cast<std::size_t>(offset), text.size());
    int column = 1;
    for (std::size_t pos = start; pos < end;) {
      text::DecodeUtf8At(text, pos);
      ++column;
    }
    return column;
  }

 private:
  std::vector<std::size_t> breaks_;
};

// Counts by name in first-seen order; the map finds a name already counted
// without a search, however many names the file invents. The names are the
// parsed document's, which outlives the counter.
class ElementCounter {
 public:
  explicit ElementCounter(std::vector<ElementCount>& counts) : counts_(counts) {}
  void Count(std::string_view name) {
    const auto [at, fresh] = index_.try_emplace(name, counts_.size());
    if (fresh) counts_.push_back({std::string(name), 0});
    ++counts_[at->second].count;
  }

 private:
  std::vector<ElementCount>& counts_;
  std::unordered_map<std::string_view, std::size_t> index_;
};

// The first node beside the root element that a well-formed document cannot
// have: another element or text. pugixml takes both without a word.
pugi::xml_node OutsideRoot(const pugi::xml_document& document) {
  const pugi::xml_node root = document.document_element();
  for (const pugi::xml_node& node : document.children()) {
    if ((node.type() == pugi::node_element && node != root) ||
        (IsText(node) && !TrimText(node.value()).empty())) {
      return node;
    }
  }
  return {};
}

}  // namespace

std::string TrimText(std::string_view text) {
  std::size_t start = 0;
  std::size_t length = 0;
  while (start < text.size() && IsSpaceAt(text, start, length)) start += length;
  std::size_t end = start;
  for (std::size_t pos = start; pos < text.size();) {
    const bool space = IsSpaceAt(text, pos, length);
    pos += length;
    if (!space) end = pos;
  }
  return std::string(text.substr(start, end - start));
}

files::Status ReadBorehole(std::string_view text, Borehole& borehole) {
  const std::optional<std::string> mended = WithoutNulReferences(text);
  const std::string_view utf8 = mended ? std::string_view(*mended) : text;
  pugi::xml_document document;
  // As a fragment, so that text beside the root stays in the tree to be
  // refused below.
  const pugi::xml_parse_result parsed = document.load_buffer(
      utf8.data(), utf8.size(), pugi::parse_default | pugi::parse_fragment, pugi::encoding_utf8);
  const Lines lines(utf8);
  if (!parsed) {
    // A file cut short fails at its last character, whatever it was in the
    // middle of.
    const bool cut = static_cast<std::size_t>(parsed.offset) + 1 >= utf8.size();
    const int line = lines.LineOf(parsed.offset);
    return files::Status::Fail(cut ? files::Refused(files::Refusal::kXmlTruncated, line)
                                   : files::Refused(files::Refusal::kXmlMalformed, line,
                                                    lines.ColumnOf(utf8, parsed.offset)));
  }
  const pugi::xml_node root = document.document_element();
  if (!root) return files::Status::Fail(files::Refused(files::Refusal::kNotExchangeFile, 1));
  if (const pugi::xml_node outside = OutsideRoot(document)) {
    // Where the element or the text itself starts.
    auto offset = static_cast<std::size_t>(std::max<std::ptrdiff_t>(outside.offset_debug(), 0));
    while (offset < utf8.size() &&
           std::string_view(" \t\r\n").find(utf8[offset]) != std::string_view::npos) {
      ++offset;
    }
    const auto at = static_cast<std::ptrdiff_t>(offset);
    return files::Status::Fail(
        files::Refused(files::Refusal::kXmlMalformed, lines.LineOf(at), lines.ColumnOf(utf8, at)));
  }
  if (std::string_view(root.name()) != kRootElement) {
    files::Error e =
        files::Refused(files::Refusal::kNotExchangeFile, lines.LineOf(root.offset_debug()));
    e.subject = root.name();
    return files::Status::Fail(std::move(e));
  }

  Borehole read;
  read.version = TrimText(root.attribute("DTD_version").value());
  const pugi::xml_node title = root.child("標題情報");
  if (const pugi::xml_node name = title.child("調査基本情報").child("ボーリング名")) {
    read.name = OwnText(name);
  }
  if (const pugi::xml_node elevation = title.child("ボーリング基本情報").child("孔口標高")) {
    read.elevation = OwnText(elevation);
  }
  read.records.survey = ReadSurvey(title);

  const pugi::xml_node core = root.child("コア情報");
  const LayerElement* layers = nullptr;
  for (const LayerElement& candidate : kLayerElements) {
    if (core.child(candidate.element.data())) {
      layers = &candidate;
      break;
    }
  }
  if (layers) {
    read.layerElement = std::string(layers->element);
    read.scheme = layers->scheme;
  }
  ElementCounter notDrawn(read.notDrawn);
  for (const pugi::xml_node& element : core.children()) {
    if (element.type() != pugi::node_element) continue;
    const std::string_view elementName = element.name();
    if (layers && elementName == layers->element) {
      BoreholeLayer layer;
      layer.line = lines.LineOf(element.offset_debug());
      if (const pugi::xml_node depth = element.child(layers->depth.data())) {
        layer.bottom = OwnText(depth);
      }
      layer.name = OwnText(element.child(layers->name.data()));
      // 3.00 and 4.00 keep their codes deeper down; one layer may have several.
      ForEachDescendant(element, [&](const pugi::xml_node& node) {
        if (node.type() == pugi::node_element && layers->code == node.name()) {
          if (std::string code = OwnText(node); !code.empty())
            layer.codes.push_back(std::move(code));
        }
        return false;
      });
      read.layers.push_back(std::move(layer));
      continue;
    }
    if (ReadRecord(element, elementName, lines.LineOf(element.offset_debug()), read.records)) {
      continue;
    }
    if (HoldsText(element)) notDrawn.Count(elementName);
  }
  borehole = std::move(read);
  return files::Status::Ok();
}

}  // namespace borvik::exchange
