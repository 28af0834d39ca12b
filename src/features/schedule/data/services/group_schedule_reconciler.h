#pragma once

#include "features/sessions/domain/session.h"

#include <QDate>
#include <QString>

#include <vector>

namespace quorvi {

/// Turns a group form's weekly slots into the group's recurring schedules.
/// Each call runs in one transaction; errors roll it back and propagate.
class GroupScheduleReconciler {
public:
  virtual ~GroupScheduleReconciler() = default;

  /// One schedule per slot, starting on the group's start date.
  virtual void createInitial(const QString& currency, const QString& groupId, const QDate& startDate,
                             qint64 sessionPrice, const std::vector<WeeklyScheduleSlot>& slots,
                             const QString& teacherId) = 0;

  /// Keeps unchanged slots, retires and replaces changed ones, retires
  /// removed ones, adds new ones and follows the start date.
  virtual void reconcile(const QString& currency, const QString& groupId, const QDate& newStartDate,
                         const QDate& previousStartDate, qint64 sessionPrice,
                         const std::vector<WeeklyScheduleSlot>& slots, const QString& teacherId) = 0;
};

}  // namespace quorvi
