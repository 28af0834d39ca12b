#pragma once

class QWidget;

namespace quorvi {

class AppRouter;
struct RouteState;

/// "/onboarding": the welcome pages, writing their completion to the
/// installation's settings store.
[[nodiscard]] QWidget* onboardingRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);

}  // namespace quorvi
