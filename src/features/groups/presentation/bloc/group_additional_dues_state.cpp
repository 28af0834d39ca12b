/*
 * Turns a flat list of due views into cards, one per student and currency, and adds up each card's
 * figures. Views are filtered before they are grouped, so the sums cover just the views that
 * passed. With one due of 100 fully paid and another of 50 with 30 remaining, expected() gives 50,
 * or 150 with showAll.
 */
#include "features/groups/presentation/bloc/group_additional_dues_state.h"

#include "core/utils/search_text.h"

#include <QHash>

#include <algorithm>

namespace quorvi {

qint64 GroupAdditionalDueRow::expected() const {
  qint64 sum = 0;
  for (const auto& view : views) sum += view.balance.amount;
  return sum;
}

qint64 GroupAdditionalDueRow::paid() const {
  qint64 sum = 0;
  for (const auto& view : views) sum += view.balance.paid;
  return sum;
}

qint64 GroupAdditionalDueRow::remaining() const {
  qint64 sum = 0;
  for (const auto& view : views) sum += view.balance.remaining;
  return sum;
}

QString GroupAdditionalDueRow::currency() const {
  return views.empty() ? QString() : views.front().assignment.obligation.currency;
}

std::vector<StudentAdditionalDueView> GroupAdditionalDueRow::payableViews() const {
  std::vector<StudentAdditionalDueView> payable;
  for (const auto& view : views) {
    if (view.balance.remaining > 0) payable.push_back(view);
  }
  return payable;
}

std::vector<GroupAdditionalDueRow> groupAdditionalDueRows(const std::vector<StudentAdditionalDueView>& views,
                                                          const std::vector<Student>& students, const QString& search,
                                                          bool showAll) {
  const QString query = SearchText::normalize(search.trimmed());
  QHash<QString, const Student*> byId;
  // The map points into students, which must not change while it is in use; a row gets its own
  // copy.
  for (const auto& student : students) byId.insert(student.id, &student);
  std::vector<GroupAdditionalDueRow> rows;
  // Holds indexes, not pointers, because rows may move its elements as it grows.
  QHash<QString, std::size_t> rowOfKey;
  for (const auto& view : views) {
    const Student* student = byId.value(view.assignment.studentId);
    if (!student) continue;
    if (!SearchText::matchesNormalized(student->name, query)) continue;
    if (!showAll && view.balance.remaining <= 0) continue;
    const QString key = student->id + u'|' + view.assignment.obligation.currency;
    const auto found = rowOfKey.constFind(key);
    if (found == rowOfKey.constEnd()) {
      // Taken before the push, so the size is the new row's index.
      rowOfKey.insert(key, rows.size());
      rows.push_back({*student, {view}});
    } else {
      rows[*found].views.push_back(view);
    }
  }
  // Stable, so a student's cards in two currencies keep the order in which their first views came.
  std::stable_sort(rows.begin(), rows.end(), [](const GroupAdditionalDueRow& a, const GroupAdditionalDueRow& b) {
    return QString::compare(a.student.name, b.student.name, Qt::CaseSensitive) < 0;
  });
  return rows;
}

}  // namespace quorvi
