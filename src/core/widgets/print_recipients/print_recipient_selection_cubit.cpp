/*
 * Holds the ticked positions as a set; toggle and selectAvailable each emit a whole new set
 * instead of changing the held one, and a negative recipient count is taken as zero, giving an
 * empty set.
 */
#include "core/widgets/print_recipients/print_recipient_selection_cubit.h"

namespace quorvi {

std::set<int> PrintRecipientSelectionCubit::all(int count) {
  std::set<int> out;
  for (int i = 0; i < count; ++i) out.insert(i);
  return out;
}

PrintRecipientSelectionCubit::PrintRecipientSelectionCubit(int recipientCount)
    : Cubit(all(qMax(0, recipientCount))), recipientCount_(qMax(0, recipientCount)) {}

void PrintRecipientSelectionCubit::toggle(int index) {
  std::set<int> next = state();
  if (next.count(index) > 0) next.erase(index);
  else next.insert(index);
  emit(std::move(next));
}

void PrintRecipientSelectionCubit::selectAvailable() { emit(all(recipientCount_)); }

}  // namespace quorvi
