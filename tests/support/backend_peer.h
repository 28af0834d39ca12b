#pragma once

// A local stand-in for the hosted backend's HTTP side, for tests and
// benchmarks. It listens on 127.0.0.1 (a free port) in its own thread and
// speaks what the client sends: PostgREST tables under /rest/v1/<table>
// (select, eq/neq/gt/gte/lt/lte/in/is filters, one `or` tree, order with
// nulls first/last, limit/offset, insert, upsert with on_conflict and the
// Prefer header, update, delete), procedures under /rest/v1/rpc/<name>,
// edge functions under /functions/v1/<name> and object storage under
// /storage/v1/. It refuses what the real one refuses, with PostgREST-style
// error bodies: a missing or wrong `apikey`, an unknown or expired token
// (PGRST301), an unknown table (PGRST205), column (42703 / PGRST204) or
// procedure (PGRST202), a filter it cannot parse (PGRST100), a duplicate
// key (23505) and a row its table's policy refuses (42501).
//
//   BackendPeer peer;
//   peer.addTable({"notes", {"id", "workspace_id", "text", "created_at", "updated_at"}});
//   const QString token = peer.addAccount({"uid-1", "a@example.com", true});
//   HttpHostedBackendClient client(peer.url(), peer.anonKey(), tokenProvider(token));
//   peer.addProcedure("touch", [](PeerCall& call) { return PeerReply::json(200, call.params); });
//   peer.addFunction("password-reset", handler);           // later tests add their own
//   peer.injectFault({PeerFault::Kind::serverError, "rest/v1/notes"});
//   peer.rows("notes"); peer.requests();                    // what arrived, as sent
//
// Writes stamp `updated_at` (text, "2026-01-01T10:00:00.000001+00:00") once
// per request, so every row of one request shares its stamp; setFixedStamp()
// makes later requests share one too. Handlers run on the peer's thread with
// its lock held and may call every member below.

#include <QByteArray>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace quorvi::testing {

using PeerJson = nlohmann::ordered_json;

struct PeerAccount {
  QString uid;
  QString email;
  bool emailVerified = true;
};

/// A request as it arrived.
struct PeerRequest {
  QByteArray method;
  /// Path and query exactly as sent (still percent-encoded).
  QByteArray target;
  /// The decoded path, without the query.
  QString path;
  /// Decoded query pairs, in order.
  QList<std::pair<QString, QString>> query;
  /// Header names in lower case.
  QHash<QByteArray, QByteArray> headers;
  QByteArray body;

  /// The first decoded value of a query parameter, or none.
  [[nodiscard]] std::optional<QString> queryValue(const QString& name) const;
  /// The row a write sent, members in the order sent (a body of one
  /// object or a list of one); null when the body is no JSON.
  [[nodiscard]] PeerJson sentRow() const;
};

struct PeerReply {
  int status = 200;
  QByteArray body;
  QByteArray contentType = "application/json";

  [[nodiscard]] static PeerReply json(int status, const PeerJson& body);
  /// A PostgREST error object {code, message, details, hint}.
  [[nodiscard]] static PeerReply restError(int status, const QString& code, const QString& message,
                                           const QString& details = {}, const QString& hint = {});
};

class BackendPeer;

/// What a procedure or edge-function handler gets.
struct PeerCall {
  const PeerRequest& request;
  /// The signed-in caller, or null for the anonymous key alone.
  const PeerAccount* caller;
  /// The decoded JSON body (an empty object when there was none).
  PeerJson params;
  BackendPeer& peer;

  /// Whether the body's member names are exactly `names` (any order).
  [[nodiscard]] bool paramsAre(const QStringList& names) const;
  /// The text member, or none when absent, null or not a text.
  [[nodiscard]] std::optional<QString> text(const char* name) const;
};

using PeerHandler = std::function<PeerReply(PeerCall&)>;
/// Row-level policy: whether the caller (null: anonymous) may see or
/// write the row.
using PeerRowPolicy = std::function<bool(const PeerAccount* caller, const PeerJson& row)>;

struct PeerTableDefinition {
  QString name;
  /// Every column; `id` is the primary key.
  QStringList columns;
  /// Further unique columns.
  QStringList uniqueColumns = {};
  PeerRowPolicy canRead = {};
  PeerRowPolicy canWrite = {};
  /// Runs on each row a request writes, after the stamps (server-set
  /// columns such as `updated_by`).
  std::function<void(const PeerAccount* caller, PeerJson& row)> beforeWrite = {};
};

struct PeerFault {
  enum class Kind {
    /// Answer after `delay` (the request is handled then).
    delay,
    /// 503 with an error body; nothing is applied.
    serverError,
    /// 401 PGRST301; nothing is applied.
    unauthorized,
    /// The connection is cut before any answer; nothing is applied.
    drop,
    /// The request is applied, then the connection is cut: a lost answer.
    dropAfterApply,
    /// Another member writes the matching rows just before the request is
    /// handled: their `updated_at` moves on, so an expected revision is stale.
    concurrentWrite,
    /// Storage's answer for a missing object on some deployments: 400 whose
    /// body says statusCode "404" and "Not Found".
    storageNotFoundAs400,
    /// A second device: just before the request is handled, the storage
    /// object at the request's path is replaced by `bytes` (not in the log
    /// of writes, which holds this client's).
    objectReplaced,
  };
  Kind kind;
  /// Matches requests whose decoded path contains this text (empty: all).
  QString pathContains = {};
  /// Matches only this method (empty: any).
  QByteArray method = {};
  /// How many matching requests it hits.
  int times = 1;
  std::chrono::milliseconds delay{0};
  /// The replacing object's bytes (objectReplaced).
  QByteArray bytes = {};
};

class BackendPeer {
public:
  BackendPeer();
  ~BackendPeer();
  BackendPeer(const BackendPeer&) = delete;
  BackendPeer& operator=(const BackendPeer&) = delete;

  [[nodiscard]] QUrl url() const;
  [[nodiscard]] QString anonKey() const;

  /// Registers an account; answers its bearer token.
  QString addAccount(const PeerAccount& account);
  /// Tokens the peer did not issue are given to `resolver` (as the hosted
  /// side verifies an identity service's token); the account it answers is
  /// the caller from then on, none refuses the token (PGRST301).
  void setTokenResolver(std::function<std::optional<PeerAccount>(const QString& token)> resolver);
  /// Later requests with this token get 401 PGRST301 "JWT expired".
  void expireToken(const QString& token);
  /// The account of a token, or none.
  [[nodiscard]] std::optional<PeerAccount> account(const QString& uid) const;
  void setEmailVerified(const QString& uid, bool verified);

  void addTable(PeerTableDefinition definition);
  void addColumns(const QString& table, const QStringList& columns);
  void addProcedure(const QString& name, PeerHandler handler);
  void addFunction(const QString& name, PeerHandler handler);
  /// Another web service on the same port: every request whose path starts
  /// with `pathPrefix` goes to the handler, without the backend's key and
  /// token checks (the handler checks what that service checks; `caller`
  /// is the account of a known bearer token, else null).
  void addRoute(const QString& pathPrefix, PeerHandler handler);
  /// Pages of at most `rows` rows for every read (0: no cap).
  void setMaxRows(int rows);

  /// Server-side writes (stamped as one request): insert or replace by id.
  void putRows(const QString& table, const PeerJson& rows);
  /// Another member's write: merges `changes` into the row and restamps it.
  bool touchRow(const QString& table, const QString& id, const PeerJson& changes = PeerJson::object());
  /// The table's rows in insertion order.
  [[nodiscard]] PeerJson rows(const QString& table) const;
  [[nodiscard]] std::optional<PeerJson> row(const QString& table, const QString& id) const;
  /// Deletes every row of the table.
  void clearRows(const QString& table);

  /// Objects of the storage bucket by path.
  [[nodiscard]] QHash<QString, QByteArray> objects(const QString& bucket) const;
  void putObject(const QString& bucket, const QString& path, const QByteArray& bytes);
  /// "<bucket>/<path>" of every stored upload, in order.
  [[nodiscard]] QStringList storageWrites() const;

  /// Later writes use this stamp (none: the running clock again).
  void setFixedStamp(std::optional<QString> stamp);
  /// A fresh stamp, later than every one before (or the fixed one).
  QString nextStamp();

  void injectFault(PeerFault fault);
  void clearFaults();

  [[nodiscard]] QList<PeerRequest> requests() const;
  /// Requests whose decoded path contains the text.
  [[nodiscard]] int requestCount(const QString& pathContains = {}) const;
  void clearRequests();

  /// For handlers and policies: the rows of a table, changed in place.
  /// Call only from a handler, or with no request in flight.
  PeerJson& tableRows(const QString& table);
  /// Changes a table's rows in place under the peer's lock, while requests
  /// may be in flight.
  void editRows(const QString& table, const std::function<void(PeerJson& rows)>& edit);

  struct Impl;

private:
  std::unique_ptr<Impl> impl_;
};

/// A token provider for HttpHostedBackendClient that always gives `token`.
[[nodiscard]] std::function<QFuture<std::optional<QString>>()> peerTokenProvider(std::optional<QString> token);

}  // namespace quorvi::testing

#include "backend_peer_wait.h"
