#include "features/finance/presentation/bloc/additional_dues_history/additional_dues_overview_state.h"

namespace quorvi {

AdditionalDuesOverviewLoaded::AdditionalDuesOverviewLoaded(std::vector<StudentAdditionalDueView> read,
                                                           AdditionalDuesOverviewFilter selected, QString text)
    : items(std::make_shared<const std::vector<StudentAdditionalDueView>>(std::move(read))),
      filter(selected),
      query(std::move(text)) {}

AdditionalDuesOverviewLoaded::AdditionalDuesOverviewLoaded(
    std::shared_ptr<const std::vector<StudentAdditionalDueView>> read, AdditionalDuesOverviewFilter selected,
    QString text)
    : items(read ? std::move(read) : std::make_shared<const std::vector<StudentAdditionalDueView>>()),
      filter(selected),
      query(std::move(text)) {}

AdditionalDuesOverviewLoaded AdditionalDuesOverviewLoaded::copyWith(std::optional<AdditionalDuesOverviewFilter> selected,
                                                                    std::optional<QString> text) const {
  return AdditionalDuesOverviewLoaded(items, selected.value_or(filter), text ? std::move(*text) : query);
}

bool AdditionalDuesOverviewLoaded::accepts(AdditionalDuesOverviewFilter f, PaymentStatus status) {
  switch (f) {
    case AdditionalDuesOverviewFilter::all:
      return true;
    case AdditionalDuesOverviewFilter::unpaid:
      return status == PaymentStatus::pending;
    case AdditionalDuesOverviewFilter::partial:
      return status == PaymentStatus::partial;
    case AdditionalDuesOverviewFilter::paid:
      return status == PaymentStatus::paid;
    case AdditionalDuesOverviewFilter::overdue:
      return status == PaymentStatus::overdue;
  }
  return false;
}

std::vector<const StudentAdditionalDueView*> AdditionalDuesOverviewLoaded::filteredItems(
    const NameLookup& nameOf) const {
  std::vector<const StudentAdditionalDueView*> kept;
  kept.reserve(items->size());
  const QString needle = query.toLower();
  for (const StudentAdditionalDueView& item : *items) {
    if (!accepts(filter, item.balance.status)) continue;
    if (!needle.isEmpty()) {
      const QString& studentId = item.assignment.studentId;
      const QString name = nameOf ? nameOf(studentId) : studentId;
      if (!name.contains(needle, Qt::CaseInsensitive) &&
          !item.assignment.issue.nameSnapshot.contains(needle, Qt::CaseInsensitive))
        continue;
    }
    kept.push_back(&item);
  }
  return kept;
}

bool operator==(const AdditionalDuesOverviewLoaded& a, const AdditionalDuesOverviewLoaded& b) {
  if (a.filter != b.filter || a.query != b.query) return false;
  return a.items == b.items || *a.items == *b.items;
}

}  // namespace quorvi
