/*
 * Registers two functions on the peer that share one state object with the test. A reset request
 * stores the code under the lower-cased address, and a confirm must present that code before the
 * new password is recorded. Account deletion only notes the caller's uid; the peer's accounts and
 * tables stay as they are. Both handlers hold the state's lock while they use it, because they run
 * on the peer's server thread.
 */
#include "auth_backend_functions.h"

#include <QMutexLocker>

namespace quorvi::testing {

std::shared_ptr<AuthFunctionsState> addAuthFunctions(BackendPeer& peer, const QString& code) {
  auto state = std::make_shared<AuthFunctionsState>();
  // The handlers share ownership of the state, so it stays valid for whichever of the peer and the
  // test lives longer.
  peer.addFunction(QStringLiteral("password-reset"), [state, code](PeerCall& call) {
    const auto action = call.text("action");
    const auto email = call.text("email");
    if (!action || !email) return PeerReply::json(400, {{"error", "invalid_request"}});
    QMutexLocker locker(&state->lock);
    if (*action == u"request") {
      // The field set must match exactly: a missing `language` or an extra field gives 400.
      if (!call.paramsAre({QStringLiteral("action"), QStringLiteral("email"), QStringLiteral("language")})) {
        return PeerReply::json(400, {{"error", "invalid_request"}});
      }
      state->codes.insert(email->toLower(), code);
      state->requestLanguages << call.text("language").value_or(QString());
      // The same answer whether or not the address has an account.
      return PeerReply::json(200, {{"ok", true}});
    }
    if (*action == u"confirm") {
      const QString given = call.text("code").value_or(QString());
      const QString password = call.text("newPassword").value_or(QString());
      // An address with no code looks up as an empty string, which would equal an omitted code;
      // the isEmpty() test is what refuses that case.
      if (state->codes.value(email->toLower()) != given || given.isEmpty()) {
        return PeerReply::json(400, {{"error", "invalid_code"}});
      }
      // Checked before the code is removed, so after a weak password the same code can be used
      // again. Once accepted, a code works only once.
      if (password.size() < 8) return PeerReply::json(400, {{"error", "weak_password"}});
      state->codes.remove(email->toLower());
      state->passwords.insert(email->toLower(), password);
      return PeerReply::json(200, {{"ok", true}});
    }
    return PeerReply::json(400, {{"error", "invalid_request"}});
  });
  peer.addFunction(QStringLiteral("delete-account"), [state](PeerCall& call) {
    if (!call.caller) return PeerReply::json(401, {{"error", "not_authenticated"}});
    QMutexLocker locker(&state->lock);
    state->deletedUids << call.caller->uid;
    return PeerReply::json(200, {{"deleted", true}});
  });
  return state;
}

}  // namespace quorvi::testing
