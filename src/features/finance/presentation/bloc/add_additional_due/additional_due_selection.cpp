/*
 * Builds the recipient list of an issue, by hand or from a group, and decides whether it is
 * complete enough to confirm.
 */
#include "features/finance/presentation/bloc/add_additional_due/additional_due_selection.h"

#include <QSet>

namespace quorvi {

namespace {
// The list keeps the order and the set answers the repeat test: b, a, b becomes b, a.
QStringList additionalDueDistinctIds(const QStringList& ids) {
  QStringList out;
  QSet<QString> seen;
  for (const QString& id : ids) {
    if (seen.contains(id)) continue;
    seen.insert(id);
    out.append(id);
  }
  return out;
}
}  // namespace

QString storageValue(AdditionalDueTargetMode mode) {
  switch (mode) {
    case AdditionalDueTargetMode::single: return QStringLiteral("single");
    case AdditionalDueTargetMode::multiple: return QStringLiteral("multiple");
    case AdditionalDueTargetMode::group: return QStringLiteral("group");
  }
  return QStringLiteral("single");
}

// Starts from a default selection, so a group id and group students chosen earlier do not carry
// over.
AssignAdditionalDueSelection AssignAdditionalDueSelection::picked(AdditionalDueTargetMode mode, const QStringList& ids) {
  AssignAdditionalDueSelection s;
  s.targetMode = mode;
  s.selectedStudentIds = additionalDueDistinctIds(ids);
  return s;
}

// Drops repeats again because the lists are public fields and can be filled without going through
// picked().
QStringList AssignAdditionalDueSelection::effectiveStudentIds() const {
  return additionalDueDistinctIds(targetMode == AdditionalDueTargetMode::group ? groupStudentIds : selectedStudentIds);
}

AdditionalDueSelectionValidation AssignAdditionalDueSelection::validation() const {
  if (targetMode == AdditionalDueTargetMode::group) {
    // Must come before the empty test: a group not yet read also has an empty list and would be
    // reported as an empty group.
    if (!isGroupResolved) return AdditionalDueSelectionValidation::groupNotResolved;
    if (groupStudentIds.isEmpty()) return AdditionalDueSelectionValidation::emptyGroup;
    return AdditionalDueSelectionValidation::valid;
  }
  if (selectedStudentIds.isEmpty()) return AdditionalDueSelectionValidation::emptyStudentSelection;
  return AdditionalDueSelectionValidation::valid;
}

}  // namespace quorvi
