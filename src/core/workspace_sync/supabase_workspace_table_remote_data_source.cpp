#include "core/workspace_sync/supabase_workspace_table_remote_data_source.h"

#include "core/platform/future_support.h"
#include "core/platform/hosted_backend_errors.h"
#include "core/platform/http_hosted_backend_client.h"
#include "core/workspace_sync/remote_page_collector.h"
#include "core/workspace_sync/sync_request_limit.h"

#include <QPromise>

#include <memory>
#include <stdexcept>

namespace quorvi {

namespace {

std::string supabaseTableIdOf(const RemoteRow& payload) {
  const std::optional<QString> id = remoteRowText(payload, "id");
  if (!id) throw std::invalid_argument("A workspace row's payload needs a text id.");
  return id->toStdString();
}

ConditionalUpsertResult supabaseTableWritten(const BackendJson& rows) {
  ConditionalUpsertResult result;
  if (rows.is_array() && !rows.empty()) result.serverUpdatedAt = remoteRowText(rows.front(), "updated_at");
  return result;
}

}  // namespace

SupabaseWorkspaceTableRemoteDataSource::SupabaseWorkspaceTableRemoteDataSource(HostedBackendClient& client,
                                                                               QString remoteTable,
                                                                               std::chrono::milliseconds requestLimit,
                                                                               QObject* parent)
    : QObject(parent), client_(client), table_(std::move(remoteTable)), requestLimit_(requestLimit) {}

template <class T>
QFuture<T> SupabaseWorkspaceTableRemoteDataSource::limited(QFuture<T> request) {
  return withSyncRequestLimit(request, requestLimit_, this);
}

QFuture<std::vector<RemoteRow>> SupabaseWorkspaceTableRemoteDataSource::pullSince(const std::optional<QString>& cursor,
                                                                                 const QString& workspaceId) {
  using PageKey = std::pair<QString, QString>;  // the last row's updated_at and id
  return collectRemotePages<PageKey>(this, std::nullopt, [this, cursor, workspaceId](const std::optional<PageKey>& key) {
    TableQuery query(table_);
    query.eq(QStringLiteral("workspace_id"), workspaceId);
    if (key) {
      const QString u = HttpHostedBackendClient::quotePostgrestValue(key->first);
      const QString i = HttpHostedBackendClient::quotePostgrestValue(key->second);
      query.orFilter(QStringLiteral("(updated_at.gt.%1,and(updated_at.eq.%1,id.gt.%2))").arg(u, i));
    } else if (cursor) {
      query.gt(QStringLiteral("updated_at"), *cursor);
    }
    query.order(QStringLiteral("updated_at"), true).order(QStringLiteral("id"), true).limit(kPageSize);
    auto promise = std::make_shared<QPromise<RemotePage<PageKey>>>();
    promise->start();
    continueOrFail(limited(client_.select(query)), this, promise, [promise](const QFuture<BackendJson>& done) {
      BackendJson rows = done.result();
      if (!rows.is_array()) throw std::runtime_error("A workspace table page is not a list of rows.");
      RemotePage<PageKey> page;
      if (rows.size() >= size_t(kPageSize)) {
        const std::optional<QString> u = remoteRowText(rows.back(), "updated_at");
        const std::optional<QString> i = remoteRowText(rows.back(), "id");
        if (!u || !i) throw std::runtime_error("The last row of a full page lacks a text updated_at or id.");
        page.next = PageKey(*u, *i);
      }
      page.rows.reserve(rows.size());
      for (auto& row : rows) page.rows.push_back(std::move(row));
      promise->addResult(std::move(page));
      promise->finish();
    });
    return promise->future();
  });
}

QFuture<void> SupabaseWorkspaceTableRemoteDataSource::upsert(const RemoteRow& payload) {
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  BackendUpsertOptions options;
  options.onConflict = QStringLiteral("id");
  continueOrFail(limited(client_.upsert(table_, payload, options)), this, promise,
                    [promise](const QFuture<BackendJson>&) { promise->finish(); });
  return promise->future();
}

QFuture<std::optional<RemoteRow>> SupabaseWorkspaceTableRemoteDataSource::fetchById(const QString& id) {
  auto promise = std::make_shared<QPromise<std::optional<RemoteRow>>>();
  promise->start();
  const TableQuery query = TableQuery(table_).eq(QStringLiteral("id"), id).limit(1);
  continueOrFail(limited(client_.select(query)), this, promise, [promise](const QFuture<BackendJson>& done) {
    const BackendJson rows = done.result();
    if (rows.is_array() && !rows.empty()) promise->addResult(std::optional<RemoteRow>(rows.front()));
    else promise->addResult(std::optional<RemoteRow>());
    promise->finish();
  });
  return promise->future();
}

QFuture<ConditionalUpsertResult> SupabaseWorkspaceTableRemoteDataSource::upsertConditional(
    const RemoteRow& payload, const std::optional<QString>& expected) {
  auto promise = std::make_shared<QPromise<ConditionalUpsertResult>>();
  promise->start();
  std::string id;
  try {
    id = supabaseTableIdOf(payload);
  } catch (...) {
    return exceptionalFuture<ConditionalUpsertResult>(std::current_exception());
  }
  if (!expected) {
    onFinished(limited(client_.insert(table_, payload, BackendReturning::representation)), this,
               [promise](const QFuture<BackendJson>& done) {
                 if (auto error = futureException(done)) {
                   try {
                     std::rethrow_exception(error);
                   } catch (const BackendRestException& e) {
                     // Another member created the record first.
                     if (e.restCode() != u"23505") promise->setException(error);
                     else promise->addResult(ConditionalUpsertResult{true, std::nullopt});
                   } catch (...) {
                     promise->setException(error);
                   }
                 } else {
                   promise->addResult(supabaseTableWritten(done.result()));
                 }
                 promise->finish();
               });
    return promise->future();
  }
  const TableQuery target = TableQuery(table_)
                                .eq(QStringLiteral("id"), QString::fromStdString(id))
                                .eq(QStringLiteral("updated_at"), *expected);
  continueOrFail(limited(client_.update(target, payload, BackendReturning::representation)), this, promise,
                    [promise](const QFuture<BackendJson>& done) {
                      const BackendJson rows = done.result();
                      // No row still held the expected revision.
                      if (!rows.is_array() || rows.empty()) {
                        promise->addResult(ConditionalUpsertResult{true, std::nullopt});
                      } else {
                        promise->addResult(supabaseTableWritten(rows));
                      }
                      promise->finish();
                    });
  return promise->future();
}

}  // namespace quorvi
