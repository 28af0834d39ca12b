#pragma once

#include "features/parent_reports/domain/parent_report_preset.h"
#include "features/parent_reports/domain/parent_report_settings.h"

#include <QWidget>

#include <functional>
#include <vector>

namespace quorvi {

class ParentReportBrandingForm;
class ParentReportDefaultsForm;

/// The report settings in one scrolling column: "Identity & branding" with
/// the branding form, then "Report defaults" with the defaults form. Both
/// forms save through `onSave` and are told whether a save runs.
class ParentReportSettingsPanel final : public QWidget {
  Q_OBJECT
public:
  using OnSave = std::function<void(const ParentReportSettings&)>;

  ParentReportSettingsPanel(const ParentReportSettings& settings, const std::vector<ParentReportPreset>& presets,
                            bool isSaving, OnSave onSave, QWidget* parent = nullptr);

  /// New values from the host; the branding fields keep what was typed.
  void update(const ParentReportSettings& settings, const std::vector<ParentReportPreset>& presets, bool isSaving);

  [[nodiscard]] ParentReportBrandingForm* brandingForm() const { return branding_; }
  [[nodiscard]] ParentReportDefaultsForm* defaultsForm() const { return defaults_; }

private:
  ParentReportBrandingForm* branding_ = nullptr;
  ParentReportDefaultsForm* defaults_ = nullptr;
};

}  // namespace quorvi
