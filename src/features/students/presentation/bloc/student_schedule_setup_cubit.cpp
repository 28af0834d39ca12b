/*
 * Holds the lesson times being edited and turns each action into a new state that replaces the
 * last one. Loading fills both the state and loaded_, a baseline that edits leave alone, so
 * changesSchedules() can compare the two later. Saving sends the state's times with the student to
 * the repository and remembers the student, so that a confirmed conflict can repeat the save.
 * Repository calls run inside the method, between a busy state and a result state.
 */
#include "features/students/presentation/bloc/student_schedule_setup_cubit.h"

#include "features/students/domain/student_schedule_setup_repository.h"

#include <algorithm>

namespace quorvi {

StudentScheduleSetupState StudentScheduleSetupState::copyWith(std::optional<std::vector<PrivateScheduleDraft>> schedules,
                                                              std::optional<bool> isLoading,
                                                              std::optional<bool> isSaving,
                                                              std::optional<bool> isSuccess,
                                                              std::optional<bool> isReady,
                                                              std::optional<Failure> failure,
                                                              bool clearFailure) const {
  StudentScheduleSetupState next = *this;
  if (schedules) next.schedules = std::move(*schedules);
  if (isLoading) next.isLoading = *isLoading;
  if (isSaving) next.isSaving = *isSaving;
  if (isSuccess) next.isSuccess = *isSuccess;
  if (isReady) next.isReady = *isReady;
  if (failure) next.failure = std::move(failure);
  // Runs after the failure is set, so the flag wins when both are given.
  if (clearFailure) next.failure.reset();
  return next;
}

StudentScheduleSetupCubit::StudentScheduleSetupCubit(std::shared_ptr<StudentScheduleSetupRepository> repository)
    : SafeEmitMixin(StudentScheduleSetupState{}), repository_(std::move(repository)) {}

void StudentScheduleSetupCubit::initializeNew() { emit(state().copyWith({}, {}, {}, {}, true)); }

void StudentScheduleSetupCubit::load(const QString& studentId) {
  emit(state().copyWith({}, true, {}, {}, {}, {}, true));
  Result<std::vector<PrivateScheduleDraft>> loaded = repository_->load(studentId);
  if (isClosed()) return;
  if (!loaded) {
    emit(state().copyWith({}, false, {}, {}, {}, loaded.error()));
    return;
  }
  // Copied before the move below empties the result.
  loaded_ = *loaded;
  emit(state().copyWith(std::move(*loaded), false, {}, {}, true, {}, true));
}

void StudentScheduleSetupCubit::addSchedule() {
  std::vector<PrivateScheduleDraft> schedules = state().schedules;
  // With no id, the new time counts as a change in changesSchedules().
  schedules.push_back(PrivateScheduleDraft{
      .id = std::nullopt, .dayOfWeek = 0, .startTime = QStringLiteral("17:00:00"), .durationMinutes = 60});
  emit(state().copyWith(std::move(schedules), {}, {}, {}, {}, {}, true));
}

void StudentScheduleSetupCubit::updateSchedule(int index, const PrivateScheduleDraft& schedule) {
  if (index < 0 || index >= int(state().schedules.size())) return;
  std::vector<PrivateScheduleDraft> schedules = state().schedules;
  schedules[std::size_t(index)] = schedule;
  emit(state().copyWith(std::move(schedules), {}, {}, {}, {}, {}, true));
}

void StudentScheduleSetupCubit::removeSchedule(int index) {
  if (index < 0 || index >= int(state().schedules.size())) return;
  std::vector<PrivateScheduleDraft> schedules = state().schedules;
  schedules.erase(schedules.begin() + index);
  emit(state().copyWith(std::move(schedules), {}, {}, {}, {}, {}, true));
}

void StudentScheduleSetupCubit::save(const Student& student, bool isEditing, bool confirmedConflictOverride) {
  lastStudent_ = student;
  lastIsEditing_ = isEditing;
  // Drops an earlier success or failure first, so the state shows only this save's outcome.
  emit(state().copyWith({}, {}, true, false, {}, {}, true));
  Result<Unit> saved = repository_->save(confirmedConflictOverride, isEditing, state().schedules, student);
  if (isClosed()) return;
  if (!saved) {
    emit(state().copyWith({}, {}, false, {}, {}, saved.error()));
    return;
  }
  emit(state().copyWith({}, {}, false, true, {}, {}, true));
}

// Equal counts plus a stored match for each wanted time mean no change. With two loaded times,
// removing one and adding another keeps the count at 2, but the added draft has no id and finds no
// match, so the answer is true. Without private enrollment the wanted list is empty, so the answer
// is true exactly when something was loaded.
bool StudentScheduleSetupCubit::changesSchedules(bool privateEnrollment) const {
  const std::vector<PrivateScheduleDraft> wanted = privateEnrollment ? state().schedules : std::vector<PrivateScheduleDraft>{};
  if (wanted.size() != loaded_.size()) return true;
  for (const PrivateScheduleDraft& draft : wanted) {
    const auto same = std::find_if(loaded_.cbegin(), loaded_.cend(), [&](const PrivateScheduleDraft& stored) {
      return draft.id && stored.id == draft.id && stored.dayOfWeek == draft.dayOfWeek &&
             stored.startTime == draft.startTime && stored.durationMinutes == draft.durationMinutes;
    });
    if (same == loaded_.cend()) return true;
  }
  return false;
}

void StudentScheduleSetupCubit::confirmConflictOverride() {
  if (!lastStudent_) return;
  // save() assigns lastStudent_ from its argument, so it gets a copy, not a reference into that
  // member. The lesson times sent are the current ones, not those of the earlier save.
  const Student student = *lastStudent_;
  save(student, lastIsEditing_, true);
}

Result<bool> StudentScheduleSetupCubit::hasBillingHistoryForMemberships(const QString& studentId,
                                                                        const QSet<QString>& groupIds) {
  return repository_->hasBillingHistoryForMemberships(studentId, groupIds);
}

}  // namespace quorvi
