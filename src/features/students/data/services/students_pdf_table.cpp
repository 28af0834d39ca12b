/*
 * Measures and paints the students table one row at a time, leaving page breaks to the caller. The
 * column order is settled at construction, and widths come from flex shares of whatever table
 * width is passed in. Heights are found by running the same wrapping that the drawing uses, so a
 * row must be measured and drawn with the same width. Nothing is cached between calls, and the
 * fonts, students and group names are held as plain pointers that must outlive the table.
 */
#include "features/students/data/services/students_pdf_table.h"

#include "core/utils/arabic_pdf_font.h"
#include "core/utils/phone_number_normalizer.h"
#include "core/utils/text_side.h"
#include "features/students/domain/student.h"
#include "l10n/app_localizations.h"

#include <QPainter>

#include <algorithm>

namespace quorvi {

namespace {

constexpr qreal kStudentsPdfHeaderSize = 11.5;
constexpr qreal kStudentsPdfCellSize = 10.5;
constexpr qreal kStudentsPdfHeaderPadX = 5;
constexpr qreal kStudentsPdfHeaderPadY = 7;
constexpr qreal kStudentsPdfCellPad = 6;
const QColor kStudentsPdfBorder(0xBD, 0xBD, 0xBD);
const QColor kStudentsPdfHeaderFill(0x15, 0x65, 0xC0);
const QColor kStudentsPdfStripe(0xF5, 0xF5, 0xF5);

// The font's own line spacing is loose for a table; rows use a tighter one.
qreal studentsPdfLine(qreal size) { return size * 1.45; }

// These columns shrink to fit instead of wrapping. rowHeight() leaves them out and drawRow()
// paints them as one line, so both must ask this same function or a row could be too low for its
// text.
bool studentsPdfIsLtrColumn(StudentPdfColumn c) {
  return c == StudentPdfColumn::serial || c == StudentPdfColumn::code || c == StudentPdfColumn::phone ||
         c == StudentPdfColumn::guardianPhone;
}

// The 0.5 pt grid around every cell of one row.
void studentsPdfCellBorders(QPainter& p, const QList<qreal>& widths, qreal left, qreal top, qreal height) {
  p.setPen(QPen(kStudentsPdfBorder, 0.5));
  p.setBrush(Qt::NoBrush);
  qreal x = left;
  for (qreal w : widths) {
    p.drawRect(QRectF(x, top, w, height));
    x += w;
  }
}

}  // namespace

StudentsPdfTable::StudentsPdfTable(Input input)
    : in_(input), columns_(visualColumnOrder(input.isArabic, input.showGroup)) {}

QList<StudentPdfColumn> StudentsPdfTable::visualColumnOrder(bool isArabic, bool showGroup) {
  QList<StudentPdfColumn> order{StudentPdfColumn::serial, StudentPdfColumn::name,  StudentPdfColumn::code,
                                StudentPdfColumn::group,  StudentPdfColumn::phone, StudentPdfColumn::guardianPhone};
  if (!showGroup) order.removeAll(StudentPdfColumn::group);
  // For an Arabic report without the group column this gives, from the left: guardianPhone, phone,
  // code, name, serial.
  if (isArabic) std::reverse(order.begin(), order.end());
  return order;
}

QString StudentsPdfTable::cleanPdfPhone(const std::optional<QString>& value) {
  if (!value || value->trimmed().isEmpty()) return QStringLiteral("-");
  // Marks go before the trim, because a mark at the edge is not white space and would shield the
  // spaces behind it.
  const QString first = PhoneNumberNormalizer::sanitizeBiDi(*value).trimmed();
  // The display form starts with a left-to-right mark, dropped again here.
  const QString shown = PhoneNumberNormalizer::sanitizeBiDi(PhoneNumberNormalizer::formatForDisplay(first)).trimmed();
  return shown.isEmpty() ? QStringLiteral("-") : shown;
}

// The shares add up to 100 with the group column and to 97 without it, where the name takes over
// 13 of the group's 16. The sum need not be round, since columnWidths() divides by the real total.
int StudentsPdfTable::flexOf(StudentPdfColumn column, bool showGroup) {
  switch (column) {
    case StudentPdfColumn::serial: return 5;
    case StudentPdfColumn::name: return showGroup ? 32 : 45;
    case StudentPdfColumn::code: return 13;
    case StudentPdfColumn::group: return 16;
    case StudentPdfColumn::phone: return 17;
    case StudentPdfColumn::guardianPhone: return 17;
  }
  return 1;
}

// Looks for the Arabic, Arabic Supplement and Arabic Extended-A blocks. One such character
// anywhere is enough, so in an English report a mixed name is set right to left as a whole.
bool StudentsPdfTable::containsArabic(const QString& value) {
  for (const QChar c : value) {
    const ushort u = c.unicode();
    if ((u >= 0x0600 && u <= 0x06FF) || (u >= 0x0750 && u <= 0x077F) || (u >= 0x08A0 && u <= 0x08FF)) return true;
  }
  return false;
}

QString StudentsPdfTable::headerText(StudentPdfColumn column) const {
  const bool en = !in_.isArabic;
  switch (column) {
    case StudentPdfColumn::serial: return en ? QStringLiteral("#") : QStringLiteral("م");
    case StudentPdfColumn::name: return en ? QStringLiteral("Student name") : QStringLiteral("اسم الطالب");
    case StudentPdfColumn::code: return en ? QStringLiteral("Code") : QStringLiteral("الكود");
    case StudentPdfColumn::group: return en ? QStringLiteral("Group") : QStringLiteral("المجموعة");
    case StudentPdfColumn::phone: return en ? QStringLiteral("Phone number") : QStringLiteral("رقم الهاتف");
    case StudentPdfColumn::guardianPhone: return en ? QStringLiteral("Guardian phone") : QStringLiteral("رقم ولي الأمر");
  }
  return {};
}

QString StudentsPdfTable::valueFor(StudentPdfColumn column, const Student& s, int position) const {
  switch (column) {
    case StudentPdfColumn::serial: return QString::number(position);
    case StudentPdfColumn::name: return s.name;
    case StudentPdfColumn::code: {
      // Trimmed before and after the marks are removed, since spaces behind a mark reach the edge
      // only once it is gone. A missing code and a blank one both end as the dash.
      const QString code = PhoneNumberNormalizer::sanitizeBiDi(s.code.value_or(QString()).trimmed()).trimmed();
      return code.isEmpty() ? QStringLiteral("-") : code;
    }
    case StudentPdfColumn::group: {
      // A student absent from the map yields an empty string, just like a blank name or a missing
      // map, and falls through to the enrolment type and then to the dash.
      const QString name = in_.groupNames ? in_.groupNames->value(s.id).trimmed() : QString();
      if (!name.isEmpty()) return name;
      if (s.enrollmentType == student_values::kIndividual) {
        return in_.isArabic ? QStringLiteral("طالب برايفت") : QStringLiteral("Private Student");
      }
      return QStringLiteral("-");
    }
    case StudentPdfColumn::phone: return cleanPdfPhone(s.phone);
    case StudentPdfColumn::guardianPhone: return cleanPdfPhone(s.parentPhone);
  }
  return {};
}

// A null list counts as no rows. rowHeight() and drawRow() do need the list and an index below
// this count.
int StudentsPdfTable::rowCount() const { return in_.students ? int(in_.students->size()) : 0; }

QList<qreal> StudentsPdfTable::columnWidths(qreal width) const {
  int total = 0;
  for (StudentPdfColumn c : columns_) total += flexOf(c, in_.showGroup);
  QList<qreal> widths;
  // A width of 500 with the group column gives 25, 160, 65, 80, 85 and 85 in declaration order.
  // Multiplying by the qreal width first keeps the two ints from being divided as integers, which
  // would give 0.
  for (StudentPdfColumn c : columns_) widths << width * flexOf(c, in_.showGroup) / total;
  return widths;
}

QStringList StudentsPdfTable::wrapped(const QString& text, const ArabicPdfFont& font, qreal size, qreal width) const {
  // Text that fits is returned untouched, with its inner spaces as they were; the split below
  // would collapse runs of them.
  if (font.advanceWidth(text, size) <= width) return {text};
  // Greedy by words; a single word longer than the cell keeps its own line.
  QStringList lines;
  QString line;
  for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
    const QString candidate = line.isEmpty() ? word : line + u' ' + word;
    // The test for an empty line stops an overlong first word from pushing out a blank line before
    // it. With room for ten equally wide characters, "aaaa bbbb cccc" becomes "aaaa bbbb" and
    // "cccc".
    if (!line.isEmpty() && font.advanceWidth(candidate, size) > width) {
      lines << line;
      line = word;
    } else {
      line = candidate;
    }
  }
  if (!line.isEmpty()) lines << line;
  // Text made only of spaces has no words. Giving it back as one line means there is always at
  // least one line to measure and draw.
  return lines.isEmpty() ? QStringList{text} : lines;
}

qreal StudentsPdfTable::headerHeight(qreal width) const {
  const QList<qreal> widths = columnWidths(width);
  int lines = 1;
  for (int i = 0; i < columns_.size(); ++i) {
    // Font, size and padding here must match those in drawHeader(), or the labels would break into
    // more lines than the height allows for. The tallest label decides: one line gives 16.675 + 14
    // = 30.675 pt, two give 47.35 pt.
    lines = std::max<int>(lines, int(wrapped(headerText(columns_[i]), *in_.bold, kStudentsPdfHeaderSize,
                                             widths[i] - 2 * kStudentsPdfHeaderPadX)
                                         .size()));
  }
  return lines * studentsPdfLine(kStudentsPdfHeaderSize) + 2 * kStudentsPdfHeaderPadY;
}

qreal StudentsPdfTable::rowHeight(int index, qreal width) const {
  const Student& s = (*in_.students)[size_t(index)];
  const QList<qreal> widths = columnWidths(width);
  int lines = 1;
  for (int i = 0; i < columns_.size(); ++i) {
    // Shrunk text takes one line at most, which the starting value already covers. One line makes
    // a row of 15.225 + 12 = 27.225 pt, two make 42.45 pt.
    if (studentsPdfIsLtrColumn(columns_[i])) continue;
    lines = std::max<int>(lines, int(wrapped(valueFor(columns_[i], s, index + 1), *in_.regular, kStudentsPdfCellSize,
                                             widths[i] - 2 * kStudentsPdfCellPad)
                                         .size()));
  }
  return lines * studentsPdfLine(kStudentsPdfCellSize) + 2 * kStudentsPdfCellPad;
}

void StudentsPdfTable::drawHeader(QPainter& p, qreal left, qreal top, qreal width) const {
  const QList<qreal> widths = columnWidths(width);
  const qreal height = headerHeight(width);
  const qreal line = studentsPdfLine(kStudentsPdfHeaderSize);
  qreal x = left;
  p.setPen(Qt::white);
  for (int i = 0; i < columns_.size(); ++i) {
    const QRectF cell(x, top, widths[i], height);
    p.fillRect(cell, kStudentsPdfHeaderFill);
    const QStringList lines =
        wrapped(headerText(columns_[i]), *in_.bold, kStudentsPdfHeaderSize, widths[i] - 2 * kStudentsPdfHeaderPadX);
    // Centres the block of lines. In a 47.35 pt header a two-line label starts 7 pt down, exactly
    // the padding, and a one-line label about 15.3 pt down.
    qreal y = top + (height - lines.size() * line) / 2;
    for (const QString& text : lines) {
      p.setPen(Qt::white);
      in_.bold->drawText(p, QRectF(cell.left() + kStudentsPdfHeaderPadX, y, cell.width() - 2 * kStudentsPdfHeaderPadX, line),
                         text, kStudentsPdfHeaderSize, Qt::AlignCenter,
                         in_.isArabic ? Qt::RightToLeft : Qt::LeftToRight);
      y += line;
    }
    x += widths[i];
  }
  // The grid comes last, as in drawRow(), because the fills reach the cell edges and would paint
  // over it.
  studentsPdfCellBorders(p, widths, left, top, height);
}

void StudentsPdfTable::drawRow(QPainter& p, int index, qreal left, qreal top, qreal width) const {
  const Student& s = (*in_.students)[size_t(index)];
  const QList<qreal> widths = columnWidths(width);
  const qreal height = rowHeight(index, width);
  const qreal line = studentsPdfLine(kStudentsPdfCellSize);
  // The stripe follows the index in the whole list, so the second and fourth students are grey and
  // the pattern does not restart on a new page.
  p.fillRect(QRectF(left, top, width, height), index % 2 == 1 ? kStudentsPdfStripe : QColor(Qt::white));
  qreal x = left;
  for (int i = 0; i < columns_.size(); ++i) {
    const StudentPdfColumn column = columns_[i];
    const QString value = valueFor(column, s, index + 1);
    Qt::Alignment align = Qt::AlignCenter;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    if (!studentsPdfIsLtrColumn(column)) {
      // An Arabic report sets its names and groups right to left even when they are Latin; an
      // English one turns only the cells that hold Arabic.
      const bool rtl = in_.isArabic || containsArabic(value);
      direction = rtl ? Qt::RightToLeft : Qt::LeftToRight;
      align = startSide(rtl) | Qt::AlignVCenter;
    }
    const QRectF cell(x, top, widths[i], height);
    const qreal inner = cell.width() - 2 * kStudentsPdfCellPad;
    if (studentsPdfIsLtrColumn(column)) {
      // Numbers and codes stay on one line, a little smaller when they must.
      const qreal natural = in_.regular->advanceWidth(value, kStudentsPdfCellSize);
      // Scales by the ratio of room to natural width: with 73 pt of room, text 100 pt wide drops
      // to about 7.67 pt. At 120 pt wide the ratio gives 6.39, and the floor holds it at 6.5.
      const qreal size = natural > inner ? std::max<qreal>(6.5, kStudentsPdfCellSize * inner / natural)
                                         : kStudentsPdfCellSize;
      p.setPen(Qt::black);
      in_.regular->drawText(p, QRectF(cell.left() + kStudentsPdfCellPad, top, inner, height), value, size, align,
                            direction);
      x += widths[i];
      continue;
    }
    // The wrapped lines as one block in the middle of the row, like the
    // one-line cells beside them.
    const QStringList lines = wrapped(value, *in_.regular, kStudentsPdfCellSize, inner);
    qreal y = top + (height - lines.size() * line) / 2;
    for (const QString& text : lines) {
      p.setPen(Qt::black);
      in_.regular->drawText(p, QRectF(cell.left() + kStudentsPdfCellPad, y, inner, line), text, kStudentsPdfCellSize,
                            align, direction);
      y += line;
    }
    x += widths[i];
  }
  studentsPdfCellBorders(p, widths, left, top, height);
}

}  // namespace quorvi
