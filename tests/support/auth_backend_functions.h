#pragma once

// The backend functions of the sign-in screens on the test peer:
// "password-reset" (request and confirm, with the 400 answers the real
// function gives) and "delete-account" (for the signed-in caller).

#include "backend_peer.h"

#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <memory>

namespace quorvi::testing {

/// What the functions keep; read by the test after the calls.
struct AuthFunctionsState {
  mutable QMutex lock;
  /// The code issued per e-mail address.
  QHash<QString, QString> codes;
  /// Language of each request, in order.
  QStringList requestLanguages;
  /// New passwords set, by e-mail.
  QHash<QString, QString> passwords;
  /// Uids the function deleted.
  QStringList deletedUids;
};

/// Registers both functions; the code issued is always `code`.
std::shared_ptr<AuthFunctionsState> addAuthFunctions(BackendPeer& peer, const QString& code = QStringLiteral("123456"));

}  // namespace quorvi::testing
