#pragma once

#include "features/reports/domain/attendance_report_data.h"

#include <QScrollArea>
#include <QString>

#include <vector>

class QVBoxLayout;

namespace quorvi {

class StyledText;

/// The body of the attendance report page: the overall rates, the students
/// with the most absences and the whole log of the period. Reads only the
/// report it is given.
class AttendanceTabContent final : public QScrollArea {
  Q_OBJECT
public:
  struct AbsenceLine {
    QString studentName;
    int count = 0;
    friend bool operator==(const AbsenceLine&, const AbsenceLine&) = default;
  };
  /// At most the ten students with the most absences, most first.
  [[nodiscard]] static std::vector<AbsenceLine> topAbsences(const AttendanceReportData& data);

  explicit AttendanceTabContent(AttendanceReportData data, QWidget* parent = nullptr);

  [[nodiscard]] const AttendanceReportData& data() const { return data_; }

private:
  QWidget* buildKpis();
  QWidget* buildAbsences(const std::vector<AbsenceLine>& lines);
  QWidget* buildLog();
  QWidget* buildLogItem(const DetailedAttendanceLog& log);

  AttendanceReportData data_;
};

}  // namespace quorvi
