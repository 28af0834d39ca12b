#pragma once

#include "features/parent_reports/domain/parent_report_json.h"

namespace quorvi {

struct ParentDailyReport;

/// The portal document of a report: the field names of the live portal
/// data for attendance, lessons, money and exams, plus the report's
/// identity. Values the follow-up field settings hide are left out; the
/// money only when the report shows its finance section. Pure.
class ParentReportPortalRenderer final {
public:
  ParentReportPortalRenderer() = delete;

  [[nodiscard]] static ParentReportJson render(const ParentDailyReport& report);
};

}  // namespace quorvi
