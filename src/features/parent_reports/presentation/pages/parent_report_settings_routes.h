#pragma once

class QWidget;

namespace quorvi {

class AppRouter;
struct RouteState;

/// "/reports/parent/settings": the report settings hub.
[[nodiscard]] QWidget* parentReportSettingsHubRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);
/// "/reports/parent/settings/message": identity, branding and defaults.
[[nodiscard]] QWidget* parentReportMessageSettingsRoutePage(AppRouter& router, const RouteState& state,
                                                            QWidget* parent);
/// "/reports/parent/settings/templates": the saved templates.
[[nodiscard]] QWidget* parentReportTemplatesSettingsRoutePage(AppRouter& router, const RouteState& state,
                                                              QWidget* parent);

}  // namespace quorvi
