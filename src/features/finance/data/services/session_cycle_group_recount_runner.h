#pragma once

#include <QString>

#include <optional>

namespace quorvi {

class AppPreferencesDao;
class SessionCycleReconcilerImpl;

/// Recounts every session-cycle group once per account.
class SessionCycleGroupRecountRunner final {
 public:
  static constexpr const char* kCompletedKey = "finance_session_cycle_group_recount_v1_completed";

  SessionCycleGroupRecountRunner(SessionCycleReconcilerImpl& reconciler, AppPreferencesDao& preferences)
      : reconciler_(reconciler), preferences_(preferences) {}

  /// The members recounted, or none when the recount already ran. A failed
  /// recount leaves the key unset, so it runs again at the next start.
  std::optional<int> runOnce();

 private:
  SessionCycleReconcilerImpl& reconciler_;
  AppPreferencesDao& preferences_;
};

}  // namespace quorvi
