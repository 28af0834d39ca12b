/*
 * Chooses the localized sentence for an e-mail account failure, so that screens need not know
 * which text key belongs to which failure.
 */
#include "features/auth/presentation/email_auth_failure_message.h"

#include "features/auth/presentation/auth_texts.h"
#include "l10n/app_localizations.h"

namespace quorvi {

QString emailAuthFailureMessage(const AppLocalizations& l, EmailAuthFailure failure, bool changingPassword) {
  using namespace auth_texts;
  switch (failure) {
    case EmailAuthFailure::invalidEmail: return l.text(failureInvalidEmail);
    case EmailAuthFailure::wrongCredentials:
      // The only case that looks at changingPassword.
      return l.text(changingPassword ? failureWrongCurrentPassword : failureWrongCredentials);
    case EmailAuthFailure::emailInUse: return l.text(failureEmailInUse);
    case EmailAuthFailure::weakPassword: return l.text(failureWeakPassword);
    case EmailAuthFailure::tooManyRequests: return l.text(failureTooManyRequests);
    case EmailAuthFailure::userDisabled: return l.text(failureUserDisabled);
    case EmailAuthFailure::network: return l.text(failureNetwork);
    case EmailAuthFailure::requiresRecentLogin: return l.text(failureRequiresRecentLogin);
    case EmailAuthFailure::alreadyHasPassword: return l.text(failureAlreadyHasPassword);
    case EmailAuthFailure::noEmailAccount: return l.text(failureNoEmailAccount);
    case EmailAuthFailure::reauthAccountMismatch: return l.text(failureReauthMismatch);
    // A cancelled attempt gets the generic sentence too, so a caller that wants to stay silent
    // then must check for it before calling.
    case EmailAuthFailure::cancelled:
    case EmailAuthFailure::unknown: return l.text(failureGeneric);
  }
  // Reached only by a value outside the enum. The switch has no default, which lets a compiler
  // warn when a new failure has no case.
  return l.text(failureGeneric);
}

}  // namespace quorvi
