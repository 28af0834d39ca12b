/*
 * Checks the students cubit by comparing two lists of text: the states it emits, rendered by
 * describe(), and the calls its fakes receive, kept in one recorder. Without a read worker the
 * cubit does its work inside the call, so most tests assert right after it. Overlaps are staged
 * with one-shot hooks that run test code in the middle of a roster or figures read. Two tests use
 * a real read worker instead, so they have to turn the event loop before a roster lands. A table
 * of cases covers filters and sorting, and the last group covers when the month's figures are
 * asked for, kept or dropped.
 */
#include "features/students/presentation/bloc/students_cubit.h"

#include "core/database/database_connection.h"
#include "core/database/database_read_worker.h"
#include "core/database/services/finance_revision_service.h"
#include "features/finance/domain/repositories/finance_read_repository.h"
#include "features/students/domain/bulk_student_add_result.h"

#include "finance_reads_stub.h"
#include "test_support.h"


#include <QScopeGuard>
#include <QTest>

#include <gtest/gtest.h>

#include <condition_variable>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>

namespace quorvi {
namespace {

using testing::FixedClock;

const QString kEditedText = QStringLiteral("تم تعديل بيانات الطالب بنجاح");
const QString kRemovedText = QStringLiteral("تم حذف الطالب بنجاح");
// Given to the fakes as a failure and expected back unchanged in the error state, so the cubit
// must not reword it.
const QString kReadFailed = QStringLiteral("فشل في جلب الطلاب: disk I/O error");

/// Holds the worker's reads until the test lets them through.
class ReadGate {
public:
  // Holds back reads that reach pass() from now on. A read that has already gone through is not
  // affected.
  void close() {
    std::lock_guard lock(mutex_);
    open_ = false;
  }
  void open() {
    {
      // The flag changes under the lock, so a reader between its check and its wait cannot miss
      // the change. The notification comes after the lock is released, which lets a woken reader
      // take it straight away.
      std::lock_guard lock(mutex_);
      open_ = true;
    }
    opened_.notify_all();
  }
  /// On the worker's thread: returns once the gate is open.
  void pass() {
    std::unique_lock lock(mutex_);
    // The condition is checked before waiting and again on each wake-up, so an open gate does not
    // block and a spurious wake-up does not let a read through.
    opened_.wait(lock, [this] { return open_; });
  }

private:
  std::mutex mutex_;
  std::condition_variable opened_;
  // Open at the start, so a first load runs through without the test touching the gate.
  bool open_ = true;
};

/// Every use case and the finance reads, answering what the test sets and
/// writing one line per call into one list.
struct StudentsCubitRecorder {
  QStringList calls;
  std::vector<Student> students;
  std::optional<Failure> readFailure;
  std::optional<Failure> writeFailure;
  // Runs once, in the middle of the next roster read, after the call is recorded and before the
  // answer is chosen. It lets a test close or change things while the cubit is waiting.
  std::function<void()> duringRead;
  StudentFinanceIndicators figures;
  std::optional<Failure> figuresFailure;
  std::function<void()> duringFigures;
  // Depth of figures requests now running, with the highest depth seen beside it. A request
  // started from inside another would bring the maximum to 2.
  int figuresRunning = 0;
  int mostFiguresAtOnce = 0;
  std::vector<StudentParams> updated;
};

/// A use case answering through the given function.
template <class T, class P>
class AnsweringUseCase final : public UseCase<T, P> {
public:
  explicit AnsweringUseCase(std::function<Result<T>(const P&)> answer) : answer_(std::move(answer)) {}
  Result<T> call(const P& params) override { return answer_(params); }

private:
  std::function<Result<T>(const P&)> answer_;
};

// Stands in for the finance reads. The hook runs before the failure and the figures are looked at,
// so whatever it sets already counts for the request that is running.
class RecordingFinanceReads final : public testing::FinanceReadsStub {
public:
  explicit RecordingFinanceReads(StudentsCubitRecorder& r) : r_(r) {}
  Result<StudentFinanceIndicators> getStudentIndicators(int month, const QStringList& ids, int year,
                                                        std::optional<QDateTime> asOf) override {
    // Writes month, year and ids, for example "getStudentIndicators(2/2026,s1,s2)". A given asOf
    // would add ",asOf", so the expected lines without it also check that the cubit passes none.
    r_.calls << QStringLiteral("getStudentIndicators(%1/%2,%3%4)")
                    .arg(month)
                    .arg(year)
                    .arg(ids.join(u','), asOf ? QStringLiteral(",asOf") : QString());
    r_.mostFiguresAtOnce = std::max(r_.mostFiguresAtOnce, ++r_.figuresRunning);
    // The hook is emptied before it is called. If it leads to another request, that one finds no
    // hook and the two cannot recurse without end.
    if (r_.duringFigures) std::exchange(r_.duringFigures, nullptr)();
    --r_.figuresRunning;
    if (r_.figuresFailure) return failed<StudentFinanceIndicators>(*r_.figuresFailure);
    StudentFinanceIndicators answer;
    for (const QString& id : ids) {
      const auto it = r_.figures.find(id);
      // An id without prepared figures still gets an entry, with nothing but the id filled in. The
      // answer therefore has one entry per id asked for, so a roster of two gives "figures=2" even
      // when the test prepared one.
      answer[id] = it != r_.figures.end() ? it->second : StudentFinanceIndicator{.studentId = id};
    }
    return answer;
  }

private:
  StudentsCubitRecorder& r_;
};

Student rosterStudent(const QString& id, const QString& name) {
  Student s;
  s.id = id;
  s.teacherId = QStringLiteral("1");
  s.name = name;
  s.paymentType = student_values::kMonthly;
  // The number in the id sets the creation day, counted from 1 January 2026: s1 is created on the
  // 2nd and s3 on the 4th. Sorting by creation time thus follows the ids unless a test clears the
  // field.
  s.createdAt = QDateTime(QDate(2026, 1, 1), QTime(9, 0)).addDays(id.mid(1).toInt());
  return s;
}

// What remains is worked out here, so 300 due with 100 paid leaves 200. The status is taken as
// given and is not derived from the amounts.
StudentFinanceIndicator figuresOf(const QString& id, qint64 due, qint64 paid, PaymentStatus status) {
  return StudentFinanceIndicator{.studentId = id,
                                 .amount = due,
                                 .paid = paid,
                                 .remaining = due - paid,
                                 .status = status};
}

QString idsOf(const std::vector<Student>& students) {
  QStringList ids;
  for (const Student& s : students) ids << s.id;
  return ids.join(u',');
}

// The three states without a list are handled first, because the pointer to the loaded part is
// then used without a check. That part is there for a plain loaded state and for a success alike,
// so both go through the same text and differ in their first word. The ids are those of the whole
// roster, not of the filtered list.
QString describe(const StudentsState& state) {
  if (std::holds_alternative<StudentsInitial>(state)) return QStringLiteral("Initial");
  if (std::holds_alternative<StudentsLoading>(state)) return QStringLiteral("Loading");
  if (const auto* e = std::get_if<StudentsError>(&state)) return QStringLiteral("Error(%1)").arg(e->message);
  const StudentsLoaded& l = *loadedStudentsOf(state);
  QString text = QStringLiteral("[%1] q=%2 status=%3 enrol=%4 grade=%5 group=%6 pay=%7 fin=%8 sort=%9")
                     .arg(idsOf(l.students), l.searchQuery.value_or(QStringLiteral("∅")), l.filterStatus,
                          l.filterEnrollmentType, l.filterGrade.value_or(QStringLiteral("∅")),
                          l.filterGroupId.value_or(QStringLiteral("∅")), l.filterPaymentType, l.filterFinancialStatus)
                     .arg(int(l.sortBy));
  // Missing figures show as "∅" and present ones by their count, so "not loaded" and "loaded but
  // empty" read differently.
  text += l.financeByStudentId ? QStringLiteral(" figures=%1").arg(l.financeByStudentId->size())
                               : QStringLiteral(" figures=∅");
  if (l.isLoadingFinance) text += QStringLiteral(" loadingFigures");
  if (const auto* s = std::get_if<StudentOperationSuccess>(&state)) return QStringLiteral("Success(%1)").arg(s->message) + text;
  return QStringLiteral("Loaded") + text;
}

const QString kDefaults = QStringLiteral(" q=∅ status=all enrol=all grade=∅ group=∅ pay=all fin=all sort=0");

class StudentsCubitTest : public ::testing::Test {
protected:
  // Sets the process time zone before a test of the suite runs, since the month asked for depends
  // on local time. The fixed clock's 22:30 UTC is 00:30 of the next day in Cairo, which turns
  // January into February.
  static void SetUpTestSuite() {
    qputenv("TZ", "Africa/Cairo");
    tzset();
  }

  void SetUp() override {
    r.students = {rosterStudent(QStringLiteral("s1"), QStringLiteral("Sara")),
                  rosterStudent(QStringLiteral("s2"), QStringLiteral("Omar"))};
    cubit = std::make_unique<StudentsCubit>(dependencies());
    // The subscription starts after construction and the initial state is not sent to it, so the
    // recorded list begins with the first change.
    subscription = cubit->listen([this](const StudentsState& s) { states << describe(s); });
  }

  // Builds a cubit that reads on the calling thread, as no read worker is set. Tests that need a
  // worker, or no finance reads, take this set and change it. The answers capture the fixture, so
  // a cubit built from them must not outlive it.
  StudentsCubit::Dependencies dependencies() {
    StudentsCubit::Dependencies deps;
    deps.getAllStudents = std::make_shared<AnsweringUseCase<std::vector<Student>, NoParams>>(
        [this](const NoParams&) -> Result<std::vector<Student>> {
          r.calls << QStringLiteral("getAllStudents");
          if (r.duringRead) std::exchange(r.duringRead, nullptr)();
          if (r.readFailure) return failed<std::vector<Student>>(*r.readFailure);
          return r.students;
        });
    deps.updateStudent =
        std::make_shared<AnsweringUseCase<Unit, StudentParams>>([this](const StudentParams& params) -> Result<Unit> {
          r.calls << QStringLiteral("updateStudent(%1)").arg(params.student.id);
          // The parameters are kept before the outcome is chosen, so a write that is made to fail
          // is recorded too.
          r.updated.push_back(params);
          return r.writeFailure ? failed<Unit>(*r.writeFailure) : Result<Unit>(Unit{});
        });
    deps.deleteStudent = std::make_shared<AnsweringUseCase<Unit, QString>>([this](const QString& id) -> Result<Unit> {
      r.calls << QStringLiteral("deleteStudent(%1)").arg(id);
      return r.writeFailure ? failed<Unit>(*r.writeFailure) : Result<Unit>(Unit{});
    });
    deps.finance = std::make_shared<RecordingFinanceReads>(r);
    deps.revisions = &revisions;
    deps.clock = clock.fn();
    return deps;
  }

  /// Loads the roster, then forgets what that recorded.
  void loaded() {
    cubit->loadStudents();
    states.clear();
    r.calls.clear();
  }

  // Also serves a success state, as that contains the loaded part. The reference belongs to the
  // current state and should not be kept across a call that emits another one.
  [[nodiscard]] const StudentsLoaded& shown() const {
    const StudentsLoaded* l = loadedStudentsOf(cubit->state());
    EXPECT_NE(l, nullptr);
    return *l;
  }

  // The recorder, the feed and the clock come before the cubit, so they are still there while it
  // is destroyed.
  StudentsCubitRecorder r;
  FinanceRevisionService revisions;
  // 22:30 UTC on 31 January is already 1 February in Cairo.
  FixedClock clock{QDateTime(QDate(2026, 1, 31), QTime(22, 30), Qt::UTC)};
  std::unique_ptr<StudentsCubit> cubit;
  Subscription subscription;
  QStringList states;
};

// One roster read and no figures request: the default filters and sort do not depend on money, so
// nothing is asked of the finance reads.
TEST_F(StudentsCubitTest, AFirstLoadShowsLoadingThenTheRosterWithFreshFilters) {
  EXPECT_TRUE(std::holds_alternative<StudentsInitial>(cubit->state()));
  cubit->loadStudents();
  EXPECT_EQ(states, QStringList({QStringLiteral("Loading"), QStringLiteral("Loaded[s1,s2]") + kDefaults +
                                                                QStringLiteral(" figures=∅")}));
  EXPECT_EQ(r.calls, QStringList({QStringLiteral("getAllStudents")}));
}

TEST_F(StudentsCubitTest, ARefreshOfAShownListEmitsNoLoadingAndKeepsSearchFiltersAndSort) {
  loaded();
  cubit->search(QStringLiteral("sa"));
  cubit->filterByStatus(QStringLiteral("active"));
  cubit->setSortBy(StudentSortOption::nameDesc);
  states.clear();
  r.students.push_back(rosterStudent(QStringLiteral("s3"), QStringLiteral("Salma")));
  cubit->loadStudents();
  EXPECT_EQ(states, QStringList({QStringLiteral(
                        "Loaded[s1,s2,s3] q=sa status=active enrol=all grade=∅ group=∅ pay=all fin=all sort=1 "
                        "figures=∅")}));
  // The state keeps the three students, while the filtered view applies the search. "sa" matches
  // Sara and Salma but not Omar, and by name descending Sara comes before Salma, which gives
  // s1,s3.
  EXPECT_EQ(idsOf(shown().filteredStudents()), QStringLiteral("s1,s3"));
}

// The retry passes through loading again, unlike a refresh, because the error state has no list
// that could stay on screen.
TEST_F(StudentsCubitTest, AFailedLoadShowsTheFailureAndARetryLoads) {
  r.readFailure = DatabaseFailure(kReadFailed);
  cubit->loadStudents();
  r.readFailure.reset();
  cubit->loadStudents();
  EXPECT_EQ(states, QStringList({QStringLiteral("Loading"), QStringLiteral("Error(%1)").arg(kReadFailed),
                                 QStringLiteral("Loading"),
                                 QStringLiteral("Loaded[s1,s2]") + kDefaults + QStringLiteral(" figures=∅")}));
}

// On the read worker: a first load shows loading until the roster lands; a
// reload keeps the shown list (and the filters set meanwhile) until then; a
// failed read is the error state; an edit reloads at once; the close drops
// a read in flight.
TEST_F(StudentsCubitTest, OnTheReadWorkerTheRosterLandsThroughTheEventLoop) {
  // The order of these locals matters. The gate is declared before the worker and outlives it,
  // while the guard is declared after the worker and runs before the worker's last reference here
  // goes. A waiting read is thus let through before the worker is joined.
  ReadGate gate;
  auto worker = std::make_shared<DatabaseReadWorker>([] { return DatabaseConnection::inMemory(); });
  // A test that stops early must not leave a lane waiting: the worker's end joins it.
  const auto reopen = qScopeGuard([&gate] { gate.open(); });
  std::optional<Failure> workerFailure;
  // Gone once the worker has let go of the last read (run or skipped), after
  // anything it sends back is posted.
  std::weak_ptr<const int> lastRead;
  StudentsCubit::Dependencies deps = dependencies();
  deps.readWorker = worker;
  // The outer function runs on the test's thread when a load starts and the returned one runs on
  // the worker. Roster and failure are copied in between, so later changes to the recorder neither
  // race with the read nor alter its answer. The gate is shared by reference, as it has its own
  // lock.
  deps.rosterRead = [&]() -> std::function<Result<std::vector<Student>>(DatabaseConnection&)> {
    r.calls << QStringLiteral("rosterRead");
    const std::vector<Student> roster = r.students;
    const std::optional<Failure> failure = workerFailure;
    // A token owned by the returned function alone. When the worker destroys that function the
    // weak pointer expires, which tells the test that the read is over even if its result was
    // dropped.
    auto held = std::make_shared<const int>(0);
    lastRead = held;
    return [&gate, roster, failure, held](DatabaseConnection&) -> Result<std::vector<Student>> {
      gate.pass();
      if (failure) return failed<std::vector<Student>>(*failure);
      return roster;
    };
  };
  auto async = std::make_unique<StudentsCubit>(std::move(deps));
  QStringList seen;
  auto sub = async->listen([&](const StudentsState& s) { seen << describe(s); });
  auto loadedOf = [&] { return loadedStudentsOf(async->state()); };

  async->loadStudents();
  // The result can land only through the event loop, which has not run yet, so loading is certain
  // to be the state here however fast the worker is.
  EXPECT_EQ(seen, QStringList{QStringLiteral("Loading")});
  ASSERT_TRUE(QTest::qWaitFor([&] { return loadedOf() != nullptr; }));
  EXPECT_EQ(seen.last(), QStringLiteral("Loaded[s1,s2]") + kDefaults + QStringLiteral(" figures=∅"));
  // The app's path never reads through the use case on this thread.
  EXPECT_FALSE(r.calls.contains(QStringLiteral("getAllStudents")));

  // With the gate shut the reload stays in flight, which gives the search a moment to act on the
  // old list. When the gate opens, the third student must arrive without undoing the search made
  // in the meantime.
  gate.close();
  r.students.push_back(rosterStudent(QStringLiteral("s3"), QStringLiteral("Salma")));
  seen.clear();
  async->loadStudents();
  async->search(QStringLiteral("sa"));
  EXPECT_EQ(idsOf(loadedOf()->students), QStringLiteral("s1,s2"));
  gate.open();
  ASSERT_TRUE(QTest::qWaitFor([&] { return loadedOf()->students.size() == 3; }));
  EXPECT_EQ(loadedOf()->searchQuery, QStringLiteral("sa"));
  EXPECT_FALSE(seen.contains(QStringLiteral("Loading")));

  // An edit's outcome is in the state when the call returns (its callers
  // read it there), the roster reloaded with it.
  async->editStudent(r.students[0]);
  ASSERT_TRUE(std::holds_alternative<StudentOperationSuccess>(async->state()));
  EXPECT_EQ(std::get<StudentOperationSuccess>(async->state()).message, kEditedText);
  // The edit brought its roster on this thread, so no worker read is left to wait for.
  EXPECT_FALSE(async->isReadingRoster());

  workerFailure = DatabaseFailure(kReadFailed);
  async->loadStudents();
  ASSERT_TRUE(QTest::qWaitFor([&] { return std::holds_alternative<StudentsError>(async->state()); }));
  EXPECT_EQ(std::get<StudentsError>(async->state()).message, kReadFailed);

  // The state is an error at this point, so the next load goes to loading. The cubit is closed
  // while that read is held at the gate, and opening the gate then lets the read finish for a
  // cubit that no longer wants it.
  workerFailure.reset();
  gate.close();
  async->loadStudents();
  async->close();
  gate.open();
  EXPECT_TRUE(QTest::qWaitFor([&] { return lastRead.expired(); }, 10000)) << "the worker kept the read";
  // Whatever the read sent back is queued by now: run it.
  testing::processEvents();
  // Still loading, the state at the time of the close. The roster that came back afterwards was
  // dropped.
  EXPECT_TRUE(std::holds_alternative<StudentsLoading>(async->state()));
}

// The worker tells an unchanged roster apart, so that a reload of the one
// shown changes nothing here; a roster an edit brought on this thread, or
// figures shown, are still replaced by the read as before.
TEST_F(StudentsCubitTest, AnUnchangedRosterFromTheWorkerLeavesTheShownStateAlone) {
  auto worker = std::make_shared<DatabaseReadWorker>([] { return DatabaseConnection::inMemory(); });
  StudentsCubit::Dependencies deps = dependencies();
  deps.readWorker = worker;
  // Copies the roster at the time the load starts, so a test chooses what the worker returns by
  // setting the recorder before the reload.
  deps.rosterRead = [&]() -> std::function<Result<std::vector<Student>>(DatabaseConnection&)> {
    return [roster = r.students](DatabaseConnection&) -> Result<std::vector<Student>> { return roster; };
  };
  auto async = std::make_unique<StudentsCubit>(std::move(deps));
  QStringList seen;
  auto sub = async->listen([&](const StudentsState& s) { seen << describe(s); });
  // Starts a read and turns the event loop until the cubit no longer counts one as running. The
  // result is false if the wait times out.
  auto reload = [&] {
    async->loadStudents();
    return QTest::qWaitFor([&] { return !async->isReadingRoster(); });
  };
  ASSERT_TRUE(reload());
  const std::vector<Student> first = r.students;

  seen.clear();
  ASSERT_TRUE(reload());
  // The second read equals the roster already shown, so no state is emitted, not even one with the
  // same content.
  EXPECT_TRUE(seen.isEmpty()) << "the same roster: nothing to tell";

  // An edit reads on this thread; a later read equal to the earlier worker
  // roster must still replace what the edit brought.
  r.students[0].name = QStringLiteral("Renamed");
  async->editStudent(r.students[0]);
  ASSERT_EQ(loadedStudentsOf(async->state())->students[0].name, QStringLiteral("Renamed"));
  async->search(QStringLiteral("a"));  // a plain list again, the edit's roster in it
  // The worker now returns the same roster as in its last read, but the list on screen holds the
  // renamed student. Comparing with the earlier worker roster alone would call this unchanged and
  // leave the wrong name shown.
  r.students = first;
  seen.clear();
  ASSERT_TRUE(reload());
  EXPECT_EQ(loadedStudentsOf(async->state())->students, first);
  EXPECT_EQ(seen.size(), 1);

  // Shown figures are dropped by a reload, unchanged roster or not.
  async->setSortBy(StudentSortOption::highestDue);
  ASSERT_TRUE(loadedStudentsOf(async->state())->financeByStudentId.has_value());
  // Back to a sort that needs no figures, which are kept for now. With a due sort still on, the
  // reload would ask for them again and the drop could not be seen.
  async->setSortBy(StudentSortOption::nameAsc);
  ASSERT_TRUE(loadedStudentsOf(async->state())->financeByStudentId.has_value());
  ASSERT_TRUE(reload());
  EXPECT_FALSE(loadedStudentsOf(async->state())->financeByStudentId.has_value());
}

TEST_F(StudentsCubitTest, AnEditAndARemovalPassThroughLoadingToTheirSuccessTexts) {
  loaded();
  cubit->search(QStringLiteral("o"));
  cubit->filterByGrade(QStringLiteral("الصف الأول"));
  states.clear();
  Student edited = r.students[1];
  edited.name = QStringLiteral("Omar Ali");
  // The fake write does not change the roster, so the test puts the edited student there itself.
  // That is what the reload after the write finds. The same goes for the erased student before the
  // removal.
  r.students[1] = edited;
  cubit->editStudent(edited);
  r.students.erase(r.students.begin());
  cubit->removeStudent(QStringLiteral("s1"));

  const QString filters = QStringLiteral(" q=o status=all enrol=all grade=الصف الأول group=∅ pay=all fin=all sort=0 figures=∅");
  EXPECT_EQ(states, QStringList({QStringLiteral("Loading"),
                                 QStringLiteral("Success(%1)[s1,s2]").arg(kEditedText) + filters,
                                 QStringLiteral("Loading"), QStringLiteral("Success(%1)[s2]").arg(kRemovedText) + filters}));
  // Each write comes before its own read, so the list shown with the success text already reflects
  // the change.
  EXPECT_EQ(r.calls, QStringList({QStringLiteral("updateStudent(s2)"), QStringLiteral("getAllStudents"),
                                  QStringLiteral("deleteStudent(s1)"), QStringLiteral("getAllStudents")}));
  ASSERT_EQ(r.updated.size(), 1U);
  EXPECT_EQ(r.updated[0].student, edited);
}

// The failure takes the place of the list, and the calls end with the refused delete. A reload at
// this point would cover the error text with a roster.
TEST_F(StudentsCubitTest, AFailedWriteShowsItsTextAndDoesNotReload) {
  loaded();
  const QString denied = WorkspacePermissionFailure::constantMessage();
  r.writeFailure = WorkspacePermissionFailure::instance();
  cubit->removeStudent(QStringLiteral("s1"));
  EXPECT_EQ(states, QStringList({QStringLiteral("Loading"), QStringLiteral("Error(%1)").arg(denied)}));
  EXPECT_EQ(r.calls, QStringList({QStringLiteral("deleteStudent(s1)")}));
}

// There is no earlier list to take filters from, so the success state starts from the defaults and
// brings the roster with it.
TEST_F(StudentsCubitTest, AWriteFromAnUnloadedStateEndsWithTheDefaultFilters) {
  cubit->editStudent(r.students[0]);
  EXPECT_EQ(states, QStringList({QStringLiteral("Loading"),
                                 QStringLiteral("Success(%1)[s1,s2]").arg(kEditedText) + kDefaults +
                                     QStringLiteral(" figures=∅")}));
}

// The initial state has no filters to change. The calls stay empty as well, so even the two
// choices that need figures send no request from here.
TEST_F(StudentsCubitTest, SettersDoNothingUntilTheRosterIsLoaded) {
  cubit->search(QStringLiteral("x"));
  cubit->filterByStatus(QStringLiteral("active"));
  cubit->filterByFinancialStatus(QStringLiteral("due"));
  cubit->setSortBy(StudentSortOption::highestDue);
  cubit->clearFilters();
  EXPECT_TRUE(states.isEmpty());
  EXPECT_TRUE(r.calls.isEmpty());
}

// ---- The filter and sort pipeline -----------------------------------------

struct PipelineCase {
  // Becomes part of the test's name, so it is made of letters and digits and has to be unique in
  // the table.
  const char* name;
  // Applies the filters and sorts of the case to a cubit that has already loaded, in the order in
  // which a user would choose them.
  std::function<void(StudentsCubit&)> choose;
  const char* expected;
};

// Found by the test library through the argument's namespace. A failing case then prints its name
// and not the raw bytes of the struct.
void PrintTo(const PipelineCase& c, std::ostream* os) { *os << c.name; }

class StudentsCubitPipelineTest : public StudentsCubitTest, public ::testing::WithParamInterface<PipelineCase> {};

/// A roster with one trait per student: the ids tell the cases apart.
std::vector<Student> pipelineRoster() {
  // Starts from the common student and lets the case's function change it. Names are read as UTF-8
  // because two of them are Arabic, while the ids are plain ASCII.
  auto make = [](const char* id, const char* name, auto&& edit) {
    Student s = rosterStudent(QString::fromLatin1(id), QString::fromUtf8(name));
    edit(s);
    return s;
  };
  return {
      make("s1", "Zeina", [](Student& s) { s.code = QStringLiteral("ST-001"); }),
      make("s2", "adam", [](Student& s) {
        // Enrollment type and group membership are set apart on purpose of the cases. This student
        // has both, s3 is individual but in two groups, and s4 and s6 have the group type without
        // a group. That is why "group" finds s6, s2 and s4, "group_only" finds s2 alone and
        // "hybrid" finds s3.
        s.enrollmentType = student_values::kGroup;
        s.groupIds = {QStringLiteral("g1")};
        s.status = student_values::kPaused;
      }),
      make("s3", "Adam", [](Student& s) {
        s.groupIds = {QStringLiteral("g1"), QStringLiteral("g2")};
        s.phone = QStringLiteral("01012345678");
        s.grade = QStringLiteral("الصف الأول");
      }),
      make("s4", "منى", [](Student& s) {
        s.enrollmentType = student_values::kGroup;
        s.billingAdjustment = student_values::kExempt;
        s.paymentType = student_values::kPerSession;
        s.status = student_values::kStopped;
      }),
      make("s5", "يوسف", [](Student& s) {
        s.billingAdjustment = student_values::kDiscount;
        // No creation time: the student counts as the oldest, last under newest and first under
        // oldest.
        s.createdAt.reset();
        s.grade = QStringLiteral("الصف الثاني");
      }),
      make("s6", "Ali", [](Student& s) { s.enrollmentType = student_values::kGroup; }),
  };
}

// The amounts that remain differ among those who owe: 500 for s3, 250 for s6, 200 for s2 and 50
// for s5. With s1 and s4 at 0, both due sorts have a clear order in the cases that use them.
StudentFinanceIndicators pipelineFigures() {
  return {{QStringLiteral("s1"), figuresOf(QStringLiteral("s1"), 300, 300, PaymentStatus::paid)},
          {QStringLiteral("s2"), figuresOf(QStringLiteral("s2"), 300, 100, PaymentStatus::partial)},
          {QStringLiteral("s3"), figuresOf(QStringLiteral("s3"), 500, 0, PaymentStatus::overdue)},
          {QStringLiteral("s4"), figuresOf(QStringLiteral("s4"), 0, 0, PaymentStatus::exempt)},
          {QStringLiteral("s5"), figuresOf(QStringLiteral("s5"), 100, 50, PaymentStatus::partial)},
          {QStringLiteral("s6"), figuresOf(QStringLiteral("s6"), 250, 0, PaymentStatus::pending)}};
}

TEST_P(StudentsCubitPipelineTest, ShowsTheStudentsThatPassInOrder) {
  // Roster and figures are set before the load. A case that needs the figures gets them inside its
  // own choice, so the filtered list can be read straight away.
  r.students = pipelineRoster();
  r.figures = pipelineFigures();
  cubit->loadStudents();
  GetParam().choose(*cubit);
  EXPECT_EQ(idsOf(shown().filteredStudents()), QString::fromLatin1(GetParam().expected));
}

using C = StudentsCubit;
// The default order is s3,s6,s1,s2,s4,s5, for Adam, Ali, Zeina, adam and the two Arabic names.
// Capital Z sorts before small a because code units are compared and not letters. A case that
// expects this full list checks that its filter was cleared or had no effect.
INSTANTIATE_TEST_SUITE_P(
    StudentsCubitTest, StudentsCubitPipelineTest,
    ::testing::Values(
        // Names by code unit: Latin capitals, then small letters, then Arabic.
        PipelineCase{"NameAscByCodeUnit", [](C&) {}, "s3,s6,s1,s2,s4,s5"},
        PipelineCase{"NameDesc", [](C& c) { c.setSortBy(StudentSortOption::nameDesc); }, "s5,s4,s2,s1,s6,s3"},
        // A student without a creation time counts as the oldest.
        PipelineCase{"Newest", [](C& c) { c.setSortBy(StudentSortOption::newest); }, "s6,s4,s3,s2,s1,s5"},
        PipelineCase{"Oldest", [](C& c) { c.setSortBy(StudentSortOption::oldest); }, "s5,s1,s2,s3,s4,s6"},
        PipelineCase{"HighestDue",
                     [](C& c) {
                       // The status filter takes out the paused s2 and the stopped s4. The rest
                       // have 500, 250, 50 and 0 left to pay, which gives s3,s6,s5,s1.
                       c.setSortBy(StudentSortOption::highestDue);
                       c.filterByStatus(QStringLiteral("active"));
                     },
                     "s3,s6,s5,s1"},
        PipelineCase{"LowestDueAmongDue",
                     [](C& c) {
                       // "due" removes s1 and s4, who have nothing left to pay. The others rise
                       // from 50 through 200 and 250 to 500, which gives s5,s2,s6,s3.
                       c.setSortBy(StudentSortOption::lowestDue);
                       c.filterByFinancialStatus(QStringLiteral("due"));
                     },
                     "s5,s2,s6,s3"},
        PipelineCase{"Status", [](C& c) { c.filterByStatus(QStringLiteral("paused")); }, "s2"},
        // Private students who are also in groups count as private.
        PipelineCase{"PrivateOnly", [](C& c) { c.filterByEnrollmentType(QStringLiteral("private_only")); },
                     "s3,s1,s5"},
        PipelineCase{"GroupOnly", [](C& c) { c.filterByEnrollmentType(QStringLiteral("group_only")); }, "s2"},
        PipelineCase{"Hybrid", [](C& c) { c.filterByEnrollmentType(QStringLiteral("hybrid")); }, "s3"},
        PipelineCase{"Group", [](C& c) { c.filterByEnrollmentType(QStringLiteral("group")); }, "s6,s2,s4"},
        PipelineCase{"UnknownEnrollment", [](C& c) { c.filterByEnrollmentType(QStringLiteral("other")); },
                     "s3,s6,s1,s2,s4,s5"},
        PipelineCase{"ByGroup", [](C& c) { c.filterByGroup(QStringLiteral("g1")); }, "s3,s2"},
        PipelineCase{"IndividualDropsTheGroupFilter",
                     [](C& c) {
                       // The group filter alone would leave s3 and s2. Choosing "individual"
                       // afterwards lifts it, which shows in s1 and s5 being listed although they
                       // are in no group. If both filters held, s3 would be the only result.
                       c.filterByGroup(QStringLiteral("g1"));
                       c.filterByEnrollmentType(QStringLiteral("individual"));
                     },
                     "s3,s1,s5"},
        PipelineCase{"PaymentType", [](C& c) { c.filterByPaymentType(QStringLiteral("per_session")); }, "s4"},
        PipelineCase{"Exempt", [](C& c) { c.filterByFinancialStatus(QStringLiteral("exempt")); }, "s4"},
        PipelineCase{"Discount", [](C& c) { c.filterByFinancialStatus(QStringLiteral("discount")); }, "s5"},
        // An exempt student with nothing due is not "paid".
        PipelineCase{"Paid", [](C& c) { c.filterByFinancialStatus(QStringLiteral("paid")); }, "s1"},
        PipelineCase{"Grade", [](C& c) { c.filterByGrade(QStringLiteral("الصف الثاني")); }, "s5"},
        PipelineCase{"GradeAllClears",
                     [](C& c) {
                       c.filterByGrade(QStringLiteral("الصف الثاني"));
                       // This word is the choice for all grades. It clears the filter and is not
                       // looked for as a grade, which no student here has.
                       c.filterByGrade(QStringLiteral("الكل"));
                     },
                     "s3,s6,s1,s2,s4,s5"},
        PipelineCase{"GradeNullClears",
                     [](C& c) {
                       c.filterByGrade(QStringLiteral("الصف الثاني"));
                       c.filterByGrade(std::nullopt);
                     },
                     "s3,s6,s1,s2,s4,s5"},
        PipelineCase{"SearchIgnoresCase", [](C& c) { c.search(QStringLiteral("ADA")); }, "s3,s2"},
        PipelineCase{"SearchByCode", [](C& c) { c.search(QStringLiteral("st-0")); }, "s1"},
        PipelineCase{"SearchByPhone", [](C& c) { c.search(QStringLiteral("0101")); }, "s3"},
        // Arabic-Indic digits read as digits and the Arabic letter forms fold;
        // the query is not trimmed.
        PipelineCase{"SearchArabicIndicDigitsFindThePhone", [](C& c) { c.search(QStringLiteral("٠١٠١")); }, "s3"},
        PipelineCase{"SearchFoldsAlefMaqsura", [](C& c) { c.search(QStringLiteral("مني")); }, "s4"},
        PipelineCase{"SearchNotTrimmed", [](C& c) { c.search(QStringLiteral(" adam")); }, ""},
        PipelineCase{"SearchArabic", [](C& c) { c.search(QStringLiteral("منى")); }, "s4"},
        PipelineCase{"EmptySearchShowsAll", [](C& c) { c.search(QString()); }, "s3,s6,s1,s2,s4,s5"},
        PipelineCase{"ClearFiltersResetsSortAndFilters",
                     [](C& c) {
                       // The sort and the filter are both changed first, so the expected full list
                       // in ascending order shows that each of them was reset.
                       c.setSortBy(StudentSortOption::nameDesc);
                       c.filterByStatus(QStringLiteral("paused"));
                       c.clearFilters();
                     },
                     "s3,s6,s1,s2,s4,s5"}),
    [](const ::testing::TestParamInfo<PipelineCase>& info) { return std::string(info.param.name); });

TEST_F(StudentsCubitTest, CountsTheActiveFiltersAndClearingKeepsSearchAndFigures) {
  r.students = pipelineRoster();
  loaded();
  EXPECT_FALSE(shown().hasActiveFilters());
  cubit->search(QStringLiteral("a"));
  cubit->setSortBy(StudentSortOption::nameDesc);
  EXPECT_FALSE(shown().hasActiveFilters()) << "search and sort do not count";
  cubit->filterByStatus(QStringLiteral("active"));
  cubit->filterByEnrollmentType(QStringLiteral("group"));
  cubit->filterByGrade(QStringLiteral("الصف الأول"));
  cubit->filterByGroup(QStringLiteral("g1"));
  cubit->filterByPaymentType(QStringLiteral("monthly"));
  cubit->filterByFinancialStatus(QStringLiteral("exempt"));
  EXPECT_TRUE(shown().hasActiveFilters());
  // Status, enrollment type, grade, group, payment type and financial status make six. The search
  // and the sort set above are not in the number, even though both differ from their defaults.
  EXPECT_EQ(shown().activeFilterCount(), 6);
  // The exempt filter is a financial view, so setting it has brought the figures. They have to be
  // there now for the check after clearing to mean anything.
  ASSERT_TRUE(shown().financeByStudentId);

  cubit->clearFilters();
  EXPECT_EQ(shown().activeFilterCount(), 0);
  EXPECT_EQ(shown().searchQuery, QStringLiteral("a"));
  EXPECT_EQ(shown().sortBy, StudentSortOption::nameAsc);
  EXPECT_TRUE(shown().financeByStudentId) << "the figures stay";
}

// Grade and group each get a new value together with their clear flag, and the flag decides: the
// copy has neither, not even the grade of the state it came from.
TEST_F(StudentsCubitTest, CopyWithGivesAPlainLoadedStateAndTheClearFlagsWin) {
  StudentOperationSuccess success;
  success.students = r.students;
  success.message = kEditedText;
  success.filterGrade = QStringLiteral("الصف الأول");
  const StudentsLoaded copy =
      success.copyWith({.filterGrade = QStringLiteral("الصف الثاني"), .filterGroupId = QStringLiteral("g1"),
                        .clearGrade = true, .clearGroupId = true});
  EXPECT_FALSE(copy.filterGrade);
  EXPECT_FALSE(copy.filterGroupId);
  EXPECT_EQ(copy.students, r.students);
  // Copying a success gives the plain loaded type, so its message is not carried into the next
  // state when a filter changes.
  static_assert(std::is_same_v<decltype(success.copyWith({})), StudentsLoaded>);

  // A success differs from another only where the list would.
  StudentOperationSuccess loading = success;
  // The loading flag takes no part in comparing two success states, but the message does.
  loading.isLoadingFinance = true;
  EXPECT_EQ(success, loading);
  loading.message = kRemovedText;
  EXPECT_NE(success, loading);
}

// ---- This month's figures ------------------------------------------------

TEST_F(StudentsCubitTest, TheDueFilterShowsNothingUntilOneRequestOfTheLocalMonthAnswers) {
  r.figures = {{QStringLiteral("s2"), figuresOf(QStringLiteral("s2"), 300, 0, PaymentStatus::pending)}};
  loaded();
  std::vector<QString> shownWhileLoading;
  // Runs while the request is out, when the due filter is on but there are no figures to judge by.
  // The filtered list must be empty then, and not show students who may owe nothing.
  r.duringFigures = [this, &shownWhileLoading] {
    shownWhileLoading.push_back(idsOf(shown().filteredStudents()));
    // Asked again while they load: no second request.
    cubit->filterByFinancialStatus(QStringLiteral("due"));
    cubit->setSortBy(StudentSortOption::highestDue);
  };
  cubit->filterByFinancialStatus(QStringLiteral("due"));

  EXPECT_EQ(r.calls, QStringList({QStringLiteral("getStudentIndicators(2/2026,s1,s2)")}));
  EXPECT_EQ(shownWhileLoading, std::vector<QString>({QString()}));
  EXPECT_EQ(idsOf(shown().filteredStudents()), QStringLiteral("s2"));
  const QString f = QStringLiteral("[s1,s2] q=∅ status=all enrol=all grade=∅ group=∅ pay=all fin=due sort=");
  // The repeated due filter emits nothing, as it changes nothing, and the sort emits the third
  // state. The last one brings figures for two students. The one for s1 has nothing due, so s2
  // alone passes the filter.
  EXPECT_EQ(states, QStringList({QStringLiteral("Loaded") + f + QStringLiteral("0 figures=∅"),
                                 QStringLiteral("Loaded") + f + QStringLiteral("0 figures=∅ loadingFigures"),
                                 QStringLiteral("Loaded") + f + QStringLiteral("4 figures=∅ loadingFigures"),
                                 QStringLiteral("Loaded") + f + QStringLiteral("4 figures=2")}));
}

TEST_F(StudentsCubitTest, AFailedFiguresRequestOnlyEndsLoadingAndTheNextTriggerAsksAgain) {
  loaded();
  r.figuresFailure = DatabaseFailure(QStringLiteral("فشل في جلب التقرير"));
  // The failure is not shown as an error, and the list stays loaded. The loading flag has to be
  // cleared all the same, since a flag left on would hold back the next request.
  cubit->setSortBy(StudentSortOption::highestDue);
  EXPECT_FALSE(shown().financeByStudentId);
  EXPECT_FALSE(shown().isLoadingFinance);

  r.figuresFailure.reset();
  cubit->setSortBy(StudentSortOption::lowestDue);
  EXPECT_EQ(r.calls.size(), 2);
  EXPECT_TRUE(shown().financeByStudentId);
  EXPECT_FALSE(shown().isLoadingFinance);
}

TEST_F(StudentsCubitTest, WithoutFinanceReadsTheFiguresStayMissing) {
  StudentsCubit::Dependencies deps = dependencies();
  // Without finance reads the sort must not switch loading on, because no answer would come to
  // switch it off again.
  deps.finance = nullptr;
  StudentsCubit without(std::move(deps));
  without.loadStudents();
  without.setSortBy(StudentSortOption::highestDue);
  const StudentsLoaded* l = loadedStudentsOf(without.state());
  ASSERT_NE(l, nullptr);
  EXPECT_FALSE(l->financeByStudentId);
  EXPECT_FALSE(l->isLoadingFinance);
}

TEST_F(StudentsCubitTest, AFinanceChangeRenewsTheFiguresWhileADueSortIsOn) {
  r.figures = {{QStringLiteral("s1"), figuresOf(QStringLiteral("s1"), 300, 0, PaymentStatus::pending)}};
  loaded();
  cubit->setSortBy(StudentSortOption::highestDue);
  EXPECT_EQ(shown().financeByStudentId->at(QStringLiteral("s1")).remaining, 300);
  r.calls.clear();
  states.clear();

  // A payment: the screen shows the new amounts without being asked.
  r.figures[QStringLiteral("s1")] = figuresOf(QStringLiteral("s1"), 300, 300, PaymentStatus::paid);
  // The feed calls the cubit within publish(), so the new request and its answer are complete on
  // return. The whole roster is asked for again, although the change names one student.
  revisions.publish(QStringLiteral("s1"));
  EXPECT_EQ(r.calls, QStringList({QStringLiteral("getStudentIndicators(2/2026,s1,s2)")}));
  EXPECT_EQ(shown().financeByStudentId->at(QStringLiteral("s1")).remaining, 0);
  EXPECT_EQ(states.size(), 2) << states.join(u'\n').toStdString();  // dropped and loading, then the figures
}

TEST_F(StudentsCubitTest, AFinanceChangeWithoutAFinancialViewOnlyDropsTheFigures) {
  loaded();
  cubit->filterByFinancialStatus(QStringLiteral("due"));
  // Leaving the due filter keeps the figures but ends the need for them. That is the difference
  // from the test before: the change makes them stale, and nobody is looking, so no request goes
  // out.
  cubit->filterByFinancialStatus(QStringLiteral("all"));
  ASSERT_TRUE(shown().financeByStudentId);
  r.calls.clear();
  revisions.publish();
  EXPECT_FALSE(shown().financeByStudentId);
  EXPECT_TRUE(r.calls.isEmpty());
  // The next financial view asks anew.
  cubit->setSortBy(StudentSortOption::lowestDue);
  EXPECT_EQ(r.calls.size(), 1);
}

TEST_F(StudentsCubitTest, EveryReloadAsksForTheFiguresAgainWhileTheyAreNeeded) {
  loaded();
  cubit->filterByFinancialStatus(QStringLiteral("paid"));
  r.students.push_back(rosterStudent(QStringLiteral("s3"), QStringLiteral("Nour")));
  r.calls.clear();
  cubit->loadStudents(false);
  cubit->editStudent(r.students[0]);
  // Each roster read is followed by a figures request for the ids it returned, with s3 among them.
  // The figures must wait for the roster, or a new student would have none.
  EXPECT_EQ(r.calls, QStringList({QStringLiteral("getAllStudents"), QStringLiteral("getStudentIndicators(2/2026,s1,s2,s3)"),
                                  QStringLiteral("updateStudent(s1)"), QStringLiteral("getAllStudents"),
                                  QStringLiteral("getStudentIndicators(2/2026,s1,s2,s3)")}));
  EXPECT_EQ(shown().financeByStudentId->size(), 3U);
  EXPECT_EQ(shown().filterFinancialStatus, QStringLiteral("paid"));
}

TEST_F(StudentsCubitTest, AnAnswerOvertakenByAChangeIsDroppedAndAskedForOnceMore) {
  r.figures = {{QStringLiteral("s1"), figuresOf(QStringLiteral("s1"), 300, 0, PaymentStatus::pending)}};
  loaded();
  r.duringFigures = [this] {
    // A payment lands while the first request runs.
    r.figures[QStringLiteral("s1")] = figuresOf(QStringLiteral("s1"), 300, 300, PaymentStatus::paid);
    // The change arrives inside the first request, so it marks the coming answer as out of date
    // and must not start a second request on the spot.
    revisions.publish(QStringLiteral("s1"));
  };
  cubit->setSortBy(StudentSortOption::highestDue);
  // The count is what proves the drop. The fake reads its figures after the hook, so even the
  // first answer says paid. The second request begins when the first has returned, which keeps the
  // highest depth at 1.
  EXPECT_EQ(r.calls.size(), 2);
  EXPECT_EQ(r.mostFiguresAtOnce, 1);
  EXPECT_EQ(shown().financeByStudentId->at(QStringLiteral("s1")).status, PaymentStatus::paid);
  EXPECT_FALSE(shown().isLoadingFinance);
}

TEST_F(StudentsCubitTest, AnAnswerIsDroppedWhenTheListIsNoLongerLoaded) {
  loaded();
  r.duringFigures = [this] {
    // The removal fails while the figures are on their way, so the list has given way to an error
    // by the time they arrive. Putting them into a list would bring back a screen that is gone.
    r.writeFailure = DatabaseFailure(QStringLiteral("فشل في حذف الطالب: locked"));
    cubit->removeStudent(QStringLiteral("s1"));
  };
  cubit->setSortBy(StudentSortOption::highestDue);
  EXPECT_TRUE(std::holds_alternative<StudentsError>(cubit->state()));
  // The figures request and the delete. The dropped answer is not asked for again, as no list
  // needs it.
  EXPECT_EQ(r.calls.size(), 2);
}

TEST_F(StudentsCubitTest, AClosedHolderStopsAfterTheAwaitedStepAndIgnoresChanges) {
  // The close comes in the middle of the roster read, after loading was emitted. The read still
  // returns a roster, but it must not become a state.
  r.duringRead = [this] { cubit->close(); };
  cubit->loadStudents();
  EXPECT_EQ(states, QStringList({QStringLiteral("Loading")}));
  revisions.publish();
  cubit->loadStudents();
  cubit->removeStudent(QStringLiteral("s1"));
  // The single read from before the close. The feed, a load and a removal were all tried
  // afterwards and none reached a use case, so a closed cubit does not write either.
  EXPECT_EQ(r.calls, QStringList({QStringLiteral("getAllStudents")}));
  EXPECT_TRUE(std::holds_alternative<StudentsLoading>(cubit->state()));
}

TEST_F(StudentsCubitTest, AHolderClosedDuringAFiguresRequestDropsTheAnswer) {
  loaded();
  r.duringFigures = [this] { cubit->close(); };
  cubit->setSortBy(StudentSortOption::highestDue);
  // The state stays as it was at the close, with loading still on. A closed cubit emits nothing
  // more, so the flag is not cleared.
  EXPECT_TRUE(shown().isLoadingFinance);
  EXPECT_FALSE(shown().financeByStudentId);
}

}  // namespace
}  // namespace quorvi
