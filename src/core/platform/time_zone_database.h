#pragma once

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QTimeZone>

namespace quorvi {

/// The time-zone database the reminders are scheduled against (the system's
/// zone data through QTimeZone).
class TimeZoneDatabase {
public:
  /// Loads the zone list; later calls share the first load.
  [[nodiscard]] QFuture<void> load();
  [[nodiscard]] bool isLoaded() const { return loaded_; }

  /// The IANA id of the machine's zone ("Africa/Cairo").
  [[nodiscard]] QByteArray localZoneId() const;
  /// The zone of an IANA id; invalid for an unknown id.
  [[nodiscard]] QTimeZone zone(const QByteArray& ianaId) const;
  /// Every known zone id; empty before load().
  [[nodiscard]] const QList<QByteArray>& zoneIds() const { return zoneIds_; }

private:
  bool loaded_ = false;
  QList<QByteArray> zoneIds_;
};

}  // namespace quorvi
