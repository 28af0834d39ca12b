#pragma once

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>

namespace quorvi {

/// Gives the token sent with each request to the hosted backend (the
/// identity service's ID token), or none.
using AccessTokenProvider = std::function<QFuture<std::optional<QString>>()>;

/// JSON as the backend sends and takes it; members keep their order.
using BackendJson = nlohmann::ordered_json;

enum class BackendFilterOperator { eq, neq, gt, gte, lt, lte, in, is };

/// One filter of a table request: column, operator, value. `in` takes an
/// array; `is` takes null, true or false.
struct BackendFilter {
  QString column;
  BackendJson value;
  BackendFilterOperator op = BackendFilterOperator::eq;
};

struct BackendOrder {
  QString column;
  bool ascending = false;
  bool nullsFirst = false;
};

/// A read of a REST table, or the rows a write targets: columns (all by
/// default), filters, one raw `or` tree, ordering, limit and offset.
class TableQuery {
public:
  explicit TableQuery(QString table) : table_(std::move(table)) {}

  TableQuery& select(QStringList columns) {
    columns_ = std::move(columns);
    return *this;
  }
  TableQuery& filter(QString column, BackendFilterOperator op, BackendJson value) {
    filters_.append({std::move(column), std::move(value), op});
    return *this;
  }
  TableQuery& eq(QString column, const QString& value) { return text(std::move(column), BackendFilterOperator::eq, value); }
  TableQuery& neq(QString column, const QString& value) { return text(std::move(column), BackendFilterOperator::neq, value); }
  TableQuery& gt(QString column, const QString& value) { return text(std::move(column), BackendFilterOperator::gt, value); }
  TableQuery& gte(QString column, const QString& value) { return text(std::move(column), BackendFilterOperator::gte, value); }
  TableQuery& lt(QString column, const QString& value) { return text(std::move(column), BackendFilterOperator::lt, value); }
  TableQuery& lte(QString column, const QString& value) { return text(std::move(column), BackendFilterOperator::lte, value); }
  /// Column value among `values` (an array).
  TableQuery& in(QString column, BackendJson values) {
    return filter(std::move(column), BackendFilterOperator::in, std::move(values));
  }
  /// Column IS null / true / false.
  TableQuery& is(QString column, BackendJson value) {
    return filter(std::move(column), BackendFilterOperator::is, std::move(value));
  }
  /// A raw logic tree sent as `or=<tree>`, such as
  /// `(a.gt."x",and(a.eq."x",id.gt."y"))`. The caller quotes its values.
  TableQuery& orFilter(QString tree) {
    orFilter_ = std::move(tree);
    return *this;
  }
  /// Orders after any earlier ordering; nulls last unless told otherwise.
  TableQuery& order(QString column, bool ascending = false, bool nullsFirst = false) {
    order_.append({std::move(column), ascending, nullsFirst});
    return *this;
  }
  TableQuery& limit(int rows) {
    limit_ = rows;
    return *this;
  }
  TableQuery& offset(int rows) {
    offset_ = rows;
    return *this;
  }

  [[nodiscard]] const QString& table() const { return table_; }
  [[nodiscard]] const QStringList& columns() const { return columns_; }
  [[nodiscard]] const QList<BackendFilter>& filters() const { return filters_; }
  [[nodiscard]] const std::optional<QString>& orTree() const { return orFilter_; }
  [[nodiscard]] const QList<BackendOrder>& ordering() const { return order_; }
  [[nodiscard]] std::optional<int> rowLimit() const { return limit_; }
  [[nodiscard]] std::optional<int> rowOffset() const { return offset_; }

private:
  TableQuery& text(QString column, BackendFilterOperator op, const QString& value) {
    return filter(std::move(column), op, BackendJson(value.toStdString()));
  }

  QString table_;
  QStringList columns_;
  QList<BackendFilter> filters_;
  std::optional<QString> orFilter_;
  QList<BackendOrder> order_;
  std::optional<int> limit_;
  std::optional<int> offset_;
};

/// What a write answers: nothing, or the written rows.
enum class BackendReturning { minimal, representation };

/// How an object is sent to storage.
struct BackendObjectUpload {
  /// The object's media type ("application/octet-stream" when empty).
  QString contentType;
  /// Seconds a cache may keep it (none when empty).
  QString cacheControl;
  /// Sent as a multipart form (the file part and its cache control).
  bool multipart = false;
};

struct BackendUpsertOptions {
  /// The unique column(s) a conflict is detected on ("id" when empty).
  QString onConflict;
  /// Keep the stored row on a conflict instead of merging into it.
  bool ignoreDuplicates = false;
  BackendReturning returning = BackendReturning::minimal;
};

/// The hosted backend: REST tables, RPC functions, edge functions and
/// object storage. Failures arrive as exceptions in the futures: the
/// backend's refusals as the types of hosted_backend_errors.h, transport
/// failures and time-outs as HttpTransportException / HttpTimeoutException.
/// Table writes and reads answer a JSON array (empty for `minimal`).
class HostedBackendClient {
public:
  virtual ~HostedBackendClient() = default;

  [[nodiscard]] virtual QFuture<BackendJson> select(const TableQuery& query) = 0;
  /// Inserts one row (an object) or several (an array).
  [[nodiscard]] virtual QFuture<BackendJson> insert(const QString& table, const BackendJson& rows,
                                                    BackendReturning returning = BackendReturning::minimal) = 0;
  /// Inserts, or merges into the row that has the same conflict key.
  [[nodiscard]] virtual QFuture<BackendJson> upsert(const QString& table, const BackendJson& rows,
                                                    const BackendUpsertOptions& options = {}) = 0;
  /// Sets `values` on every row the query's filters match.
  [[nodiscard]] virtual QFuture<BackendJson> update(const TableQuery& target, const BackendJson& values,
                                                    BackendReturning returning = BackendReturning::minimal) = 0;
  [[nodiscard]] virtual QFuture<BackendJson> remove(const TableQuery& target,
                                                    BackendReturning returning = BackendReturning::minimal) = 0;
  /// Calls a database function with named parameters; its decoded reply.
  [[nodiscard]] virtual QFuture<BackendJson> rpc(const QString& function,
                                                 const BackendJson& params = BackendJson::object()) = 0;
  /// Calls an edge function; its decoded reply (text when not JSON).
  [[nodiscard]] virtual QFuture<BackendJson> invokeFunction(const QString& name,
                                                            const std::optional<BackendJson>& body = std::nullopt) = 0;

  /// Stores the object, replacing one at the same path.
  [[nodiscard]] virtual QFuture<void> uploadObject(const QString& bucket, const QString& path,
                                                   const QByteArray& bytes, const BackendObjectUpload& how = {}) = 0;
  /// The same, the bytes read from `file` as they are sent (never held in
  /// memory whole). A file that cannot be read, or changes while it is
  /// sent, fails the upload with an error that names it.
  [[nodiscard]] virtual QFuture<void> uploadObjectFile(const QString& bucket, const QString& path,
                                                       const QString& file, const BackendObjectUpload& how = {}) = 0;
  [[nodiscard]] virtual QFuture<QByteArray> downloadObject(const QString& bucket, const QString& path) = 0;
  /// Object paths directly under the folder `prefix`.
  [[nodiscard]] virtual QFuture<QStringList> listObjects(const QString& bucket, const QString& prefix) = 0;
  [[nodiscard]] virtual QFuture<void> removeObjects(const QString& bucket, const QStringList& paths) = 0;
};

}  // namespace quorvi
