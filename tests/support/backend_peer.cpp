/*
 * Runs a small HTTP backend on the loopback address, with tables, procedures, functions, custom
 * routes and storage buckets held in memory. A server thread parses each connection's requests,
 * takes a matching fault from the queue, records the request and dispatches it; custom routes come
 * first and skip the API key check, the rest must authenticate. Refusals travel as exceptions and
 * turn into replies at the dispatcher. Test calls and request handling share one state under one
 * lock, so a test sees a request's effects whole or not at all.
 */
#include "backend_peer.h"

#include "core/di/thread_handoff.h"
#include "detached_copy.h"

#include <QDateTime>
#include <QFuture>
#include <QHostAddress>
#include <QPointer>
#include <QSemaphore>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimeZone>
#include <QTimer>
#include <QUrlQuery>
#include <QUuid>

#include <semaphore>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <mutex>
#include <stdexcept>

namespace quorvi::testing {

namespace {

/// A refusal raised while handling a request; becomes its error reply.
struct PeerRefusal {
  // Complete when thrown, so handle() returns it unchanged from however deep the refusal arose.
  PeerReply reply;
};

// Does not return, which lets callers use an iterator or a parsed value right after the check
// without an else branch.
[[noreturn]] void peerRefuse(int status, const QString& code, const QString& message, const QString& details = {},
                             const QString& hint = {}) {
  throw PeerRefusal{PeerReply::restError(status, code, message, details, hint)};
}

std::string peerStd(const QString& s) { return s.toStdString(); }
QString peerQt(const std::string& s) { return QString::fromStdString(s); }

/// A JSON scalar as PostgREST compares it with a filter's text.
QString peerValueText(const PeerJson& v) {
  // Strings come out bare: dump() would add JSON quotes, and the text would no longer equal a
  // storage path or read properly in an error detail.
  if (v.is_string()) return peerQt(v.get<std::string>());
  if (v.is_boolean()) return v.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
  if (v.is_null()) return QStringLiteral("null");
  return peerQt(v.dump());
}

/// A JSON scalar's text form in UTF-8 (text compares bytewise, as with the
/// "C" collation).
std::string peerValueUtf8(const PeerJson& v) {
  if (v.is_string()) return v.get_ref<const std::string&>();
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  if (v.is_null()) return "null";
  return v.dump();
}

/// -1, 0, 1; numbers by value, everything else as text.
int peerCompare(const PeerJson& value, const std::string& text) {
  if (value.is_number()) {
    char* end = nullptr;
    const double b = std::strtod(text.c_str(), &end);
    // Numbers compare by value only if the whole text is numeric: 9 against "10" gives -1, while
    // the string "9" against "10" gives 1 by its first byte. Text such as "10abc" stops the parse
    // early and falls through to the text comparison. The empty test is needed because strtod
    // would otherwise accept "" as zero.
    if (end && *end == '\0' && !text.empty()) {
      const double a = value.get<double>();
      return a < b ? -1 : (a > b ? 1 : 0);
    }
  }
  const int cmp = value.is_string() ? value.get_ref<const std::string&>().compare(text) : peerValueUtf8(value).compare(text);
  return cmp < 0 ? -1 : (cmp > 0 ? 1 : 0);
}


// Orders two stored values for sorting: 2 comes before 10 as numbers, after it as strings. Nulls
// are placed by sortRows before this is reached.
int peerCompareValues(const PeerJson& a, const PeerJson& b) {
  if (a.is_number() && b.is_number()) {
    const double x = a.get<double>(), y = b.get<double>();
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  if (a.is_string() && b.is_string()) {
    const int cmp = a.get_ref<const std::string&>().compare(b.get_ref<const std::string&>());
    return cmp < 0 ? -1 : (cmp > 0 ? 1 : 0);
  }
  return peerCompare(a, peerValueUtf8(b));
}

/// One parsed condition: column.op.value, or a nested and/or list.
struct PeerCondition {
  // A leaf uses column, op and values; a nested list uses `logic` and `children`. An empty `logic`
  // is what marks a leaf, and `negate` applies to both kinds.
  QString column;
  QString op;
  QStringList values;  // one value, or the items of `in`
  bool negate = false;
  QString logic;  // "and" / "or" for a nested list
  std::vector<PeerCondition> children;
  // Filled once before matching: the column and values in UTF-8.
  std::string key;
  std::vector<std::string> utf8;
};

// Has to run before peerMatches, which looks rows up by `key` and reads `utf8.front()` without
// checking that it exists. Converting once here spares a conversion for each row.
void peerPrepare(PeerCondition& c) {
  c.key = c.column.toStdString();
  c.utf8.clear();
  for (const QString& v : c.values) c.utf8.push_back(v.toStdString());
  for (auto& child : c.children) peerPrepare(child);
}

/// Parses the quoted or bare values of a logic tree or `in` list.
class PeerTreeParser {
public:
  // A recursive descent over one string with a single cursor: list() reads conditions, and
  // condition() calls list() again for nested groups. Bad input throws invalid_argument, which
  // filters() turns into a 400.
  explicit PeerTreeParser(QString text) : s_(std::move(text)) {}

  // Reads for example `(a.eq.1,or(b.is.null,c.gt.2))` into two conditions, the second with two
  // children. At least one condition is required: `()` fails because no column is followed by a
  // dot.
  std::vector<PeerCondition> list() {
    expect(u'(');
    std::vector<PeerCondition> out;
    while (true) {
      out.push_back(condition());
      if (peek() == u',') {
        ++pos_;
        continue;
      }
      expect(u')');
      return out;
    }
  }
  // list() stops after its closing parenthesis, so the caller needs this to reject text that
  // follows it.
  [[nodiscard]] bool atEnd() const { return pos_ >= s_.size(); }

  /// `value` of `in.(a,"b")` without the parentheses.
  static QStringList items(const QString& inner) {
    // The parentheses are put back so that the last item has an end mark to stop at. `a,"b,c"`
    // gives the two items `a` and `b,c`; empty text gives no items, and an `in` without items
    // matches no row.
    PeerTreeParser p(u'(' + inner + u')');
    p.expect(u'(');
    QStringList out;
    if (p.peek() == u')') return out;
    while (true) {
      out.append(p.value());
      if (p.peek() == u',') {
        ++p.pos_;
        continue;
      }
      p.expect(u')');
      return out;
    }
  }

private:
  PeerCondition condition() {
    PeerCondition c;
    if (s_.mid(pos_, 4) == u"not.") {
      c.negate = true;
      pos_ += 4;
    }
    for (const QString& logic : {QStringLiteral("and"), QStringLiteral("or")}) {
      // The parenthesis is part of the test, so a column whose name merely starts with "or" or
      // "and" is still read as a column. Only the word is skipped, since list() expects the
      // parenthesis itself.
      if (s_.mid(pos_, logic.size() + 1) == logic + u'(') {
        pos_ += logic.size();
        c.logic = logic;
        c.children = list();
        return c;
      }
    }
    // until() also stops at a comma or parenthesis, so a condition lacking its dot fails at the
    // next expect() instead of swallowing its neighbour.
    c.column = until(u'.');
    expect(u'.');
    c.op = until(u'.');
    expect(u'.');
    if (c.op == u"in") {
      const int start = pos_;
      int depth = 0;
      bool quoted = false;
      // Finds the parenthesis that closes the `in` list. Parentheses inside quotes do not count,
      // and a backslash skips the next character so that an escaped quote does not end the quoted
      // part.
      for (; pos_ < s_.size(); ++pos_) {
        const QChar ch = s_[pos_];
        if (quoted) {
          if (ch == u'\\') ++pos_;
          else if (ch == u'"') quoted = false;
        } else if (ch == u'"') {
          quoted = true;
        } else if (ch == u'(') {
          ++depth;
        } else if (ch == u')') {
          // Back at depth zero, the cursor moves past the closing parenthesis, leaving the comma
          // or end of the outer list for list() to read.
          if (--depth == 0) {
            ++pos_;
            break;
          }
        }
      }
      const QString text = s_.mid(start, pos_ - start);
      // When the scan ran out before the list closed, or no list followed the operator, the text
      // lacks one of its parentheses and is refused.
      if (!text.startsWith(u'(') || !text.endsWith(u')')) fail();
      c.values = items(text.mid(1, text.size() - 2));
    } else {
      c.values = {value()};
    }
    if (c.column.isEmpty() || c.op.isEmpty()) fail();
    return c;
  }
  QString value() {
    // A quoted value may hold commas and parentheses, and a backslash takes the next character as
    // it is: `"a\"b"` yields a"b. A bare value ends at the first comma or closing parenthesis.
    if (peek() == u'"') {
      ++pos_;
      QString out;
      while (pos_ < s_.size() && s_[pos_] != u'"') {
        if (s_[pos_] == u'\\' && pos_ + 1 < s_.size()) ++pos_;
        out += s_[pos_++];
      }
      expect(u'"');
      return out;
    }
    QString out;
    while (pos_ < s_.size() && s_[pos_] != u',' && s_[pos_] != u')') out += s_[pos_++];
    return out;
  }
  QString until(QChar stop) {
    QString out;
    while (pos_ < s_.size() && s_[pos_] != stop && s_[pos_] != u',' && s_[pos_] != u')' && s_[pos_] != u'(')
      out += s_[pos_++];
    return out;
  }
  // Gives a null character at the end of the text, so expect() fails there instead of reading past
  // it.
  [[nodiscard]] QChar peek() const { return pos_ < s_.size() ? s_[pos_] : QChar(); }
  void expect(QChar ch) {
    if (peek() != ch) fail();
    ++pos_;
  }
  [[noreturn]] void fail() const { throw std::invalid_argument("unparsable"); }

  QString s_;
  int pos_ = 0;
};

const QStringList& peerOperators() {
  // peerCheckColumns admits only these operators. peerMatches has a branch for each, and an
  // operator added here without one would quietly match nothing.
  static const QStringList ops = {"eq", "neq", "gt", "gte", "lt", "lte", "in", "is"};
  return ops;
}

bool peerMatches(const PeerCondition& c, const PeerJson& row) {
  bool result = false;
  if (!c.logic.isEmpty()) {
    const bool isAnd = c.logic == u"and";
    // The starting value is the result if no child decides: an `and` stays true until one child
    // fails, an `or` stays false until one child matches.
    result = isAnd;
    for (const auto& child : c.children) {
      const bool m = peerMatches(child, row);
      if (isAnd && !m) {
        result = false;
        break;
      }
      if (!isAnd && m) {
        result = true;
        break;
      }
    }
  } else {
    static const PeerJson kNull;
    const auto it = row.find(c.key);
    // A column missing from the row reads as null, so rows stored before addColumns() behave as if
    // the new column were empty.
    const PeerJson& value = it == row.end() ? kNull : *it;
    const QString& v = c.values.value(0);
    // Handled before the null rule because `is.null` must match a null. `is.true` and `is.false`
    // match real booleans only, not the strings "true" and "false".
    if (c.op == u"is") {
      if (v == u"null") result = value.is_null();
      else result = value.is_boolean() && (value.get<bool>() == (v == u"true"));
    } else if (value.is_null()) {
      result = false;  // SQL: a comparison with NULL is never true
    } else if (c.op == u"in") {
      result = std::any_of(c.utf8.begin(), c.utf8.end(), [&](const std::string& x) { return peerCompare(value, x) == 0; });
    } else {
      const int cmp = peerCompare(value, c.utf8.front());
      if (c.op == u"eq") result = cmp == 0;
      else if (c.op == u"neq") result = cmp != 0;
      else if (c.op == u"gt") result = cmp > 0;
      else if (c.op == u"gte") result = cmp >= 0;
      else if (c.op == u"lt") result = cmp < 0;
      else if (c.op == u"lte") result = cmp <= 0;
    }
  }
  return c.negate ? !result : result;
}

// Walks the whole tree before any row is looked at, so an unknown column or operator is refused
// even when the table is empty or an earlier condition would have ruled the row out.
void peerCheckColumns(const PeerCondition& c, const PeerTableDefinition& definition) {
  if (!c.logic.isEmpty()) {
    for (const auto& child : c.children) peerCheckColumns(child, definition);
    return;
  }
  if (!definition.columns.contains(c.column)) {
    peerRefuse(400, "42703", QStringLiteral("column %1.%2 does not exist").arg(definition.name, c.column));
  }
  if (!peerOperators().contains(c.op)) {
    peerRefuse(400, "PGRST100", QStringLiteral("\"failed to parse filter (%1.%2)\"").arg(c.op, c.values.join(u',')));
  }
  if (c.op == u"is" && !QStringList{"null", "true", "false"}.contains(c.values.value(0))) {
    peerRefuse(400, "PGRST100", QStringLiteral("\"failed to parse filter (is.%1)\"").arg(c.values.value(0)));
  }
}

QString peerStatusText(int status) {
  switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 409: return "Conflict";
    case 503: return "Service Unavailable";
    // Other codes, such as the 405 for an unsupported method, go out with this phrase; the number
    // itself is sent unchanged.
    default: return "Status";
  }
}

}  // namespace

std::optional<QString> PeerRequest::queryValue(const QString& name) const {
  // The query keeps its order and its repeated names; this returns the first match. Two filters on
  // one column are both applied, because filters() walks the list itself.
  for (const auto& [key, value] : query) {
    if (key == name) return value;
  }
  return std::nullopt;
}

PeerJson PeerRequest::sentRow() const {
  // Parsing here does not throw: an unreadable body gives null. The first element stands for an
  // array, and an empty array is returned as it is.
  PeerJson parsed = PeerJson::parse(body.constBegin(), body.constEnd(), nullptr, false);
  if (parsed.is_discarded()) return nullptr;
  return parsed.is_array() && !parsed.empty() ? parsed.front() : parsed;
}

PeerReply PeerReply::json(int status, const PeerJson& body) {
  return PeerReply{status, QByteArray::fromStdString(body.dump()), "application/json"};
}

PeerReply PeerReply::restError(int status, const QString& code, const QString& message, const QString& details,
                               const QString& hint) {
  PeerJson body = PeerJson::object();
  body["code"] = peerStd(code);
  // Empty details and hints are sent as JSON null rather than as empty strings.
  body["details"] = details.isEmpty() ? PeerJson() : PeerJson(peerStd(details));
  body["hint"] = hint.isEmpty() ? PeerJson() : PeerJson(peerStd(hint));
  body["message"] = peerStd(message);
  return json(status, body);
}

bool PeerCall::paramsAre(const QStringList& names) const {
  // Equal size plus every name present means exactly these fields, as long as `names` holds no
  // name twice.
  if (!params.is_object() || params.size() != size_t(names.size())) return false;
  return std::all_of(names.begin(), names.end(), [&](const QString& n) { return params.contains(peerStd(n)); });
}

std::optional<QString> PeerCall::text(const char* name) const {
  // A missing field, a field that is not a string and a body that is not an object all give
  // nothing, so handlers can treat them alike.
  if (!params.is_object()) return std::nullopt;
  const auto it = params.find(name);
  if (it == params.end() || !it->is_string()) return std::nullopt;
  return peerQt(it->get<std::string>());
}

struct PeerTable {
  PeerTableDefinition definition;
  PeerJson rows = PeerJson::array();
};

struct BackendPeer::Impl {
  // Recursive because serve() holds it while a handler runs, and the handler may call the peer's
  // public methods, which lock again on the same thread.
  mutable std::recursive_mutex lock;
  BackendPeer* owner = nullptr;
  QThread thread;
  // Created and deleted on `thread`, as Qt sockets must be used from the thread they belong to.
  QTcpServer* server = nullptr;
  quint16 port = 0;
  QString anonKey = QStringLiteral("peer-anon-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
  // Keyed by token, so one uid may appear under several tokens; lookups by uid have to scan the
  // values.
  QHash<QString, PeerAccount> tokens;
  std::function<std::optional<PeerAccount>(const QString&)> resolveToken;
  QSet<QString> expired;
  std::map<QString, PeerTable> tables;
  QHash<QString, PeerHandler> procedures;
  QHash<QString, PeerHandler> functions;
  // Searched in the order of registration, and the first matching prefix wins: a longer prefix
  // must be added before a shorter one that covers it.
  QList<std::pair<QString, PeerHandler>> routes;
  QHash<QString, QHash<QString, QByteArray>> buckets;
  QList<PeerFault> faults;
  QList<PeerRequest> requests;
  int maxRows = 0;
  std::optional<QString> fixedStamp;
  // The last stamp handed out, kept so that the next one is later even when the clock has not
  // moved.
  qint64 lastStampMicros = 0;
  // Taken once per request, so the rows written by one request carry the same time.
  QString requestStamp;

  PeerTable& table(const QString& name) {
    const auto it = tables.find(name);
    if (it == tables.end()) {
      peerRefuse(404, "PGRST205", QStringLiteral("Could not find the table 'public.%1' in the schema cache").arg(name));
    }
    return it->second;
  }

  QString stamp() {
    if (fixedStamp) return *fixedStamp;
    qint64 micros = QDateTime::currentMSecsSinceEpoch() * 1000;
    // Stamps serve as row revisions and must differ. The clock gives milliseconds, so two calls in
    // the same one yield, say, 5000000 and then 5000001 microseconds. A fixed stamp bypasses this
    // and repeats.
    micros = std::max(micros, lastStampMicros + 1);
    lastStampMicros = micros;
    const QDateTime t = QDateTime::fromMSecsSinceEpoch(micros / 1000, Qt::UTC);
    // The fraction is padded to six digits: 5000 microseconds into the second is written as
    // ".005000". Equal width keeps text order and time order the same.
    return t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.")) + QStringLiteral("%1").arg(micros % 1000000, 6, 10, QChar(u'0')) +
           QStringLiteral("+00:00");
  }

  std::optional<PeerFault> takeFault(const PeerRequest& r) {
    for (int i = 0; i < faults.size(); ++i) {
      // The first queued fault that fits is used, and an empty path or method fits any request. It
      // is copied before the count goes down, because removing a spent fault ends the reference.
      // With `times` at 2 it hits two requests and is then gone.
      PeerFault& f = faults[i];
      if (!f.pathContains.isEmpty() && !r.path.contains(f.pathContains)) continue;
      if (!f.method.isEmpty() && f.method != r.method) continue;
      PeerFault hit = f;
      if (--f.times <= 0) faults.removeAt(i);
      return hit;
    }
    return std::nullopt;
  }

  // Returns null for a caller who shows only the anonymous key and throws for the rest it cannot
  // accept. The pointer leads into `tokens`, so a handler must be done with it before it adds an
  // account, which may move the entries.
  const PeerAccount* authenticate(const PeerRequest& r) {
    const QByteArray apikey = r.headers.value("apikey");
    if (apikey.isEmpty()) {
      throw PeerRefusal{PeerReply::json(401, PeerJson{{"message", "No API key found in request"},
                                                       {"hint", "No `apikey` request header or url param was found."}})};
    }
    if (QString::fromUtf8(apikey) != anonKey) {
      throw PeerRefusal{PeerReply::json(401, PeerJson{{"message", "Invalid API key"},
                                                       {"hint", "Double check your `anon` or `service_role` API key."}})};
    }
    const QByteArray auth = r.headers.value("authorization");
    if (!auth.startsWith("Bearer ")) peerRefuse(401, "PGRST301", "No authorization header");
    const QString token = QString::fromUtf8(auth.mid(7));
    if (token == anonKey) return nullptr;
    // Tested before the lookup, since expireToken() leaves the token in `tokens`.
    if (expired.contains(token)) peerRefuse(401, "PGRST301", "JWT expired");
    auto it = tokens.find(token);
    if (it == tokens.end() && resolveToken) {
      // A resolved account is stored under its token, so the resolver is not asked again for it
      // and later changes by uid reach it too.
      if (const std::optional<PeerAccount> account = resolveToken(token)) it = tokens.insert(token, *account);
    }
    if (it == tokens.end()) peerRefuse(401, "PGRST301", "JWSError JWSInvalidSignature");
    return &it.value();
  }

  // --- tables ---------------------------------------------------------

  std::vector<PeerCondition> filters(const PeerRequest& r, const PeerTableDefinition& definition) {
    // These names control the query; each other name in the query string is taken as a column to
    // filter on.
    static const QStringList reserved = {"select", "order", "limit", "offset", "on_conflict", "columns"};
    std::vector<PeerCondition> out;
    for (const auto& [key, value] : r.query) {
      if (reserved.contains(key)) continue;
      try {
        if (key == u"or" || key == u"and") {
          PeerCondition c;
          c.logic = key;
          PeerTreeParser p(value);
          c.children = p.list();
          if (!p.atEnd()) throw std::invalid_argument("trailing");
          out.push_back(std::move(c));
          continue;
        }
        // A plain filter takes the rest of its value literally.
        PeerCondition c;
        c.column = key;
        QString rest = value;
        if (rest.startsWith(u"not.")) {
          c.negate = true;
          rest = rest.mid(4);
        }
        // Only the first dot separates, so the operand keeps its own dots and commas: `eq.a.b,c`
        // compares with "a.b,c". A value with no dot, or with nothing before it, has no operator
        // and is refused.
        const int dot = rest.indexOf(u'.');
        if (dot <= 0) throw std::invalid_argument("no operator");
        c.op = rest.left(dot);
        const QString operand = rest.mid(dot + 1);
        if (c.op == u"in") {
          if (!operand.startsWith(u'(') || !operand.endsWith(u')')) throw std::invalid_argument("in list");
          c.values = PeerTreeParser::items(operand.mid(1, operand.size() - 2));
        } else {
          c.values = {operand};
        }
        out.push_back(std::move(c));
      } catch (const std::invalid_argument&) {
        peerRefuse(400, "PGRST100", QStringLiteral("\"failed to parse filter (%1)\"").arg(value),
                   QStringLiteral("unexpected input"));
      }
    }
    for (auto& c : out) {
      // Runs after the parse, outside the try block, so column errors keep their own code. The
      // conditions are prepared only once they have passed.
      peerCheckColumns(c, definition);
      peerPrepare(c);
    }
    return out;
  }

  QStringList selectColumns(const PeerRequest& r, const PeerTableDefinition& definition) {
    const QString select = r.queryValue("select").value_or(QStringLiteral("*"));
    if (select == u"*") return definition.columns;
    QStringList out;
    for (const QString& c : select.split(u',')) {
      // Names must match a column exactly; aliases, embedded tables and spaces after a comma are
      // refused as unknown columns.
      if (!definition.columns.contains(c)) {
        peerRefuse(400, "42703", QStringLiteral("column %1.%2 does not exist").arg(definition.name, c));
      }
      out.append(c);
    }
    return out;
  }

  static PeerJson project(const PeerJson& row, const QStringList& columns) {
    PeerJson out = PeerJson::object();
    for (const QString& c : columns) {
      const auto it = row.find(peerStd(c));
      // Each requested column appears in the result, as null when the row has no such key.
      out[peerStd(c)] = it == row.end() ? PeerJson() : *it;
    }
    return out;
  }

  // Gives row indexes rather than rows, because the callers go on to sort, change or erase in
  // place. They hold only until the table's rows are next added or removed.
  std::vector<size_t> matching(PeerTable& t, const std::vector<PeerCondition>& conds, const PeerAccount* caller,
                               const PeerRowPolicy& policy) {
    std::vector<size_t> out;
    for (size_t i = 0; i < t.rows.size(); ++i) {
      const PeerJson& row = t.rows[i];
      // A row the policy hides is left out silently, as if it did not exist. Without conditions
      // each visible row matches.
      if (policy && !policy(caller, row)) continue;
      if (std::all_of(conds.begin(), conds.end(), [&](const PeerCondition& c) { return peerMatches(c, row); }))
        out.push_back(i);
    }
    return out;
  }

  void sortRows(std::vector<size_t>& idx, const PeerTable& t, const PeerRequest& r) {
    const auto order = r.queryValue("order");
    if (!order) return;
    struct Key {
      std::string column;
      bool asc;
      bool nullsFirst;
    };
    std::vector<Key> keys;
    for (const QString& term : order->split(u',')) {
      const QStringList parts = term.split(u'.');
      if (parts.isEmpty() || parts.size() > 3) peerRefuse(400, "PGRST100", "\"failed to parse order (" + *order + ")\"");
      if (!t.definition.columns.contains(parts[0])) {
        peerRefuse(400, "42703", QStringLiteral("column %1.%2 does not exist").arg(t.definition.name, parts[0]));
      }
      Key k{peerStd(parts[0]), true, false};
      // Kept apart from the direction so that an unstated choice can follow it: `name.desc` puts
      // nulls first, `name.desc.nullslast` puts them last.
      std::optional<bool> nullsFirst;
      for (int i = 1; i < parts.size(); ++i) {
        if (parts[i] == u"asc") k.asc = true;
        else if (parts[i] == u"desc") k.asc = false;
        else if (parts[i] == u"nullsfirst") nullsFirst = true;
        else if (parts[i] == u"nullslast") nullsFirst = false;
        else peerRefuse(400, "PGRST100", "\"failed to parse order (" + *order + ")\"");
      }
      // PostgreSQL's default: nulls last ascending, first descending.
      k.nullsFirst = nullsFirst.value_or(!k.asc);
      keys.push_back(k);
    }
    // Stable, so rows that tie on all keys keep their stored order and pages cut by offset and
    // limit do not shift between requests.
    std::stable_sort(idx.begin(), idx.end(), [&](size_t a, size_t b) {
      static const PeerJson kNull;
      for (const Key& k : keys) {
        const auto ia = t.rows[a].find(k.column);
        const auto ib = t.rows[b].find(k.column);
        const PeerJson& va = ia == t.rows[a].end() ? kNull : *ia;
        const PeerJson& vb = ib == t.rows[b].end() ? kNull : *ib;
        if (va.is_null() || vb.is_null()) {
          if (va.is_null() && vb.is_null()) continue;
          // Exactly one side is null here. If it is `a`, the answer is nullsFirst; if it is `b`,
          // the answer is its opposite. The direction plays no further part.
          return va.is_null() == k.nullsFirst;
        }
        const int cmp = peerCompareValues(va, vb);
        if (cmp != 0) return k.asc ? cmp < 0 : cmp > 0;
      }
      return false;
    });
  }

  static int intParam(const PeerRequest& r, const char* name, int fallback) {
    const auto v = r.queryValue(QString::fromLatin1(name));
    if (!v) return fallback;
    bool ok = false;
    const int n = v->toInt(&ok);
    // A negative number from the client is refused, which leaves -1 free as the fallback meaning
    // that no limit was given.
    if (!ok || n < 0) peerRefuse(400, "PGRST100", QStringLiteral("\"failed to parse %1 (%2)\"").arg(name, *v));
    return n;
  }

  PeerJson selectRows(const PeerRequest& r, const PeerAccount* caller, PeerTable& t) {
    const QStringList columns = selectColumns(r, t.definition);
    std::vector<size_t> idx = matching(t, filters(r, t.definition), caller, t.definition.canRead);
    sortRows(idx, t, r);
    const int offset = intParam(r, "offset", 0);
    int limit = intParam(r, "limit", -1);
    // The server's cap applies to a missing limit as well: with a cap of 100, no limit and a limit
    // of 500 both give 100 rows, while a limit of 20 stays 20.
    if (maxRows > 0 && (limit < 0 || limit > maxRows)) limit = maxRows;
    PeerJson out = PeerJson::array();
    // An offset beyond the last match gives an empty list, not an error.
    for (size_t i = size_t(offset); i < idx.size(); ++i) {
      if (limit >= 0 && out.size() >= size_t(limit)) break;
      out.push_back(project(t.rows[idx[i]], columns));
    }
    return out;
  }

  void checkBodyColumns(const PeerJson& row, const PeerTableDefinition& definition) {
    if (!row.is_object()) peerRefuse(400, "PGRST102", "All object keys must match");
    for (auto it = row.begin(); it != row.end(); ++it) {
      if (!definition.columns.contains(peerQt(it.key()))) {
        peerRefuse(400, "PGRST204",
                   QStringLiteral("Could not find the '%1' column of '%2' in the schema cache")
                       .arg(peerQt(it.key()), definition.name));
      }
    }
  }

  std::optional<size_t> conflicting(const PeerTable& t, const PeerJson& row, const QStringList& keys,
                                    std::optional<size_t> except = std::nullopt) {
    // Each key is tested by itself, not as a combined key, and the first clash is returned.
    // `except` leaves out the row being changed, which would otherwise clash with itself.
    for (const QString& key : keys) {
      const auto v = row.find(peerStd(key));
      // Nulls do not collide, so many rows may leave a unique column empty.
      if (v == row.end() || v->is_null()) continue;
      for (size_t i = 0; i < t.rows.size(); ++i) {
        if (except && *except == i) continue;
        const auto w = t.rows[i].find(peerStd(key));
        if (w != t.rows[i].end() && *w == *v) return i;
      }
    }
    return std::nullopt;
  }

  [[noreturn]] void duplicate(const PeerTable& t, const PeerJson& row, const QString& key) {
    peerRefuse(409, "23505",
               QStringLiteral("duplicate key value violates unique constraint \"%1_%2\"")
                   .arg(t.definition.name, key == u"id" ? QStringLiteral("pkey") : key + QStringLiteral("_key")),
               QStringLiteral("Key (%1)=(%2) already exists.").arg(key, peerValueText(row.value(peerStd(key), PeerJson()))));
  }

  PeerJson stamped(const PeerTable& t, PeerJson row, bool inserting, const PeerAccount* caller = nullptr) {
    // Overwrites what the client sent, whereas created_at is filled only on insert and only when
    // absent or null.
    if (t.definition.columns.contains("updated_at")) row["updated_at"] = peerStd(requestStamp);
    if (inserting && t.definition.columns.contains("created_at") && (!row.contains("created_at") || row["created_at"].is_null()))
      row["created_at"] = peerStd(requestStamp);
    // Comes last, so the hook can override the stamps. Seeding through putRows() and touchRow()
    // passes no caller and therefore skips it.
    if (caller && t.definition.beforeWrite) t.definition.beforeWrite(caller, row);
    return row;
  }

  PeerJson writeRows(const PeerRequest& r, const PeerAccount* caller, PeerTable& t) {
    PeerJson body = PeerJson::parse(r.body.constBegin(), r.body.constEnd(), nullptr, false);
    if (body.is_discarded()) peerRefuse(400, "PGRST102", "Empty or invalid json");
    // A single object becomes a list of one, so both body shapes take the same path.
    if (body.is_object()) body = PeerJson::array({body});
    const QByteArray prefer = r.headers.value("prefer");
    const bool merge = prefer.contains("resolution=merge-duplicates");
    const bool ignore = prefer.contains("resolution=ignore-duplicates");
    const QString onConflict = r.queryValue("on_conflict").value_or(QStringLiteral("id"));
    QStringList keys = {"id"};
    keys.append(t.definition.uniqueColumns);
    // A merge or an ignore needs a column that is known to be unique; when on_conflict is not
    // given, that is `id`.
    if ((merge || ignore) && !keys.contains(onConflict)) {
      peerRefuse(400, "42P10", "there is no unique or exclusion constraint matching the ON CONFLICT columns");
    }
    PeerJson written = PeerJson::array();
    // A separate pass ahead of the writes: an unknown column in the last row refuses the request
    // before the first row is stored.
    for (auto& row : body) checkBodyColumns(row, t.definition);
    for (auto& row : body) {
      if (!row.contains("id") || row["id"].is_null()) row["id"] = peerStd(QUuid::createUuid().toString(QUuid::WithoutBraces));
      std::optional<size_t> existing;
      // Looked up anew for each row, so a row written earlier in the same body counts as existing
      // for the later ones.
      if (merge || ignore) existing = conflicting(t, row, {onConflict});
      if (existing) {
        // An ignored row is absent from `written`, so the client can tell from the reply which
        // rows went in.
        if (ignore) continue;
        // Starts from the stored row and lays the sent fields over it, so columns the client left
        // out keep their values. The policy and the unique keys are then tested on this combined
        // row.
        PeerJson merged = t.rows[*existing];
        for (auto it = row.begin(); it != row.end(); ++it) merged[it.key()] = it.value();
        if (t.definition.canWrite && !t.definition.canWrite(caller, merged)) policyRefusal(t);
        for (const QString& key : keys) {
          if (conflicting(t, merged, {key}, existing)) duplicate(t, merged, key);
        }
        t.rows[*existing] = stamped(t, std::move(merged), false, caller);
        written.push_back(t.rows[*existing]);
        continue;
      }
      for (const QString& key : keys) {
        if (conflicting(t, row, {key})) duplicate(t, row, key);
      }
      PeerJson full = PeerJson::object();
      // Expands the row to the full column list, with null for what was not sent, so stored rows
      // have one shape.
      for (const QString& c : t.definition.columns) full[peerStd(c)] = row.value(peerStd(c), PeerJson());
      full = stamped(t, std::move(full), true, caller);
      // An insert is judged after the beforeWrite hook has run, so a column the hook fills in
      // counts for the policy.
      if (t.definition.canWrite && !t.definition.canWrite(caller, full)) policyRefusal(t);
      t.rows.push_back(full);
      written.push_back(full);
    }
    return written;
  }

  [[noreturn]] void policyRefusal(const PeerTable& t) {
    peerRefuse(403, "42501", QStringLiteral("new row violates row-level security policy for table \"%1\"").arg(t.definition.name));
  }

  PeerJson updateRows(const PeerRequest& r, const PeerAccount* caller, PeerTable& t) {
    const PeerJson values = PeerJson::parse(r.body.constBegin(), r.body.constEnd(), nullptr, false);
    if (values.is_discarded() || !values.is_object()) peerRefuse(400, "PGRST102", "Empty or invalid json");
    checkBodyColumns(values, t.definition);
    // A filter on an old revision, such as `updated_at=eq.` with a stamp since replaced, matches
    // nothing and yields an empty result rather than an error. That is how a client learns that it
    // lost a race.
    const std::vector<size_t> idx = matching(t, filters(r, t.definition), caller, t.definition.canRead);
    PeerJson written = PeerJson::array();
    QStringList keys = {"id"};
    keys.append(t.definition.uniqueColumns);
    for (size_t i : idx) {
      PeerJson merged = t.rows[i];
      for (auto it = values.begin(); it != values.end(); ++it) merged[it.key()] = it.value();
      // A row the caller may see but not change is passed over; an insert under the same policy
      // would be refused with 403.
      if (t.definition.canWrite && !t.definition.canWrite(caller, merged)) continue;
      for (const QString& key : keys) {
        if (conflicting(t, merged, {key}, i)) duplicate(t, merged, key);
      }
      t.rows[i] = stamped(t, std::move(merged), false, caller);
      written.push_back(t.rows[i]);
    }
    return written;
  }

  PeerJson deleteRows(const PeerRequest& r, const PeerAccount* caller, PeerTable& t) {
    // The write policy decides what may be deleted; a table without one falls back to its read
    // policy.
    std::vector<size_t> idx = matching(t, filters(r, t.definition), caller, t.definition.canWrite ? t.definition.canWrite : t.definition.canRead);
    PeerJson removed = PeerJson::array();
    // Highest index first, because each erase shifts the rows behind it: for 1 and 3, erasing 1
    // first would leave 3 pointing at the wrong row. The removed rows are therefore reported in
    // reverse order.
    std::sort(idx.rbegin(), idx.rend());
    for (size_t i : idx) {
      removed.push_back(t.rows[i]);
      t.rows.erase(t.rows.begin() + std::ptrdiff_t(i));
    }
    return removed;
  }

  PeerReply tableRequest(const PeerRequest& r, const PeerAccount* caller, const QString& name) {
    PeerTable& t = table(name);
    const bool representation = r.headers.value("prefer").contains("return=representation");
    auto answer = [&](int status, const PeerJson& rows) {
      // Without `return=representation` the rows are not echoed: an insert answers 201 and other
      // writes 204, both with an empty body.
      if (!representation) return PeerReply{status == 201 ? 201 : 204, {}, "application/json"};
      const QStringList columns = selectColumns(r, t.definition);
      PeerJson out = PeerJson::array();
      for (const auto& row : rows) out.push_back(project(row, columns));
      return PeerReply::json(status == 201 ? 201 : 200, out);
    };
    if (r.method == "GET") return PeerReply::json(200, selectRows(r, caller, t));
    if (r.method == "POST") return answer(201, writeRows(r, caller, t));
    if (r.method == "PATCH") return answer(200, updateRows(r, caller, t));
    if (r.method == "DELETE") return answer(200, deleteRows(r, caller, t));
    peerRefuse(405, "PGRST117", "Unsupported HTTP method");
  }

  void concurrentWrite(const PeerRequest& r) {
    // Restamps the rows the request targets, as another member's write.
    if (!r.path.startsWith(u"/rest/v1/") || r.path.startsWith(u"/rest/v1/rpc/")) return;
    const QString name = r.path.mid(9);
    const auto it = tables.find(name);
    if (it == tables.end()) return;
    PeerTable& t = it->second;
    std::vector<size_t> idx;
    if (r.method == "POST") {
      const PeerJson body = PeerJson::parse(r.body.constBegin(), r.body.constEnd(), nullptr, false);
      for (const auto& row : body.is_array() ? body : PeerJson::array({body})) {
        if (!row.is_object()) continue;
        if (auto i = conflicting(t, row, {"id"})) idx.push_back(*i);
      }
    } else {
      // No caller and no policy, so the simulated other member reaches rows that the requester
      // might not see.
      idx = matching(t, filters(r, t.definition), nullptr, {});
      // Ignore a revision condition: the other member's write lands anyway.
      if (idx.empty()) {
        PeerRequest loose = r;
        loose.query.removeIf([](const auto& p) { return p.first == u"updated_at"; });
        idx = matching(t, filters(loose, t.definition), nullptr, {});
      }
    }
    // serve() takes another stamp afterwards, so the request itself is later than this write. The
    // restamped rows no longer match the revision the request carries.
    requestStamp = stamp();
    for (size_t i : idx) t.rows[i] = stamped(t, t.rows[i], false);
  }

  // --- storage ---------------------------------------------------------

  /// Paths written, in order.
  QStringList storageWrites;

  // The file part of a multipart upload, else the whole body.
  static QByteArray peerUploadedBytes(const PeerRequest& r) {
    const QByteArray type = r.headers.value("content-type");
    const int at = type.indexOf("boundary=");
    // Anything but a multipart body with a boundary is the file itself.
    if (!type.startsWith("multipart/form-data") || at < 0) return r.body;
    const QByteArray boundary = "--" + type.mid(at + 9);
    qsizetype from = 0;
    while ((from = r.body.indexOf(boundary, from)) >= 0) {
      from += boundary.size();
      const qsizetype headEnd = r.body.indexOf("\r\n\r\n", from);
      if (headEnd < 0) break;
      const QByteArray head = r.body.mid(from, headEnd - from);
      // The line break before the next boundary belongs to the delimiter, not to the file, so it
      // is searched for together with it and left out of the bytes.
      const qsizetype next = r.body.indexOf("\r\n" + boundary, headEnd + 4);
      if (next < 0) break;
      // Only a part with a file name is the upload; plain form fields before it are skipped. If no
      // part has one, the whole body is stored.
      if (head.contains("filename=")) return r.body.mid(headEnd + 4, next - headEnd - 4);
      from = next;
    }
    return r.body;
  }

  PeerReply storageRequest(const PeerRequest& r, const PeerAccount* caller) {
    if (!caller) peerRefuse(403, "Unauthorized", "new row violates row-level security policy");
    auto storageError = [](int status, const char* error, const char* message) {
      return PeerReply::json(status, PeerJson{{"statusCode", std::to_string(status)}, {"error", error}, {"message", message}});
    };
    const QString rest = r.path.mid(QStringLiteral("/storage/v1/object/").size());
    if (r.method == "POST" && rest.startsWith(u"list/")) {
      const QString bucket = rest.mid(5);
      const PeerJson body = PeerJson::parse(r.body.constBegin(), r.body.constEnd(), nullptr, false);
      QString prefix = body.is_object() ? peerQt(body.value("prefix", std::string())) : QString();
      // The slash stops "u1" from matching the folder "u10".
      if (!prefix.isEmpty() && !prefix.endsWith(u'/')) prefix += u'/';
      PeerJson out = PeerJson::array();
      QStringList names;
      for (auto it = buckets[bucket].cbegin(); it != buckets[bucket].cend(); ++it) {
        if (!it.key().startsWith(prefix)) continue;
        const QString tail = it.key().mid(prefix.size());
        // Only direct children are listed; what lies in a deeper folder is left out.
        if (tail.contains(u'/')) continue;
        names.append(tail);
      }
      // The bucket is a hash without a fixed order, so sorting keeps listings repeatable.
      names.sort();
      for (const QString& n : names) out.push_back(PeerJson{{"name", peerStd(n)}, {"id", peerStd(QUuid::createUuid().toString(QUuid::WithoutBraces))}});
      return PeerReply::json(200, out);
    }
    const int slash = rest.indexOf(u'/');
    const QString bucket = slash < 0 ? rest : rest.left(slash);
    const QString path = slash < 0 ? QString() : rest.mid(slash + 1);
    // The backups bucket's policy: an account reaches only its own folder.
    if (bucket == u"teacher-backups" && !path.isEmpty() && path.section(u'/', 0, 0) != caller->uid) {
      return storageError(403, "Unauthorized", "new row violates row-level security policy");
    }
    if (r.method == "DELETE" && path.isEmpty()) {
      const PeerJson body = PeerJson::parse(r.body.constBegin(), r.body.constEnd(), nullptr, false);
      PeerJson out = PeerJson::array();
      if (body.is_object() && body.contains("prefixes")) {
        for (const auto& p : body["prefixes"]) {
          // Despite the field's name these are full object paths, matched exactly. Only objects
          // that existed are reported back.
          if (buckets[bucket].remove(peerValueText(p)) > 0) out.push_back(PeerJson{{"name", p}});
        }
      }
      return PeerReply::json(200, out);
    }
    if (r.method == "POST" || r.method == "PUT") {
      // Both POST and PUT need `x-upsert: true` to replace an object; without it an existing path
      // gives 409 and keeps its bytes.
      if (buckets[bucket].contains(path) && r.headers.value("x-upsert") != "true") {
        return storageError(409, "Duplicate", "The resource already exists");
      }
      buckets[bucket].insert(path, peerUploadedBytes(r));
      storageWrites.append(bucket + u'/' + path);
      return PeerReply::json(200, PeerJson{{"Key", peerStd(bucket + u'/' + path)}});
    }
    if (r.method == "GET") {
      const auto it = buckets[bucket].constFind(path);
      if (it == buckets[bucket].cend()) return storageError(404, "not_found", "Object not found");
      return PeerReply{200, it.value(), "application/octet-stream"};
    }
    return storageError(400, "invalid", "Unsupported request");
  }

  // --- dispatch --------------------------------------------------------

  PeerReply handle(const PeerRequest& r) {
    try {
      // Routes are tried ahead of authenticate(), so they can serve paths that need no API key.
      // The handler gets a null caller for an unknown token and decides for itself what to refuse.
      for (const auto& [prefix, handler] : routes) {
        if (!r.path.startsWith(prefix)) continue;
        const QByteArray auth = r.headers.value("authorization");
        const QString bearer = QString::fromUtf8(auth.mid(7));
        auto known = tokens.find(bearer);
        // A token of the identity service counts once the resolver vouches for it.
        if (auth.startsWith("Bearer ") && known == tokens.end() && resolveToken && !expired.contains(bearer)) {
          if (const std::optional<PeerAccount> account = resolveToken(bearer)) known = tokens.insert(bearer, *account);
        }
        const PeerAccount* caller = auth.startsWith("Bearer ") && known != tokens.end() ? &known.value() : nullptr;
        PeerJson body = r.body.trimmed().isEmpty() ? PeerJson::object()
                                                   : PeerJson::parse(r.body.constBegin(), r.body.constEnd(), nullptr, false);
        // A body that is not JSON is handed over as one JSON string, so the handler can still see
        // what was sent.
        PeerCall call{r, caller, body.is_discarded() ? PeerJson(r.body.toStdString()) : std::move(body), *owner};
        return handler(call);
      }
      const PeerAccount* caller = authenticate(r);
      // Must be tested before the general table path, which is a prefix of this one and would take
      // the call for a table named "rpc/...".
      if (r.path.startsWith(u"/rest/v1/rpc/")) {
        const QString name = r.path.mid(13);
        const auto it = procedures.find(name);
        PeerJson params = r.body.trimmed().isEmpty() ? PeerJson::object()
                                                     : PeerJson::parse(r.body.constBegin(), r.body.constEnd(), nullptr, false);
        // Procedures take only JSON parameters, so bad JSON is refused here, while functions and
        // routes receive it as text.
        if (params.is_discarded()) peerRefuse(400, "PGRST102", "Empty or invalid json");
        if (it == procedures.end()) {
          QStringList names;
          if (params.is_object()) for (auto p = params.begin(); p != params.end(); ++p) names.append(peerQt(p.key()));
          peerRefuse(404, "PGRST202",
                     QStringLiteral("Could not find the function public.%1(%2) in the schema cache").arg(name, names.join(u", ")),
                     {}, QStringLiteral("Perhaps you meant to call another function"));
        }
        PeerCall call{r, caller, std::move(params), *owner};
        return it.value()(call);
      }
      if (r.path.startsWith(u"/rest/v1/")) return tableRequest(r, caller, r.path.mid(9));
      if (r.path.startsWith(u"/functions/v1/")) {
        const auto it = functions.find(r.path.mid(14));
        if (it == functions.end()) {
          return PeerReply::json(404, PeerJson{{"code", "NOT_FOUND"}, {"message", "Requested function was not found"}});
        }
        PeerJson body = r.body.trimmed().isEmpty() ? PeerJson::object()
                                                   : PeerJson::parse(r.body.constBegin(), r.body.constEnd(), nullptr, false);
        PeerCall call{r, caller, body.is_discarded() ? PeerJson(r.body.toStdString()) : std::move(body), *owner};
        return it.value()(call);
      }
      if (r.path.startsWith(u"/storage/v1/object/")) return storageRequest(r, caller);
      return PeerReply::json(404, PeerJson{{"message", "no Route matched with those values"}});
    } catch (const PeerRefusal& refusal) {
      return refusal.reply;
    } catch (const nlohmann::json::exception& e) {
      // Handlers may read fields without checking them: a missing key or a wrong type throws, and
      // the client gets a 400 instead of the exception escaping into the server thread.
      return PeerReply::restError(400, "PGRST102", QString::fromUtf8(e.what()));
    }
  }

  /// Handles one parsed request: faults first, then the answer. Answers
  /// none when the connection is to be cut.
  std::optional<PeerReply> serve(const PeerRequest& r, std::optional<PeerFault> fault) {
    // Held until the reply is ready, so a test that reads or edits the tables waits for the whole
    // request.
    std::lock_guard guard(lock);
    // Recorded ahead of the fault, so failed and dropped requests count too.
    requests.append(r);
    if (fault) {
      switch (fault->kind) {
        case PeerFault::Kind::serverError:
          return PeerReply::restError(503, "PGRST000", "Could not connect with the database");
        case PeerFault::Kind::unauthorized:
          return PeerReply::restError(401, "PGRST301", "JWT expired");
        case PeerFault::Kind::storageNotFoundAs400:
          return PeerReply::json(400, PeerJson{{"statusCode", "404"}, {"error", "not_found"}, {"message", "Not Found"}});
        case PeerFault::Kind::drop:
          return std::nullopt;
        case PeerFault::Kind::concurrentWrite:
          // Happens before the request is handled, which then runs as usual against the changed
          // rows.
          concurrentWrite(r);
          break;
        case PeerFault::Kind::objectReplaced: {
          const QString rest = r.path.mid(QStringLiteral("/storage/v1/object/").size());
          const int slash = rest.indexOf(u'/');
          if (r.path.startsWith(u"/storage/v1/object/") && slash > 0) {
            // Swaps the stored bytes first, so a download of that path returns the new ones. This
            // does not go into storageWrites.
            buckets[rest.left(slash)].insert(rest.mid(slash + 1), fault->bytes);
          }
          break;
        }
        default:
          break;
      }
    }
    requestStamp = stamp();
    PeerReply reply = handle(r);
    // The change has been made but the client hears nothing, so it cannot know whether its write
    // took effect.
    if (fault && fault->kind == PeerFault::Kind::dropAfterApply) return std::nullopt;
    return reply;
  }
};

namespace {

/// One client connection: reads requests one after another (keep-alive),
/// answers them in order.
class PeerConnection : public QObject {
public:
  // A child of the socket, so it goes when the socket deletes itself after the disconnect.
  PeerConnection(QTcpSocket* socket, BackendPeer::Impl* peer) : QObject(socket), socket_(socket), peer_(peer) {
    connect(socket, &QTcpSocket::readyRead, this, [this] { onReadable(); });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  }

private:
  void onReadable() {
    // Data arrives in arbitrary pieces: a request may need several calls, and one call may
    // complete several requests. Whatever is incomplete stays in `buffer_` for the next call.
    buffer_ += socket_->readAll();
    while (!busy_) {
      const int end = buffer_.indexOf("\r\n\r\n");
      if (end < 0) return;
      const QList<QByteArray> lines = buffer_.left(end).split('\n');
      PeerRequest r;
      const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
      r.method = first.value(0);
      r.target = first.value(1);
      qsizetype length = 0;
      for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const int colon = line.indexOf(':');
        if (colon <= 0) continue;
        // Names are stored in lower case, as header names ignore case and the lookups use
        // lower-case names.
        const QByteArray name = line.left(colon).trimmed().toLower();
        r.headers.insert(name, line.mid(colon + 1).trimmed());
        if (name == "content-length") length = line.mid(colon + 1).trimmed().toLongLong();
      }
      // The blank line takes 4 bytes: with `end` at 100 and a body of 50, the request is complete
      // at 154 bytes.
      if (buffer_.size() < end + 4 + length) {
        // Room for the whole body at once: growing step by step would copy
        // a large upload again and again.
        if (buffer_.capacity() < end + 4 + length) buffer_.reserve(end + 4 + length);
        return;
      }
      if (buffer_.size() == end + 4 + length) {
        // The usual case, nothing after the body: take the buffer rather
        // than copy a large body out of it.
        r.body = std::move(buffer_);
        buffer_ = QByteArray();
        r.body.remove(0, end + 4);
      } else {
        r.body = buffer_.mid(end + 4, length);
        buffer_.remove(0, end + 4 + length);
      }
      const int q = r.target.indexOf('?');
      r.path = QUrl::fromPercentEncoding(q < 0 ? r.target : r.target.left(q));
      if (q >= 0) {
        for (const QByteArray& pair : r.target.mid(q + 1).split('&')) {
          if (pair.isEmpty()) continue;
          const int eq = pair.indexOf('=');
          // Percent-decoding only: a '+' stays a '+', as PostgREST reads it.
          r.query.append({QUrl::fromPercentEncoding(eq < 0 ? pair : pair.left(eq)),
                          eq < 0 ? QString() : QUrl::fromPercentEncoding(pair.mid(eq + 1))});
        }
      }
      dispatch(std::move(r));
    }
  }

  void dispatch(PeerRequest r) {
    std::optional<PeerFault> fault;
    {
      // Covers only the choice of the fault. serve() locks again, so a delayed request does not
      // hold up other connections or the test while it waits.
      std::lock_guard guard(peer_->lock);
      fault = peer_->takeFault(r);
    }
    if (fault && fault->kind == PeerFault::Kind::delay) {
      // Stops the parsing of further requests on this connection, so a later one cannot be
      // answered ahead of the delayed one.
      busy_ = true;
      QPointer<QTcpSocket> socket(socket_);
      QTimer::singleShot(fault->delay, this, [this, socket, r = std::move(r)] {
        busy_ = false;
        if (!socket || socket->state() != QAbstractSocket::ConnectedState) return;
        // The delay has already been spent, so the request is served without a fault.
        answer(peer_->serve(r, std::nullopt));
        // Picks up requests that were buffered during the wait; no new signal would arrive for
        // them.
        onReadable();
      });
      return;
    }
    answer(peer_->serve(r, fault));
  }

  void answer(const std::optional<PeerReply>& reply) {
    if (!reply) {
      // A started answer that never completes: the client cannot mistake
      // it for a closed idle connection and send the request again.
      socket_->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 1000\r\n\r\n[");
      socket_->flush();
      socket_->disconnectFromHost();
      return;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply->status) + ' ' + peerStatusText(reply->status).toLatin1() +
                      "\r\nContent-Length: " + QByteArray::number(reply->body.size()) + "\r\n";
    if (!reply->body.isEmpty()) head += "Content-Type: " + reply->contentType + "\r\n";
    socket_->write(head + "\r\n" + reply->body);
  }

  QTcpSocket* socket_;
  BackendPeer::Impl* peer_;
  QByteArray buffer_;
  bool busy_ = false;
};

}  // namespace

BackendPeer::BackendPeer() : impl_(std::make_unique<Impl>()) {
  impl_->owner = this;
  impl_->thread.start();
  // A standard semaphore: its atomics order the port for ThreadSanitizer,
  // which QSemaphore's futex does not.
  std::binary_semaphore ready{0};
  Impl* impl = impl_.get();
  QObject starter;
  // An object living on the server thread: work posted to it runs there, which gives the server
  // and its sockets the right thread.
  starter.moveToThread(&impl_->thread);
  handoff::post(
      &starter,
      [impl, &ready] {
        impl->server = new QTcpServer();
        QObject::connect(impl->server, &QTcpServer::newConnection, impl->server, [impl] {
          while (QTcpSocket* socket = impl->server->nextPendingConnection()) new PeerConnection(socket, impl);
        });
        // Port 0 lets the system pick a free one, so several peers can run side by side.
        if (!impl->server->listen(QHostAddress::LocalHost, 0)) throw std::runtime_error("peer cannot listen");
        impl->port = impl->server->serverPort();
        ready.release();
      });
  // Waits until the port is known and the posted work is finished with `ready`, which lives on
  // this stack frame.
  ready.acquire();
}

BackendPeer::~BackendPeer() {
  Impl* impl = impl_.get();
  QObject stopper;
  stopper.moveToThread(&impl_->thread);
  std::binary_semaphore done{0};
  // The server has to be deleted on its own thread while that thread's event loop still runs, so
  // this precedes quit(). Waiting for `done` keeps the local objects alive until then.
  handoff::post(&stopper, [impl, &done] {
    delete impl->server;  // closes the connections it parents
    impl->server = nullptr;
    done.release();
  });
  done.acquire();
  impl_->thread.quit();
  impl_->thread.wait();
}

// Read without the lock: the port is set before the constructor returns and does not change
// afterwards.
QUrl BackendPeer::url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(impl_->port)); }
QString BackendPeer::anonKey() const { return impl_->anonKey; }

QString BackendPeer::addAccount(const PeerAccount& account) {
  std::lock_guard guard(impl_->lock);
  // The random part makes each call give a new token, so one account can hold several sessions.
  const QString token = QStringLiteral("token-%1-%2").arg(account.uid, QUuid::createUuid().toString(QUuid::Id128));
  impl_->tokens.insert(token, account);
  return token;
}

void BackendPeer::setTokenResolver(std::function<std::optional<PeerAccount>(const QString& token)> resolver) {
  std::lock_guard guard(impl_->lock);
  impl_->resolveToken = std::move(resolver);
}

void BackendPeer::expireToken(const QString& token) {
  std::lock_guard guard(impl_->lock);
  impl_->expired.insert(token);
}

std::optional<PeerAccount> BackendPeer::account(const QString& uid) const {
  std::lock_guard guard(impl_->lock);
  for (const auto& a : impl_->tokens) {
    if (a.uid == uid) return a;
  }
  return std::nullopt;
}

void BackendPeer::setEmailVerified(const QString& uid, bool verified) {
  std::lock_guard guard(impl_->lock);
  // Changes the account under each of its tokens, so its sessions agree.
  for (auto& a : impl_->tokens) {
    if (a.uid == uid) a.emailVerified = verified;
  }
}

void BackendPeer::addTable(PeerTableDefinition definition) {
  std::lock_guard guard(impl_->lock);
  const QString name = definition.name;
  // Adding a name again replaces the definition and empties the table.
  impl_->tables[name] = PeerTable{std::move(definition), PeerJson::array()};
}

void BackendPeer::addColumns(const QString& table, const QStringList& columns) {
  std::lock_guard guard(impl_->lock);
  // An unknown table throws out_of_range here, a mistake of the test and not a refusal sent to a
  // client. Rows already stored are not rewritten; they read the new columns as null.
  PeerTable& t = impl_->tables.at(table);
  for (const QString& c : columns) {
    if (!t.definition.columns.contains(c)) t.definition.columns.append(c);
  }
}

void BackendPeer::addProcedure(const QString& name, PeerHandler handler) {
  std::lock_guard guard(impl_->lock);
  impl_->procedures.insert(name, std::move(handler));
}

void BackendPeer::addFunction(const QString& name, PeerHandler handler) {
  std::lock_guard guard(impl_->lock);
  impl_->functions.insert(name, std::move(handler));
}

void BackendPeer::addRoute(const QString& pathPrefix, PeerHandler handler) {
  std::lock_guard guard(impl_->lock);
  impl_->routes.append({pathPrefix, std::move(handler)});
}

void BackendPeer::setMaxRows(int rows) {
  std::lock_guard guard(impl_->lock);
  impl_->maxRows = rows;
}

void BackendPeer::putRows(const QString& table, const PeerJson& rows) {
  std::lock_guard guard(impl_->lock);
  PeerTable& t = impl_->tables.at(table);
  impl_->requestStamp = impl_->stamp();
  for (const auto& row : rows.is_array() ? rows : PeerJson::array({rows})) {
    PeerJson full = PeerJson::object();
    // Keys that are not columns are dropped without an error, unlike in a client's write.
    for (const QString& c : t.definition.columns) full[peerStd(c)] = row.value(peerStd(c), PeerJson());
    if (full["id"].is_null()) full["id"] = peerStd(QUuid::createUuid().toString(QUuid::WithoutBraces));
    full = impl_->stamped(t, std::move(full), true);
    // A row with a known id replaces the stored one entirely. Policies and unique columns other
    // than `id` are not checked when seeding.
    if (auto i = impl_->conflicting(t, full, {"id"})) t.rows[*i] = std::move(full);
    else t.rows.push_back(std::move(full));
  }
}

bool BackendPeer::touchRow(const QString& table, const QString& id, const PeerJson& changes) {
  std::lock_guard guard(impl_->lock);
  PeerTable& t = impl_->tables.at(table);
  const auto i = impl_->conflicting(t, PeerJson{{"id", peerStd(id)}}, {"id"});
  if (!i) return false;
  impl_->requestStamp = impl_->stamp();
  // Applies the changes and gives the row a new revision, as a write from elsewhere would. The
  // keys are not checked against the columns.
  PeerJson merged = t.rows[*i];
  for (auto it = changes.begin(); it != changes.end(); ++it) merged[it.key()] = it.value();
  t.rows[*i] = impl_->stamped(t, std::move(merged), false);
  return true;
}

PeerJson BackendPeer::rows(const QString& table) const {
  std::lock_guard guard(impl_->lock);
  return impl_->tables.at(table).rows;
}

std::optional<PeerJson> BackendPeer::row(const QString& table, const QString& id) const {
  std::lock_guard guard(impl_->lock);
  for (const auto& r : impl_->tables.at(table).rows) {
    if (r.value("id", std::string()) == peerStd(id)) return r;
  }
  return std::nullopt;
}

void BackendPeer::clearRows(const QString& table) {
  std::lock_guard guard(impl_->lock);
  impl_->tables.at(table).rows = PeerJson::array();
}

QHash<QString, QByteArray> BackendPeer::objects(const QString& bucket) const {
  std::lock_guard guard(impl_->lock);
  // The copy is taken while the lock is held, so later uploads do not show in it.
  return detachedCopy(impl_->buckets.value(bucket));
}

QStringList BackendPeer::storageWrites() const {
  std::lock_guard guard(impl_->lock);
  return detachedCopy(impl_->storageWrites);
}

void BackendPeer::putObject(const QString& bucket, const QString& path, const QByteArray& bytes) {
  std::lock_guard guard(impl_->lock);
  impl_->buckets[bucket].insert(path, bytes);
}

void BackendPeer::setFixedStamp(std::optional<QString> stamp) {
  std::lock_guard guard(impl_->lock);
  impl_->fixedStamp = std::move(stamp);
}

QString BackendPeer::nextStamp() {
  std::lock_guard guard(impl_->lock);
  // Moves the sequence on, so rows written afterwards get later stamps, unless a fixed stamp is
  // set.
  return impl_->stamp();
}

void BackendPeer::injectFault(PeerFault fault) {
  std::lock_guard guard(impl_->lock);
  impl_->faults.append(std::move(fault));
}

void BackendPeer::clearFaults() {
  std::lock_guard guard(impl_->lock);
  impl_->faults.clear();
}

QList<PeerRequest> BackendPeer::requests() const {
  std::lock_guard guard(impl_->lock);
  return detachedCopy(impl_->requests);
}

int BackendPeer::requestCount(const QString& pathContains) const {
  std::lock_guard guard(impl_->lock);
  return int(std::count_if(impl_->requests.begin(), impl_->requests.end(),
                           [&](const PeerRequest& r) { return r.path.contains(pathContains); }));
}

void BackendPeer::clearRequests() {
  std::lock_guard guard(impl_->lock);
  impl_->requests.clear();
}

PeerJson& BackendPeer::tableRows(const QString& table) {
  std::lock_guard guard(impl_->lock);
  // The lock ends with this call but the reference does not. Where requests may be running,
  // editRows() is the one to use, as it holds the lock for the whole edit.
  return impl_->table(table).rows;
}

void BackendPeer::editRows(const QString& table, const std::function<void(PeerJson& rows)>& edit) {
  std::lock_guard guard(impl_->lock);
  edit(impl_->table(table).rows);
}

std::function<QFuture<std::optional<QString>>()> peerTokenProvider(std::optional<QString> token) {
  // The token is copied into the function, which returns a future that is already finished;
  // without a token the future holds an empty optional.
  return [token] { return QtFuture::makeReadyFuture(token); };
}

}  // namespace quorvi::testing
