#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>

namespace quorvi {

class LocalNotifications;

/// One action button of a notice.
struct NotificationActionButton {
  QString id;
  QString label;
  friend bool operator==(const NotificationActionButton&, const NotificationActionButton&) = default;
};

/// The engine's one way to the platform's local notifications. Until `init`
/// succeeded every other call returns at once without reaching the platform.
class SchedulerService {
public:
  explicit SchedulerService(std::shared_ptr<LocalNotifications> platform);
  virtual ~SchedulerService();

  /// Initialises the platform; an error is thrown and leaves the service
  /// uninitialised for good.
  void init();
  [[nodiscard]] bool isInitialised() const { return initialised_; }

  /// Places the notice at `localTime` (shown at that instant). Priority is
  /// "critical", "high", "medium" or "low"; sound off is a silent notice.
  void scheduleZoned(int id, const QString& title, const QString& body, const QDateTime& localTime,
                     const QString& payload, const QString& priority, bool sound, bool vibration);
  void showInstant(int id, const QString& title, const QString& body, const QString& payload,
                   const QString& priority, bool sound, bool vibration,
                   const QList<NotificationActionButton>& actions = {});
  /// Removes the pending or shown notice with that id.
  void cancel(int id);
  void cancelAll();
  void requestPermissions();

private:
  std::shared_ptr<LocalNotifications> platform_;
  bool initialised_ = false;
};

}  // namespace quorvi
