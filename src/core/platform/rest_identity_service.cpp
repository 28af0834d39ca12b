/*
 * Signs users in and manages their account through REST requests, keeping the session, its user
 * and the listeners in memory and the refresh token in the secure store. Account requests go
 * through call, which turns the reply into JSON or a failed future. Sign-ins then pass through
 * sessionOf and lookup before setSession stores both results and tells the listeners. A session
 * saved by an earlier run is taken up again by initializeApp. Continuations run later on
 * context_'s event loop, so session_ and user_ may have changed since the request was sent.
 */
#include "core/platform/rest_identity_service.h"

#include "core/platform/future_support.h"
#include "core/platform/http_client.h"
#include "core/platform/identity_exception.h"
#include "core/platform/secure_store.h"
#include "core/utils/log.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPromise>
#include <QTimer>
#include <QUrlQuery>

#include <array>
#include <type_traits>

namespace quorvi {

namespace {

// Both views point at string literals, which live as long as the program, so the table can be
// constexpr and owns nothing.
struct RestErrorCodeRow {
  QStringView message;
  QStringView code;
};

// The service's messages and the codes the sign-in code compares.
constexpr std::array<RestErrorCodeRow, 19> kRestErrorCodes{{
    {u"EMAIL_EXISTS", u"email-already-in-use"},
    {u"INVALID_LOGIN_CREDENTIALS", u"INVALID_LOGIN_CREDENTIALS"},
    {u"EMAIL_NOT_FOUND", u"user-not-found"},
    {u"INVALID_PASSWORD", u"wrong-password"},
    {u"USER_DISABLED", u"user-disabled"},
    {u"TOO_MANY_ATTEMPTS_TRY_LATER", u"too-many-requests"},
    {u"WEAK_PASSWORD", u"weak-password"},
    {u"INVALID_EMAIL", u"invalid-email"},
    {u"MISSING_EMAIL", u"invalid-email"},
    {u"MISSING_PASSWORD", u"missing-password"},
    {u"CREDENTIAL_TOO_OLD_LOGIN_AGAIN", u"requires-recent-login"},
    {u"TOKEN_EXPIRED", u"user-token-expired"},
    {u"INVALID_ID_TOKEN", u"invalid-user-token"},
    {u"USER_NOT_FOUND", u"user-not-found"},
    {u"INVALID_REFRESH_TOKEN", u"invalid-user-token"},
    {u"FEDERATED_USER_ID_ALREADY_LINKED", u"credential-already-in-use"},
    {u"INVALID_IDP_RESPONSE", u"invalid-credential"},
    {u"OPERATION_NOT_ALLOWED", u"operation-not-allowed"},
    {u"PASSWORD_LOGIN_DISABLED", u"operation-not-allowed"},
}};

/// When `first` has finished (from `context`'s event loop), follows the
/// future `next` gives; what `next` throws fails the result.
template <class R, class T, class F>
QFuture<R> restThen(const QFuture<T>& first, QObject* context, F next) {
  // QPromise can be moved but not copied, so the two nested callbacks share it through a pointer.
  auto promise = std::make_shared<QPromise<R>>();
  promise->start();
  // `next` also runs when `first` failed. That lets a step replace an error, as call does for a
  // lost connection, but it means each step has to look at futureException before it uses the
  // result.
  onFinished(first, context, [promise, context, next = std::move(next)](const QFuture<T>& done) mutable {
    QFuture<R> second;
    // Turns a throw into a failed future, so it takes the same path as a returned one. answerOf
    // and userOfLookup report their errors by throwing and rely on this.
    try {
      second = next(done);
    } catch (...) {
      second = exceptionalFuture<R>(std::current_exception());
    }
    onFinished(second, context, [promise](const QFuture<R>& s) {
      if (auto e = futureException(s)) {
        // A void result has no value to add; finishing the promise is enough.
        promise->setException(e);
      } else if constexpr (!std::is_void_v<R>) {
        promise->addResult(s.result());
      }
      promise->finish();
    });
  });
  return promise->future();
}

IdentityException restIdentityError(const char* code, const char* message) {
  return IdentityException(QString::fromLatin1(code), QString::fromLatin1(message));
}

// A missing key or a value that is not a string gives an empty string, so callers test required
// fields with isEmpty.
QString restText(const QJsonObject& o, QStringView key) { return o.value(key).toString(); }

}  // namespace

// Both services sit behind one host and are told apart by the first path segment. call and refresh
// append to this path instead of replacing it, giving for example
// `/identitytoolkit.googleapis.com/v1/accounts:lookup`.
RestIdentityEndpoints RestIdentityEndpoints::emulator(const QString& hostAndPort, const QString& apiKey) {
  RestIdentityEndpoints e;
  e.apiKey = apiKey;
  e.identityToolkit = QUrl(QStringLiteral("http://") + hostAndPort + QStringLiteral("/identitytoolkit.googleapis.com"));
  e.secureToken = QUrl(QStringLiteral("http://") + hostAndPort + QStringLiteral("/securetoken.googleapis.com"));
  return e;
}

QString RestIdentityService::codeForMessage(const QString& message) {
  // "WEAK_PASSWORD : Password should be at least 6 characters"
  const QString head = message.section(u':', 0, 0).trimmed();
  // A message that names no error ("", " : text") must still fail with a code.
  if (head.isEmpty()) return QStringLiteral("internal-error");
  // Matches the whole head, case included: "WEAK_PASSWORD : Password should be..." has been cut to
  // "WEAK_PASSWORD" and gives "weak-password".
  for (const RestErrorCodeRow& row : kRestErrorCodes) {
    if (row.message == head) return row.code.toString();
  }
  // A message without a row still gets a code in the same style: "SOME_NEW_ERROR" becomes
  // "some-new-error". INVALID_LOGIN_CREDENTIALS needs its row because this step would otherwise
  // change it to lower case with hyphens.
  return head.toLower().replace(u'_', u'-');
}

// A body that is not a JSON object parses to an empty one. On a refusal that leads to
// "internal-error"; on a success the empty object is returned, so sessionOf and userOfLookup check
// the fields they need.
QJsonObject RestIdentityService::answerOf(const HttpResponse& response) {
  const QJsonObject answer = QJsonDocument::fromJson(response.body).object();
  if (!response.isSuccess()) {
    const QString message = answer.value(u"error").toObject().value(u"message").toString();
    throw IdentityException(codeForMessage(message), message.section(u':', 0, 0));
  }
  return answer;
}

IdentityUser RestIdentityService::userOfLookup(const QJsonObject& answer) {
  // first() on an empty array gives an undefined value, and toObject turns that into an empty
  // object. A missing `users` list and an empty one therefore both end at the uid check below.
  const QJsonObject u = answer.value(u"users").toArray().first().toObject();
  IdentityUser user;
  user.uid = restText(u, u"localId");
  user.email = restText(u, u"email");
  user.emailVerified = u.value(u"emailVerified").toBool();
  user.displayName = restText(u, u"displayName");
  for (const QJsonValue& p : u.value(u"providerUserInfo").toArray()) {
    user.providerIds << restText(p.toObject(), u"providerId");
  }
  if (user.uid.isEmpty()) throw restIdentityError("user-not-found", "No such account.");
  return user;
}

// The claims are the second of the dot-separated parts: in `a.b.c`, `b` is decoded as base64url
// and read as JSON. Text without a dot, or a payload that does not parse to an object, gives an
// empty result.
QJsonObject RestIdentityService::tokenClaims(const QString& token) {
  const QStringList parts = token.split(u'.');
  if (parts.size() < 2) return {};
  const QByteArray payload = QByteArray::fromBase64(parts.at(1).toLatin1(), QByteArray::Base64UrlEncoding);
  return QJsonDocument::fromJson(payload).object();
}

// The listeners are held by shared pointer so that subscriptions and pending first calls can keep
// weak pointers to them and notice when the service is gone.
RestIdentityService::RestIdentityService(RestIdentityEndpoints endpoints, std::shared_ptr<SecureStore> secrets)
    : endpoints_(std::move(endpoints)),
      secrets_(std::move(secrets)),
      context_(std::make_unique<QObject>()),
      http_(std::make_unique<HttpClient>()),
      listeners_(std::make_shared<std::map<int, AuthStateListener>>()) {}

RestIdentityService::~RestIdentityService() = default;

// The method name completes the path, so "signUp" is sent to `/v1/accounts:signUp`. The future
// fails with an IdentityException both when the connection fails and when the service refuses, so
// callers can pass the error on unchanged.
QFuture<QJsonObject> RestIdentityService::call(const QString& method, const QJsonObject& body,
                                               const QByteArray& locale) {
  HttpRequest request;
  request.method = "POST";
  QUrl url = endpoints_.identityToolkit;
  url.setPath(url.path() + QStringLiteral("/v1/accounts:") + method);
  // The key is encoded before it enters the query; a raw `&` in it would start another parameter.
  url.setQuery(QStringLiteral("key=") + QString::fromLatin1(QUrl::toPercentEncoding(endpoints_.apiKey)));
  request.url = url;
  request.headers = {{"Content-Type", "application/json"}};
  if (!locale.isEmpty()) request.headers.append({"X-Firebase-Locale", locale});
  request.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
  return restThen<QJsonObject>(http_->send(request), context_.get(), [](const QFuture<HttpResponse>& done) {
    if (futureException(done)) {
      // The cause stays out of the error: it may quote the request.
      return exceptionalFuture<QJsonObject>(
          restIdentityError("network-request-failed", "The identity service could not be reached."));
    }
    // answerOf throws on a refusal, and restThen turns that into a failed future.
    return QtFuture::makeReadyFuture(answerOf(done.result()));
  });
}

// Only for answers that carry tokens, which is why the requests leading here ask for
// returnSecureToken. Without a uid or an ID token there is nothing to look up or compare, so the
// answer counts as an error even if the service reported success.
QFuture<RestIdentityService::Session> RestIdentityService::sessionOf(const QFuture<QJsonObject>& answer) {
  return restThen<Session>(answer, context_.get(), [](const QFuture<QJsonObject>& done) {
    if (auto e = futureException(done)) return exceptionalFuture<Session>(e);
    const QJsonObject o = done.result();
    Session s{restText(o, u"localId"), restText(o, u"idToken"), restText(o, u"refreshToken")};
    if (s.uid.isEmpty() || s.idToken.isEmpty()) {
      return exceptionalFuture<Session>(restIdentityError("internal-error", "The answer had no session."));
    }
    return QtFuture::makeReadyFuture(s);
  });
}

// The ID token is copied into the request before this returns, so `session` need not outlive the
// call.
QFuture<IdentityUser> RestIdentityService::lookup(const Session& session) {
  return restThen<IdentityUser>(
      call(QStringLiteral("lookup"), {{QStringLiteral("idToken"), session.idToken}}), context_.get(),
      [](const QFuture<QJsonObject>& done) {
        if (auto e = futureException(done)) return exceptionalFuture<IdentityUser>(e);
        return QtFuture::makeReadyFuture(userOfLookup(done.result()));
      });
}

// Nothing is stored until both the session and its user are known. If either step fails, the
// previous session, user and stored refresh token stay as they were.
QFuture<IdentityUser> RestIdentityService::adoptSession(const QFuture<QJsonObject>& answer) {
  return restThen<IdentityUser>(sessionOf(answer), context_.get(), [this](const QFuture<Session>& done) {
    if (auto e = futureException(done)) return exceptionalFuture<IdentityUser>(e);
    const Session session = done.result();
    // The new session travels by value in the lambda, since session_ still holds the previous one
    // during the lookup.
    return restThen<IdentityUser>(lookup(session), context_.get(), [this, session](const QFuture<IdentityUser>& u) {
      if (auto e = futureException(u)) return exceptionalFuture<IdentityUser>(e);
      setSession(session, u.result());
      return QtFuture::makeReadyFuture(u.result());
    });
  });
}

// Keeps memory and the secure store in step: a session writes its refresh token, no session
// removes it. Both parameters are taken by value, so a caller can pass session_ itself. The
// results of the store calls are dropped, so a failed write does not fail the sign-in.
void RestIdentityService::setSession(std::optional<Session> session, std::optional<IdentityUser> user) {
  // Compared before user_ is overwritten. New tokens for an unchanged user are stored without
  // telling the listeners.
  const bool changed = user_ != user;
  session_ = std::move(session);
  user_ = std::move(user);
  if (session_) {
    (void)secrets_->write(QString::fromLatin1(kRefreshTokenKey), session_->refreshToken);
  } else {
    (void)secrets_->remove(QString::fromLatin1(kRefreshTokenKey));
  }
  // Comes last, so a listener that calls back into the service sees the new session and user.
  if (changed) notifyListeners();
}

// Walks a copy, because a listener may subscribe or unsubscribe while it runs and so change the
// map. The count check skips one that was removed earlier in the same round.
void RestIdentityService::notifyListeners() {
  const auto copy = *listeners_;
  for (const auto& [id, fn] : copy) {
    if (listeners_->count(id)) fn(user_);
  }
}

// Restores a saved session in steps: read the refresh token, exchange it for an ID token, look up
// the user. The options are not used, and a call after initialization returns at once.
QFuture<void> RestIdentityService::initializeApp(const IdentityAppOptions&) {
  if (appInitialized_) return QtFuture::makeReadyFuture();
  auto stored = secrets_->read(QString::fromLatin1(kRefreshTokenKey));
  return restThen<void>(stored, context_.get(), [this](const QFuture<std::optional<QString>>& done) {
    // A store that cannot be read is treated like one without a token: the app starts signed out
    // instead of failing to start.
    const std::optional<QString> token = futureException(done) ? std::nullopt : done.result();
    if (!token || token->isEmpty()) {
      // Set before the notification, so a listener that subscribes during it is given its own
      // first call by listenAuthState.
      appInitialized_ = true;
      notifyListeners();
      return QtFuture::makeReadyFuture();
    }
    // refresh needs only the refresh token and fills in the other two fields. Until the lookup
    // sets user_, currentUser stays empty and idToken answers with an empty string.
    session_ = Session{{}, {}, *token};
    return restThen<void>(refresh(), context_.get(), [this](const QFuture<void>& refreshed) {
      appInitialized_ = true;
      if (futureException(refreshed)) {
        // An expired or revoked session: signed out, not an error.
        setSession(std::nullopt, std::nullopt);
        // At startup user_ is normally empty already, so setSession sees no change and tells
        // nobody. This call gives waiting listeners their first state.
        notifyListeners();
        return QtFuture::makeReadyFuture();
      }
      return restThen<void>(lookup(*session_), context_.get(), [this](const QFuture<IdentityUser>& u) {
        if (futureException(u)) {
          setSession(std::nullopt, std::nullopt);
        } else {
          setSession(session_, u.result());
        }
        notifyListeners();
        return QtFuture::makeReadyFuture();
      });
    });
  });
}

// A listener added before initialization waits for the notification in initializeApp; one added
// later gets the current state on its own. Ids only count up and are not reused, so ending an old
// subscription cannot remove a newer listener.
Subscription RestIdentityService::listenAuthState(AuthStateListener listener) {
  const int id = nextListener_++;
  (*listeners_)[id] = listener;
  if (appInitialized_) {
    std::weak_ptr<std::map<int, AuthStateListener>> weak = listeners_;
    // The first call comes from the event loop, after the caller has received its Subscription. It
    // reads user_ at that moment, and is skipped if the subscription has ended by then.
    QTimer::singleShot(0, context_.get(), [this, weak, id] {
      auto l = weak.lock();
      if (l && l->count(id)) l->at(id)(user_);
    });
  }
  std::weak_ptr<std::map<int, AuthStateListener>> weak = listeners_;
  // A Subscription may outlive the service; lock then gives null and ending it does nothing.
  return Subscription([weak, id] {
    if (auto l = weak.lock()) l->erase(id);
  });
}

// Exchanges the refresh token for a new ID token. The token endpoint takes a form body, not JSON,
// so this does not go through call, and its answer uses names such as `id_token` where the account
// methods use `idToken`.
QFuture<void> RestIdentityService::refresh() {
  if (!session_ || session_->refreshToken.isEmpty()) {
    return exceptionalFuture<void>(restIdentityError("no-current-user", "Nobody is signed in."));
  }
  HttpRequest request;
  request.method = "POST";
  QUrl url = endpoints_.secureToken;
  url.setPath(url.path() + QStringLiteral("/v1/token"));
  url.setQuery(QStringLiteral("key=") + QString::fromLatin1(QUrl::toPercentEncoding(endpoints_.apiKey)));
  request.url = url;
  request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
  // Encoded because the token is a form value: a raw `+` would be read as a space and a raw `&`
  // would end it.
  request.body = "grant_type=refresh_token&refresh_token=" + QUrl::toPercentEncoding(session_->refreshToken);
  return restThen<void>(http_->send(request), context_.get(), [this](const QFuture<HttpResponse>& done) {
    if (futureException(done)) {
      return exceptionalFuture<void>(
          restIdentityError("network-request-failed", "The identity service could not be reached."));
    }
    const QJsonObject o = answerOf(done.result());
    // A sign-out while the request was under way leaves no session. The answer is then dropped, so
    // it neither revives the session nor writes its token back to the store.
    if (session_) {
      session_->idToken = restText(o, u"id_token");
      session_->refreshToken = restText(o, u"refresh_token");
      session_->uid = restText(o, u"user_id");
      (void)secrets_->write(QString::fromLatin1(kRefreshTokenKey), session_->refreshToken);
    }
    return QtFuture::makeReadyFuture();
  });
}

// Signed out is not an error here: the answer is an empty string. A token already in memory is
// returned without a request unless forceRefresh is set.
QFuture<QString> RestIdentityService::idToken(bool forceRefresh) {
  if (!session_ || !user_) return QtFuture::makeReadyFuture(QString());
  if (!forceRefresh && !session_->idToken.isEmpty()) return QtFuture::makeReadyFuture(session_->idToken);
  return restThen<QString>(refresh(), context_.get(), [this](const QFuture<void>& done) {
    if (auto e = futureException(done)) return exceptionalFuture<QString>(e);
    // The session is checked again because a sign-out may have happened during the refresh; the
    // result is then empty as well.
    return QtFuture::makeReadyFuture(session_ ? session_->idToken : QString());
  });
}

// When signed out, both the token and its claims are empty, since tokenClaims finds no second part
// in an empty string.
QFuture<IdentityTokenResult> RestIdentityService::idTokenResult(bool forceRefresh) {
  return restThen<IdentityTokenResult>(idToken(forceRefresh), context_.get(), [](const QFuture<QString>& done) {
    if (auto e = futureException(done)) return exceptionalFuture<IdentityTokenResult>(e);
    const QString token = done.result();
    return QtFuture::makeReadyFuture(IdentityTokenResult{token, tokenClaims(token)});
  });
}

// Spaces around the address are removed, but the password is sent exactly as typed, because spaces
// can be part of it.
QFuture<IdentityUser> RestIdentityService::signInWithEmailAndPassword(const QString& email, const QString& password) {
  return adoptSession(call(QStringLiteral("signInWithPassword"), {{QStringLiteral("email"), email.trimmed()},
                                                                   {QStringLiteral("password"), password},
                                                                   {QStringLiteral("returnSecureToken"), true}}));
}

// The sign-up answer carries a session like a sign-in does, so the new account is signed in
// straight away.
QFuture<IdentityUser> RestIdentityService::createUserWithEmailAndPassword(const QString& email,
                                                                          const QString& password) {
  return adoptSession(call(QStringLiteral("signUp"), {{QStringLiteral("email"), email.trimmed()},
                                                      {QStringLiteral("password"), password},
                                                      {QStringLiteral("returnSecureToken"), true}}));
}

// Asks for no new tokens, so the current session stays. The name reaches user_ through reload,
// whose setSession also tells the listeners if it changed.
QFuture<void> RestIdentityService::updateDisplayName(const QString& displayName) {
  if (!session_) return exceptionalFuture<void>(restIdentityError("no-current-user", "Nobody is signed in."));
  return restThen<void>(call(QStringLiteral("update"), {{QStringLiteral("idToken"), session_->idToken},
                                                       {QStringLiteral("displayName"), displayName},
                                                       {QStringLiteral("returnSecureToken"), false}}),
                        context_.get(), [this](const QFuture<QJsonObject>& done) {
                          if (auto e = futureException(done)) return exceptionalFuture<void>(e);
                          return reload();
                        });
}

// Does nothing when signed out. A failed lookup is reported and leaves the known user in place.
QFuture<void> RestIdentityService::reload() {
  if (!session_) return QtFuture::makeReadyFuture();
  return restThen<void>(lookup(*session_), context_.get(), [this](const QFuture<IdentityUser>& done) {
    if (auto e = futureException(done)) return exceptionalFuture<void>(e);
    setSession(session_, done.result());
    return QtFuture::makeReadyFuture();
  });
}

// Purely local: it forgets the session and removes the stored refresh token without a request, so
// it also works offline and the returned future is already finished.
QFuture<void> RestIdentityService::signOut() {
  setSession(std::nullopt, std::nullopt);
  return QtFuture::makeReadyFuture();
}

// Passes the language on to call, which leaves the header out when none has been set. When signed
// out it succeeds without sending anything.
QFuture<void> RestIdentityService::sendEmailVerification() {
  if (!session_) return QtFuture::makeReadyFuture();
  return restThen<void>(call(QStringLiteral("sendOobCode"),
                             {{QStringLiteral("requestType"), QStringLiteral("VERIFY_EMAIL")},
                              {QStringLiteral("idToken"), session_->idToken}},
                             languageCode_),
                        context_.get(), [](const QFuture<QJsonObject>& done) {
                          if (auto e = futureException(done)) return exceptionalFuture<void>(e);
                          return QtFuture::makeReadyFuture();
                        });
}

// Only stored here; it takes effect with the next verification mail.
QFuture<void> RestIdentityService::setLanguageCode(const QString& languageCode) {
  languageCode_ = languageCode.toLatin1();
  return QtFuture::makeReadyFuture();
}

// `postBody` is a form string inside the JSON body, so each value is percent-encoded separately.
// An ID token `T` and a nonce `N` from google.com give `id_token=T&nonce=N&providerId=google.com`.
QJsonObject RestIdentityService::credentialBody(const IdentityCredential& c) const {
  QByteArray post;
  if (!c.idToken.isEmpty()) post += "id_token=" + QUrl::toPercentEncoding(c.idToken);
  if (!c.accessToken.isEmpty()) post += (post.isEmpty() ? "" : "&") + QByteArray("access_token=") + QUrl::toPercentEncoding(c.accessToken);
  if (!c.rawNonce.isEmpty()) post += "&nonce=" + QUrl::toPercentEncoding(c.rawNonce);
  post += "&providerId=" + QUrl::toPercentEncoding(c.providerId);
  return {{QStringLiteral("postBody"), QString::fromLatin1(post)},
          {QStringLiteral("requestUri"), QStringLiteral("http://localhost")},
          {QStringLiteral("returnSecureToken"), true},
          {QStringLiteral("returnIdpCredential"), true}};
}

QFuture<IdentityUser> RestIdentityService::signInWithCredential(const IdentityCredential& credential) {
  // A password credential carries no provider token for signInWithIdp, so it takes the ordinary
  // password sign-in, trimming included.
  if (credential.providerId == u"password") return signInWithEmailAndPassword(credential.email, credential.password);
  return adoptSession(call(QStringLiteral("signInWithIdp"), credentialBody(credential)));
}

// Adds a sign-in method to the current account. Both branches answer with a session, so
// adoptSession can store the new tokens and look the user up again. That brings providerIds up to
// date, and a second password link is then refused by the check below.
QFuture<void> RestIdentityService::linkWithCredential(const IdentityCredential& credential) {
  if (!session_ || !user_) return exceptionalFuture<void>(restIdentityError("no-current-user", "Nobody is signed in."));
  if (credential.providerId == u"password" && user_->providerIds.contains(QStringLiteral("password"))) {
    return exceptionalFuture<void>(restIdentityError("provider-already-linked", "The account already has a password."));
  }
  QFuture<QJsonObject> answer;
  if (credential.providerId == u"password") {
    answer = call(QStringLiteral("update"), {{QStringLiteral("idToken"), session_->idToken},
                                            {QStringLiteral("email"), credential.email},
                                            {QStringLiteral("password"), credential.password},
                                            {QStringLiteral("returnSecureToken"), true}});
  } else {
    QJsonObject body = credentialBody(credential);
    // The current ID token is what ties the provider to this account; the same body without it is
    // the plain sign-in of signInWithCredential.
    body.insert(QStringLiteral("idToken"), session_->idToken);
    answer = call(QStringLiteral("signInWithIdp"), body);
  }
  return restThen<void>(adoptSession(answer), context_.get(), [](const QFuture<IdentityUser>& done) {
    if (auto e = futureException(done)) return exceptionalFuture<void>(e);
    return QtFuture::makeReadyFuture();
  });
}

// Proves the user's identity again by a fresh sign-in. It stops at sessionOf instead of using
// adoptSession, so a credential of another account can be turned down before anything is stored.
QFuture<void> RestIdentityService::reauthenticateWithCredential(const IdentityCredential& credential) {
  if (!session_ || !user_) return exceptionalFuture<void>(restIdentityError("no-current-user", "Nobody is signed in."));
  // Remembered before the request, since user_ may have changed by the time the answer arrives.
  const QString uid = user_->uid;
  QFuture<QJsonObject> answer =
      credential.providerId == u"password"
          ? call(QStringLiteral("signInWithPassword"), {{QStringLiteral("email"), credential.email.trimmed()},
                                                        {QStringLiteral("password"), credential.password},
                                                        {QStringLiteral("returnSecureToken"), true}})
          : call(QStringLiteral("signInWithIdp"), credentialBody(credential));
  return restThen<void>(sessionOf(answer), context_.get(), [this, uid](const QFuture<Session>& done) {
    if (auto e = futureException(done)) return exceptionalFuture<void>(e);
    // Another account proves nothing about this one; the session stays.
    if (done.result().uid != uid) {
      return exceptionalFuture<void>(restIdentityError("user-mismatch", "The credential belongs to another account."));
    }
    // Only the tokens are new. The account is the same, so user_ stays and the listeners are not
    // told.
    session_ = done.result();
    (void)secrets_->write(QString::fromLatin1(kRefreshTokenKey), session_->refreshToken);
    return QtFuture::makeReadyFuture();
  });
}

// The service may refuse an old sign-in with "requires-recent-login"; reauthenticateWithCredential
// then has to succeed first. The answer brings a new session for the same user, which replaces the
// tokens in memory and in the store without telling the listeners.
QFuture<void> RestIdentityService::updatePassword(const QString& newPassword) {
  if (!session_) return exceptionalFuture<void>(restIdentityError("no-current-user", "Nobody is signed in."));
  return restThen<void>(
      sessionOf(call(QStringLiteral("update"), {{QStringLiteral("idToken"), session_->idToken},
                                               {QStringLiteral("password"), newPassword},
                                               {QStringLiteral("returnSecureToken"), true}})),
      context_.get(), [this](const QFuture<Session>& done) {
        if (auto e = futureException(done)) return exceptionalFuture<void>(e);
        session_ = done.result();
        (void)secrets_->write(QString::fromLatin1(kRefreshTokenKey), session_->refreshToken);
        return QtFuture::makeReadyFuture();
      });
}

// Signs out locally only once the service has confirmed the deletion. After a refusal, such as
// "requires-recent-login", the user is still signed in and can try again.
QFuture<void> RestIdentityService::deleteCurrentUser() {
  if (!session_) return exceptionalFuture<void>(restIdentityError("no-current-user", "Nobody is signed in."));
  return restThen<void>(call(QStringLiteral("delete"), {{QStringLiteral("idToken"), session_->idToken}}),
                        context_.get(), [this](const QFuture<QJsonObject>& done) {
                          if (auto e = futureException(done)) return exceptionalFuture<void>(e);
                          setSession(std::nullopt, std::nullopt);
                          return QtFuture::makeReadyFuture();
                        });
}

}  // namespace quorvi
