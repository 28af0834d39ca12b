/*
 * Drives the group form the way a user would: a test stores schedules, opens the page, fills the
 * form and reads back what the page asked for. services() is where the two sides meet, since its
 * callbacks write into the fixture's recording fields and take their answers from its optional
 * ones. Picker answers must therefore be set before the page asks. open() has to come before
 * cubit(), notice() and fill(), which go through the page it creates. Deferred loading runs on a
 * manual scheduler, so it happens when the test advances it.
 */
#pragma once

// The create and edit group page over a real schedule table, a groups state
// holder with recording fakes, the real recurring conflict check, and
// pickers and a conflict question the test answers.
#include "core/database/daos/recurring_schedules_dao.h"
#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "features/groups/presentation/bloc/create_group_cubit.h"
#include "features/groups/presentation/pages/create_group_screen.h"
#include "features/schedule/domain/services/conflict_detector.h"
#include "features/schedule/domain/services/recurring_session_conflict_checker.h"

#include "../../core/database/daos/lesson_fixture.h"
#include "groups_screen_test_support.h"

#include <QLineEdit>

#include <any>
#include <memory>
#include <optional>

namespace quorvi::testing {

class CreateGroupFixture : public LessonFixture {
protected:
  void SetUp() override {
    LessonFixture::SetUp();
    useGroupsLanguage("en");
    // A Wednesday.
    clock.set(at(2026, 3, 18, 10, 30));
    // The harness has its own clock, so both are set to the same instant; otherwise the groups
    // state holder and the form would disagree about today.
    h.clock.set(at(2026, 3, 18, 10, 30));
    groups = std::make_shared<GroupsCubit>(h.dependencies());
    // The teacher id "1" is the one addSchedule() stores, so the inserted schedules belong to the
    // teacher the detector looks at.
    detector = std::make_unique<ConflictDetector>(ConflictDetector::Dependencies{&c(), [] { return QStringLiteral("1"); }});
    checker = std::make_unique<RecurringSessionConflictChecker>(*detector);
  }
  void TearDown() override {
    // The page goes first because it was given the groups state holder, which is closed next, and
    // the base fixture is torn down last.
    page.reset();
    groups->close();
    LessonFixture::TearDown();
  }

  void addSchedule(const QString& id, const std::optional<QString>& group, const std::optional<QString>& student,
                   int day, const QString& start, int minutes = 60) {
    c().execute("INSERT INTO recurring_schedules (id, teacher_id, group_id, student_id, day_of_week, start_time, "
                "duration_minutes, starts_on, is_active) VALUES (?, '1', ?, ?, ?, ?, ?, ?, 1)",
                {id, group, student, day, start, minutes, at(2026, 1, 1)});
  }

  CreateGroupServices services() {
    CreateGroupServices s;
    s.schedules = &c().dao<RecurringSchedulesDao>();
    s.checkConflicts = [this](const QDateTime& from, const std::vector<WeeklyScheduleSlot>& slots, const QDateTime& to,
                              const QString& teacher, const QSet<QString>& excluded) {
      ++checks;
      windows.push_back({from, to});
      lastExcluded = excluded;
      // Runs after the call is recorded and before the real check, so a test can act while the
      // check is still under way.
      if (duringCheck) duringCheck();
      return checker->check(from, slots, to, teacher, excluded);
    };
    s.askConflicts = [this](QWidget*, const RecurringConflictCheckResult& result, std::function<void(bool)> answer) {
      asked.push_back(result);
      if (conflictAnswer) {
        // With conflictAnswer set the question is answered inside the call. Left empty, the
        // callback is kept in pendingAnswer and the question stays open until the test calls it.
        answer(*conflictAnswer);
      } else {
        pendingAnswer = std::move(answer);
      }
    };
    s.pickers.pickTime = [this](QWidget*, QTime initial, const QString&, GroupFormPickers::TimeAnswer answer) {
      timePickerStarts.push_back(initial);
      answer(timeAnswer);
    };
    s.pickers.pickDate = [this](QWidget*, QDate initial, QDate first, QDate last, GroupFormPickers::DateAnswer answer) {
      datePickerCalls.push_back({initial, first, last});
      answer(dateAnswer);
    };
    s.clock = clock.fn();
    s.defer = loads.scheduler();
    return s;
  }

  /// Opens the page (edit mode with a group), its schedules loaded.
  CreateGroupForm& open(std::optional<StudentGroup> group = std::nullopt, bool load = true) {
    page = std::make_unique<CreateGroupScreen>(groups, std::move(group), services(), [this](std::any result) {
      closes.push_back(std::move(result));
      return true;
    });
    page->resize(900, 1400);
    // Zero milliseconds is enough to run what is already due. With load false it stays queued,
    // which shows the page before its schedules arrive.
    if (load) loads.advance(std::chrono::milliseconds(0));
    return *page->view()->form();
  }

  CreateGroupCubit& cubit() { return page->view()->cubit(); }
  AppSnackBarNotice* notice() { return AppSnackBarHost::of(page.get()).current(); }
  QString noticeText() { return notice() ? notice()->message() : QString(); }

  /// A filled form: name, price and days with times.
  void fill(const QString& name, const QString& price, std::vector<std::pair<QString, QTime>> days) {
    CreateGroupForm& form = *page->view()->form();
    form.nameController()->setText(name);
    form.priceController()->setText(price);
    for (const auto& [day, time] : days) {
      // The day is switched on before its start time is set. Nothing is submitted here.
      cubit().toggleDay(day, true);
      cubit().updateStartTime(day, time);
    }
  }

  GroupsCubitHarness h;
  std::shared_ptr<GroupsCubit> groups;
  std::unique_ptr<ConflictDetector> detector;
  std::unique_ptr<RecurringSessionConflictChecker> checker;
  ManualDelayScheduler loads;
  std::unique_ptr<CreateGroupScreen> page;

  int checks = 0;
  std::vector<std::pair<QDateTime, QDateTime>> windows;
  QSet<QString> lastExcluded;
  std::function<void()> duringCheck;
  std::vector<RecurringConflictCheckResult> asked;
  std::optional<bool> conflictAnswer;
  std::function<void(bool)> pendingAnswer;
  std::optional<QTime> timeAnswer;
  std::vector<QTime> timePickerStarts;
  std::optional<QDate> dateAnswer;
  struct DateCall {
    QDate initial, first, last;
  };
  std::vector<DateCall> datePickerCalls;
  std::vector<std::any> closes;
};

inline bool closedWithTrue(const std::vector<std::any>& closes) {
  // The type is checked first because any_cast to a value throws on another type. Two closes fail
  // as well, even if both carry true.
  return closes.size() == 1 && closes[0].type() == typeid(bool) && std::any_cast<bool>(closes[0]);
}

}  // namespace quorvi::testing
