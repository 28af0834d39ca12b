#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace quorvi::testing {

/// A private session bus (dbus-daemon) for one test: its address is put in
/// DBUS_SESSION_BUS_ADDRESS before anything in the process uses the bus, and
/// the previous address is put back when it goes. The bus starts no service
/// by activation, so only the test's own peers answer on it, whatever the
/// machine has installed. `socketPath`, when given, is where it listens (a
/// stand-in of a desktop's $XDG_RUNTIME_DIR/bus); otherwise a socket in a
/// folder of its own.
class PrivateSessionBus {
public:
  explicit PrivateSessionBus(const QString& socketPath = {});
  ~PrivateSessionBus();
  [[nodiscard]] bool isRunning() const { return !address_.isEmpty(); }
  [[nodiscard]] QString address() const { return address_; }

private:
  QTemporaryDir dir_;
  QProcess daemon_;
  QString address_;
  bool hadAddress_ = false;
  QByteArray previousAddress_;
};

}  // namespace quorvi::testing
