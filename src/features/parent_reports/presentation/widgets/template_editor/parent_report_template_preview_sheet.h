#pragma once

#include "features/parent_reports/domain/parent_daily_report.h"
#include "features/parent_reports/domain/parent_report_preset.h"
#include "features/parent_reports/domain/parent_report_settings.h"

#include <QDateTime>
#include <QFuture>
#include <QWidget>

#include <functional>

class QScrollArea;

namespace quorvi {

class AppButton;
class StyledText;

/// How a preset's message reads on a sample report of today, with the
/// choice to make it the default of its cadence.
class ParentReportTemplatePreviewSheet final : public QWidget {
  Q_OBJECT
public:
  /// `onUse` makes the preset the default; it is started, not waited for.
  /// `clock` gives local "now" for the sample (the system clock when empty).
  ParentReportTemplatePreviewSheet(ParentReportPreset preset, ParentReportSettings settings, bool isCurrent,
                                   std::function<void()> onUse, std::function<QDateTime()> clock = {},
                                   QWidget* parent = nullptr);

  /// Opens the preview as a tall bottom sheet over the window of `context`;
  /// completes when it has closed.
  static QFuture<void> show(QWidget* context, bool isCurrent, std::function<void()> onUse,
                            const ParentReportPreset& preset, const ParentReportSettings& settings);
  /// The sheet that `show` opened last (tests).
  [[nodiscard]] static ParentReportTemplatePreviewSheet* lastShown();

  /// The sample the bubble shows: always a daily sample of today.
  [[nodiscard]] ParentDailyReport sampleReport() const;
  [[nodiscard]] QWidget* messageView() const { return message_; }
  /// Null while the preset is the current default.
  [[nodiscard]] AppButton* useButton() const { return use_; }
  /// Null unless the preset is the current default.
  [[nodiscard]] StyledText* currentBadge() const { return currentBadge_; }
  [[nodiscard]] AppButton* closeButton() const { return close_; }

  static constexpr double kHeightFactor = 0.85;

protected:
  void changeEvent(QEvent* event) override;

private:
  void retranslate();
  void rebuildMessage();
  void close();

  ParentReportPreset preset_;
  ParentReportSettings settings_;
  bool isCurrent_ = false;
  std::function<void()> onUse_;
  std::function<QDateTime()> clock_;
  QScrollArea* scroll_ = nullptr;
  QWidget* message_ = nullptr;
  AppButton* use_ = nullptr;
  StyledText* currentBadge_ = nullptr;
  AppButton* close_ = nullptr;
};

}  // namespace quorvi
