/*
 * Turns a matched route into its page widget. Each function first checks that the services it
 * needs are registered and returns a placeholder with a working back action when they are not.
 * Otherwise it reads the route's extra where the page takes one, wires navigation callbacks to the
 * router and constructs the page under the given parent. The callbacks hold the router through a
 * QPointer, so they do nothing once it is gone.
 */
#include "features/certificates/presentation/pages/certificate_routes.h"

#include "core/di/service_locator.h"
#include "core/router/app_router.h"
#include "core/router/route_placeholder_page.h"
#include "core/router/route_state.h"
#include "features/certificates/certificate_screen_services.h"
#include "features/certificates/presentation/pages/certificate_composer_page.h"
#include "features/certificates/presentation/pages/certificate_detail_page.h"
#include "features/certificates/presentation/pages/certificate_settings_page.h"
#include "features/certificates/presentation/pages/certificates_home_page.h"
#include "l10n/app_localizations.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace quorvi {

namespace {

// Goes back one page, or to the certificate history when pop reports false. For example, a
// certificate opened directly, with no page beneath it, leads to "/certificates" on back.
std::function<void()> certificateRouteBack(AppRouter& router) {
  QPointer<AppRouter> guard(&router);
  return [guard] {
    if (guard && !guard->pop()) guard->go(QStringLiteral("/certificates"));
  };
}

}  // namespace

QWidget* certificateComposerRoutePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  if (!sl().isRegistered<CertificatesRepository>() || !sl().isRegistered<CertificateAutofillService>() ||
      !sl().isRegistered<CertificateExportService>()) {
    return new RoutePlaceholderPage(state.pattern, certificateRouteBack(router), parent);
  }
  // The pointer is null when the extra is absent or of another type, and default arguments then
  // apply. The values are copied, so the page does not depend on the route state.
  const CertificateComposerArgs* given = state.extraAs<CertificateComposerArgs>();
  const CertificateComposerArgs args = given ? *given : CertificateComposerArgs{};
  const bool english = AppLocalizations::of(parent).isEnglish();
  QPointer<AppRouter> guard(&router);
  CertificateComposerPage::Navigation navigation;
  navigation.close = certificateRouteBack(router);
  navigation.push = [guard](const QString& location) {
    if (guard) guard->push(location);
  };
  return new CertificateComposerPage(CertificateComposerPage::makeCubit(args, english),
                                     sl().getShared<CertificateExportService>(), args.startAtPreview, std::move(navigation),
                                     parent);
}

QWidget* certificatesHomeRoutePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  if (!sl().isRegistered<CertificatesHomeCubit>()) {
    return new RoutePlaceholderPage(state.pattern, certificateRouteBack(router), parent);
  }
  QPointer<AppRouter> guard(&router);
  CertificatesHomePage::Navigation navigation;
  navigation.push = [guard](const QString& location, std::any extra) {
    if (guard) guard->push(location, std::move(extra));
  };
  // This page is itself the certificate history, so its fallback is the dashboard and not the
  // shared back action, which would lead to "/certificates" again.
  navigation.back = [guard] {
    if (guard && !guard->pop()) guard->go(QStringLiteral("/dashboard"));
  };
  // The cubit comes from create and not from getShared, and the page receives it as its owner.
  return new CertificatesHomePage(std::shared_ptr<CertificatesHomeCubit>(sl().create<CertificatesHomeCubit>()),
                                  std::move(navigation), parent);
}

QWidget* certificateDetailRoutePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  // These are the three services CertificateDetailPage::makeCubit fetches without checking. The
  // database read worker is not tested here because makeCubit can do without it.
  if (!sl().isRegistered<CertificatesRepository>() || !sl().isRegistered<CertificateSettingsRepository>() ||
      !sl().isRegistered<CertificateExportService>()) {
    return new RoutePlaceholderPage(state.pattern, certificateRouteBack(router), parent);
  }
  const CertificateRecord* given = state.extraAs<CertificateRecord>();
  // The record is copied out of the route state and moved into the page; left empty, it makes the
  // page load by id.
  std::optional<CertificateRecord> record;
  if (given) record = *given;
  const bool english = AppLocalizations::of(parent).isEnglish();
  CertificateDetailPage::Navigation navigation;
  navigation.back = certificateRouteBack(router);
  return new CertificateDetailPage(CertificateDetailPage::makeCubit(english), state.pathParameters.value(u"id"_s),
                                   std::move(record), std::move(navigation), parent);
}

QWidget* certificateSettingsRoutePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  // The check has to come before Dependencies::defaults, which creates this cubit straight away.
  if (!sl().isRegistered<CertificateSettingsCubit>()) {
    return new RoutePlaceholderPage(state.pattern, certificateRouteBack(router), parent);
  }
  CertificateSettingsPage::Dependencies deps = CertificateSettingsPage::Dependencies::defaults();
  deps.back = certificateRouteBack(router);
  return new CertificateSettingsPage(std::move(deps), parent);
}

}  // namespace quorvi
