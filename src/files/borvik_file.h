#pragma once
// The Borvik log file (*.borvik): the whole borehole as JSON in UTF-8, the
// layer table with every column of the layer file by its name, each layer's
// soil name and unit, and the details (colours, descriptions, densities,
// units, SPT tests, groundwater, samples, the borehole's own data). Its
// layout is documented in docs/borvik-log-format.md and its schema ships as
// data/borvik-log.schema.json.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "files/error.h"
#include "model/document.h"

namespace borvik::files {

inline constexpr std::string_view kBorvikFormatName = "borvik-log";
inline constexpr int kBorvikFormatVersion = 1;
inline constexpr std::string_view kBorvikFileExtension = ".borvik";

// The words of model::Datum and model::LogKind in enumerator order from 1;
// an unknown one is null.
inline constexpr std::array<std::string_view, 3> kDatumWords{"Tokyo", "JGD2000", "JGD2011"};
inline constexpr std::array<std::string_view, 3> kLogKindWords{"soil", "rock", "landslide"};

// The whole file for a log: header, layers 1 to the layer count with their
// notes, and the details, every key written. The same log always gives the
// same bytes, every number reads back as the same float (or double), and
// reading a file this wrote and writing it again gives the same bytes.
std::string FormatBorvikFile(const model::Document& log);

// Parses a Borvik log file into `log` (header, layers in slots 1..n with the
// counters of n appended layers, the form holding layer n, the details).
// Everything is checked before anything is kept: malformed JSON (line and
// column), another format, a newer version, a missing required key, a key
// the format does not have or one given twice, a value of the wrong type or
// out of range, more than 999 layers or more than three increments of a test
// refuses it (kRefusedFile, the key path in `subject`) and leaves `log` as it
// was.
Status ParseBorvikFile(std::string_view bytes, model::Document& log);

// Reads and parses a file, with the rules every reader keeps: regular files
// only, at most kMaxBorvikFileBytes.
Status ReadBorvikFile(const std::filesystem::path& path, model::Document& log);

}  // namespace borvik::files
