/*
 * Names the texts of the sign-in, password-reset and post-login screens as compile-time keys, so
 * that a mistyped name fails to compile. The wording is not here: callers pass a key to
 * AppLocalizations::text and get the sentence in the current language. Some functions import the
 * whole namespace, so short names such as back or retry must not clash with their local names.
 */
#pragma once

#include "l10n/app_text_registry.h"

namespace quorvi::auth_texts {

// Login screen.
inline constexpr TextId welcomeBack{u"authWelcomeBack"};
inline constexpr TextId welcomeSubtitle{u"authWelcomeSubtitle"};
inline constexpr TextId continueWithGoogle{u"authContinueWithGoogle"};
inline constexpr TextId continueWithApple{u"authContinueWithApple"};
inline constexpr TextId continueWithEmail{u"authContinueWithEmail"};
// The key is "authOr"; the other keys are "auth" followed by the constant's name with a capital
// first letter.
inline constexpr TextId orDivider{u"authOr"};
inline constexpr TextId termsNote{u"authTermsNote"};
inline constexpr TextId signInCancelled{u"authSignInCancelled"};
inline constexpr TextId googleFailed{u"authGoogleFailed"};

// Failure messages of e-mail accounts.
inline constexpr TextId failureInvalidEmail{u"authFailureInvalidEmail"};
// Also shown by EmailAuthScreen when the password is left empty while signing in.
inline constexpr TextId failureWrongCredentials{u"authFailureWrongCredentials"};
// Takes the place of failureWrongCredentials when emailAuthFailureMessage is called for a password
// change.
inline constexpr TextId failureWrongCurrentPassword{u"authFailureWrongCurrentPassword"};
inline constexpr TextId failureEmailInUse{u"authFailureEmailInUse"};
// For a weakPassword failure reported by the service; the form's own length check uses
// passwordTooShort.
inline constexpr TextId failureWeakPassword{u"authFailureWeakPassword"};
inline constexpr TextId failureTooManyRequests{u"authFailureTooManyRequests"};
inline constexpr TextId failureUserDisabled{u"authFailureUserDisabled"};
inline constexpr TextId failureNetwork{u"authFailureNetwork"};
inline constexpr TextId failureRequiresRecentLogin{u"authFailureRequiresRecentLogin"};
inline constexpr TextId failureAlreadyHasPassword{u"authFailureAlreadyHasPassword"};
inline constexpr TextId failureNoEmailAccount{u"authFailureNoEmailAccount"};
inline constexpr TextId failureReauthMismatch{u"authFailureReauthMismatch"};
// Stands for both cancelled and unknown failures.
inline constexpr TextId failureGeneric{u"authFailureGeneric"};

// E-mail sign-in and sign-up.
inline constexpr TextId signInTitle{u"authSignInTitle"};
inline constexpr TextId signInSubtitle{u"authSignInSubtitle"};
// Replaces signInTitle on the same screen when it switches to sign-up, as signUpSubtitle replaces
// signInSubtitle.
inline constexpr TextId signUpTitle{u"authSignUpTitle"};
inline constexpr TextId signUpSubtitle{u"authSignUpSubtitle"};
inline constexpr TextId nameLabel{u"authNameLabel"};
inline constexpr TextId emailLabel{u"authEmailLabel"};
inline constexpr TextId passwordLabel{u"authPasswordLabel"};
inline constexpr TextId confirmPasswordLabel{u"authConfirmPasswordLabel"};
inline constexpr TextId forgotPassword{u"authForgotPassword"};
inline constexpr TextId signInButton{u"authSignInButton"};
// Label of the same submit button as signInButton, used in sign-up mode.
inline constexpr TextId createAccountButton{u"authCreateAccountButton"};
// Names the mode that a press leads to, so it is shown while signing in, and toSignIn while
// signing up.
inline constexpr TextId toSignUp{u"authToSignUp"};
inline constexpr TextId toSignIn{u"authToSignIn"};
// Set only in sign-up mode, as are the next two, because signing in has no name or confirmation
// field and no length rule.
inline constexpr TextId enterName{u"authEnterName"};
// The limit itself is in EmailAuthScreen::validate, which refuses fewer than 8; if the wording
// states a number, change both together.
inline constexpr TextId passwordTooShort{u"authPasswordTooShort"};
inline constexpr TextId passwordsDoNotMatch{u"authPasswordsDoNotMatch"};
// Describes what a press on the eye does, so it is used while the password is hidden, and
// hidePassword while it is readable.
inline constexpr TextId showPassword{u"authShowPassword"};
inline constexpr TextId hidePassword{u"authHidePassword"};
inline constexpr TextId back{u"authBack"};

// Password reset.
inline constexpr TextId resetTitle{u"authResetTitle"};
inline constexpr TextId resetIntro{u"authResetIntro"};
inline constexpr TextId sendCode{u"authSendCode"};
inline constexpr TextId codeSentTo{u"authCodeSentTo"};
inline constexpr TextId codeLabel{u"authCodeLabel"};
inline constexpr TextId codeInvalidFormat{u"authCodeInvalidFormat"};
inline constexpr TextId resendCode{u"authResendCode"};
inline constexpr TextId resendIn{u"authResendIn"};
inline constexpr TextId changeEmail{u"authChangeEmail"};
inline constexpr TextId newPasswordLabel{u"authNewPasswordLabel"};
inline constexpr TextId savePassword{u"authSavePassword"};
inline constexpr TextId newCodeSent{u"authNewCodeSent"};
inline constexpr TextId passwordChanged{u"authPasswordChanged"};
inline constexpr TextId resetInvalidCode{u"authResetInvalidCode"};
inline constexpr TextId resetNeedsOnlineAccount{u"authResetNeedsOnlineAccount"};

// Post-login screen.
inline constexpr TextId preparingWorkspace{u"authPreparingWorkspace"};
inline constexpr TextId verifyEmailTitle{u"authVerifyEmailTitle"};
inline constexpr TextId verifyEmailWithAddress{u"authVerifyEmailWithAddress"};
inline constexpr TextId verifyEmailNoAddress{u"authVerifyEmailNoAddress"};
inline constexpr TextId networkErrorTitle{u"authNetworkErrorTitle"};
inline constexpr TextId networkErrorMessage{u"authNetworkErrorMessage"};
// The doubled "Auth" in the key is regular: the prefix is followed by a name that itself begins
// with auth.
inline constexpr TextId authErrorTitle{u"authAuthErrorTitle"};
inline constexpr TextId authErrorMessage{u"authAuthErrorMessage"};
inline constexpr TextId workspaceErrorTitle{u"authWorkspaceErrorTitle"};
inline constexpr TextId workspaceErrorMessage{u"authWorkspaceErrorMessage"};
inline constexpr TextId retry{u"authRetry"};
inline constexpr TextId resendConfirmation{u"authResendConfirmation"};
inline constexpr TextId changeAccount{u"authChangeAccount"};
inline constexpr TextId confirmationSent{u"authConfirmationSent"};

}  // namespace quorvi::auth_texts
