// Built on its own, with the version and build number the build passes in.
#include "core/platform/package_info.h"

#ifndef QUORVI_PACKAGE_VERSION
#define QUORVI_PACKAGE_VERSION "0.0.0"
#endif
#ifndef QUORVI_PACKAGE_BUILD_NUMBER
#define QUORVI_PACKAGE_BUILD_NUMBER "1"
#endif

namespace quorvi {

PackageInfo compiledPackageInfo() {
  return {QStringLiteral(QUORVI_PACKAGE_VERSION), QStringLiteral(QUORVI_PACKAGE_BUILD_NUMBER)};
}

}  // namespace quorvi
