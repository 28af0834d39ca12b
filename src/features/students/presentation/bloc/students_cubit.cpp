#include "features/students/presentation/bloc/students_cubit.h"

#include "core/database/database_read_worker.h"
#include "core/di/async_support.h"
#include "core/di/thread_handoff.h"
#include "core/database/services/finance_revision_service.h"
#include "features/finance/domain/repositories/finance_read_repository.h"
#include "features/students/domain/bulk_student_add_result.h"

#include <QDebug>

#include <exception>
#include <mutex>
#include <utility>

namespace quorvi {

// Kept by the worker's reads, under its lock: the last roster read there.
struct RosterMemo {
  std::mutex mutex;
  int read = 0;
  std::shared_ptr<const std::vector<Student>> roster;
};

/// One worker read of the roster: which read it was and, when its roster
/// equals the one an earlier read found, that read.
struct RosterRead {
  std::vector<Student> students;
  int read = 0;
  std::optional<int> sameAs;
};

namespace {

const QString kStudentEditedText = QStringLiteral("تم تعديل بيانات الطالب بنجاح");
const QString kStudentRemovedText = QStringLiteral("تم حذف الطالب بنجاح");

/// A financial filter or a sort by amount due is on.
bool studentsStateNeedsFigures(const StudentsLoaded& loaded) {
  return loaded.filterFinancialStatus != kStudentsFilterAll || isDueSort(loaded.sortBy);
}

}  // namespace

StudentsCubit::StudentsCubit(Dependencies deps) : SafeEmitMixin(StudentsInitial{}), deps_(std::move(deps)) {
  if (!deps_.clock) deps_.clock = [] { return QDateTime::currentDateTime(); };
  if (deps_.readWorker && deps_.rosterRead) {
    rosterChannel_ = std::make_unique<DatabaseReadChannel>(deps_.readWorker);
    rosterMemo_ = std::make_shared<RosterMemo>();
  }
  // Payments, new dues and corrections change the figures shown.
  if (deps_.revisions != nullptr) {
    financeChanges_ = deps_.revisions->listen([this](const FinanceChange&) { dropFinanceFigures(); });
  }
}

StudentsCubit::~StudentsCubit() = default;

void StudentsCubit::close() {
  financeChanges_.cancel();
  if (rosterChannel_) rosterChannel_->cancel();
  SafeEmitMixin::close();
}

void StudentsCubit::loadStudents(bool showLoading) {
  // A closed state holder reads nothing: its account scope is going away.
  if (isClosed()) return;
  if (showLoading && loadedStudentsOf(state()) == nullptr) emit(StudentsLoading{});
  readRoster([this](Result<std::vector<Student>> students) { showRoster(std::move(students)); });
}

void StudentsCubit::readRoster(std::function<void(Result<std::vector<Student>>)> landed) {
  auto read = rosterChannel_ ? deps_.rosterRead() : nullptr;
  if (!read) {
    Result<std::vector<Student>> students = deps_.getAllStudents->call(NoParams{});
    shownRosterRead_.reset();
    if (!isClosed()) landed(std::move(students));
    return;
  }
  const int id = ++nextRosterRead_;
  auto onWorker = [read = std::move(read), memo = rosterMemo_, id](DatabaseConnection& db) -> Result<RosterRead> {
    Result<std::vector<Student>> students = read(db);
    if (!students) return std::unexpected(students.error());
    RosterRead out{std::move(*students), id, std::nullopt};
    const std::lock_guard lock(memo->mutex);
    if (memo->roster && *memo->roster == out.students) out.sameAs = memo->read;
    if (memo->read < id) {
      if (!out.sameAs) memo->roster = std::make_shared<const std::vector<Student>>(out.students);
      memo->read = id;
    }
    // An unchanged roster is freed on a pool thread after a stop on the UI
    // thread (below); both hops are marked, and the sanitizer sees each of
    // them: what this lane writes reads clean on the UI thread, and what the
    // UI thread writes reads clean on the pool. Yet on the pooled main roads
    // GCC 12's ThreadSanitizer reports the pool's reads against this lane's
    // writes: it loses this lane's part when the UI thread passes its own on.
    // The rows carry a mark of their own from this lane to that pool thread.
    if (!out.students.empty()) handoff::release(out.students.data());
    return out;
  };
  // The channel drops what lands after a newer read or the close: only the
  // latest read lands.
  readingRoster_ = true;
  rosterChannel_->read<RosterRead>(std::move(onWorker), [this, landed = std::move(landed)](Result<RosterRead> read) {
    readingRoster_ = false;
    if (isClosed()) return;
    if (!read) {
      shownRosterRead_.reset();
      landed(std::unexpected(read.error()));
      return;
    }
    if (reloadWouldChangeNothing(*read)) {
      shownRosterRead_ = read->read;
      ++financeGeneration_;
      // The unchanged copy is freed beside the window: freeing a roster of
      // tens of thousands of students here would take several frames.
      (void)runOnWorkerThread([dropped = std::move(read->students)]() mutable {
        if (!dropped.empty()) handoff::acquire(dropped.data());
        std::vector<Student>().swap(dropped);
      });
      return;
    }
    shownRosterRead_ = read->read;
    landed(std::move(read->students));
  });
}

bool StudentsCubit::reloadWouldChangeNothing(const RosterRead& read) const {
  if (!read.sameAs || read.sameAs != shownRosterRead_) return false;
  // showRoster keeps the filters and drops the figures: with none loaded or
  // asked for, the state it makes is the one shown.
  const auto* loaded = std::get_if<StudentsLoaded>(&state());
  return loaded != nullptr && !loaded->financeByStudentId && !loaded->isLoadingFinance &&
         !studentsStateNeedsFigures(*loaded);
}

void StudentsCubit::showRoster(Result<std::vector<Student>> students) {
  if (!students) {
    emit(StudentsError{students.error().message()});
    return;
  }
  StudentsLoaded next;
  // The shown list is replaced, not copied first.
  if (const StudentsLoaded* loaded = loadedStudentsOf(state())) next = loaded->copyWith({.students = std::vector<Student>()});

  next.students = std::move(*students);
  // A reload may follow payments, a new month or new students: the figures
  // are asked for anew.
  ++financeGeneration_;
  next.financeByStudentId.reset();
  const bool needed = studentsStateNeedsFigures(next);
  if (needed) next.isLoadingFinance = true;
  emit(std::move(next));
  if (needed) requestFinanceFigures();
}

void StudentsCubit::editStudent(const Student& student) {
  writeThenReload([this, &student] { return deps_.updateStudent->call(StudentParams{student}); }, kStudentEditedText);
}

void StudentsCubit::removeStudent(const QString& studentId) {
  writeThenReload([this, &studentId] { return deps_.deleteStudent->call(studentId); }, kStudentRemovedText);
}

void StudentsCubit::writeThenReload(const std::function<Result<Unit>()>& write, const QString& successText) {
  if (isClosed()) return;
  // The list's search, filters and sort, without the list itself.
  StudentsLoaded remembered;
  if (const StudentsLoaded* loaded = loadedStudentsOf(state())) {
    remembered = loaded->copyWith({.students = std::vector<Student>()});
  }
  emit(StudentsLoading{});
  Result<Unit> written = write();
  if (isClosed()) return;
  if (!written) {
    emit(StudentsError{written.error().message()});
    return;
  }
  // Read here, not on the worker: callers of an edit or a removal read its
  // outcome from the state as soon as the call returns (a write is rare and
  // asked for by the person; a load is not).
  if (rosterChannel_) rosterChannel_->cancel();
  readingRoster_ = false;
  shownRosterRead_.reset();
  Result<std::vector<Student>> students = deps_.getAllStudents->call(NoParams{});
  if (isClosed()) return;
  if (!students) {
    emit(StudentsError{students.error().message()});
    return;
  }
  StudentOperationSuccess success{remembered};
  success.students = std::move(*students);
  ++financeGeneration_;
  success.financeByStudentId.reset();
  success.isLoadingFinance = false;
  success.message = successText;
  const bool needed = studentsStateNeedsFigures(success);
  emit(std::move(success));
  if (needed) requestFinanceFigures();
}

void StudentsCubit::applyChanges(const StudentsLoadedChanges& changes) {
  if (const StudentsLoaded* loaded = loadedStudentsOf(state())) emit(loaded->copyWith(changes));
}

void StudentsCubit::search(const QString& query) { applyChanges({.searchQuery = query}); }

void StudentsCubit::filterByStatus(const QString& status) { applyChanges({.filterStatus = status}); }

void StudentsCubit::filterByEnrollmentType(const QString& enrollmentType) {
  applyChanges({.filterEnrollmentType = enrollmentType, .clearGroupId = enrollmentType == u"individual"});
}

void StudentsCubit::filterByGrade(const std::optional<QString>& grade) {
  if (!grade || *grade == kStudentsGradeAll) {
    applyChanges({.clearGrade = true});
  } else {
    applyChanges({.filterGrade = grade});
  }
}

void StudentsCubit::filterByGroup(const std::optional<QString>& groupId) {
  if (!groupId) {
    applyChanges({.clearGroupId = true});
  } else {
    applyChanges({.filterGroupId = groupId});
  }
}

void StudentsCubit::filterByPaymentType(const QString& paymentType) {
  applyChanges({.filterPaymentType = paymentType});
}

void StudentsCubit::filterByFinancialStatus(const QString& financialStatus) {
  applyChanges({.filterFinancialStatus = financialStatus});
  if (financialStatus != kStudentsFilterAll) loadRevenueData();
}

void StudentsCubit::setSortBy(StudentSortOption option) {
  applyChanges({.sortBy = option});
  if (isDueSort(option)) loadRevenueData();
}

void StudentsCubit::clearFilters() {
  const StudentsLoaded* loaded = loadedStudentsOf(state());
  if (loaded == nullptr) return;
  StudentsLoaded fresh;
  fresh.students = loaded->students;
  fresh.searchQuery = loaded->searchQuery;
  fresh.financeByStudentId = loaded->financeByStudentId;
  emit(std::move(fresh));
}

void StudentsCubit::loadRevenueData() {
  const StudentsLoaded* loaded = loadedStudentsOf(state());
  if (loaded == nullptr || loaded->financeByStudentId || loaded->isLoadingFinance) return;
  requestFinanceFigures();
}

void StudentsCubit::dropFinanceFigures() {
  if (isClosed()) return;
  ++financeGeneration_;
  const StudentsLoaded* loaded = loadedStudentsOf(state());
  if (loaded == nullptr) return;
  const bool needed = studentsStateNeedsFigures(*loaded);
  if (loaded->financeByStudentId || needed) {
    StudentsLoaded next = loaded->copyWith({});
    next.financeByStudentId.reset();
    if (needed) next.isLoadingFinance = true;
    emit(std::move(next));
  }
  if (needed) requestFinanceFigures();
}

Result<StudentFinanceIndicators> StudentsCubit::readFinanceFigures(const QStringList& studentIds) const {
  if (!deps_.finance) return failed<StudentFinanceIndicators>(DatabaseFailure(QStringLiteral("no finance reads")));
  const QDate today = deps_.clock().toLocalTime().date();
  try {
    return deps_.finance->getStudentIndicators(today.month(), studentIds, today.year());
  } catch (...) {
    return failed<StudentFinanceIndicators>(DatabaseFailure(errorText(std::current_exception())));
  }
}

void StudentsCubit::requestFinanceFigures() {
  // One request at a time: the running one sees the drop and asks again.
  if (financeRequestRunning_ || isClosed()) return;
  financeRequestRunning_ = true;
  for (;;) {
    const StudentsLoaded* loaded = loadedStudentsOf(state());
    if (loaded == nullptr) break;
    const int generation = financeGeneration_;
    emit(loaded->copyWith({.isLoadingFinance = true}));
    if (isClosed()) return;
    loaded = loadedStudentsOf(state());
    if (loaded == nullptr) break;
    QStringList ids;
    ids.reserve(qsizetype(loaded->students.size()));
    for (const Student& s : loaded->students) ids << s.id;

    Result<StudentFinanceIndicators> figures = readFinanceFigures(ids);
    if (isClosed()) return;
    loaded = loadedStudentsOf(state());
    if (loaded == nullptr) break;
    if (generation != financeGeneration_) {
      // Overtaken by a reload or a finance change: this answer is stale.
      if (studentsStateNeedsFigures(*loaded)) continue;
      emit(loaded->copyWith({.isLoadingFinance = false}));
      break;
    }
    if (!figures) {
      qDebug().noquote() << QStringLiteral("[StudentsCubit] finance figures failed error=%1")
                                .arg(figures.error().message());
      // The figures stay missing, so the next trigger asks again.
      emit(loaded->copyWith({.isLoadingFinance = false}));
      break;
    }
    emit(loaded->copyWith({.financeByStudentId = std::move(*figures), .isLoadingFinance = false}));
    break;
  }
  financeRequestRunning_ = false;
}

}  // namespace quorvi
