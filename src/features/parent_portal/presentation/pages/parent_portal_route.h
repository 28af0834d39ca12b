#pragma once

class QWidget;

namespace quorvi {

class AppRouter;
struct RouteState;

/// "/p/:token" (and "/p", an empty token): the guardian portal over its own
/// state holder from the global scope, so it opens without a signed-in
/// teacher; a placeholder while none is registered.
[[nodiscard]] QWidget* parentPortalRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);

}  // namespace quorvi
