#pragma once

#include "features/parent_reports/domain/parent_report_enums.h"
#include "features/parent_reports/domain/parent_report_json.h"

#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

/// How one report is shown: its optional texts, sections, layout and labels.
struct PresentationOverrides {
  std::optional<QString> title;
  std::optional<QString> intro;
  std::optional<QString> outro;
  std::optional<QString> teacherNote;
  /// A message addressed to the parent.
  std::optional<QString> parentNote;
  /// The sections to show, in this order.
  std::vector<ParentReportSection> visibleSections;
  ParentReportLayoutPreference layoutPreference = ParentReportLayoutPreference::compact;
  /// Each flag says whether the label below it replaces the computed one.
  bool overrideHomeworkLabel = false;
  std::optional<QString> homeworkLabel;
  bool overrideRecitationLabel = false;
  std::optional<QString> recitationLabel;
  bool overridePerformanceLabel = false;
  std::optional<QString> performanceLabel;

  [[nodiscard]] ParentReportJson toJson() const;
  [[nodiscard]] static PresentationOverrides fromJson(const ParentReportJson& json);

  friend bool operator==(const PresentationOverrides&, const PresentationOverrides&) = default;
};

}  // namespace quorvi
