#pragma once

// Offered for reuse by other features.

#include "core/bloc/cubit.h"
#include "core/usecases/usecase.h"
#include "features/students/presentation/bloc/students_state.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quorvi {

class DatabaseConnection;
class DatabaseReadChannel;
class DatabaseReadWorker;
class FinanceReadRepository;
class FinanceRevisionService;
struct RosterMemo;
struct RosterRead;
struct StudentParams;

/// The one state holder of the account's students: loads the roster, edits
/// and removes students with a reload, keeps the list's search, filters and
/// sort, and this month's figures for the financial filter and the sorts by
/// amount due. Shared by the students screens; closed with the account scope.
///
/// The roster grows with the account: given a read worker, each load reads
/// it there (the list already shown stays until the new one lands; a first
/// load shows the loading state), and a load or a close drops a read still
/// in flight. Without one (tests of the screens) a load reads at once. An
/// edit or a removal reloads at once either way: its outcome is in the state
/// when the call returns.
class StudentsCubit final : public SafeEmitMixin<Cubit<StudentsState>> {
public:
  struct Dependencies {
    std::shared_ptr<UseCase<std::vector<Student>, NoParams>> getAllStudents;
    std::shared_ptr<UseCase<Unit, StudentParams>> updateStudent;
    /// Given the student id.
    std::shared_ptr<UseCase<Unit, QString>> deleteStudent;
    /// None: the figures cannot be read, and a request answers a failure.
    std::shared_ptr<FinanceReadRepository> finance;
    /// The figures are dropped on every change it publishes.
    FinanceRevisionService* revisions = nullptr;
    /// The figures are those of this moment's local month.
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    /// Where the roster is read, and the read itself (made on this thread
    /// for each load, run on the worker's); either missing reads through
    /// getAllStudents on this thread.
    std::shared_ptr<DatabaseReadWorker> readWorker;
    std::function<std::function<Result<std::vector<Student>>(DatabaseConnection&)>()> rosterRead;
  };

  explicit StudentsCubit(Dependencies deps);
  ~StudentsCubit() override;

  /// Loads or reloads the roster; a reload over a shown list never shows the
  /// loading state and keeps the search, filters and sort.
  void loadStudents(bool showLoading = true);
  void editStudent(const Student& student);
  void removeStudent(const QString& studentId);

  void search(const QString& query);
  void filterByStatus(const QString& status);
  /// "individual" also drops the group filter.
  void filterByEnrollmentType(const QString& enrollmentType);
  /// None or "الكل" clears the grade filter.
  void filterByGrade(const std::optional<QString>& grade);
  /// None clears the group filter.
  void filterByGroup(const std::optional<QString>& groupId);
  void filterByPaymentType(const QString& paymentType);
  /// Any value but "all" loads the figures when they are missing.
  void filterByFinancialStatus(const QString& financialStatus);
  /// The sorts by amount due load the figures when they are missing.
  void setSortBy(StudentSortOption option);
  /// Resets the six filters and the sort; keeps the search and the figures.
  void clearFilters();

  void close() override;

  /// True while a roster read on the worker is in flight (tests wait on it).
  [[nodiscard]] bool isReadingRoster() const { return readingRoster_; }

private:
  void applyChanges(const StudentsLoadedChanges& changes);
  /// Reads the roster (on the worker when there is one) and hands it to
  /// `landed` on this thread, unless closed or overtaken meanwhile.
  void readRoster(std::function<void(Result<std::vector<Student>>)> landed);
  /// The landed roster is the one shown and nothing else would change: a
  /// reload that would emit nothing.
  [[nodiscard]] bool reloadWouldChangeNothing(const RosterRead& read) const;
  void showRoster(Result<std::vector<Student>> students);
  /// Runs an edit or a removal, then reloads and reports `successText`.
  void writeThenReload(const std::function<Result<Unit>()>& write, const QString& successText);
  /// Starts a figures request when the state asks for figures it lacks.
  void loadRevenueData();
  /// The request itself, one at a time; a result that was overtaken by a
  /// drop is thrown away and asked again while still needed.
  void requestFinanceFigures();
  /// Forgets the figures, since they no longer hold; asks again at once
  /// while a financial filter or a due sort needs them.
  void dropFinanceFigures();
  [[nodiscard]] Result<StudentFinanceIndicators> readFinanceFigures(const QStringList& studentIds) const;

  Dependencies deps_;
  std::unique_ptr<DatabaseReadChannel> rosterChannel_;
  bool readingRoster_ = false;
  // The worker's last roster, so that it, not this thread, finds a reload
  // unchanged (comparing thousands of students here costs a frame).
  std::shared_ptr<RosterMemo> rosterMemo_;
  int nextRosterRead_ = 0;
  // The worker read whose roster is shown; none after a read on this thread.
  std::optional<int> shownRosterRead_;
  Subscription financeChanges_;
  // Raised by every drop, so that a request overtaken by one is recognised.
  int financeGeneration_ = 0;
  bool financeRequestRunning_ = false;
};

}  // namespace quorvi
