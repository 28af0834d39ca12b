#pragma once

#include "core/bloc/cubit.h"

#include <set>

namespace quorvi {

/// Which recipients of a print or export are ticked: the state is the set
/// of ticked positions (0-based, in the item list). Starts with all ticked.
class PrintRecipientSelectionCubit final : public Cubit<std::set<int>> {
public:
  explicit PrintRecipientSelectionCubit(int recipientCount);

  [[nodiscard]] int recipientCount() const { return recipientCount_; }
  [[nodiscard]] bool isTicked(int index) const { return state().count(index) > 0; }
  [[nodiscard]] int tickedCount() const { return int(state().size()); }

  /// Unticks a ticked position, ticks any other.
  void toggle(int index);
  /// Ticks every position.
  void selectAvailable();

private:
  [[nodiscard]] static std::set<int> all(int count);

  int recipientCount_;
};

}  // namespace quorvi
