#pragma once

// The recorder and repository over the lesson account of the attendance
// editor's tests: group "g" (Ali s1, Badr s2, Camil s3) with lesson "L1" at
// 10:00 in workspace "ws1", private lesson "P1" of Ali at 09:00; now is
// 2024-03-10 12:00, Cairo.
#include "features/attendance/data/attendance_repository_impl.h"
#include "features/attendance/data/attendance_scan_context_loader.h"
#include "features/attendance/data/attendance_session_recorder.h"
#include "core/database/daos/student_dao.h"
#include "features/students/data/student_model.h"

#include "../groups/group_attendance_test_support.h"

#include <stdexcept>

namespace quorvi::testing {

class ThrowingReminders final : public SessionNotificationScheduler {
public:
  void reconcile(const Session&) override {
    // Counted before the throw, so a test can tell that the reminder step was reached.
    ++calls;
    throw std::runtime_error("reminder store unavailable");
  }
  void cancel(const QString&) override {}
  int calls = 0;
};

class AttendanceRecorderFixture : public AttendanceAccountFixture {
public:
  void SetUp() override {
    AttendanceAccountFixture::SetUp();
    recorder = makeRecorder(session, &reminders);
    loader = std::make_unique<AttendanceScanContextLoader>(c());
    attendanceRepository = std::make_unique<AttendanceRepositoryImpl>(
        AttendanceRepositoryImpl::Dependencies{.db = &c(), .loader = loader.get(), .recorder = recorder.get()});
  }

  // The gate and the scheduler are kept by address, so both must stay alive while the recorder is
  // in use.
  std::unique_ptr<AttendanceSessionRecorder> makeRecorder(const WorkspaceSessionService& gate,
                                                          SessionNotificationScheduler* notifications) {
    return std::make_unique<AttendanceSessionRecorder>(AttendanceSessionRecorder::Dependencies{
        .db = &c(),
        .dues = &dues,
        .cloudBackup = &backup,
        .parentPortal = &portal,
        .notifications = notifications,
        .sessionsSync = lessonSync.get(),
        .outbox = &db->workspaceOutboxDao(),
        .session = &gate,
        .now = clock.fn()});
  }

  /// The stored student with its open groups.
  Student student(const QString& id) {
    // The id must belong to a stored student, because the row is dereferenced below without a
    // check.
    const std::optional<StudentData> row = c().dao<StudentDao>().getStudentById(id);
    QStringList groups;
    // A membership with a leaving date is skipped, so a student who has left every group comes
    // back with an empty group list.
    for (const SqlRow& r : c().query("SELECT group_id FROM group_members WHERE student_id = ? AND left_at IS NULL", {id}))
      groups << r.at(0).toText();
    return StudentModel::fromDrift(*row, groups);
  }

  QString lessonStatus(const QString& id) {
    return c().scalar("SELECT status FROM sessions WHERE id = ?", {id})->toText();
  }
  // Meant for queries that yield a row even on empty tables, as COUNT(*) does.
  qint64 count(const char* sql) { return c().scalar(sql)->toInt64(); }

  // Members are destroyed in reverse order, so the repository goes before the loader and recorder
  // it points to.
  std::unique_ptr<AttendanceSessionRecorder> recorder;
  std::unique_ptr<AttendanceScanContextLoader> loader;
  std::unique_ptr<AttendanceRepositoryImpl> attendanceRepository;
};

}  // namespace quorvi::testing
