#pragma once

// Offered for reuse by other features.

#include "core/bloc/cubit.h"
#include "core/startup/delay_scheduler.h"
#include "core/usecases/usecase.h"
#include "features/finance/domain/entities/expense_entity.h"
#include "features/finance/presentation/bloc/finance_state.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quorvi {

class DatabaseConnection;
class DatabaseReadChannel;
class DatabaseReadWorker;
class FinanceReadRepository;
class FinanceRepository;
class FinanceRevisionService;
struct FinancePeriodReport;

/// Creates one month's missing dues; what it throws is swallowed by the
/// caller. The account scope binds it to the materializer's group and
/// private runs.
struct MonthlyDuesEnsurer {
  std::function<void(int year, int month)> ensureMonthlyGroupObligations;
  std::function<void(int year, int month)> ensurePrivateMonthlyObligations;

  /// Runs both for the month of `month`; their errors are logged under
  /// `logTag` and never stop the caller.
  void ensureQuietly(const QDateTime& month, const char* logTag) const;
};

/// The month's finance overview: summary, one line per student and
/// currency, the expenses and a twelve-month history. One long-lived
/// instance per account; reloads itself 80 ms after the last finance
/// change, and only the latest load emits.
///
/// The history (eleven months' reports) grows with the account: given a
/// read worker, it is read there in one read after the month is shown, and
/// lands through the event loop (a later load or close() drops it);
/// without one, it is read here one month per event-loop turn. Given a
/// month read as well, the month itself (its report, expenses and students)
/// is read there too, after its dues are made here: the shown overview (or
/// the loading state) stays until it lands.
class FinanceCubit final : public SafeEmitMixin<Cubit<FinanceState>> {
public:
  struct Dependencies {
    std::shared_ptr<UseCase<std::vector<Student>, NoParams>> getAllStudents;
    MonthlyDuesEnsurer dues;
    std::shared_ptr<FinanceReadRepository> reads;
    std::shared_ptr<FinanceRepository> finance;
    FinanceRevisionService* revisions = nullptr;
    /// The debounce timer and the queued history steps.
    DelayScheduler delays = qtDelayScheduler();
    /// The first selected month.
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    /// The history's worker and its read: the summaries of the `months`
    /// months before `month`, oldest first, over the worker's connection.
    std::shared_ptr<DatabaseReadWorker> worker;
    std::function<Result<std::vector<FinancePeriodSummary>>(DatabaseConnection&, const QDateTime& month, int months)>
        readHistory;
    /// The month's overview over the worker's connection; made on this
    /// thread for each load (with what it needs from here), run there.
    std::function<std::function<Result<FinanceLoaded>(DatabaseConnection&)>(const QDateTime& month)> readMonth;
  };

  static constexpr int kDebounceMs = 80;
  /// The months of the history before the selected one.
  static constexpr int kHistoryMonths = 11;

  explicit FinanceCubit(Dependencies deps);
  ~FinanceCubit() override;

  [[nodiscard]] const QDateTime& selectedMonth() const { return selectedMonth_; }

  /// Loads `selectedMonth`; the history months follow on the event loop.
  void loadCurrentMonth();
  void changeMonth(const QDateTime& month);
  /// Stores the expense; a failure shows FinanceError, a success starts a
  /// reload. Answers whether the expense was stored.
  bool addExpense(const ExpenseEntity& expense);

  void close() override;

  /// Local midnight of the 1st of the month of `month`, and of the next
  /// month: the month is [first, second).
  [[nodiscard]] static std::pair<QDateTime, QDateTime> monthBounds(const QDateTime& month);
  /// The summary of one report and the month's expenses.
  [[nodiscard]] static FinancePeriodSummary summaryOf(const FinancePeriodReport& report,
                                                      const std::vector<Expense>& expenses);
  /// One line per (student, currency) of the report's rows, in first-seen
  /// order; unknown students get the deleted-student placeholder.
  [[nodiscard]] static std::vector<FinanceStudentRow> studentRowsOf(const FinancePeriodReport& report,
                                                                    const std::vector<Student>& students);
  /// The entity that stands for a deleted student.
  [[nodiscard]] static Student placeholderStudent(const QString& studentId);

private:
  void load(const QDateTime& month);
  void onFinanceChange();
  void loadHistoryStep(int token, QDateTime month, int n, std::vector<FinancePeriodSummary> collected,
                       FinancePeriodSummary summary);
  [[nodiscard]] std::optional<FinancePeriodReport> readReport(const QDateTime& month, int token, bool emitError);
  [[nodiscard]] std::optional<std::vector<Expense>> readExpenses(const QDateTime& month, int token, bool emitError);
  void emitError(const QString& message, int token);
  void showHistory(int token, Result<std::vector<FinancePeriodSummary>> history, FinancePeriodSummary summary);
  /// Shows the month's overview and starts its history.
  void showMonth(int token, FinanceLoaded next);

  Dependencies deps_;
  QDateTime selectedMonth_;
  int generation_ = 0;
  Subscription changes_;
  Subscription debounce_;
  Subscription historyStep_;
  std::unique_ptr<DatabaseReadChannel> historyChannel_;
  std::unique_ptr<DatabaseReadChannel> monthChannel_;
};

}  // namespace quorvi
