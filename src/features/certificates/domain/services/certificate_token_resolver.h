#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <optional>

namespace quorvi {

/// The eleven token values of one certificate, by token name.
using CertificateTokenValues = std::map<QString, std::optional<QString>>;

/// Fills and tidies the {{token}} placeholders of reason texts, and reads
/// and prints the numbers teachers type.
class CertificateTokenResolver final {
public:
  CertificateTokenResolver() = delete;

  [[nodiscard]] static QString resolve(const QString& text, const CertificateTokenValues& values);
  [[nodiscard]] static QString tidy(const QString& text);
  /// Distinct names in order of first occurrence.
  [[nodiscard]] static QStringList tokensIn(const QString& text);
  /// Distinct names whose value is missing or blank, in order.
  [[nodiscard]] static QStringList missingTokens(const QString& text, const CertificateTokenValues& values);
  /// Arabic-Indic digits and decimal marks read; none for a non-number.
  [[nodiscard]] static std::optional<double> parseNumber(const std::optional<QString>& text);
  /// Whole numbers without a point, others with one decimal; Western digits.
  [[nodiscard]] static std::optional<QString> formatNumber(std::optional<double> number);
  [[nodiscard]] static std::optional<QString> formatPercentage(std::optional<double> number);
  /// Rounds half away from zero.
  [[nodiscard]] static double roundHalfAway(double value);
};

}  // namespace quorvi
