/*
 * Picks the first route by early returns, so rule order matters: an inactive member goes to the
 * team page even when also marked as assistant.
 */
#include "core/startup/startup_destination.h"

namespace quorvi {

QString resolveStartupDestination(const StartupDestinationInputs& in) {
  if (!in.hasCompletedOnboarding) return QStringLiteral("/onboarding");
  if (!in.uid) return QStringLiteral("/login");
  if (!in.userDatabaseExists) return QStringLiteral("/post-login-loading");
  if (in.workspace && !in.workspace->memberActive) return QStringLiteral("/workspace/team");
  if (in.workspace && in.workspace->assistant) return QStringLiteral("/dashboard");
  // Calling an empty std::function would throw, so profileFlagged answers when no callback is set.
  const bool hasProfile = in.hasProfile ? in.hasProfile() : in.profileFlagged;
  return hasProfile ? QStringLiteral("/dashboard") : QStringLiteral("/teacher-setup");
}

}  // namespace quorvi
