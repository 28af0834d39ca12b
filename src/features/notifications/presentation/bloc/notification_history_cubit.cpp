/*
 * Loads the queued and delivered notifications, publishes them as state, and then marks the
 * delivered ones read. Both ways of reading, through the worker's channel or directly on the DAO,
 * meet in show(), which publishes either the lists or the error. Clearing and deleting change the
 * database first and then edit the shown state without reading again; if the write throws, a full
 * reload brings the page back to what is stored.
 */
#include "features/notifications/presentation/bloc/notification_history_cubit.h"

#include "core/database/daos/notification_dao.h"
#include "core/database/database_connection.h"
#include "core/database/database_read_worker.h"
#include "core/error/failures.h"

#include <QDebug>

#include <algorithm>
#include <exception>

namespace quorvi {

// An absent argument keeps the current value, except for the error, so copyWith(true) starts
// loading with the old rows still shown.
NotificationHistoryState NotificationHistoryState::copyWith(std::optional<bool> loading,
                                                            std::optional<std::vector<NotificationQueueData>> queued,
                                                            std::optional<std::vector<NotificationHistoryData>> rows,
                                                            std::optional<QString> failure) const {
  NotificationHistoryState next;
  next.isLoading = loading.value_or(isLoading);
  next.scheduled = queued ? std::move(*queued) : scheduled;
  next.history = rows ? std::move(*rows) : history;
  next.error = std::move(failure);
  return next;
}

// "a.b.c" gives "a", "abc" gives "abc", and ".b" gives an empty category.
QString notificationCategoryOf(const QString& notificationKey) {
  const qsizetype dot = notificationKey.indexOf(u'.');
  return dot < 0 ? notificationKey : notificationKey.left(dot);
}

NotificationHistoryCubit::NotificationHistoryCubit(NotificationDao& dao, std::shared_ptr<DatabaseReadWorker> worker)
    : SafeEmitMixin(NotificationHistoryState{}),
      dao_(dao),
      channel_(worker ? std::make_unique<DatabaseReadChannel>(std::move(worker)) : nullptr) {}

// Defined here, where DatabaseReadChannel is complete; the header only declares it, and unique_ptr
// needs the full type to delete it.
NotificationHistoryCubit::~NotificationHistoryCubit() = default;

void NotificationHistoryCubit::close() {
  // Cancelled before the base closes, so a read still under way is not delivered to a closed
  // cubit.
  if (channel_) channel_->cancel();
  SafeEmitMixin::close();
}

void NotificationHistoryCubit::loadNotifications() {
  if (isClosed()) return;
  emit(state().copyWith(true));
  if (channel_) {
    channel_->read<Lists>(
        [](DatabaseConnection& db) -> Result<Lists> {
          // Taken from the worker's own connection; dao_ belongs to the other one and is not used
          // inside this read.
          NotificationDao& dao = db.dao<NotificationDao>();
          auto scheduled = dao.getScheduledNotifications();
          return Lists{std::move(scheduled), dao.getHistory()};
        },
        [this](Result<Lists> lists) {
          if (!isClosed()) show(std::move(lists));
        });
    return;
  }
  try {
    auto queued = dao_.getScheduledNotifications();
    show(Lists{std::move(queued), dao_.getHistory()});
  } catch (const std::exception& e) {
    show(std::unexpected(Failure(FailureKind::Database, QString::fromUtf8(e.what()))));
  }
}

void NotificationHistoryCubit::show(Result<Lists> lists) {
  if (!lists) {
    // The lists are left out, so rows loaded earlier stay visible beside the error.
    emit(state().copyWith(false, std::nullopt, std::nullopt, lists.error().message()));
    return;
  }
  emit(state().copyWith(false, std::move(lists->scheduled), std::move(lists->history)));
  // The shown rows keep the read mark they were read with; a failure here
  // only leaves the rows unread.
  try {
    dao_.markAllHistoryAsRead();
  } catch (const std::exception& e) {
    qWarning().noquote() << QStringLiteral("Notification history read mark failed: ") + QString::fromUtf8(e.what());
  }
}

void NotificationHistoryCubit::clearAllHistory() {
  try {
    dao_.clearHistory();
    emit(state().copyWith(std::nullopt, std::nullopt, std::vector<NotificationHistoryData>{}));
  } catch (const std::exception&) {
    loadNotifications();
  }
}

void NotificationHistoryCubit::deleteHistoryItem(qint64 id) {
  try {
    dao_.deleteHistoryEntryById(id);
    std::vector<NotificationHistoryData> rest = state().history;
    // Edits a copy of the rows, since state changes only through emit. With ids 3, 2, 1 shown,
    // deleting 2 leaves 3, 1 in order; an id not shown leaves the rows as they are.
    std::erase_if(rest, [id](const NotificationHistoryData& row) { return row.id == id; });
    emit(state().copyWith(std::nullopt, std::nullopt, std::move(rest)));
  } catch (const std::exception&) {
    loadNotifications();
  }
}

}  // namespace quorvi
