#pragma once

#include <QDateTime>
#include <QWidget>

#include <functional>

namespace quorvi {

class StyledText;

namespace report_ui {
class NavButton;
}

/// Steps through months without bounds: previous, the month's name and year,
/// next. Reports the first day of the new month at 00:00. Keeps no state:
/// the owner stores the month and calls setMonth.
class ReportMonthNavigator final : public QWidget {
  Q_OBJECT
public:
  ReportMonthNavigator(QDateTime month, std::function<void(const QDateTime&)> onChanged, QWidget* parent = nullptr);

  void setMonth(const QDateTime& month);
  [[nodiscard]] const QDateTime& month() const { return month_; }

  [[nodiscard]] report_ui::NavButton* previousButton() const { return previous_; }
  [[nodiscard]] report_ui::NavButton* nextButton() const { return next_; }
  [[nodiscard]] StyledText* monthText() const { return text_; }

protected:
  void changeEvent(QEvent* event) override;

private:
  void refresh();
  void step(int months);

  QDateTime month_;
  std::function<void(const QDateTime&)> onChanged_;
  report_ui::NavButton* previous_;
  report_ui::NavButton* next_;
  StyledText* text_;
};

}  // namespace quorvi
