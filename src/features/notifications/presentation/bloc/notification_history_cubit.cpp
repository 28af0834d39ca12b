#include "features/notifications/presentation/bloc/notification_history_cubit.h"

#include "core/database/daos/notification_dao.h"

#include <QDebug>

#include <algorithm>
#include <exception>

namespace quorvi {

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

QString notificationCategoryOf(const QString& notificationKey) {
  const qsizetype dot = notificationKey.indexOf(u'.');
  return dot < 0 ? notificationKey : notificationKey.left(dot);
}

NotificationHistoryCubit::NotificationHistoryCubit(NotificationDao& dao)
    : SafeEmitMixin(NotificationHistoryState{}), dao_(dao) {}

void NotificationHistoryCubit::loadNotifications() {
  emit(state().copyWith(true));
  try {
    auto queued = dao_.getScheduledNotifications();
    auto rows = dao_.getHistory();
    emit(state().copyWith(false, std::move(queued), std::move(rows)));
  } catch (const std::exception& e) {
    emit(state().copyWith(false, std::nullopt, std::nullopt, QString::fromUtf8(e.what())));
    return;
  }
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
    std::erase_if(rest, [id](const NotificationHistoryData& row) { return row.id == id; });
    emit(state().copyWith(std::nullopt, std::nullopt, std::move(rest)));
  } catch (const std::exception&) {
    loadNotifications();
  }
}

}  // namespace quorvi
