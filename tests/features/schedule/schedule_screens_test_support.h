/*
 * Gives screen tests a database, state holders and small builders for groups, students, slots and
 * lessons. Groups and students are written twice, as a row for the foreign keys and as an entry in
 * the list their state holder reads, while slots exist only as rows and agenda lessons only in a
 * list. Nothing seeded reaches the state holders until loadAll() runs, so a test seeds, sets the
 * language, loads and then builds its screen. The planner gets a new sessions bloc per screen but
 * shares the other state holders and the lesson list with the fixture.
 */
#pragma once

// The schedule screens over a real account database: the weekly state
// holder on the real DAO (removals recorded), a groups state holder on a
// recording repository, a students state holder on a fixed list and a
// sessions state holder on an in-memory lesson list.
#include "core/database/daos/recurring_schedules_dao.h"
#include "core/preferences/locale_notifier.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/motion/reduce_motion.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/schedule/data/repositories/unavailable_weekly_schedule_print_repository.h"
#include "features/schedule/domain/usecases/print_weekly_schedule.h"
#include "features/schedule/presentation/bloc/weekly_schedule_cubit.h"
#include "features/schedule/presentation/pages/schedule_screen.h"
#include "features/schedule/presentation/views/weekly_schedule_view.h"
#include "features/sessions/domain/session_use_cases.h"
#include "features/sessions/domain/sessions_repository.h"
#include "features/sessions/presentation/bloc/sessions_bloc.h"
#include "features/students/presentation/bloc/students_cubit.h"

#include "../groups/groups_cubit_test_support.h"
#include "daos/lesson_fixture.h"

#include <QApplication>
#include <QSettings>

#include <memory>
#include <optional>
#include <vector>

namespace quorvi::testing {

// Changes state of the whole process, which stays until the next call, so a test calls it before
// each screen it builds. The order matters inside too: the theme is made from the notifier's
// locale, so the locale must be set first.
inline void useScheduleLanguage(const char* lang, bool dark = false) {
  AppFonts::registerBundledFonts();
  // Keeps a picture from being taken in the middle of an animation.
  ReduceMotion::setEnabled(true);
  localeNotifier().setValue(QLocale(QString::fromLatin1(lang)));
  // Only the exact text "ar" turns the layout right to left; a longer form such as "ar_EG" would
  // leave it left to right.
  QApplication::setLayoutDirection(QString::fromLatin1(lang) == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
  ThemeApplier::apply(*qApp, AppTheme::forLocale(localeNotifier().value(), dark));
}

/// The day's lessons from a list; a set failure answers every read.
class ListedSessionsRepository final : public SessionsRepository {
public:
  // Matches on the calendar date and ignores the time of day: asking for 18 March 00:00 also finds
  // a lesson at 21:30. Lessons come back in list order, unsorted, and a day without any is an
  // empty success.
  Result<std::vector<Session>> getSessionsByDate(const QDateTime& date) override {
    // Noted before the failure check, so failed reads are recorded as well.
    reads << date.date();
    if (failure) return failed<std::vector<Session>>(DatabaseFailure(*failure));
    std::vector<Session> out;
    for (const Session& s : lessons) {
      if (s.scheduledAt.date() == date.date()) out.push_back(s);
    }
    return out;
  }
  ResultStream<std::vector<Session>> watchSessionsByDate(const QDateTime&) override { return {}; }
  // An unknown id is a success holding no session, not a failure. Like the other reads below, it
  // consults neither `lessons` nor `failure`.
  Result<std::optional<Session>> getSessionById(const QString&) override { return std::optional<Session>(); }
  Result<std::vector<Session>> getSessionsByStudent(const QString&, bool, bool, const std::optional<QDateTime>&,
                                                    const std::optional<QDateTime>&) override {
    return std::vector<Session>{};
  }
  Result<std::vector<Session>> getScheduledGroupSessionsWithoutAttendance(const QString&, const QDateTime&,
                                                                          const QDateTime&) override {
    return std::vector<Session>{};
  }
  // This and the two updates report success but leave `lessons` as it was, so a screen that reads
  // again after a write sees the old list.
  Result<Unit> addSession(const Session&) override { return Unit{}; }
  Result<Unit> updateSession(const Session&) override { return Unit{}; }
  Result<Unit> updateSessionStatus(const QString&, const QString&, const std::optional<int>&,
                                   const std::optional<QString>&, const std::optional<bool>&) override {
    return Unit{};
  }
  Result<std::vector<Session>> getUnrecordedPastSessions() override { return std::vector<Session>{}; }
  ResultStream<std::vector<Session>> watchUnrecordedSessions() override { return {}; }

  std::vector<Session> lessons;
  // The message handed to DatabaseFailure. It stays in force until it is reset.
  std::optional<QString> failure;
  QList<QDate> reads;
};

/// Hands out a fixed student list.
class ListedStudents final : public UseCase<std::vector<Student>, NoParams> {
public:
  Result<std::vector<Student>> call(const NoParams&) override { return students; }
  std::vector<Student> students;
};

// Builds a session with just the fields the agenda tests vary; the others, such as sessionType,
// keep the defaults of Session. Absent minutes mean a lesson without a stored length.
inline Session agendaLesson(const QString& id, const QDateTime& at, std::optional<int> minutes,
                            const QString& status = QStringLiteral("scheduled"),
                            std::optional<QString> group = std::nullopt, std::optional<QString> student = std::nullopt) {
  Session s;
  s.id = id;
  s.scheduledAt = at;
  s.durationMinutes = minutes;
  s.status = status;
  s.groupId = std::move(group);
  s.studentId = std::move(student);
  return s;
}

class ScheduleScreensFixture : public LessonFixture {
protected:
  void SetUp() override {
    LessonFixture::SetUp();
    // The settings go to a file in the test's own directory, so the user's real settings are
    // neither read nor changed.
    settings = std::make_unique<QSettings>(dir.filePath(QStringLiteral("schedule.ini")), QSettings::IniFormat);
    WeeklyScheduleCubit::Dependencies deps;
    deps.settings = settings.get();
    // Generating lessons and inserting slots do nothing here, and stopping a slot only notes its
    // id in `stopped`. The DAO below is real, so the weekly view still reads the rows addSlot()
    // writes.
    deps.generateSessionsForMonth = [] {};
    deps.stopRecurringSchedule = [this](const QString& id) { stopped << id; };
    deps.insertSchedule = [](const RecurringSchedulesCompanion&) { return QString(); };
    deps.dao = &c().dao<RecurringSchedulesDao>();
    deps.clock = clock.fn();
    weekly = std::make_shared<WeeklyScheduleCubit>(std::move(deps));
    // The harness is kept as a member because addScheduleGroup() fills its repository after the
    // cubit has been built.
    groupsEnv = std::make_unique<GroupsCubitHarness>();
    groups = std::make_shared<GroupsCubit>(groupsEnv->dependencies());
    studentList = std::make_shared<ListedStudents>();
    StudentsCubit::Dependencies studentDeps;
    studentDeps.getAllStudents = studentList;
    students = std::make_shared<StudentsCubit>(std::move(studentDeps));
    lessons = std::make_shared<ListedSessionsRepository>();
    print = std::make_shared<PrintWeeklySchedule>(std::make_shared<UnavailableWeeklySchedulePrintRepository>());
    // Clears a mode that an earlier test in the same process may have left behind.
    WeeklyScheduleView::resetLastMode();
  }

  /// A group row (for the foreign key) that the groups state holder lists too.
  void addScheduleGroup(const QString& id, const QString& name, std::optional<QString> color = std::nullopt) {
    c().execute("INSERT INTO student_groups (id, teacher_id, name, created_at) VALUES (?, '1', ?, ?)",
                {id, name, at(2024, 1, 1)});
    // The colour goes only into the listed group; the row above is written without one.
    StudentGroup g = sampleGroup(id, name);
    g.color = std::move(color);
    groupsEnv->repository->groups.push_back(g);
  }
  void addScheduleStudent(const QString& id, const QString& name) {
    // An id that already has a row keeps that row and its name, but the student is still appended
    // to the list below.
    c().execute("INSERT OR IGNORE INTO students (id, teacher_id, name) VALUES (?, '1', ?)", {id, name});
    Student s;
    s.id = id;
    s.name = name;
    studentList->students.push_back(s);
  }
  // The owner is a group or a student, and its row must exist first. `group` has no default, so a
  // private slot has to pass std::nullopt for it.
  void addSlot(const QString& id, int day, const QString& start, int minutes, std::optional<QString> group,
               std::optional<QString> student = std::nullopt) {
    c().execute("INSERT INTO recurring_schedules (id, teacher_id, group_id, student_id, day_of_week, start_time, "
                "duration_minutes, starts_on) VALUES (?, '1', ?, ?, ?, ?, ?, ?)",
                {id, group, student, day, start, minutes, at(2024, 1, 1)});
  }
  // Call it again after each seeding: the state holders keep what they loaded last and do not
  // watch the tables or lists.
  void loadAll() {
    weekly->loadSchedules();
    groups->loadGroups();
    students->loadStudents();
  }

  /// A sessions state holder over the listed lessons.
  [[nodiscard]] std::unique_ptr<SessionsBloc> makeSessionsBloc() {
    SessionsBloc::Dependencies deps;
    // The use cases work on the fixture's own repository, so it must outlive the bloc, and a
    // failure or lesson set after the bloc is built still affects its later reads.
    deps.getSessionsByDate = std::make_shared<GetSessionsByDate>(*lessons);
    deps.getStudentSessions = std::make_shared<GetStudentSessions>(*lessons);
    deps.addSession = std::make_shared<AddSession>(*lessons);
    deps.updateSessionStatus = std::make_shared<UpdateSessionStatus>(*lessons);
    deps.updateSession = std::make_shared<UpdateSessionUseCase>(*lessons);
    // No lessons are generated from slots, so the agenda shows exactly what the test listed.
    deps.ensureMaterialized = [](const QDateTime&, const QDateTime&) {};
    return std::make_unique<SessionsBloc>(std::move(deps));
  }

  /// The planner's services over the fixture, on `clock`.
  [[nodiscard]] ScheduleScreen::Dependencies plannerDependencies(std::function<QDateTime()> clock) {
    ScheduleScreen::Dependencies deps;
    deps.sessions = makeSessionsBloc();
    deps.students = students;
    deps.groups = groups;
    deps.weekly = weekly;
    // The parameter hides the fixture's own `clock`. The screen follows the one passed in, while
    // the weekly state holder stays on the fixture's clock given in SetUp().
    deps.clock = std::move(clock);
    return deps;
  }

  // Declared before `weekly`, which holds a plain pointer to it: members are destroyed in reverse
  // order, so the settings go last.
  std::unique_ptr<QSettings> settings;
  std::shared_ptr<WeeklyScheduleCubit> weekly;
  std::unique_ptr<GroupsCubitHarness> groupsEnv;
  std::shared_ptr<GroupsCubit> groups;
  std::shared_ptr<ListedStudents> studentList;
  std::shared_ptr<StudentsCubit> students;
  std::shared_ptr<ListedSessionsRepository> lessons;
  std::shared_ptr<PrintWeeklySchedule> print;
  QStringList stopped;
};

}  // namespace quorvi::testing
