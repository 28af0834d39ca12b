#include "app/engine_host.h"
#include "app/tavrin_app.h"
#include "core/di/app_shutdown.h"
#include "core/platform/local_time_zone_lookups.h"
#include "core/platform/process_memory.h"
#include "core/theme/app_fonts.h"
#include "core/utils/log.h"
#include "l10n/display_language.h"

#include <QApplication>
#include <QSettings>
#include <QThreadPool>
#include <QVBoxLayout>

extern "C" Q_DECL_EXPORT void quorvi_exit();

// The application library's entry point. It takes no arguments: the runner
// leaves the host window and the process arguments on the application object
// (the arguments are kept for the application but not read here).
extern "C" Q_DECL_EXPORT void quorvi_main() {
  using namespace quorvi;
  auto* host = qobject_cast<QWidget*>(
      qApp->property(engine_host::kHostProperty).value<QObject*>());
  if (host == nullptr) {
    logEvent(u"App", {{u"event", QStringLiteral("no_host_window")}});
    return;
  }
  configureProcessMemory();
  pinLocalTimeZoneLookups();
  // The raster engine splits each larger fill into tasks on the global pool
  // and waits for them; waking a thread per task costs more than the fills,
  // which take microseconds. With one helper a fill wakes it once. The app's
  // own work runs on its own pools.
  QThreadPool::globalInstance()->setMaxThreadCount(1);
  QSettings::setDefaultFormat(QSettings::IniFormat);
  AppFonts::registerBundledFonts();
  // Layout direction and texts follow the display language (Arabic first).
  followDisplayLanguage();

  // The application's end runs while the event loop's owner still exists.
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [] { quorvi_exit(); });

  auto* layout = host->layout();
  if (layout == nullptr) {
    layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
  }
  // Everything else is started by the root.
  layout->addWidget(new TavrinApp(host));
}

// The views go first: they hold the account's state holders, which read and
// write through the account scope closed next.
extern "C" Q_DECL_EXPORT void quorvi_exit() {
  using namespace quorvi;
  if (applicationShutDown()) return;
  if (auto* host = qobject_cast<QWidget*>(qApp->property(engine_host::kHostProperty).value<QObject*>())) {
    const auto roots = host->findChildren<TavrinApp*>(Qt::FindDirectChildrenOnly);
    for (TavrinApp* root : roots) delete root;
  }
  shutDownApplication();
}
