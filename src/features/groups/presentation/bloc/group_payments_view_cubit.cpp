/*
 * Keeps the view choices of a group's monthly payments and turns finance snapshots into rows, chip
 * counts and summary figures. The cubit only stores month, search, filter and scope; the row logic
 * holds no state and gets these values as arguments. Rows and counts share buildRows, so the chips
 * agree with the list for the same search. Rows point into the snapshots they were built from, so
 * those must outlive the rows and stay in place.
 */
#include "features/groups/presentation/bloc/group_payments_view_cubit.h"

#include "core/utils/search_text.h"
#include "features/students/domain/student.h"

#include <algorithm>
#include <unordered_map>

namespace quorvi {

namespace {

// Any day of a month gives the same value: the 17th and the 30th both become the 1st, so picking
// another day of the same month leaves the state equal.
QDate groupPaymentsFirstOfMonth(const QDate& date) { return QDate(date.year(), date.month(), 1); }

}  // namespace

// None leaves a field as it is. An empty text is a value, so passing one is how the search gets
// cleared.
GroupPaymentsViewState GroupPaymentsViewState::copyWith(std::optional<QDate> month, std::optional<QString> query,
                                                        std::optional<QString> filter,
                                                        std::optional<bool> showAll) const {
  GroupPaymentsViewState next = *this;
  if (month) next.selectedMonth = *month;
  if (query) next.searchQuery = *query;
  if (filter) next.selectedFilter = *filter;
  if (showAll) next.showAllAdditionalDues = *showAll;
  return next;
}

GroupPaymentsViewState GroupPaymentsViewState::initial(const QDate& today) {
  GroupPaymentsViewState state;
  state.selectedMonth = groupPaymentsFirstOfMonth(today);
  return state;
}

// The clock is read once, here; the month shown does not move on by itself when a new month
// begins.
GroupPaymentsViewCubit::GroupPaymentsViewCubit(std::function<QDate()> today)
    : SafeEmitMixin(GroupPaymentsViewState::initial(today ? today() : QDate::currentDate())) {}

void GroupPaymentsViewCubit::changeMonth(const QDate& date) {
  emit(state().copyWith(groupPaymentsFirstOfMonth(date)));
}
// The arguments are positional: month, search, filter, scope. Each empty pair of braces leaves
// that field unchanged.
void GroupPaymentsViewCubit::changeFilter(const QString& value) { emit(state().copyWith({}, {}, value)); }
void GroupPaymentsViewCubit::search(const QString& query) { emit(state().copyWith({}, query)); }
void GroupPaymentsViewCubit::showAllAdditionalDues(bool value) { emit(state().copyWith({}, {}, {}, value)); }

std::optional<int> GroupPaymentCounts::forFilter(const QString& filter) const {
  if (filter == u"all") return all;
  if (filter == u"due") return due;
  if (filter == u"paid") return paid;
  // Reached for "additional" and for any other text the chips do not count.
  return std::nullopt;
}

int GroupPaymentRows::statusRank(PaymentStatus status) {
  switch (status) {
    case PaymentStatus::overdue: return 0;
    case PaymentStatus::pending: return 1;
    case PaymentStatus::partial: return 2;
    case PaymentStatus::paid: return 3;
    case PaymentStatus::credit: return 4;
    case PaymentStatus::noDue: return 5;
    case PaymentStatus::exempt: return 6;
  }
  // A value outside the listed ones sorts after all of them.
  return 7;
}

bool GroupPaymentRows::isDue(PaymentStatus status) {
  return status == PaymentStatus::pending || status == PaymentStatus::partial || status == PaymentStatus::overdue;
}

GroupPaymentRow GroupPaymentRows::emptyRowFor(const Student& student, const QString& groupId,
                                              const std::vector<GroupFinanceSnapshot>& snapshots) {
  GroupPaymentRow row;
  const auto match = std::ranges::find(snapshots, student.currency, &GroupFinanceSnapshot::currency);
  if (match != snapshots.end()) {
    // Borrowed from the caller's vector, not copied.
    row.snapshot = &*match;
  } else {
    auto own = std::make_shared<GroupFinanceSnapshot>();
    own->groupId = groupId;
    own->currency = student.currency;
    // The row shares ownership of this snapshot, so the plain pointer beside it stays valid when
    // the row is copied or moved by the sort.
    row.ownSnapshot = own;
    row.snapshot = own.get();
  }
  row.line.studentId = student.id;
  row.line.currency = student.currency;
  row.line.status = PaymentStatus::noDue;
  return row;
}

std::vector<GroupPaymentRow> GroupPaymentRows::buildRows(const QString& groupId, const QString& searchQuery,
                                                         const std::vector<GroupFinanceSnapshot>& snapshots,
                                                         const std::vector<Student>& students,
                                                         const QString& selectedFilter) {
  const QString needle = SearchText::normalize(searchQuery.trimmed());
  // Groups the lines by student once instead of searching every snapshot for each student. Going
  // through the snapshots in order keeps a student's lines in that order. Lines of students
  // missing from the given list are collected but never become rows.
  std::unordered_map<QString, std::vector<std::pair<const GroupFinanceSnapshot*, const GroupStudentFinance*>>> byStudent;
  for (const GroupFinanceSnapshot& snapshot : snapshots)
    for (const GroupStudentFinance& line : snapshot.students) byStudent[line.studentId].emplace_back(&snapshot, &line);

  const bool dueOnly = selectedFilter == u"due";
  const bool paidOnly = selectedFilter == u"paid";
  // "additional" and unknown filters keep every row, just as "all" does.
  auto keeps = [&](PaymentStatus status) {
    if (dueOnly) return isDue(status);
    if (paidOnly) return status == PaymentStatus::paid;
    return true;
  };

  std::vector<GroupPaymentRow> rows;
  rows.reserve(students.size());
  for (const Student& student : students) {
    if (!SearchText::matchesNormalized(student.name, needle)) continue;
    const auto found = byStudent.find(student.id);
    if (found == byStudent.end()) {
      // The empty row has the status for no dues, so it passes under "all" but not under "due" or
      // "paid".
      if (keeps(PaymentStatus::noDue)) rows.push_back(emptyRowFor(student, groupId, snapshots));
      continue;
    }
    // Each line is filtered by itself. A student with a paid line in one currency and an overdue
    // one in another gets two rows under "all" and one under "due"; if no line passes, no empty
    // row takes its place.
    for (const auto& [snapshot, line] : found->second)
      if (keeps(line->status)) rows.push_back(GroupPaymentRow{snapshot, *line, nullptr});
  }
  // Stable, so rows of equal rank keep the order of the student list and, within a student, of the
  // snapshots.
  std::ranges::stable_sort(rows, {}, [](const GroupPaymentRow& row) { return statusRank(row.line.status); });
  return rows;
}

// Counts rows, not students: one student with a paid and a pending line adds 2 to all, 1 to due
// and 1 to paid. Credit, exempt and no-dues rows count only in all, so due and paid need not add
// up to it.
GroupPaymentCounts GroupPaymentRows::counts(const QString& groupId, const QString& searchQuery,
                                            const std::vector<GroupFinanceSnapshot>& snapshots,
                                            const std::vector<Student>& students) {
  GroupPaymentCounts counts;
  for (const GroupPaymentRow& row : buildRows(groupId, searchQuery, snapshots, students)) {
    ++counts.all;
    if (isDue(row.line.status)) ++counts.due;
    if (row.line.status == PaymentStatus::paid) ++counts.paid;
  }
  return counts;
}

std::vector<GroupPaymentSummaryFigures> GroupPaymentRows::summaries(const std::vector<GroupFinanceSnapshot>& snapshots,
                                                                    const std::vector<Student>& students,
                                                                    const QDate& month) {
  std::vector<GroupPaymentSummaryFigures> out;
  // A card is returned even with no snapshots, so the arrows for changing the month remain
  // available.
  if (snapshots.empty()) {
    GroupPaymentSummaryFigures zero;
    zero.currency = students.empty() ? QStringLiteral("EGP") : students.front().currency;
    zero.month = month;
    zero.withMonthArrows = true;
    out.push_back(zero);
    return out;
  }
  for (const GroupFinanceSnapshot& snapshot : snapshots) {
    GroupPaymentSummaryFigures figures;
    figures.expectedAmount = snapshot.totalDue;
    figures.paidAmount = snapshot.totalPaid;
    figures.periodDue = snapshot.totalOutstanding;
    figures.previousArrears = snapshot.previousArrears;
    // Adds earlier arrears to what is open for this period: 300 open and 200 in arrears give 500,
    // while periodDue stays 300.
    figures.totalOutstanding = snapshot.totalOutstanding + snapshot.previousArrears;
    figures.currency = snapshot.currency;
    figures.month = month;
    // True only for the first snapshot, since the card is added after this check.
    figures.withMonthArrows = out.empty();
    out.push_back(figures);
  }
  return out;
}

// Collects the due ids named by the line, earlier ones included, and takes the earliest month
// among the matching dues of the snapshot. Gives none when the line names no dues or none of them
// has a usable month.
std::optional<QDate> GroupPaymentRows::oldestUnpaidPeriod(const GroupStudentFinance& line,
                                                          const GroupFinanceSnapshot& snapshot) {
  QStringList ids = line.previousObligationIds;
  ids += line.obligationIds;
  if (ids.isEmpty()) return std::nullopt;
  std::optional<QDate> oldest;
  for (const BillingObligation& due : snapshot.obligations) {
    // A due without a target month or year cannot be placed in time and is passed over.
    if (!due.targetMonth || !due.targetYear || !ids.contains(due.id)) continue;
    const QDate first(int(*due.targetYear), int(*due.targetMonth), 1);
    // Skips impossible months such as 13; an invalid date must not enter the comparison for the
    // oldest.
    if (!first.isValid()) continue;
    if (!oldest || first < *oldest) oldest = first;
  }
  return oldest;
}

}  // namespace quorvi
