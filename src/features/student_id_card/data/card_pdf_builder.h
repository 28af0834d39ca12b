#pragma once

#include "features/student_id_card/domain/card_print_layout.h"
#include "features/student_id_card/engine/card_content.h"
#include "features/student_id_card/engine/card_design.h"
#include "features/student_id_card/engine/card_font.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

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
