#pragma once

// A home of the process's own: HOME and the XDG folders point into a folder
// the process was given, so QSettings, Qt's own QtProject.conf (the file
// dialog's columns and last folder), the app's data and cache and the
// documents folder (Qt takes $HOME/Documents when the config folder names no
// other) lie there, and nothing reaches the user's files. Its runtime folder
// and session bus are its own too, so nothing reaches the user's desktop.
#include <QByteArray>
#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QString>

#include <sys/stat.h>

namespace quorvi::testing {

/// Points HOME, XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME and
/// XDG_STATE_HOME at `home` and folders in it, made when missing, with an
/// empty Documents folder. Call before the application object exists: Qt
/// reads some of them once.
inline void useHomeIn(const QString& home) {
  const QDir dir(home);
  const struct {
    const char* variable;
    QString path;
  } folders[] = {
      {"HOME", dir.absolutePath()},
      {"XDG_CONFIG_HOME", dir.absoluteFilePath(QStringLiteral(".config"))},
      {"XDG_DATA_HOME", dir.absoluteFilePath(QStringLiteral(".local/share"))},
      {"XDG_CACHE_HOME", dir.absoluteFilePath(QStringLiteral(".cache"))},
      {"XDG_STATE_HOME", dir.absoluteFilePath(QStringLiteral(".local/state"))},
  };
  for (const auto& folder : folders) {
    QDir().mkpath(folder.path);
    qputenv(folder.variable, QFile::encodeName(folder.path));
  }
  QDir().mkpath(dir.absoluteFilePath(QStringLiteral("Documents")));
}

/// Points XDG_RUNTIME_DIR at `runtime` (made, owner only) and the session bus
/// at a socket there that nobody opens: the process and what it starts reach
/// no session bus but one a test starts itself (PrivateSessionBus). Without a
/// bus address the D-Bus libraries would try $XDG_RUNTIME_DIR/bus and then
/// autolaunch, which finds the desktop's bus through the X display.
inline void useRuntimeIn(const QString& runtime) {
  const QString path = QDir(runtime).absolutePath();
  QDir().mkpath(path);
  ::chmod(QFile::encodeName(path).constData(), 0700);
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(path));
  // Bytes outside D-Bus's plain set are escaped as %XX in an address.
  QByteArray address = "unix:path=";
  for (const char c : QFile::encodeName(QDir(path).filePath(QStringLiteral("bus")))) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || QByteArrayView("-_/.").contains(c)) {
      address.append(c);
    } else {
      address.append('%').append(QByteArray::number(static_cast<unsigned char>(c), 16).rightJustified(2, '0'));
    }
  }
  qputenv("DBUS_SESSION_BUS_ADDRESS", address);
}

}  // namespace quorvi::testing
