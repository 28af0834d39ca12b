#pragma once

namespace quorvi {

/// Outcome of adding several students to a group; the three counts add up
/// to the number of distinct ids requested.
struct GroupMembershipBatchResult {
  /// Students for whom a membership was opened.
  int added = 0;
  /// Students who already had an open membership in the group.
  int skipped = 0;
  /// Students who were not found, or whose insert failed.
  int failed = 0;

  friend bool operator==(const GroupMembershipBatchResult&, const GroupMembershipBatchResult&) = default;
};

}  // namespace quorvi
