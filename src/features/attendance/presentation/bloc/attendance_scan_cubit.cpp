/*
 * Takes one scan at a time from a code or a chosen student through lookup, classification and
 * marking, and emits a state at each step. A busy flag is raised when a run starts, and each run
 * ends through finish(), which lowers it; a path that skipped finish() would block later scans
 * until a reset. The recent scans live in a member and are copied into the states, so the list
 * outlasts any single state.
 */
#include "features/attendance/presentation/bloc/attendance_scan_cubit.h"

#include "features/attendance/domain/attendance_use_cases.h"
#include "features/sessions/domain/session.h"

#include <utility>

namespace quorvi {

AttendanceScanCubit::AttendanceScanCubit(Dependencies dependencies)
    : SafeEmitMixin<Cubit<AttendanceScanState>>(AttendanceScanReady{}), deps_(std::move(dependencies)),
      guard_([this] { return deps_.now(); }) {
  // The guard's clock looks up deps_.now when it is called, so the default set here reaches it
  // too.
  if (!deps_.now) deps_.now = [] { return QDateTime::currentDateTime(); };
}

// True means the code was taken up, even if the lookup then failed or found nobody. False means it
// was ignored, and no state was emitted.
bool AttendanceScanCubit::scanStudentBarcode(const QString& rawCode) {
  const QString code = rawCode.trimmed();
  // Busy comes before the guard: a code dropped while busy is not remembered.
  if (code.isEmpty() || busy_ || !guard_.shouldAccept(code)) return false;
  busy_ = true;
  // Kept until the mark is written, so that markPresent can tie the mark to this code.
  scannedCode_ = code;
  emit(AttendanceScanSearching{recentScans_});
  const Result<std::optional<Student>> found = deps_.scanBarcode->call(code);
  if (!found) {
    // The guard has already noted the code; taking it back lets the same card be tried again after
    // a failed lookup.
    guard_.forget(code);
    finish(AttendanceScanError{found.error().message(), recentScans_});
    return true;
  }
  if (!found->has_value()) {
    guard_.forget(code);
    finish(AttendanceScanStudentNotFound{code, recentScans_});
    return true;
  }
  resolveStudent(**found);
  return true;
}

void AttendanceScanCubit::finish(AttendanceScanState outcome) {
  // Cleared before the outcome is told: a listener may act on it at once
  // (the USB tab's auto-record marks from the Resolved state).
  busy_ = false;
  emit(std::move(outcome));
}

void AttendanceScanCubit::selectStudent(const Student& student) {
  if (busy_) return;
  busy_ = true;
  // Otherwise a mark for a student picked by hand would be tied to the code scanned before.
  scannedCode_.clear();
  emit(AttendanceScanSearching{recentScans_});
  resolveStudent(student);
}

// Callers must have set busy_ and emitted the searching state; both paths here end in finish().
void AttendanceScanCubit::resolveStudent(const Student& student) {
  const Result<AttendanceScanResolution> resolution = deps_.resolveScan->call(student);
  if (!resolution) {
    finish(AttendanceScanError{resolution.error().message(), recentScans_});
    return;
  }
  std::optional<StudentFinanceIndicator> indicator = loadIndicator(student.id);
  // With several active lessons there is no primary, so the homework status stays empty until
  // selectSession supplies one.
  std::optional<HomeworkStatus> homework = resolution->primary ? resolution->primary->homeworkStatus : std::nullopt;
  finish(AttendanceScanResolved{*resolution, std::nullopt, std::move(indicator), homework, recentScans_});
}

// The figures are an extra: a missing reader and a failed read both give nothing, and neither
// turns the scan into an error.
std::optional<StudentFinanceIndicator> AttendanceScanCubit::loadIndicator(const QString& studentId) const {
  if (!deps_.financeIndicator) return std::nullopt;
  Result<std::optional<StudentFinanceIndicator>> figures = deps_.financeIndicator(studentId);
  if (!figures) return std::nullopt;
  return std::move(*figures);
}

void AttendanceScanCubit::selectSession(const AttendanceScanSession& session) {
  const auto* resolved = std::get_if<AttendanceScanResolved>(&state());
  if (!resolved) return;
  // Works on a copy, since emit replaces the state that resolved points into. The homework status
  // has to change with the lesson, or the previous lesson's value would be shown for the new one.
  AttendanceScanResolved next = *resolved;
  next.selectedSession = session;
  next.homeworkStatus = session.homeworkStatus;
  next.recentScans = recentScans_;
  emit(std::move(next));
}

void AttendanceScanCubit::markPresent(const AttendanceScanSession& session) {
  const auto* resolved = std::get_if<AttendanceScanResolved>(&state());
  if (!resolved || busy_) return;
  // Marking is refused without a new state when the student is disabled, has no lesson today or
  // has only an upcoming one.
  const AttendanceScanResolutionType type = resolved->resolution.type;
  if (type != AttendanceScanResolutionType::activeSession &&
      type != AttendanceScanResolutionType::multipleActiveSessions &&
      type != AttendanceScanResolutionType::endedToday)
    return;
  busy_ = true;
  // This local copy is needed because emit replaces the state behind resolved. The student
  // reference below points into the copy, so it stays valid until the function ends.
  const AttendanceScanRecording recording{resolved->resolution, session, resolved->financeIndicator,
                                          resolved->homeworkStatus, recentScans_};
  emit(recording);
  const Student& student = recording.resolution.student;
  const Result<Unit> written = deps_.recordAttendance->call(
      RecordAttendanceParams{student, session.session.id, std::nullopt, SessionStatus::kAttended});
  if (!written) {
    finish(AttendanceScanError{written.error().message(), recentScans_});
    return;
  }
  const QDateTime now = deps_.now();
  // Read again after the write, so the success state does not repeat figures loaded before the
  // mark.
  std::optional<StudentFinanceIndicator> indicator = loadIndicator(student.id);
  recentScans_.insert(recentScans_.begin(), AttendanceRecentScan{student, now});
  // Each mark adds one entry, so dropping one from the end is enough to keep the limit. A student
  // marked twice is listed twice.
  if (recentScans_.size() > static_cast<std::size_t>(kMaxRecentScans)) recentScans_.pop_back();
  // Only the latest mark made from a code is remembered: after A and then B are marked, A is no
  // longer reported. A mark for a student picked by hand leaves the entry as it was.
  if (!scannedCode_.isEmpty()) markedByCode_ = std::make_pair(scannedCode_, AttendanceRecentScan{student, now});
  if (deps_.recordMeaningfulAction) deps_.recordMeaningfulAction();
  finish(AttendanceScanSuccess{student, session, now, std::move(indicator), recording.homeworkStatus, recentScans_});
}

std::optional<AttendanceRecentScan> AttendanceScanCubit::alreadyRecordedFor(const QString& rawCode) const {
  // Trimmed as in scanStudentBarcode, because the stored code is the trimmed one.
  if (!markedByCode_ || markedByCode_->first != rawCode.trimmed()) return std::nullopt;
  return markedByCode_->second;
}

namespace {

/// The student and lesson a state names, for a homework save.
struct AttendanceScanHomeworkTarget {
  // The ids are copies, so a target stays usable after the state it was read from is replaced.
  QString studentId;
  QString sessionId;
};

std::optional<AttendanceScanHomeworkTarget> attendanceScanHomeworkTarget(const AttendanceScanState& state) {
  if (const auto* s = std::get_if<AttendanceScanResolved>(&state)) {
    const std::optional<AttendanceScanSession>& lesson = s->currentSession();
    if (!lesson) return std::nullopt;
    return AttendanceScanHomeworkTarget{s->resolution.student.id, lesson->session.id};
  }
  if (const auto* s = std::get_if<AttendanceScanRecording>(&state))
    return AttendanceScanHomeworkTarget{s->resolution.student.id, s->session.session.id};
  if (const auto* s = std::get_if<AttendanceScanSuccess>(&state))
    return AttendanceScanHomeworkTarget{s->student.id, s->session.session.id};
  // The remaining states name no student and lesson together, so there is nothing to save homework
  // for.
  return std::nullopt;
}

}  // namespace

// False covers both a state without a target and a failed save, and the shown state is left alone
// in either case. True means the value was stored, even when the screen has moved on and is not
// updated.
bool AttendanceScanCubit::setHomeworkStatus(HomeworkStatus status) {
  const std::optional<AttendanceScanHomeworkTarget> target = attendanceScanHomeworkTarget(state());
  if (!target) return false;
  if (!deps_.recordHomework->call(target->sessionId, target->studentId, status)) return false;
  // The state may have moved on while saving: the saved value is shown
  // only where the current state still names the same student and lesson.
  const std::optional<AttendanceScanHomeworkTarget> current = attendanceScanHomeworkTarget(state());
  if (!current || current->studentId != target->studentId || current->sessionId != target->sessionId) return true;
  std::visit(
      [&](const auto& s) {
        using S = std::decay_t<decltype(s)>;
        // The branch is compiled only for the three states that carry a homework status. Copying
        // the whole state leaves its other fields as they were.
        if constexpr (std::is_same_v<S, AttendanceScanResolved> || std::is_same_v<S, AttendanceScanRecording> ||
                      std::is_same_v<S, AttendanceScanSuccess>) {
          S next = s;
          next.homeworkStatus = status;
          emit(std::move(next));
        }
      },
      state());
  return true;
}

// Only the busy flag and the state are reset; the recent scans, the guard and the last mark made
// by code are kept.
void AttendanceScanCubit::reset() {
  busy_ = false;
  emit(AttendanceScanReady{recentScans_});
}

}  // namespace quorvi
