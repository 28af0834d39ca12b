/*
 * Runs the editing cycle of one lesson's attendance as a series of whole states, each built from
 * the current one with copyWith and emitted. A load fills a draft and an identical persisted copy,
 * the edits touch only the draft, and a save uses the persisted copy to tell the teacher's changes
 * from values that merely went stale. The lifecycle gates it: edits and saves pass only where
 * isEditable allows, and a saved lesson must go through startEditing first. After a use case or
 * loader call, isClosed is checked before anything more is emitted.
 */
#include "features/groups/presentation/bloc/group_attendance_editor_cubit.h"

#include "features/daily_followup/domain/daily_follow_up_draft_loader.h"
#include "features/groups/domain/attendance/group_attendance_use_cases.h"

#include <QDebug>

#include <exception>

namespace quorvi {

namespace {

using EditorLifecycle = AttendanceEditorLifecycle;

/// A follow-up step as a result: a thrown error becomes a DatabaseFailure
/// too, so the editor is never left waiting.
template <class T, class Step>
Result<T> attendanceFollowUpStep(Step&& step) {
  // The step runs inside the try, so a failed result and a throw leave by the same kind of
  // failure. Only the message of the original error is kept, not its type.
  try {
    Result<T> result = step();
    if (!result) return failed<T>(DatabaseFailure(result.error().message()));
    return result;
  } catch (const std::exception& e) {
    return failed<T>(DatabaseFailure(QString::fromUtf8(e.what())));
  } catch (...) {
    // Something thrown that is not a std::exception carries no text to show, hence the fixed
    // message.
    return failed<T>(DatabaseFailure(QStringLiteral("unknown error")));
  }
}

// One field of a three-way merge: the teacher's value where she changed it
// since the entry was read, otherwise what is stored now.
template <class T>
T attendanceMergedField(const T& base, const T& mine, const T& theirs) {
  // With base "a", mine "a" and theirs "b" the result is "b"; with mine "c" it is "c", whatever
  // theirs holds. When both sides changed the field, the teacher's value wins.
  return mine != base ? mine : theirs;
}

// The draft entry laid over the row as stored now. The score and its
// maximum, and the exam score and its absence, go as pairs: each half
// alone could make an invalid entry.
GroupAttendanceEntry attendanceMergedEntry(const GroupAttendanceEntry& base, const GroupAttendanceEntry& mine,
                                           const GroupAttendanceEntry& theirs) {
  // Starting from the draft entry keeps its values for whatever is not merged below, and means the
  // two pairs need copying only when theirs wins.
  GroupAttendanceEntry merged = mine;
  merged.status = attendanceMergedField(base.status, mine.status, theirs.status);
  merged.performance = attendanceMergedField(base.performance, mine.performance, theirs.performance);
  merged.note = attendanceMergedField(base.note, mine.note, theirs.note);
  merged.isHomeworkDone = attendanceMergedField(base.isHomeworkDone, mine.isHomeworkDone, theirs.isHomeworkDone);
  // A change to either half claims both. With base 8 of 10, mine 10 of 10 and theirs 4 of 5,
  // merging the halves separately would give 10 of 5; as a pair the result stays 10 of 10.
  const bool recitationMine =
      mine.recitationScore != base.recitationScore || mine.recitationMaxScore != base.recitationMaxScore;
  if (!recitationMine) {
    merged.recitationScore = theirs.recitationScore;
    merged.recitationMaxScore = theirs.recitationMaxScore;
  }
  // Same rule for the exam. If base has no score, the teacher marks the exam as not taken and the
  // stored row now has 15, separate merging would yield a score of 15 that is also marked as not
  // taken.
  const bool examMine = mine.examScore != base.examScore || mine.examNotTaken != base.examNotTaken;
  if (!examMine) {
    merged.examScore = theirs.examScore;
    merged.examNotTaken = theirs.examNotTaken;
  }
  return merged;
}

}  // namespace

GroupAttendanceEditorCubit::GroupAttendanceEditorCubit(std::shared_ptr<LoadGroupAttendance> loadAttendance,
                                                       std::shared_ptr<SaveGroupAttendance> saveAttendance,
                                                       std::shared_ptr<DailyFollowUpDraftLoader> followUps)
    : SafeEmitMixin(GroupAttendanceEditorState{}),
      load_(std::move(loadAttendance)),
      save_(std::move(saveAttendance)),
      followUps_(std::move(followUps)) {}

// Loading, saving and updating refuse edits, so the draft cannot shift under a running save. The
// error state accepts them, which lets the teacher correct a draft whose save failed and call save
// again.
bool GroupAttendanceEditorCubit::isEditable() const {
  const EditorLifecycle lifecycle = state().lifecycle;
  return lifecycle == EditorLifecycle::newDraft || lifecycle == EditorLifecycle::editing ||
         lifecycle == EditorLifecycle::error;
}

// Reads the lesson first and its follow-up drafts second, because the second call needs the
// session id the first one returns. Nothing of the lesson is shown unless both succeed; either
// failure yields a state that holds only the error.
void GroupAttendanceEditorCubit::load(const std::optional<QString>& groupId, const std::optional<QString>& sessionId) {
  groupId_ = groupId;
  sessionId_ = sessionId;
  // A fresh default state is in loading and drops everything of the previous lesson, including its
  // search, status filter and exit approval.
  emit(GroupAttendanceEditorState{});
  const Result<GroupAttendanceWorkspace> loaded = load_->call(groupId, sessionId);
  if (isClosed()) return;
  GroupAttendanceEditorState failedState;
  failedState.lifecycle = EditorLifecycle::error;
  if (!loaded) {
    failedState.failure = loaded.error();
    emit(std::move(failedState));
    return;
  }
  const Result<DailyFollowUpDraftBundle> followUps =
      attendanceFollowUpStep<DailyFollowUpDraftBundle>([&] { return followUps_->load(loaded->session.id); });
  if (isClosed()) return;
  if (!followUps) {
    failedState.failure = followUps.error();
    emit(std::move(failedState));
    return;
  }
  // The caller may have passed no session id. Save does nothing without one, so the id of the
  // lesson actually loaded is kept.
  sessionId_ = loaded->session.id;
  GroupAttendanceEditorState next;
  next.lifecycle = loaded->isSaved ? EditorLifecycle::saved : EditorLifecycle::newDraft;
  next.session = loaded->session;
  next.students = loaded->students;
  // Draft and persisted start equal, which makes the entries count as unchanged until an edit. The
  // persisted copy is also the base of the merge in save and what cancelEditing returns to.
  next.draft = loaded->entries;
  next.persisted = loaded->entries;
  next.subjectName = loaded->subjectName;
  next.sessionExam = loaded->sessionExam;
  next.persistedSessionExam = loaded->sessionExam;
  next.followUpFields = followUps->fields;
  next.followUpDrafts = followUps->drafts;
  emit(std::move(next));
}

// Replaces the whole draft and clears a shown failure. The lifecycle is left alone, so after a
// failed save the editor stays in error until the next save or a cancel.
void GroupAttendanceEditorCubit::emitDraft(GroupAttendanceEntries draft) {
  emit(state().copyWith({.draft = std::move(draft), .failure = std::nullopt}));
}

// Replaces the student's whole entry, so the caller must pass the fields it did not change as
// well. It never adds an entry for a student the draft lacks.
bool GroupAttendanceEditorCubit::updateEntry(const GroupAttendanceEntry& entry) {
  if (!isEditable()) {
    // The caller shows the change as not taken; the log says why.
    qWarning().noquote() << QStringLiteral("[GroupAttendanceEditor] change_refused student=%1 lifecycle=%2")
                                .arg(entry.studentId)
                                .arg(static_cast<int>(state().lifecycle));
    return false;
  }
  // The edit is made on a copy and emitted as a new state; the current state is not altered in
  // place.
  GroupAttendanceEntries draft = state().draft;
  for (auto& [studentId, current] : draft) {
    if (studentId != entry.studentId) continue;
    current = entry;
    emitDraft(std::move(draft));
    return true;
  }
  qWarning().noquote() << QStringLiteral("[GroupAttendanceEditor] change_refused student=%1 not_in_lesson")
                              .arg(entry.studentId);
  return false;
}

// Matches the scanned text exactly against code, phone or id, and the first student in list order
// wins. The draft entry is marked present through updateEntry, so a scan is stored only by the
// next save.
GroupAttendanceScanResult GroupAttendanceEditorCubit::scanStudent(const QString& scannedText) {
  if (!isEditable()) return GroupAttendanceScanResult::notEditable();
  const QString text = scannedText.trimmed();
  // An empty text would otherwise match the first student whose code or phone is empty.
  if (text.isEmpty()) return GroupAttendanceScanResult::notInRoster();
  for (const Student& student : state().students) {
    if (student.code != text && student.phone != text && student.id != text) continue;
    const GroupAttendanceEntry* entry = findAttendanceEntry(state().draft, student.id);
    if (!entry) return GroupAttendanceScanResult::notInRoster();
    // Reported apart and without an emit, so scanning the same student twice changes nothing the
    // second time.
    if (entry->status == GroupAttendanceStatus::present) return GroupAttendanceScanResult::alreadyAttended(student);
    // The update replaces the state, and with it the roster `student` lies in.
    const Student scanned = student;
    updateEntry(entry->copyWith({.status = GroupAttendanceStatus::present}));
    return GroupAttendanceScanResult::markedAttended(scanned);
  }
  return GroupAttendanceScanResult::notInRoster();
}

// Reaches every entry of the draft, including students hidden by the current search or status
// filter.
void GroupAttendanceEditorCubit::setAll(GroupAttendanceStatus status) {
  if (!isEditable()) return;
  GroupAttendanceEntries draft = state().draft;
  for (auto& item : draft) item.second = item.second.copyWith({.status = status});
  emitDraft(std::move(draft));
}

void GroupAttendanceEditorCubit::search(const QString& text) { emit(state().copyWith({.query = text})); }

// None removes the filter. Like the search, this only affects what is shown and is therefore
// allowed in every lifecycle state.
void GroupAttendanceEditorCubit::filterByStatus(std::optional<GroupAttendanceStatus> status) {
  emit(state().copyWith({.statusFilter = status}));
}

// Does nothing when the lesson has no exam; enableSessionExam has to come first.
void GroupAttendanceEditorCubit::updateSessionExam(std::optional<int> maxScore, std::optional<QString> name) {
  if (!isEditable() || !state().sessionExam) return;
  emit(state().copyWith(
      {.failure = std::nullopt, .sessionExam = state().sessionExam->copyWith(maxScore, std::move(name))}));
}

// An exam that already exists is left as it is, so a repeated call cannot wipe its name or
// maximum.
void GroupAttendanceEditorCubit::enableSessionExam() {
  if (!isEditable() || state().sessionExam) return;
  emit(state().copyWith({.failure = std::nullopt, .sessionExam = SessionExam::empty()}));
}

// Clears the exam results of all entries together with the exam, in one emit, so no state in
// between shows scores without an exam. The persisted exam stays, which lets isDirty see the
// removal and cancelEditing undo it.
void GroupAttendanceEditorCubit::disableSessionExam() {
  if (!isEditable()) return;
  GroupAttendanceEntries draft = state().draft;
  for (auto& item : draft) item.second = item.second.copyWith({.examScore = std::nullopt, .examNotTaken = false});
  emit(state().copyWith({.draft = std::move(draft), .failure = std::nullopt, .sessionExam = std::nullopt}));
}

void GroupAttendanceEditorCubit::startEditing() {
  if (state().lifecycle != EditorLifecycle::saved) return;
  emit(state().copyWith({.lifecycle = EditorLifecycle::editing}));
}

// Restores entries, exam and follow-up drafts to their stored values, while search and filter
// stay. A new draft, or one whose first save failed, cannot be cancelled because no saved version
// exists to return to.
void GroupAttendanceEditorCubit::cancelEditing() {
  const GroupAttendanceEditorState& current = state();
  const bool canCancel = current.lifecycle == EditorLifecycle::editing ||
                         (current.lifecycle == EditorLifecycle::error && current.failedWhileUpdating);
  if (!canCancel) return;
  QMap<QString, DailyFollowUpDraft> drafts;
  for (auto it = current.followUpDrafts.cbegin(); it != current.followUpDrafts.cend(); ++it)
    drafts.insert(it.key(), it.value().reverted());
  emit(current.copyWith({.lifecycle = EditorLifecycle::saved,
                         .draft = current.persisted,
                         .failure = std::nullopt,
                         .failedWhileUpdating = false,
                         .sessionExam = current.persistedSessionExam,
                         .followUpDrafts = std::move(drafts)}));
}

void GroupAttendanceEditorCubit::approveExit() { emit(state().copyWith({.exitApproved = true})); }

// Order matters: merge with the stored rows, store the attendance, then save and reload the
// follow-ups. A failed attendance save stops before the follow-ups are touched.
void GroupAttendanceEditorCubit::save() {
  if (!isEditable() || !sessionId_) return;
  // Must be read before the emit below changes the lifecycle. After a failed update the flag is
  // still true, so a retry counts as an update again; after a failed first save it is false and
  // the retry is a first save.
  const bool isUpdate = state().lifecycle == EditorLifecycle::editing ||
                        (state().lifecycle == EditorLifecycle::error && state().failedWhileUpdating);
  emit(state().copyWith({.lifecycle = isUpdate ? EditorLifecycle::updating : EditorLifecycle::saving,
                         .failure = std::nullopt,
                         .failedWhileUpdating = isUpdate}));
  const QString sessionId = *sessionId_;
  // The rows may have changed since the draft was read (a sync pull, another
  // page): only what the teacher changed here is laid over them, so a save
  // never writes back an older rating, note or status of another student.
  GroupAttendanceEntries toSave = state().draft;
  if (const Result<GroupAttendanceWorkspace> stored = load_->call(groupId_, sessionId); stored) {
    for (auto& [studentId, mine] : toSave) {
      const GroupAttendanceEntry* base = findAttendanceEntry(state().persisted, studentId);
      const GroupAttendanceEntry* theirs = findAttendanceEntry(stored->entries, studentId);
      // The merge needs both the entry as read and the row as stored now. If either is missing,
      // there is nothing to compare with and the draft entry goes out as it is.
      if (base && theirs) mine = attendanceMergedEntry(*base, mine, *theirs);
    }
  }
  if (isClosed()) return;
  SaveGroupAttendance::Params params{sessionId, groupId_, {}, state().sessionExam};
  params.entries.reserve(toSave.size());
  for (const auto& item : toSave) params.entries.push_back(item.second);
  const Result<Unit> saved = save_->call(params);
  if (isClosed()) return;
  // The state still holds the teacher's own draft and the old persisted entries, not the merged
  // ones, so a retry merges afresh against the rows stored by then.
  if (!saved) {
    emit(state().copyWith({.lifecycle = EditorLifecycle::error, .failure = saved.error(), .failedWhileUpdating = isUpdate}));
    return;
  }
  // The attendance is stored; a follow-up failure is shown, not a reason to stay busy.
  std::optional<Failure> followUpFailure;
  std::optional<DailyFollowUpDraftBundle> reloaded;
  const Result<Unit> followUpsSaved =
      attendanceFollowUpStep<Unit>([&] { return followUps_->save(sessionId, state().followUpDrafts); });
  if (!followUpsSaved) {
    followUpFailure = followUpsSaved.error();
  } else {
    // The drafts are read again only after their save succeeded; reading them after a failed one
    // would replace the teacher's unsaved input.
    Result<DailyFollowUpDraftBundle> bundle =
        attendanceFollowUpStep<DailyFollowUpDraftBundle>([&] { return followUps_->load(sessionId); });
    if (bundle)
      reloaded = std::move(*bundle);
    else
      followUpFailure = bundle.error();
  }
  if (isClosed()) return;
  // The merged entries become both draft and persisted. The editor thus shows values taken over
  // from the store, and the entries and the exam compare as unchanged.
  GroupAttendanceEditorState::Changes changes{.lifecycle = EditorLifecycle::saved,
                                              .draft = toSave,
                                              .persisted = toSave,
                                              .failure = followUpFailure,
                                              .failedWhileUpdating = false,
                                              .persistedSessionExam = state().sessionExam};
  // Without a reload the follow-up fields and drafts stay as they were in the state, next to the
  // failure shown.
  if (reloaded) {
    changes.followUpFields = std::move(reloaded->fields);
    changes.followUpDrafts = std::move(reloaded->drafts);
  }
  emit(state().copyWith(changes));
}

}  // namespace quorvi
