#pragma once

#include "features/notifications/data/scheduler_service.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace quorvi {

class NotificationDao;
class TimezoneService;

/// The language notification texts are written in.
enum class NotificationLanguage { arabic, english };

/// The 30-bit one-at-a-time hash of the text's UTF-16 code units (1 for the
/// empty text; never 0). The same on every device, so ids match.
[[nodiscard]] std::uint32_t notificationTextHash(const QString& text);

/// Sound and vibration of the `global` row (both on without a row).
struct NotificationSoundFlags {
  bool sound = true;
  bool vibration = true;
};

/// Stable ids, planning with queue rows, instant notices, the text language
/// and the move of due queue rows into the history.
class NotificationHelper {
public:
  struct Dependencies {
    NotificationDao* dao = nullptr;
    SchedulerService* scheduler = nullptr;
    TimezoneService* timezone = nullptr;
    /// The current instant.
    std::function<QDateTime()> clock;
    /// "appLocale" of the settings store; none when unset.
    std::function<std::optional<QString>()> storedLocale;
  };

  explicit NotificationHelper(Dependencies deps);
  virtual ~NotificationHelper();

  /// hash(key + ":" + source id) & 0x7FFFFFFF.
  [[nodiscard]] static int stableId(const QString& key, const QString& sourceId);
  [[nodiscard]] static int stableId(const QString& key, qint64 sourceId);
  /// The id of a fixed-time notice: hash(key) & 0x7FFFFFFF.
  [[nodiscard]] static int fixedId(const QString& key);

  /// Plans the notice and writes its "scheduled" queue row (with the payload).
  void schedule(int id, const QString& key, const QString& category, const QString& priority,
                const QDateTime& time, const QString& title, const QString& body, const QString& payload,
                qint64 sourceId, bool sound, bool vibration);
  /// Shows at once under stableId(key, sourceId), with the global sound flags; no row.
  void showInstant(const QString& key, const QString& priority, qint64 sourceId, const QString& title,
                   const QString& body, const QString& payload);
  void showInstantWithDetails(int id, const QString& title, const QString& body, const QString& payload,
                              const QString& priority, bool sound, bool vibration,
                              const QList<NotificationActionButton>& actions = {});
  /// "appLocale", Arabic when unset; throws for a code other than "ar"/"en".
  [[nodiscard]] NotificationLanguage getL10n() const;
  /// Moves the "scheduled" rows due before now into the history.
  void reconcileFiredNotifications();

  /// Hands the platform again every "scheduled" row whose time is ahead (the
  /// desktop keeps nothing planned across runs). Returns how many.
  int rearmScheduled();
  /// A key was switched off: its "scheduled" rows are cancelled at the
  /// platform and deleted. `global` takes every "scheduled" row.
  void cancelScheduledForKey(const QString& key);

  [[nodiscard]] NotificationSoundFlags globalSoundFlags() const;
  /// Whether the key's row exists and is switched off.
  [[nodiscard]] bool isSwitchedOff(const QString& key) const;
  [[nodiscard]] QDateTime now() const;
  [[nodiscard]] NotificationDao& dao() const { return *deps_.dao; }
  [[nodiscard]] SchedulerService& scheduler() const { return *deps_.scheduler; }
  [[nodiscard]] TimezoneService& timezone() const { return *deps_.timezone; }

private:
  Dependencies deps_;
};

}  // namespace quorvi
