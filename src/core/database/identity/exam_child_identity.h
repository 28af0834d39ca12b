#pragma once

#include <QString>

namespace quorvi {

/// The ids of a session's exam and of exam scores, the same on every device.
class ExamChildIdentity {
public:
  ExamChildIdentity() = delete;

  /// UUID v5 of "quorvi.exam:<session>".
  [[nodiscard]] static QString examId(const QString& sessionId);
  /// UUID v5 of "quorvi.examscore:<exam>:<student>".
  [[nodiscard]] static QString examScoreId(const QString& examId, const QString& studentId);
};

}  // namespace quorvi
