/*
 * Persists the onboarding flag by passing writeSettings a callback that sets one key, and turns a
 * false result into an error text for the caller.
 */
#include "features/onboarding/data/onboarding_completion_store.h"

#include "core/platform/settings_store.h"

#include <QSettings>

namespace quorvi {

std::expected<void, QString> writeOnboardingCompleted() {
  const bool written = writeSettings(settingsStore(), [](QSettings& writer) {
    writer.setValue(QLatin1String(kHasCompletedOnboardingKey), true);
  });
  if (!written) return std::unexpected(QStringLiteral("The settings store could not be written."));
  return {};
}

}  // namespace quorvi
