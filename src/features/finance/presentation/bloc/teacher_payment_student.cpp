/*
 * Builds the list of students with what each owes, one item per student and currency, and answers
 * the filter and label questions asked of an item. The build first indexes the finance rows, the
 * groups and the optional workspace snapshot by id, then walks the students in name order and
 * merges rows and snapshot for each currency. Due, paid and remaining amounts come from the rows,
 * while credit, additional dues and the names of groups with open dues come from the snapshot. The
 * statuses of both are combined into one.
 */
#include "features/finance/presentation/bloc/teacher_payment_student.h"

#include "core/utils/search_text.h"
#include "features/finance/domain/entities/finance_workspace_snapshot.h"
#include "features/finance/domain/services/finance_balance_rules.h"
#include "features/finance/presentation/bloc/payments_id_hash.h"
#include "features/groups/domain/student_group.h"

#include <QHash>

#include <algorithm>
#include <utility>

namespace quorvi {

namespace {

// What the snapshot holds of one student in one currency.
struct PaymentStudentCurrencyFigures {
  std::vector<PaymentStatus> statuses;
  /// The groups whose open dues these are, first seen first.
  QStringList dueGroupIds;
  qint64 additionalDuesRemaining = 0;
  qint64 credit = 0;
};

// Per student: currencies in first-seen order with their figures.
using PaymentStudentSnapshotIndex = PaymentsIdMap<std::vector<std::pair<QString, PaymentStudentCurrencyFigures>>>;

// The reference holds only until the next call for the same student, because adding a currency can
// move the entries of his list.
PaymentStudentCurrencyFigures& paymentStudentFiguresFor(PaymentStudentSnapshotIndex& index, const QString& studentId,
                                                        const QString& currency) {
  auto& list = index[studentId];
  for (auto& [code, figures] : list) {
    if (code == currency) return figures;
  }
  list.emplace_back(currency, PaymentStudentCurrencyFigures{});
  return list.back().second;
}

}  // namespace

std::vector<TeacherPaymentStudent> TeacherPaymentStudent::build(const QString& baseCurrency,
                                                                const std::vector<StudentGroup>& groups,
                                                                const std::vector<FinanceStudentRow>& studentRows,
                                                                const std::vector<Student>& students,
                                                                const FinanceWorkspaceSnapshot* workspace) {
  // The indexes keep pointers into the rows and groups passed in, so those lists must stay
  // unchanged until the build ends.
  PaymentsIdMap<std::vector<const FinanceStudentRow*>> linesByStudent;
  linesByStudent.reserve(students.size());
  for (const auto& row : studentRows) linesByStudent[row.studentId].push_back(&row);
  PaymentsIdMap<const StudentGroup*> groupsById;
  // If two groups share an id, the later one wins.
  for (const auto& group : groups) groupsById[group.id] = &group;

  PaymentStudentSnapshotIndex snapshot;
  snapshot.reserve(students.size());
  // Without a workspace the index stays empty: credit and additional dues are 0 and the statuses
  // come from the rows alone.
  if (workspace) {
    for (const auto& open : workspace->outstanding) {
      auto& figures = paymentStudentFiguresFor(snapshot, open.obligation.studentId, open.obligation.currency);
      figures.statuses.push_back(open.balance.status);
      if (open.obligation.groupId && !figures.dueGroupIds.contains(*open.obligation.groupId))
        figures.dueGroupIds << *open.obligation.groupId;
      // A tuition due gives its status and group but no amount: open dues of 300 tuition and 50 of
      // another category add 50 here.
      if (open.obligation.category != FinanceCategory::tuition) {
        figures.additionalDuesRemaining += open.balance.remaining;
      }
    }
    // A credit alone is enough to create a currency entry, so the student gets an item in that
    // currency even without dues.
    for (const auto& credit : workspace->credits) {
      paymentStudentFiguresFor(snapshot, credit.studentId, credit.currency).credit += credit.credit;
    }
  }

  // Lower-cased once per student, not once per comparison; the lines are
  // then built in their final order.
  std::vector<std::pair<QString, const Student*>> order;
  order.reserve(students.size());
  for (const auto& student : students) order.emplace_back(student.name.toLower(), &student);
  // Stable, so students with the same lower-cased name keep the order they came in.
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

  std::vector<TeacherPaymentStudent> items;
  items.reserve(students.size() + students.size() / 4);
  // Scratch lists kept across students: cleared, not reallocated.
  std::vector<QString> currencies;
  std::vector<PaymentStatus> statuses;
  for (const auto& [sortKey, studentPtr] : order) {
    const Student& student = *studentPtr;
    std::vector<TeacherPaymentGroupInfo> infos;
    infos.reserve(size_t(student.groupIds.size()));
    for (const auto& groupId : student.groupIds) {
      // Ids without a matching group are left out, so the item's groups can be fewer than the
      // student's own ids.
      if (const auto it = groupsById.find(groupId); it != groupsById.end()) {
        const StudentGroup* group = it->second;
        infos.push_back({group->id, group->name, group->groupType, group->paymentType});
      }
    }
    // Lasting empty lists let the references below bind without a copy for a student found in
    // neither index.
    static const std::vector<const FinanceStudentRow*> kNoLines;
    static const std::vector<std::pair<QString, PaymentStudentCurrencyFigures>> kNoFigures;
    const auto lineIt = linesByStudent.find(student.id);
    const auto& lines = lineIt == linesByStudent.end() ? kNoLines : lineIt->second;
    const auto figuresIt = snapshot.find(student.id);
    const auto& figuresList = figuresIt == snapshot.end() ? kNoFigures : figuresIt->second;

    // The overview's currencies first, then those only the snapshot knows.
    currencies.clear();
    for (const auto* line : lines) {
      if (std::find(currencies.begin(), currencies.end(), line->currency) == currencies.end()) {
        currencies.push_back(line->currency);
      }
    }
    for (const auto& [code, figures] : figuresList) {
      if (std::find(currencies.begin(), currencies.end(), code) == currencies.end()) currencies.push_back(code);
    }
    if (currencies.empty()) currencies.push_back(student.currency.isEmpty() ? baseCurrency : student.currency);

    // The earlier months' arrears are one base-currency figure per student:
    // carried by his first item only, never counted once per currency.
    bool arrearsTaken = false;
    for (size_t c = 0; c < currencies.size(); ++c) {
      const QString& currency = currencies[c];
      const bool lastItem = c + 1 == currencies.size();
      TeacherPaymentStudent item;
      item.student = student;
      // Earlier items need a copy; only the last may take the list.
      item.groups = lastItem ? std::move(infos) : infos;
      item.currency = currency;
      statuses.clear();
      for (const auto* line : lines) {
        if (line->currency != currency) continue;
        item.totalDue += line->amount;
        item.paid += line->paid;
        item.remaining += line->remaining;
        // Assigned and not added: two rows of the first currency that each carry 200 leave 200,
        // not 400.
        if (!arrearsTaken) item.previousArrears = line->previousArrears;
        statuses.push_back(line->status);
      }
      arrearsTaken = true;
      for (const auto& [code, figures] : figuresList) {
        if (code != currency) continue;
        statuses.insert(statuses.end(), figures.statuses.begin(), figures.statuses.end());
        item.additionalDuesRemaining = figures.additionalDuesRemaining;
        item.credit = figures.credit;
        for (const QString& groupId : figures.dueGroupIds)
          if (const auto it = groupsById.find(groupId); it != groupsById.end()) item.dueGroupNames << it->second->name;
      }
      // With no status in this currency there is nothing to combine, for example when only a
      // credit exists in it.
      item.status = statuses.empty() ? PaymentStatus::noDue : PaymentStatusPolicy::aggregate(statuses);
      items.push_back(std::move(item));
    }
  }
  return items;
}

bool TeacherPaymentStudent::matchesFilters(const QString& query, const std::optional<QString>& billingMode,
                                           const std::optional<QString>& groupId, const QString& groupType) const {
  const auto hasGroupOfType = [this](const QString& type) {
    return std::any_of(groups.begin(), groups.end(), [&](const auto& g) { return g.groupType == type; });
  };
  if (groupId) {
    // Membership is judged by the student's ids, the type by the resolved groups, so an id with no
    // known group passes for all types but fails for a specific one.
    if (!student.groupIds.contains(*groupId)) return false;
    if (groupType != u"all") {
      const auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.id == *groupId; });
      if (it == groups.end() || it->groupType != groupType) return false;
    }
  } else if (groupType == u"private_student") {
    // An individually enrolled student counts as private even without a group of that type.
    if (student.enrollmentType != u"individual" && !hasGroupOfType(groupType)) return false;
  } else if (groupType != u"all") {
    if (!hasGroupOfType(groupType)) return false;
  }
  if (billingMode && !billingMode->isEmpty()) {
    const BillingMode wanted = fromStorage<BillingMode>(*billingMode);
    const bool groupMatches = std::any_of(groups.begin(), groups.end(), [&](const auto& g) {
      return fromStorage<BillingMode>(g.paymentType) == wanted;
    });
    // The student's own payment type counts only with individual enrolment; otherwise the mode
    // must come from one of his groups.
    const bool ownMatches = student.enrollmentType == u"individual" && !student.paymentType.isEmpty() &&
                            fromStorage<BillingMode>(student.paymentType) == wanted;
    if (!groupMatches && !ownMatches) return false;
  }
  const QString q = SearchText::normalize(query.trimmed());
  if (q.isEmpty()) return true;
  if (SearchText::matchesNormalized(student.name, q)) return true;
  if (student.code && SearchText::matchesNormalized(*student.code, q)) return true;
  return student.phone && SearchText::matchesNormalized(*student.phone, q);
}

bool TeacherPaymentStudent::hasPayableAmount() const {
  // The rest and the earlier arrears are taken together, so 0 and 1 are enough, while additional
  // dues must reach 1 by themselves.
  return remaining + previousArrears >= 1 || additionalDuesRemaining >= 1;
}

PaymentStatus TeacherPaymentStudent::displayStatus() const {
  // Credit shows only when nothing is payable: 100 of credit with 1 still remaining keeps the
  // aggregated status.
  return credit > 0 && !hasPayableAmount() ? PaymentStatus::credit : status;
}

std::optional<QString> TeacherPaymentStudent::primaryGroupName() const {
  if (groups.empty()) return std::nullopt;
  return groups.front().name;
}

std::optional<QString> TeacherPaymentStudent::groupLabel() const {
  // Groups with open dues name the item; without them the student's first known group does.
  if (!dueGroupNames.isEmpty()) return dueGroupNames.join(QStringLiteral(" / "));
  return primaryGroupName();
}

}  // namespace quorvi
