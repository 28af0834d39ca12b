#pragma once

#include "features/reports/presentation/bloc/student_detailed_report/student_detailed_report_state.h"

#include <QString>

#include <expected>
#include <functional>

namespace quorvi {

class AppLocalizations;

/// Builds the detailed report's PDF, saves and opens it: the saved path, or
/// the error. `title` as typed (empty: the default title).
struct StudentDetailedReportPdfExport {
  std::function<std::expected<QString, QString>(const StudentDetailedReportLoaded& report, const QString& title,
                                                const AppLocalizations& localizations)>
      run;
};

}  // namespace quorvi
