#pragma once

#include "core/bloc/cubit.h"
#include "core/error/result.h"
#include "core/database/tables/notification_tables.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace quorvi {

class DatabaseReadChannel;
class DatabaseReadWorker;
class NotificationDao;

/// The delivered notifications of the history page, newest first.
struct NotificationHistoryState {
  bool isLoading = false;
  std::optional<QString> error;
  std::vector<NotificationQueueData> scheduled;
  /// At most 50, newest `fired_at` first.
  std::vector<NotificationHistoryData> history;

  /// `error` always takes the given value: a copy without one clears it.
  [[nodiscard]] NotificationHistoryState copyWith(std::optional<bool> loading = std::nullopt,
                                                  std::optional<std::vector<NotificationQueueData>> queued =
                                                      std::nullopt,
                                                  std::optional<std::vector<NotificationHistoryData>> rows =
                                                      std::nullopt,
                                                  std::optional<QString> failure = std::nullopt) const;

  friend bool operator==(const NotificationHistoryState&, const NotificationHistoryState&) = default;
};

/// The part of a setting key before its first "." (the whole key without one).
[[nodiscard]] QString notificationCategoryOf(const QString& notificationKey);

/// The history page's state holder: reads the lists once per visit and marks
/// every delivered notification read. The queue grows with the account's
/// lessons: given a read worker, both lists are read there (the loading
/// state until they land), and only the read mark is written here.
class NotificationHistoryCubit final : public SafeEmitMixin<Cubit<NotificationHistoryState>> {
public:
  explicit NotificationHistoryCubit(NotificationDao& dao, std::shared_ptr<DatabaseReadWorker> worker = nullptr);
  ~NotificationHistoryCubit() override;
  void close() override;

  void loadNotifications();
  void clearAllHistory();
  void deleteHistoryItem(qint64 id);

private:
  struct Lists {
    std::vector<NotificationQueueData> scheduled;
    std::vector<NotificationHistoryData> history;
  };
  void show(Result<Lists> lists);

  NotificationDao& dao_;
  std::unique_ptr<DatabaseReadChannel> channel_;
};

}  // namespace quorvi
