/*
 * Returns the stored id, or creates and stores a random one first; the work is done before the
 * call returns, so the future is already finished.
 */
#include "core/services/device_identity_service.h"

#include "core/platform/settings_store.h"
#include "core/utils/log.h"

#include <QSettings>
#include <QUuid>

namespace quorvi {

QFuture<QString> DeviceIdentityService::getOrCreateDeviceId() {
  const QString key = QString::fromLatin1(kDeviceIdKey);
  const QString stored = settings_.value(key).toString();
  if (!stored.isEmpty()) return QtFuture::makeReadyFuture(stored);

  const QString created = QUuid::createUuid().toString(QUuid::WithoutBraces);
  // Stored before it is handed out: an unsaved id would differ on the next call.
  if (!writeSettings(settings_, [&](QSettings& writer) { writer.setValue(key, created); })) {
    logEvent(u"DeviceIdentity", {{u"state", QStringLiteral("writeFailed")}});
    return QtFuture::makeExceptionalFuture<QString>(
        std::make_exception_ptr(DeviceIdWriteError("the device id could not be stored")));
  }
  return QtFuture::makeReadyFuture(created);
}

}  // namespace quorvi
