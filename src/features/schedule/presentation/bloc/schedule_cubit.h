#pragma once

#include "core/bloc/cubit.h"
#include "features/schedule/domain/entities/recurring_conflict_check_result.h"
#include "features/sessions/domain/session.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace quorvi {

/// The draft of a schedule form that nothing in the app fills yet: every
/// value keeps its first value.
struct ScheduleState {
  int step = 0;
  EnrollmentType enrollmentType = EnrollmentType::individual;
  QString studentId;
  QString groupId;
  QString subjectId;
  QString startTime;
  std::optional<QDateTime> startsOn;
  QString notes;
  int dayOfWeek = 0;
  int durationMinutes = 60;
  QString currency = QStringLiteral("EGP");
  std::optional<qint64> sessionPrice;
  bool isSubmitting = false;
  QString errorMessage;
  std::vector<WeeklyScheduleSlot> slots;
  bool isCheckingConflicts = false;
  std::optional<RecurringConflictCheckResult> conflicts;
  QStringList warnings;
  bool isSaved = false;
  std::optional<QDateTime> endsOn;
  bool forceCreate = false;
  std::optional<QString> savedScheduleId;

  friend bool operator==(const ScheduleState&, const ScheduleState&) = default;
};

/// A second state holder of the schedule feature with no operation of its
/// own; each request makes a new one.
class ScheduleCubit final : public SafeEmitMixin<Cubit<ScheduleState>> {
public:
  ScheduleCubit() : SafeEmitMixin(ScheduleState{}) {}
};

}  // namespace quorvi
