#pragma once

#include "core/database/database_accessor.h"
#include "core/database/query_stream.h"
#include "core/database/tables/notification_tables.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

/// The local notification engine's own record: the queue of planned
/// notifications, the history of those that came due, the per-key settings,
/// the start-up bookkeeping and the missed-payment notices. Every operation
/// is one statement unless said otherwise; nothing is caught.
class NotificationDao final : public DatabaseAccessor {
public:
  using DatabaseAccessor::DatabaseAccessor;

  [[nodiscard]] const NotificationQueueTable& notificationQueue() const;
  [[nodiscard]] const NotificationHistoryTable& notificationHistory() const;
  [[nodiscard]] const NotificationSettingsTable& notificationSettings() const;
  [[nodiscard]] const MissedPaymentsTable& missedPayments() const;
  [[nodiscard]] const NotificationDeviceStateTable& notificationDeviceState() const;

  // Queue.

  /// Inserts the entry, or updates the present columns of the row with its id.
  /// Returns the row's id.
  qint64 upsertQueueEntry(const NotificationQueueCompanion& entry);
  [[nodiscard]] std::optional<NotificationQueueData> getQueueEntryById(qint64 id);
  qint64 markAsFired(qint64 id);
  /// Deletes a lesson's rows (category "lesson" only).
  qint64 deleteQueueEntriesBySourceId(qint64 sourceId);
  [[nodiscard]] std::vector<NotificationQueueData> getScheduledNotifications();
  qint64 deleteQueueEntryById(qint64 id);

  // History.

  qint64 insertHistory(const NotificationHistoryCompanion& entry);
  /// The 50 newest by fired time.
  [[nodiscard]] std::vector<NotificationHistoryData> getHistory();
  qint64 markAllHistoryAsRead();
  /// The unread count, again after every commit that touches the history.
  [[nodiscard]] QueryStream<qint64> watchUnreadHistoryCount();
  qint64 clearHistory();
  qint64 deleteHistoryEntryById(qint64 id);

  // Settings.

  [[nodiscard]] std::optional<NotificationSetting> getSetting(const QString& key);
  [[nodiscard]] std::vector<NotificationSetting> getAllSettings();
  /// Inserts the entry, or updates the present columns of the key's row.
  /// Returns the row's rowid.
  qint64 upsertSetting(const NotificationSettingsCompanion& entry);

  // Device state (at most one row).

  [[nodiscard]] std::optional<NotificationDeviceStateData> getDeviceState();
  /// Inserts the row when there is none, else updates its present columns;
  /// one transaction.
  void upsertDeviceState(const NotificationDeviceStateCompanion& entry);

  // Missed payments.

  /// The rows whose due date is strictly later than `since`.
  [[nodiscard]] std::vector<MissedPayment> getMissedPaymentsSince(const QDateTime& since);
  /// Whether the student was notified for the overdue episode that starts
  /// at `dueDate` (the oldest overdue due date).
  [[nodiscard]] bool wasNotifiedForEpisode(const QString& studentId, const QDateTime& dueDate);
  /// Records the scan's notice for one student, once per overdue episode:
  /// false (nothing written) when this episode was already recorded;
  /// otherwise the student's older rows are replaced by this one, so the
  /// table keeps at most one row per student. One transaction.
  bool recordMissedPaymentNotice(const MissedPaymentsCompanion& entry);
  /// Keeps the student's rows of the overdue episodes still open (the
  /// oldest due date of each currency): rows of other dates or currencies
  /// are deleted, and each open episode without a row gets its entry.
  /// Returns the entries that were new (their notices are due). A row
  /// without a currency counts as one of every currency of its date. One
  /// transaction.
  std::vector<MissedPaymentsCompanion> recordMissedPaymentEpisodes(const QString& studentId,
                                                                   const std::vector<MissedPaymentsCompanion>& open);
};

}  // namespace quorvi
