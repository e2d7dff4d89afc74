#include "editor/messages.h"

#include <cerrno>
#include <span>

#include "editor/form_transfer.h"
#include "files/borvik_file.h"
#include "files/layer_csv.h"

namespace borvik::editor {
namespace {

std::string Line(int line) { return std::to_string(line) + " 行目"; }

// A value of a Borvik log file by its key path, or by its line and column
// where it has no key yet.
std::string Where(const files::Error& e) {
  if (!e.subject.empty()) return e.subject + ": ";
  if (e.line > 0) return Line(e.line) + " " + std::to_string(e.column) + " 文字目: ";
  return {};
}

std::string Words(std::span<const std::string_view> words) {
  std::string out;
  for (const std::string_view word : words) {
    if (!out.empty()) out += "、";
    out += word;
  }
  return out;
}

std::string RefusalDetail(const files::Error& e) {
  using files::Refusal;
  switch (e.refusal) {
    case Refusal::kTooFewFields:
      return Line(e.line) + ": 値が " + std::to_string(files::kLayerFields) + " 個ありません（" +
             std::to_string(e.count) + " 個）。";
    case Refusal::kNoNumber:
    case Refusal::kOutOfRange:
      return Line(e.line) + " " + std::to_string(e.column) + " 列目（" +
             std::string(files::ColumnName(e.column)) + "）: " +
             (e.refusal == Refusal::kOutOfRange ? "値が範囲外です。" : "数値がありません。");
    case Refusal::kHeadWithoutComma:
      return Line(e.line) + ": 柱状図名と標高を区切るコンマがありません。";
    case Refusal::kElevationNoNumber: return Line(e.line) + ": 標高が数値ではありません。";
    case Refusal::kElevationOutOfRange: return Line(e.line) + ": 標高が範囲外です。";
    case Refusal::kTooManyLayers: {
      const std::string most = "層の数が上限の " + std::to_string(model::LayerTable::kMaxLayers) +
                               " を超えています";
      if (e.line == 0) return Where(e) + most + "（" + std::to_string(e.count) + " 層）。";
      return Line(e.line) + ": " + most + "。";
    }
    case Refusal::kNotExchangeFile:
      return e.subject.empty() ? std::string("ボーリング交換用データではありません。")
                               : "ボーリング交換用データではありません（ルート要素が「" +
                                     e.subject + "」です）。";
    case Refusal::kXmlTruncated:
    case Refusal::kJsonTruncated:
      return "ファイルが途中で切れています（" + Line(e.line) + "で終わっています）。";
    case Refusal::kXmlMalformed:
      return Line(e.line) + " " + std::to_string(e.column) +
             " 文字目: XML の書式が正しくありません。";
    case Refusal::kLayerWithoutDepth:
    case Refusal::kLayerDepthNotNumber:
    case Refusal::kLayerDepthNegative:
    case Refusal::kLayerDepthBackwards: {
      const std::string layer = Line(e.line) + ": " + std::to_string(e.count) + " 番目の層（" +
                                e.subject + "）の下端深度";
      if (e.refusal == Refusal::kLayerWithoutDepth) return layer + "がありません。";
      if (e.refusal == Refusal::kLayerDepthNotNumber) return layer + "が数値ではありません。";
      if (e.refusal == Refusal::kLayerDepthNegative) return layer + "が負の値です。";
      return layer + "が前の層の下端より浅くなっています。";
    }
    case Refusal::kBadRule: {
      static constexpr std::string_view kColumns[] = {"パターン", "種類", "RF1",
                                                      "RF2",      "RFe",  "Wea"};
      const std::string column = e.column >= 1 && e.column <= 6
                                     ? std::string(kColumns[e.column - 1])
                                     : std::to_string(e.column) + " 列目";
      return e.subject + " の " + Line(e.line) + "（" + column +
             "）: 岩相の対応表の書き方が正しくありません。";
    }
    case Refusal::kJsonMalformed:
      return Line(e.line) + " " + std::to_string(e.column) +
             " 文字目: JSON の書式が正しくありません。";
    case Refusal::kNotBorvikLog:
      return e.subject.empty() ? std::string("Borvik の柱状図ファイルではありません。")
                               : "Borvik の柱状図ファイルではありません（format が「" +
                                     e.subject + "」です）。";
    case Refusal::kNewerVersion:
      return "新しい版（version " + std::to_string(e.count) +
             "）の柱状図ファイルです。この Borvik で読めるのは version " +
             std::to_string(files::kBorvikFormatVersion) + " までです。";
    case Refusal::kKeyMissing: return Where(e) + "必要な値がありません。";
    case Refusal::kUnknownKey: return Where(e) + "この形式にないキーです。";
    case Refusal::kDuplicateKey: return Where(e) + "同じキーが 2 回以上あります。";
    case Refusal::kNotObject: return Where(e) + "{ } で囲んだオブジェクトでなければなりません。";
    case Refusal::kNotArray: return Where(e) + "[ ] で囲んだ配列でなければなりません。";
    case Refusal::kNotText: return Where(e) + "文字列でなければなりません。";
    case Refusal::kNotNumber: return Where(e) + "数値でなければなりません。";
    case Refusal::kNotInteger: return Where(e) + "整数でなければなりません。";
    case Refusal::kValueOutOfRange: return Where(e) + "値が範囲外です。";
    case Refusal::kUnknownDatum:
      return Where(e) + "測地系は " + Words(files::kDatumWords) + " のいずれかです（不明なら null）。";
    case Refusal::kUnknownLogKind:
      return Where(e) + "柱状図の様式は " + Words(files::kLogKindWords) +
             " のいずれかです（不明なら null）。";
    case Refusal::kTooManyIncrements:
      return Where(e) + "打撃回数の記録は 10 cm ごとの 3 区間までです。";
    case Refusal::kNone: break;
  }
  return {};
}

std::string PaperRefusal(const files::Error& e) {
  if (!e.paper || !e.fits) return std::string(kNoPaperFitsMessage);
  return std::string(kPaperTooSmallHead) + PaperName(*e.paper) + std::string(kPaperTooSmallTail) +
         "\n" + PaperName(*e.fits) + std::string(kPaperFitsTail);
}

std::string WithReason(std::string_view message, const std::string& reason) {
  std::string text(message);
  if (!reason.empty()) text += "\n" + reason;
  return text;
}

}  // namespace

std::string PaperName(files::Paper paper) {
  return std::string(paper.size == files::PaperSize::kA4 ? "A4" : "A3") +
         (paper.landscape ? " 横" : " 縦");
}

std::string ErrnoReason(int errnum) {
  switch (errnum) {
    case 0: return {};
    case ENOENT: return "ファイルまたはフォルダがありません。";
    case EACCES:
    case EPERM: return "アクセスが拒否されました。";
    case ENOSPC: return "ディスクの空き容量が不足しています";
    case EDQUOT: return "ディスクの使用量の上限に達しました。";
    case EIO: return "入出力エラーが発生しました";
    case EROFS: return "書き込みのできない場所です。";
    case EISDIR: return "フォルダです。";
    case ENOTDIR: return "途中の名前がフォルダではありません。";
    case ENAMETOOLONG: return "ファイル名が長すぎます。";
    case ELOOP: return "シンボリックリンクが多すぎるか、リンクをたどれない場所です。";
    case EEXIST: return "同じ名前のファイルがすでにあります。";
    case EMFILE:
    case ENFILE: return "開いているファイルが多すぎます。";
    case ENOMEM: return "メモリが足りません。";
    case EFBIG: return "ファイルが大きすぎます。";
    case EOVERFLOW: return "ファイルが大きすぎて扱えません。";
    case EBUSY:
    case ETXTBSY: return "ファイルが使用中です。";
    case EXDEV: return "別のディスクへは移せません。";
    case ENXIO:
    case ENODEV: return "装置がありません。";
    case EMLINK: return "リンクの数が上限に達しました。";
    case ENOTEMPTY: return "フォルダが空ではありません。";
    case EAGAIN: return "ファイルが一時的に使えません。もう一度お試しください。";
    case EINTR: return "操作が中断されました。";
    case EPIPE: return "書き込み先が閉じられました。";
    case ESTALE: return "ネットワーク上のファイルが見つからなくなりました。";
    case EINVAL: return "この場所では使えない操作です。";
    case ENOLCK: return "ファイルをロックできません。";
    case EBADF: return "ファイルが正しく開かれていません。";
    case ENOTSUP: return "このファイルシステムでは使えない操作です。";
    default: return "予期しないエラーが発生しました（エラー番号 " + std::to_string(errnum) + "）。";
  }
}

std::string DescribeFailure(const files::Error& error) {
  using files::ErrorKind;
  switch (error.kind) {
    case ErrorKind::kCannotOpen: return WithReason(kCannotOpenMessage, ErrnoReason(error.errnum));
    case ErrorKind::kNotRegularFile:
      return WithReason(kCannotOpenMessage,
                        "フォルダや装置、名前付きパイプなど、通常のファイルではありません。");
    case ErrorKind::kTooLarge:
      return WithReason(kCannotOpenMessage, "ファイルが大きすぎます（上限 " +
                                                std::to_string(error.count / 1024) + " MB）。");
    case ErrorKind::kOutOfMemory: return std::string(kOutOfMemoryMessage);
    case ErrorKind::kCannotWrite: return WithReason(kCannotWriteMessage, ErrnoReason(error.errnum));
    case ErrorKind::kCannotDelete:
      return WithReason(error.subject + std::string(kCannotDeleteTail), ErrnoReason(error.errnum));
    case ErrorKind::kRefusedFile: return WithReason(kImportFailedMessage, RefusalDetail(error));
    case ErrorKind::kTableFull: return std::string(kTableFullMessage);
    case ErrorKind::kImageFailed: return std::string(kImageFailedMessage);
    case ErrorKind::kPaperTooSmall: return PaperRefusal(error);
    case ErrorKind::kNoImportRules: return std::string(kNoImportRulesHead) + error.subject;
  }
  return std::string(kCannotOpenMessage);
}

std::string ImpossibleCodeMessage(int column, std::string_view value) {
  return std::to_string(column) + " 列目（" + std::string(files::ColumnName(column)) + "）の値 " +
         std::string(value) + " は入力画面で選べない値です。";
}

std::string DetailRowRefusalMessage(std::string_view caption, CellProblem problem, float deepest) {
  std::string reason;
  switch (problem) {
    case CellProblem::kNeedNumber: reason = "には数値を入力してください。"; break;
    case CellProblem::kNegative: reason = "は 0 以上にしてください。"; break;
    case CellProblem::kBelowLog:
      reason = "が柱状図の最も深い層の下端（" + FormatNumberBox(deepest) + " m）より深くなっています。";
      break;
    case CellProblem::kAboveTop: reason = "が上端深度より浅くなっています。"; break;
    case CellProblem::kEmpty: reason = "を入力してください。"; break;
    case CellProblem::kBlowsRange: reason = "は 0 から 999 までの整数にしてください。"; break;
    case CellProblem::kPenetrationRange:
      reason = "は 0 より大きく 100 cm 以下にしてください。";
      break;
    case CellProblem::kTotalPenetrationRange: reason = "は 0 から 300 cm までにしてください。"; break;
    case CellProblem::kIncrementGap:
      reason = "の前の区間が空いています。打撃回数と貫入量は 0-10 cm から順に入力してください。";
      break;
    case CellProblem::kNotDate:
      reason = "が日付ではありません。2012-07-07 のように入力してください。";
      break;
    case CellProblem::kNotAngle:
      reason = "は 35.894158 のような度、または 35°53′39.0″ のような度分秒で入力してください。";
      break;
    case CellProblem::kAngleRange: reason = "は緯度 -90〜90 度、経度 -180〜180 度の範囲にしてください。"; break;
    case CellProblem::kNeedWhole: reason = "は 1 以上の整数にしてください。"; break;
    case CellProblem::kNumberAboveCount: reason = "がボーリング総数より大きくなっています。"; break;
    case CellProblem::kEndBeforeStart: reason = "が調査開始日より前になっています。"; break;
  }
  return "「" + std::string(caption) + "」" + reason;
}

std::vector<std::string> LoadFailureMessages(const files::Error& error) {
  std::vector<std::string> messages{DescribeFailure(error)};
  if (error.kind != files::ErrorKind::kRefusedFile) messages.emplace_back(kImportFailedMessage);
  return messages;
}

}  // namespace borvik::editor
