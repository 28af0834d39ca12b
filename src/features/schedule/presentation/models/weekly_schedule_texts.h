#pragma once

#include <QString>
#include <QStringList>

namespace quorvi {

/// The texts of the weekly views that depend on a count. Counts keep
/// Western digits in both languages.
struct WeeklyScheduleTexts {
  /// "One slot" / "N slots"; "موعد واحد", "موعدين", "N مواعيد" (3 to 10 by
  /// the last two digits), "N موعد".
  [[nodiscard]] static QString slotCount(bool english, int count);
  /// "once a week" / "N times a week"; "مرة في الأسبوع", "مرتين في الأسبوع",
  /// "N مرات في الأسبوع", "N مرة في الأسبوع".
  [[nodiscard]] static QString timesPerWeek(bool english, int count);
  /// "N recurring appointments across D teaching days".
  [[nodiscard]] static QString overviewTitle(bool english, int slots, int days);
  /// The seven day names, Sunday first.
  [[nodiscard]] static QStringList dayNames(bool english);
};

}  // namespace quorvi
