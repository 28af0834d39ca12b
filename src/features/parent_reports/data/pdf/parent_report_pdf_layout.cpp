/*
 * Turns report content into blocks of rows whose heights are fixed first and whose painting is
 * deferred to a callback. Each block method wraps or splits its text, sums line spacing and
 * padding into a row height, and stores a lambda that later draws the same lines through
 * drawLines. The page flow can therefore place rows by height before anything is painted. The
 * lambdas capture this for the fonts and the direction, so the layout must stay alive, at the same
 * address, until the last row has been painted. Text and colours are captured by value and may go
 * earlier.
 */
#include "features/parent_reports/data/pdf/parent_report_pdf_layout.h"
#include "core/utils/text_side.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace quorvi {

namespace pdf_layout_detail {

const QColor kTitleBarFill(0x7A, 0x1F, 0x2B);
const QColor kTableLine(0xB9, 0xC0, 0xCC);
const QColor kHeaderFill(0xDC, 0xEF, 0xD9);
const QColor kStripeFill(0xF3, 0xF5, 0xF8);
const QColor kSummaryLabelFill(0xCF, 0xE8, 0xCB);
const QColor kSummaryValueFill(0xF6, 0xDD, 0x8C);
// Points kept free on each side of a cell's text, so a cell is 8 points higher than its lines.
// Measuring and painting both use it; if they differed, text would no longer fit the height
// reserved for it.
constexpr qreal kCellPadding = 4;
constexpr qreal kOuterLine = 0.7;
constexpr qreal kInnerLine = 0.6;

}  // namespace pdf_layout_detail

ParentReportPdfLayout::ParentReportPdfLayout(const Fonts& fonts, qreal contentWidth, bool rightToLeft)
    : fonts_(fonts), width_(contentWidth), rtl_(rightToLeft) {}

// The line group is centred as a whole: two lines with a spacing of 10 in a box 40 high start 10
// below its top. Nothing is clipped or wrapped here, so a group higher than the box starts above
// it; callers derive the row height from the same font and size to prevent that.
void ParentReportPdfLayout::drawLines(QPainter& painter, const QRectF& box, const QStringList& lines, qreal size,
                                      bool bold, const QColor& colour, Qt::Alignment alignment,
                                      std::optional<Qt::LayoutDirection> lineDirection) const {
  const ArabicPdfFont& f = font(bold);
  const qreal spacing = f.lineSpacing(size);
  qreal y = box.top() + (box.height() - spacing * lines.size()) / 2;
  painter.setPen(colour);
  for (const QString& line : lines) {
    // AlignAbsolute keeps left and right literal; without it Qt mirrors them for right-to-left
    // text, and a side already chosen for the direction would be flipped back.
    f.drawText(painter, QRectF(box.left(), y, box.width(), spacing), line, size,
               alignment | Qt::AlignAbsolute | Qt::AlignVCenter, lineDirection.value_or(direction()));
    y += spacing;
  }
}

// Shares the content width in proportion to the weights: 1 and 2.3 over a width of 330 give 100
// and 230. When the weights sum to zero every width is 0, which avoids dividing by zero.
std::vector<qreal> ParentReportPdfLayout::widthsOf(const std::vector<qreal>& weights) const {
  qreal sum = 0;
  for (const qreal w : weights) sum += w;
  std::vector<qreal> widths;
  for (const qreal w : weights) widths.push_back(sum > 0 ? width_ * w / sum : 0);
  return widths;
}

// Builds one row whose cells share a text size, with cells and widths both in left-to-right order,
// so callers reverse for right-to-left beforehand. The top and bottom flags add the heavier outer
// line only where the row is an edge of its table; the left and right outer lines are drawn on
// every row.
PdfFlowRow ParentReportPdfLayout::tableRow(const std::vector<qreal>& widths, const std::vector<ReportPdfCell>& cells,
                                           qreal size, const QColor& textColor, bool top, bool bottom) const {
  using namespace pdf_layout_detail;
  std::vector<QStringList> lines;
  qreal height = 0;
  // Surplus cells or widths are ignored. The lines vector ends up with the shorter of the two
  // counts, and the paint loop runs over it, so its indexes stay valid for both.
  for (std::size_t i = 0; i < cells.size() && i < widths.size(); ++i) {
    const ArabicPdfFont& f = font(cells[i].bold);
    // The wrap width is kept at 1 or more, since a narrow or zero-weight column could otherwise
    // leave a negative width after padding.
    QStringList wrapped = f.wrapLines(cells[i].text, size, std::max<qreal>(widths[i] - 2 * kCellPadding, 1));
    // An empty text still counts as one line, so a row of blank cells keeps a normal height.
    if (wrapped.isEmpty()) wrapped << QString();
    // The tallest cell sets the row height: three lines with a spacing of 12 need 3 * 12 + 8 = 44
    // points. Shorter cells are then centred vertically by drawLines.
    height = std::max(height, wrapped.size() * f.lineSpacing(size) + 2 * kCellPadding);
    lines.push_back(std::move(wrapped));
  }
  return PdfFlowRow{height, [this, widths, cells, lines, size, textColor, top, bottom](QPainter& p, const QRectF& r) {
                      qreal x = r.left();
                      for (std::size_t i = 0; i < lines.size(); ++i) {
                        const QRectF cell(x, r.top(), widths[i], r.height());
                        if (cells[i].fill) p.fillRect(cell, *cells[i].fill);
                        drawLines(p, cell.adjusted(kCellPadding, kCellPadding, -kCellPadding, -kCellPadding),
                                  lines[i], size, cells[i].bold, cells[i].textColor.value_or(textColor));
                        // The border comes after the fill, because the next cell's fill covers
                        // half of the line on the shared edge and that cell's own border then
                        // restores it.
                        p.setPen(QPen(kTableLine, kInnerLine));
                        // drawRect also fills with the current brush, so a brush left on the
                        // painter would cover the text just drawn.
                        p.setBrush(Qt::NoBrush);
                        p.drawRect(cell);
                        x += widths[i];
                      }
                      // Drawn after the cells so that the slightly thicker outer line lies over
                      // the thin borders.
                      p.setPen(QPen(kTableLine, kOuterLine));
                      p.drawLine(r.topLeft(), r.bottomLeft());
                      p.drawLine(r.topRight(), r.bottomRight());
                      if (top) p.drawLine(r.topLeft(), r.topRight());
                      if (bottom) p.drawLine(r.bottomLeft(), r.bottomRight());
                    }};
}

PdfFlowBlock ParentReportPdfLayout::titleBar(const QString& title) const {
  using namespace pdf_layout_detail;
  // Only explicit line breaks split the title; long lines are not wrapped. The split yields at
  // least one entry, even for an empty title, so the bar never collapses. The 12 extra points
  // become 6 above and 6 below the centred text.
  const QStringList lines = title.split(u'\n');
  const qreal height = lines.size() * fonts_.bold.lineSpacing(13) + 12;
  PdfFlowBlock block;
  block.rows = {spacer(8), PdfFlowRow{height, [this, lines](QPainter& p, const QRectF& r) {
                                        p.fillRect(r, kTitleBarFill);
                                        drawLines(p, r, lines, 13, true, Qt::white);
                                      }},
                spacer(8)};
  return block;
}

PdfFlowBlock ParentReportPdfLayout::teacherHeader(const QColor& textColor, const std::optional<QImage>& logo,
                                                  const QString& text) const {
  const QStringList lines = text.split(u'\n');
  // The row is at least as high as the 38 point logo square, and grows when the text lines need
  // more.
  const qreal height = std::max<qreal>(logo ? 38 : 0, lines.size() * fonts_.bold.lineSpacing(15));
  PdfFlowBlock block;
  block.rows = {PdfFlowRow{height, [this, lines, logo, textColor](QPainter& p, const QRectF& r) {
    drawLines(p, r, lines, 15, true, textColor);
    if (!logo || logo->isNull()) return;
    // Cover the square, cropped, with rounded corners, at the top right.
    const QRectF square(r.right() - 38, r.top(), 38, 38);
    // Expanding scales the shorter side to 38 and lets the longer one overflow. The source
    // rectangle maps the centred 38 by 38 part back to image pixels: a 200 by 100 logo scales to
    // 76 by 38, so the source starts at x = 19 * 200 / 76 = 50 and measures 100 by 100.
    const QSizeF scaled = QSizeF(logo->size()).scaled(square.size(), Qt::KeepAspectRatioByExpanding);
    const QRectF source((scaled.width() - 38) / 2 * logo->width() / scaled.width(),
                        (scaled.height() - 38) / 2 * logo->height() / scaled.height(),
                        38 * logo->width() / scaled.width(), 38 * logo->height() / scaled.height());
    QPainterPath clip;
    clip.addRoundedRect(square, 6, 6);
    // Save and restore confine the clip to the logo; otherwise it would cut off whatever is
    // painted next with this painter.
    p.save();
    p.setClipPath(clip);
    p.drawImage(square, *logo, source);
    p.restore();
  }}};
  return block;
}

PdfFlowBlock ParentReportPdfLayout::studentInfoGrid(const QColor& textColor, const std::vector<LabelRow>& rows) const {
  PdfFlowBlock block;
  if (rows.empty()) return block;
  // The weights belong to the positions, not to the cells.
  const std::vector<qreal> widths = widthsOf({1.0, 2.3});
  for (std::size_t i = 0; i < rows.size(); ++i) {
    ReportPdfCell label{rows[i].label, rows[i].labelFill, std::nullopt, true};
    ReportPdfCell value{rows[i].value, std::nullopt, std::nullopt, false};
    // Each cell keeps its own size: label 9.5 bold, value 10.
    const ArabicPdfFont& bold = fonts_.bold;
    const ArabicPdfFont& regular = fonts_.regular;
    // Cells and sizes are swapped together, because measuring and painting look both up by
    // position.
    std::vector<ReportPdfCell> cells = rtl_ ? std::vector{value, label} : std::vector{label, value};
    std::vector<qreal> sizes = rtl_ ? std::vector<qreal>{10, 9.5} : std::vector<qreal>{9.5, 10};
    std::vector<QStringList> lines;
    qreal height = 0;
    for (std::size_t c = 0; c < 2; ++c) {
      const ArabicPdfFont& f = cells[c].bold ? bold : regular;
      QStringList wrapped = f.wrapLines(cells[c].text, sizes[c], widths[c] - 2 * pdf_layout_detail::kCellPadding);
      if (wrapped.isEmpty()) wrapped << QString();
      height = std::max(height, wrapped.size() * f.lineSpacing(sizes[c]) + 2 * pdf_layout_detail::kCellPadding);
      lines.push_back(wrapped);
    }
    // The first row closes the grid's top and the last its bottom; a single row does both.
    const bool top = i == 0;
    const bool bottom = i + 1 == rows.size();
    block.rows.push_back(PdfFlowRow{height, [this, widths, cells, sizes, lines, textColor, top, bottom](
                                                QPainter& p, const QRectF& r) {
      using namespace pdf_layout_detail;
      qreal x = r.left();
      for (std::size_t c = 0; c < 2; ++c) {
        const QRectF cell(x, r.top(), widths[c], r.height());
        if (cells[c].fill) p.fillRect(cell, *cells[c].fill);
        drawLines(p, cell.adjusted(kCellPadding, kCellPadding, -kCellPadding, -kCellPadding), lines[c], sizes[c],
                  cells[c].bold, textColor);
        p.setPen(QPen(kTableLine, kInnerLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(cell);
        x += widths[c];
      }
      p.setPen(QPen(kTableLine, kOuterLine));
      p.drawLine(r.topLeft(), r.bottomLeft());
      p.drawLine(r.topRight(), r.bottomRight());
      if (top) p.drawLine(r.topLeft(), r.topRight());
      if (bottom) p.drawLine(r.bottomLeft(), r.bottomRight());
    }});
  }
  return block;
}

// Takes weights, headers and rows in logical order, by value, so they can be reversed in place
// without touching the caller's data. Each row needs one cell per weight: a shorter row would,
// once reversed, start at the left edge under the wrong headers.
PdfFlowBlock ParentReportPdfLayout::dataTable(std::vector<qreal> weights, QStringList headers,
                                              const QColor& textColor,
                                              std::vector<std::vector<ReportPdfCell>> rows) const {
  using namespace pdf_layout_detail;
  if (rtl_) {
    std::ranges::reverse(weights);
    std::ranges::reverse(headers);
    for (auto& row : rows) std::ranges::reverse(row);
  }
  const std::vector<qreal> widths = widthsOf(weights);
  std::vector<ReportPdfCell> headerCells;
  for (const QString& header : headers) headerCells.push_back({header, kHeaderFill, std::nullopt, true});
  PdfFlowBlock block;
  // The header and the data rows use the same widths, which keeps the columns aligned, also on
  // pages where the header is repeated. The repeated copy brings its own outer top line.
  block.repeatedHeader = tableRow(widths, headerCells, 8.5, textColor, true, false);
  block.rows.push_back(*block.repeatedHeader);
  block.headRows = 1;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    std::vector<ReportPdfCell> cells = rows[i];
    // The second, fourth, ... data rows are striped where a cell has no fill.
    if (i % 2 == 1) {
      // A fill set by the caller wins over the stripe.
      for (ReportPdfCell& cell : cells) {
        if (!cell.fill) cell.fill = kStripeFill;
      }
    }
    block.rows.push_back(tableRow(widths, cells, 8.5, textColor, false, i + 1 == rows.size()));
  }
  return block;
}

PdfFlowBlock ParentReportPdfLayout::summaryRow(const QColor& textColor,
                                               const std::vector<std::pair<QString, QString>>& pairs) const {
  using namespace pdf_layout_detail;
  PdfFlowBlock block;
  if (pairs.empty()) return block;
  std::vector<ReportPdfCell> cells;
  for (const auto& [label, value] : pairs) {
    cells.push_back({label, kSummaryLabelFill, std::nullopt, true});
    cells.push_back({value, kSummaryValueFill, std::nullopt, true});
  }
  // Reversing the flat list mirrors the pairs and the cells within them: label 1, value 1, label
  // 2, value 2 becomes value 2, label 2, value 1, label 1. The first label thus stands at the
  // right edge with its value to its left.
  if (rtl_) std::ranges::reverse(cells);
  // All cells get equal widths, so two pairs over a width of 400 make four cells of 100.
  block.rows.push_back(tableRow(widthsOf(std::vector<qreal>(cells.size(), 1.0)), cells, 9, textColor, true, true));
  return block;
}

PdfFlowBlock ParentReportPdfLayout::sectionBar(const QString& title, const QColor& colour) const {
  const qreal height = fonts_.bold.lineSpacing(11.5) + 8;
  PdfFlowBlock block;
  block.rows = {spacer(10), PdfFlowRow{height, [this, title, colour](QPainter& p, const QRectF& r) {
                                         p.fillRect(r, colour);
                                         drawLines(p, r, {title}, 11.5, true, Qt::white);
                                       }},
                spacer(6)};
  // The bar and both spacers count as head rows, so the block has no data row of its own.
  block.headRows = 3;
  return block;
}

PdfFlowBlock ParentReportPdfLayout::signatureFooter(const std::optional<QString>& brandLine, const QColor& textColor,
                                                    const QColor& mutedColor, const QString& signatureLabel,
                                                    const QString& contactLine) const {
  using namespace pdf_layout_detail;
  PdfFlowBlock block;
  block.rows.push_back(spacer(8));
  block.rows.push_back(PdfFlowRow{fonts_.bold.lineSpacing(9.5) + 10, [this, signatureLabel, textColor](
                                                                          QPainter& p, const QRectF& r) {
                                    p.fillRect(r, kSummaryLabelFill);
                                    // Placed against the side startSide gives for the direction, 8
                                    // points in from the edge, while the other footer lines are
                                    // centred.
                                    drawLines(p, r.adjusted(8, 0, -8, 0), {signatureLabel}, 9.5, true, textColor,
                                              startSide(rtl_));
                                  }});
  block.rows.push_back(spacer(16));
  // The temporary block lives until the loop ends, so its rows can be moved out instead of copied.
  for (PdfFlowRow& row : centredText(contactLine, 9, mutedColor, false).rows) block.rows.push_back(std::move(row));
  // Without a brand line its 2 point gap is left out too.
  if (brandLine) {
    block.rows.push_back(spacer(2));
    for (PdfFlowRow& row : centredText(*brandLine, 7.5, mutedColor, false).rows) block.rows.push_back(std::move(row));
  }
  return block;
}

PdfFlowBlock ParentReportPdfLayout::centredText(const QString& text, qreal size, const QColor& colour,
                                                bool bold) const {
  PdfFlowBlock block;
  const ArabicPdfFont& f = font(bold);
  // Each wrapped line becomes its own row, so a long text can continue on the next page between
  // two lines.
  for (const QString& line : f.wrapLines(text, size, width_)) {
    block.rows.push_back(PdfFlowRow{f.lineSpacing(size), [this, line, size, colour, bold](QPainter& p, const QRectF& r) {
                                      drawLines(p, r, {line}, size, bold, colour);
                                    }});
  }
  return block;
}

}  // namespace quorvi
