#pragma once

#include <QByteArray>
#include <QSizeF>
#include <QString>

#include <expected>

namespace quorvi {

/// The exact page size of a PDF written by Qt's PDF writer, which gives its
/// pages whole points (A4 landscape comes out as 842 x 595 rather than
/// 841.89 x 595.276).
class PdfPageSize final {
public:
  /// `pdf` (as the writer wrote it: one classic cross-reference table) with
  /// every page's MediaBox set to `points`, turned to each page's own
  /// orientation, and the cross-reference offsets moved to match. An error
  /// when the structure cannot be read or a page is not `points` rounded.
  [[nodiscard]] static std::expected<QByteArray, QString> withMediaBox(const QByteArray& pdf, QSizeF points);

  /// What the PDF writers hand on: withMediaBox(), or the bytes as written
  /// when that fails (the document is whole either way, a fraction of a
  /// point off; the failure is logged).
  [[nodiscard]] static QByteArray exact(const QByteArray& pdf, QSizeF points);
};

}  // namespace quorvi
