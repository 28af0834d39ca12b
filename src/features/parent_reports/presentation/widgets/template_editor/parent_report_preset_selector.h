#pragma once

// Offered for reuse by other features.

#include "features/parent_reports/domain/parent_report_preset.h"

#include <QFuture>
#include <QWidget>

#include <optional>
#include <vector>

class QComboBox;

namespace quorvi {

class AppButton;
class ParentReportConfigurationRepository;
class StyledText;

/// Asks which preset to use before reports are generated.
class ParentReportPresetSelector final {
public:
  ParentReportPresetSelector() = delete;

  /// Loads the settings and presets of the signed-in account and asks; the
  /// chosen preset, or none when cancelled or dismissed, when there is no
  /// preset, when the calling screen has gone, or when the account's
  /// presets cannot be read (an error notice says so).
  static QFuture<std::optional<ParentReportPreset>> show(QWidget* context);
  /// The same over `repository`.
  static QFuture<std::optional<ParentReportPreset>> show(QWidget* context,
                                                         ParentReportConfigurationRepository& repository);
};

/// The sheet of the selector: a drop-down of the presets, "Use" and "Cancel".
class ParentReportPresetSelectorSheet final : public QWidget {
  Q_OBJECT
public:
  ParentReportPresetSelectorSheet(std::vector<ParentReportPreset> presets, ParentReportPreset initial,
                                  QWidget* parent = nullptr);

  /// The sheet that the selector showed last (tests).
  [[nodiscard]] static ParentReportPresetSelectorSheet* lastShown();

  [[nodiscard]] const ParentReportPreset& selected() const { return selected_; }
  [[nodiscard]] const std::vector<ParentReportPreset>& presets() const { return presets_; }
  [[nodiscard]] QComboBox* dropdown() const { return dropdown_; }
  [[nodiscard]] AppButton* useButton() const { return use_; }
  [[nodiscard]] AppButton* cancelButton() const { return cancel_; }

protected:
  void changeEvent(QEvent* event) override;

private:
  void retranslate();
  void choose(const QString& id);

  std::vector<ParentReportPreset> presets_;
  ParentReportPreset selected_;
  StyledText* label_ = nullptr;
  QComboBox* dropdown_ = nullptr;
  AppButton* use_ = nullptr;
  AppButton* cancel_ = nullptr;
  friend class ParentReportPresetSelector;
};

}  // namespace quorvi
