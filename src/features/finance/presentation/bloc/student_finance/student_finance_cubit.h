#pragma once

// Offered for reuse by other features.

#include "core/bloc/cubit.h"
#include "core/error/result.h"
#include "core/startup/delay_scheduler.h"
#include "features/finance/presentation/bloc/student_finance/student_finance_state.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace quorvi {

class DatabaseConnection;
class DatabaseReadChannel;
class DatabaseReadWorker;
class FinanceRevisionService;

/// One student's finance for one month or for all months. A new instance
/// per view, closed by that view. Follows the finance change feed: a change
/// that names its student or no student queues a silent reload on the event
/// loop (never inside the announcing write). A load overtaken by a newer one
/// emits nothing, so a month is never shown with another month's dues.
/// Given a read worker, each load makes this month's dues here and then
/// reads the snapshot and the cycles on the worker (a student's whole
/// ledger grows with the account); only the latest load's result lands.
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

  /// What one load reads: the snapshot and the cycle history.
  struct Reads {
    StudentFinanceSnapshot snapshot;
    std::vector<SessionCycleSummary> cycles;
  };
  /// A load's reads over another thread's connection; they must not touch
  /// objects of this thread.
  using ReadOnWorker = std::function<Result<Reads>(DatabaseConnection&)>;
  /// Makes the reads of one load (the arguments of ReadFinance).
  using MakeWorkerRead = std::function<ReadOnWorker(const QString& studentId,
                                                    const std::optional<QDateTime>& referenceDate, bool allMonths,
                                                    bool includeUnpaidArrears)>;

  struct Dependencies {
    ReadFinance readFinance;
    ReadCycleHistory readCycleHistory;
    EnsureDues ensureGroupMonthlyDues;
    EnsureDues ensurePrivateMonthlyDues;
    FinanceRevisionService* revisions = nullptr;
    /// Runs the reloads that changes ask for.
    DelayScheduler delays = qtDelayScheduler();
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    /// Both given: the reads run on the worker (readFinance and
    /// readCycleHistory are then not used).
    std::shared_ptr<DatabaseReadWorker> worker;
    MakeWorkerRead readOnWorker;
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

  /// True while a load's reads are on the worker.
  [[nodiscard]] bool isReadingElsewhere() const { return readingElsewhere_; }

  /// Cancels the change feed subscription and the read in flight, then
  /// closes.
  void close() override;

  /// Local midnight of the 1st of `period`.
  [[nodiscard]] static QDateTime referenceDateOf(const FinancePeriod& period);

private:
  void ensureMonthlyObligations(const QString& studentId);
  [[nodiscard]] std::vector<SessionCycleSummary> loadCycleHistory(const QString& studentId);
  void readOnWorker(const QString& studentId, const std::optional<FinancePeriod>& period, bool currentMonthShown);

  Dependencies deps_;
  std::optional<QString> studentId_;
  std::optional<FinancePeriod> selectedPeriod_;
  Subscription changes_;
  std::map<int, Subscription> queuedReloads_;
  int nextReload_ = 0;
  int loadToken_ = 0;
  bool loadedOnce_ = false;
  std::unique_ptr<DatabaseReadChannel> channel_;
  bool readingElsewhere_ = false;
};

}  // namespace quorvi
