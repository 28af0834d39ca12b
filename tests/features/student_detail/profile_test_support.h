#pragma once

// Small fixtures of the Student tab's tests: students, groups and lessons,
// a time zone switch, and a screenshot path per branch.

#include "features/groups/domain/student_group.h"
#include "features/sessions/domain/session.h"
#include "features/students/domain/student.h"

#include "../../core/widgets/motion/ui_kit_test_support.h"

#include <QDir>

#include <cstdlib>
#include <ctime>
#include <string>

namespace quorvi::profiletest {

inline Student student(const QString& id, const QString& name) {
  Student s;
  s.id = id;
  s.name = name;
  s.paymentType = student_values::kPerSession;
  s.sessionPrice = 150;
  return s;
}

inline StudentGroup group(const QString& id, const QString& name, const QString& paymentType, qint64 price,
                          const QString& currency = QStringLiteral("EGP")) {
  StudentGroup g;
  g.id = id;
  g.name = name;
  g.paymentType = paymentType;
  g.sessionPrice = price;
  g.currency = currency;
  return g;
}

inline Session lesson(const QString& id, const QDateTime& at, const QString& status) {
  Session s;
  s.id = id;
  s.scheduledAt = at;
  s.status = status;
  return s;
}

/// Switches the process time zone for as long as it lives.
class ScopedZone {
public:
  explicit ScopedZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) {
      had_ = true;
      previous_ = old;
    }
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ScopedZone() {
    if (had_) setenv("TZ", previous_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
  ScopedZone(const ScopedZone&) = delete;
  ScopedZone& operator=(const ScopedZone&) = delete;

private:
  bool had_ = false;
  std::string previous_;
};

/// Where this branch's screenshots go.
inline QString shotPath(const QString& name) {
  const QString dir = QStringLiteral("/tmp/shots/i51profile");
  QDir().mkpath(dir);
  return QDir(dir).filePath(name);
}

}  // namespace quorvi::profiletest
