#pragma once

// A home of the process's own: HOME and the XDG folders point into a folder
// the process was given, so QSettings, Qt's own QtProject.conf (the file
// dialog's columns and last folder), the app's data and cache and the
// documents folder (Qt takes $HOME/Documents when the config folder names no
// other) lie there, and nothing reaches the user's files.
#include <QDir>
#include <QFile>
#include <QString>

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

}  // namespace quorvi::testing
