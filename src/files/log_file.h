#pragma once
// The two files a log is kept in, side by side for the editor and the
// command line: the layer file (*.csv: the header and the layer table, as
// other programs read it) and the Borvik log file (*.borvik: the whole
// borehole).

#include <filesystem>
#include <optional>
#include <string>

#include "files/error.h"
#include "model/document.h"

namespace borvik::files {

enum class LogFormat { kCsv, kBorvik };

// The format a path names by its extension, in any case: ".csv" or
// ".borvik"; nullopt for any other.
std::optional<LogFormat> LogFormatOf(const std::filesystem::path& path);

// Reads a log in the format its extension names. A file with any other
// extension is read by its content: a Borvik log file when it starts with
// "{" (after white space), else a layer file, as every file was before.
// A layer file gives a log without details. `log` is only written when the
// result is ok.
Status ReadLogFile(const std::filesystem::path& path, model::Document& log);

// The whole file for a log in a format. A layer file holds the header and
// the layers only.
std::string FormatLogFile(LogFormat format, const model::Document& log);

}  // namespace borvik::files
