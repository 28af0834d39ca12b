#pragma once

#include "features/parent_reports/domain/parent_report_preset.h"
#include "features/parent_reports/domain/parent_report_settings.h"

#include <QWidget>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QProgressBar;
class QVBoxLayout;

namespace quorvi {

/// The report defaults: default preset, default PDF design, the weekly report
/// day and three printing switches. It keeps nothing of its own: every
/// control shows the settings last given, and every change hands the host
/// those settings with that one value changed.
class ParentReportDefaultsForm final : public QWidget {
  Q_OBJECT
public:
  using OnSave = std::function<void(const ParentReportSettings&)>;

  ParentReportDefaultsForm(const ParentReportSettings& settings, const std::vector<ParentReportPreset>& presets,
                           bool isSaving, OnSave onSave, QWidget* parent = nullptr);

  /// Shows these settings and presets.
  void setSettings(const ParentReportSettings& settings, const std::vector<ParentReportPreset>& presets);
  void setSaving(bool saving);

  [[nodiscard]] QComboBox* presetBox() const { return preset_; }
  [[nodiscard]] QComboBox* designBox() const { return design_; }
  [[nodiscard]] QComboBox* weekdayBox() const { return weekday_; }
  [[nodiscard]] QCheckBox* financeSwitch() const { return finance_; }
  [[nodiscard]] QCheckBox* phoneSwitch() const { return phone_; }
  [[nodiscard]] QCheckBox* signatureSwitch() const { return signature_; }
  [[nodiscard]] QProgressBar* savingBar() const { return progress_; }

  /// The designs in the order the drop-down lists them.
  [[nodiscard]] static const std::vector<ParentReportTemplate>& designs();

private:
  QComboBox* dropDown(const QString& label, const char* name);
  QCheckBox* toggle(const QString& title, const char* name, std::function<void(bool)> onChanged);
  void refill();
  void change(const ParentReportSettings::Changes& changes);

  ParentReportSettings settings_;
  std::vector<ParentReportPreset> presets_;
  OnSave onSave_;
  QVBoxLayout* column_ = nullptr;
  QComboBox* preset_ = nullptr;
  QComboBox* design_ = nullptr;
  QComboBox* weekday_ = nullptr;
  QCheckBox* finance_ = nullptr;
  QCheckBox* phone_ = nullptr;
  QCheckBox* signature_ = nullptr;
  QProgressBar* progress_ = nullptr;
};

}  // namespace quorvi
