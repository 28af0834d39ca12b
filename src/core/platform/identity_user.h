#pragma once

#include <QString>
#include <QStringList>

namespace quorvi {

/// A snapshot of the signed-in account as the identity service reports it.
struct IdentityUser {
  QString uid;
  /// May be empty (an Apple account that hid its address, say).
  QString email;
  bool emailVerified = false;
  QString displayName;
  /// The sign-in methods linked to the account, in the service's order:
  /// "password", "google.com", "apple.com", ...
  QStringList providerIds;

  friend bool operator==(const IdentityUser&, const IdentityUser&) = default;
};

}  // namespace quorvi
