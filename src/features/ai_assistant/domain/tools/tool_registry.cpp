/*
 * Carries out a tool call, a name plus JSON arguments, against the student, group, session,
 * attendance and finance services and answers with a JSON object. Control runs from execute to
 * Impl::dispatch, which matches the name, asks the workspace for the tool's right and only then
 * runs the handler. Action handlers read their arguments, check the ids and make the service write
 * last, so a call refused by those checks has stored nothing. Failures travel as exceptions and
 * become error results in execute, while an unknown student or group id is a normal answer with an
 * "error" key. describeReferences is a separate reading path that turns ids into readable text.
 * The handlers share only the injected services kept in Impl.
 */
#include "features/ai_assistant/domain/tools/tool_registry.h"

#include "core/utils/search_text.h"
#include "core/access/workspace_permission.h"
#include "core/access/workspace_session_service.h"
#include "core/database/identity/deterministic_uuid.h"
#include "core/error/failures.h"
#include "features/attendance/domain/attendance_repository.h"
#include "features/attendance/domain/attendance_use_cases.h"
#include "features/finance/domain/entities/billing_obligation.h"
#include "features/finance/domain/entities/expense_entity.h"
#include "features/finance/domain/entities/finance_enums.h"
#include "features/finance/domain/entities/finance_period.h"
#include "features/finance/domain/entities/record_payment_request.h"
#include "features/finance/domain/repositories/billing_repository.h"
#include "features/finance/domain/repositories/finance_read_repository.h"
#include "features/finance/domain/repositories/finance_repository.h"
#include "features/finance/domain/usecases/record_allocated_payment.h"
#include "features/finance/presentation/labels/finance_labels.h"
#include "features/groups/domain/groups_repository.h"
#include "features/groups/domain/student_group.h"
#include "features/schedule/domain/services/conflict_detector.h"
#include "features/sessions/domain/session.h"
#include "features/sessions/domain/session_use_cases.h"
#include "features/sessions/domain/sessions_repository.h"
#include "features/students/domain/student.h"
#include "features/students/domain/usecases/add_student.h"
#include "features/students/domain/usecases/delete_student.h"
#include "features/students/domain/usecases/get_all_students.h"
#include "features/students/domain/usecases/update_student.h"
#include "l10n/app_localizations.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QTime>
#include <QUuid>

#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>

namespace quorvi {

namespace {

using ToolMap = nlohmann::ordered_json;

// Used both to list groups and to stamp new students and groups. findGroup sees only what is
// listed under this id, so a group created under another value would not be found by later calls.
const QString kTeacherId = QStringLiteral("1");
// Given to new students, groups and sessions, and to a payment whose arguments name no currency.
const QString kDefaultCurrency = QStringLiteral("EGP");
const char* const kStudentNotFound = "مش لاقي طالب بالمعرف ده";
const char* const kGroupNotFound = "مش لاقي مجموعة بالمعرف ده";

/// A tool's own error that is not a service failure: a bad argument, an
/// unreadable date, a missing lesson. Reaches the model behind the
/// unexpected-error prefix.
class ToolArgumentError : public std::runtime_error {
public:
  // The text is stored as UTF-8, and execute reads what() back with fromUtf8. Both sides must keep
  // the same encoding or the Arabic message is garbled.
  explicit ToolArgumentError(const QString& text) : std::runtime_error(text.toStdString()) {}
};

/// A service's failure, raised so the call ends with its message.
struct ToolFailure {
  // Does not derive from std::exception, so execute needs a catch clause of its own for it.
  // Without that clause it would fall through to the last handler and the service's message would
  // be lost.
  Failure failure;
};

// Lets a handler read as a straight line of service calls: the first failing Result leaves the
// handler at once. The value is returned by value, which the range loops over this call rely on,
// because the loop then keeps the temporary list alive until it ends.
template <class T>
T valueOrRaise(Result<T> result) {
  if (!result) throw ToolFailure{result.error()};
  return std::move(*result);
}

// JSON strings are held as UTF-8, which is what toStdString produces; fromToolText is the inverse.
std::string toolText(const QString& text) { return text.toStdString(); }
QString fromToolText(const ToolMap& value) { return QString::fromStdString(value.get<std::string>()); }

// A missing text becomes JSON null rather than a dropped key, so each row of a list has the same
// keys. A student without a phone gives "phone": null.
ToolMap optionalToolText(const std::optional<QString>& text) { return text ? ToolMap(toolText(*text)) : ToolMap(); }

// ---- Reading arguments ----------------------------------------------------

bool argumentAbsent(const ToolMap& args, const char* key) {
  // Treats three cases alike: arguments that are no object, a missing key and an explicit null.
  // The order matters, since at() throws when the key is not there and must be reached last. A
  // call with "grade": null therefore behaves like one without grade.
  return !args.is_object() || !args.contains(key) || args.at(key).is_null();
}

// Refuses an absent key and a value of another type, each with its own message. A student_id sent
// as the number 5 is an error, not the text "5". An empty string is still a string and passes, so
// content checks are up to the handler.
QString requiredText(const ToolMap& args, const char* key) {
  if (argumentAbsent(args, key)) throw ToolArgumentError(QStringLiteral("المعامل %1 مطلوب").arg(QLatin1String(key)));
  const ToolMap& v = args.at(key);
  if (!v.is_string()) throw ToolArgumentError(QStringLiteral("المعامل %1 لازم يكون نص").arg(QLatin1String(key)));
  return fromToolText(v);
}

// Only absence gives nullopt. A present value of the wrong type throws instead of being ignored,
// so a mistyped optional argument cannot quietly turn into a default.
std::optional<QString> optionalText(const ToolMap& args, const char* key) {
  if (argumentAbsent(args, key)) return std::nullopt;
  const ToolMap& v = args.at(key);
  if (!v.is_string()) throw ToolArgumentError(QStringLiteral("المعامل %1 لازم يكون نص").arg(QLatin1String(key)));
  return fromToolText(v);
}

// Accepts JSON integers only: 60 is read, while 60.0 and "60" are refused because JSON keeps them
// as a float and a string. Use optionalRoundedNumber where fractions are acceptable.
std::optional<qint64> optionalInteger(const ToolMap& args, const char* key) {
  if (argumentAbsent(args, key)) return std::nullopt;
  const ToolMap& v = args.at(key);
  if (v.is_number_integer()) return v.get<qint64>();
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u <= std::uint64_t(std::numeric_limits<qint64>::max())) return qint64(u);
  }
  throw ToolArgumentError(QStringLiteral("المعامل %1 لازم يكون رقم صحيح").arg(QLatin1String(key)));
}

// The dereference depends on the absence check before it: for a present key optionalInteger either
// returns a value or throws, so the optional is never empty there.
qint64 requiredInteger(const ToolMap& args, const char* key) {
  if (argumentAbsent(args, key)) throw ToolArgumentError(QStringLiteral("المعامل %1 مطلوب").arg(QLatin1String(key)));
  return *optionalInteger(args, key);
}

/// Any JSON number, rounded half away from zero.
std::optional<qint64> optionalRoundedNumber(const ToolMap& args, const char* key) {
  if (argumentAbsent(args, key)) return std::nullopt;
  const ToolMap& v = args.at(key);
  // Integers are returned before the conversion to double, because a double cannot hold every
  // 64-bit integer exactly.
  if (v.is_number_integer()) return v.get<qint64>();
  if (v.is_number()) {
    const double d = v.get<double>();
    // Must come before llround, whose result is unspecified for infinities, NaN and values that do
    // not fit its return type.
    if (!std::isfinite(d) || std::fabs(d) > 9.0e15)
      throw ToolArgumentError(QStringLiteral("المعامل %1 خارج النطاق").arg(QLatin1String(key)));
    // Halves move away from zero: 99.5 becomes 100 and -2.5 becomes -3.
    return qint64(std::llround(d));
  }
  throw ToolArgumentError(QStringLiteral("المعامل %1 لازم يكون رقم").arg(QLatin1String(key)));
}

// Base 10 is fixed so that a leading zero stays decimal: "08" is 8. Surrounding blanks are
// dropped, and empty text, letters or a number too large for int give nullopt, which toolDateTime
// reports as unreadable.
std::optional<int> decimalPart(const QString& text) {
  bool ok = false;
  const int v = text.trimmed().toInt(&ok, 10);
  if (!ok) return std::nullopt;
  return v;
}

/// "YYYY-MM-DD" and "HH:mm" as a local date-time: a real day, hour 0-23,
/// minute 0-59 ("9:5" is 09:05); anything else is refused.
QDateTime toolDateTime(const QString& dateText, const QString& timeText) {
  // Splitting on the separators makes padding optional, so "2025-3-7" and "2025-03-07" give the
  // same day.
  const QStringList d = dateText.split(u'-');
  const QStringList t = timeText.split(u':');
  if (d.size() < 3 || t.size() < 2)
    throw ToolArgumentError(QStringLiteral("التاريخ أو الوقت مش مفهوم: %1 %2").arg(dateText, timeText));
  // All five parts are read before any is judged, so one unreadable part refuses the whole value.
  // The dereferences further down rely on this.
  const auto year = decimalPart(d[0]), month = decimalPart(d[1]), day = decimalPart(d[2]);
  const auto hour = decimalPart(t[0]), minute = decimalPart(t[1]);
  if (!year || !month || !day || !hour || !minute)
    throw ToolArgumentError(QStringLiteral("التاريخ أو الوقت مش مفهوم: %1 %2").arg(dateText, timeText));
  // QDate knows the length of each month, so 2025-02-30 passes the number reading but is refused
  // here as an invalid date.
  const QDate date(*year, *month, *day);
  if (*month < 1 || *month > 12 || !date.isValid())
    throw ToolArgumentError(QStringLiteral("التاريخ غير صحيح: %1").arg(dateText));
  if (*hour < 0 || *hour > 23 || *minute < 0 || *minute > 59)
    throw ToolArgumentError(QStringLiteral("الوقت غير صحيح: %1").arg(timeText));
  // The value is in the machine's local time zone with seconds at zero, as a teacher would say the
  // hour. formatDateTime writes local time too, so a start time reads back unchanged.
  return QDateTime(date, QTime(*hour, *minute));
}

/// An ISO 8601 date or date-time; none when unreadable.
std::optional<QDate> isoDay(const QString& text) {
  // Tries the plain date first and the date-time form after it. Nothing is thrown for unreadable
  // text: the callers turn nullopt into an error that quotes what was sent.
  const QString trimmed = text.trimmed();
  QDate date = QDate::fromString(trimmed, Qt::ISODate);
  if (date.isValid()) return date;
  const QDateTime dt = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
  if (dt.isValid()) return dt.toLocalTime().date();
  return std::nullopt;
}

// Goes from the most detailed form to the plainest, and the first valid reading wins. The result
// is local time: "2025-03-01T10:00:00Z" becomes 12:00 on a machine at UTC+2, and the bare date
// "2025-03-01" becomes the start of that day.
std::optional<QDateTime> isoDateTime(const QString& text) {
  const QString trimmed = text.trimmed();
  QDateTime dt = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
  if (!dt.isValid()) dt = QDateTime::fromString(trimmed, Qt::ISODate);
  if (!dt.isValid()) {
    const QDate date = QDate::fromString(trimmed, Qt::ISODate);
    if (date.isValid()) dt = date.startOfDay();
  }
  if (!dt.isValid()) return std::nullopt;
  return dt.toLocalTime();
}

// ---- Rights ---------------------------------------------------------------

/// The right each tool needs; a tool missing here is refused.
const std::map<QString, WorkspacePermission>& toolRights() {
  using P = WorkspacePermission;
  // Built once, on first use. The names must match the table in dispatch exactly: a tool present
  // there but missing here ends in a permission failure, and one present only here is reported as
  // nonexistent. A new tool therefore needs an entry in both.
  static const std::map<QString, WorkspacePermission> rights = {
      {QStringLiteral("search_student"), P::viewStudents},
      {QStringLiteral("get_student_details"), P::viewStudents},
      {QStringLiteral("add_student"), P::createStudents},
      {QStringLiteral("update_student"), P::editStudents},
      {QStringLiteral("delete_student"), P::deleteStudents},
      {QStringLiteral("get_all_groups"), P::viewGroups},
      {QStringLiteral("get_group_details"), P::viewGroups},
      {QStringLiteral("create_group"), P::manageGroups},
      {QStringLiteral("add_student_to_group"), P::manageGroups},
      {QStringLiteral("get_today_sessions"), P::viewSessions},
      {QStringLiteral("get_sessions_by_date"), P::viewSessions},
      {QStringLiteral("check_schedule_conflicts"), P::viewSessions},
      {QStringLiteral("create_session"), P::manageSessions},
      {QStringLiteral("reschedule_session"), P::manageSessions},
      {QStringLiteral("cancel_session"), P::manageSessions},
      {QStringLiteral("get_attendance_report"), P::viewSessions},
      {QStringLiteral("mark_attendance"), P::manageAttendance},
      {QStringLiteral("get_student_payment_status"), P::viewPayments},
      {QStringLiteral("get_financial_summary"), P::viewFinance},
      {QStringLiteral("get_overdue_payments"), P::viewPayments},
      {QStringLiteral("mark_payment"), P::addPayments},
  };
  return rights;
}

// Returned, not thrown, so execute wraps it as a successful result whose content carries the error
// text. Callers must return it at once, before any write.
ToolMap notFound(const char* text) {
  ToolMap m = ToolMap::object();
  m["error"] = text;
  return m;
}

// has_conflict is present in both outcomes, which is why the handlers can read it as a flag. The
// three conflict_ keys exist only when there is a conflict, and message only when there is none.
ToolMap conflictMap(const std::optional<SessionConflict>& conflict) {
  ToolMap m = ToolMap::object();
  if (!conflict) {
    m["has_conflict"] = false;
    m["message"] = "مفيش تعارض — الموعد متاح";
    return m;
  }
  m["has_conflict"] = true;
  m["conflict_with"] = toolText(conflict->counterpartName);
  m["conflict_time"] = toolText(ToolRegistry::formatDateTime(conflict->startsAt));
  m["conflict_type"] = toolText(conflict->overlapKind);
  return m;
}

// Copies every key of the check into the answer, after status and message are set. Call it only
// with a check that found a conflict: a negative check has a message of its own, which would
// overwrite the one built here.
ToolMap conflictAnswer(const ToolMap& check, const char* tail) {
  ToolMap m = ToolMap::object();
  m["status"] = "conflict";
  m["message"] = "فيه تعارض مع " + check.value("conflict_with", std::string()) + tail;
  for (const auto& [k, v] : check.items()) m[k] = v;
  return m;
}

}  // namespace

// Keeps the injected services and has one handler per tool, except that get_today_sessions and
// get_sessions_by_date share getSessionsByDate. clock, newId, hasAttendanceRows and workspace are
// tested before use; the other services are called directly and have to be supplied.
struct ToolRegistry::Impl {
  Dependencies deps;

  // Every "today", current period and creation time in the handlers goes through here, so an
  // injected clock shifts them all together.
  QDateTime now() const { return deps.clock ? deps.clock() : QDateTime::currentDateTime(); }
  // The fallback is a random UUID in plain form, without the braces Qt adds by default.
  QString newId() const {
    return deps.newId ? deps.newId() : QUuid::createUuid().toString(QUuid::WithoutBraces);
  }

  // A failed read raises here, so the look-ups built on it cannot mistake a failure for an unknown
  // id.
  std::vector<Student> visibleStudents() const { return valueOrRaise(deps.getAllStudents->call(NoParams{})); }

  // Reads the whole list on each call and scans it, so a handler should look a student up once and
  // keep the result. The element can be moved out because the list is a temporary that belongs to
  // this loop.
  std::optional<Student> findStudent(const QString& id) const {
    for (Student& s : visibleStudents())
      if (s.id == id) return std::move(s);
    return std::nullopt;
  }

  // Works like findStudent, over the groups listed for kTeacherId. nullopt means the id is not in
  // that list; a failed read raises instead.
  std::optional<StudentGroup> findGroup(const QString& id) const {
    for (StudentGroup& g : valueOrRaise(deps.groups->getGroups(kTeacherId)))
      if (g.id == id) return std::move(g);
    return std::nullopt;
  }

  ToolMap dispatch(const QString& name, const ToolMap& args, const QString& toolCallId);

  // Reading tools.
  ToolMap searchStudent(const ToolMap& args);
  ToolMap getStudentDetails(const ToolMap& args);
  ToolMap getAllGroups();
  ToolMap getGroupDetails(const ToolMap& args);
  ToolMap getSessionsByDate(const QString& dateText);
  ToolMap checkConflicts(const ToolMap& args);
  ToolMap getAttendanceReport(const ToolMap& args);
  ToolMap getStudentPaymentStatus(const ToolMap& args);
  ToolMap getFinancialSummary(const ToolMap& args);
  ToolMap getOverduePayments();
  // Action tools.
  ToolMap addStudent(const ToolMap& args);
  ToolMap updateStudent(const ToolMap& args);
  ToolMap deleteStudent(const ToolMap& args);
  ToolMap createGroup(const ToolMap& args);
  ToolMap addStudentToGroup(const ToolMap& args);
  ToolMap createSession(const ToolMap& args);
  ToolMap rescheduleSession(const ToolMap& args);
  ToolMap cancelSession(const ToolMap& args);
  ToolMap markAttendance(const ToolMap& args);
  ToolMap markPayment(const ToolMap& args, const QString& toolCallId);

  // Unlike an unknown student or group, which gives a notFound answer, a missing session is raised
  // and ends as an error result with its id in the text.
  Session storedSession(const QString& id) const {
    std::optional<Session> s = valueOrRaise(deps.sessions->getSessionById(id));
    if (!s) throw ToolArgumentError(QStringLiteral("الحصة غير موجودة: ") + id);
    return *s;
  }
};

ToolRegistry::ToolRegistry(Dependencies deps) : d_(std::make_unique<Impl>()) { d_->deps = std::move(deps); }
// Defined here, where Impl is a complete type, because a unique_ptr must see the full type to
// delete it.
ToolRegistry::~ToolRegistry() = default;

// Month and day are padded to two digits, so 7 March 2025 gives "2025-03-07". get_today_sessions
// passes this text to getSessionsByDate, which parses it again, so it has to stay an ISO date.
QString ToolRegistry::formatDate(const QDate& date) {
  return QStringLiteral("%1-%2-%3")
      .arg(date.year())
      .arg(date.month(), 2, 10, QLatin1Char('0'))
      .arg(date.day(), 2, 10, QLatin1Char('0'));
}

// Local time with milliseconds and no offset, for example "2025-03-07T16:00:00.000". The reader is
// expected to take it as local.
QString ToolRegistry::formatDateTime(const QDateTime& dateTime) {
  return dateTime.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

// The one place where handler exceptions end. A service failure passes its message on unchanged,
// while any standard exception, JSON library errors included, gets the unexpected-error prefix.
// The clause for ToolFailure is what keeps the two apart. The call id and tool name go back in
// each outcome, so the answer can be matched to its call.
ToolResult ToolRegistry::execute(const QString& toolName, const nlohmann::ordered_json& arguments,
                                 const QString& toolCallId) {
  try {
    return ToolResult::success(d_->dispatch(toolName, arguments, toolCallId), toolCallId, toolName);
  } catch (const ToolFailure& f) {
    return ToolResult::error(f.failure.message(), toolCallId, toolName);
  } catch (const std::exception& e) {
    return ToolResult::error(QStringLiteral("حدث خطأ غير متوقع: ") + QString::fromUtf8(e.what()), toolCallId,
                             toolName);
  } catch (...) {
    return ToolResult::error(QStringLiteral("حدث خطأ غير متوقع: خطأ غير معروف"), toolCallId, toolName);
  }
}

// Finds the handler by exact name, checks the right and then runs it. Of all handlers only
// markPayment receives the call id, because it derives its operation key from it.
ToolMap ToolRegistry::Impl::dispatch(const QString& name, const ToolMap& args, const QString& toolCallId) {
  using Method = std::function<ToolMap(Impl&, const ToolMap&, const QString&)>;
  // The lambdas capture nothing and get the Impl as a parameter. That matters because the table is
  // static: it is built once and shared by every registry, so it must not hold on to one of them.
  static const std::vector<std::pair<QString, Method>> methods = {
      {QStringLiteral("search_student"), [](Impl& i, const ToolMap& a, const QString&) { return i.searchStudent(a); }},
      {QStringLiteral("get_student_details"),
       [](Impl& i, const ToolMap& a, const QString&) { return i.getStudentDetails(a); }},
      {QStringLiteral("add_student"), [](Impl& i, const ToolMap& a, const QString&) { return i.addStudent(a); }},
      {QStringLiteral("update_student"), [](Impl& i, const ToolMap& a, const QString&) { return i.updateStudent(a); }},
      {QStringLiteral("delete_student"), [](Impl& i, const ToolMap& a, const QString&) { return i.deleteStudent(a); }},
      {QStringLiteral("get_all_groups"), [](Impl& i, const ToolMap&, const QString&) { return i.getAllGroups(); }},
      {QStringLiteral("get_group_details"),
       [](Impl& i, const ToolMap& a, const QString&) { return i.getGroupDetails(a); }},
      {QStringLiteral("create_group"), [](Impl& i, const ToolMap& a, const QString&) { return i.createGroup(a); }},
      {QStringLiteral("add_student_to_group"),
       [](Impl& i, const ToolMap& a, const QString&) { return i.addStudentToGroup(a); }},
      {QStringLiteral("get_today_sessions"),
       [](Impl& i, const ToolMap&, const QString&) { return i.getSessionsByDate(formatDate(i.now().date())); }},
      {QStringLiteral("get_sessions_by_date"),
       [](Impl& i, const ToolMap& a, const QString&) { return i.getSessionsByDate(requiredText(a, "date")); }},
      {QStringLiteral("check_schedule_conflicts"),
       [](Impl& i, const ToolMap& a, const QString&) { return i.checkConflicts(a); }},
      {QStringLiteral("create_session"), [](Impl& i, const ToolMap& a, const QString&) { return i.createSession(a); }},
      {QStringLiteral("reschedule_session"),
       [](Impl& i, const ToolMap& a, const QString&) { return i.rescheduleSession(a); }},
      {QStringLiteral("cancel_session"), [](Impl& i, const ToolMap& a, const QString&) { return i.cancelSession(a); }},
      {QStringLiteral("get_attendance_report"),
       [](Impl& i, const ToolMap& a, const QString&) { return i.getAttendanceReport(a); }},
      {QStringLiteral("mark_attendance"), [](Impl& i, const ToolMap& a, const QString&) { return i.markAttendance(a); }},
      {QStringLiteral("get_student_payment_status"),
       [](Impl& i, const ToolMap& a, const QString&) { return i.getStudentPaymentStatus(a); }},
      {QStringLiteral("get_financial_summary"),
       [](Impl& i, const ToolMap& a, const QString&) { return i.getFinancialSummary(a); }},
      {QStringLiteral("get_overdue_payments"),
       [](Impl& i, const ToolMap&, const QString&) { return i.getOverduePayments(); }},
      {QStringLiteral("mark_payment"),
       [](Impl& i, const ToolMap& a, const QString& id) { return i.markPayment(a, id); }},
  };
  for (const auto& [toolName, method] : methods) {
    if (toolName != name) continue;
    // Fail closed: no gate, or a tool without a right in the table, is refused.
    const auto right = toolRights().find(name);
    // The right is settled before the handler sees its arguments, so a caller without it learns
    // nothing about ids or argument errors.
    if (!deps.workspace || right == toolRights().end()) throw ToolFailure{WorkspacePermissionFailure::instance()};
    // Reading tools pass through the same question as action tools. A refusal is raised with the
    // workspace's own failure, so its message reaches the model unprefixed.
    if (std::optional<Failure> refusal = deps.workspace->writeRefusal(right->second)) throw ToolFailure{*refusal};
    // Arguments that are no object are replaced by an empty one. A tool with required arguments
    // then reports the missing name, and one without them still runs.
    return method(*this, args.is_object() ? args : ToolMap::object(), toolCallId);
  }
  // Reached only when no entry matched, since a match either returns or throws inside the loop.
  throw ToolFailure{ServerFailure(QStringLiteral("الأداة المطلوبة غير موجودة"))};
}

// ---- Reading tools ----------------------------------------------------------

ToolMap ToolRegistry::Impl::searchStudent(const ToolMap& args) {
  // The query is normalized once, before the loop, because matchesNormalized is given it in that
  // form for each field of each student.
  const QString query = SearchText::normalize(requiredText(args, "query"));
  ToolMap list = ToolMap::array();
  int count = 0;
  for (const Student& s : visibleStudents()) {
    const bool match = SearchText::matchesNormalized(s.name, query) ||
                       (s.phone && SearchText::matchesNormalized(*s.phone, query)) ||
                       (s.parentPhone && SearchText::matchesNormalized(*s.parentPhone, query));
    if (!match) continue;
    // Counts before the cap is tested, so count is the full number of matches. With 14 matches the
    // answer has count 14 and 10 rows, which tells the model that the list is cut and the query
    // could be narrower.
    ++count;
    if (list.size() >= 10) continue;
    ToolMap row = ToolMap::object();
    row["id"] = toolText(s.id);
    row["name"] = toolText(s.name);
    row["phone"] = optionalToolText(s.phone);
    row["grade"] = optionalToolText(s.grade);
    row["status"] = toolText(s.status);
    list.push_back(std::move(row));
  }
  ToolMap m = ToolMap::object();
  m["count"] = count;
  m["students"] = std::move(list);
  return m;
}

// Gives the fuller record for one id, usually taken from a search_student row. Unset optional
// fields appear as null.
ToolMap ToolRegistry::Impl::getStudentDetails(const ToolMap& args) {
  const std::optional<Student> s = findStudent(requiredText(args, "student_id"));
  if (!s) return notFound(kStudentNotFound);
  ToolMap m = ToolMap::object();
  m["id"] = toolText(s->id);
  m["name"] = toolText(s->name);
  m["phone"] = optionalToolText(s->phone);
  m["parent_phone"] = optionalToolText(s->parentPhone);
  m["grade"] = optionalToolText(s->grade);
  m["session_price"] = s->sessionPrice;
  m["status"] = toolText(s->status);
  m["enrollment_type"] = toolText(s->enrollmentType);
  // Created as an array so that a student without groups gives [] and not null. It holds ids only;
  // names come from the group tools.
  ToolMap groups = ToolMap::array();
  for (const QString& g : s->groupIds) groups.push_back(toolText(g));
  m["group_ids"] = std::move(groups);
  m["payment_type"] = toolText(s->paymentType);
  m["currency"] = toolText(s->currency);
  return m;
}

// Lists every group without a cap, so count and the number of rows agree.
ToolMap ToolRegistry::Impl::getAllGroups() {
  const std::vector<StudentGroup> groups = valueOrRaise(deps.groups->getGroups(kTeacherId));
  ToolMap list = ToolMap::array();
  for (const StudentGroup& g : groups) {
    ToolMap row = ToolMap::object();
    row["id"] = toolText(g.id);
    row["name"] = toolText(g.name);
    row["student_count"] = g.studentCount;
    row["grade"] = optionalToolText(g.grade);
    row["session_price"] = g.sessionPrice;
    list.push_back(std::move(row));
  }
  ToolMap m = ToolMap::object();
  m["count"] = groups.size();
  m["groups"] = std::move(list);
  return m;
}

ToolMap ToolRegistry::Impl::getGroupDetails(const ToolMap& args) {
  const QString id = requiredText(args, "group_id");
  // Asks the teacher's own list first, so an id outside it gets the notFound answer and
  // getGroupById is not called for it. The values in the answer come from that second read, not
  // from the list entry.
  if (!findGroup(id)) return notFound(kGroupNotFound);
  const StudentGroup g = valueOrRaise(deps.groups->getGroupById(id));
  ToolMap m = ToolMap::object();
  m["id"] = toolText(g.id);
  m["name"] = toolText(g.name);
  m["student_count"] = g.studentCount;
  m["grade"] = optionalToolText(g.grade);
  m["session_price"] = g.sessionPrice;
  m["payment_type"] = toolText(g.paymentType);
  m["currency"] = toolText(g.currency);
  m["is_active"] = g.isActive;
  return m;
}

// Serves both session tools: the today tool passes the current date as text and so follows the
// same parsing. The date is echoed as it was received, not reformatted.
ToolMap ToolRegistry::Impl::getSessionsByDate(const QString& dateText) {
  const std::optional<QDate> day = isoDay(dateText);
  if (!day) throw ToolArgumentError(QStringLiteral("التاريخ مش مفهوم: ") + dateText);
  // The service is asked with the local start of the day, not with a time inside it.
  const std::vector<Session> sessions = valueOrRaise(deps.getSessionsByDate->call(day->startOfDay()));
  ToolMap list = ToolMap::array();
  for (const Session& s : sessions) {
    ToolMap row = ToolMap::object();
    row["id"] = toolText(s.id);
    row["scheduled_at"] = toolText(formatDateTime(s.scheduledAt));
    // A session without a stored length gives null here; the default of 60 minutes is not applied
    // when listing.
    row["duration_minutes"] = s.durationMinutes ? ToolMap(*s.durationMinutes) : ToolMap();
    row["status"] = toolText(s.status);
    row["group_id"] = optionalToolText(s.groupId);
    row["student_id"] = optionalToolText(s.studentId);
    list.push_back(std::move(row));
  }
  ToolMap m = ToolMap::object();
  m["date"] = toolText(dateText);
  m["count"] = sessions.size();
  m["sessions"] = std::move(list);
  return m;
}

// Only asks and stores nothing. createSession makes the same check itself before it writes, so
// calling this tool first is not required. Without duration_minutes a 16:00 start is tested as a
// lesson of 60 minutes.
ToolMap ToolRegistry::Impl::checkConflicts(const ToolMap& args) {
  const QDateTime start = toolDateTime(requiredText(args, "date"), requiredText(args, "time"));
  const qint64 duration = optionalInteger(args, "duration_minutes").value_or(60);
  return conflictMap(deps.conflicts->checkForConflict(int(duration), start));
}

ToolMap ToolRegistry::Impl::getAttendanceReport(const ToolMap& args) {
  const std::optional<QString> groupId = optionalText(args, "group_id");
  // The group is checked first so that a wrong id is reported as such, instead of looking like a
  // group with no attendance.
  if (groupId && !findGroup(*groupId)) return notFound(kGroupNotFound);
  const bool dateGiven = args.contains("date");
  const std::optional<QString> dateText = optionalText(args, "date");
  std::optional<QDate> day;
  if (dateText) {
    day = isoDay(*dateText);
    if (!day) throw ToolArgumentError(QStringLiteral("التاريخ مش مفهوم: ") + *dateText);
  }
  // Without a date the ready-made log of today is enough. With one the full log is read, and the
  // loop below picks out the requested day.
  const std::vector<AttendanceRecord> log =
      valueOrRaise(dateGiven ? deps.attendance->getAllAttendanceLog() : deps.attendance->getTodayAttendanceLog());
  ToolMap list = ToolMap::array();
  int count = 0;
  for (const AttendanceRecord& r : log) {
    if (groupId && r.groupId != *groupId) continue;
    // A date asks for that day's records, not the whole log.
    if (day && r.recordedAt.toLocalTime().date() != *day) continue;
    // Comes after both filters and before the cap, so count covers all matching records. With 35
    // matches the answer says 35 and carries 20 rows.
    ++count;
    if (list.size() >= 20) continue;
    ToolMap row = ToolMap::object();
    row["student_id"] = toolText(r.studentId);
    row["student_name"] = optionalToolText(r.studentName);
    row["group_name"] = optionalToolText(r.groupName);
    row["status"] = toolText(r.status);
    row["recorded_at"] = toolText(formatDateTime(r.recordedAt));
    list.push_back(std::move(row));
  }
  ToolMap m = ToolMap::object();
  m["count"] = count;
  m["records"] = std::move(list);
  return m;
}

// Joins two reads, the student's dues and the balances per due, into totals and two lists. Totals
// cover dues up to the current period, while dues of later periods appear only under
// upcoming_obligations. For example, 300 due now with 100 paid and 300 due next period give
// expected 300, paid 100 and remaining 200.
ToolMap ToolRegistry::Impl::getStudentPaymentStatus(const ToolMap& args) {
  const QString studentId = requiredText(args, "student_id");
  if (!findStudent(studentId)) return notFound(kStudentNotFound);
  const StudentFinanceBalance balance = valueOrRaise(deps.financeReads->getStudentBalance(studentId));
  // A failed read of the dues is an error, never "no dues".
  const std::vector<BillingObligation> dues = valueOrRaise(deps.billing->getStudentObligations(studentId));
  // Indexed by obligation id so that each due finds its balance directly.
  QHash<QString, ObligationBalance> byDue;
  for (const ObligationBalance& b : balance.balances) byDue.insert(b.obligationId, b);
  const FinancePeriod current = FinancePeriod::fromDate(now());
  qint64 expected = 0, paid = 0, remaining = 0;
  ToolMap outstanding = ToolMap::array(), upcoming = ToolMap::array();
  for (const BillingObligation& due : dues) {
    const auto it = byDue.constFind(due.id);
    // A due without a balance entry has no amounts to report, so it counts in neither the totals
    // nor the lists.
    if (it == byDue.constEnd()) continue;
    const std::optional<FinancePeriod> period = FinancePeriod::tryFromObligation(due);
    // A due whose period cannot be determined is not treated as future, so it counts in the totals
    // and can appear as outstanding.
    const bool future = period && period->compareTo(current) > 0;
    if (!future) {
      expected += it->amount;
      paid += it->paid;
      remaining += it->remaining;
    }
    // Stands after the totals on purpose: a fully paid due still adds to expected and paid, but
    // needs no row of its own.
    if (it->remaining < 1) continue;
    ToolMap row = ToolMap::object();
    row["obligation_id"] = toolText(due.id);
    row["description"] = toolText(due.description);
    row["category"] = toolText(toStorage(due.category));
    row["remaining"] = it->remaining;
    row["currency"] = toolText(due.currency);
    (future ? upcoming : outstanding).push_back(std::move(row));
  }
  ToolMap m = ToolMap::object();
  m["student_id"] = toolText(studentId);
  m["expected"] = expected;
  m["paid"] = paid;
  m["remaining"] = remaining;
  // Credit and unallocated legacy amounts are reported beside the totals and are not subtracted
  // from remaining, so the reader has to weigh them separately.
  m["credit"] = balance.credit;
  m["legacy_unallocated"] = balance.legacyUnallocated;
  m["outstanding_obligations"] = std::move(outstanding);
  m["upcoming_obligations"] = std::move(upcoming);
  return m;
}

ToolMap ToolRegistry::Impl::getFinancialSummary(const ToolMap& args) {
  const qint64 month = requiredInteger(args, "month");
  const qint64 year = requiredInteger(args, "year");
  // Tested before the date is built so that a wrong month and a wrong year get different messages.
  if (month < 1 || month > 12) throw ToolArgumentError(QStringLiteral("الشهر لازم يكون من 1 لـ 12"));
  const QDate first(int(year), int(month), 1);
  if (!first.isValid()) throw ToolArgumentError(QStringLiteral("السنة غير صحيحة"));
  const QDateTime start = first.startOfDay();
  // The last millisecond of the month, taken from the start of the next one so that month lengths
  // need no table: February 2025 ends at 28 February 23:59:59.999, and December rolls over into
  // the next year.
  const QDateTime end = first.addMonths(1).startOfDay().addMSecs(-1);
  const FinancePeriodReport report = valueOrRaise(deps.financeReads->getPeriodReport(start, end));
  const std::vector<Expense> expenses = valueOrRaise(deps.finance->getExpensesByMonth(int(month), int(year)));
  qint64 totalExpenses = 0;
  for (const Expense& e : expenses) totalExpenses += e.amount;
  // Money in hand after refunds and corrections. With cash 5000, refunds 300 and corrections 200,
  // collected is 4500; with expenses of 1200 net_income is 3300, and it goes negative when
  // expenses are higher.
  const qint64 collected = report.cash.total - report.refundTotal - report.correctionTotal;
  ToolMap m = ToolMap::object();
  m["month"] = month;
  m["year"] = year;
  m["expected_revenue"] = report.expectedTotal;
  m["collected_revenue"] = collected;
  m["outstanding"] = report.outstandingTotal;
  m["overdue_count"] = report.overdueCount();
  m["total_expenses"] = totalExpenses;
  m["net_income"] = collected - totalExpenses;
  return m;
}

ToolMap ToolRegistry::Impl::getOverduePayments() {
  // Overdue is judged against now(), so an injected clock moves the limit as well.
  const std::vector<OverdueStudentBalance> overdue = valueOrRaise(deps.financeReads->getOverdueStudents(now()));
  ToolMap list = ToolMap::array();
  for (const OverdueStudentBalance& o : overdue) {
    // Can stop here because count is taken from the full result below. searchStudent has to keep
    // looping, since it counts as it goes.
    if (list.size() >= 20) break;
    ToolMap row = ToolMap::object();
    row["student_id"] = toolText(o.studentId);
    row["amount"] = o.amount;
    row["currency"] = toolText(o.currency);
    row["oldest_due_date"] = toolText(formatDateTime(o.oldestDueDate));
    list.push_back(std::move(row));
  }
  ToolMap m = ToolMap::object();
  m["count"] = overdue.size();
  m["students"] = std::move(list);
  return m;
}

// ---- Action tools -----------------------------------------------------------

ToolMap ToolRegistry::Impl::addStudent(const ToolMap& args) {
  // All arguments are read before the first look-up, so a mistyped optional one ends the call
  // before anything is stored.
  const QString name = requiredText(args, "name");
  const std::optional<QString> phone = optionalText(args, "phone");
  const std::optional<QString> parentPhone = optionalText(args, "parent_phone");
  const std::optional<QString> groupId = optionalText(args, "group_id");
  const std::optional<qint64> price = optionalInteger(args, "session_price");
  const std::optional<QString> grade = optionalText(args, "grade");
  if (groupId && !findGroup(*groupId)) return notFound(kGroupNotFound);
  Student s;
  // The id is made here and not by the service, which is why it can be returned below without
  // reading the student back.
  s.id = newId();
  s.teacherId = kTeacherId;
  s.name = name;
  s.phone = phone;
  s.parentPhone = parentPhone;
  s.grade = grade;
  // A price that was not given is stored as 0.
  s.sessionPrice = price.value_or(0);
  s.sessionDuration = 60;
  s.educationType = student_values::kOnline;
  s.status = student_values::kActive;
  s.paymentType = student_values::kPerSession;
  s.sessionCycleCollectionTiming = SessionCycleCollectionTiming::after;
  s.autoRenewSessionCycle = true;
  s.currency = kDefaultCurrency;
  // The group list and enrollment type both follow from groupId and must stay in step: with a
  // group the student is enrolled as kGroup and lists exactly that one, otherwise as kIndividual
  // with an empty list.
  if (groupId) s.groupIds = {*groupId};
  s.enrollmentType = groupId ? student_values::kGroup : student_values::kIndividual;
  s.billingAdjustment = student_values::kStandard;
  s.discountValue = 0;
  valueOrRaise(deps.addStudent->call(StudentParams{s}));
  ToolMap m = ToolMap::object();
  m["status"] = "success";
  m["student_id"] = toolText(s.id);
  m["name"] = toolText(s.name);
  return m;
}

ToolMap ToolRegistry::Impl::updateStudent(const ToolMap& args) {
  const QString id = requiredText(args, "student_id");
  // Collects only what the call gave; an absent argument leaves its field unset in changes. The
  // stored student then supplies the base for the copy that is saved.
  StudentCopyWith changes;
  changes.name = optionalText(args, "name");
  changes.phone = optionalText(args, "phone");
  changes.sessionPrice = optionalInteger(args, "session_price");
  if (const std::optional<QString> status = optionalText(args, "status")) {
    // Maps the accepted words to stored values; "inactive" is taken as another word for stopped.
    static const QHash<QString, QString> statuses = {
        {QStringLiteral("active"), student_values::kActive},
        {QStringLiteral("paused"), student_values::kPaused},
        {QStringLiteral("stopped"), student_values::kStopped},
        {QStringLiteral("inactive"), student_values::kStopped},
    };
    // Blanks and letter case are ignored, so " Paused " matches. Any other word is refused with
    // the text as it was sent, rather than stored as an unknown status.
    const auto it = statuses.constFind(status->trimmed().toLower());
    if (it == statuses.constEnd())
      throw ToolArgumentError(QStringLiteral("حالة الطالب لازم تكون active أو paused أو stopped: ") + *status);
    changes.status = *it;
  }
  // Looked up after the arguments are validated, so a bad status is reported even when the id is
  // unknown too.
  const std::optional<Student> s = findStudent(id);
  if (!s) return notFound(kStudentNotFound);
  valueOrRaise(deps.updateStudent->call(StudentParams{copyWith(*s, changes)}));
  ToolMap m = ToolMap::object();
  m["status"] = "success";
  m["student_id"] = toolText(id);
  return m;
}

ToolMap ToolRegistry::Impl::deleteStudent(const ToolMap& args) {
  const QString id = requiredText(args, "student_id");
  // The check gives an unknown id the plain notFound answer before the delete use case is called.
  if (!findStudent(id)) return notFound(kStudentNotFound);
  valueOrRaise(deps.deleteStudent->call(id));
  ToolMap m = ToolMap::object();
  m["status"] = "success";
  m["student_id"] = toolText(id);
  return m;
}

ToolMap ToolRegistry::Impl::createGroup(const ToolMap& args) {
  const QString name = requiredText(args, "name");
  const std::optional<qint64> price = optionalInteger(args, "session_price");
  const std::optional<QString> grade = optionalText(args, "grade");
  // Read once and used for both timestamps and the start date, so they cannot disagree when the
  // call runs across midnight or the turn of a month.
  const QDateTime at = now();
  StudentGroup g;
  g.id = newId();
  g.teacherId = kTeacherId;
  g.name = name;
  g.grade = grade;
  g.groupType = QStringLiteral("center");
  g.isActive = true;
  g.createdAt = at;
  g.updatedAt = at;
  g.paymentType = QStringLiteral("monthly");
  // As with a new student, a missing price is stored as 0.
  g.sessionPrice = price.value_or(0);
  g.currency = kDefaultCurrency;
  g.firstMonthBillingMode = FirstMonthBillingMode::remainingSessions;
  g.studentCount = 0;
  g.sessionCycleCollectionTiming = SessionCycleCollectionTiming::after;
  g.autoRenewSessionCycle = true;
  // The group starts on the first day of the current month, not on the day of the call: created on
  // 17 March 2025, it starts on 1 March.
  g.groupStartDate = QDate(at.date().year(), at.date().month(), 1).startOfDay();
  // The answer uses the group the service returned, so it reports the id and name as stored even
  // if they differ from what was passed in.
  const StudentGroup stored = valueOrRaise(deps.groups->createGroup(g, {}));
  ToolMap m = ToolMap::object();
  m["status"] = "success";
  m["group_id"] = toolText(stored.id);
  m["name"] = toolText(stored.name);
  return m;
}

ToolMap ToolRegistry::Impl::addStudentToGroup(const ToolMap& args) {
  const QString studentId = requiredText(args, "student_id");
  const QString groupId = requiredText(args, "group_id");
  // Both ids are resolved before the write. When both are unknown, the student is the one
  // reported.
  if (!findStudent(studentId)) return notFound(kStudentNotFound);
  if (!findGroup(groupId)) return notFound(kGroupNotFound);
  valueOrRaise(deps.groups->addStudentToGroup(groupId, studentId));
  ToolMap m = ToolMap::object();
  m["status"] = "success";
  m["student_id"] = toolText(studentId);
  m["group_id"] = toolText(groupId);
  return m;
}

// Checks run from cheap to costly: argument shape, then ids, then the conflict question, then the
// write. A conflict is a normal answer with status "conflict", not an error, and no session is
// stored in that case.
ToolMap ToolRegistry::Impl::createSession(const ToolMap& args) {
  const std::optional<QString> groupId = optionalText(args, "group_id");
  const std::optional<QString> studentId = optionalText(args, "student_id");
  const QDateTime start = toolDateTime(requiredText(args, "date"), requiredText(args, "time"));
  const qint64 duration = optionalInteger(args, "duration_minutes").value_or(60);
  // Allows 1 to 1440 minutes, a full day. It also comes before the casts to int below, which
  // therefore cannot overflow.
  if (duration < 1 || duration > 24 * 60) throw ToolArgumentError(QStringLiteral("مدة الحصة غير صحيحة"));
  // A lesson belongs to one group or one student, never both or neither.
  if (groupId.has_value() == studentId.has_value())
    throw ToolArgumentError(QStringLiteral("لازم تحدد مجموعة واحدة أو طالب واحد للحصة"));
  if (studentId && !findStudent(*studentId)) return notFound(kStudentNotFound);
  if (groupId && !findGroup(*groupId)) return notFound(kGroupNotFound);
  // Asked immediately before the write and with the same start and length that will be stored.
  const ToolMap check = conflictMap(deps.conflicts->checkForConflict(int(duration), start));
  if (check.value("has_conflict", false)) return conflictAnswer(check, " — مش هقدر أنشئ الحصة.");
  Session s;
  s.id = newId();
  s.studentId = studentId;
  s.groupId = groupId;
  s.scheduledAt = start;
  s.durationMinutes = int(duration);
  s.status = SessionStatus::kScheduled;
  s.currency = kDefaultCurrency;
  s.isRecurring = false;
  s.sessionType = SessionType::regular;
  // The start is stored as parsed, and the same value is formatted into the answer.
  valueOrRaise(deps.addSession->call(SessionParams{s}));
  ToolMap m = ToolMap::object();
  m["status"] = "success";
  m["session_id"] = toolText(s.id);
  m["scheduled_at"] = toolText(formatDateTime(start));
  return m;
}

// Moves a stored session to a new start, and only if its attendance is not recorded and the new
// time is free. A stored length that is missing or not above zero counts as 60 minutes for the
// check; the stored length itself is left alone.
ToolMap ToolRegistry::Impl::rescheduleSession(const ToolMap& args) {
  const QString id = requiredText(args, "session_id");
  const QDateTime start = toolDateTime(requiredText(args, "new_date"), requiredText(args, "new_time"));
  const Session session = storedSession(id);
  // A lesson whose attendance is taken has happened; moving it would
  // misplace that record.
  static const QStringList recordedStatuses = {SessionStatus::kAttended, SessionStatus::kAbsent,
                                               SessionStatus::kExcused};
  bool recorded = recordedStatuses.contains(session.status);
  // For a group session the status alone does not settle the matter, so the attendance rows are
  // asked too, if that query was supplied. It runs only when the status has not already answered,
  // and a failed query ends the call instead of passing for "no rows".
  if (!recorded && session.groupId && deps.hasAttendanceRows) recorded = valueOrRaise(deps.hasAttendanceRows(session));
  if (recorded) throw ToolFailure{ValidationFailure(QStringLiteral("الحصة دي اتسجل حضورها، مش هقدر أأجلها."))};
  // The lesson's own length, and neither the lesson itself nor its own
  // weekly slot counts against the new time.
  const int duration = session.durationMinutes.value_or(60) > 0 ? session.durationMinutes.value_or(60) : 60;
  // One teacher id is used for both queries below, so sessions and weekly slots are compared
  // within the same schedule.
  const QString teacher = deps.conflicts->accountTeacherId();
  ConflictDetector::SessionQuery query;
  query.teacherId = teacher;
  // Needed for small moves: a 60-minute session shifted from 16:00 to 16:30 would otherwise
  // overlap its own old place.
  query.excludingSessionId = session.id;
  std::optional<SessionConflict> conflict;
  const std::vector<SessionConflict> overlaps =
      deps.conflicts->findSessionConflicts(std::chrono::minutes(duration), start, query);
  // Stored sessions are asked first, and the weekly slots only if none overlap. When several
  // sessions overlap, only the first is reported.
  if (!overlaps.empty()) {
    conflict = overlaps.front();
  } else {
    // Stays empty for a session that comes from no weekly schedule, in which case every slot
    // counts.
    QSet<QString> ownSlot;
    if (session.recurringScheduleId) ownSlot.insert(*session.recurringScheduleId);
    conflict = deps.conflicts->findRecurringScheduleConflict(std::chrono::minutes(duration), ownSlot, start, teacher);
  }
  const ToolMap check = conflictMap(conflict);
  if (check.value("has_conflict", false)) return conflictAnswer(check, " — مش هقدر أأجل الحصة.");
  Session::Changes changes;
  changes.scheduledAt = start;
  // Set together with the new time, so a cancelled session that is rescheduled becomes scheduled
  // again.
  changes.status = SessionStatus::kScheduled;
  valueOrRaise(deps.updateSession->call(SessionParams{session.copyWith(changes)}));
  ToolMap m = ToolMap::object();
  m["status"] = "success";
  m["session_id"] = toolText(id);
  m["new_scheduled_at"] = toolText(formatDateTime(start));
  return m;
}

// Keeps the session and changes its status through the same update use case as rescheduling;
// nothing is deleted. The reason, when given, goes into the notes.
ToolMap ToolRegistry::Impl::cancelSession(const ToolMap& args) {
  const QString id = requiredText(args, "session_id");
  const std::optional<QString> reason = optionalText(args, "reason");
  const Session session = storedSession(id);
  Session::Changes changes;
  changes.status = SessionStatus::kCancelled;
  changes.notes = reason;
  valueOrRaise(deps.updateSession->call(SessionParams{session.copyWith(changes)}));
  ToolMap m = ToolMap::object();
  m["status"] = "success";
  m["session_id"] = toolText(id);
  return m;
}

ToolMap ToolRegistry::Impl::markAttendance(const ToolMap& args) {
  const QString studentId = requiredText(args, "student_id");
  const std::optional<QString> groupId = optionalText(args, "group_id");
  const QString status = requiredText(args, "status");
  // The recorder knows "attended", not the model's "present".
  static const QHash<QString, QString> statuses = {
      {QStringLiteral("present"), SessionStatus::kAttended},
      {QStringLiteral("absent"), SessionStatus::kAbsent},
      {QStringLiteral("excused"), SessionStatus::kExcused},
  };
  // An exact match, unlike the status in updateStudent: "Present" with a capital is refused.
  const auto mapped = statuses.constFind(status);
  if (mapped == statuses.constEnd())
    throw ToolArgumentError(QStringLiteral("الحالة لازم تكون present أو absent أو excused: ") + status);
  const std::optional<Student> student = findStudent(studentId);
  if (!student) return notFound(kStudentNotFound);
  if (groupId && !findGroup(*groupId)) return notFound(kGroupNotFound);
  // The recorder gets the whole student just looked up, not only the id, plus the mapped status.
  RecordAttendanceParams params;
  params.student = *student;
  params.groupId = groupId;
  params.status = *mapped;
  valueOrRaise(deps.recordAttendance->call(params));
  ToolMap m = ToolMap::object();
  m["status"] = "success";
  m["student_name"] = toolText(student->name);
  // Answers with the model's own word, so "present" comes back as "present" although the recorder
  // was given kAttended.
  m["attendance_status"] = toolText(status);
  return m;
}

// Builds one payment with a single allocation, checks the ids and hands it to the recording use
// case. The operation key depends only on the call id, so the caller must keep that id when it
// repeats a call and use a new one for a new payment.
ToolMap ToolRegistry::Impl::markPayment(const ToolMap& args, const QString& toolCallId) {
  // Serves as the payment time only when paid_at is absent. An unreadable paid_at is refused and
  // does not fall back to now.
  QDateTime paidAt = now();
  if (const std::optional<QString> text = optionalText(args, "paid_at")) {
    const std::optional<QDateTime> parsed = isoDateTime(*text);
    if (!parsed) throw ToolArgumentError(QStringLiteral("تاريخ الدفع مش مفهوم: ") + *text);
    paidAt = *parsed;
  }
  const qint64 amount = optionalRoundedNumber(args, "amount").value_or(0);
  // The whole amount goes to the due unless told otherwise: amount 500 alone allocates 500, while
  // amount 500 with allocation_amount 300 allocates 300.
  const qint64 allocation = optionalRoundedNumber(args, "allocation_amount").value_or(amount);
  const QString studentId = optionalText(args, "student_id").value_or(QString());
  const QString obligationId = optionalText(args, "obligation_id").value_or(QString());
  const std::optional<QString> currencyArg = optionalText(args, "currency");
  RecordPaymentRequest request;
  request.studentId = studentId;
  request.amount = amount;
  request.currency = currencyArg ? currencyArg->toUpper() : kDefaultCurrency;
  request.paidAt = paidAt;
  request.allocations = {AllocationRequest{obligationId, allocation}};
  request.groupId = optionalText(args, "group_id");
  request.sessionId = optionalText(args, "session_id");
  request.method = optionalText(args, "method");
  request.notes = optionalText(args, "notes");
  // One key per tool call: a repeated call finds the payment already stored.
  request.operationId = uuidV5InUrlNamespace(QStringLiteral("quorvi.ai-payment:") + toolCallId);
  // The last stop before the write: the request is complete by now, but nothing has been sent to
  // the finance side yet.
  if (!findStudent(studentId)) return notFound(kStudentNotFound);
  if (request.groupId && !findGroup(*request.groupId)) return notFound(kGroupNotFound);
  const QString paymentId = valueOrRaise(deps.recordPayment->call(request));
  ToolMap m = ToolMap::object();
  m["status"] = "recorded";
  m["payment_id"] = toolText(paymentId);
  m["student_id"] = toolText(studentId);
  m["amount"] = amount;
  m["currency"] = toolText(currencyArg.value_or(kDefaultCurrency));
  m["paid_at"] = toolText(formatDateTime(paidAt));
  return m;
}

// Gives a readable text for each id in the arguments, in the fixed order student, group, session,
// obligation, whatever order the arguments have. Keys that are absent or not text are left out,
// while an id that cannot be resolved stays in the list with the placeholder. Nothing is written
// and nothing goes through dispatch.
std::vector<std::pair<QString, QString>> ToolRegistry::describeReferences(const nlohmann::ordered_json& arguments) {
  std::vector<std::pair<QString, QString>> out;
  if (!arguments.is_object()) return out;
  const QString missing = QStringLiteral("غير موجود");
  const auto text = [&](const char* key) -> std::optional<QString> {
    if (!arguments.contains(key) || !arguments.at(key).is_string()) return std::nullopt;
    return fromToolText(arguments.at(key));
  };
  // Each look-up on its own: one that fails shows "غير موجود" for its id only.
  const auto attempt = [&](const std::function<std::optional<QString>()>& read) -> QString {
    // Catches everything because the look-ups raise ToolFailure, which is no std::exception. One
    // failing service must not cost the other ids their names.
    try {
      return read().value_or(missing);
    } catch (...) {
      return missing;
    }
  };
  const auto groupName = [&](const QString& id) -> std::optional<QString> {
    if (auto g = d_->findGroup(id)) return g->name;
    return std::nullopt;
  };
  const auto studentName = [&](const QString& id) -> std::optional<QString> {
    if (auto s = d_->findStudent(id)) return s->name;
    return std::nullopt;
  };
  if (auto id = text("student_id")) out.emplace_back(QStringLiteral("student_id"), attempt([&] { return studentName(*id); }));
  if (auto id = text("group_id")) out.emplace_back(QStringLiteral("group_id"), attempt([&] { return groupName(*id); }));
  if (auto id = text("session_id")) {
    out.emplace_back(QStringLiteral("session_id"), attempt([&]() -> std::optional<QString> {
      const std::optional<Session> s = valueOrRaise(d_->deps.sessions->getSessionById(*id));
      if (!s) return std::nullopt;
      std::optional<QString> owner;
      // The group names the session if it has one, and the student is tried only when no group
      // name was found. With neither, the time is still shown with the placeholder after the dash,
      // as in "2025/03/07 16:00 — غير موجود".
      if (s->groupId) owner = groupName(*s->groupId);
      if (!owner && s->studentId) owner = studentName(*s->studentId);
      const QDateTime at = s->scheduledAt.toLocalTime();
      return at.toString(QStringLiteral("yyyy/MM/dd HH:mm")) + QStringLiteral(" — ") + owner.value_or(missing);
    }));
  }
  if (auto id = text("obligation_id")) {
    out.emplace_back(QStringLiteral("obligation_id"), attempt([&]() -> std::optional<QString> {
      // Dues are read per student, so an obligation can be described only if the same arguments
      // also hold a known student_id. Otherwise it shows as missing.
      const std::optional<QString> studentId = text("student_id");
      if (!studentId || !d_->findStudent(*studentId)) return std::nullopt;
      const StudentFinanceBalance balance = valueOrRaise(d_->deps.financeReads->getStudentBalance(*studentId));
      for (const BillingObligation& due : valueOrRaise(d_->deps.billing->getStudentObligations(*studentId))) {
        if (due.id != *id) continue;
        // The adjusted amount is only the starting value: a due of 300 whose balance says 120
        // shows 120, and one without a balance entry shows the full 300.
        qint64 remaining = due.adjustedAmount;
        for (const ObligationBalance& b : balance.balances)
          if (b.obligationId == due.id) remaining = b.remaining;
        // Generated dues store a text key; the sheet, Arabic in both
        // languages, names the due as the payment screens do in Arabic.
        const AppLocalizationsLookup arabic = lookupAppLocalizations(QLocale(QLocale::Arabic));
        // Falls back to the stored description when no Arabic texts can be loaded, so the due is
        // still named.
        const QString named = arabic ? paymentTargetLabel(due, **arabic) : due.description;
        return QStringLiteral("%1 — المتبقي %2 %3").arg(named).arg(remaining).arg(due.currency);
      }
      return std::nullopt;
    }));
  }
  return out;
}

// Both functions capture the shared pointer by value, so the registry lives at least as long as
// this use case, even if its creator lets go of it.
ExecuteToolUseCase::ExecuteToolUseCase(std::shared_ptr<ToolRegistry> registry)
    : run_([registry](const ToolCall& call) { return registry->execute(call.name, call.arguments, call.id); }),
      describe_([registry](const ToolCall& call) { return registry->describeReferences(call.arguments); }) {}

}  // namespace quorvi
