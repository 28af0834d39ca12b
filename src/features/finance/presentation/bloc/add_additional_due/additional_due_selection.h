#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace quorvi {

/// To whom a due goes.
enum class AdditionalDueTargetMode { single, multiple, group };

/// The word an issue records as its target mode; storage knows a group
/// issue by "group".
[[nodiscard]] QString storageValue(AdditionalDueTargetMode mode);

enum class AdditionalDueSelectionValidation { valid, emptyStudentSelection, groupNotResolved, emptyGroup };

/// The recipients of an issue, shared by the issuing sheet and screen.
struct AssignAdditionalDueSelection {
  AdditionalDueTargetMode targetMode = AdditionalDueTargetMode::single;
  /// Picked by hand, each once, in the order picked; empty in group mode.
  QStringList selectedStudentIds;
  std::optional<QString> groupId;
  QStringList groupStudentIds;
  bool isGroupResolved = false;

  /// Picked ids with repeats dropped, first seen first.
  [[nodiscard]] static AssignAdditionalDueSelection picked(AdditionalDueTargetMode mode, const QStringList& ids);

  /// Each student once, first seen first: storage issues one due per
  /// distinct student, so counts and totals follow the same list.
  [[nodiscard]] QStringList effectiveStudentIds() const;
  [[nodiscard]] AdditionalDueSelectionValidation validation() const;
  [[nodiscard]] bool canConfirm() const { return validation() == AdditionalDueSelectionValidation::valid; }

  friend bool operator==(const AssignAdditionalDueSelection&, const AssignAdditionalDueSelection&) = default;
};

}  // namespace quorvi
