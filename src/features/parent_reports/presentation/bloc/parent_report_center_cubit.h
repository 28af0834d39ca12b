#pragma once

#include "core/bloc/cubit.h"
#include "core/error/failures.h"
#include "features/parent_reports/domain/parent_daily_report.h"
#include "features/parent_reports/domain/parent_report_preset.h"
#include "features/parent_reports/domain/parent_report_settings.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace quorvi {

class ParentReportConfigurationRepository;
class ParentReportsOverviewRepository;

enum class ParentReportCenterStatus { initial, loading, ready, saving, error };

struct ParentReportCenterState {
  ParentReportCenterStatus status = ParentReportCenterStatus::initial;
  std::optional<ParentReportSettings> settings;
  std::vector<ParentReportPreset> presets;
  std::optional<QString> selectedPresetId;
  std::optional<QString> errorMessage;
  std::vector<ParentDailyReport> recentReports;
  ParentReportPeriodType selectedPeriodType = ParentReportPeriodType::today;
  /// A day inside the period shown; none means now.
  std::optional<QDateTime> periodAnchor;
  std::optional<QString> selectedGroupId;
  QString searchQuery;

  friend bool operator==(const ParentReportCenterState&, const ParentReportCenterState&) = default;
};

/// The reports centre and the report settings pages' one state holder: the
/// settings, presets and recent reports, the centre's period, group and
/// search, and the settings and preset changes. One per account scope.
class ParentReportCenterCubit final : public SafeEmitMixin<Cubit<ParentReportCenterState>> {
public:
  struct Dependencies {
    ParentReportConfigurationRepository* configuration = nullptr;
    ParentReportsOverviewRepository* overview = nullptr;
    /// Local time.
    std::function<QDateTime()> clock;
    std::function<QString()> newId;
  };

  explicit ParentReportCenterCubit(Dependencies dependencies);

  void ensureLoaded();
  void load();
  /// Stores the type as the last one chosen when settings are loaded; a
  /// failed store comes back as its failure and leaves the old settings.
  std::optional<Failure> selectPeriodType(ParentReportPeriodType periodType);
  void shiftPeriod(int steps);
  void setSearchQuery(const QString& text);
  void selectGroup(const std::optional<QString>& groupId);
  void saveSettings(const ParentReportSettings& settings);
  void setDefaultPreset(const ParentReportPreset& preset);
  void duplicatePreset(const ParentReportPreset& preset, const QString& name);
  void deletePreset(const QString& presetId);
  void saveTemplateBody(bool includeFinance, ParentReportKind kind, const std::optional<QString>& messageTemplate,
                        const QString& name, const std::vector<ParentReportSection>& sections,
                        const ParentReportPreset& preset);

  /// The anchor a centre opens on: a week earlier on the day after the
  /// weekly report day (so that day still shows the week just due).
  [[nodiscard]] static QDateTime defaultPeriodAnchor(int weeklyReportWeekday, const QDateTime& now);
  /// The anchor `steps` periods away: 7 days a week, a calendar month (the
  /// anchor's day, or the month's last day when it is shorter, at local
  /// midnight), one day for every other type.
  [[nodiscard]] static QDateTime shiftedAnchor(ParentReportPeriodType type, const QDateTime& anchor, int steps);

private:
  void savePreset(const ParentReportPreset& preset);
  void fail(const QString& message);

  Dependencies deps_;
};

}  // namespace quorvi
