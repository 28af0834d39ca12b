#pragma once

class QWidget;

namespace quorvi {

class AppRouter;
struct RouteState;

/// "/groups/:id/payments": the group's payments page over the account's
/// students and a new finance state holder for the group.
[[nodiscard]] QWidget* groupPaymentsRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);

}  // namespace quorvi
