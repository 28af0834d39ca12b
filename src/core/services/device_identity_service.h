#pragma once

#include "core/di/account_maintenance_services.h"

#include <QFuture>
#include <QString>

#include <stdexcept>

class QSettings;

namespace quorvi {

/// The settings store refused to keep the new device id.
class DeviceIdWriteError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

/// A stable random identifier of this installation (a UUID version 4 in its
/// 36-character form), kept in the settings store and shared by every account
/// on the installation. Created once, never changed.
class DeviceIdentityService final : public MaintenanceDeviceIdentity {
public:
  static constexpr const char* kDeviceIdKey = "installation_device_id";

  explicit DeviceIdentityService(QSettings& settings) : settings_(settings) {}

  /// The stored id; when missing or empty, a new one, stored before it is
  /// returned. A failing write fails the future with DeviceIdWriteError.
  [[nodiscard]] QFuture<QString> getOrCreateDeviceId() override;

private:
  QSettings& settings_;
};

}  // namespace quorvi
