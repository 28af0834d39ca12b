/*
 * Builds the next view state by copying the current one and overwriting the fields that were
 * given; a given but empty list still replaces the old one.
 */
#include "features/finance/presentation/bloc/session_cycle/session_cycle_state.h"

namespace quorvi {

SessionCycleViewState SessionCycleViewState::copyWith(Changes changes) const {
  SessionCycleViewState next = *this;
  if (changes.status) next.status = *changes.status;
  if (changes.summaries) next.summaries = std::move(*changes.summaries);
  if (changes.arrearsByStudent) next.arrearsByStudent = std::move(*changes.arrearsByStudent);
  if (changes.isActivating) next.isActivating = *changes.isActivating;
  return next;
}

}  // namespace quorvi
