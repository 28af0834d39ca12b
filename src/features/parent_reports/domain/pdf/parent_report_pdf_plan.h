#pragma once

#include "features/parent_reports/domain/parent_report_enums.h"

#include <vector>

namespace quorvi {

struct ParentDailyReport;

enum class ParentReportPdfBlock { summary, sessions, exams, details };
enum class ParentReportPdfColumn { attendance, homework, recitation, performance, notes };

/// Which blocks and table columns the report PDF shows, in the order the
/// teacher arranged the report's sections.
struct ParentReportPdfPlan {
  std::vector<ParentReportPdfBlock> blocks;
  std::vector<ParentReportPdfColumn> columns;
  /// teacherNote, parentNote, finance and nextSession, in report order.
  std::vector<ParentReportSection> detailSections;

  [[nodiscard]] static ParentReportPdfPlan of(const ParentDailyReport& report);
  [[nodiscard]] bool has(ParentReportPdfColumn column) const;

  friend bool operator==(const ParentReportPdfPlan&, const ParentReportPdfPlan&) = default;
};

}  // namespace quorvi
