#include "features/onboarding/data/onboarding_completion_store.h"

#include "core/platform/settings_store.h"

#include <QSettings>

namespace quorvi {

std::expected<void, QString> writeOnboardingCompleted() {
  QSettings& store = settingsStore();
  store.setValue(QLatin1String(kHasCompletedOnboardingKey), true);
  store.sync();
  if (store.status() != QSettings::NoError) {
    return std::unexpected(QStringLiteral("The settings store could not be written."));
  }
  return {};
}

}  // namespace quorvi
