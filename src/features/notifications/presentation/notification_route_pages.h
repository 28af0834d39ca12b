#pragma once

class QWidget;

namespace quorvi {

class AppRouter;
struct RouteState;

/// The pages of "/notifications" and "/notification-settings", each with a
/// new state holder of the account scope; a placeholder while the account
/// scope has none.
QWidget* notificationHistoryRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);
QWidget* notificationSettingsRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);

}  // namespace quorvi
