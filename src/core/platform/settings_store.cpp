#include "core/platform/settings_store.h"

#include <QSettings>

namespace quorvi {

QSettings& settingsStore() {
  static QSettings store(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Quorvi"),
                         QStringLiteral("Quorvi"));
  return store;
}

}  // namespace quorvi
