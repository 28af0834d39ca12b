#pragma once

#include "core/services/cloud_backup_service.h"

#include <QString>

#include <optional>

namespace quorvi {

class AppLocalizations;

/// What the user is told about a failed upload or cloud restore, by the
/// failure's kind; no recorded kind reads as an unknown failure.
[[nodiscard]] QString cloudSyncErrorText(const AppLocalizations& l10n, std::optional<CloudSyncError> error);

/// That this computer has no hosted backend to back up to.
[[nodiscard]] QString cloudNotSetUpText(const AppLocalizations& l10n);
/// The cloud card's notice on such a computer: no cloud, no automatic upload.
[[nodiscard]] QString cloudNotSetUpNotice(const AppLocalizations& l10n);

}  // namespace quorvi
