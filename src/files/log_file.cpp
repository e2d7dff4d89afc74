#include "files/log_file.h"

#include <algorithm>
#include <cctype>

#include "files/borvik_file.h"
#include "files/file_io.h"
#include "files/layer_csv.h"

namespace borvik::files {
namespace {

bool SameLetters(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// A JSON text starts with its object; no layer file's first line does in
// practice.
bool LooksLikeJson(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  const std::size_t first = bytes.find_first_not_of(" \t\r\n");
  return first != std::string_view::npos && bytes[first] == '{';
}

Status Parse(LogFormat format, std::string_view bytes, model::Document& log) {
  return format == LogFormat::kBorvik ? ParseBorvikFile(bytes, log) : ParseLayerFile(bytes, log);
}

}  // namespace

std::optional<LogFormat> LogFormatOf(const std::filesystem::path& path) {
  const std::string extension = path.extension().string();
  if (SameLetters(extension, ".csv")) return LogFormat::kCsv;
  if (SameLetters(extension, kBorvikFileExtension)) return LogFormat::kBorvik;
  return std::nullopt;
}

Status ReadLogFile(const std::filesystem::path& path, model::Document& log) {
  const std::optional<LogFormat> named = LogFormatOf(path);
  const std::size_t limit = !named ? std::max(kMaxLayerFileBytes, kMaxBorvikFileBytes)
                            : *named == LogFormat::kCsv ? kMaxLayerFileBytes
                                                        : kMaxBorvikFileBytes;
  std::string bytes;
  if (Status read = ReadWholeFile(path, bytes, limit); !read) return read;
  const LogFormat format = named                  ? *named
                           : LooksLikeJson(bytes) ? LogFormat::kBorvik
                                                  : LogFormat::kCsv;
  return Parse(format, bytes, log);
}

std::string FormatLogFile(LogFormat format, const model::Document& log) {
  return format == LogFormat::kBorvik ? FormatBorvikFile(log)
                                      : FormatLayerFile(log.header, log.layers);
}

}  // namespace borvik::files
