#pragma once

#include "core/error/failures.h"
#include "features/daily_followup/domain/daily_follow_up_draft.h"
#include "features/daily_followup/domain/follow_up_field_config.h"
#include "features/groups/domain/attendance/attendance_editor_lifecycle.h"
#include "features/groups/domain/attendance/clearable.h"
#include "features/groups/domain/attendance/group_attendance_summary.h"
#include "features/groups/domain/attendance/group_attendance_workspace.h"
#include "features/groups/domain/attendance/session_exam.h"
#include "features/sessions/domain/session.h"
#include "features/students/domain/student.h"

#include <QMap>
#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

/// The attendance editor of one lesson. Value-equal over all fields.
struct GroupAttendanceEditorState {
  AttendanceEditorLifecycle lifecycle = AttendanceEditorLifecycle::loading;
  std::optional<Session> session;
  /// In display order.
  std::vector<Student> students;
  /// The entries being edited, in the students' order.
  GroupAttendanceEntries draft;
  /// The entries as stored (as loaded or as last saved).
  GroupAttendanceEntries persisted;
  QString query;
  std::optional<GroupAttendanceStatus> statusFilter;
  std::optional<Failure> failure;
  bool failedWhileUpdating = false;
  std::optional<QString> subjectName;
  bool exitApproved = false;
  std::optional<SessionExam> sessionExam;
  std::optional<SessionExam> persistedSessionExam;
  std::vector<FollowUpFieldConfig> followUpFields;
  QMap<QString, DailyFollowUpDraft> followUpDrafts;

  /// The fields copyWith may change. `statusFilter`, `failure` and the two
  /// exams can be cleared by an explicit none; the others only replaced.
  struct Changes {
    std::optional<AttendanceEditorLifecycle> lifecycle;
    std::optional<GroupAttendanceEntries> draft;
    std::optional<GroupAttendanceEntries> persisted;
    std::optional<QString> query;
    Clearable<GroupAttendanceStatus> statusFilter;
    Clearable<Failure> failure;
    std::optional<bool> failedWhileUpdating;
    std::optional<bool> exitApproved;
    Clearable<SessionExam> sessionExam;
    Clearable<SessionExam> persistedSessionExam;
    std::optional<std::vector<FollowUpFieldConfig>> followUpFields;
    std::optional<QMap<QString, DailyFollowUpDraft>> followUpDrafts;
  };
  [[nodiscard]] GroupAttendanceEditorState copyWith(const Changes& changes) const;

  /// The students whose draft status matches the filter and whose name
  /// holds the trimmed search text in any letter case, in list order.
  [[nodiscard]] std::vector<Student> visibleStudents() const;
  [[nodiscard]] int recitationRecordedCount() const;
  [[nodiscard]] GroupAttendanceSummary summary() const;
  /// Anything differs from what is stored: an entry, the exam or a
  /// follow-up draft. A change set back is clean again.
  [[nodiscard]] bool isDirty() const;

  friend bool operator==(const GroupAttendanceEditorState&, const GroupAttendanceEditorState&) = default;
};

}  // namespace quorvi
