#pragma once

class QWidget;

namespace quorvi {

class AppRouter;
struct RouteState;

/// The pages of "/teacher-setup" and "/edit-profile" over the open account
/// scope and the router.
[[nodiscard]] QWidget* teacherSetupRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);
[[nodiscard]] QWidget* editProfileRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);

}  // namespace quorvi
