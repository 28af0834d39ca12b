#pragma once

#include "core/bloc/cubit.h"
#include "core/error/result.h"
#include "core/startup/delay_scheduler.h"
#include "features/finance/presentation/bloc/student_finance/student_finance_state.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace quorvi {

class FinanceRevisionService;

/// One student's finance for one month or for all months. A new instance
/// per view, closed by that view. Follows the finance change feed: a change
/// that names its student or no student queues a silent reload on the event
/// loop (never inside the announcing write). A load overtaken by a newer one
/// emits nothing, so a month is never shown with another month's dues.
class StudentFinanceCubit final : public SafeEmitMixin<Cubit<StudentFinanceState>> {
public:
  /// The student finance read: the month of `referenceDate` (none with
  /// `allMonths`), with earlier open dues when `includeUnpaidArrears`.
  using ReadFinance = std::function<Result<StudentFinanceSnapshot>(
      const QString& studentId, const std::optional<QDateTime>& referenceDate, bool allMonths,
      bool includeUnpaidArrears)>;
  using ReadCycleHistory = std::function<Result<std::vector<SessionCycleSummary>>(const QString& studentId)>;
  /// Creates one month's missing dues of the student; may throw.
  using EnsureDues = std::function<void(int year, int month, const QString& studentId)>;

  struct Dependencies {
    ReadFinance readFinance;
    ReadCycleHistory readCycleHistory;
    EnsureDues ensureGroupMonthlyDues;
    EnsureDues ensurePrivateMonthlyDues;
    FinanceRevisionService* revisions = nullptr;
    /// Runs the reloads that changes ask for.
    DelayScheduler delays = qtDelayScheduler();
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
  };

  explicit StudentFinanceCubit(Dependencies deps);
  ~StudentFinanceCubit() override;

  /// Loads the student; the first load of an instance picks this month.
  /// `silent` skips the loading state.
  void load(const QString& studentId, bool silent = false);
  /// Shows `period` (none: all months) of the loaded student; before any
  /// load it does nothing.
  void selectPeriod(const std::optional<FinancePeriod>& period);

  [[nodiscard]] const std::optional<QString>& studentId() const { return studentId_; }
  [[nodiscard]] const std::optional<FinancePeriod>& selectedPeriod() const { return selectedPeriod_; }

  /// Cancels the change feed subscription, then closes.
  void close() override;

  /// Local midnight of the 1st of `period`.
  [[nodiscard]] static QDateTime referenceDateOf(const FinancePeriod& period);

private:
  void ensureMonthlyObligations(const QString& studentId);
  [[nodiscard]] std::vector<SessionCycleSummary> loadCycleHistory(const QString& studentId);

  Dependencies deps_;
  std::optional<QString> studentId_;
  std::optional<FinancePeriod> selectedPeriod_;
  Subscription changes_;
  std::map<int, Subscription> queuedReloads_;
  int nextReload_ = 0;
  int loadToken_ = 0;
  bool loadedOnce_ = false;
};

}  // namespace quorvi
