#pragma once

#include "core/bloc/cubit.h"
#include "features/parent_reports/presentation/pages/parent_report_settings_page_kit.h"

#include <QPointer>

#include <optional>

class QStackedLayout;

namespace quorvi {

class AppErrorState;
class ParentReportSettingsPanel;
struct ParentReportCenterState;

/// "/reports/parent/settings/message": the teacher's identity, branding and
/// report defaults over the account's shared centre holder. A ring until
/// the settings are there, the error with Retry when they could not be
/// read, else the settings panel saving through the holder.
class ParentReportMessageSettingsPage final : public ParentReportSettingsPageBase {
  Q_OBJECT
public:
  explicit ParentReportMessageSettingsPage(ParentReportSettingsDependencies deps, QWidget* parent = nullptr);

  /// "loading", "error" or "panel".
  [[nodiscard]] QString shownBody() const;
  [[nodiscard]] ParentReportSettingsPanel* panel() const;
  [[nodiscard]] AppErrorState* errorState() const;
  [[nodiscard]] ParentReportSettingsAppBar* appBar() const { return appBar_; }

protected:
  void rebuild() override;

private:
  void render(const ParentReportCenterState& state);

  ParentReportSettingsDependencies deps_;
  ParentReportSettingsAppBar* appBar_ = nullptr;
  QWidget* body_ = nullptr;
  QStackedLayout* stack_ = nullptr;
  QWidget* loading_ = nullptr;
  QPointer<AppErrorState> error_;
  QPointer<ParentReportSettingsPanel> panel_;
  std::optional<QString> shownError_;
  Subscription subscription_;
};

}  // namespace quorvi
