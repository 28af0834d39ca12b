/*
 * Declares the interface through which a private student's exams are saved, deleted, listed and
 * observed by a revision number, with failures of the first three returned as Result values.
 */
#pragma once

#include "core/bloc/cubit.h"
#include "core/database/daos/exams_dao.h"
#include "core/error/result.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace quorvi {

/// A private student's exams as the screens use them.
class PrivateExams {
public:
  virtual ~PrivateExams() = default;
  // A missing score and an absence are separate inputs, so an exam can be unscored without being
  // an absence.
  [[nodiscard]] virtual Result<QString> save(const QString& studentId, const std::optional<QString>& examId,
                                             const QString& name, qint64 maxScore, const QDateTime& date,
                                             std::optional<double> score, bool absent) = 0;
  [[nodiscard]] virtual Result<Unit> deleteExam(const QString& examId, const QString& studentId) = 0;
  [[nodiscard]] virtual Result<std::vector<StudentExamResult>> examsFor(const QString& studentId) = 0;
  [[nodiscard]] virtual int revision() const = 0;
  [[nodiscard]] virtual Subscription listenRevision(std::function<void(int)> listener) = 0;
};

}  // namespace quorvi
