#pragma once

#include "features/student_id_card/engine/card_content.h"
#include "features/student_id_card/engine/card_design.h"
#include "features/student_id_card/engine/card_font.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

enum class CardPrintLayout {
  /// Every card side on a page of its own, the card's size.
  cardSized,
  /// A4 sheets with cut marks, each front page followed by its backs.
  a4Sheet,
};

/// One card to print.
struct CardPrintItem {
  CardContent content;
  std::optional<QString> photoPath;
};

/// Everything the worker needs, as plain values copied into it whole.
struct CardPrintJob {
  CardDesign design = CardDesign::horizon;
  quint32 accent = 0xFF2251C7;
  CardFont font = CardFont::cairo;
  /// The TrueType bytes of every face of `font`, by asset path.
  QHash<QString, QByteArray> fontBytes;
  std::vector<CardPrintItem> items;
  CardPrintLayout layout = CardPrintLayout::a4Sheet;
  /// The logo file, only when it exists.
  std::optional<QString> logoPath;
};

/// The grid of cards on an A4 sheet, in millimetres.
struct CardSheetPlan {
  int columns = 1;
  int rows = 1;
  double marginX = 0;
  double marginY = 0;
  double cardWidth = 0;
  double cardHeight = 0;
  double gap = 3;

  [[nodiscard]] static CardSheetPlan forCard(double cardWidth, double cardHeight);
  [[nodiscard]] double xOf(int column) const { return marginX + column * (cardWidth + gap); }
  [[nodiscard]] double yOf(int row) const { return marginY + row * (cardHeight + gap); }
  /// The cut-mark bars of a sheet (4 per column and 4 per row), in millimetres.
  [[nodiscard]] std::vector<QRectF> cutMarks() const;
};

/// Builds the PDF of a print job; runs on a worker thread and touches nothing
/// of the UI thread.
class CardPdfBuilder final {
public:
  CardPdfBuilder() = delete;
  /// The PDF bytes. Throws std::runtime_error "Missing card font <path>" for
  /// a face without bytes, and on any other failure.
  [[nodiscard]] static QByteArray build(const CardPrintJob& job);
  /// The logo for the PDF: longest side at most 512 px; null on any failure.
  [[nodiscard]] static QImage logoImage(const QString& path);
  /// A photo for the PDF: EXIF orientation applied, shortest side at most
  /// 360 px, JPEG at quality 86; null on any failure.
  [[nodiscard]] static QImage photoImage(const QString& path);
};

}  // namespace quorvi
