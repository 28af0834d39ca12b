/*
 * Turns table queries, function calls and object storage operations into HTTP requests, and the
 * replies into JSON, bytes, paths or exceptions. Each operation builds an HttpRequest and gives it
 * with a decoder to run(), which waits for an access token, adds the key headers, sends the
 * request and finishes the future with what the decoder returns or throws. Table operations reach
 * run() through runRest(), and the two uploads share objectUploadRequest(). Bodies are read either
 * strictly, where malformed JSON throws, or leniently, where it is kept as text.
 */
#include "core/platform/http_hosted_backend_client.h"

#include "core/platform/framed_file_device.h"
#include "core/platform/future_support.h"
#include "core/platform/hosted_backend_errors.h"
#include "core/platform/http_client.h"

#include <QPromise>
#include <QUuid>

#include <stdexcept>

namespace quorvi {

namespace {

// Leaves letters, digits and the characters - . _ ~ alone and encodes the rest, so a value cannot
// end its parameter or path segment early: a&b+c becomes a%26b%2Bc.
QByteArray httpBackendPercent(const QString& text) { return QUrl::toPercentEncoding(text); }

/// Each segment of an object path encoded on its own; the slashes stay.
QByteArray httpBackendPathSegments(const QString& path) {
  // Encoding the path in one go would turn its slashes into %2F. The path "my docs/a+b.txt"
  // becomes "my%20docs/a%2Bb.txt".
  QByteArrayList parts;
  for (const QString& segment : path.split(u'/')) parts.append(httpBackendPercent(segment));
  return parts.join('/');
}

// A string comes out without its JSON quotes and other values as their JSON text, so the string
// "5" and the number 5 both give 5.
QString httpBackendScalarText(const BackendJson& value) {
  if (value.is_string()) return QString::fromStdString(value.get<std::string>());
  if (value.is_null()) return QStringLiteral("null");
  return QString::fromStdString(value.dump());
}

// The switch returns for each declared operator; the return after it gives a value when op holds
// something outside the enumeration.
const char* httpBackendOperatorName(BackendFilterOperator op) {
  switch (op) {
    case BackendFilterOperator::eq: return "eq";
    case BackendFilterOperator::neq: return "neq";
    case BackendFilterOperator::gt: return "gt";
    case BackendFilterOperator::gte: return "gte";
    case BackendFilterOperator::lt: return "lt";
    case BackendFilterOperator::lte: return "lte";
    case BackendFilterOperator::in: return "in";
    case BackendFilterOperator::is: return "is";
  }
  return "eq";
}

// Builds the part of a filter that follows the equals sign, such as eq.open, is.null or
// in.(1,"a"). A value the operator cannot take throws std::invalid_argument, which the table
// operations turn into a failed future before anything is sent.
QString httpBackendFilterText(const BackendFilter& filter) {
  const QString op = QString::fromLatin1(httpBackendOperatorName(filter.op));
  if (filter.op == BackendFilterOperator::in) {
    if (!filter.value.is_array()) throw std::invalid_argument("An `in` filter takes an array of values.");
    QStringList items;
    for (const auto& item : filter.value) {
      // Strings are quoted because a comma separates the list's items: the single value a,b must
      // stay "a,b" and not become two values. Numbers, booleans and null go in bare.
      items.append(item.is_string() ? HttpHostedBackendClient::quotePostgrestValue(httpBackendScalarText(item))
                                    : httpBackendScalarText(item));
    }
    return op + QStringLiteral(".(") + items.join(u',') + u')';
  }
  if (filter.op == BackendFilterOperator::is && !filter.value.is_null() && !filter.value.is_boolean()) {
    throw std::invalid_argument("An `is` filter takes null, true or false.");
  }
  // Outside a list nothing follows the value, so it needs no quotes.
  return op + u'.' + httpBackendScalarText(filter.value);
}

// Reads an optional field of an error body that may not even be an object. A missing or null field
// gives an empty string, which the callers take as absent; a number such as 404 gives its text.
QString httpBackendJsonText(const BackendJson& value, const char* key) {
  if (!value.is_object()) return {};
  const auto it = value.find(key);
  if (it == value.end() || it->is_null()) return {};
  return httpBackendScalarText(*it);
}

/// A reply body as JSON; an empty body reads as `empty`.
BackendJson httpBackendDecodeJson(const QByteArray& body, BackendJson empty) {
  // A blank body has to be caught first, since parse() throws when there is no value to read.
  // Malformed JSON throws too, and run() passes that exception to the caller's future.
  if (body.trimmed().isEmpty()) return empty;
  return BackendJson::parse(body.constBegin(), body.constEnd());
}

// Used where a body may be anything, such as an error page in place of JSON. A blank body gives
// null, and parse() is called with exceptions off so that bad input comes back as a discarded
// value.
BackendJson httpBackendDecodeLenient(const QByteArray& body) {
  if (body.trimmed().isEmpty()) return nullptr;
  BackendJson parsed = BackendJson::parse(body.constBegin(), body.constEnd(), nullptr, false);
  // Not JSON: the text, with what is not UTF-8 replaced, so it can be
  // written out again.
  if (parsed.is_discarded()) return BackendJson(QString::fromUtf8(body).toStdString());
  return parsed;
}

// The message is the body's `message` field, else the whole body when it is text, else a sentence
// with the status. A 502 with the body "Bad gateway" reports "Bad gateway"; with an empty body it
// reports "Request failed with status 502".
[[noreturn]] void httpBackendThrowRest(const HttpResponse& response) {
  const BackendJson error = httpBackendDecodeLenient(response.body);
  QString message = httpBackendJsonText(error, "message");
  if (message.isEmpty()) {
    message = error.is_string() ? QString::fromStdString(error.get<std::string>())
                                : QStringLiteral("Request failed with status %1").arg(response.statusCode);
  }
  throw BackendRestException(response.statusCode, httpBackendJsonText(error, "code"), message,
                             httpBackendJsonText(error, "details"), httpBackendJsonText(error, "hint"));
}

// Unlike the REST variant, a body that is plain text is not used as the message; the sentence with
// the status stands in for it.
[[noreturn]] void httpBackendThrowStorage(const HttpResponse& response) {
  const BackendJson error = httpBackendDecodeLenient(response.body);
  QString message = httpBackendJsonText(error, "message");
  if (message.isEmpty()) message = QStringLiteral("Request failed with status %1").arg(response.statusCode);
  QString statusCode;
  // The key must be known to exist, because operator[] on a const JSON object does not add a
  // missing one. When it is absent statusCode stays empty and the exception uses the HTTP status.
  if (error.is_object() && error.contains("statusCode")) {
    const BackendJson& code = error["statusCode"];
    statusCode = code.is_string() ? QString::fromStdString(code.get<std::string>())
                                  : QString::fromStdString(code.dump());
  }
  throw BackendStorageException(response.statusCode, httpBackendJsonText(error, "error"), message, statusCode);
}

// Only the outer shape is checked here; the elements of an array are passed on unexamined.
BackendJson httpBackendRowsOf(const BackendJson& rows) {
  if (rows.is_array() || rows.is_object()) return rows;
  throw std::invalid_argument("Table rows are written as an object or an array of objects.");
}

QByteArray httpBackendPrefer(BackendReturning returning) {
  return returning == BackendReturning::representation ? QByteArrayLiteral("return=representation")
                                                       : QByteArrayLiteral("return=minimal");
}

}  // namespace

// The base is initialised before the members, so code and message are read there before they are
// moved from. The two-argument arg() fills %2 and %3 in one pass, so a percent sequence inside the
// code is not replaced by the message. Status 409, code 23505 and message "duplicate key" give
// "BackendRestException(409 23505: duplicate key)".
BackendRestException::BackendRestException(int status, QString code, QString message, QString details, QString hint)
    : ServerException(code.isEmpty() ? QStringLiteral("HTTP_%1").arg(status) : code,
                      QStringLiteral("BackendRestException(%1 %2: %3)").arg(status).arg(code, message)),
      status_(status),
      restCode_(std::move(code)),
      message_(std::move(message)),
      details_(std::move(details)),
      hint_(std::move(hint)) {}

// The text given to the base holds at most 300 characters of the body, so a long reply does not
// flood it; body() keeps the whole value. The dump is taken before the body is moved into its
// member.
BackendFunctionException::BackendFunctionException(int status, BackendJson body)
    : ServerException(QStringLiteral("FUNCTION_HTTP_%1").arg(status),
                      QStringLiteral("BackendFunctionException(%1: %2)")
                          .arg(status)
                          .arg(QString::fromStdString(body.dump()).left(300))),
      status_(status),
      body_(std::move(body)) {}

// The exception can carry two different statuses. For HTTP 400 with a body giving error
// "not_found" and statusCode "404", status() is 400, statusCode() is "404" and the code given to
// the base is NOT_FOUND. Without an error name that code is STORAGE_HTTP_400.
BackendStorageException::BackendStorageException(int status, QString error, QString message, QString statusCode)
    : ServerException(error.isEmpty() ? QStringLiteral("STORAGE_HTTP_%1").arg(status) : error.toUpper(),
                      QStringLiteral("BackendStorageException(%1 %2: %3)").arg(status).arg(error, message)),
      status_(status),
      error_(std::move(error)),
      message_(std::move(message)),
      statusCode_(statusCode.isEmpty() ? QString::number(status) : std::move(statusCode)) {}

// The base is kept in encoded form, without query or fragment, because endpoint() appends path and
// query text directly to it.
HttpHostedBackendClient::HttpHostedBackendClient(QUrl url, QString anonKey, AccessTokenProvider accessToken,
                                                 std::chrono::milliseconds timeLimit)
    : base_(url.toEncoded(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::StripTrailingSlash)),
      anonKey_(std::move(anonKey)),
      accessToken_(std::move(accessToken)),
      timeLimit_(timeLimit),
      http_(new HttpClient()) {}

// The HTTP client was made without a QObject parent, so this object has to delete it.
HttpHostedBackendClient::~HttpHostedBackendClient() { delete http_; }

// Backslashes are doubled first; done second, that step would also double the ones added before
// the quotes. The value a"b\c becomes "a\"b\\c" with the outer quotes included.
QString HttpHostedBackendClient::quotePostgrestValue(const QString& value) {
  QString escaped = value;
  escaped.replace(u'\\', QStringLiteral("\\\\"));
  escaped.replace(u'"', QStringLiteral("\\\""));
  return u'"' + escaped + u'"';
}

// Joins the query's parts into URL parameters, encoding each on its own so that the = and & added
// here remain separators. With no columns, an eq filter of status on open and a limit of 5, the
// result is select=%2A&status=eq.open&limit=5. Writes pass withColumns as false and add their own
// select. Throws when a filter's value does not suit its operator.
QByteArray HttpHostedBackendClient::encodeTableQuery(const TableQuery& query, bool withColumns) {
  QByteArrayList parts;
  if (withColumns) {
    parts.append("select=" + httpBackendPercent(query.columns().isEmpty() ? QStringLiteral("*")
                                                                         : query.columns().join(u',')));
  }
  for (const BackendFilter& filter : query.filters()) {
    parts.append(httpBackendPercent(filter.column) + '=' + httpBackendPercent(httpBackendFilterText(filter)));
  }
  if (query.orTree()) parts.append("or=" + httpBackendPercent(*query.orTree()));
  // All terms go into one parameter in the order they were added, so the first column sorts first:
  // created.desc.nullslast,id.asc.nullslast.
  if (!query.ordering().isEmpty()) {
    QStringList terms;
    for (const BackendOrder& o : query.ordering()) {
      terms.append(o.column + (o.ascending ? QStringLiteral(".asc") : QStringLiteral(".desc")) +
                   (o.nullsFirst ? QStringLiteral(".nullsfirst") : QStringLiteral(".nullslast")));
    }
    parts.append("order=" + httpBackendPercent(terms.join(u',')));
  }
  // This tests whether a limit was set and not whether it is non-zero, so limit(0) is sent as
  // limit=0.
  if (query.rowLimit()) parts.append("limit=" + QByteArray::number(*query.rowLimit()));
  if (query.rowOffset()) parts.append("offset=" + QByteArray::number(*query.rowOffset()));
  return parts.join('&');
}

// An empty success body, as a write with return=minimal gives, becomes an empty array, so callers
// can iterate over the result in either case.
BackendJson HttpHostedBackendClient::decodeTableReply(const HttpResponse& response) {
  if (!response.isSuccess()) httpBackendThrowRest(response);
  return httpBackendDecodeJson(response.body, BackendJson::array());
}

// An empty body becomes null here and not an empty array, so a function that returns nothing can
// be told from one that returns no rows.
BackendJson HttpHostedBackendClient::decodeRpcReply(const HttpResponse& response) {
  if (!response.isSuccess()) httpBackendThrowRest(response);
  return httpBackendDecodeJson(response.body, nullptr);
}

BackendJson HttpHostedBackendClient::decodeFunctionReply(const HttpResponse& response) {
  // Decoded before the status is looked at, because the exception carries the body as well. The
  // lenient reading keeps a plain text reply from failing the call.
  BackendJson decoded = httpBackendDecodeLenient(response.body);
  if (!response.isSuccess()) throw BackendFunctionException(response.statusCode, std::move(decoded));
  return decoded;
}

// Returning normally means success; run<void>() relies on that, as there is no value to pass on.
void HttpHostedBackendClient::checkStorageReply(const HttpResponse& response) {
  if (!response.isSuccess()) httpBackendThrowStorage(response);
}

// The server names entries relative to the listed folder, so the folder is put back in front to
// give paths that downloadObject() and removeObjects() can take. Folder "a/b" and entry "x.png"
// give "a/b/x.png".
QStringList HttpHostedBackendClient::decodeObjectListReply(const HttpResponse& response, const QString& folder) {
  checkStorageReply(response);
  QStringList paths;
  const BackendJson entries = httpBackendDecodeJson(response.body, BackendJson::array());
  for (const auto& entry : entries) {
    // Entries without an id are folders.
    if (!entry.is_object() || !entry.contains("name") || entry.value("id", BackendJson()).is_null()) continue;
    const QString name = httpBackendJsonText(entry, "name");
    paths.append(folder.isEmpty() ? name : folder + u'/' + name);
  }
  return paths;
}

// Expects text that is already percent-encoded and starts with a slash. Strict mode keeps Qt from
// repairing it, so a wrongly encoded path gives an invalid URL.
QUrl HttpHostedBackendClient::endpoint(const QByteArray& pathAndQuery) const {
  return QUrl::fromEncoded(base_ + pathAndQuery, QUrl::StrictMode);
}

// Runs in two steps, first the token and then the request, with one promise that both steps share.
// Failures in either step end in that promise, and each path finishes it exactly once. T is what
// the decoder returns; for void the decoder merely checks the reply.
template <class T, class Decode>
QFuture<T> HttpHostedBackendClient::run(HttpRequest request, Decode decode) {
  auto promise = std::make_shared<QPromise<T>>();
  promise->start();
  QFuture<T> result = promise->future();
  auto fail = [promise](std::exception_ptr error) {
    promise->setException(std::move(error));
    promise->finish();
  };

  // Without a provider the token is a ready, empty one, so both cases follow the same path below.
  QFuture<std::optional<QString>> token = QtFuture::makeReadyFuture(std::optional<QString>());
  if (accessToken_) {
    try {
      token = accessToken_();
    } catch (...) {
      // A provider that throws directly is treated like one whose future fails; both end as a
      // BackendAuthException.
      token = exceptionalFuture<std::optional<QString>>(std::current_exception());
    }
  }
  // The continuations use this pointer and a copy of the key and do not capture this object. The
  // HTTP client is also the context object given to onFinished().
  HttpClient* http = http_;
  const QByteArray anonKey = anonKey_.toUtf8();
  onFinished(token, http, [promise, fail, http, anonKey, request = std::move(request),
                           decode = std::move(decode)](const QFuture<std::optional<QString>>& f) mutable {
    // The request is sent further down, so a token failure leaves it unsent.
    if (auto error = futureException(f)) {
      return fail(std::make_exception_ptr(BackendAuthException(describeException(error))));
    }
    const std::optional<QString> accessToken = f.result();
    if (!anonKey.isEmpty()) request.headers.append({QByteArray("apikey"), anonKey});
    // A signed-in user's token takes precedence; a missing or empty token falls back to the
    // anonymous key. With neither, no Authorization header is added.
    const QByteArray bearer = accessToken && !accessToken->isEmpty() ? accessToken->toUtf8() : anonKey;
    if (!bearer.isEmpty()) request.headers.append({QByteArray("Authorization"), "Bearer " + bearer});
    onFinished(http->send(std::move(request)), http,
               [promise, fail, decode = std::move(decode)](const QFuture<HttpResponse>& sent) {
                 if (auto error = futureException(sent)) return fail(error);
                 // The decoders report refused requests and malformed bodies by throwing, and this
                 // is where those exceptions enter the future.
                 try {
                   if constexpr (std::is_void_v<T>) {
                     decode(sent.result());
                   } else {
                     // The result is added before finish(), since a finished promise takes no more
                     // results.
                     promise->addResult(decode(sent.result()));
                   }
                   promise->finish();
                 } catch (...) {
                   fail(std::current_exception());
                 }
               });
  });
  return result;
}

// Common path of the table operations. They call it inside a try block, so that a bad argument
// found while building the request also arrives through the future.
QFuture<BackendJson> HttpHostedBackendClient::runRest(QByteArray method, const QByteArray& pathAndQuery,
                                                      QByteArray body,
                                                      QList<std::pair<QByteArray, QByteArray>> extraHeaders) {
  HttpRequest request;
  request.method = std::move(method);
  request.url = endpoint(pathAndQuery);
  request.headers = {{"Accept", "application/json"}};
  // Reads and deletes have no body here, and so declare no content type.
  if (!body.isEmpty()) request.headers.append({QByteArray("Content-Type"), QByteArray("application/json")});
  request.headers.append(extraHeaders);
  request.body = std::move(body);
  request.timeLimit = HttpTimeLimit::total(timeLimit_);
  return run<BackendJson>(std::move(request), [](const HttpResponse& response) { return decodeTableReply(response); });
}

namespace {

// A slash in the name is encoded too, so the name stays a single path segment.
QByteArray httpBackendTablePath(const QString& table) { return "/rest/v1/" + httpBackendPercent(table); }

// Leaves out the question mark when there are no parameters, as for an update without filters that
// returns nothing.
QByteArray httpBackendWithQuery(QByteArray path, const QByteArray& query) {
  if (query.isEmpty()) return path;
  return path + '?' + query;
}

QByteArray httpBackendBody(const BackendJson& json) { return QByteArray::fromStdString(json.dump()); }

}  // namespace

// Building the query can throw on an unsuitable filter value; the catch turns that into a failed
// future, so callers have one place to look for errors.
QFuture<BackendJson> HttpHostedBackendClient::select(const TableQuery& query) {
  try {
    return runRest("GET", httpBackendWithQuery(httpBackendTablePath(query.table()), encodeTableQuery(query, true)),
                   {}, {});
  } catch (...) {
    return exceptionalFuture<BackendJson>(std::current_exception());
  }
}

QFuture<BackendJson> HttpHostedBackendClient::insert(const QString& table, const BackendJson& rows,
                                                     BackendReturning returning) {
  try {
    QByteArray path = httpBackendTablePath(table);
    // The columns are requested only when the written rows are to come back.
    if (returning == BackendReturning::representation) path += "?select=*";
    return runRest("POST", path, httpBackendBody(httpBackendRowsOf(rows)), {{"Prefer", httpBackendPrefer(returning)}});
  } catch (...) {
    return exceptionalFuture<BackendJson>(std::current_exception());
  }
}

QFuture<BackendJson> HttpHostedBackendClient::upsert(const QString& table, const BackendJson& rows,
                                                     const BackendUpsertOptions& options) {
  try {
    // The column list is encoded as one value: a conflict on "org,name" is sent as
    // on_conflict=org%2Cname.
    const QString conflict = options.onConflict.isEmpty() ? QStringLiteral("id") : options.onConflict;
    QByteArray query = "on_conflict=" + httpBackendPercent(conflict);
    if (options.returning == BackendReturning::representation) query += "&select=*";
    // Both preferences travel in one header, separated by a comma. The default options give
    // resolution=merge-duplicates,return=minimal.
    const QByteArray prefer = (options.ignoreDuplicates ? QByteArrayLiteral("resolution=ignore-duplicates")
                                                        : QByteArrayLiteral("resolution=merge-duplicates")) +
                              ',' + httpBackendPrefer(options.returning);
    return runRest("POST", httpBackendWithQuery(httpBackendTablePath(table), query),
                   httpBackendBody(httpBackendRowsOf(rows)), {{"Prefer", prefer}});
  } catch (...) {
    return exceptionalFuture<BackendJson>(std::current_exception());
  }
}

// The filters of target choose the rows and values holds the new column contents. Arrays are
// refused, since one set of values applies to all matched rows.
QFuture<BackendJson> HttpHostedBackendClient::update(const TableQuery& target, const BackendJson& values,
                                                     BackendReturning returning) {
  try {
    if (!values.is_object()) throw std::invalid_argument("An update takes one object of column values.");
    // The target's own column list is left out; when rows are asked for, select=* below returns
    // all their columns. The separator depends on whether any parameter precedes it.
    QByteArray query = encodeTableQuery(target, false);
    if (returning == BackendReturning::representation) query = query.isEmpty() ? "select=*" : query + "&select=*";
    return runRest("PATCH", httpBackendWithQuery(httpBackendTablePath(target.table()), query), httpBackendBody(values),
                   {{"Prefer", httpBackendPrefer(returning)}});
  } catch (...) {
    return exceptionalFuture<BackendJson>(std::current_exception());
  }
}

// Builds its query as update() does, but sends no body; what is deleted depends on the target's
// parameters alone.
QFuture<BackendJson> HttpHostedBackendClient::remove(const TableQuery& target, BackendReturning returning) {
  try {
    QByteArray query = encodeTableQuery(target, false);
    if (returning == BackendReturning::representation) query = query.isEmpty() ? "select=*" : query + "&select=*";
    return runRest("DELETE", httpBackendWithQuery(httpBackendTablePath(target.table()), query), {},
                   {{"Prefer", httpBackendPrefer(returning)}});
  } catch (...) {
    return exceptionalFuture<BackendJson>(std::current_exception());
  }
}

// Bypasses runRest() because the reply is decoded differently: a database function may answer any
// JSON value, and an empty body means null.
QFuture<BackendJson> HttpHostedBackendClient::rpc(const QString& function, const BackendJson& params) {
  HttpRequest request;
  request.method = "POST";
  request.url = endpoint("/rest/v1/rpc/" + httpBackendPercent(function));
  request.headers = {{"Accept", "application/json"}, {"Content-Type", "application/json"}};
  // Null parameters are sent as {}, so the body is a JSON object for a function without arguments.
  request.body = httpBackendBody(params.is_null() ? BackendJson::object() : params);
  request.timeLimit = HttpTimeLimit::total(timeLimit_);
  return run<BackendJson>(std::move(request), [](const HttpResponse& response) { return decodeRpcReply(response); });
}

QFuture<BackendJson> HttpHostedBackendClient::invokeFunction(const QString& name,
                                                             const std::optional<BackendJson>& body) {
  HttpRequest request;
  request.method = "POST";
  request.url = endpoint("/functions/v1/" + httpBackendPercent(name));
  request.headers = {{"Accept", "application/json"}};
  // An absent body sends neither content nor content type, while a body holding JSON null is sent
  // as the text null.
  if (body) {
    request.headers.append({QByteArray("Content-Type"), QByteArray("application/json")});
    request.body = httpBackendBody(*body);
  }
  // The limit counts only time without data, so a function that streams its answer slowly may run
  // longer than timeLimit_.
  request.timeLimit = HttpTimeLimit::idle(timeLimit_);
  return run<BackendJson>(std::move(request), [](const HttpResponse& response) { return decodeFunctionReply(response); });
}

// Builds everything of an upload but the object's bytes. The text that must surround them is
// returned through head and tail, which stay empty for a plain upload, so the same request serves
// bytes in memory and a file read while sending.
HttpRequest HttpHostedBackendClient::objectUploadRequest(const QString& bucket, const QString& path,
                                                         const BackendObjectUpload& how, QByteArray& head,
                                                         QByteArray& tail) const {
  HttpRequest request;
  request.method = "POST";
  request.url = endpoint("/storage/v1/object/" + httpBackendPercent(bucket) + '/' + httpBackendPathSegments(path));
  const QByteArray contentType = how.contentType.isEmpty() ? QByteArrayLiteral("application/octet-stream")
                                                           : how.contentType.toUtf8();
  head.clear();
  tail.clear();
  if (how.multipart) {
    // The boundary must not occur within the object's bytes; a new UUID for each upload makes that
    // practically certain.
    const QByteArray boundary = "quorvi-" + QUuid::createUuid().toString(QUuid::Id128).toLatin1();
    // Only the last path segment is used as the file name. A double quote would end the quoted
    // file name early, so it is written as %22.
    const QByteArray fileName = path.section(u'/', -1).toUtf8().replace('"', "%22");
    if (!how.cacheControl.isEmpty()) {
      head += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"cacheControl\"\r\n\r\n" +
              how.cacheControl.toUtf8() + "\r\n";
    }
    // The blank line ends the part's headers, and the object's bytes must follow it directly.
    head += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"\"; filename=\"" + fileName +
            "\"\r\nContent-Type: " + contentType + "\r\n\r\n";
    // The line break before the boundary belongs to the delimiter and not to the object, and the
    // two closing dashes mark the end of the form.
    tail = "\r\n--" + boundary + "--\r\n";
    request.headers = {{"Content-Type", "multipart/form-data; boundary=" + boundary}, {"x-upsert", "true"}};
  } else {
    request.headers = {{"Content-Type", contentType}, {"x-upsert", "true"}};
    // The same setting takes another form without multipart: "3600" is a form field above and the
    // header value max-age=3600 here.
    if (!how.cacheControl.isEmpty()) request.headers.push_back({"Cache-Control", "max-age=" + how.cacheControl.toUtf8()});
  }
  // An idle limit lets a large object take as long as it needs while data keeps moving.
  request.timeLimit = HttpTimeLimit::idle(timeLimit_);
  return request;
}

QFuture<void> HttpHostedBackendClient::uploadObject(const QString& bucket, const QString& path,
                                                    const QByteArray& bytes, const BackendObjectUpload& how) {
  QByteArray head;
  QByteArray tail;
  HttpRequest request = objectUploadRequest(bucket, path, how, head, tail);
  // A plain upload passes the bytes on as they are; a form needs a new buffer that joins all three
  // pieces.
  request.body = head.isEmpty() && tail.isEmpty() ? bytes : head + bytes + tail;
  return run<void>(std::move(request), [](const HttpResponse& response) { checkStorageReply(response); });
}

// Sends the same request as uploadObject(), but the body comes from a device that reads the file
// between head and tail. A second promise wraps the one from run(), so that a failed upload can
// report why the file could not be read.
QFuture<void> HttpHostedBackendClient::uploadObjectFile(const QString& bucket, const QString& path,
                                                        const QString& file, const BackendObjectUpload& how) {
  QByteArray head;
  QByteArray tail;
  HttpRequest request = objectUploadRequest(bucket, path, how, head, tail);
  // Qt only reports that the body ended early; the device's own reason is
  // the one worth giving.
  auto readFailure = std::make_shared<std::shared_ptr<const QString>>();
  // HttpClient::send() calls this after the token has arrived, so the file is opened only then.
  // The captures are copies, because this function has returned by that time. An open that fails
  // throws, which fails the request with the device's error text.
  request.bodyDevice = [head, file, tail, readFailure]() -> std::unique_ptr<QIODevice> {
    auto device = std::make_unique<FramedFileDevice>(head, file, tail);
    if (!device->openForReading()) throw std::runtime_error(device->errorString().toStdString());
    *readFailure = device->readFailure();
    return device;
  };
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  QFuture<void> result = promise->future();
  // The outer future finishes after the request has, when the device has had its chance to record
  // a reason.
  onFinished(run<void>(std::move(request), [](const HttpResponse& response) { checkStorageReply(response); }), http_,
             [promise, readFailure](const QFuture<void>& sent) {
               if (std::exception_ptr error = futureException(sent)) {
                 const std::shared_ptr<const QString>& failure = *readFailure;
                 // The slot is still null when no device was opened, and its text is empty when
                 // reading went well. In both cases the request's own error is kept.
                 if (failure && !failure->isEmpty()) error = std::make_exception_ptr(std::runtime_error(failure->toStdString()));
                 promise->setException(error);
               }
               promise->finish();
             });
  return result;
}

// The method stays at HttpRequest's default, GET. The status is checked before the body is
// returned, so an error body is not mistaken for the object's bytes.
QFuture<QByteArray> HttpHostedBackendClient::downloadObject(const QString& bucket, const QString& path) {
  HttpRequest request;
  request.url = endpoint("/storage/v1/object/" + httpBackendPercent(bucket) + '/' + httpBackendPathSegments(path));
  request.timeLimit = HttpTimeLimit::idle(timeLimit_);
  return run<QByteArray>(std::move(request), [](const HttpResponse& response) {
    checkStorageReply(response);
    return response.body;
  });
}

// Trailing slashes are dropped first, because the decoder adds one between folder and name: "a/b/"
// would otherwise give "a/b//x.png". An empty prefix lists the top of the bucket.
QFuture<QStringList> HttpHostedBackendClient::listObjects(const QString& bucket, const QString& prefix) {
  QString folder = prefix;
  while (folder.endsWith(u'/')) folder.chop(1);
  HttpRequest request;
  request.method = "POST";
  request.url = endpoint("/storage/v1/object/list/" + httpBackendPercent(bucket));
  request.headers = {{"Accept", "application/json"}, {"Content-Type", "application/json"}};
  BackendJson body = BackendJson::object();
  body["prefix"] = folder.toStdString();
  body["limit"] = 1000;
  body["offset"] = 0;
  // A braced list of pairs that each start with a string becomes a JSON object, not an array of
  // arrays.
  body["sortBy"] = {{"column", "name"}, {"order", "asc"}};
  request.body = httpBackendBody(body);
  request.timeLimit = HttpTimeLimit::total(timeLimit_);
  // The trimmed folder is captured by value, since the reply is decoded after this function has
  // returned.
  return run<QStringList>(std::move(request),
                          [folder](const HttpResponse& response) { return decodeObjectListReply(response, folder); });
}

// The paths travel in a JSON body and not in the URL, so they are not percent-encoded and one
// request can name several objects.
QFuture<void> HttpHostedBackendClient::removeObjects(const QString& bucket, const QStringList& paths) {
  HttpRequest request;
  request.method = "DELETE";
  request.url = endpoint("/storage/v1/object/" + httpBackendPercent(bucket));
  request.headers = {{"Accept", "application/json"}, {"Content-Type", "application/json"}};
  BackendJson prefixes = BackendJson::array();
  for (const QString& p : paths) prefixes.push_back(p.toStdString());
  request.body = httpBackendBody(BackendJson{{"prefixes", prefixes}});
  request.timeLimit = HttpTimeLimit::total(timeLimit_);
  return run<void>(std::move(request), [](const HttpResponse& response) { checkStorageReply(response); });
}

}  // namespace quorvi
