#pragma once

#include "core/preferences/app_preferences.h"
#include "features/settings/presentation/account_settings_section.h"

#include <QWidget>

#include <functional>

class QCheckBox;

namespace quorvi {

class SettingsPageBar;
class SettingsSectionHeader;
class SettingsTile;
class StyledText;

/// The pill at the end of a row whose page is not ready yet: the bold label
/// in the primary colour on the primary colour at 10 %, fully rounded ends.
class ComingSoonBadge final : public QWidget {
  Q_OBJECT
public:
  explicit ComingSoonBadge(const QString& label, QWidget* parent = nullptr);

  [[nodiscard]] QString label() const;
  void setLabel(const QString& label);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  StyledText* label_;
};

/// The settings hub of "/profile": app settings (profile, dark mode,
/// language, notifications, student card), the account, the work team and
/// the data. It keeps no data: every row pushes its page, and the two
/// switches read and write the app-wide theme and language.
class ProfileScreen final : public QWidget {
  Q_OBJECT
public:
  struct Dependencies {
    /// Opens a page on top of the hub.
    std::function<void(const QString& location)> push;
    /// Closes the hub; null for no back button.
    std::function<void()> onBack;
    std::function<void(ThemeMode mode)> updateTheme;
    std::function<void(const QLocale& locale)> updateLocale;
    AccountSettingsSection::Dependencies account;

    /// The app-wide preferences, the signed-in account and the router.
    [[nodiscard]] static Dependencies defaults(std::function<void(const QString&)> push, std::function<void()> onBack,
                                               std::function<void(const QString&)> go);
  };

  explicit ProfileScreen(Dependencies deps, QWidget* parent = nullptr);

  /// Whether the dark-mode row shows dark: a stored dark mode, or the
  /// system mode while the scheme in use is dark.
  [[nodiscard]] static bool countsAsDark(ThemeMode mode, bool schemeIsDark);

  [[nodiscard]] SettingsPageBar* appBar() const { return bar_; }
  [[nodiscard]] SettingsTile* editProfileTile() const { return editProfile_; }
  [[nodiscard]] SettingsTile* darkModeTile() const { return darkMode_; }
  [[nodiscard]] QCheckBox* darkModeSwitch() const { return darkSwitch_; }
  [[nodiscard]] SettingsTile* languageTile() const { return language_; }
  [[nodiscard]] QCheckBox* languageSwitch() const { return languageSwitch_; }
  [[nodiscard]] SettingsTile* notificationsTile() const { return notifications_; }
  [[nodiscard]] SettingsTile* cardSettingsTile() const { return cardSettings_; }
  [[nodiscard]] AccountSettingsSection* accountSection() const { return account_; }
  [[nodiscard]] SettingsTile* teamTile() const { return team_; }
  [[nodiscard]] ComingSoonBadge* comingSoonBadge() const { return comingSoon_; }
  [[nodiscard]] SettingsTile* backupTile() const { return backup_; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  [[nodiscard]] bool showsDark() const;
  [[nodiscard]] bool showsEnglish() const;
  void refreshDarkMode();
  void refreshLanguage();
  void retranslate();
  void pushRoute(const QString& location);

  Dependencies deps_;
  SettingsPageBar* bar_ = nullptr;
  SettingsSectionHeader* appHeader_ = nullptr;
  SettingsSectionHeader* teamHeader_ = nullptr;
  SettingsSectionHeader* dataHeader_ = nullptr;
  SettingsTile* editProfile_ = nullptr;
  SettingsTile* darkMode_ = nullptr;
  QCheckBox* darkSwitch_ = nullptr;
  SettingsTile* language_ = nullptr;
  QCheckBox* languageSwitch_ = nullptr;
  SettingsTile* notifications_ = nullptr;
  SettingsTile* cardSettings_ = nullptr;
  AccountSettingsSection* account_ = nullptr;
  SettingsTile* team_ = nullptr;
  ComingSoonBadge* comingSoon_ = nullptr;
  SettingsTile* backup_ = nullptr;
};

}  // namespace quorvi
