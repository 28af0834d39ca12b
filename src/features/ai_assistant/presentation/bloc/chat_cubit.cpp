/*
 * Carries a chat turn from the user's text to a final answer. sendMessage stores and sends the
 * text; handleResponse stores the reply and either shows it or batches its tool calls;
 * continueBatch runs the calls in order and pauses at one that needs consent. confirmToolExecution
 * and rejectToolExecution resume the paused batch, and sendBatchResults returns the results, which
 * leads back to handleResponse until a reply has no calls or the round limit is reached.
 * sessionId_ is the session on screen, while each turn keeps the id it started with, so a late
 * reply is stored in its own session.
 */
#include "features/ai_assistant/presentation/bloc/chat_cubit.h"

#include "core/platform/future_support.h"
#include "features/ai_assistant/domain/repositories/ai_assistant_repository.h"
#include "features/ai_assistant/domain/tools/tool_definitions.h"
#include "features/ai_assistant/domain/tools/tool_registry.h"
#include "features/ai_assistant/domain/usecases/send_chat_message_use_case.h"

#include <QDebug>
#include <QStringList>
#include <QUuid>

#include <string>

namespace quorvi {

namespace {

using ChatJson = nlohmann::ordered_json;

// The three notes are stored as assistant messages of the conversation; the two texts after them
// appear through ChatError and are not stored.
const QString kCancelledNote = QStringLiteral("تم إلغاء العملية.");
const QString kFailedNote = QStringLiteral("لم أتمكن من تنفيذ الطلب. حاول مرة أخرى.");
const QString kTooManyStepsNote = QStringLiteral("توقفت لأن الطلب احتاج خطوات كتير. جرّب تقسمه لطلبات أصغر.");
const QString kSendFailedText = QStringLiteral("حدث خطأ أثناء إرسال الرسالة.");
const QString kReplyFailedText = QStringLiteral("حدث خطأ أثناء معالجة رد المساعد.");

/// The text form of a value: texts as they are, numbers in decimal, maps
/// and lists in braces and brackets; none for null.
std::optional<QString> chatTextForm(const ChatJson& v) {
  if (v.is_null()) return std::nullopt;
  if (v.is_string()) return QString::fromStdString(v.get<std::string>());
  if (v.is_boolean()) return v.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
  if (v.is_number_integer()) return QString::number(v.get<qint64>());
  if (v.is_number_unsigned()) return QString::number(v.get<quint64>());
  if (v.is_number_float()) return QString::fromStdString(v.dump());
  QStringList parts;
  if (v.is_object()) {
    // A null inside a container is written out, unlike a null at the top: {"a":1,"b":null} becomes
    // {a: 1, b: null}.
    for (const auto& [key, value] : v.items())
      parts << QString::fromStdString(key) + QStringLiteral(": ") + chatTextForm(value).value_or(QStringLiteral("null"));
    return QStringLiteral("{") + parts.join(QStringLiteral(", ")) + QStringLiteral("}");
  }
  for (const ChatJson& item : v) parts << chatTextForm(item).value_or(QStringLiteral("null"));
  return QStringLiteral("[") + parts.join(QStringLiteral(", ")) + QStringLiteral("]");
}

// A map that is not an object, a missing key and a null value all give an empty string, so callers
// need a single isEmpty() test.
QString trimmedForm(const ChatJson& map, const char* key) {
  if (!map.is_object() || !map.contains(key)) return {};
  return chatTextForm(map.at(key)).value_or(QString()).trimmed();
}

// The order of the keys is their priority. The text "null" counts as missing, but a zero does not:
// a count of 0 comes back as "0".
std::optional<QString> firstNonEmptyValue(const ChatJson& map, std::initializer_list<const char*> keys) {
  for (const char* key : keys) {
    const QString t = trimmedForm(map, key);
    if (!t.isEmpty() && t != QStringLiteral("null")) return t;
  }
  return std::nullopt;
}

// Makes "key: value" lines from the plain values of a result. Entries passed over do not use up
// the limit of four lines, since the limit counts lines and not keys.
QString humanizeMap(const ChatJson& map) {
  static const QStringList skipped = {QStringLiteral("success"), QStringLiteral("is_error"),
                                      QStringLiteral("isError"), QStringLiteral("error")};
  QStringList lines;
  for (const auto& [key, value] : map.items()) {
    if (lines.size() >= 4) break;
    const QString k = QString::fromStdString(key);
    if (skipped.contains(k) || value.is_null() || value.is_object() || value.is_array()) continue;
    const QString t = chatTextForm(value).value_or(QString()).trimmed();
    if (t.isEmpty() || t == QStringLiteral("null")) continue;
    lines << k + QStringLiteral(": ") + t;
  }
  return lines.join(u'\n');
}

/// A tool result as a message of the request only (never stored or shown),
/// so the proxy hears every call of a reply answered.
ChatMessage toolResultMessage(const ToolResult& result, const QString& sessionId, const QDateTime& at) {
  ChatJson body = ChatJson::object();
  body["tool_call_id"] = result.toolCallId.toStdString();
  body["tool_name"] = result.toolName.toStdString();
  body["result"] = result.result;
  body["is_error"] = result.isError;
  ChatMessage m;
  m.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
  m.sessionId = sessionId;
  m.role = ChatRole::tool;
  m.content = QString::fromStdString(body.dump());
  m.createdAt = at;
  return m;
}

}  // namespace

/// One user message and everything it sets off.
struct ChatCubit::Turn {
  // The session the turn began in. It stays fixed when the user switches, and emitForTurn compares
  // it with sessionId_.
  QString sessionId;
  std::vector<ChatSession> sessions;
  // Batches of results sent so far, however many calls each held; handleResponse checks it against
  // kMaxToolRounds.
  int rounds = 0;
};

/// The tool calls of one reply, answered in order.
struct ChatCubit::Batch {
  std::shared_ptr<Turn> turn;
  /// The conversation, ending with the reply that asked for the calls.
  std::vector<ChatMessage> messages;
  std::vector<ToolCall> calls;
  // results[i] answers calls[i], so results.size() is also the index of the next call to run or
  // ask about. Results must be appended in call order.
  std::vector<ToolResult> results;
};

ChatCubit::ChatCubit(Dependencies deps)
    : SafeEmitMixin<Cubit<ChatState>>(ChatInitial{}), deps_(std::move(deps)), context_(std::make_unique<QObject>()) {
  sessionId_ = newId();
}

ChatCubit::~ChatCubit() = default;

// A callback that still runs after this finds isClosed() true and returns, and with pending_ gone
// a paused call cannot be resumed.
void ChatCubit::close() {
  context_.reset();
  pending_.reset();
  SafeEmitMixin<Cubit<ChatState>>::close();
}

QDateTime ChatCubit::now() const { return deps_.clock ? deps_.clock() : QDateTime::currentDateTime(); }

QString ChatCubit::newId() const {
  return deps_.newId ? deps_.newId() : QUuid::createUuid().toString(QUuid::WithoutBraces);
}

bool ChatCubit::isAssistantAvailable() const { return deps_.repository && deps_.repository->isAssistantAvailable(); }

ChatMessage ChatCubit::ownMessage(const QString& sessionId, ChatRole role, const QString& content) const {
  ChatMessage m;
  m.id = newId();
  m.sessionId = sessionId;
  m.role = role;
  m.content = content;
  m.createdAt = now();
  return m;
}

// Reads the list afresh for the end of a turn. A failed read falls back to the sessions already on
// screen, so the answer itself is still shown.
std::vector<ChatSession> ChatCubit::sessionsOrCurrent() {
  try {
    return deps_.repository->getAllSessions();
  } catch (const std::exception& e) {
    qWarning().noquote() << "[ChatCubit] sessions=failed error=" << e.what();
    return chatStateSessions(state());
  }
}

void ChatCubit::emitForTurn(const std::shared_ptr<Turn>& turn, ChatState next) {
  // A turn whose session is no longer on screen keeps writing to its own
  // session but shows nothing.
  if (isClosed() || turn->sessionId != sessionId_) return;
  emit(std::move(next));
}

// Both reads finish before anything is emitted, so a failure in either leaves the current state as
// it was.
void ChatCubit::loadHistory() {
  if (isClosed()) return;
  try {
    std::vector<ChatMessage> messages = deps_.repository->getMessages(sessionId_);
    std::vector<ChatSession> sessions = deps_.repository->getAllSessions();
    emit(ChatLoaded{std::move(sessions), sessionId_, std::move(messages), false});
  } catch (const std::exception& e) {
    qWarning().noquote() << "[ChatCubit] load=failed error=" << e.what();
  }
}

void ChatCubit::startNewSession() {
  if (isClosed()) return;
  // From here on, turns of the previous session no longer match sessionId_, and emitForTurn drops
  // their states.
  sessionId_ = newId();
  // Discards a call waiting for consent without running it; a late confirm or reject then finds
  // nothing to act on.
  pending_.reset();
  try {
    emit(ChatLoaded{deps_.repository->getAllSessions(), sessionId_, {}, false});
  } catch (const std::exception& e) {
    qWarning().noquote() << "[ChatCubit] new-session=failed error=" << e.what();
  }
}

void ChatCubit::loadSession(const QString& sessionId) {
  if (isClosed()) return;
  sessionId_ = sessionId;
  pending_.reset();
  try {
    std::vector<ChatMessage> messages = deps_.repository->getMessages(sessionId);
    emit(ChatLoaded{deps_.repository->getAllSessions(), sessionId_, std::move(messages), false});
  } catch (const std::exception& e) {
    qWarning().noquote() << "[ChatCubit] switch=failed error=" << e.what();
  }
}

void ChatCubit::sendMessage(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty() || isClosed()) return;
  auto turn = std::make_shared<Turn>();
  turn->sessionId = sessionId_;
  turn->sessions = chatStateSessions(state());
  // A copy of the conversation on screen, which this turn extends. The state itself changes only
  // through emit.
  std::vector<ChatMessage> messages = chatStateMessages(state());
  messages.push_back(ownMessage(turn->sessionId, ChatRole::user, trimmed));
  try {
    // Stored before it is sent, so the text survives a failed request. If storing throws, nothing
    // is sent and the error state is shown.
    deps_.repository->saveMessage(messages.back());
    emit(ChatLoaded{turn->sessions, sessionId_, messages, true});
    // The list already ends with the new text, so the text takes one of the 20 places in the
    // history: at most 19 earlier messages go along.
    QFuture<Result<ChatMessage>> sent = deps_.sendMessage->call(messages, trimmed);
    // The turn is shared and the messages are copied into the callback, because this function has
    // returned by the time the reply arrives.
    onFinished(sent, context_.get(), [this, turn, messages](const QFuture<Result<ChatMessage>>& done) {
      if (isClosed()) return;
      try {
        // result() rethrows an exception held by the future, which the catch below turns into the
        // general send error. An ordinary failure shows its own message instead.
        const Result<ChatMessage>& reply = done.result();
        if (!reply) {
          qWarning().noquote() << "[ChatCubit] send=failed error=" << reply.error().message();
          return emitForTurn(turn, ChatError{turn->sessions, turn->sessionId, reply.error().message(), messages});
        }
        handleResponse(turn, *reply, messages);
      } catch (const std::exception& e) {
        qWarning().noquote() << "[ChatCubit] send=failed error=" << e.what();
        emitForTurn(turn, ChatError{turn->sessions, turn->sessionId, kSendFailedText, messages});
      }
    });
  } catch (const std::exception& e) {
    qWarning().noquote() << "[ChatCubit] send=failed error=" << e.what();
    emitForTurn(turn, ChatError{turn->sessions, turn->sessionId, kSendFailedText, messages});
  }
}

// Takes the first reply to a user message as well as the replies to tool results; messages is the
// conversation before this reply.
void ChatCubit::handleResponse(const std::shared_ptr<Turn>& turn, ChatMessage reply,
                               std::vector<ChatMessage> messages) {
  if (isClosed()) return;
  try {
    if (reply.id.trimmed().isEmpty()) reply.id = newId();
    // The reply belongs to the session that asked, even if another one is on screen by now.
    reply.sessionId = turn->sessionId;
    deps_.repository->saveMessage(reply);
    // Copied and not moved, because the catch below still needs messages without the reply.
    std::vector<ChatMessage> list = messages;
    list.push_back(reply);
    if (reply.toolCalls && !reply.toolCalls->empty()) {
      // rounds starts at 0 and grows with each batch sent, so a reply that still asks for tools
      // after kMaxToolRounds batches is stored but its calls are not run.
      if (turn->rounds >= kMaxToolRounds) return endTurnWithNote(turn, std::move(list), kTooManyStepsNote);
      auto batch = std::make_shared<Batch>();
      batch->turn = turn;
      batch->messages = std::move(list);
      for (ToolCall call : *reply.toolCalls) {
        // The tool table decides what needs consent, not the proxy.
        call.riskLevel = ToolDefinitions::riskLevelOf(call.name);
        batch->calls.push_back(std::move(call));
      }
      return continueBatch(batch);
    }
    emitForTurn(turn, ChatLoaded{sessionsOrCurrent(), turn->sessionId, std::move(list), false});
  } catch (const std::exception& e) {
    qWarning().noquote() << "[ChatCubit] reply=failed error=" << e.what();
    emitForTurn(turn, ChatError{chatStateSessions(state()), turn->sessionId, kReplyFailedText, std::move(messages)});
  }
}

// Starts a batch and also resumes it after an answer. It holds no position of its own: with two of
// three calls answered, the loop picks up at calls[2].
void ChatCubit::continueBatch(const std::shared_ptr<Batch>& batch) {
  if (isClosed()) return;
  try {
    while (batch->results.size() < batch->calls.size()) {
      const ToolCall& call = batch->calls[batch->results.size()];
      if (call.riskLevel == ToolRiskLevel::safe) {
        // Needs no screen, so this also runs for a session the user has left. A result with
        // isError set is kept like any other and does not stop the batch.
        batch->results.push_back(deps_.executeTool->call(call));
        continue;
      }
      // A call that needs consent can only be asked on screen; a turn of a
      // session that is no longer shown stops here.
      if (batch->turn->sessionId != sessionId_) return;
      std::vector<ToolArgumentDisplay> details;
      std::vector<std::pair<QString, QString>> resolved = deps_.executeTool->describe(call);
      if (call.arguments.is_object()) {
        for (const auto& [key, value] : call.arguments.items()) {
          const QString k = QString::fromStdString(key);
          QString shown = chatTextForm(value).value_or(QStringLiteral("null"));
          // What an id refers to replaces the raw id in the display alone; the call keeps its
          // arguments and runs with the id.
          for (const auto& [rk, rv] : resolved)
            if (rk == k) shown = rv;
          details.push_back(ToolArgumentDisplay{k, shown});
        }
      }
      // Set before the emit, so a listener that answers at once already finds the batch. The loop
      // ends here until confirmToolExecution or rejectToolExecution calls back in.
      pending_ = batch;
      emit(ChatToolPending{chatStateSessions(state()), sessionId_, batch->messages, call, std::move(details)});
      return;
    }
    sendBatchResults(batch);
  } catch (const std::exception& e) {
    qWarning().noquote() << "[ChatCubit] tool=failed error=" << e.what();
    const ChatMessage note = ownMessage(batch->turn->sessionId, ChatRole::assistant, kFailedNote);
    std::vector<ChatMessage> list = batch->messages;
    // Storing the note has its own guard, so a second failure still reaches the emit below and the
    // loading state ends.
    try {
      deps_.repository->saveMessage(note);
      list.push_back(note);
    } catch (const std::exception& saveError) {
      qWarning().noquote() << "[ChatCubit] note=failed error=" << saveError.what();
    }
    emitForTurn(batch->turn, ChatLoaded{chatStateSessions(state()), batch->turn->sessionId, std::move(list), false});
  }
}

// Expects one result for each call and at least one call; handleResponse makes no batch from an
// empty list, so back() has an element.
void ChatCubit::sendBatchResults(const std::shared_ptr<Batch>& batch) {
  const std::shared_ptr<Turn>& turn = batch->turn;
  ++turn->rounds;
  // Every result but the last travels as a tool message of this request.
  std::vector<ChatMessage> request = batch->messages;
  // With three results, the first two become tool messages and the third is passed on its own to
  // sendToolResult. Writing i + 1 on the left avoids subtracting from an unsigned size.
  for (std::size_t i = 0; i + 1 < batch->results.size(); ++i)
    request.push_back(toolResultMessage(batch->results[i], turn->sessionId, now()));
  QFuture<Result<ChatMessage>> sent = deps_.repository->sendToolResult(request, batch->results.back());
  onFinished(sent, context_.get(), [this, batch](const QFuture<Result<ChatMessage>>& done) {
    if (isClosed()) return;
    const std::shared_ptr<Turn>& turn = batch->turn;
    try {
      const Result<ChatMessage>& reply = done.result();
      // Passes on batch->messages and not the request, which keeps the tool messages out of the
      // conversation that is shown and continued.
      if (reply) return handleResponse(turn, *reply, batch->messages);
      qWarning().noquote() << "[ChatCubit] tool-result=failed error=" << reply.error().message();
      // The tools have already run by now, so the user is told what happened from the local
      // results instead of the assistant's words.
      bool allCancelled = true;
      QStringList notes;
      for (std::size_t i = 0; i < batch->results.size(); ++i) {
        const ToolResult& r = batch->results[i];
        // A cancellation has no flag of its own, so the body is compared with the one cancelled()
        // builds. Changing that body in one place is enough, as both sides use it.
        const bool cancelled = !r.isError && r.result == ToolResult::cancelled(r.toolCallId, r.toolName).result;
        allCancelled = allCancelled && cancelled;
        // Cancelled calls are left out of a mixed batch: one student added and one call refused
        // gives a single line about the student. The cancelled note appears when all were refused.
        if (!cancelled) notes << buildToolResultFallback(batch->calls[i], r);
      }
      endTurnWithNote(turn, batch->messages, allCancelled ? kCancelledNote : notes.join(u'\n'));
    } catch (const std::exception& e) {
      qWarning().noquote() << "[ChatCubit] tool-result=failed error=" << e.what();
      endTurnWithNote(turn, batch->messages, kFailedNote);
    }
  });
}

void ChatCubit::endTurnWithNote(const std::shared_ptr<Turn>& turn, std::vector<ChatMessage> messages,
                                const QString& note) {
  const ChatMessage m = ownMessage(turn->sessionId, ChatRole::assistant, note);
  try {
    deps_.repository->saveMessage(m);
  } catch (const std::exception& e) {
    qWarning().noquote() << "[ChatCubit] note=failed error=" << e.what();
  }
  // Added even if storing failed, so the user still sees why the turn ended.
  messages.push_back(m);
  emitForTurn(turn, ChatLoaded{sessionsOrCurrent(), turn->sessionId, std::move(messages), false});
}

void ChatCubit::confirmToolExecution(const ToolCall& toolCall) {
  if (isClosed() || !pending_) return;
  // Takes the batch out before the tool runs, so a second tap on confirm finds pending_ empty and
  // cannot run the call twice.
  const std::shared_ptr<Batch> batch = std::exchange(pending_, nullptr);
  // Runs exactly the call that was shown.
  const ToolCall& shown = batch->calls[batch->results.size()];
  // An answer meant for another call changes nothing: the batch goes back and keeps waiting.
  if (shown.id != toolCall.id) {
    pending_ = batch;
    return;
  }
  // Replaces the question with the loading state before the tool starts. The local batch pointer
  // keeps shown valid even if a listener resets pending_.
  emit(ChatLoaded{chatStateSessions(state()), sessionId_, batch->messages, true});
  try {
    batch->results.push_back(deps_.executeTool->call(shown));
  } catch (const std::exception& e) {
    qWarning().noquote() << "[ChatCubit] tool=failed error=" << e.what();
    // An exception ends the whole turn: later calls of the batch are not run and no results are
    // sent.
    return endTurnWithNote(batch->turn, batch->messages, kFailedNote);
  }
  continueBatch(batch);
}

void ChatCubit::rejectToolExecution(const ToolCall& toolCall) {
  if (isClosed() || !pending_) return;
  const std::shared_ptr<Batch> batch = std::exchange(pending_, nullptr);
  const ToolCall& shown = batch->calls[batch->results.size()];
  if (shown.id != toolCall.id) {
    pending_ = batch;
    return;
  }
  emit(ChatLoaded{chatStateSessions(state()), sessionId_, batch->messages, true});
  // A refusal is recorded as a result, so the assistant gets an answer for this call and the calls
  // after it still have their turn.
  batch->results.push_back(ToolResult::cancelled(shown.id, shown.name));
  continueBatch(batch);
}

void ChatCubit::dismissError() {
  if (isClosed()) return;
  // The emitted state is built from copies before it replaces the error that the pointer refers
  // to. The user's unsent text stays in the list.
  if (const auto* error = std::get_if<ChatError>(&state()))
    emit(ChatLoaded{error->sessions, error->currentSessionId, error->messages, false});
}

// Words a tool result for the user when the assistant's reply could not be had. It tries the most
// specific text first, so the order of the checks decides the wording.
QString ChatCubit::buildToolResultFallback(const ToolCall& toolCall, const ToolResult& result) {
  const ChatJson& map = result.result;
  if (result.isError) {
    if (const QString e = trimmedForm(map, "error"); !e.isEmpty()) return QStringLiteral("حصل خطأ: ") + e;
    if (const QString m = trimmedForm(map, "message"); !m.isEmpty()) return m;
    const QString whole = chatTextForm(map).value_or(QString()).trimmed();
    if (whole.isEmpty() || whole == QStringLiteral("{}")) return QStringLiteral("حصل خطأ أثناء تنفيذ العملية.");
    return QStringLiteral("حصل خطأ: ") + whole;
  }
  const std::optional<QString> name =
      firstNonEmptyValue(map, {"student_name", "studentName", "name", "group_name", "groupName"});
  const std::optional<QString> count = firstNonEmptyValue(map, {"count", "total", "total_count", "totalCount"});
  // The tool's own message wins over the sentences built below from a name or a count.
  if (const QString m = trimmedForm(map, "message"); !m.isEmpty()) return m;
  if (toolCall.name == QStringLiteral("add_student") && name)
    return QStringLiteral("تمت إضافة الطالب ") + *name + QStringLiteral(" بنجاح.");
  if (toolCall.name == QStringLiteral("create_group") && name)
    return QStringLiteral("تم إنشاء المجموعة ") + *name + QStringLiteral(" بنجاح.");
  // Comes before the lists, so a result with count 12 and a list of 5 items reports 12.
  if (count) return QStringLiteral("تم العثور على ") + *count + QStringLiteral(" نتيجة.");
  const ChatJson* list = nullptr;
  if (map.is_object()) {
    // The first key with a non-null value ends the search. If that value is not an array, later
    // keys are not tried and the list step is skipped.
    for (const char* key : {"sessions", "students", "groups", "items", "data"}) {
      if (map.contains(key) && !map.at(key).is_null()) {
        list = &map.at(key);
        break;
      }
    }
  }
  if (list && list->is_array()) {
    if (list->empty()) return QStringLiteral("لا توجد نتائج حالياً.");
    return QStringLiteral("تم العثور على ") + QString::number(list->size()) + QStringLiteral(" نتيجة.");
  }
  // The type is checked first because get<bool>() throws on a value that is not a boolean.
  if (map.is_object() && map.contains("success") && map.at("success").is_boolean() && map.at("success").get<bool>())
    return QStringLiteral("تمت العملية بنجاح.");
  if (const QString lines = humanizeMap(map); !lines.isEmpty()) return lines;
  // Reached when no plain value could be listed, for example when the map holds nothing but nested
  // objects. An empty map falls through to the general success text.
  const QString whole = chatTextForm(map).value_or(QString()).trimmed();
  if (!whole.isEmpty() && whole != QStringLiteral("{}")) return whole;
  return QStringLiteral("تمت العملية بنجاح.");
}

}  // namespace quorvi
