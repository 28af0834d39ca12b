#pragma once

#include <QByteArray>
#include <QFuture>
#include <QString>
#include <QStringList>

#include <expected>
#include <optional>
#include <functional>
#include <vector>

class QWidget;

namespace quorvi {

/// One key figure of a report ("Total", "1200 EGP"), formatted by the caller.
struct PdfKpi {
  QString label;
  QString value;

  friend bool operator==(const PdfKpi&, const PdfKpi&) = default;
};

/// One table of a report: a title, the column headers and the rows (each as
/// many cells as there are headers; missing cells stay empty).
struct PdfTable {
  QString title;
  QStringList headers;
  std::vector<QStringList> rows;

  friend bool operator==(const PdfTable&, const PdfTable&) = default;
};

/// What a generic report document shows; every text in its final language.
struct ReportPdfRequest {
  QString title;
  QString periodLabel;
  QString periodValue;
  QString generatedLabel;
  QString generatedValue;
  /// A right-to-left document with right-aligned cells.
  bool isArabic = true;
  std::vector<PdfKpi> kpis;
  std::vector<PdfTable> tables;
};

/// The shared report document: A4 pages with 2 cm margins in the bundled
/// Tajawal regular and bold faces (embedded). Page 1 starts with the title,
/// the period and the creation line; then the KPI cards (150 pt wide,
/// wrapping), then the bordered tables, whose header row is repeated on
/// every page a table runs onto. Every page ends with "n / N". The whole
/// document is laid out before anything is painted, so the page count is
/// known when the first footer is drawn.
class ReportPdfService final {
public:
  /// Opens a saved file with the system's default application; false when
  /// that failed.
  using FileOpener = std::function<bool(const QString& path)>;

  /// `fontDirectory` empty: the application's font assets.
  explicit ReportPdfService(FileOpener opener = {}, QString fontDirectory = {});

  /// The document's bytes, built on the calling thread; an error when a font
  /// cannot be read or the document cannot be written.
  [[nodiscard]] std::expected<QByteArray, QString> buildReportPdf(const ReportPdfRequest& request) const;
  /// The same, built on a worker thread. Call it from the UI thread: the
  /// faces are read and registered there first.
  [[nodiscard]] QFuture<std::expected<QByteArray, QString>> buildReportPdfInBackground(ReportPdfRequest request) const;

  /// Writes `bytes` as `fileName` in the documents folder, replacing an older
  /// file of that name; the written path. `fileName` must be a plain name:
  /// an empty one, one with a separator, "." or ".." is refused before
  /// anything is written.
  [[nodiscard]] std::expected<QString, QString> saveToFile(const QByteArray& bytes, const QString& fileName) const;
  /// saveToFile, then asks the system to open the file. A viewer that does
  /// not open is only logged: the file is saved and its path returned.
  [[nodiscard]] std::expected<QString, QString> printOrShare(const QByteArray& bytes, const QString& fileName) const;

  /// Hands `bytes` to the share service as a new file: the save dialog
  /// suggests `suggestedName` in the exports folder (a free name there), and
  /// the file exists only where the teacher saved it. The saved path, or
  /// nothing when the teacher cancelled; an error when the file could not be
  /// written or saved.
  [[nodiscard]] static std::expected<std::optional<QString>, QString> shareNew(QWidget* parent, const QByteArray& bytes,
                                                                             const QString& suggestedName,
                                                                             const QString& title);

  /// The asset files of the two faces, inside the font folder.
  static constexpr const char* kRegularFontFile = "Tajawal-Regular.ttf";
  static constexpr const char* kBoldFontFile = "Tajawal-Bold.ttf";

private:
  FileOpener opener_;
  QString fontDirectory_;
};

}  // namespace quorvi
