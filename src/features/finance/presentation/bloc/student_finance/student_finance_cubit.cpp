/*
 * Loads one student's dues and cycles for a month or for all months and turns the outcome into
 * loading, loaded or error states. A load first has this month's missing dues created, then reads
 * either here through the injected functions or on the worker through the channel. A counter
 * raised by each load lets an overtaken one stop before it emits. Changes from the feed end up in
 * the same load, queued with a zero delay and run silently.
 */
#include "features/finance/presentation/bloc/student_finance/student_finance_cubit.h"

#include "core/database/database_read_worker.h"
#include "core/database/services/finance_revision_service.h"

#include <QDebug>

#include <chrono>
#include <exception>

namespace quorvi {

StudentFinanceCubit::StudentFinanceCubit(Dependencies deps)
    : SafeEmitMixin(StudentFinanceInitial{}), deps_(std::move(deps)) {
  if (!deps_.delays) deps_.delays = qtDelayScheduler();
  if (!deps_.clock) deps_.clock = [] { return QDateTime::currentDateTime(); };
  // One student's rows: on the worker's lane for bounded reads, so the tab
  // never waits behind another page's long read.
  if (deps_.worker && deps_.readOnWorker)
    channel_ = std::make_unique<DatabaseReadChannel>(deps_.worker, DatabaseReadWorker::ReadSize::bounded);
  if (!deps_.revisions) return;
  changes_ = deps_.revisions->listen([this](const FinanceChange& change) {
    if (isClosed() || !studentId_) return;
    if (change.studentId && *change.studentId != *studentId_) return;
    // Every accepted change gets its own reload, run after the announcing
    // write has returned.
    const int id = ++nextReload_;
    queuedReloads_[id] = deps_.delays(std::chrono::milliseconds(0), [this, id] {
      // Taking the handle out of the map drops the finished entry and keeps the handle alive until
      // this callback returns, even if the load ends in close(), which clears the map.
      auto node = queuedReloads_.extract(id);
      if (!isClosed() && studentId_) load(*studentId_, true);
    });
  });
}

StudentFinanceCubit::~StudentFinanceCubit() {
  queuedReloads_.clear();
  changes_.cancel();
}

void StudentFinanceCubit::load(const QString& studentId, bool silent) {
  if (isClosed()) return;
  studentId_ = studentId;
  const QDateTime now = deps_.clock();
  const FinancePeriod currentMonth = FinancePeriod::fromDate(now);
  // Only an instance's first load picks this month; a later choice of all
  // months stays.
  if (!loadedOnce_ && !selectedPeriod_) selectedPeriod_ = currentMonth;
  loadedOnce_ = true;

  const int token = ++loadToken_;
  const std::optional<FinancePeriod> period = selectedPeriod_;
  // Asked again after each step that runs outside code, since a listener or a dues call can start
  // another load or close the cubit. If load 4 starts while load 3 is emitting, 3 no longer equals
  // 4 and load 3 stops.
  const auto superseded = [this, token] { return isClosed() || token != loadToken_; };
  if (!silent) emit(StudentFinanceLoading{});
  if (superseded()) return;

  // Comes before the read, so that dues created now can appear in it.
  ensureMonthlyObligations(studentId);
  if (superseded()) return;
  if (channel_) {
    // With all months chosen the period is empty and never equals this month, so earlier open dues
    // are not asked for.
    readOnWorker(studentId, period, period == currentMonth);
    return;
  }

  Result<StudentFinanceSnapshot> snapshot = failed<StudentFinanceSnapshot>(DatabaseFailure(QString()));
  try {
    const std::optional<QDateTime> reference =
        period ? std::optional<QDateTime>(referenceDateOf(*period)) : std::nullopt;
    snapshot = deps_.readFinance(studentId, reference, !period.has_value(), period == currentMonth);
  } catch (const std::exception& e) {
    snapshot = failed<StudentFinanceSnapshot>(DatabaseFailure(QString::fromUtf8(e.what())));
  }
  if (superseded()) return;
  std::vector<SessionCycleSummary> cycles = loadCycleHistory(studentId);
  // A newer load (another month, another student) owns what is shown.
  if (superseded()) return;

  if (!snapshot) {
    emit(StudentFinanceError{snapshot.error().message()});
    return;
  }
  emit(StudentFinanceLoaded{std::move(*snapshot), period, std::move(cycles)});
}

void StudentFinanceCubit::selectPeriod(const std::optional<FinancePeriod>& period) {
  if (isClosed() || !studentId_) return;
  // A load has run by now, so an empty period is kept as all months and not replaced by this
  // month.
  selectedPeriod_ = period;
  load(*studentId_, false);
}

void StudentFinanceCubit::readOnWorker(const QString& studentId, const std::optional<FinancePeriod>& period,
                                       bool currentMonthShown) {
  const std::optional<QDateTime> reference =
      period ? std::optional<QDateTime>(referenceDateOf(*period)) : std::nullopt;
  ReadOnWorker read;
  try {
    read = deps_.readOnWorker(studentId, reference, !period.has_value(), currentMonthShown);
  } catch (const std::exception& e) {
    emit(StudentFinanceError{QString::fromUtf8(e.what())});
    return;
  }
  // Set before the read starts, so a callback that came at once would not have its reset
  // overwritten.
  readingElsewhere_ = true;
  // The channel drops what an earlier load, or one before the close, reads.
  channel_->read<Reads>(std::move(read), [this, period](Result<Reads> reads) {
    readingElsewhere_ = false;
    if (isClosed()) return;
    if (!reads) {
      emit(StudentFinanceError{reads.error().message()});
      return;
    }
    emit(StudentFinanceLoaded{std::move(reads->snapshot), period, std::move(reads->cycles)});
  });
}

void StudentFinanceCubit::close() {
  if (channel_) channel_->cancel();
  readingElsewhere_ = false;
  changes_.cancel();
  queuedReloads_.clear();
  SafeEmitMixin::close();
}

QDateTime StudentFinanceCubit::referenceDateOf(const FinancePeriod& period) {
  return QDate(period.year, period.month, 1).startOfDay();
}

void StudentFinanceCubit::ensureMonthlyObligations(const QString& studentId) {
  // Always this month, whatever month is shown; failures never stop the read.
  const QDate today = deps_.clock().date();
  // Each kind of dues has its own guard, so a throw from the group call does not keep the private
  // one from running.
  const auto quietly = [&](const EnsureDues& ensure, const char* what) {
    if (!ensure) return;
    try {
      ensure(today.year(), today.month(), studentId);
    } catch (const std::exception& e) {
      qWarning().noquote() << "[StudentFinance] ensure" << what << "dues failed:" << e.what();
    } catch (...) {
      qWarning().noquote() << "[StudentFinance] ensure" << what << "dues failed";
    }
  };
  quietly(deps_.ensureGroupMonthlyDues, "group");
  quietly(deps_.ensurePrivateMonthlyDues, "private");
}

// A missing reader, a failed result and an exception all give an empty list, so the cycles never
// turn a good snapshot into an error.
std::vector<SessionCycleSummary> StudentFinanceCubit::loadCycleHistory(const QString& studentId) {
  if (!deps_.readCycleHistory) return {};
  try {
    auto history = deps_.readCycleHistory(studentId);
    if (history) return std::move(*history);
  } catch (...) {
  }
  return {};
}

}  // namespace quorvi
