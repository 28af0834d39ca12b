#pragma once

class QWidget;

namespace quorvi {

class AppRouter;
struct RouteState;

// The pages of the sign-in routes, over the application's sign-in services.

/// "/login".
[[nodiscard]] QWidget* loginRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);
/// "/login/email": sign-up when the query's `mode` is "signup".
[[nodiscard]] QWidget* emailAuthRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);
/// "/post-login-loading".
[[nodiscard]] QWidget* postLoginLoadingRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);

}  // namespace quorvi
