/*
 * Works out the layout of the report PDF from the report's visible sections, without drawing
 * anything. Several sections share one block, and a block stands where the earliest of its
 * sections stands. For a daily report with exams, attendance, teacherNote, homework, the blocks
 * are exams (0), sessions (1) and details (2).
 */
#include "features/parent_reports/domain/pdf/parent_report_pdf_plan.h"

#include "features/parent_reports/domain/parent_daily_report.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace quorvi {

bool ParentReportPdfPlan::has(ParentReportPdfColumn column) const {
  return std::ranges::find(columns, column) != columns.end();
}

ParentReportPdfPlan ParentReportPdfPlan::of(const ParentDailyReport& report) {
  using S = ParentReportSection;
  using C = ParentReportPdfColumn;
  using B = ParentReportPdfBlock;
  const std::vector<S> sections = report.visibleSections();
  const bool period = report.facts.periodAggregate.has_value();
  // Gives the smallest index in the report's order at which a section of the group appears,
  // whatever the order inside the group, or none.
  const auto position = [&sections](std::initializer_list<S> group) -> std::optional<std::size_t> {
    for (std::size_t i = 0; i < sections.size(); ++i) {
      if (std::ranges::find(group, sections[i]) != group.end()) return i;
    }
    return std::nullopt;
  };
  const auto contains = [&sections](S section) { return std::ranges::find(sections, section) != sections.end(); };

  ParentReportPdfPlan plan;
  // Columns follow this fixed order, not the report's section order.
  for (const auto& [section, column] : {std::pair{S::attendance, C::attendance}, std::pair{S::homework, C::homework},
                                        std::pair{S::recitation, C::recitation},
                                        std::pair{S::performance, C::performance}}) {
    if (contains(section)) plan.columns.push_back(column);
  }
  // Taken before the notes column is added, so a period report with only teacherNote gets that
  // column but no sessions block.
  const bool lessonColumns = !plan.columns.empty();
  if (period && contains(S::teacherNote)) plan.columns.push_back(C::notes);
  for (const S section : sections) {
    if (section == S::teacherNote || section == S::parentNote || section == S::finance || section == S::nextSession) {
      plan.detailSections.push_back(section);
    }
  }
  std::vector<std::pair<std::size_t, B>> candidates;
  if (period) {
    if (const auto at = position({S::summary})) candidates.emplace_back(*at, B::summary);
  }
  if (lessonColumns) {
    // lessonColumns means one of these four sections is visible, so the position cannot be none.
    candidates.emplace_back(*position({S::attendance, S::homework, S::recitation, S::performance}), B::sessions);
  }
  if (const auto at = position({S::exams, S::grades})) candidates.emplace_back(*at, B::exams);
  if (const auto at = position({S::teacherNote, S::parentNote, S::finance, S::nextSession})) {
    candidates.emplace_back(*at, B::details);
  }
  // The groups have no section in common, so no two candidates share an index and the order is
  // fully determined.
  std::ranges::sort(candidates, {}, &std::pair<std::size_t, B>::first);
  for (const auto& candidate : candidates) plan.blocks.push_back(candidate.second);
  return plan;
}

}  // namespace quorvi
