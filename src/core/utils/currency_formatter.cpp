#include "core/utils/currency_formatter.h"

#include "core/utils/arabic_numerals.h"
#include "core/utils/log.h"

#include <cmath>
#include <limits>

namespace quorvi {

QString CurrencyFormatter::label(QStringView currency, QStringView languageCode) {
  if (currency == u"EGP") return languageCode == u"ar" ? QStringLiteral("ج.م") : QStringLiteral("EGP");
  struct Symbol {
    QStringView code;
    QStringView label;
  };
  static constexpr Symbol kSymbols[] = {
      {u"USD", u"$"}, {u"SAR", u"ر"},   {u"EUR", u"€"}, {u"AED", u"د"},
      {u"KWD", u"د.ك"}, {u"GBP", u"£"},
  };
  for (const Symbol& s : kSymbols) {
    if (s.code == currency) return s.label.toString();
  }
  return currency.toString();
}

QString CurrencyFormatter::groupThousands(qint64 amount) {
  const QString digits = QString::number(amount);
  const qsizetype firstDigit = amount < 0 ? 1 : 0;
  QString out;
  out.reserve(digits.size() + digits.size() / 3);
  out += QStringView(digits).left(firstDigit);
  const qsizetype count = digits.size() - firstDigit;
  for (qsizetype i = 0; i < count; ++i) {
    if (i > 0 && (count - i) % 3 == 0) out += u',';
    out += digits[firstDigit + i];
  }
  return out;
}

QString CurrencyFormatter::formatWhole(qint64 amount, QStringView currency, QStringView languageCode) {
  QString number = ArabicNumerals::localize(groupThousands(amount), languageCode);
  // Eastern digits are weak in the bidi algorithm, so in a right-to-left line a
  // bare "-" lands after them; isolating sign and digits left to right keeps
  // the sign before the number whatever the direction of the line around it.
  if (amount < 0 && languageCode == u"ar") number = u'\u2066' + number + u'\u2069';
  return number + u' ' + label(currency, languageCode);
}

QString CurrencyFormatter::format(double amount, QStringView currency, QStringView languageCode) {
  // std::round rounds halves away from zero.
  const double rounded = std::round(amount);
  constexpr double kLimit = 9.0e18;  // well inside qint64
  if (!std::isfinite(rounded) || std::fabs(rounded) > kLimit) {
    logEvent(u"CurrencyFormatter", {{u"error", QStringLiteral("amount out of range")},
                                    {u"amount", QString::number(amount)}});
    return formatWhole(0, currency, languageCode);
  }
  return formatWhole(qint64(rounded), currency, languageCode);
}

}  // namespace quorvi
