#pragma once

#include "core/bloc/cubit.h"
#include "features/parent_reports/presentation/pages/parent_report_settings_page_kit.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QStackedLayout;

namespace quorvi {

class AppErrorState;
class ParentReportPresetsPanel;
struct ParentReportCenterState;

/// The saved presets over the shared centre holder: a ring until the
/// settings are there, the error with Retry when they could not be read,
/// else the presets panel wired to the holder. Follows every change of the
/// holder's state; a change made here that fails comes as an error notice.
class ParentReportTemplatesContent final : public QWidget {
  Q_OBJECT
public:
  explicit ParentReportTemplatesContent(ParentReportSettingsDependencies deps, QWidget* parent = nullptr);

  /// "loading", "error" or "panel".
  [[nodiscard]] QString shownBody() const;
  [[nodiscard]] ParentReportPresetsPanel* panel() const;
  [[nodiscard]] AppErrorState* errorState() const;

  /// Whether `preset` is the default of its cadence under `settings`.
  [[nodiscard]] static bool isDefaultPreset(const ParentReportSettings& settings, const ParentReportPreset& preset);

  /// Stores an edited preset through the holder; a failure when the holder
  /// ends in its error state.
  [[nodiscard]] Result<Unit> saveTemplate(const ParentReportPreset& preset, const QString& name,
                                          ParentReportKind kind, const QString& messageTemplate,
                                          const std::vector<ParentReportSection>& sections, bool includeFinance);

private:
  void render(const ParentReportCenterState& state);
  void openEditor(const ParentReportPreset& preset);

  ParentReportSettingsDependencies deps_;
  QStackedLayout* stack_ = nullptr;
  QWidget* loading_ = nullptr;
  QPointer<AppErrorState> error_;
  QPointer<ParentReportPresetsPanel> panel_;
  Subscription subscription_;
};

/// The saved presets without page chrome, for the settings hub. Asks the
/// holder to load once it is built.
class ParentReportTemplatesView final : public QWidget {
  Q_OBJECT
public:
  explicit ParentReportTemplatesView(ParentReportSettingsDependencies deps, QWidget* parent = nullptr);
  [[nodiscard]] ParentReportTemplatesContent* content() const { return content_; }

private:
  ParentReportTemplatesContent* content_ = nullptr;
};

/// "/reports/parent/settings/templates": the saved presets as a page.
class ParentReportTemplatesSettingsPage final : public ParentReportSettingsPageBase {
  Q_OBJECT
public:
  explicit ParentReportTemplatesSettingsPage(ParentReportSettingsDependencies deps, QWidget* parent = nullptr);

  [[nodiscard]] ParentReportTemplatesContent* content() const { return content_; }
  [[nodiscard]] ParentReportSettingsAppBar* appBar() const { return appBar_; }

protected:
  void rebuild() override;

private:
  ParentReportSettingsDependencies deps_;
  ParentReportSettingsAppBar* appBar_ = nullptr;
  ParentReportTemplatesContent* content_ = nullptr;
};

}  // namespace quorvi
