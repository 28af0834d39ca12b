#pragma once

class QWidget;

namespace quorvi {

class AppRouter;
struct RouteState;

/// "/settings/daily-followup": the follow-up field settings; the route's
/// placeholder without an account scope.
[[nodiscard]] QWidget* dailyFollowUpSettingsRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);

}  // namespace quorvi
