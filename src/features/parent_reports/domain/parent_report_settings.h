#pragma once

#include "features/parent_reports/domain/parent_report_enums.h"
#include "features/parent_reports/domain/parent_report_json.h"
#include "features/parent_reports/domain/parent_report_period.h"
#include "features/parent_reports/domain/parent_report_teacher_identity.h"
#include "features/parent_reports/domain/resolved_parent_report_config.h"

#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

/// The id of the one built-in preset.
inline constexpr QStringView kBuiltInDailyPresetId = u"built_in_daily";

/// The teacher's one set of parent report settings.
struct ParentReportSettings {
  ParentReportTeacherIdentity identity;
  /// Preset of daily reports and of every period type but this week and this month.
  QString defaultPresetId = kBuiltInDailyPresetId.toString();
  /// Preset of this-week reports; none means the built-in one.
  std::optional<QString> weeklyPresetId;
  /// Preset of this-month reports; none means the built-in one.
  std::optional<QString> monthlyPresetId;
  /// The period type chosen last; report pages start with today when none.
  std::optional<ParentReportPeriodType> lastReportPeriodType;
  ParentReportTemplate defaultTemplate = ParentReportTemplate::cleanModern;
  /// Used when a preset lists no sections.
  std::vector<ParentReportSection> defaultSections = defaultSectionList();
  bool showQuorviBranding = true;
  qint64 accentColorValue = kParentReportDefaultAccentColor;
  std::optional<QString> customFooter;
  /// Whether built-in presets add the finance section.
  bool includeFinanceByDefault = false;
  bool includeTeacherPhone = true;
  bool includeSignature = true;
  bool publishToPortalByDefault = false;
  bool whatsappCompactByDefault = true;
  /// 1 (Monday) to 7 (Sunday): the day weekly reports are due, also the
  /// default day of the weekly parent-reports reminder.
  int weeklyReportWeekday = 4;

  /// attendance, homework, recitation, performance, exams, teacherNote, nextSession.
  [[nodiscard]] static std::vector<ParentReportSection> defaultSectionList();

  /// Fields to replace; a field left none keeps its value. The footer is
  /// cleared only by `clearCustomFooter`.
  struct Changes {
    std::optional<ParentReportTeacherIdentity> identity;
    std::optional<QString> defaultPresetId;
    std::optional<QString> weeklyPresetId;
    std::optional<QString> monthlyPresetId;
    std::optional<ParentReportPeriodType> lastReportPeriodType;
    std::optional<ParentReportTemplate> defaultTemplate;
    std::optional<std::vector<ParentReportSection>> defaultSections;
    std::optional<bool> showQuorviBranding;
    std::optional<qint64> accentColorValue;
    std::optional<QString> customFooter;
    bool clearCustomFooter = false;
    std::optional<bool> includeFinanceByDefault;
    std::optional<bool> includeTeacherPhone;
    std::optional<bool> includeSignature;
    std::optional<bool> publishToPortalByDefault;
    std::optional<bool> whatsappCompactByDefault;
    std::optional<int> weeklyReportWeekday;
  };
  [[nodiscard]] ParentReportSettings copyWith(const Changes& changes) const;

  /// This week sets the weekly preset, this month the monthly one, every
  /// other type the default preset.
  [[nodiscard]] ParentReportSettings withDefaultPreset(ParentReportPeriodType periodType,
                                                       const QString& presetId) const;
  /// The preset a report of that period type starts with.
  [[nodiscard]] QString defaultPresetIdFor(ParentReportPeriodType periodType) const;

  [[nodiscard]] ParentReportJson toJson() const;
  /// Missing keys take the defaults above; `identity` is required.
  [[nodiscard]] static ParentReportSettings fromJson(const ParentReportJson& json);

  friend bool operator==(const ParentReportSettings&, const ParentReportSettings&) = default;
};

}  // namespace quorvi
