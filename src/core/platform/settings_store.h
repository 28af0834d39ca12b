#pragma once

#include <functional>
#include <memory>
#include <stdexcept>

class QSettings;
class QString;

namespace quorvi {

/// The settings file cannot be read, or its folder cannot be made.
class SettingsStoreUnavailable : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

/// Opens the INI settings file at `filePath` after checking it: a missing
/// folder is made; a file that cannot be read, or a folder that cannot be
/// made, throws SettingsStoreUnavailable; a file that is not a valid
/// settings file is moved aside to "<file>.unreadable-<seconds since the
/// epoch>" (logged) and the store starts empty.
[[nodiscard]] std::unique_ptr<QSettings> openCheckedSettings(const QString& filePath);

/// Start-up's opening of the process's store, "Quorvi/Quorvi.ini" in the
/// user's config folder (tests move it with QSettings::setPath), checked as
/// openCheckedSettings() does. Throws SettingsStoreUnavailable while it
/// cannot be read; the next call checks the file again. UI thread only.
[[nodiscard]] QSettings& openSettingsStore();

/// The process's store, opened as openSettingsStore() does on first use.
/// While the file cannot be read it is a store that reads nothing and
/// whose writes fail. References stay valid for the life of the process.
[[nodiscard]] QSettings& settingsStore();

/// Applies `change` to the file of `store` and writes it at once; true when
/// this write reached the file. A store's own status() keeps the first
/// error it met (an earlier read, say), so it cannot judge a later write.
[[nodiscard]] bool writeSettings(const QSettings& store, const std::function<void(QSettings&)>& change);

}  // namespace quorvi
