#pragma once

#include "core/preferences/locale_notifier.h"

#include <QLocale>
#include <QObject>
#include <QString>

#include <expected>

class QSettings;

namespace quorvi {

/// How the application picks light or dark: the system's setting, or a
/// fixed choice of the user.
enum class ThemeMode { system, light, dark };

/// Settings-store keys of the two app-wide preferences (shared by every
/// account of the installation).
inline constexpr char kThemeModeKey[] = "themeMode";
inline constexpr char kAppLocaleKey[] = "appLocale";

/// Holds the theme mode of the whole process. Views listen to `changed`;
/// only the app-preference operations write it.
class ThemeNotifier final : public QObject {
  Q_OBJECT
public:
  explicit ThemeNotifier(ThemeMode initial = ThemeMode::system, QObject* parent = nullptr)
      : QObject(parent), value_(initial) {}

  [[nodiscard]] ThemeMode value() const { return value_; }
  /// Listeners are told only when the value changes.
  void setValue(ThemeMode mode);

Q_SIGNALS:
  void changed(quorvi::ThemeMode mode);

private:
  ThemeMode value_;
};

/// The process-wide theme-mode notifier; starts at system.
[[nodiscard]] ThemeNotifier& themeNotifier();

/// The stored form of a mode: "light", "dark", or empty for system (the key
/// is then absent).
[[nodiscard]] QString storedThemeMode(ThemeMode mode);
/// "light" and "dark" give those modes; any other text, or none, system.
[[nodiscard]] ThemeMode themeModeFromStored(const QString& stored);

/// Reads both preferences from the store into the notifiers. The theme is
/// always set (an invalid stored value resets it to system); the language
/// only when one is stored.
void loadAppPreferences(QSettings& store);

/// What an update gives back: nothing, or why the store could not be written.
using PreferenceWrite = std::expected<void, QString>;

/// Sets the locale notifier, then stores the language code under
/// `appLocale`. The notifier keeps its new value when storing fails.
PreferenceWrite updateLocale(const QLocale& locale);

/// Sets the theme notifier, then stores the mode under `themeMode` (removed
/// for system). The notifier keeps its new value when storing fails.
PreferenceWrite updateTheme(ThemeMode mode);

/// The two updates on a given store (the installation's store above).
PreferenceWrite updateLocale(const QLocale& locale, QSettings& store);
PreferenceWrite updateTheme(ThemeMode mode, QSettings& store);

}  // namespace quorvi
