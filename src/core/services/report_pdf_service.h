#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <expected>
#include <functional>
#include <vector>

namespace quorvi {

/// One key figure of a report ("Total", "1200 EGP").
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

/// What a generic report document shows.
struct ReportPdfRequest {
  QString generationLabel;
  QString generationValue;
  /// Page direction: the first column stands at the right when true.
  bool rightToLeft = true;
  std::vector<PdfKpi> kpis;
  QString periodValue;
  QString periodLabel;
  QString title;
  std::vector<PdfTable> tables;
};

/// The shared report document: A4 pages with 2 cm margins in the bundled
/// regular and bold fonts (embedded), a header with the title, the period
/// and the generation line, the key figures, then the tables, whose header
/// row is repeated on every page a table runs onto.
class ReportPdfService final {
public:
  /// Opens a saved file with the system's default application; false when
  /// that failed.
  using FileOpener = std::function<bool(const QString& path)>;

  explicit ReportPdfService(FileOpener opener = {});

  /// The document's bytes, or why it could not be written (fonts missing).
  [[nodiscard]] std::expected<QByteArray, QString> buildReportPdf(const ReportPdfRequest& request) const;

  /// Saves `bytes` as `fileName` in the documents folder (replacing an older
  /// file of that name) and opens it; the saved path, or why not. The name
  /// must be a plain file name.
  [[nodiscard]] std::expected<QString, QString> printOrShare(const QByteArray& bytes, const QString& fileName) const;

private:
  FileOpener opener_;
};

}  // namespace quorvi
