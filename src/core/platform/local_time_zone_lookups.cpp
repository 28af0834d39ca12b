#include "core/platform/local_time_zone_lookups.h"

#include <QFileInfo>
#include <QtGlobal>

#include <ctime>

namespace quorvi {

void pinLocalTimeZoneLookups() {
#if defined(__GLIBC__)
  static const char* const kSystemZoneFile = "/etc/localtime";
  if (qEnvironmentVariableIsSet("TZ") || !QFileInfo::exists(QString::fromLatin1(kSystemZoneFile))) return;
  qputenv("TZ", QByteArray(":") + kSystemZoneFile);
  tzset();
#endif
}

}  // namespace quorvi
