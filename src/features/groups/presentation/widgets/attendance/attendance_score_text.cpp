/*
 * Converts between what is typed into score inputs, the numbers behind it and the text shown. Both
 * filters first bring digits to ASCII, so the parsers can work on their output; format and
 * fraction go the other way, from values to display text.
 */
#include "features/groups/presentation/widgets/attendance/attendance_score_text.h"

#include <QLineEdit>
#include <QLocale>

#include <cmath>
#include <limits>

namespace quorvi {

namespace {

// QChar::isDigit would also accept the digits of other scripts, which the filters must not let
// through.
bool isAsciiScoreDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Eastern Arabic and Persian digits as ASCII ones, the Arabic decimal
// separator as a point; everything else as it is.
QString asciiScoreText(QStringView text) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text) {
    const char16_t u = c.unicode();
    if (u >= 0x0660 && u <= 0x0669) out.append(QChar(u'0' + (u - 0x0660)));
    else if (u >= 0x06F0 && u <= 0x06F9) out.append(QChar(u'0' + (u - 0x06F0)));
    else if (u == 0x066B) out.append(u'.');
    else out.append(c);
  }
  return out;
}

}  // namespace

// Drops what is not a digit and keeps reading, so "12a3" gives "123" and "1.5" gives "15".
QString AttendanceScoreText::recitationFilter(QStringView typed) {
  const QString text = asciiScoreText(typed);
  QString digits;
  for (QChar c : text) {
    if (isAsciiScoreDigit(c)) digits.append(c);
  }
  return digits;
}

QString AttendanceScoreText::examFilter(QStringView typed) {
  const QString text = asciiScoreText(typed);
  qsizetype end = 0;
  while (end < text.size() && isAsciiScoreDigit(text[end])) ++end;
  // A point is kept even with nothing after it, so "5." survives while the decimals are still
  // being typed.
  if (end < text.size() && text[end] == u'.') {
    ++end;
    for (int decimals = 0; decimals < 2 && end < text.size() && isAsciiScoreDigit(text[end]); ++decimals) ++end;
  }
  return text.left(end);
}

std::optional<int> AttendanceScoreText::wholeValue(QStringView text) {
  if (text.isEmpty()) return std::nullopt;
  bool ok = false;
  const qlonglong value = text.toLongLong(&ok);
  // Parsed wider than int first, so that 3000000000 is read and then refused instead of being cut
  // down.
  if (!ok || value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min()) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<double> AttendanceScoreText::decimalValue(QStringView text) {
  if (text.isEmpty()) return std::nullopt;
  bool ok = false;
  // The C locale fixes the point as decimal separator, whatever the system's language.
  const double value = QLocale::c().toDouble(text, &ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

QString AttendanceScoreText::format(std::optional<double> value) {
  if (!value) return {};
  // The bound keeps the cast within qlonglong's range; infinity equals its own truncation but
  // fails the bound.
  if (std::trunc(*value) == *value && std::abs(*value) < 1e15) return QString::number(static_cast<qlonglong>(*value));
  return QString::number(*value, 'g', QLocale::FloatingPointShortest);
}

QString AttendanceScoreText::format(std::optional<int> value) { return value ? QString::number(*value) : QString(); }

QString AttendanceScoreText::fraction(const QString& a, const QString& b, bool rightToLeft) {
  const QString plain = a + QStringLiteral(" / ") + b;
  if (!rightToLeft) return plain;
  // A left-to-right embedding, and marks around the slash so that Eastern
  // digits (which count as right to left) do not swap either.
  return QStringLiteral("\u202A") + a + QStringLiteral("\u200E / \u200E") + b + QStringLiteral("\u202C");
}

// Uses setText, which does not emit textEdited, so handlers of that signal do not take the new
// value for typing.
void syncAttendanceInputText(QLineEdit& edit, const QString& text) {
  if (edit.text() == text || edit.hasFocus()) return;
  edit.setText(text);
  edit.setCursorPosition(static_cast<int>(text.size()));
}

}  // namespace quorvi
