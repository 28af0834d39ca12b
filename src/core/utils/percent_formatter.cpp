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

QString PercentFormatter::format(double value, QStringView languageCode) {
  // std::round rounds halves away from zero; a value that is not a number shows as 0.
  const double rounded = std::isfinite(value) ? std::round(value) : 0.0;
  constexpr double kLimit = 9.0e18;
  return formatWhole(std::fabs(rounded) > kLimit ? 0 : qint64(rounded), languageCode);
}

}  // namespace quorvi
