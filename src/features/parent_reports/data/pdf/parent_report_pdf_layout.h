#pragma once

#include "core/utils/arabic_pdf_font.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QPainter;

namespace quorvi {

/// One cell of a report data table.
struct ReportPdfCell {
  QString text;
  std::optional<QColor> fill;
  /// The table's text colour when none.
  std::optional<QColor> textColor;
  bool bold = false;
};

/// A row of a laid-out block: its height and how it paints itself into the
/// content width at its place on a page.
struct PdfFlowRow {
  qreal height = 0;
  /// Empty for a spacer.
  std::function<void(QPainter& painter, const QRectF& rect)> paint;
};

/// A block of the report page, laid out as rows that flow over pages. A
/// table's header row is repeated at the top of each page it continues on.
struct PdfFlowBlock {
  std::vector<PdfFlowRow> rows;
  std::optional<PdfFlowRow> repeatedHeader;
  /// Rows laid out before the first data row stay on its page.
  std::size_t headRows = 0;

  [[nodiscard]] bool empty() const { return rows.empty(); }
};

/// The building blocks of the parent report PDF, all sized in points for a
/// given content width. Cells are laid out from the left edge; a block told
/// right-to-left reverses its cells itself, so the first logical column
/// stands at the right edge.
class ParentReportPdfLayout {
public:
  struct Fonts {
    ArabicPdfFont regular;
    ArabicPdfFont bold;
  };

  ParentReportPdfLayout(const Fonts& fonts, qreal contentWidth, bool rightToLeft);

  [[nodiscard]] PdfFlowBlock titleBar(const QString& title) const;
  [[nodiscard]] PdfFlowBlock teacherHeader(const QColor& textColor, const std::optional<QImage>& logo,
                                           const QString& text) const;
  /// Label rows: label, value and an optional fill of the label cell.
  struct LabelRow {
    QString label;
    QString value;
    std::optional<QColor> labelFill;
  };
  [[nodiscard]] PdfFlowBlock studentInfoGrid(const QColor& textColor, const std::vector<LabelRow>& rows) const;
  [[nodiscard]] PdfFlowBlock dataTable(std::vector<qreal> weights, QStringList headers, const QColor& textColor,
                                       std::vector<std::vector<ReportPdfCell>> rows) const;
  [[nodiscard]] PdfFlowBlock summaryRow(const QColor& textColor,
                                        const std::vector<std::pair<QString, QString>>& pairs) const;
  [[nodiscard]] PdfFlowBlock sectionBar(const QString& title, const QColor& colour) const;
  [[nodiscard]] PdfFlowBlock signatureFooter(const std::optional<QString>& brandLine, const QColor& textColor,
                                             const QColor& mutedColor, const QString& signatureLabel,
                                             const QString& contactLine) const;
  /// Centred lines of text in one size and colour.
  [[nodiscard]] PdfFlowBlock centredText(const QString& text, qreal size, const QColor& colour, bool bold) const;
  [[nodiscard]] static PdfFlowRow spacer(qreal height) { return PdfFlowRow{height, {}}; }

  [[nodiscard]] const Fonts& fonts() const { return fonts_; }
  [[nodiscard]] Qt::LayoutDirection direction() const { return rtl_ ? Qt::RightToLeft : Qt::LeftToRight; }
  /// Draws lines of text centred (or against `alignment`) in `box`, one
  /// line spacing each, the group centred vertically.
  void drawLines(QPainter& painter, const QRectF& box, const QStringList& lines, qreal size, bool bold,
                 const QColor& colour, Qt::Alignment alignment = Qt::AlignHCenter,
                 std::optional<Qt::LayoutDirection> direction = std::nullopt) const;

private:
  [[nodiscard]] PdfFlowRow tableRow(const std::vector<qreal>& widths, const std::vector<ReportPdfCell>& cells,
                                    qreal size, const QColor& textColor, bool top, bool bottom) const;
  [[nodiscard]] std::vector<qreal> widthsOf(const std::vector<qreal>& weights) const;
  [[nodiscard]] const ArabicPdfFont& font(bool bold) const { return bold ? fonts_.bold : fonts_.regular; }

  Fonts fonts_;
  qreal width_;
  bool rtl_;
};

}  // namespace quorvi
