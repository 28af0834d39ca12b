/*
 * Gives notification tests a recorder in place of the platform and a rig that wires the real
 * scheduler, time zone service and DAO around it. A notice handed to the scheduler ends up in the
 * recorder's lists, where a test can look it up by id. The clock, zone and locale belong to the
 * rig and are read through callbacks, so a test can change them after the services are built. The
 * rig borrows its database, which has to outlive it.
 */
#pragma once

#include "core/database/app_database.h"
#include "core/database/daos/notification_dao.h"
#include "core/platform/local_notifications.h"
#include "core/platform/time_zone_database.h"
#include "features/notifications/data/notification_engine.h"
#include "features/notifications/data/notification_helper.h"
#include "features/notifications/data/scheduler_service.h"
#include "features/notifications/data/timezone_service.h"

#include "test_support.h"

#include <QTimeZone>

#include <memory>

namespace quorvi::testing {

/// The platform's notifications, recorded.
class RecordingNotifications final : public LocalNotifications {
public:
  QFuture<void> initialize() override {
    // The failure arrives through the future and is not thrown at the caller. The flag has to be
    // set before this is called.
    if (failInit) return QtFuture::makeExceptionalFuture(std::make_exception_ptr(std::runtime_error("no service")));
    return QtFuture::makeReadyFuture();
  }
  QFuture<bool> requestPermissions() override {
    ++permissionRequests;
    return QtFuture::makeReadyFuture(true);
  }
  void show(const LocalNotification& n) override { shown.append(n); }
  // A notice with the same id is replaced, so the list holds at most one entry per id and planning
  // twice does not count as two.
  void schedule(const LocalNotification& n, const QDateTime& at) override {
    pendingList.removeIf([&](const PendingNotification& p) { return p.notification.id == n.id; });
    pendingList.append({n, at});
  }
  // The id is recorded even when nothing was pending under it, so this list shows requests and not
  // removals.
  void cancel(int id) override {
    cancelled.append(id);
    pendingList.removeIf([&](const PendingNotification& p) { return p.notification.id == id; });
  }
  // Leaves the list of cancelled ids alone; a test that expects this call has to look at its
  // counter.
  void cancelAll() override {
    ++cancelAllCalls;
    pendingList.clear();
  }
  QList<PendingNotification> pending() const override { return pendingList; }
  // The listener is dropped, so this recorder cannot deliver a tap or an action.
  Subscription listenTaps(TapListener) override { return {}; }
  Subscription listenActions(ActionListener) override { return {}; }

  [[nodiscard]] std::optional<PendingNotification> pendingById(int id) const {
    for (const auto& p : pendingList) {
      if (p.notification.id == id) return p;
    }
    return std::nullopt;
  }

  bool failInit = false;
  int permissionRequests = 0;
  int cancelAllCalls = 0;
  QList<LocalNotification> shown;
  QList<PendingNotification> pendingList;
  QList<int> cancelled;
};

inline const QTimeZone kCairo{"Africa/Cairo"};

/// Cairo wall-clock time.
inline QDateTime cairo(int y, int mo, int d, int h, int mi) { return QDateTime(QDate(y, mo, d), QTime(h, mi), kCairo); }

/// An engine's services over one account database, in Cairo, with a clock.
struct NotificationRig {
  // Members are initialised in the order they are declared, so the platform and the zones exist
  // before the services that use them. The zone callback captures this rig, so a copied or moved
  // rig would still read the old one.
  explicit NotificationRig(AppDatabase& db, QDateTime now, QByteArray zone = "Africa/Cairo")
      : clock(std::move(now)),
        zoneId(std::move(zone)),
        platform(std::make_shared<RecordingNotifications>()),
        scheduler(platform),
        timezone(zones, [this] { return zoneId; }),
        dao(db.notificationDao()) {}

  // The helper points into this rig and must not outlive it. The locale is read at each call, so
  // setting it later still takes effect.
  NotificationHelper makeHelper() {
    return NotificationHelper(NotificationHelper::Dependencies{
        .dao = &dao, .scheduler = &scheduler, .timezone = &timezone, .clock = clock.fn(), .storedLocale = [this] {
          return locale;
        }});
  }
  void ready() {
    scheduler.init();
    timezone.init();
  }
  // Replaces the key's row if there is one. Sound and vibration are not set here.
  void setSetting(const QString& key, bool enabled, std::optional<QString> customTime = std::nullopt,
                  std::optional<qint64> offset = std::nullopt) {
    NotificationSettingsCompanion row = NotificationSettingsCompanion::insert(key);
    row.enabled = enabled;
    row.customTime = customTime;
    row.customOffsetMinutes = offset;
    dao.upsertSetting(row);
  }

  FixedClock clock;
  QByteArray zoneId;
  std::optional<QString> locale;
  std::shared_ptr<RecordingNotifications> platform;
  TimeZoneDatabase zones;
  SchedulerService scheduler;
  TimezoneService timezone;
  NotificationDao& dao;
};

}  // namespace quorvi::testing
