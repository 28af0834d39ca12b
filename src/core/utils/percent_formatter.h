#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

namespace quorvi {

/// Percentages as every screen, document and export writes them: "٧٥٪" in
/// Arabic (Eastern digits and the Arabic percent sign, which the bidi
/// algorithm keeps after the number in a right-to-left line) and "75%"
/// otherwise.
class PercentFormatter final {
public:
  PercentFormatter() = delete;

  /// The value rounded to a whole number (halves away from zero), its digits
  /// localised, followed by the language's percent sign.
  [[nodiscard]] static QString format(double value, QStringView languageCode);
  [[nodiscard]] static QString formatWhole(qint64 value, QStringView languageCode);

  /// For views whose numbers are all written in Western digits: "75%" in
  /// both languages, kept left to right inside an Arabic line (isolated) so
  /// the sign stays after the number there too.
  [[nodiscard]] static QString formatWestern(double value, QStringView languageCode);
  [[nodiscard]] static QString formatWesternWhole(qint64 value, QStringView languageCode);

  /// "٪" for Arabic, "%" otherwise: for a field's suffix or a column heading.
  [[nodiscard]] static QString sign(QStringView languageCode);
};

}  // namespace quorvi
