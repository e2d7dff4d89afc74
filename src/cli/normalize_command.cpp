// borvik-cli normalize: what saving right after loading IN writes, as a
// layer file or a Borvik log file by the name of OUT.

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "cli/commands.h"
#include "files/file_io.h"
#include "files/log_file.h"
#include "model/document.h"

namespace borvik::cli {

namespace {

int Normalize(std::span<const std::string_view> args) {
  const Arguments parsed(args, {}, {});
  if (parsed.Problem()) return UsageError(kNormalize, *parsed.Problem());
  if (parsed.Positional().size() != 2)
    return UsageError(kNormalize, "IN と OUT を指定してください");
  const std::string in(parsed.Positional()[0]);
  const std::string_view out = parsed.Positional()[1];
  auto log = std::make_unique<model::Document>();
  if (const files::Status read = files::ReadLogFile(in, *log); !read) {
    PrintLoadFailure(*read.error);
    return kExitFailed;
  }
  // Standard output takes the format of IN.
  const std::filesystem::path target(out == "-" ? std::string_view(in) : out);
  const files::LogFormat format = files::LogFormatOf(target).value_or(files::LogFormat::kCsv);
  return WriteOutput(out, files::FormatLogFile(format, *log)) ? kExitOk : kExitFailed;
}

}  // namespace

const Command kNormalize{"normalize", "normalize IN.csv|IN.borvik OUT.csv|OUT.borvik",
                         "読み込んで保存し直した柱状図データを書く（OUT に - で標準出力）",
                         Normalize};

}  // namespace borvik::cli
