#pragma once

class QSettings;

namespace quorvi {

/// The key-value settings store of the installation: an INI file
/// "Quorvi/Quorvi.ini" in the user's config folder (tests move it with
/// QSettings::setPath). One instance per process, made on first use on the
/// UI thread.
[[nodiscard]] QSettings& settingsStore();

}  // namespace quorvi
