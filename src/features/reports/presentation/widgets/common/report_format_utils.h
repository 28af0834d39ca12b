#pragma once

#include <QString>
#include <QStringView>

namespace quorvi {

/// The numbers of the report screens and report PDFs. Every text is written
/// with the en-US separators (comma for thousands, point for decimals) and
/// then has its digits localised for `languageCode` ("ar" gives Eastern
/// Arabic digits, anything else Western ones). Halves round away from zero.
class ReportFormatUtils final {
public:
  ReportFormatUtils() = delete;

  /// Grouped whole number: 1234567 gives "1,234,567".
  [[nodiscard]] static QString amount(double value, QStringView languageCode);
  /// `amount`, a space, `currencyLabel`.
  [[nodiscard]] static QString amountWithCurrency(double value, QStringView currencyLabel, QStringView languageCode);
  /// Whole number without grouping and "%": 87.6 gives "88%".
  [[nodiscard]] static QString percent(double value, QStringView languageCode);
  /// Grouped with exactly one decimal: 1234.56 gives "1,234.6".
  [[nodiscard]] static QString decimal(double value, QStringView languageCode);
};

}  // namespace quorvi
