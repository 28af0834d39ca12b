#pragma once

#include "features/finance/domain/entities/finance_period.h"

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace quorvi {

class AppDialogOverlay;

/// Runs with the chosen month; none stands for all months.
using StudentFinancePeriodAction = std::function<void(const std::optional<FinancePeriod>& period)>;

/// The month control of a student's finance: previous and next arrows
/// around the month (or "All months"), whose tap opens the month list.
class StudentFinancePeriodSelector final : public QWidget {
  Q_OBJECT
public:
  StudentFinancePeriodSelector(std::vector<FinancePeriod> availablePeriods, std::optional<FinancePeriod> selected,
                               StudentFinancePeriodAction onChanged, QWidget* parent = nullptr,
                               std::function<QDateTime()> clock = {});

  void setPeriods(std::vector<FinancePeriod> availablePeriods, std::optional<FinancePeriod> selected);
  [[nodiscard]] const std::optional<FinancePeriod>& selected() const { return selected_; }

  /// The arrows' and the label's actions, as a tap runs them.
  void previous();
  void next();
  void openList();

  /// The selected month, or the month of `now` when all months are shown.
  [[nodiscard]] static FinancePeriod baseMonth(const std::optional<FinancePeriod>& selected, const QDateTime& now);
  /// The month `delta` months from baseMonth, rolling over the year.
  [[nodiscard]] static FinancePeriod shift(const std::optional<FinancePeriod>& selected, int delta,
                                           const QDateTime& now);

protected:
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void rebuild();

  std::vector<FinancePeriod> periods_;
  std::optional<FinancePeriod> selected_;
  StudentFinancePeriodAction onChanged_;
  std::function<QDateTime()> clock_;
};

/// Opens the month list ("All months", then the months newest first) in the
/// shared filter dialog; a tap runs `onSelected`, then closes the list.
/// `done` runs once when it has closed.
AppDialogOverlay* showStudentFinancePeriodFilterSheet(QWidget* context, const std::vector<FinancePeriod>& periods,
                                                      StudentFinancePeriodAction onSelected,
                                                      const std::optional<FinancePeriod>& selected,
                                                      std::function<void()> done = {});

}  // namespace quorvi
