#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <cstdlib>
#include <ctime>

namespace quorvi::testing {

/// Runs a test in another local time zone and restores the previous one.
class ScopedLocalZone {
public:
  explicit ScopedLocalZone(const char* zone) : had_(std::getenv("TZ") != nullptr) {
    if (had_) previous_ = std::getenv("TZ");
    qputenv("TZ", zone);
    tzset();
  }
  ~ScopedLocalZone() {
    if (had_) qputenv("TZ", previous_);
    else qunsetenv("TZ");
    tzset();
  }
  ScopedLocalZone(const ScopedLocalZone&) = delete;
  ScopedLocalZone& operator=(const ScopedLocalZone&) = delete;

private:
  bool had_;
  QByteArray previous_;
};

}  // namespace quorvi::testing
