/*
 * Works out which groups a list shows and derives new list states from old ones. The cubit's
 * filter changes go through copyWith, and loadedGroupsOf is how it finds a list in its current
 * state.
 */
#include "features/groups/presentation/bloc/groups_state.h"

#include "core/utils/search_text.h"

namespace quorvi {

std::vector<StudentGroup> GroupsLoaded::filteredGroups() const {
  const bool byPayment = filterPaymentType != kGroupsFilterAll;
  const bool byGrade = filterGrade && !filterGrade->isEmpty() && *filterGrade != kGroupsGradeAll;
  const bool byType = filterType != kGroupsFilterAll;
  // Normalised once before the loop, because matchesNormalized takes a query already in that form.
  const QString query = searchQuery ? SearchText::normalize(*searchQuery) : QString();
  std::vector<StudentGroup> kept;
  for (const StudentGroup& group : groups) {
    if (byPayment && group.paymentType != filterPaymentType) continue;
    // A group without a grade never equals a chosen one and drops out.
    if (byGrade && group.grade != filterGrade) continue;
    if (byType && group.groupType != filterType) continue;
    if (!query.isEmpty() && !SearchText::matchesNormalized(group.name, query) &&
        !(group.subjectId && SearchText::matchesNormalized(*group.subjectId, query))) {
      continue;
    }
    kept.push_back(group);
  }
  return kept;
}

GroupsLoaded GroupsLoaded::copyWith(const GroupsLoadedChanges& changes) const {
  GroupsLoaded next;
  next.groups = groups;
  next.searchQuery = changes.searchQuery ? changes.searchQuery : searchQuery;
  next.filterPaymentType = changes.filterPaymentType.value_or(filterPaymentType);
  // clearGrade beats a given grade: with both set, the result has no grade filter.
  next.filterGrade = changes.clearGrade ? std::nullopt : (changes.filterGrade ? changes.filterGrade : filterGrade);
  next.filterType = changes.filterType.value_or(filterType);
  return next;
}

const GroupsLoaded* loadedGroupsOf(const GroupsState& state) {
  if (const auto* loaded = std::get_if<GroupsLoaded>(&state)) return loaded;
  // get_if matches the exact alternative, so the derived success state needs its own test. The
  // pointer returned is good only until the state is replaced.
  if (const auto* success = std::get_if<GroupOperationSuccess>(&state)) return success;
  return nullptr;
}

}  // namespace quorvi
