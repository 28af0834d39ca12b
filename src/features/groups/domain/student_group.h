#pragma once

#include <QString>

namespace quorvi {

/// A group of students. (The groups feature gives the whole entity;
/// navigation reads only its id and name.)
struct StudentGroup {
  QString id;
  QString name;

  friend bool operator==(const StudentGroup&, const StudentGroup&) = default;
};

}  // namespace quorvi
