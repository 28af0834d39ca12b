#pragma once

#include <QString>

#include <expected>
#include <functional>

namespace quorvi {

/// Settings-store key that says onboarding has been completed on this device.
inline constexpr char kHasCompletedOnboardingKey[] = "hasCompletedOnboarding";

/// Marks onboarding as completed: nothing, or why the store refused.

/// Writes `hasCompletedOnboarding` = true to the installation's settings
/// store and nothing else; fails when the store cannot be written.
[[nodiscard]] std::expected<void, QString> writeOnboardingCompleted();

}  // namespace quorvi
