#pragma once

// Offered for reuse by other features.

#include "features/parent_reports/domain/parent_report_period.h"

#include <QFuture>
#include <QWidget>

#include <optional>

namespace quorvi {

class AppButton;
class ParentReportPeriodSelector;
class StyledText;

/// The sheet in which a fast send asks for the report type: the title, the
/// Weekly and Monthly pills and Confirm. An initial type the pills do not
/// show (Daily) stays chosen, unmarked, until a pill is tapped.
class ParentReportPeriodPickerSheet final : public QWidget {
  Q_OBJECT
public:
  explicit ParentReportPeriodPickerSheet(ParentReportPeriodType initial, QWidget* parent = nullptr);

  [[nodiscard]] ParentReportPeriodType initial() const { return initial_; }
  [[nodiscard]] ParentReportPeriodType chosen() const { return selected_; }
  [[nodiscard]] ParentReportPeriodSelector* selector() const { return selector_; }
  [[nodiscard]] AppButton* confirmButton() const { return confirm_; }
  [[nodiscard]] StyledText* titleText() const { return title_; }

protected:
  void changeEvent(QEvent* event) override;

private:
  void retranslate();

  ParentReportPeriodType initial_;
  ParentReportPeriodType selected_;
  StyledText* title_ = nullptr;
  ParentReportPeriodSelector* selector_ = nullptr;
  AppButton* confirm_ = nullptr;
};

/// Opens the picker over the window of `context`: the confirmed type, or
/// none when the sheet is dismissed.
[[nodiscard]] QFuture<std::optional<ParentReportPeriodType>> showParentReportPeriodPickerSheet(
    QWidget* context, ParentReportPeriodType initial);

}  // namespace quorvi
