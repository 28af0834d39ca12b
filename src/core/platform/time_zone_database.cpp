/*
 * Answers zone questions straight from QTimeZone; only the id list is cached, so lookups work
 * before load().
 */
#include "core/platform/time_zone_database.h"

namespace quorvi {

QFuture<void> TimeZoneDatabase::load() {
  if (!loaded_) {
    zoneIds_ = QTimeZone::availableTimeZoneIds();
    loaded_ = true;
  }
  // Loading ran synchronously above, so the future is already finished.
  return QtFuture::makeReadyFuture();
}

QByteArray TimeZoneDatabase::localZoneId() const { return QTimeZone::systemTimeZoneId(); }

QTimeZone TimeZoneDatabase::zone(const QByteArray& ianaId) const {
  if (!QTimeZone::isTimeZoneIdAvailable(ianaId)) return {};
  return QTimeZone(ianaId);
}

}  // namespace quorvi
