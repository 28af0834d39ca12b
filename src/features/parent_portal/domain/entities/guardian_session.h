#pragma once

#include <QList>
#include <QString>

namespace quorvi {

/// A student tied to the device's guardian session. `token` is the
/// student's portal link token, or the student id when the backend sent none.
struct LinkedStudent {
  QString studentId;
  QString token;
  QString studentName;
  friend bool operator==(const LinkedStudent&, const LinkedStudent&) = default;
};

/// The device's guardian session as the backend knows it.
struct GuardianSession {
  QString sessionToken;
  QList<LinkedStudent> linkedStudents;
  friend bool operator==(const GuardianSession&, const GuardianSession&) = default;
};

}  // namespace quorvi
