#pragma once

// Offered for reuse by other features.

#include "features/auth/domain/email_auth_failure.h"

#include <QString>

namespace quorvi {

class AppLocalizations;

/// The sentence shown for a failure, in the language of `localizations`.
/// `changingPassword` picks the current-password wording of a wrong
/// password (the settings' password screen).
[[nodiscard]] QString emailAuthFailureMessage(const AppLocalizations& localizations, EmailAuthFailure failure,
                                              bool changingPassword = false);

}  // namespace quorvi
