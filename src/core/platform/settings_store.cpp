#include "core/platform/settings_store.h"

#include "core/utils/log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <vector>

namespace quorvi {

namespace {

struct ProcessSettingsStore {
  std::unique_ptr<QSettings> store;
  bool checked = false;
  // Stores replaced by a later opening stay alive: references to them may
  // have been handed out.
  std::vector<std::unique_ptr<QSettings>> replaced;
};

ProcessSettingsStore& processSettingsStore() {
  static ProcessSettingsStore held;
  return held;
}

// "Quorvi/Quorvi.ini" under the user's INI folder. The folder is asked of a
// store named after no file of ours: a QSettings over the real file would
// read it, and the check that follows would then get the cached reading
// without its errors.
QString processSettingsFilePath() {
  const QSettings folderProbe(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("quorvi-settings-folder"));
  return QFileInfo(folderProbe.fileName()).absolutePath() + QStringLiteral("/Quorvi/Quorvi.ini");
}

void logSettingsStoreEvent(const QString& state, const QString& filePath) {
  logEvent(u"SettingsStore", {{u"state", state}, {u"file", filePath}});
}

// Replaces the held store, keeping the old one alive.
void holdSettingsStore(ProcessSettingsStore& held, std::unique_ptr<QSettings> store) {
  if (held.store) held.replaced.push_back(std::move(held.store));
  held.store = std::move(store);
}

}  // namespace

std::unique_ptr<QSettings> openCheckedSettings(const QString& filePath) {
  const QFileInfo info(filePath);
  if (!QDir().mkpath(info.absolutePath())) {
    logSettingsStoreEvent(QStringLiteral("folderUnavailable"), filePath);
    throw SettingsStoreUnavailable("the settings folder cannot be made");
  }
  if (info.exists()) {
    QFile file(filePath);
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
      logSettingsStoreEvent(QStringLiteral("unreadable"), filePath);
      throw SettingsStoreUnavailable("the settings file cannot be read");
    }
  }
  QSettings::Status status = QSettings::NoError;
  {
    QSettings probe(filePath, QSettings::IniFormat);
    (void)probe.allKeys();
    status = probe.status();
  }
  if (status == QSettings::AccessError) {
    logSettingsStoreEvent(QStringLiteral("unreadable"), filePath);
    throw SettingsStoreUnavailable("the settings file cannot be read");
  }
  if (status == QSettings::FormatError) {
    // Keep the damaged file for recovery and start with an empty store
    // rather than write over what it still holds.
    const QString aside =
        filePath + QStringLiteral(".unreadable-") + QString::number(QDateTime::currentSecsSinceEpoch());
    const bool moved = QFile::rename(filePath, aside);
    logEvent(u"SettingsStore", {{u"state", QStringLiteral("corrupt")},
                                {u"file", filePath},
                                {u"movedAside", moved ? QStringLiteral("true") : QStringLiteral("false")}});
    if (!moved && !QFile::remove(filePath)) throw SettingsStoreUnavailable("the damaged settings file cannot be moved");
  }
  auto store = std::make_unique<QSettings>(filePath, QSettings::IniFormat);
  (void)store->allKeys();
  return store;
}

QSettings& openSettingsStore() {
  ProcessSettingsStore& held = processSettingsStore();
  const QString filePath = processSettingsFilePath();
  if (held.checked && held.store && held.store->fileName() == filePath) return *held.store;
  try {
    holdSettingsStore(held, openCheckedSettings(filePath));
    held.checked = true;
    return *held.store;
  } catch (const SettingsStoreUnavailable&) {
    held.checked = false;
    if (!held.store || held.store->fileName() != filePath) {
      holdSettingsStore(held, std::make_unique<QSettings>(filePath, QSettings::IniFormat));
    }
    throw;
  }
}

QSettings& settingsStore() {
  ProcessSettingsStore& held = processSettingsStore();
  if (held.store && held.store->fileName() == processSettingsFilePath()) return *held.store;
  try {
    return openSettingsStore();
  } catch (const SettingsStoreUnavailable&) {
    return *held.store;
  }
}

bool writeSettings(const QSettings& store, const std::function<void(QSettings&)>& change) {
  // A writer of its own over the same file: its status is this write's.
  QSettings writer(store.fileName(), store.format());
  change(writer);
  writer.sync();
  return writer.status() == QSettings::NoError;
}

}  // namespace quorvi
