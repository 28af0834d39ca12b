#pragma once

#include "core/widgets/pickers/date_picker.h"

#include <QDateTime>
#include <QWidget>

#include <functional>

namespace quorvi {

class StyledText;

namespace report_ui {
class NavButton;
class TapArea;
}

/// Steps through single days: previous, the day's text (a tap opens the date
/// picker, from 1 January 2000 to today), next (only while the day lies
/// before today). Keeps no state: the owner stores the reported day and
/// calls setDate.
class ReportDayNavigator final : public QWidget {
  Q_OBJECT
public:
  using Clock = std::function<QDateTime()>;

  ReportDayNavigator(QDateTime date, std::function<void(const QDateTime&)> onChanged, Clock clock = {},
                     DatePickerFn pickDate = showDatePicker, QWidget* parent = nullptr);

  void setDate(const QDateTime& date);
  [[nodiscard]] const QDateTime& date() const { return date_; }

  /// Today at 00:00 by the clock.
  [[nodiscard]] QDateTime today() const;
  /// Opens the date picker and reports the picked day.
  void pick();

  [[nodiscard]] report_ui::NavButton* previousButton() const { return previous_; }
  [[nodiscard]] report_ui::NavButton* nextButton() const { return next_; }
  [[nodiscard]] StyledText* dateText() const { return text_; }

protected:
  void changeEvent(QEvent* event) override;

private:
  void refresh();
  void report(const QDate& day);

  QDateTime date_;
  std::function<void(const QDateTime&)> onChanged_;
  Clock clock_;
  DatePickerFn pickDate_;
  report_ui::NavButton* previous_;
  report_ui::NavButton* next_;
  report_ui::TapArea* textArea_;
  StyledText* text_;
};

}  // namespace quorvi
