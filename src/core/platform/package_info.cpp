#include "core/platform/package_info.h"

#include <QCoreApplication>
#include <QTimer>

#ifndef QUORVI_PACKAGE_VERSION
#define QUORVI_PACKAGE_VERSION "0.0.0"
#endif
#ifndef QUORVI_PACKAGE_BUILD_NUMBER
#define QUORVI_PACKAGE_BUILD_NUMBER "1"
#endif

namespace quorvi {

PackageInfo DesktopPackageInfoSource::ofThisBuild() {
  // A version set on the application object wins over the compiled one.
  QString version = QCoreApplication::applicationVersion();
  if (version.isEmpty()) version = QStringLiteral(QUORVI_PACKAGE_VERSION);
  return {version, QStringLiteral(QUORVI_PACKAGE_BUILD_NUMBER)};
}

void DesktopPackageInfoSource::read(std::function<void(const PackageInfo&)> done) {
  if (!done) return;
  QTimer::singleShot(0, [done = std::move(done)] { done(ofThisBuild()); });
}

}  // namespace quorvi
