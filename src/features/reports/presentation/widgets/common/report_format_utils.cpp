#include "features/reports/presentation/widgets/common/report_format_utils.h"

#include "core/utils/arabic_numerals.h"

#include <cmath>
#include <limits>

namespace quorvi {

namespace {

// std::llround rounds halves away from zero; out-of-range values are clamped
// so a bad input never turns into undefined behaviour.
qint64 roundedWhole(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kLimit = 9.0e18;
  if (value >= kLimit) return std::numeric_limits<qint64>::max();
  if (value <= -kLimit) return std::numeric_limits<qint64>::min() + 1;
  return std::llround(value);
}

// The magnitude with a comma every three digits.
QString grouped(quint64 magnitude) {
  const QString digits = QString::number(magnitude);
  QString out;
  out.reserve(digits.size() + digits.size() / 3);
  for (qsizetype i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += u',';
    out += digits[i];
  }
  return out;
}

QString signedGrouped(qint64 whole) {
  if (whole < 0) return u'-' + grouped(static_cast<quint64>(-(whole + 1)) + 1);
  return grouped(static_cast<quint64>(whole));
}

}  // namespace

QString ReportFormatUtils::amount(double value, QStringView languageCode) {
  return ArabicNumerals::localize(signedGrouped(roundedWhole(value)), languageCode);
}

QString ReportFormatUtils::amountWithCurrency(double value, QStringView currencyLabel, QStringView languageCode) {
  return ArabicNumerals::localize(signedGrouped(roundedWhole(value)) + u' ' + currencyLabel.toString(), languageCode);
}

QString ReportFormatUtils::percent(double value, QStringView languageCode) {
  return ArabicNumerals::localize(QString::number(roundedWhole(value)) + u'%', languageCode);
}

QString ReportFormatUtils::decimal(double value, QStringView languageCode) {
  const qint64 tenths = roundedWhole(value * 10);
  const quint64 magnitude = tenths < 0 ? static_cast<quint64>(-(tenths + 1)) + 1 : static_cast<quint64>(tenths);
  QString text = grouped(magnitude / 10) + u'.' + QString::number(magnitude % 10);
  if (tenths < 0) text.prepend(u'-');
  return ArabicNumerals::localize(text, languageCode);
}

}  // namespace quorvi
