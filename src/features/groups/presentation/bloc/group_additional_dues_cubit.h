#pragma once

// Offered for reuse by other features.

#include "core/bloc/cubit.h"
#include "features/groups/presentation/bloc/group_additional_dues_state.h"

#include <QString>

#include <memory>

namespace quorvi {

class GetGroupAdditionalDues;

/// The additional dues issued to one group. Made per payments section
/// (factory with the group id), which loads it and closes it.
class GroupAdditionalDuesCubit final : public SafeEmitMixin<Cubit<GroupAdditionalDuesState>> {
public:
  GroupAdditionalDuesCubit(QString groupId, std::shared_ptr<GetGroupAdditionalDues> getDues);

  [[nodiscard]] const QString& groupId() const { return groupId_; }
  /// Reads the group's dues; a silent load keeps the shown list until the
  /// answer comes.
  void load(bool silent = false);

private:
  QString groupId_;
  std::shared_ptr<GetGroupAdditionalDues> getDues_;
};

}  // namespace quorvi
