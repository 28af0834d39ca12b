/*
 * Keeps one group's month on screen: a load prepares the month's dues and then reads them, while a
 * finance change only queues another read. Both paths end in reload(), which emits the snapshots
 * or the error. They share the selected month and a read token, and the token decides whether an
 * answer may still be shown.
 */
#include "features/finance/presentation/bloc/group_finance/group_finance_cubit.h"

#include "core/database/services/finance_revision_service.h"
#include "features/billing/domain/automatic_obligation_materializer.h"
#include "features/finance/domain/repositories/finance_read_repository.h"

#include <QDebug>

#include <chrono>
#include <exception>

namespace quorvi {

namespace {

QDate groupFinanceFirstOfMonth(const QDate& day) { return QDate(day.year(), day.month(), 1); }

}  // namespace

GroupFinanceCubit::GroupFinanceCubit(QString groupId, AutomaticObligationMaterializer* materializer,
                                     std::shared_ptr<FinanceReadRepository> reads, FinanceRevisionService* revisions,
                                     Options options)
    : SafeEmitMixin(GroupFinanceInitial{}),
      groupId_(std::move(groupId)),
      materializer_(materializer),
      reads_(std::move(reads)),
      delays_(options.delays ? std::move(options.delays) : qtDelayScheduler()) {
  // Without a `today` function the system date is used. No read starts here; the first one comes
  // from load() or a finance change.
  month_ = groupFinanceFirstOfMonth(options.today ? options.today() : QDate::currentDate());
  if (revisions) {
    changes_ = revisions->listen([this](const FinanceChange& change) {
      if (isClosed()) return;
      // A change without a group id may concern any group, so it passes this filter.
      if (change.groupId && *change.groupId != groupId_) return;
      // Queued: never inside the write that announced the change.
      queuedReload_ = delays_(std::chrono::milliseconds(0), [this] {
        if (!isClosed()) reload();
      });
    });
  }
}

GroupFinanceCubit::~GroupFinanceCubit() = default;

void GroupFinanceCubit::load(const QDate& day) {
  if (isClosed() || !day.isValid()) return;
  month_ = groupFinanceFirstOfMonth(day);
  // Taken before the loading state is emitted and the dues are made, since either may lead to
  // another load or read. If this load gets token 5 and another call raises it to 6, the check
  // after the dues stops this one.
  const int token = ++readToken_;
  emit(GroupFinanceLoading{});
  if (materializer_) {
    try {
      (void)materializer_->ensureMonthlyGroupObligations(month_.year(), month_.month(), groupId_, std::nullopt, false,
                                                         false);
    } catch (const std::exception& e) {
      // The read still shows whatever dues exist.
      qWarning().noquote() << "[GroupFinance] month dues not prepared:" << e.what();
    } catch (...) {
      // A failure to prepare the dues is only logged, so the month is still read.
      qWarning().noquote() << "[GroupFinance] month dues not prepared";
    }
  }
  if (token != readToken_) return;  // another load or read started meanwhile
  reload();
}

void GroupFinanceCubit::reload() {
  if (isClosed()) return;
  // Copied so that the emitted state names the month that was asked for, even if month_ changes
  // later.
  const QDate month = month_;
  const int token = ++readToken_;
  auto read = reads_->getGroupFinance(groupId_, month.month(), month.year());
  // A newer load or read supersedes this answer, so a month is never shown
  // with another month's rows.
  if (isClosed() || token != readToken_) return;
  if (!read) {
    emit(GroupFinanceError{read.error().message()});
    return;
  }
  emit(GroupFinanceLoaded{month, std::move(*read)});
}

void GroupFinanceCubit::close() {
  // Cancelling the queued reload and the listener first leaves neither to call into a closed
  // cubit.
  queuedReload_.cancel();
  changes_.cancel();
  SafeEmitMixin::close();
}

}  // namespace quorvi
