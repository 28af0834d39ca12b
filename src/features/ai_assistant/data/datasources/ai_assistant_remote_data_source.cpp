/*
 * Sends chat messages and tool results to the hosted assistant function and turns the answers into
 * ChatMessage values or failures with a text for the user. Both send methods build a JSON body and
 * pass it to post, which checks the backend and the signed-in user, fetches a token, sends the
 * request and reads the reply. The two asynchronous steps are chained and report through one
 * shared promise. A reply with status 200 goes to readReply, any other to failureForStatus, which
 * mostly prefers the server's own text over a default.
 */
#include "features/ai_assistant/data/datasources/ai_assistant_remote_data_source.h"

#include "core/platform/future_support.h"
#include "core/platform/http_client.h"
#include "core/platform/identity_service.h"
#include "features/ai_assistant/data/models/chat_message_model.h"
#include "features/ai_assistant/domain/repositories/ai_assistant_repository.h"
#include "features/ai_assistant/domain/tools/tool_definitions.h"

#include <QDebug>
#include <QObject>
#include <QPromise>
#include <QStringDecoder>

#include <nlohmann/json.hpp>

#include <string>

namespace quorvi {

namespace {

using ProxyJson = nlohmann::ordered_json;

const QString kSignInFirst = QStringLiteral("يجب تسجيل الدخول أولاً");
const QString kTransportText = QStringLiteral("تعذر الاتصال بالخادم — تأكد من اتصالك بالإنترنت");

ChatProxyFailure proxyFailure(const QString& text) { return ChatProxyFailure(ServerFailure(text)); }

ProxyJson historyJson(const std::vector<ChatMessage>& messages) {
  ProxyJson list = ProxyJson::array();
  for (const ChatMessage& m : messages) list.push_back(ChatMessageModel::toJson(ChatMessageModel::fromEntity(m)));
  return list;
}

QByteArray bodyText(const ProxyJson& body) {
  // Throws on a text that is no UTF-8: the caller hears it as an error.
  return QByteArray::fromStdString(body.dump());
}

/// The body as text in the reply's character set (UTF-8 unless it names
/// another), back in UTF-8 for the JSON reader.
std::string replyText(const QByteArray& body, const QByteArray& contentType) {
  // The search runs on a lower-case copy, whose positions also hold for the original bytes.
  const int at = contentType.toLower().indexOf("charset=");
  if (at >= 0) {
    // Skips the 8 characters of "charset=". From charset="windows-1256"; x=1 this leaves
    // "windows-1256"; x=1, then the cut at the semicolon and the removal of the quotes give
    // windows-1256.
    QByteArray name = contentType.mid(at + 8).trimmed();
    const int end = name.indexOf(';');
    if (end >= 0) name = name.left(end);
    name = name.trimmed();
    if (name.startsWith('"') && name.endsWith('"') && name.size() >= 2) name = name.mid(1, name.size() - 2);
    if (!name.isEmpty() && name.toLower() != "utf-8" && name.toLower() != "utf8") {
      // A name the decoder does not know makes it invalid, and the body is then passed on as it
      // came.
      QStringDecoder decoder(name.constData());
      if (decoder.isValid()) return QString(decoder(body)).toStdString();
    }
  }
  return body.toStdString();
}

// A blank text counts as none, which lets parseError go on to its next key.
std::optional<QString> trimmedTextMember(const ProxyJson& o, const char* key) {
  if (!o.contains(key) || !o.at(key).is_string()) return std::nullopt;
  const QString text = QString::fromStdString(o.at(key).get<std::string>()).trimmed();
  if (text.isEmpty()) return std::nullopt;
  return text;
}

}  // namespace

const QString AiAssistantRemoteDataSourceImpl::kNoBackendText = kAssistantNotConfiguredText;

// Held by shared pointer so that post can keep a weak reference and notice that the data source is
// gone. The context object is the one both asynchronous steps are tied to.
struct AiAssistantRemoteDataSourceImpl::Impl {
  Dependencies deps;
  QObject context;
};

AiAssistantRemoteDataSourceImpl::AiAssistantRemoteDataSourceImpl(Dependencies deps)
    : d_(std::make_shared<Impl>()) {
  d_->deps = std::move(deps);
}

AiAssistantRemoteDataSourceImpl::~AiAssistantRemoteDataSourceImpl() = default;

// Checks the configuration only, without any network call. The host test refuses addresses that
// parse but name no server, such as a bare relative path.
bool AiAssistantRemoteDataSourceImpl::isAvailable() const {
  if (!d_->deps.backendUrl || !d_->deps.http) return false;
  const QUrl url = d_->deps.backendUrl();
  return url.isValid() && !url.isEmpty() && !url.host().isEmpty();
}

// Replaces the REST path with the function's path: a base ending in /rest/v1 ends in
// /functions/v1/ai-assistant-proxy instead. A base without that part is simply extended.
QUrl AiAssistantRemoteDataSourceImpl::edgeFunctionUrl(const QString& restUrl) {
  QString base = restUrl;
  base.remove(QStringLiteral("/rest/v1"));
  return QUrl(base + QStringLiteral("/functions/v1/ai-assistant-proxy"));
}

// Finds the text to show for a failed request. A body that is not a JSON object is returned whole,
// trimmed; an object without a usable text gives none, so the caller's default applies. For
// example {"error":" ","message":"Busy"} gives Busy, because the blank first entry is skipped.
std::optional<QString> AiAssistantRemoteDataSourceImpl::parseError(const QByteArray& body) {
  const QString trimmed = QString::fromUtf8(body).trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  // With exceptions switched off, a parse error yields a discarded value instead of a throw.
  const ProxyJson decoded = ProxyJson::parse(body.toStdString(), nullptr, false);
  if (decoded.is_discarded() || !decoded.is_object()) return trimmed;
  for (const char* key : {"error", "message", "content", "error_code"}) {
    if (auto text = trimmedTextMember(decoded, key)) return text;
  }
  // Reached only when no key above held a text, so a top-level message wins over one nested inside
  // error.
  if (decoded.contains("error") && decoded.at("error").is_object()) {
    if (auto text = trimmedTextMember(decoded.at("error"), "message")) return text;
  }
  return std::nullopt;
}

Failure AiAssistantRemoteDataSourceImpl::failureForStatus(int status, const QByteArray& body) {
  const std::optional<QString> parsed = parseError(body);
  const auto orDefault = [&](const QString& fallback) { return ServerFailure(parsed.value_or(fallback)); };
  switch (status) {
    case 400:
      return orDefault(QStringLiteral("الطلب المرسل للمساعد غير صالح"));
    case 401:
      return orDefault(QStringLiteral("انتهت صلاحية الجلسة — سجل دخول تاني"));
    case 429: {
      // This code gets a fixed text ahead of anything the server wrote. Without the check, a body
      // holding only the code would show RATE_LIMITED itself to the user, since parseError also
      // reads error_code.
      const ProxyJson decoded = ProxyJson::parse(body.toStdString(), nullptr, false);
      if (decoded.is_object() && decoded.contains("error_code") && decoded.at("error_code").is_string() &&
          decoded.at("error_code").get<std::string>() == "RATE_LIMITED")
        return ServerFailure(QStringLiteral("الخدمة مشغولة حالياً، حاول مرة أخرى بعد لحظات"));
      return orDefault(QStringLiteral("عدد الرسائل تخطى الحد المسموح — جرب تاني بعد دقيقة"));
    }
    case 500:
    case 502:
    case 503:
    case 504:
      return orDefault(QStringLiteral("حدث خطأ داخل خدمة المساعد الذكي (HTTP %1)").arg(status));
    default:
      return orDefault(QStringLiteral("حدث خطأ في الخادم (HTTP %1)").arg(status));
  }
}

// Every failure to read the reply leaves as a ChatProxyFailure, which post catches to pass its
// text on unchanged. The clock is handed to the model along with the decoded object.
ChatMessage AiAssistantRemoteDataSourceImpl::readReply(const QByteArray& body, const QByteArray& contentType,
                                                       const std::function<QDateTime()>& clock) {
  const ProxyJson decoded = ProxyJson::parse(replyText(body, contentType), nullptr, false);
  if (decoded.is_discarded()) {
    qWarning().noquote() << "[AiAssistant] reply=invalid-json length=" << body.size();
    throw proxyFailure(QStringLiteral("الخادم أرسل استجابة غير صالحة"));
  }
  if (!decoded.is_object()) throw proxyFailure(QStringLiteral("استجابة غير صالحة من المساعد الذكي"));
  try {
    return ChatMessageModel::fromJson(decoded, clock);
  } catch (const std::exception& e) {
    // The body may hold the user's data: only its length is logged.
    qWarning().noquote() << "[AiAssistant] reply=unreadable error=" << e.what() << " length=" << body.size();
    throw proxyFailure(QStringLiteral("تعذر قراءة رد المساعد الذكي"));
  }
}

QFuture<ChatMessage> AiAssistantRemoteDataSourceImpl::sendMessage(const std::vector<ChatMessage>& history,
                                                                  const QString& newMessage) {
  ProxyJson body = ProxyJson::object();
  body["messages"] = historyJson(history);
  body["new_message"] = newMessage.trimmed().toStdString();
  // The tool declarations travel with each request, after a tool result as well as with a new
  // message.
  body["tools"] = ToolDefinitions::declarations();
  return post(bodyText(body));
}

QFuture<ChatMessage> AiAssistantRemoteDataSourceImpl::sendToolResult(const std::vector<ChatMessage>& messages,
                                                                     const ToolResult& result) {
  ProxyJson body = ProxyJson::object();
  body["messages"] = historyJson(messages);
  ProxyJson r = ProxyJson::object();
  r["tool_call_id"] = result.toolCallId.toStdString();
  r["tool_name"] = result.toolName.toStdString();
  // The result member is always an object on the wire: a null, text or list is replaced by {},
  // while is_error keeps its value.
  r["result"] = result.result.is_object() ? result.result : ProxyJson::object();
  r["is_error"] = result.isError;
  body["tool_result"] = std::move(r);
  body["tools"] = ToolDefinitions::declarations();
  return post(bodyText(body));
}

// Missing configuration, a missing user and failures of the token or the request arrive through
// the returned future, so callers need only one place to handle them. The backend is checked
// before the user, so its text wins when both are missing.
QFuture<ChatMessage> AiAssistantRemoteDataSourceImpl::post(QByteArray body) {
  if (!isAvailable()) return exceptionalFuture<ChatMessage>(proxyFailure(kNoBackendText));
  IdentityService* identity = d_->deps.identity ? d_->deps.identity() : nullptr;
  if (!identity || !identity->currentUser()) return exceptionalFuture<ChatMessage>(proxyFailure(kSignInFirst));

  // QPromise can only be moved, so it is shared between the steps that may complete it. Each path
  // must finish it once, either through fail or after adding the result.
  auto promise = std::make_shared<QPromise<ChatMessage>>();
  promise->start();
  QFuture<ChatMessage> future = promise->future();
  // A strong reference captured in the step below would let a pending token request keep the data
  // source's state alive after its owner is gone.
  const std::weak_ptr<Impl> weak = d_;
  // The exception has to be set before finish, since a finished promise accepts nothing more.
  const auto fail = [promise](const Failure& failure) {
    promise->setException(std::make_exception_ptr(ChatProxyFailure(failure)));
    promise->finish();
  };

  QFuture<QString> token;
  // Covers a token call that throws at once; one that fails later is handled in the step below.
  try {
    token = identity->idToken(false);
  } catch (const std::exception& e) {
    qWarning().noquote() << "[AiAssistant] token=failed error=" << e.what();
    return exceptionalFuture<ChatMessage>(proxyFailure(kSignInFirst));
  }
  onFinished(token, &d_->context, [weak, promise, fail, body = std::move(body)](const QFuture<QString>& done) {
    const std::shared_ptr<Impl> d = weak.lock();
    if (!d) return fail(ServerFailure(kTransportText));
    QString idToken;
    // A failed token is only logged here. It leaves idToken empty, so the check below ends the
    // call with the same sign-in text as a blank token.
    if (const std::exception_ptr error = futureException(done)) {
      qWarning().noquote() << "[AiAssistant] token=failed error=" << describeException(error);
    } else {
      idToken = done.result();
    }
    if (idToken.trimmed().isEmpty()) return fail(ServerFailure(kSignInFirst));

    HttpRequest request;
    request.method = "POST";
    // Stripping the trailing slash avoids a double one before the suffix, which is added because
    // edgeFunctionUrl expects a REST address and swaps that part out.
    request.url = edgeFunctionUrl(d->deps.backendUrl().toString(QUrl::StripTrailingSlash) + QStringLiteral("/rest/v1"));
    request.headers = {{"Content-Type", "application/json"}, {"Authorization", "Bearer " + idToken.toUtf8()}};
    request.body = body;
    request.timeLimit = HttpTimeLimit::total(d->deps.timeLimit);
    QFuture<HttpResponse> sent;
    try {
      sent = d->deps.http->send(std::move(request));
    } catch (const std::exception& e) {
      return fail(ServerFailure(QStringLiteral("فشل الاتصال بالخادم: ") + QString::fromUtf8(e.what())));
    }
    // Copied out so that the reply step needs nothing from the shared state.
    const std::function<QDateTime()> clock = d->deps.clock;
    onFinished(sent, &d->context, [promise, fail, clock](const QFuture<HttpResponse>& reply) {
      try {
        // Rethrown inside the try so that the handlers below sort failures of the request and of
        // the reading alike. The std::exception handler has to stay last, because the first
        // matching one is taken.
        if (const std::exception_ptr error = futureException(reply)) std::rethrow_exception(error);
        const HttpResponse response = reply.result();
        if (response.statusCode != 200) return fail(failureForStatus(response.statusCode, response.body));
        promise->addResult(readReply(response.body, response.header("content-type"), clock));
        promise->finish();
      } catch (const ChatProxyFailure& f) {
        fail(f.failure());
      } catch (const HttpTransportException& e) {
        qWarning().noquote() << "[AiAssistant] transport=failed error=" << e.what();
        fail(ServerFailure(kTransportText));
      } catch (const HttpTimeoutException& e) {
        qWarning().noquote() << "[AiAssistant] transport=timeout error=" << e.what();
        fail(ServerFailure(kTransportText));
      } catch (const std::exception& e) {
        qWarning().noquote() << "[AiAssistant] call=failed error=" << e.what();
        fail(ServerFailure(QStringLiteral("فشل الاتصال بالخادم: ") + QString::fromUtf8(e.what())));
      }
    });
  });
  return future;
}

}  // namespace quorvi
