/*
 * Runs a dbus-daemon on a config written to a temporary folder and points the process at it
 * through the environment. A non-empty address_ marks success: until then the environment is
 * untouched, and the destructor restores it only in that case.
 */
#include "private_session_bus.h"

#include <QFile>

namespace quorvi::testing {

PrivateSessionBus::PrivateSessionBus(const QString& socketPath)
    : hadAddress_(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")),
      previousAddress_(qgetenv("DBUS_SESSION_BUS_ADDRESS")) {
  // The session bus's rules without its service folders.
  const QString config = dir_.filePath(QStringLiteral("session.conf"));
  QFile file(config);
  if (!dir_.isValid() || !file.open(QIODevice::WriteOnly)) return;
  file.write(QStringLiteral(R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)")
                 .arg(socketPath.isEmpty() ? QStringLiteral("unix:dir=") + dir_.path()
                                           : QStringLiteral("unix:path=") + socketPath)
                 .toUtf8());
  // Closing flushes the config to disk before the daemon reads it.
  file.close();
  // Without forking, the daemon stays this QProcess's own child, so terminate() reaches it.
  daemon_.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                                                QStringLiteral("--print-address=1")});
  if (!daemon_.waitForStarted(5000)) return;
  // Ends once a whole line has arrived, or when 5 s pass without output or the daemon exits;
  // address_ then stays empty.
  while (!daemon_.canReadLine() && daemon_.waitForReadyRead(5000)) {
  }
  address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
  if (!address_.isEmpty()) qputenv("DBUS_SESSION_BUS_ADDRESS", address_.toUtf8());
}

PrivateSessionBus::~PrivateSessionBus() {
  daemon_.terminate();
  daemon_.waitForFinished(3000);
  if (address_.isEmpty()) return;
  // A variable that was set but empty is put back as empty, not removed.
  if (hadAddress_) {
    qputenv("DBUS_SESSION_BUS_ADDRESS", previousAddress_);
  } else {
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
  }
}

}  // namespace quorvi::testing
