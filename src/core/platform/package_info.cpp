#include "core/platform/package_info.h"

#include <QCoreApplication>
#include <QTimer>

namespace quorvi {

PackageInfo DesktopPackageInfoSource::ofThisBuild() {
  // A version set on the application object wins over the compiled one.
  PackageInfo info = compiledPackageInfo();
  const QString set = QCoreApplication::applicationVersion();
  if (!set.isEmpty()) info.version = set;
  return info;
}

void DesktopPackageInfoSource::read(std::function<void(const PackageInfo&)> done) {
  if (!done) return;
  QTimer::singleShot(0, [done = std::move(done)] { done(ofThisBuild()); });
}

}  // namespace quorvi
