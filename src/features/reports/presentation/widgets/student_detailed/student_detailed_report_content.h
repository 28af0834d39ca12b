#pragma once

#include <QScrollArea>

#include "features/reports/presentation/bloc/student_detailed_report/student_detailed_report_state.h"

namespace quorvi {

/// One loaded detailed report: lessons and hours, attendance and absence
/// rates, then the payments, exam results and lessons of the period (each
/// block only when it has rows).
class StudentDetailedReportContent final : public QScrollArea {
  Q_OBJECT
public:
  explicit StudentDetailedReportContent(const StudentDetailedReportLoaded& state, QWidget* parent = nullptr);

  /// The chip of a lesson row: its label and colour.
  struct StatusChip {
    QString label;
    QColor colour;
  };
  [[nodiscard]] static StatusChip statusChip(const QString& status, bool english);
};

}  // namespace quorvi
