/*
 * Measures, paginates and paints the weekly timetable, and writes it as a PDF held in memory.
 * build loads the fonts, opens a writer and hands its painter to paint, which asks paginate for
 * the rows of each page and then draws header, heading row, body rows and footer. The height
 * helpers and the drawing helpers add up the same gaps separately, so a changed gap has to be
 * changed in both, or text and page breaks drift apart. All lengths are in points.
 */
#include "features/schedule/data/print/weekly_schedule_pdf_service.h"

#include "core/utils/pdf_text_layer.h"
#include "core/utils/text_side.h"

#include <QBuffer>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>

#include <algorithm>
#include <stdexcept>

namespace quorvi {

namespace {

const QColor kWeeklyPdfInk(0x17, 0x20, 0x33);
const QColor kWeeklyPdfMuted(0x66, 0x70, 0x85);
const QColor kWeeklyPdfBrand(0x25, 0x4F, 0x9D);
const QColor kWeeklyPdfFooter(0x98, 0xA2, 0xB3);
const QColor kWeeklyPdfBorder(0xD8, 0xDE, 0xE9);
const QColor kWeeklyPdfStripe(0xEA, 0xF0, 0xFB);

// These sizes feed both the measuring and the drawing code, so changing one also moves row heights
// and page breaks.
constexpr double kWeeklyPdfTitlePt = 22;
constexpr double kWeeklyPdfSummaryPt = 9.5;
constexpr double kWeeklyPdfBrandPt = 13;
constexpr double kWeeklyPdfTeacherPt = 9.5;
constexpr double kWeeklyPdfDatePt = 8.5;
constexpr double kWeeklyPdfHeadingPt = 10;
constexpr double kWeeklyPdfTimePt = 9;
constexpr double kWeeklyPdfOwnerPt = 9;
constexpr double kWeeklyPdfTypePt = 7.5;
constexpr double kWeeklyPdfEmptyPt = 8;
constexpr double kWeeklyPdfFooterPt = 8;
constexpr double kWeeklyPdfCellPad = 6;
// Minimum height of a row in which some day has no entry. It lies between an entry with a one-line
// owner (52.7) and one with two lines (65.3).
constexpr double kWeeklyPdfEmptyCellHeight = 56;
constexpr double kWeeklyPdfBorderWidth = 0.65;

// Lines are set at 1.4 times their size: the Arabic faces' own line
// spacing is far taller than a table row needs.
constexpr double weeklyPdfLine(double pointSize) { return pointSize * 1.4; }

// 841.89 less two margins of 26 leaves 789.89 for the header, the table and the footer.
double weeklyPdfContentWidth() {
  return WeeklySchedulePdfService::kPageWidth - 2 * WeeklySchedulePdfService::kMarginX;
}

// A missing or blank name gives no line at all. Measuring and drawing both ask here, so they agree
// on whether the line exists.
std::optional<QString> weeklyPdfTeacherLine(const WeeklySchedulePrintData& data, const std::optional<QString>& name) {
  if (!name || name->trimmed().isEmpty()) return std::nullopt;
  return data.teacherLabel + QStringLiteral(": ") + name->trimmed();
}

// The two header blocks stand side by side, so the taller one counts. The start block is 30.8 + 3
// + 13.3 = 47.1; the end block is 30.1, or 43.4 with a teacher. Adding the gap of 12, the bar of
// 2.5 and the gap of 14 gives 75.6 in both cases.
double weeklyPdfHeaderHeight(const WeeklySchedulePrintData& data, const std::optional<QString>& teacher) {
  const double start = weeklyPdfLine(kWeeklyPdfTitlePt) + 3 + weeklyPdfLine(kWeeklyPdfSummaryPt);
  double end = weeklyPdfLine(kWeeklyPdfBrandPt) + weeklyPdfLine(kWeeklyPdfDatePt);
  if (weeklyPdfTeacherLine(data, teacher)) end += weeklyPdfLine(kWeeklyPdfTeacherPt);
  return std::max(start, end) + 12 + 2.5 + 14;
}

double weeklyPdfHeadingRowHeight() {
  return 8 + weeklyPdfLine(kWeeklyPdfHeadingPt) + 8;
}

double weeklyPdfFooterHeight() { return 10 + weeklyPdfLine(kWeeklyPdfFooterPt); }

/// At most two lines of `text` in `width`; the second is cut with an ellipsis.
QStringList weeklyPdfOwnerLines(const ArabicPdfFont& font, const QString& text, double width) {
  // simplified() turns line breaks and repeated spaces into single spaces, so a name wraps only by
  // width.
  const QStringList words = text.simplified().split(u' ', Qt::SkipEmptyParts);
  QStringList lines;
  QString current;
  int i = 0;
  for (; i < words.size(); ++i) {
    const QString candidate = current.isEmpty() ? words[i] : current + u' ' + words[i];
    // The first word of a line is taken whatever its width, so a word wider than the column cannot
    // push an empty line.
    if (current.isEmpty() || font.advanceWidth(candidate, kWeeklyPdfOwnerPt) <= width) {
      current = candidate;
      continue;
    }
    lines << current;
    current = words[i];
    // After the first full line the loop goes on to fill the second. When that one is full too, it
    // breaks with i at the first word that found no place. If two words fit per line, A B C D E
    // gives "A B" and "C D" and stops with i at E.
    if (lines.size() == 1) continue;
    break;
  }
  if (lines.size() < 2) {
    lines << current;
    current.clear();
  }
  if (lines.size() > 2) lines = lines.mid(0, 2);
  const bool cut = i < words.size() || font.advanceWidth(lines.last(), kWeeklyPdfOwnerPt) > width;
  if (lines.size() == 2 && cut) {
    // The words left over are joined back on before trimming, so the cut falls as late as the
    // width allows: "C D E" is shortened letter by letter until it fits together with the
    // ellipsis.
    QString last = i < words.size() ? lines[1] + u' ' + words.mid(i).join(u' ') : lines[1];
    const QString ellipsis = QStringLiteral("…");
    while (!last.isEmpty() && font.advanceWidth(last + ellipsis, kWeeklyPdfOwnerPt) > width) last.chop(1);
    lines[1] = last.trimmed() + ellipsis;
  }
  // A blank name leaves one empty string in the list; removing it makes the result an empty list.
  lines.removeAll(QString());
  return lines;
}

double weeklyPdfColumnWidth(const WeeklySchedulePrintData& data) {
  // With no days the divisor is 1, which avoids a division by zero. Seven days give columns of
  // about 112.8.
  return weeklyPdfContentWidth() / double(std::max<size_t>(1, data.days.size()));
}

double weeklyPdfEntryHeight(const WeeklySchedulePdfFonts& f, const WeeklySchedulePrintEntry& e, double columnWidth) {
  // The wrapping width must equal the inner width used in weeklyPdfDrawBodyRow, or the lines
  // counted here differ from the lines drawn. A blank name still reserves one line.
  const int ownerLines =
      std::max<qsizetype>(1, weeklyPdfOwnerLines(f.bold, e.ownerName, columnWidth - 2 * kWeeklyPdfCellPad).size());
  return kWeeklyPdfCellPad + weeklyPdfLine(kWeeklyPdfTimePt) + 3 +
         ownerLines * weeklyPdfLine(kWeeklyPdfOwnerPt) + 2 + weeklyPdfLine(kWeeklyPdfTypePt) +
         kWeeklyPdfCellPad;
}

int weeklyPdfBodyRowCount(const WeeklySchedulePrintData& data) {
  // Starts at 1 so that a week without entries still has a row to carry the empty-day text.
  size_t rows = 1;
  for (const auto& day : data.days) rows = std::max(rows, day.entries.size());
  return int(rows);
}

double weeklyPdfRowHeight(const WeeklySchedulePdfFonts& f, const WeeklySchedulePrintData& data, int row) {
  const double w = weeklyPdfColumnWidth(data);
  double h = 0;
  // The tallest cell sets the row. With one-line owners the row is 52.7 if each day has an entry
  // here, but 56 as soon as one day has none.
  for (const auto& day : data.days) {
    if (size_t(row) < day.entries.size()) {
      h = std::max(h, weeklyPdfEntryHeight(f, day.entries[size_t(row)], w));
    } else {
      h = std::max(h, kWeeklyPdfEmptyCellHeight);
    }
  }
  return h;
}

/// The left edge of the column of day `d`: the first day at the right edge
/// of a right-to-left document.
double weeklyPdfColumnX(const WeeklySchedulePrintData& data, size_t d) {
  const double w = weeklyPdfColumnWidth(data);
  const size_t n = data.days.size();
  // Needs d < n, as the subtraction is unsigned. With seven days in a right-to-left document, day
  // 0 gets slot 6 and starts at about 703, and day 6 starts at the left margin.
  const size_t visual = data.isRtl ? n - 1 - d : d;
  return WeeklySchedulePdfService::kMarginX + double(visual) * w;
}

// Leaves the painter with the border pen, so callers have to set their text colour after this
// call.
void weeklyPdfCellBorder(QPainter& p, const QRectF& r) {
  p.setPen(QPen(kWeeklyPdfBorder, kWeeklyPdfBorderWidth));
  p.setBrush(Qt::NoBrush);
  p.drawRect(r);
}

void weeklyPdfDrawHeader(QPainter& p, const WeeklySchedulePdfFonts& f, const WeeklySchedulePrintData& data,
                         const std::optional<QString>& teacher) {
  const Qt::LayoutDirection dir = data.isRtl ? Qt::RightToLeft : Qt::LeftToRight;
  const double left = WeeklySchedulePdfService::kMarginX;
  const double width = weeklyPdfContentWidth();
  const double half = width * 0.62;
  // Start block at the reading start, end block at the other end.
  const double startX = data.isRtl ? left + width - half : left;
  const double endW = width - half;
  const double endX = data.isRtl ? left : left + half;
  const Qt::Alignment startAlign = startSide(data.isRtl) | Qt::AlignVCenter;
  const Qt::Alignment endAlign = endSide(data.isRtl) | Qt::AlignVCenter;

  double y = WeeklySchedulePdfService::kMarginTop;
  p.setPen(kWeeklyPdfInk);
  const double titleH = weeklyPdfLine(kWeeklyPdfTitlePt);
  f.bold.drawText(p, QRectF(startX, y, half, titleH), data.title, kWeeklyPdfTitlePt, startAlign, dir);
  p.setPen(kWeeklyPdfMuted);
  f.regular.drawText(p, QRectF(startX, y + titleH + 3, half, weeklyPdfLine(kWeeklyPdfSummaryPt)), data.summary,
                     kWeeklyPdfSummaryPt, startAlign, dir);

  double ey = y;
  const double brandH = weeklyPdfLine(kWeeklyPdfBrandPt);
  p.setPen(kWeeklyPdfBrand);
  // The brand word with its letter spacing, letter by letter from its end.
  const QString brand = QStringLiteral("QUORVI");
  double brandWidth = 0;
  for (QChar c : brand) brandWidth += f.bold.advanceWidth(QString(c), kWeeklyPdfBrandPt) + 1.5;
  // Each letter added a gap, but there is none after the last one: six letters have five gaps, 7.5
  // in all. Without this the word would end 1.5 short of the margin in a left-to-right document.
  brandWidth -= 1.5;
  double bx = data.isRtl ? endX : endX + endW - brandWidth;
  for (QChar c : brand) {
    const double cw = f.bold.advanceWidth(QString(c), kWeeklyPdfBrandPt);
    // AlignAbsolute keeps Qt from mirroring the left alignment in a right-to-left layout, since
    // the letters are placed by their left edges.
    f.bold.drawText(p, QRectF(bx, ey, cw + 1, brandH), QString(c), kWeeklyPdfBrandPt,
                    Qt::AlignAbsolute | Qt::AlignLeft | Qt::AlignVCenter, Qt::LeftToRight);
    bx += cw + 1.5;
  }
  ey += brandH;
  if (const auto line = weeklyPdfTeacherLine(data, teacher)) {
    p.setPen(kWeeklyPdfInk);
    const double h = weeklyPdfLine(kWeeklyPdfTeacherPt);
    f.regular.drawText(p, QRectF(endX, ey, endW, h), *line, kWeeklyPdfTeacherPt, endAlign, dir);
    ey += h;
  }
  p.setPen(kWeeklyPdfMuted);
  f.regular.drawText(p, QRectF(endX, ey, endW, weeklyPdfLine(kWeeklyPdfDatePt)), data.generatedOn,
                     kWeeklyPdfDatePt, endAlign, dir);

  // Works back from the header's full height past the lower gap and the bar itself: 24 + 75.6 -
  // 16.5 puts the bar at 83.1, and the table starts 14 below its lower edge, at 99.6.
  const double barY = WeeklySchedulePdfService::kMarginTop + weeklyPdfHeaderHeight(data, teacher) - 14 - 2.5;
  p.fillRect(QRectF(left, barY, width, 2.5), kWeeklyPdfBrand);
}

double weeklyPdfDrawHeadingRow(QPainter& p, const WeeklySchedulePdfFonts& f, const WeeklySchedulePrintData& data,
                               double y) {
  const double h = weeklyPdfHeadingRowHeight();
  const double w = weeklyPdfColumnWidth(data);
  for (size_t d = 0; d < data.days.size(); ++d) {
    const QRectF cell(weeklyPdfColumnX(data, d), y, w, h);
    p.fillRect(cell, kWeeklyPdfBrand);
    weeklyPdfCellBorder(p, cell);
    p.setPen(Qt::white);
    // The vertical inset of 8 matches the padding in weeklyPdfHeadingRowHeight: 30 less 16 leaves
    // exactly the 14 of one heading line.
    f.bold.drawText(p, cell.adjusted(5, 8, -5, -8), data.days[d].dayName, kWeeklyPdfHeadingPt, Qt::AlignCenter,
                    data.isRtl ? Qt::RightToLeft : Qt::LeftToRight);
  }
  return h;
}

void weeklyPdfDrawBodyRow(QPainter& p, const WeeklySchedulePdfFonts& f, const WeeklySchedulePrintData& data, int row,
                          double y, double h) {
  const double w = weeklyPdfColumnWidth(data);
  const Qt::LayoutDirection dir = data.isRtl ? Qt::RightToLeft : Qt::LeftToRight;
  const Qt::Alignment start = startSide(data.isRtl) | Qt::AlignVCenter;
  for (size_t d = 0; d < data.days.size(); ++d) {
    const QRectF cell(weeklyPdfColumnX(data, d), y, w, h);
    // row counts through the whole table and not from the top of the page, so the stripes carry on
    // across a page break. The fill comes before the border, which it would otherwise partly
    // cover.
    p.fillRect(cell, row % 2 == 0 ? QColor(Qt::white) : kWeeklyPdfStripe);
    weeklyPdfCellBorder(p, cell);
    const auto& entries = data.days[d].entries;
    if (size_t(row) < entries.size()) {
      const WeeklySchedulePrintEntry& e = entries[size_t(row)];
      const QRectF inner = cell.adjusted(kWeeklyPdfCellPad, kWeeklyPdfCellPad, -kWeeklyPdfCellPad, -kWeeklyPdfCellPad);
      // Content is stacked from the top of the cell, so in a row made taller by a neighbour the
      // spare space stays at the bottom.
      double ty = inner.top();
      p.setPen(kWeeklyPdfBrand);
      const double timeH = weeklyPdfLine(kWeeklyPdfTimePt);
      f.bold.drawText(p, QRectF(inner.left(), ty, inner.width(), timeH), e.timeText, kWeeklyPdfTimePt, start, dir);
      ty += timeH + 3;
      p.setPen(kWeeklyPdfInk);
      const double ownerH = weeklyPdfLine(kWeeklyPdfOwnerPt);
      for (const QString& line : weeklyPdfOwnerLines(f.bold, e.ownerName, inner.width())) {
        f.bold.drawText(p, QRectF(inner.left(), ty, inner.width(), ownerH), line, kWeeklyPdfOwnerPt, start, dir);
        ty += ownerH;
      }
      ty += 2;
      p.setPen(kWeeklyPdfMuted);
      f.regular.drawText(p, QRectF(inner.left(), ty, inner.width(), weeklyPdfLine(kWeeklyPdfTypePt)),
                         e.typeLabel + QStringLiteral(" - ") + e.durationText, kWeeklyPdfTypePt, start, dir);
    } else if (entries.empty() && row == 0) {
      p.setPen(kWeeklyPdfMuted);
      f.regular.drawText(p, cell.adjusted(4, 0, -4, 0), data.emptyDayText, kWeeklyPdfEmptyPt, Qt::AlignCenter, dir);
    }
  }
}

}  // namespace

// An empty loader is replaced by bundledFonts, so loadFonts can call fonts_ without testing it.
WeeklySchedulePdfService::WeeklySchedulePdfService(FontLoader fonts)
    : fonts_(fonts ? std::move(fonts) : FontLoader(&WeeklySchedulePdfService::bundledFonts)) {}

std::expected<WeeklySchedulePdfFonts, QString> WeeklySchedulePdfService::bundledFonts() {
  auto regular = ArabicPdfFont::bundled(ArabicPdfFont::Weight::regular);
  // The first face that fails ends the load with its own error; the bold face is not tried after a
  // failed regular one.
  if (!regular) return std::unexpected(regular.error());
  auto bold = ArabicPdfFont::bundled(ArabicPdfFont::Weight::bold);
  if (!bold) return std::unexpected(bold.error());
  return WeeklySchedulePdfFonts{std::move(*regular), std::move(*bold)};
}

WeeklySchedulePdfFonts WeeklySchedulePdfService::loadFonts() const {
  auto fonts = fonts_();
  // Turns the loader's error value into an exception, which build catches and passes on through
  // its future.
  if (!fonts) throw std::runtime_error("The weekly schedule fonts could not be loaded: " + fonts.error().toStdString());
  return std::move(*fonts);
}

WeeklySchedulePdfService::Pagination WeeklySchedulePdfService::paginate(const WeeklySchedulePdfFonts& fonts,
                                                                        const WeeklySchedulePrintData& data,
                                                                        const std::optional<QString>& teacherName) {
  Pagination out;
  out.bodyRows = weeklyPdfBodyRowCount(data);
  // Header and heading row repeat, so each page starts its rows at the same height: 24 + 75.6 + 30
  // = 129.6. The footer is held back from the bottom, which leaves rows the space down to 552.08.
  // That is 422.48, or seven rows of 56.
  const double top = kMarginTop + weeklyPdfHeaderHeight(data, teacherName) + weeklyPdfHeadingRowHeight();
  const double bottom = kPageHeight - kMarginBottom - weeklyPdfFooterHeight();
  out.pages.emplace_back();
  double y = top;
  for (int row = 0; row < out.bodyRows; ++row) {
    const double h = weeklyPdfRowHeight(fonts, data, row);
    // A row is never split. One taller than the space stays on the page where it comes first,
    // because the test for an empty page keeps a blank page from being added before it.
    if (y + h > bottom && !out.pages.back().empty()) {
      out.pages.emplace_back();
      y = top;
    }
    out.pages.back().push_back(row);
    y += h;
  }
  return out;
}

int WeeklySchedulePdfService::paint(QPainter& painter, const std::function<bool()>& newPage,
                                    const WeeklySchedulePdfFonts& fonts, const WeeklySchedulePrintData& data,
                                    const std::optional<QString>& teacherName) {
  // The whole plan is made before anything is drawn, because the footer of the first page already
  // shows the total.
  const Pagination plan = paginate(fonts, data, teacherName);
  const int count = int(plan.pages.size());
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setLayoutDirection(data.isRtl ? Qt::RightToLeft : Qt::LeftToRight);
  for (int page = 0; page < count; ++page) {
    // The painter already stands on the first page, so newPage is called only between pages. If it
    // fails before the third page, the result is 2, the pages completed.
    if (page > 0 && !newPage()) return page;
    weeklyPdfDrawHeader(painter, fonts, data, teacherName);
    double y = kMarginTop + weeklyPdfHeaderHeight(data, teacherName);
    y += weeklyPdfDrawHeadingRow(painter, fonts, data, y);
    for (int row : plan.pages[size_t(page)]) {
      const double h = weeklyPdfRowHeight(fonts, data, row);
      weeklyPdfDrawBodyRow(painter, fonts, data, row, y, h);
      y += h;
    }
    painter.setPen(kWeeklyPdfFooter);
    const double footerH = weeklyPdfLine(kWeeklyPdfFooterPt);
    // Always left to right, whatever the document's direction.
    fonts.regular.drawText(painter, QRectF(kMarginX, y + 10, weeklyPdfContentWidth(), footerH),
                           QStringLiteral("%1 / %2").arg(page + 1).arg(count), kWeeklyPdfFooterPt, Qt::AlignCenter,
                           Qt::LeftToRight);
  }
  return count;
}

QFuture<QByteArray> WeeklySchedulePdfService::build(const WeeklySchedulePrintData& data,
                                                    const std::optional<QString>& teacherName) const {
  // All the work happens during the call, on the caller's thread, and the future returned is
  // already finished. Any exception, including one from PdfTextLayer, ends up in that future and
  // not at the caller.
  try {
    const WeeklySchedulePdfFonts fonts = loadFonts();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
    // At 72 units per inch one painter unit is one point, which the layout constants rely on. The
    // page margins are zero because the layout adds its own.
    writer.setResolution(72);
    writer.setTitle(data.documentName);
    writer.setCreator(QStringLiteral("Quorvi"));
    QPainter painter;
    if (!painter.begin(&writer)) throw std::runtime_error("The weekly schedule document could not be started");
    paint(painter, [&writer] { return writer.newPage(); }, fonts, data, teacherName);
    // The painter has to end before the bytes are used, since the writer completes the document
    // only then.
    if (!painter.end()) throw std::runtime_error("The weekly schedule document could not be written");
    buffer.close();
    return QtFuture::makeReadyFuture(PdfTextLayer::finished(bytes));
  } catch (...) {
    return QtFuture::makeExceptionalFuture<QByteArray>(std::current_exception());
  }
}

}  // namespace quorvi
