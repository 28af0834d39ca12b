/*
 * Takes the machine's zone once in init and converts instants with it from then on. A later move
 * of the machine's zone changes nothing here until init runs again; machineZoneMoved only reports
 * it.
 */
#include "features/notifications/data/timezone_service.h"

#include "core/platform/time_zone_database.h"

#include <stdexcept>

namespace quorvi {

TimezoneService::TimezoneService(TimeZoneDatabase& database, std::function<QByteArray()> localZoneId)
    : database_(database), localZoneId_(std::move(localZoneId)) {}

void TimezoneService::init() {
  QFuture<void> loaded = database_.load();
  loaded.waitForFinished();
  const QByteArray id = localZoneId_ ? localZoneId_() : database_.localZoneId();
  QTimeZone zone = database_.zone(id);
  // The zone list leaves out the Etc/ zones (Etc/UTC of many machines),
  // which the zone data itself still knows.
  if (!zone.isValid() && !id.isEmpty() && QTimeZone(id).isValid()) zone = QTimeZone(id);
  if (!zone.isValid()) {
    throw std::runtime_error("Unknown time zone: " + (id.isEmpty() ? std::string("(none)") : id.toStdString()));
  }
  // Set only after every check passed, so a failing init keeps the earlier zone and id.
  zone_ = zone;
  zoneId_ = QString::fromUtf8(id);
}

QTimeZone TimezoneService::zone() const { return zone_.isValid() ? zone_ : QTimeZone::systemTimeZone(); }

bool TimezoneService::hasTimezoneChanged(const std::optional<QString>& stored) const {
  // Compares the id texts, so "UTC" and "Etc/UTC" count as different.
  return stored.has_value() && *stored != zoneId_;
}

bool TimezoneService::machineZoneMoved() const {
  // Before init there is no zone to compare with, so nothing counts as moved.
  if (zoneId_.isEmpty()) return false;
  const QByteArray id = localZoneId_ ? localZoneId_() : database_.localZoneId();
  return QString::fromUtf8(id) != zoneId_;
}

QDateTime TimezoneService::toLocal(const QDateTime& instant) const { return instant.toTimeZone(zone()); }

}  // namespace quorvi
