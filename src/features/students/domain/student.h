#pragma once

#include <QString>

namespace quorvi {

/// A student of the teacher. (The students feature gives the whole entity;
/// navigation reads only its id and name.)
struct Student {
  QString id;
  QString name;

  friend bool operator==(const Student&, const Student&) = default;
};

}  // namespace quorvi
