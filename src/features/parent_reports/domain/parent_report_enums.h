#pragma once

#include <QString>

#include <optional>

namespace quorvi {

/// Every enumeration below is stored by its value name, written exactly as
/// the enumerator is spelled; reading matches the name case-sensitively.

enum class ParentReportSection {
  summary,
  attendance,
  homework,
  recitation,
  exams,
  grades,
  performance,
  finance,
  nextSession,
  teacherNote,
  parentNote,
};

enum class ParentReportKind { daily, weekly, monthly, full, performanceOnly, financeAndPerformance };

/// The visual design of the report image and PDF.
enum class ParentReportTemplate { cleanModern, professional, compact, formalAcademic, minimal };

/// How the report message is laid out.
enum class ParentReportLayoutPreference { compact, full };

enum class ParentReportContextType { privateLesson, group };

/// draft, then reviewed, then published.
enum class ParentDailyReportLifecycle { draft, reviewed, published };

/// A student's attendance as a daily parent report states it.
enum class ReportAttendance { attended, absent, excused, late, notRecorded };

[[nodiscard]] QString parentReportSectionName(ParentReportSection value);
[[nodiscard]] std::optional<ParentReportSection> parentReportSectionFromName(const std::optional<QString>& name);

[[nodiscard]] QString parentReportKindName(ParentReportKind value);
[[nodiscard]] std::optional<ParentReportKind> parentReportKindFromName(const std::optional<QString>& name);

[[nodiscard]] QString parentReportTemplateName(ParentReportTemplate value);
[[nodiscard]] std::optional<ParentReportTemplate> parentReportTemplateFromName(const std::optional<QString>& name);

[[nodiscard]] QString parentReportLayoutPreferenceName(ParentReportLayoutPreference value);
[[nodiscard]] std::optional<ParentReportLayoutPreference> parentReportLayoutPreferenceFromName(
    const std::optional<QString>& name);

/// "private" or "group" (`private` is a C++ keyword, hence the enumerator's name).
[[nodiscard]] QString parentReportContextTypeName(ParentReportContextType value);
[[nodiscard]] std::optional<ParentReportContextType> parentReportContextTypeFromName(
    const std::optional<QString>& name);

[[nodiscard]] QString parentDailyReportLifecycleName(ParentDailyReportLifecycle value);
[[nodiscard]] std::optional<ParentDailyReportLifecycle> parentDailyReportLifecycleFromName(
    const std::optional<QString>& name);

[[nodiscard]] QString reportAttendanceName(ReportAttendance value);
[[nodiscard]] std::optional<ReportAttendance> reportAttendanceFromName(const std::optional<QString>& name);

}  // namespace quorvi
