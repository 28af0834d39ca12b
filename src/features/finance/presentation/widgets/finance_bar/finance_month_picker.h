#pragma once

#include <QDate>
#include <QDateTime>
#include <QWidget>

#include <functional>
#include <optional>

namespace quorvi {

class RangeNavigatorBar;

/// Steps the finance month backwards and forwards: the month's name between
/// two chevrons. Previous always moves; next moves only once the following
/// month has begun (the button itself stays enabled).
class FinanceMonthPicker final : public QWidget {
  Q_OBJECT
public:
  using ChangeMonth = std::function<void(const QDate& firstDay)>;

  FinanceMonthPicker(QDate selectedMonth, ChangeMonth onChangeMonth,
                     std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); },
                     QWidget* parent = nullptr);

  void setSelectedMonth(QDate month);
  [[nodiscard]] QDate selectedMonth() const { return month_; }

  void previous();
  void next();

  /// The first day of the month before `month`.
  [[nodiscard]] static QDate previousMonth(QDate month);
  /// The first day of the month after `month` when it starts before `now`.
  [[nodiscard]] static std::optional<QDate> startedNextMonth(QDate month, const QDateTime& now);

  [[nodiscard]] RangeNavigatorBar* bar() const { return bar_; }

protected:
  void changeEvent(QEvent* event) override;

private:
  void refreshLabel();

  QDate month_;
  ChangeMonth onChangeMonth_;
  std::function<QDateTime()> clock_;
  RangeNavigatorBar* bar_ = nullptr;
};

}  // namespace quorvi
