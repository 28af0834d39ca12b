#include "app/routed_application.h"

#include "app/routes/app_router_setup.h"
#include "app/shell/desktop_shell.h"
#include "core/router/app_router.h"
#include "core/widgets/buttons/tooltip_button_names.h"
#include "features/quorvi_guide/presentation/quorvi_guide_launcher.h"
#include "features/settings/presentation/cloud_backup/cloud_change_notice.h"

#include <QCoreApplication>

namespace quorvi {

RoutedApplication::RoutedApplication(const QString& initialLocation, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("RoutedApplication"));
  // Icon buttons tell a screen reader what their tooltip tells the eye.
  nameControlsByWhatTheyShow(*QCoreApplication::instance());
  initializeAppRouter(initialLocation);
  router_ = appRouter();
  router_->setShellBuilder([](AppRouter& router, QWidget* host, QWidget* shellParent) -> QWidget* {
    return new DesktopShell(router, host, shellParent);
  });
  connect(router_, &AppRouter::locationChanged, this, &RoutedApplication::locationChanged);
  // The location start-up resolved; within one process it is the router's
  // initial location.
  router_->go(initialLocation);
  // Every page sits inside the notice of cloud changes made elsewhere.
  notice_ = new CloudChangeNotice(nullptr, this);
  view_ = router_->createView(notice_);
  notice_->setChild(view_);
  notice_->setGeometry(rect());
  notice_->show();
  // The guide's floating button: over every page, under the dialogs.
  guide_ = new QuorviGuideLauncher(*router_, this);
}

void RoutedApplication::go(const QString& location, std::any extra) {
  if (router_) router_->go(location, std::move(extra));
}

QString RoutedApplication::location() const { return router_ ? router_->location() : QString(); }

QuorviGuideLauncher* RoutedApplication::guideLauncher() const { return guide_.data(); }

QWidget* RoutedApplication::page() const { return router_ ? router_->topPage() : nullptr; }

void RoutedApplication::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (notice_) notice_->setGeometry(rect());
}

}  // namespace quorvi
