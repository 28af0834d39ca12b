#pragma once

// Offered for reuse by other features.

#include <functional>
#include <optional>

class QString;
class QWidget;

namespace quorvi {

class AppRouter;
struct RouteState;

/// "/reports/parent/daily-followup", with the optional groupId and groupName.
[[nodiscard]] QWidget* dailyFollowUpHomeRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);
/// "/reports/parent/daily-followup/session/:sessionId".
[[nodiscard]] QWidget* dailyFollowUpSessionRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);

/// The home as the report centre's daily body.
[[nodiscard]] QWidget* dailyFollowUpHomeViewFor(AppRouter& router, QWidget* parent);
/// A group's follow-up panel, as its parent report page's daily body.
[[nodiscard]] QWidget* dailyFollowUpGroupPanelFor(AppRouter& router, const QString& groupId, QWidget* parent);

}  // namespace quorvi
