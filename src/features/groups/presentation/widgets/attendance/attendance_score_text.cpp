#include "features/groups/presentation/widgets/attendance/attendance_score_text.h"

#include <QLineEdit>
#include <QLocale>

#include <cmath>
#include <limits>

namespace quorvi {

namespace {

bool isAsciiScoreDigit(QChar c) { return c >= u'0' && c <= u'9'; }

}  // namespace

QString AttendanceScoreText::recitationFilter(QStringView text) {
  QString digits;
  for (QChar c : text) {
    if (isAsciiScoreDigit(c)) digits.append(c);
  }
  return digits;
}

QString AttendanceScoreText::examFilter(QStringView text) {
  qsizetype end = 0;
  while (end < text.size() && isAsciiScoreDigit(text[end])) ++end;
  if (end < text.size() && text[end] == u'.') {
    ++end;
    for (int decimals = 0; decimals < 2 && end < text.size() && isAsciiScoreDigit(text[end]); ++decimals) ++end;
  }
  return text.left(end).toString();
}

std::optional<int> AttendanceScoreText::wholeValue(QStringView text) {
  if (text.isEmpty()) return std::nullopt;
  bool ok = false;
  const qlonglong value = text.toLongLong(&ok);
  if (!ok || value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min()) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<double> AttendanceScoreText::decimalValue(QStringView text) {
  if (text.isEmpty()) return std::nullopt;
  bool ok = false;
  const double value = QLocale::c().toDouble(text, &ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

QString AttendanceScoreText::format(std::optional<double> value) {
  if (!value) return {};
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

void syncAttendanceInputText(QLineEdit& edit, const QString& text) {
  if (edit.text() == text || edit.hasFocus()) return;
  edit.setText(text);
  edit.setCursorPosition(static_cast<int>(text.size()));
}

}  // namespace quorvi
