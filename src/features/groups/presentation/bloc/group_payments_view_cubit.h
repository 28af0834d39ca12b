#pragma once

#include "core/bloc/cubit.h"
#include "features/finance/domain/entities/group_finance_snapshot.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quorvi {

struct Student;

/// What the group's month payments section shows: the month, the search
/// text as typed, the filter ("all", "due", "paid", "additional") and the
/// scope of the additional dues (false: only dues with something left).
struct GroupPaymentsViewState {
  QDate selectedMonth;
  QString searchQuery;
  QString selectedFilter = QStringLiteral("all");
  bool showAllAdditionalDues = false;

  [[nodiscard]] GroupPaymentsViewState copyWith(std::optional<QDate> selectedMonth = {},
                                                std::optional<QString> searchQuery = {},
                                                std::optional<QString> selectedFilter = {},
                                                std::optional<bool> showAllAdditionalDues = {}) const;
  /// The first day of `today`'s month, no search, "all", remaining dues only.
  [[nodiscard]] static GroupPaymentsViewState initial(const QDate& today);

  friend bool operator==(const GroupPaymentsViewState&, const GroupPaymentsViewState&) = default;
};

/// The view state of one month payments section; lives as long as it.
/// No operation validates its argument.
class GroupPaymentsViewCubit final : public SafeEmitMixin<Cubit<GroupPaymentsViewState>> {
public:
  /// `today` defaults to the local clock.
  explicit GroupPaymentsViewCubit(std::function<QDate()> today = {});

  /// Shows the month of `date` (its first day).
  void changeMonth(const QDate& date);
  void changeFilter(const QString& value);
  void search(const QString& query);
  void showAllAdditionalDues(bool value);
};

/// One payment row: a student line of one currency snapshot. `snapshot`
/// points into the snapshots the rows were built from, or into `ownSnapshot`
/// for a student with no line whose currency has no snapshot.
struct GroupPaymentRow {
  const GroupFinanceSnapshot* snapshot = nullptr;
  GroupStudentFinance line;
  std::shared_ptr<const GroupFinanceSnapshot> ownSnapshot;
};

/// Numbers of the filter chips; "additional" has none.
struct GroupPaymentCounts {
  int all = 0;
  int due = 0;
  int paid = 0;

  /// The count shown on the chip of `filter`, none for "additional".
  [[nodiscard]] std::optional<int> forFilter(const QString& filter) const;
  friend bool operator==(const GroupPaymentCounts&, const GroupPaymentCounts&) = default;
};

/// The figures of one currency's summary card.
struct GroupPaymentSummaryFigures {
  qint64 expectedAmount = 0;
  qint64 paidAmount = 0;
  qint64 periodDue = 0;
  qint64 previousArrears = 0;
  qint64 totalOutstanding = 0;
  QString currency;
  QDate month;
  /// Only the first card moves the month.
  bool withMonthArrows = false;

  friend bool operator==(const GroupPaymentSummaryFigures&, const GroupPaymentSummaryFigures&) = default;
};

/// Pure row logic of the month payments section, over the month's snapshots
/// (one per currency; nothing is summed across currencies).
class GroupPaymentRows final {
public:
  GroupPaymentRows() = delete;

  /// Rows of the students whose name contains the trimmed search text (any
  /// case), each student's lines in snapshot order (an empty row when none),
  /// kept by the filter and ordered by status rank.
  [[nodiscard]] static std::vector<GroupPaymentRow> buildRows(const QString& groupId, const QString& searchQuery,
                                                              const std::vector<GroupFinanceSnapshot>& snapshots,
                                                              const std::vector<Student>& students,
                                                              const QString& selectedFilter = QStringLiteral("all"));
  /// The no-dues row of a group student without any line.
  [[nodiscard]] static GroupPaymentRow emptyRowFor(const Student& student, const QString& groupId,
                                                   const std::vector<GroupFinanceSnapshot>& snapshots);
  /// Chip counts over every row of the search (the filter plays no part).
  [[nodiscard]] static GroupPaymentCounts counts(const QString& groupId, const QString& searchQuery,
                                                 const std::vector<GroupFinanceSnapshot>& snapshots,
                                                 const std::vector<Student>& students);
  /// One summary per snapshot; without snapshots one of zeros in the first
  /// student's currency, or "EGP".
  [[nodiscard]] static std::vector<GroupPaymentSummaryFigures>
  summaries(const std::vector<GroupFinanceSnapshot>& snapshots, const std::vector<Student>& students,
            const QDate& month);
  /// The first day of the oldest month the line still owes, from the dues
  /// of the snapshot that it names.
  [[nodiscard]] static std::optional<QDate> oldestUnpaidPeriod(const GroupStudentFinance& line,
                                                               const GroupFinanceSnapshot& snapshot);
  /// Lower first: overdue, pending, partial, paid, credit, no dues, exempt.
  [[nodiscard]] static int statusRank(PaymentStatus status);
  [[nodiscard]] static bool isDue(PaymentStatus status);
};

}  // namespace quorvi
