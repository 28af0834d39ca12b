#pragma once

#include <QString>
#include <QtGlobal>

namespace quorvi {

/// What confirming the assign screen would issue.
struct AssignAdditionalDuePreview {
  int studentCount = 0;
  qint64 amountPerStudent = 0;
  qint64 totalAmount = 0;
  QString currency;
  friend bool operator==(const AssignAdditionalDuePreview&, const AssignAdditionalDuePreview&) = default;
};

}  // namespace quorvi
