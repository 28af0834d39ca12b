#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace quorvi {

/// Counts of the four attendance statuses of a list, and the attendance rate
/// in percent (0 to 100).
struct AttendanceSummary {
  int attended = 0;
  int late = 0;
  int absent = 0;
  int excused = 0;
  int total = 0;
  double rate = 0.0;

  friend bool operator==(const AttendanceSummary&, const AttendanceSummary&) = default;
};

/// What counts as attended, shared by the attendance screens, reports and
/// billing so that they cannot drift apart. Statuses are the stored texts
/// "attended", "late", "absent" and "excused"; any other text is skipped.
class AttendanceStatusValues final {
public:
  AttendanceStatusValues() = delete;

  static constexpr QStringView attended = u"attended";
  static constexpr QStringView late = u"late";
  static constexpr QStringView absent = u"absent";
  static constexpr QStringView excused = u"excused";

  /// True exactly for "attended" and "late".
  [[nodiscard]] static bool didAttend(QStringView status);

  /// Rate = (attended + late) / total x 100, 0 for an empty total.
  [[nodiscard]] static AttendanceSummary summarize(const QList<QString>& statuses);

  /// (attended + late) / (attended + late + absent) x 100, 0 when that sum is
  /// 0: an excused absence neither lowers nor raises it.
  [[nodiscard]] static double commitmentRate(const QList<QString>& statuses);
};

}  // namespace quorvi
