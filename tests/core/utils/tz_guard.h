#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

namespace quorvi::testing {

/// Sets the process time zone (TZ) for one scope and restores it after.
class TzGuard {
public:
  explicit TzGuard(const char* zone) : had_(qEnvironmentVariableIsSet("TZ")), old_(qgetenv("TZ")) {
    qputenv("TZ", zone);
    tzset();
  }
  ~TzGuard() {
    if (had_) {
      qputenv("TZ", old_);
    } else {
      qunsetenv("TZ");
    }
    tzset();
  }
  TzGuard(const TzGuard&) = delete;
  TzGuard& operator=(const TzGuard&) = delete;

private:
  bool had_;
  QByteArray old_;
};

}  // namespace quorvi::testing
