#pragma once

#include "core/error/result.h"

#include <QDateTime>
#include <QString>

namespace quorvi {

/// Opening the first prepaid package of a group's members or of a private
/// student.
class SessionCycleActivationRepository {
public:
  virtual ~SessionCycleActivationRepository() = default;
  [[nodiscard]] virtual Result<Unit> activateGroup(const QDateTime& activatedAt, const QString& groupId) = 0;
  [[nodiscard]] virtual Result<Unit> activatePrivate(const QDateTime& activatedAt, const QString& studentId) = 0;
};

}  // namespace quorvi
