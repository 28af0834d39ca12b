#pragma once

class QWidget;

namespace quorvi {

class AppRouter;
struct RouteState;

// The pages of the settings routes. The backup pages need the account's
// backup service: a placeholder without it.

/// "/profile": the settings hub, every row opening its page on top of it.
[[nodiscard]] QWidget* profileRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);
/// "/data-backup".
[[nodiscard]] QWidget* dataBackupRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);
/// "/backup-management".
[[nodiscard]] QWidget* backupManagementRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);
/// "/help" and "/settings/help".
[[nodiscard]] QWidget* helpCenterRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);
/// "/about" and "/settings/about".
[[nodiscard]] QWidget* aboutAppRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);
/// "/card-settings": the ID card settings; a save hands true back.
[[nodiscard]] QWidget* cardSettingsRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);
/// "/privacy" and "/settings/privacy".
[[nodiscard]] QWidget* privacyPolicyRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);

}  // namespace quorvi
