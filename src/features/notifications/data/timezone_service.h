#pragma once

#include <QByteArray>
#include <QString>
#include <QTimeZone>

#include <functional>
#include <optional>

namespace quorvi {

class TimeZoneDatabase;

/// The local zone in which the engine computes wall-clock times. It never
/// touches the process environment: times are converted with `zone()`.
class TimezoneService {
public:
  /// `localZoneId` (tests) replaces the machine's zone id.
  explicit TimezoneService(TimeZoneDatabase& database, std::function<QByteArray()> localZoneId = {});

  /// Loads the zone data and takes the local zone; throws for an id the
  /// database does not know.
  void init();
  /// Empty before `init`.
  [[nodiscard]] QString currentZoneId() const { return zoneId_; }
  /// The local zone; the system's local time before `init`.
  [[nodiscard]] QTimeZone zone() const;
  /// False with no stored zone; otherwise whether it differs from the current one.
  [[nodiscard]] bool hasTimezoneChanged(const std::optional<QString>& stored) const;
  /// Whether the machine's zone is no longer the one `init` took.
  [[nodiscard]] bool machineZoneMoved() const;
  /// The instant as a local date-time in the zone.
  [[nodiscard]] QDateTime toLocal(const QDateTime& instant) const;

private:
  TimeZoneDatabase& database_;
  std::function<QByteArray()> localZoneId_;
  QString zoneId_;
  QTimeZone zone_;
};

}  // namespace quorvi
