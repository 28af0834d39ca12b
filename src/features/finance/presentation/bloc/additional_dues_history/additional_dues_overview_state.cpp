/*
 * Holds the loaded state of the additional dues list and works out which items its chip and search
 * text let through. Chip and text changes go through copyWith, which hands on the same shared
 * vector. Filtering runs in two stages: AdditionalDuesSearchIndex::of lowers the names into
 * vectors parallel to the items, then filteredItems tests each item by position against the chip
 * and the normalized query. The results are pointers into the shared vector, so they stay valid
 * while some state still holds it.
 */
#include "features/finance/presentation/bloc/additional_dues_history/additional_dues_overview_state.h"

#include "core/utils/search_text.h"

#include <QHash>

namespace quorvi {

AdditionalDuesOverviewLoaded::AdditionalDuesOverviewLoaded(std::vector<StudentAdditionalDueView> read,
                                                           AdditionalDuesOverviewFilter selected, QString text)
    : items(std::make_shared<const std::vector<StudentAdditionalDueView>>(std::move(read))),
      filter(selected),
      query(std::move(text)) {}

// A null pointer becomes an empty vector, because filteredItems and operator== dereference items
// without a check.
AdditionalDuesOverviewLoaded::AdditionalDuesOverviewLoaded(
    std::shared_ptr<const std::vector<StudentAdditionalDueView>> read, AdditionalDuesOverviewFilter selected,
    QString text)
    : items(read ? std::move(read) : std::make_shared<const std::vector<StudentAdditionalDueView>>()),
      filter(selected),
      query(std::move(text)) {}

// An absent argument keeps the current value. An empty text is still a value, so it clears the
// query instead of keeping it.
AdditionalDuesOverviewLoaded AdditionalDuesOverviewLoaded::copyWith(std::optional<AdditionalDuesOverviewFilter> selected,
                                                                    std::optional<QString> text) const {
  return AdditionalDuesOverviewLoaded(items, selected.value_or(filter), text ? std::move(*text) : query);
}

// Each chip but `all` matches exactly one status: a partly paid due shows under partial, not under
// unpaid.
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

AdditionalDuesSearchIndex AdditionalDuesSearchIndex::of(
    std::shared_ptr<const std::vector<StudentAdditionalDueView>> read,
    const std::function<QString(const QString&)>& nameOf) {
  AdditionalDuesSearchIndex index;
  index.items = std::move(read);
  // Without items the index stays empty, and filteredItems then finds its sizes or pointer differ
  // unless it has no items either.
  if (!index.items) return index;
  index.studentNames.reserve(index.items->size());
  index.dueNames.reserve(index.items->size());
  // Students hold several dues and dues share names: each text is lowered once.
  QHash<QString, QString> lowered;
  const auto lower = [&lowered](const QString& text) {
    auto it = lowered.constFind(text);
    if (it == lowered.constEnd()) it = lowered.insert(text, SearchText::normalize(text));
    return it.value();
  };
  for (const StudentAdditionalDueView& item : *index.items) {
    const QString& studentId = item.assignment.studentId;
    // Without a lookup the student's id becomes the searchable text.
    index.studentNames.push_back(lower(nameOf ? nameOf(studentId) : studentId));
    index.dueNames.push_back(lower(item.assignment.issue.nameSnapshot));
  }
  return index;
}

std::vector<const StudentAdditionalDueView*> AdditionalDuesOverviewLoaded::filteredItems(
    const NameLookup& nameOf) const {
  return filteredItems(AdditionalDuesSearchIndex::of(items, nameOf));
}

std::vector<const StudentAdditionalDueView*> AdditionalDuesOverviewLoaded::filteredItems(
    const AdditionalDuesSearchIndex& index) const {
  std::vector<const StudentAdditionalDueView*> kept;
  kept.reserve(items->size());
  const QString needle = SearchText::normalize(query);
  // Positions agree only if the index was built from this very vector. With an index of another
  // read, the search falls back to the student id and the due's name.
  const bool indexed = index.items == items && index.studentNames.size() == items->size();
  for (std::size_t i = 0; i < items->size(); ++i) {
    const StudentAdditionalDueView& item = (*items)[i];
    if (!accepts(filter, item.balance.status)) continue;
    if (!needle.isEmpty()) {
      const bool found = indexed ? index.studentNames[i].contains(needle) || index.dueNames[i].contains(needle)
                                 : SearchText::matchesNormalized(item.assignment.studentId, needle) ||
                                       SearchText::matchesNormalized(item.assignment.issue.nameSnapshot, needle);
      if (!found) continue;
    }
    kept.push_back(&item);
  }
  return kept;
}

bool operator==(const AdditionalDuesOverviewLoaded& a, const AdditionalDuesOverviewLoaded& b) {
  if (a.filter != b.filter || a.query != b.query) return false;
  // States from copyWith share the vector, so the pointer test spares them the comparison item by
  // item.
  return a.items == b.items || *a.items == *b.items;
}

}  // namespace quorvi
