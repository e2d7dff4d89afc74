#include "files/borvik_file.h"

#include <memory>
#include <vector>

#include "files/borvik_fields.h"
#include "files/file_io.h"
#include "files/json_object_reader.h"
#include "files/json_object_writer.h"
#include "files/json_tree.h"

namespace borvik::files {
namespace {

using borvik_fields::LayerRow;

// Only the format's name is worth showing; a long text is some other file.
constexpr std::size_t kLongestFormatShown = 64;

Status ReadLog(const JsonTree& tree, model::LogHeader& header, std::vector<LayerRow>& rows,
               model::BoreholeDetails& details) {
  JsonReading reading(tree);
  const JsonPath root;
  if (tree.Type(JsonTree::Root()) != JsonType::kObject) {
    return Status::Fail(Refused(Refusal::kNotBorvikLog, 0));
  }
  JsonObjectReader reader(reading, JsonTree::Root(), root);
  // The format and the version come first: a file of another kind or of a
  // newer version is named as such, whatever else it holds.
  const std::optional<JsonTree::Index> format = reader.Take("format");
  if (!format || tree.Type(*format) != JsonType::kString ||
      tree.Text(*format) != kBorvikFormatName) {
    Error e = Refused(Refusal::kNotBorvikLog, 0);
    if (format && tree.Type(*format) == JsonType::kString &&
        tree.Text(*format).size() <= kLongestFormatShown) {
      e.subject = tree.Text(*format);
    }
    return Status::Fail(std::move(e));
  }
  std::int32_t version = 0;
  reader.Int("version", version, Need::kRequired, Sign::kAny);
  if (!reading.Failed() && version > kBorvikFormatVersion) {
    return Status::Fail(Refused(Refusal::kNewerVersion, 0, 0, version));
  }
  if (!reading.Failed() && version < 1) reading.Fail(Refusal::kValueOutOfRange, {&root, "version"});
  borvik_fields::VisitLog(reader, header, rows, details);
  reader.Finish();
  return reading.Result();
}

}  // namespace

std::string FormatBorvikFile(const model::Document& log) {
  std::vector<LayerRow> rows;
  rows.reserve(static_cast<std::size_t>(log.layers.LayerCount()));
  for (int slot = 1; slot <= log.layers.LayerCount(); ++slot) {
    rows.push_back({log.layers.Get(slot), log.details.NotesOf(slot)});
  }
  std::string out;
  // Layers take about 400 bytes each, the details about as much again.
  out.reserve(4096 + rows.size() * 800);
  JsonObjectWriter writer(out, JsonObjectWriter::Layout::kLines, 2);
  writer.Text("format", std::string(kBorvikFormatName));
  writer.Int("version", kBorvikFormatVersion, Need::kRequired, Sign::kAny);
  borvik_fields::VisitLog(writer, log.header, rows, log.details);
  writer.Close();
  out += '\n';
  return out;
}

Status ParseBorvikFile(std::string_view bytes, model::Document& log) {
  JsonTree tree;
  if (Status parsed = tree.Parse(bytes); !parsed) return parsed;
  auto parsed = std::make_unique<model::Document>();
  parsed->Clear();
  std::vector<LayerRow> rows;
  if (Status read = ReadLog(tree, parsed->header, rows, parsed->details); !read) return read;
  for (LayerRow& row : rows) {
    parsed->layers.Append(row.layer);
    parsed->form = row.layer;
    parsed->details.layers.push_back(std::move(row.notes));
  }
  // Trailing empty notes are not kept, so that equal logs compare equal.
  while (!parsed->details.layers.empty() && parsed->details.layers.back().Empty()) {
    parsed->details.layers.pop_back();
  }
  log = std::move(*parsed);
  return Status::Ok();
}

Status ReadBorvikFile(const std::filesystem::path& path, model::Document& log) {
  std::string bytes;
  if (Status read = ReadWholeFile(path, bytes, kMaxBorvikFileBytes); !read) return read;
  return ParseBorvikFile(bytes, log);
}

}  // namespace borvik::files
