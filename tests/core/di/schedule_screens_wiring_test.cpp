// The schedule screens' entries of the account scope.
#include "core/di/injection_container.h"
#include "features/schedule/data/print/weekly_schedule_pdf_service.h"
#include "features/schedule/data/print/weekly_schedule_print_repository_impl.h"
#include "features/schedule/domain/repositories/weekly_schedule_print_repository.h"
#include "features/schedule/domain/usecases/print_weekly_schedule.h"
#include "features/schedule/presentation/bloc/schedule_cubit.h"
#include "features/schedule/presentation/bloc/weekly_schedule_cubit.h"

#include "di_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using testing::settle;

class ScheduleScreensWiringTest : public testing::DiFixture {};

TEST_F(ScheduleScreensWiringTest, OneWeeklyTimetablePerScopeClosedWithIt) {
  open(QStringLiteral("u1"));
  std::shared_ptr<WeeklyScheduleCubit> weekly = sl().getShared<WeeklyScheduleCubit>();
  EXPECT_EQ(sl().getShared<WeeklyScheduleCubit>(), weekly);
  weekly->loadSchedules();
  // The timetable is read on the account's read worker and lands later.
  QElapsedTimer waited;
  waited.start();
  while (loadedSchedulesOf(weekly->state()) == nullptr && waited.elapsed() < 10'000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  const auto* loaded = loadedSchedulesOf(weekly->state());
  ASSERT_NE(loaded, nullptr) << "read through the account's read worker";
  EXPECT_TRUE(loaded->empty());
  // A schedule form's state holder is new on every request.
  std::unique_ptr<ScheduleCubit> a = sl().create<ScheduleCubit>();
  std::unique_ptr<ScheduleCubit> b = sl().create<ScheduleCubit>();
  EXPECT_NE(a.get(), b.get());
  EXPECT_EQ(a->state(), ScheduleState{});
  EXPECT_EQ(a->state().durationMinutes, 60);
  EXPECT_EQ(a->state().currency, QStringLiteral("EGP"));

  ASSERT_FALSE(settle(disposeUserScope()));
  EXPECT_TRUE(weekly->isClosed());
}

TEST_F(ScheduleScreensWiringTest, PrintingGoesThroughTheWeeklySchedulePdf) {
  open(QStringLiteral("u1"));
  // The dialog itself is not opened here; the PDF tests print to a file.
  EXPECT_NE(dynamic_cast<WeeklySchedulePrintRepositoryImpl*>(&sl().get<WeeklySchedulePrintRepository>()), nullptr);
  EXPECT_TRUE(sl().isRegistered<WeeklySchedulePdfService>());
  EXPECT_TRUE(sl().isRegistered<PrintWeeklySchedule>());
}

}  // namespace
}  // namespace quorvi
