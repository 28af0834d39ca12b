#pragma once

class QWidget;

namespace quorvi {

class AppRouter;
struct RouteState;

/// /chat: a new state holder from the account scope on a ChatPage.
[[nodiscard]] QWidget* chatRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);

}  // namespace quorvi
