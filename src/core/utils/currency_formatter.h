#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <concepts>

namespace quorvi {

/// Whole amounts with ASCII-comma thousands separators and a currency label,
/// e.g. "1,500 EGP" or "١,٥٠٠ ج.م".
class CurrencyFormatter final {
public:
  CurrencyFormatter() = delete;

  /// The amount rounded to a whole number (halves away from zero), grouped by
  /// thousands, its digits localised, then a blank and the currency label. A
  /// negative Arabic amount has its sign and digits isolated left to right, so
  /// the sign reads before the number in either direction.
  [[nodiscard]] static QString format(double amount, QStringView currency,
                                      QStringView languageCode = u"ar");
  template <std::integral T>
  [[nodiscard]] static QString format(T amount, QStringView currency,
                                      QStringView languageCode = u"ar") {
    return formatWhole(qint64(amount), currency, languageCode);
  }
  [[nodiscard]] static QString formatWhole(qint64 amount, QStringView currency,
                                           QStringView languageCode = u"ar");

  /// The label of a three-letter currency code; unknown codes label themselves.
  [[nodiscard]] static QString label(QStringView currency, QStringView languageCode = u"ar");

  /// ASCII digits with "," after every complete group of three from the right.
  [[nodiscard]] static QString groupThousands(qint64 amount);
};

}  // namespace quorvi
