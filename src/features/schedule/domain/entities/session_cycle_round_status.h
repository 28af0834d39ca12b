#pragma once

namespace quorvi {

/// Progress of an owner's current session-cycle round.
struct SessionCycleRoundStatus {
  int roundSize = 0;
  bool autoRenew = true;
  int lessonsInRound = 0;
  int consumedLessons = 0;
  friend bool operator==(const SessionCycleRoundStatus&, const SessionCycleRoundStatus&) = default;
};

}  // namespace quorvi
