// The account scope's quick-attendance entries: one repository and recorder,
// a new state holder at every request, and a card scanned through them to a
// stored mark.
#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "features/attendance/data/attendance_repository_impl.h"
#include "features/attendance/data/attendance_session_recorder.h"
#include "features/attendance/domain/attendance_use_cases.h"
#include "features/attendance/presentation/bloc/attendance_scan_cubit.h"

#include "../../core/di/di_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

class AttendanceScanRegistrationTest : public testing::DiFixture {};

TEST_F(AttendanceScanRegistrationTest, SharesTheRepositoryAndGivesANewStateHolderAtEachRequest) {
  // Each test opens its account first, before it asks the locator for anything.
  open(u"u1"_s);
  ServiceLocator& locator = sl();
  AttendanceRepository& repository = locator.get<AttendanceRepository>();
  // The repository is asked for by its interface; the cast checks which implementation was
  // registered behind it.
  EXPECT_NE(dynamic_cast<AttendanceRepositoryImpl*>(&repository), nullptr);
  // Equal addresses from two requests show that one shared object is handed out.
  EXPECT_EQ(&locator.get<AttendanceRepository>(), &repository);
  EXPECT_EQ(&locator.get<AttendanceSessionRecorder>(), &locator.get<AttendanceSessionRecorder>());
  EXPECT_EQ(&locator.get<SearchStudentByNameUseCase>(), &locator.get<SearchStudentByNameUseCase>());
  EXPECT_TRUE(locator.isRegistered<SearchStudentByPhoneUseCase>());

  const auto first = locator.create<AttendanceScanCubit>();
  const auto second = locator.create<AttendanceScanCubit>();
  // Both holders are alive here, so different addresses really mean two objects and not one
  // address used again.
  EXPECT_NE(first.get(), second.get());
  EXPECT_TRUE(std::holds_alternative<AttendanceScanReady>(first->state()));
}

TEST_F(AttendanceScanRegistrationTest, ACardScannedThroughTheScopeMarksTheRunningLesson) {
  open(u"u1"_s);
  DatabaseConnection& c = sl().get<AppDatabase>().connection();
  // The row is written through the scope's own connection, so the repository behind the cubit
  // finds the card.
  c.execute("INSERT INTO students (id, teacher_id, name, code) VALUES ('s1', '1', 'Ali', 'CARD-1')");
  // Ten minutes ago, but never before today's start: a scan only looks at
  // today's lessons, so just after midnight the lesson begins at the day's start.
  const QDateTime now = QDateTime::currentDateTime();
  // At 09:00 this gives 08:50. At 00:05, ten minutes back would be 23:55 yesterday, so 00:00 is
  // taken instead. Either way the 60-minute lesson is still running.
  const QDateTime started = std::max(now.addSecs(-600), now.date().startOfDay());
  // The session names its student directly and has no group, which makes it a private lesson.
  c.execute("INSERT INTO sessions (id, teacher_id, student_id, scheduled_at, duration_minutes, status) "
            "VALUES ('p1', '1', 's1', ?, 60, 'scheduled')",
            {started});
  const auto cubit = sl().create<AttendanceScanCubit>();
  // The line end after the code is trimmed away, so the text matches the stored CARD-1.
  ASSERT_TRUE(cubit->scanStudentBarcode(u"CARD-1\r\n"_s));
  const auto* resolved = std::get_if<AttendanceScanResolved>(&cubit->state());
  ASSERT_NE(resolved, nullptr) << cubit->state().index();
  ASSERT_EQ(resolved->resolution.type, AttendanceScanResolutionType::activeSession);
  // The resolved pointer looks into the cubit's state, which this call replaces; it must not be
  // used afterwards.
  cubit->markPresent(*resolved->resolution.primary);
  const auto* success = std::get_if<AttendanceScanSuccess>(&cubit->state());
  // When the mark fails, the message of the error state is printed, which tells the reason at
  // once.
  ASSERT_NE(success, nullptr) << (std::holds_alternative<AttendanceScanError>(cubit->state())
                                      ? std::get<AttendanceScanError>(cubit->state()).message.toStdString()
                                      : std::string());
  // Read straight from the table, so the mark is known to be stored and not just shown by the
  // cubit.
  EXPECT_EQ(c.scalar("SELECT status FROM sessions WHERE id = 'p1'")->toText(), u"attended"_s);
  const Result<std::vector<AttendanceRecord>> log = sl().get<AttendanceRepository>().getTodayAttendanceLog();
  ASSERT_TRUE(log.has_value());
  ASSERT_EQ(log->size(), 1u);
  EXPECT_EQ(log->front().studentName, u"Ali"_s);
}

}  // namespace
}  // namespace quorvi
