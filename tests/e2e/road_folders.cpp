// The build's folders, in a file of their own: they are absolute paths of
// one checkout, and in a unity unit they would keep the whole unit out of
// the compiler cache of a checkout at another path.
#include "road_folders.h"

namespace quorvi::e2e {

QString appDataDir() { return QStringLiteral(QUORVI_APP_DATA_DIR); }

const char* sourceDirDefault() { return QUORVI_SOURCE_DIR_DEFAULT; }

}  // namespace quorvi::e2e
