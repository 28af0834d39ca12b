#pragma once

#include <QString>
#include <QtTypes>

namespace quorvi {

/// What confirming the assign screen would issue.
struct AssignAdditionalDuePreview {
  int studentCount = 0;
  qint64 amountPerStudent = 0;
  qint64 totalAmount = 0;
  QString currency;
  friend bool operator==(const AssignAdditionalDuePreview&, const AssignAdditionalDuePreview&) = default;
};

/// Issues one saved type to the chosen recipients (declared with the
/// recipient selection it keeps).
class AssignAdditionalDueCubit;

}  // namespace quorvi
