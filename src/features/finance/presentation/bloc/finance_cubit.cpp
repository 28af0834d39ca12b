/*
 * Builds the finance overview of one month and then its history of earlier months. load first lets
 * the dues of the month be created, reads the month on the worker or on this thread, and passes
 * the result to showMonth, which publishes it and starts the history. Each load takes a new number
 * from generation_, and later steps compare theirs with it, so results of a superseded load are
 * dropped. Finance changes reload the selected month after a debounce delay.
 */
#include "features/finance/presentation/bloc/finance_cubit.h"

#include "core/database/database_read_worker.h"
#include "core/database/services/finance_revision_service.h"
#include "features/finance/domain/repositories/finance_read_repository.h"
#include "features/finance/domain/repositories/finance_repository.h"
#include "features/finance/domain/services/finance_balance_rules.h"

#include <QDebug>
#include <QHash>

#include <chrono>
#include <exception>

namespace quorvi {

namespace {

// Stands in as the name when a report row's student is not in the student list.
const QString kFinanceDeletedStudentName = QStringLiteral("طالب محذوف");

}  // namespace

// Each function has its own try block, so a failure in the group dues does not keep the private
// ones from running. Failures are only logged, and the load goes on with what is stored.
void MonthlyDuesEnsurer::ensureQuietly(const QDateTime& month, const char* logTag) const {
  for (const auto* ensure : {&ensureMonthlyGroupObligations, &ensurePrivateMonthlyObligations}) {
    if (!*ensure) continue;
    try {
      (*ensure)(month.date().year(), month.date().month());
    } catch (const std::exception& e) {
      qWarning().noquote() << QStringLiteral("[%1] dues_materialization_failed error=%2")
                                  .arg(QLatin1String(logTag), QString::fromUtf8(e.what()));
    } catch (...) {
      qWarning().noquote() << QStringLiteral("[%1] dues_materialization_failed").arg(QLatin1String(logTag));
    }
  }
}

FinanceCubit::FinanceCubit(Dependencies deps) : SafeEmitMixin(FinanceInitial{}), deps_(std::move(deps)) {
  if (!deps_.delays) deps_.delays = qtDelayScheduler();
  // The clock is read once, here; afterwards the month moves only through changeMonth.
  selectedMonth_ = deps_.clock ? deps_.clock() : QDateTime::currentDateTime();
  if (deps_.revisions) {
    changes_ = deps_.revisions->listen([this](const FinanceChange&) { onFinanceChange(); });
  }
  // A channel exists only if both the worker and its read function were given. Otherwise that part
  // runs on this thread.
  if (deps_.worker && deps_.readHistory) historyChannel_ = std::make_unique<DatabaseReadChannel>(deps_.worker);
  if (deps_.worker && deps_.readMonth) monthChannel_ = std::make_unique<DatabaseReadChannel>(deps_.worker);
}

FinanceCubit::~FinanceCubit() = default;

void FinanceCubit::loadCurrentMonth() { load(selectedMonth_); }

void FinanceCubit::changeMonth(const QDateTime& month) {
  // Set before the load, so a debounced reload or an added expense refreshes the new month.
  selectedMonth_ = month;
  load(month);
}

// True means that the expense was stored, whatever the reload after it gives. A refused expense
// replaces the shown state with the error and starts no reload.
bool FinanceCubit::addExpense(const ExpenseEntity& expense) {
  if (isClosed() || !deps_.finance) return false;
  auto added = deps_.finance->addExpense(expense);
  if (!added) {
    emit(FinanceError{added.error().message()});
    return false;
  }
  loadCurrentMonth();
  return true;
}

void FinanceCubit::close() {
  // Timers and worker reads are cancelled before the base closes, since their callbacks use this
  // object.
  debounce_.cancel();
  historyStep_.cancel();
  if (historyChannel_) historyChannel_->cancel();
  if (monthChannel_) monthChannel_->cancel();
  changes_.cancel();
  SafeEmitMixin::close();
}

void FinanceCubit::onFinanceChange() {
  if (isClosed()) return;
  // Before the first result there is nothing to refresh. An error state passes, so a later change
  // can bring the overview back.
  if (std::holds_alternative<FinanceInitial>(state()) || std::holds_alternative<FinanceLoading>(state())) return;
  // Replacing the subscription cancels the pending timer.
  debounce_ = deps_.delays(std::chrono::milliseconds(kDebounceMs), [this] { loadCurrentMonth(); });
}

// The start of the month and the start of the next one: any day in December gives 1 December and 1
// January of the following year.
std::pair<QDateTime, QDateTime> FinanceCubit::monthBounds(const QDateTime& month) {
  const QDate first(month.date().year(), month.date().month(), 1);
  return {first.startOfDay(), first.addMonths(1).startOfDay()};
}

// Keeps the id and fills in neutral defaults, so a row whose student is gone can be shown like the
// others.
Student FinanceCubit::placeholderStudent(const QString& studentId) {
  Student s;
  s.id = studentId;
  s.name = kFinanceDeletedStudentName;
  s.teacherId = QString();
  s.phone = QString();
  s.paymentType = QString();
  s.sessionPrice = 0;
  s.sessionDuration = 60;
  s.status = QStringLiteral("active");
  s.currency = QStringLiteral("EGP");
  s.enrollmentType = QStringLiteral("individual");
  s.billingAdjustment = QStringLiteral("standard");
  s.discountValue = 0;
  s.sessionCycleCollectionTiming = SessionCycleCollectionTiming::after;
  s.autoRenewSessionCycle = true;
  return s;
}

// Sums the report rows per student and currency, in order of first appearance. For one student,
// EGP rows of 100 (paid 40) and 50 (paid 50) and a USD row of 20 give two lines: EGP 150 with 90
// paid, and USD 20. Currencies are never added together.
std::vector<FinanceStudentRow> FinanceCubit::studentRowsOf(const FinancePeriodReport& report,
                                                           const std::vector<Student>& students) {
  // Holds pointers into `students`, which outlives this map.
  QHash<QString, const Student*> byId;
  byId.reserve(qsizetype(students.size()));
  for (const auto& s : students) byId.insert(s.id, &s);

  struct Bucket {
    QString studentId;
    QString currency;
    qint64 amount = 0;
    qint64 paid = 0;
    qint64 remaining = 0;
    std::vector<PaymentStatus> statuses;
  };
  std::vector<Bucket> buckets;
  // Stores positions, not pointers, because a growing vector moves its buckets.
  QHash<QString, int> indexOf;  // studentId + '\n' + currency
  for (const auto& row : report.rows) {
    const QString key = row.studentId + QChar(u'\n') + row.currency;
    auto it = indexOf.constFind(key);
    int index = 0;
    if (it == indexOf.cend()) {
      index = int(buckets.size());
      indexOf.insert(key, index);
      buckets.push_back({row.studentId, row.currency});
    } else {
      index = *it;
    }
    Bucket& b = buckets[size_t(index)];
    b.amount += row.amount;
    b.paid += row.paid;
    b.remaining += row.remaining;
    b.statuses.push_back(row.status);
  }

  std::vector<FinanceStudentRow> out;
  out.reserve(buckets.size());
  for (const auto& b : buckets) {
    FinanceStudentRow line;
    line.studentId = b.studentId;
    line.currency = b.currency;
    line.amount = b.amount;
    line.paid = b.paid;
    line.remaining = b.remaining;
    const auto cash = report.cash.byStudent.find(b.studentId);
    line.cash = cash == report.cash.byStudent.end() ? 0 : cash->second;
    line.status = PaymentStatusPolicy::aggregate(b.statuses);
    const auto arrears = report.previousArrearsByStudent.find(b.studentId);
    line.previousArrears = arrears == report.previousArrearsByStudent.end() ? 0 : arrears->second;
    const Student* student = byId.value(b.studentId, nullptr);
    // An unknown student gets a placeholder, so the money stays visible instead of the row
    // vanishing.
    line.student = student ? *student : placeholderStudent(b.studentId);
    out.push_back(std::move(line));
  }
  return out;
}

FinancePeriodSummary FinanceCubit::summaryOf(const FinancePeriodReport& report, const std::vector<Expense>& expenses) {
  FinancePeriodSummary s;
  const QDate from = report.from.date();
  // A report without a valid start date gets month 1 and year 0.
  s.month = from.isValid() ? from.month() : 1;
  s.year = from.isValid() ? from.year() : 0;
  s.expectedTotal = report.expectedTotal;
  s.collectedTotal = report.collectedTotal;
  // With cash 1000, refunds 100 and corrections 50 the net cash is 850; expenses of 200 then leave
  // 650 after expenses.
  s.netCash = report.cash.total - report.refundTotal - report.correctionTotal;
  s.outstandingTotal = report.outstandingTotal;
  s.overdueCount = report.overdueCount();
  for (const auto& e : expenses) s.expensesTotal += e.amountInBaseCurrency;
  s.netAfterExpenses = s.netCash - s.expensesTotal;
  s.baseCurrency = report.baseCurrency;
  // Only the status of each line is used, so no students are passed and the placeholders do no
  // harm.
  for (const auto& line : studentRowsOf(report, {})) {
    switch (line.status) {
      case PaymentStatus::partial:
      case PaymentStatus::pending:
      case PaymentStatus::overdue: ++s.unpaidStudentCount; break;
      case PaymentStatus::paid: ++s.paidStudentCount; break;
      default: break;
    }
  }
  s.previousArrears = report.previousArrears;
  return s;
}

void FinanceCubit::emitError(const QString& message, int token) {
  // Keeps a superseded load from putting its error over the state of a newer one.
  if (token == generation_) emit(FinanceError{message});
}

// withError is false for history months: their failure must not replace an overview already on
// screen.
std::optional<FinancePeriodReport> FinanceCubit::readReport(const QDateTime& month, int token, bool withError) {
  if (!deps_.reads) return std::nullopt;
  const auto [start, next] = monthBounds(month);
  // The read's range is closed: it ends one millisecond before the next month.
  auto report = deps_.reads->getPeriodReport(start, next.addMSecs(-1));
  if (!report) {
    if (withError) emitError(report.error().message(), token);
    return std::nullopt;
  }
  return std::move(*report);
}

std::optional<std::vector<Expense>> FinanceCubit::readExpenses(const QDateTime& month, int token, bool withError) {
  if (!deps_.finance) return std::nullopt;
  auto expenses = deps_.finance->getExpensesByMonth(month.date().month(), month.date().year());
  if (!expenses) {
    if (withError) emitError(expenses.error().message(), token);
    return std::nullopt;
  }
  return std::move(*expenses);
}

void FinanceCubit::load(const QDateTime& month) {
  if (isClosed()) return;
  const int token = ++generation_;
  historyStep_.cancel();
  // A shown month stays visible, marked as fetching, while the new one is read. Any other state
  // gives way to loading.
  if (const FinanceLoaded* loaded = financeLoadedOf(state())) {
    emit(loaded->copyWith({.isFetching = true, .selectedMonth = month}));
  } else {
    emit(FinanceLoading{});
  }
  // Runs before the reads, so that newly created dues are already in the report.
  deps_.dues.ensureQuietly(month, "FinanceCubit");
  // Emitting and creating dues both run outside code, which may have closed this cubit or started
  // another load.
  if (isClosed() || token != generation_) return;

  // An empty function from readMonth means no worker read for this month, and the reads below take
  // over.
  if (auto read = monthChannel_ ? deps_.readMonth(month) : nullptr) {
    monthChannel_->read<FinanceLoaded>(std::move(read), [this, token, month](Result<FinanceLoaded> next) {
      if (isClosed() || token != generation_) return;
      if (!next) return emitError(next.error().message(), token);
      next->selectedMonth = month;
      showMonth(token, std::move(*next));
    });
    return;
  }

  std::vector<Student> students;
  if (deps_.getAllStudents) {
    auto read = deps_.getAllStudents->call(NoParams{});
    if (read) {
      students = std::move(*read);
    } else {
      // The reads below still run after this error; the check after them stops the load, so no
      // overview replaces the message.
      emitError(read.error().message(), token);
    }
  }
  auto report = readReport(month, token, true);
  auto expenses = readExpenses(month, token, true);
  if (isClosed() || token != generation_ || std::holds_alternative<FinanceError>(state())) return;
  if (!report || !expenses) return;

  FinanceLoaded next;
  next.summary = summaryOf(*report, *expenses);
  next.studentRows = studentRowsOf(*report, students);
  // Until the history arrives, it consists of this month alone.
  next.last12Months = {next.summary};
  // Moved only now, because the summary above still needed the expenses.
  next.expenses = std::move(*expenses);
  next.selectedMonth = month;
  next.isFetching = false;
  showMonth(token, std::move(next));
}

void FinanceCubit::showMonth(int token, FinanceLoaded next) {
  // Month and summary are copied out before `next` is moved into the state.
  const QDateTime month = next.selectedMonth;
  const FinancePeriodSummary summary = next.summary;
  emit(std::move(next));
  // The worker's function carries its own copy of readHistory and does not touch this object from
  // the other thread.
  if (historyChannel_) {
    // The overview is on screen; the history follows from the worker.
    historyChannel_->read<std::vector<FinancePeriodSummary>>(
        [read = deps_.readHistory, month](DatabaseConnection& db) { return read(db, month, kHistoryMonths); },
        [this, token, summary](Result<std::vector<FinancePeriodSummary>> history) {
          showHistory(token, std::move(history), summary);
        });
    return;
  }
  // The history follows on the event loop, one month per step, so the
  // overview is on screen first.
  historyStep_ = deps_.delays(std::chrono::milliseconds(0), [this, token, month, summary] {
    loadHistoryStep(token, month, kHistoryMonths, {}, summary);
  });
}

void FinanceCubit::showHistory(int token, Result<std::vector<FinancePeriodSummary>> history,
                               FinancePeriodSummary summary) {
  if (isClosed() || token != generation_) return;
  // As a failing step on this thread: the history stays at the month alone.
  if (!history) {
    qWarning().noquote() << QStringLiteral("[FinanceCubit] history_read_failed error=%1").arg(history.error().message());
    return;
  }
  // The worker delivers the earlier months; the month on screen goes at the end, as in the
  // stepwise path.
  history->push_back(std::move(summary));
  if (const FinanceLoaded* loaded = financeLoadedOf(state())) {
    emit(loaded->copyWith({.last12Months = std::move(*history)}));
  }
}

// Counts n down to 0, reading the month n months back at each step, so the list grows oldest
// first. Starting from May with n at 2 it collects March, then April, and at 0 adds the May
// summary already at hand.
void FinanceCubit::loadHistoryStep(int token, QDateTime month, int n, std::vector<FinancePeriodSummary> collected,
                                   FinancePeriodSummary summary) {
  if (isClosed() || token != generation_) return;
  if (n >= 1) {
    const QDate first = QDate(month.date().year(), month.date().month(), 1).addMonths(-n);
    const QDateTime historyMonth = first.startOfDay();
    auto report = readReport(historyMonth, token, false);
    // One failed month ends the chain without a partial history being shown.
    if (!report) return;
    auto expenses = readExpenses(historyMonth, token, false);
    if (!expenses) return;
    collected.push_back(summaryOf(*report, *expenses));
    // This replaces the step now running. The arguments were taken by value, so they do not depend
    // on the old callback's captures. A newer load or the close cancels the step through the same
    // member.
    historyStep_ = deps_.delays(std::chrono::milliseconds(0),
                                [this, token, month, n, collected = std::move(collected), summary]() mutable {
                                  loadHistoryStep(token, month, n - 1, std::move(collected), summary);
                                });
    return;
  }
  collected.push_back(summary);
  // A refused expense may have put an error in the state without starting a new load; the history
  // is then dropped.
  if (const FinanceLoaded* loaded = financeLoadedOf(state())) {
    emit(loaded->copyWith({.last12Months = std::move(collected)}));
  }
}

}  // namespace quorvi
