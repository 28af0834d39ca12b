#pragma once

#include "core/platform/hosted_backend_client.h"

#include <QUrl>

#include <chrono>

namespace quorvi {

class HttpClient;
struct HttpRequest;
struct HttpResponse;

/// The hosted backend over HTTP: PostgREST tables under /rest/v1/, RPC
/// under /rest/v1/rpc/, edge functions under /functions/v1/ and storage
/// under /storage/v1/. Every request sends the anonymous key as `apikey`
/// and the access token (the identity service's ID token; the anonymous key
/// when signed out) as its bearer token. Query values and path segments
/// are percent-encoded. Table and RPC requests get `timeLimit` in all;
/// edge functions and storage transfers may run longer, but fail after
/// `timeLimit` without any data moving. Lives on the thread that made it.
class HttpHostedBackendClient final : public HostedBackendClient {
public:
  static constexpr std::chrono::milliseconds kDefaultTimeLimit{15000};

  HttpHostedBackendClient(QUrl url, QString anonKey, AccessTokenProvider accessToken,
                          std::chrono::milliseconds timeLimit = kDefaultTimeLimit);
  ~HttpHostedBackendClient() override;

  QFuture<BackendJson> select(const TableQuery& query) override;
  QFuture<BackendJson> insert(const QString& table, const BackendJson& rows, BackendReturning returning) override;
  QFuture<BackendJson> upsert(const QString& table, const BackendJson& rows,
                              const BackendUpsertOptions& options) override;
  QFuture<BackendJson> update(const TableQuery& target, const BackendJson& values,
                              BackendReturning returning) override;
  QFuture<BackendJson> remove(const TableQuery& target, BackendReturning returning) override;
  QFuture<BackendJson> rpc(const QString& function, const BackendJson& params) override;
  QFuture<BackendJson> invokeFunction(const QString& name, const std::optional<BackendJson>& body) override;
  QFuture<void> uploadObject(const QString& bucket, const QString& path, const QByteArray& bytes,
                             const BackendObjectUpload& how = {}) override;
  QFuture<void> uploadObjectFile(const QString& bucket, const QString& path, const QString& file,
                                 const BackendObjectUpload& how = {}) override;
  QFuture<QByteArray> downloadObject(const QString& bucket, const QString& path) override;
  QFuture<QStringList> listObjects(const QString& bucket, const QString& prefix) override;
  QFuture<void> removeObjects(const QString& bucket, const QStringList& paths) override;

  /// The encoded query string of a table request (filters, `or`, order,
  /// limit, offset; `select` when `withColumns`), as it is sent.
  [[nodiscard]] static QByteArray encodeTableQuery(const TableQuery& query, bool withColumns);
  /// A value as PostgREST reads it inside a list or logic tree: double
  /// quotes around it, `"` and `\` escaped.
  [[nodiscard]] static QString quotePostgrestValue(const QString& value);

  /// The answers as the requests read them. A table request's JSON (an
  /// empty body is an empty list) and an RPC's (an empty body is null),
  /// a refusal thrown as BackendRestException; an edge function's body
  /// (JSON, or the text when it is none), a refusal thrown as
  /// BackendFunctionException; a storage refusal thrown as
  /// BackendStorageException; the file paths of a storage listing under
  /// `folder`. A success body that is no JSON throws nlohmann's parse_error.
  [[nodiscard]] static BackendJson decodeTableReply(const HttpResponse& response);
  [[nodiscard]] static BackendJson decodeRpcReply(const HttpResponse& response);
  [[nodiscard]] static BackendJson decodeFunctionReply(const HttpResponse& response);
  static void checkStorageReply(const HttpResponse& response);
  [[nodiscard]] static QStringList decodeObjectListReply(const HttpResponse& response, const QString& folder);

private:
  enum class Reply { rest, function, storage, bytes };
  template <class T, class Decode>
  QFuture<T> run(HttpRequest request, Decode decode);
  QFuture<BackendJson> runRest(QByteArray method, const QByteArray& pathAndQuery, QByteArray body,
                               QList<std::pair<QByteArray, QByteArray>> extraHeaders);
  [[nodiscard]] QUrl endpoint(const QByteArray& pathAndQuery) const;
  /// A storage upload's request; the body (the object's bytes between
  /// `head` and `tail`) is left for the caller.
  [[nodiscard]] HttpRequest objectUploadRequest(const QString& bucket, const QString& path,
                                                const BackendObjectUpload& how, QByteArray& head,
                                                QByteArray& tail) const;

  QByteArray base_;
  QString anonKey_;
  AccessTokenProvider accessToken_;
  std::chrono::milliseconds timeLimit_;
  HttpClient* http_;
};

}  // namespace quorvi
