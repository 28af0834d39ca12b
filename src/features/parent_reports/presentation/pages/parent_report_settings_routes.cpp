/*
 * Builds the three report settings pages for the router. Each builder first collects the page's
 * dependencies and then moves them into the page it creates. Without a centre it returns a
 * placeholder page instead, so the caller gets a widget either way.
 */
#include "features/parent_reports/presentation/pages/parent_report_settings_routes.h"

#include "core/router/app_router.h"
#include "core/router/route_navigation.h"
#include "core/router/route_placeholder_page.h"
#include "core/router/route_state.h"
#include "features/parent_reports/presentation/pages/parent_report_message_settings_page.h"
#include "features/parent_reports/presentation/pages/parent_report_settings_hub_page.h"
#include "features/parent_reports/presentation/pages/parent_report_templates_settings_page.h"

#include <QPointer>

namespace quorvi {

namespace {

// The pages' way around; null when no account scope holds the centre.
std::optional<ParentReportSettingsDependencies> routeDependencies(AppRouter& router) {
  ParentReportSettingsDependencies deps = ParentReportSettingsDependencies::defaults();
  if (!deps.center) return std::nullopt;
  // The push callback is stored in the page, so it holds the router through a QPointer. Once the
  // router is destroyed the guard reads as null and a push does nothing, where a plain reference
  // would dangle.
  QPointer<AppRouter> guard(&router);
  deps.push = [guard](const QString& location) {
    if (guard) guard->push(location);
  };
  deps.back = popOrGo(router, QStringLiteral("/reports/parent"));
  return deps;
}

}  // namespace

QWidget* parentReportSettingsHubRoutePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  std::optional<ParentReportSettingsDependencies> deps = routeDependencies(router);
  // There is no settings page to return from here, so this popOrGo gets no location, unlike the
  // one routeDependencies gives to a real page. The route's pattern is handed to the placeholder.
  if (!deps) return new RoutePlaceholderPage(state.pattern, popOrGo(router), parent);
  return new ParentReportSettingsHubPage(std::move(*deps), parent);
}

QWidget* parentReportMessageSettingsRoutePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  std::optional<ParentReportSettingsDependencies> deps = routeDependencies(router);
  if (!deps) return new RoutePlaceholderPage(state.pattern, popOrGo(router), parent);
  return new ParentReportMessageSettingsPage(std::move(*deps), parent);
}

QWidget* parentReportTemplatesSettingsRoutePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  std::optional<ParentReportSettingsDependencies> deps = routeDependencies(router);
  if (!deps) return new RoutePlaceholderPage(state.pattern, popOrGo(router), parent);
  return new ParentReportTemplatesSettingsPage(std::move(*deps), parent);
}

}  // namespace quorvi
