#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace quorvi {

/// What the first route needs of the workspace context.
struct StartupWorkspaceContext {
  bool memberActive = false;
  bool assistant = false;
  friend bool operator==(const StartupWorkspaceContext&, const StartupWorkspaceContext&) = default;
};

/// What decides the first route.
struct StartupDestinationInputs {
  bool hasCompletedOnboarding = false;
  /// The signed-in account's uid, or none.
  std::optional<QString> uid;
  bool userDatabaseExists = false;
  std::optional<StartupWorkspaceContext> workspace;
  /// Asked only when the database file exists and no earlier rule matched.
  std::function<bool()> hasProfile;
  /// `has_setup_profile` or `is_setup_complete` is true: the answer without a file.
  bool profileFlagged = false;
};

/// The first route, first rule that matches: "/onboarding", "/login",
/// "/post-login-loading", "/workspace/team", "/dashboard" or "/teacher-setup".
[[nodiscard]] QString resolveStartupDestination(const StartupDestinationInputs& inputs);

}  // namespace quorvi
