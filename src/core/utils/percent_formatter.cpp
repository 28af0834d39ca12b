/*
 * Builds percentage text along two routes, one with localised digits and one with Western digits.
 * Each double version rounds through percentRounded and passes the result to its whole-number
 * counterpart.
 */
#include "core/utils/percent_formatter.h"

#include "core/utils/arabic_numerals.h"

#include <cmath>

namespace quorvi {

QString PercentFormatter::sign(QStringView languageCode) {
  return languageCode == u"ar" ? QStringLiteral("\u066A") : QStringLiteral("%");
}

QString PercentFormatter::formatWhole(qint64 value, QStringView languageCode) {
  return ArabicNumerals::localize(QString::number(value), languageCode) + sign(languageCode);
}

namespace {

// std::round rounds halves away from zero; a value that is not a number shows as 0.
qint64 percentRounded(double value) {
  const double rounded = std::isfinite(value) ? std::round(value) : 0.0;
  // Just under the qint64 maximum of about 9.22e18, so the cast below cannot overflow; 1e19
  // becomes 0.
  constexpr double kLimit = 9.0e18;
  return std::fabs(rounded) > kLimit ? 0 : qint64(rounded);
}

}  // namespace

QString PercentFormatter::format(double value, QStringView languageCode) {
  return formatWhole(percentRounded(value), languageCode);
}

QString PercentFormatter::formatWesternWhole(qint64 value, QStringView languageCode) {
  const QString text = QString::number(value) + u'%';
  // U+2066 opens the isolate and U+2069 closes it, so the two must stay paired.
  return languageCode == u"ar" ? QStringLiteral("\u2066") + text + QStringLiteral("\u2069") : text;
}

QString PercentFormatter::formatWestern(double value, QStringView languageCode) {
  return formatWesternWhole(percentRounded(value), languageCode);
}

}  // namespace quorvi
