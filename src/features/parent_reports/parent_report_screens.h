#pragma once

// Offered for reuse by other features.

class QWidget;

namespace quorvi {

class AppRouter;
struct RouteState;
struct StudentGroup;

/// "/reports/parent": the account's centre state holder, loaded when
/// needed, under the reports centre page (the page never closes it).
[[nodiscard]] QWidget* parentReportsCenterRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);

/// The parent reports page of a loaded group ("/groups/<id>/parent-reports").
[[nodiscard]] QWidget* groupParentReportsPageFor(AppRouter& router, const StudentGroup& group, QWidget* parent);

}  // namespace quorvi
