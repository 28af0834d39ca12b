/*
 * Builds a quick attendance screen whose use cases all work on one in-memory repository that the
 * test fills beforehand and inspects afterwards. Opening the screen wires the repository, the
 * homework writer and the fixed clock into use cases, and these into the state holder the screen
 * is given. A recorded mark is written back into the repository's sessions, so the next lookup
 * shows it. The screen's callbacks point back into the fixture, so the fixture has to outlive the
 * screen.
 */
#pragma once

// A quick attendance screen over the real scan state holder and an
// in-memory repository of one student's lessons.
#include "features/attendance/domain/attendance_use_cases.h"
#include "features/attendance/domain/session_homework_writer.h"
#include "features/attendance/presentation/bloc/attendance_scan_cubit.h"
#include "features/attendance/presentation/pages/quick_attendance_screen.h"

#include "attendance_log_test_support.h"
#include "attendance_screens_test_support.h"

#include <memory>

namespace quorvi::testing {

class ScanLessonsRepository final : public AttendanceRepository {
public:
  std::vector<Student> students;
  std::vector<AttendanceScanSession> sessions;
  std::vector<QString> recorded;
  std::optional<Failure> recordFailure;

  Result<std::vector<AttendanceRecord>> getTodayAttendanceLog() override { return std::vector<AttendanceRecord>{}; }
  Result<std::vector<AttendanceRecord>> getAllAttendanceLog() override { return std::vector<AttendanceRecord>{}; }
  // The student is ignored, so whoever is scanned gets the same sessions; the searches below
  // likewise return the whole list for any text.
  Result<std::vector<AttendanceScanSession>> getStudentScanSessions(const Student&) override { return sessions; }
  Result<std::vector<Student>> searchStudentByPhone(const QString&) override { return students; }
  Result<std::vector<Student>> searchStudentByName(const QString&) override { return students; }
  // Matches either code or id, and the first student in list order wins. No match is a successful
  // result holding an empty optional, not a failure.
  Result<std::optional<Student>> getStudentByBarcode(const QString& text) override {
    for (const Student& s : students)
      if (s.code == text || s.id == text) return std::optional<Student>(s);
    return std::optional<Student>();
  }
  Result<Unit> recordAttendance(const Student&, const std::optional<QString>& sessionId, const std::optional<QString>&,
                                const QString&) override {
    // Checked before anything is stored, so a refused mark leaves both the recorded list and the
    // sessions unchanged.
    if (recordFailure) return std::unexpected(*recordFailure);
    // A mark without a session is kept as a null string, so the list still counts one entry per
    // successful mark.
    recorded.push_back(sessionId.value_or(QString()));
    // The passed status is ignored: a mark sent as absent would also turn the matching session to
    // attended.
    for (auto& s : sessions)
      if (sessionId && s.session.id == *sessionId) s.attendanceStatus = QStringLiteral("attended");
    return Unit{};
  }
};

class NoHomeworkWriter final : public SessionHomeworkWriter {
public:
  void saveHomeworkStatus(const QString&, HomeworkStatus, const QString&) override {}
};

struct QuickAttendanceFixture {
  explicit QuickAttendanceFixture(QDateTime now) : clock(std::move(now)) {
    repo.students = {attendanceStudent(QStringLiteral("1"), QStringLiteral("Mona Adel"))};
  }

  // Callbacks the test supplies are kept and empty ones get a default, but the clock is
  // overwritten in every case.
  std::unique_ptr<QuickAttendanceScreen> open(QuickAttendanceScreen::Services services = {}) {
    AttendanceScanCubit::Dependencies deps;
    deps.scanBarcode = std::make_shared<ScanBarcodeUseCase>(repo);
    deps.resolveScan = std::make_shared<ResolveAttendanceScanUseCase>(repo, clock.fn());
    deps.recordAttendance = std::make_shared<RecordAttendanceUseCase>(repo);
    deps.recordHomework = std::make_shared<RecordSessionHomeworkUseCase>(homework);
    deps.now = clock.fn();
    services.now = clock.fn();
    if (!services.cameraAvailable) services.cameraAvailable = [] { return false; };
    // The default search answers at once, without a dialog, with the student who is first at that
    // moment. The list must not be empty by then, because front() on an empty vector is undefined.
    if (!services.showSearch)
      services.showSearch = [this](QWidget*, std::function<void(const Student&)> chosen) { chosen(repo.students.front()); };
    QuickAttendanceScreen::Navigation nav;
    // Routes are collected in order instead of being opened, so a test can compare them.
    nav.push = [this](const QString& to) { pushed.append(to); };
    return std::make_unique<QuickAttendanceScreen>(std::make_shared<AttendanceScanCubit>(std::move(deps)), nav,
                                                   std::move(services));
  }

  FixedClock clock;
  ScanLessonsRepository repo;
  NoHomeworkWriter homework;
  QStringList pushed;
};

}  // namespace quorvi::testing
