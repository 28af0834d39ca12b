// Saved due types, the repeatable issuing of an additional due, and the
// assignment reads joined with their issue and due row.
#include "core/database/daos/additional_dues_dao.h"

#include "core/database/daos/billing_dao.h"
#include "core/database/daos/ledger_errors.h"
#include "core/database/daos/ledger_money.h"
#include "core/database/daos/teacher_dao.h"
#include "core/database/database_exceptions.h"

#include <QDate>
#include <QSet>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace quorvi {

namespace {

// Stored in source_type of the due rows and used again to find them. With another text, a repeated
// issue would no longer recognise the rows already written.
const QString kSourceType = u"additional_due"_s;
const QString kGroupMode = u"group"_s;

const AdditionalDueTypesTable& types() { return AdditionalDueTypesTable::instance(); }
const AdditionalDueIssuesTable& issues() { return AdditionalDueIssuesTable::instance(); }
const AdditionalDueAssignmentsTable& assignments() { return AdditionalDueAssignmentsTable::instance(); }
const BillingObligationsTable& obligations() { return BillingObligationsTable::instance(); }

// `alias."column" AS "alias.column"` for every column, so that a joined row
// maps through the table with that prefix.
QString additionalDueColumns(const TableInfo& table, const QString& alias) {
  // The joined tables share column names such as id. With alias a, the column issue_id becomes
  // a."issue_id" AS "a.issue_id", which keeps them apart in one result row.
  QStringList parts;
  for (const ColumnInfo& col : table.columns())
    parts << alias + u".\""_s + col.sqlName + u"\" AS \""_s + alias + u'.' + col.sqlName + u'"';
  return parts.join(u", "_s);
}

// The list without repeats, first occurrence kept: one student holds an
// issue once, however often the caller names them.
QStringList distinctInOrder(const QStringList& ids) {
  QStringList out;
  QSet<QString> seen;
  for (const QString& id : ids) {
    // The set answers whether an id was seen and the list keeps the order: b, a, b gives b, a.
    if (seen.contains(id)) continue;
    seen.insert(id);
    out << id;
  }
  return out;
}

}  // namespace

QString AdditionalDuesDao::obligationSourceId(const QString& issueId, const QString& studentId) {
  // One fixed key for each pair of issue and student, such as "i1:s1". issueToStudent() finds an
  // earlier due row by it, so its form must stay the same for stored data.
  return issueId + u':' + studentId;
}

QString AdditionalDuesDao::createType(const AdditionalDueTypesCompanion& type) {
  if (type.defaultAmount.present()) checkLedgerMoney(type.defaultAmount.value());
  const qint64 rowid = db().insert(types(), type);
  // The insert answers the numeric rowid, while callers work with the text id, so the id is read
  // back from the new row.
  return db().scalar("SELECT id FROM additional_due_types WHERE rowid = ?", {rowid})->toText();
}

bool AdditionalDuesDao::updateType(const QString& typeId, const AdditionalDueTypesCompanion& type) {
  if (type.defaultAmount.present()) checkLedgerMoney(type.defaultAmount.value());
  // False means that no type has this id. updatedAt is not set here; a caller that wants it
  // changed puts it in the companion, as setTypeActive() does.
  return db().update(types(), type, "id = ?", {typeId}) > 0;
}

bool AdditionalDuesDao::setTypeActive(const QString& typeId, bool active) {
  AdditionalDueTypesCompanion c;
  c.isActive = active;
  c.updatedAt = QDateTime::currentDateTime();
  return updateType(typeId, c);
}

bool AdditionalDuesDao::deleteTypeIfUnused(const QString& typeId) {
  // The check and the delete share a transaction, so that no issue of this type can be added
  // between them. False stands for both a type in use and an unknown id. The row is really
  // removed, not just marked with is_deleted.
  return db().transaction([&] {
    if (hasIssuesForType(typeId)) return false;
    return db().execute("DELETE FROM additional_due_types WHERE id = ?", {typeId}) > 0;
  });
}

bool AdditionalDuesDao::hasIssuesForType(const QString& typeId) {
  return db().scalar("SELECT id FROM additional_due_issues WHERE due_type_id = ? LIMIT 1", {typeId}).has_value();
}

std::vector<AdditionalDueTypeRow> AdditionalDuesDao::getActiveTypes() {
  return db().select(types(), "SELECT * FROM additional_due_types WHERE is_active = 1 AND is_deleted = 0 "
                              "ORDER BY name ASC");
}

std::vector<AdditionalDueTypeRow> AdditionalDuesDao::getAllTypes() {
  return db().select(types(), "SELECT * FROM additional_due_types WHERE is_deleted = 0 ORDER BY name ASC");
}

// Finds a type by name, ignoring case and outer spaces, or creates it. Names are compared in Qt
// because SQLite's built-in lower() folds only ASCII letters. Search and insert share a
// transaction, so two calls with the same name do not both create a type.
QString AdditionalDuesDao::resolveOrCreateTypeByName(qint64 defaultAmount, const QString& name) {
  checkLedgerMoney(defaultAmount);
  const QString trimmed = name.trimmed();
  const QString key = trimmed.toLower();
  return db().transaction([&] {
    for (const auto& row : db().select(types(), "SELECT * FROM additional_due_types WHERE is_deleted = 0")) {
      // With a stored type "Books", the name " books " returns its id, and the given amount is not
      // applied to it. Inactive types match as well; deleted ones do not, so their name gets a new
      // type.
      if (row.name.trimmed().toLower() == key) return row.id;
    }
    // A type made from a typed name is in the teacher's own currency.
    const auto teacher = db().dao<TeacherDao>().getTeacher();
    const QDateTime now = QDateTime::currentDateTime();
    auto c = AdditionalDueTypesCompanion::insert(trimmed, defaultAmount);
    c.currency = teacher ? teacher->currency : u"EGP"_s;
    c.createdAt = now;
    c.updatedAt = now;
    return createType(c);
  });
}

// Issues one due to several students and can be repeated with the same issueId: students who
// already hold it are counted and skipped, new ones are added. The request is checked before the
// transaction starts, so bad input writes nothing.
AdditionalDuesIssueResult AdditionalDuesDao::issueDue(const IssueDueRequest& request) {
  if (request.studentIds.isEmpty())
    throw InvalidArgumentException(u"studentIds"_s, u"Must not be empty."_s, u"[]"_s);
  checkLedgerMoney(request.amountSnapshot);
  const QStringList students = distinctInOrder(request.studentIds);

  return db().transaction([&] {
    auto issue = getIssueById(request.issueId);
    // On a repeat the stored issue wins over the request. If it was stored with 150 and the
    // request now says 200, added students are still charged 150.
    if (!issue) {
      auto c = AdditionalDueIssuesCompanion::insert(request.issueId, request.dueTypeId, request.nameSnapshot,
                                                    request.amountSnapshot, request.currencySnapshot,
                                                    request.targetMode, request.issuedAt);
      c.notes = request.notes;
      c.groupId = request.groupId;
      c.dueDate = request.dueDate;
      db().insert(issues(), c);
      // Read back so that the first run and a repeat both work from the stored row, with its
      // defaults filled in.
      issue = getIssueById(request.issueId);
      if (!issue) throw LedgerStateError(u"The additional due issue could not be stored."_s);
    }

    AdditionalDuesIssueResult result{.issueId = request.issueId};
    for (const QString& studentId : students) {
      const bool assigned = db().scalar("SELECT id FROM additional_due_assignments WHERE issue_id = ? AND "
                                        "student_id = ?",
                                        {issue->id, studentId})
                                .has_value();
      if (assigned) {
        ++result.alreadyAssignedCount;
        continue;
      }
      bool created = false;
      const QString obligationId = issueToStudent(*issue, studentId, created);
      // A due row can exist without its assignment. The student then counts as already assigned,
      // and the insert below adds the missing link to that row.
      ++(created ? result.createdCount : result.alreadyAssignedCount);
      db().insert(assignments(), AdditionalDueAssignmentsCompanion::insert(issue->id, studentId, obligationId),
                  InsertMode::insertOrIgnore);
    }
    // Covers all distinct students named, not only the new ones: three students at 150 give 450
    // even if two held the due before.
    result.totalAmount = issue->amountSnapshot * static_cast<qint64>(students.size());
    return result;
  });
}

// Writes the student's due row of the issue, or finds the one a former run
// left; answers its id.
QString AdditionalDuesDao::issueToStudent(const AdditionalDueIssueRow& issue, const QString& studentId,
                                          bool& created) {
  const QString sourceId = obligationSourceId(issue.id, studentId);
  // Month and year follow the local calendar. An issue made on 31 January at 23:30 UTC falls in
  // February for a device two hours ahead.
  const QDate issuedOn = issue.issuedAt.toLocalTime().date();
  // Both amounts start at the full snapshot of the issue.
  auto due = BillingObligationsCompanion::insert(studentId, u"other"_s, kSourceType, issue.nameSnapshot,
                                                 issue.amountSnapshot, issue.amountSnapshot);
  // The id is chosen here rather than left to a default, so it can be returned without reading the
  // row back.
  const QString newId = QUuid::createUuid().toString(QUuid::WithoutBraces);
  due.id = newId;
  // The group is carried over only when the issue was aimed at a group; in other modes the due row
  // has none, even if the issue names one.
  due.groupId = issue.targetMode == kGroupMode ? issue.groupId : std::nullopt;
  due.sourceId = sourceId;
  due.currency = issue.currencySnapshot;
  due.dueDate = issue.dueDate;
  due.targetMonth = std::optional<qint64>(issuedOn.month());
  due.targetYear = std::optional<qint64>(issuedOn.year());
  created = db().dao<BillingDao>().insertObligation(due);
  if (created) return newId;

  // Nothing was inserted, so a row with the same source pair is expected. If there is none, the
  // insert failed for another reason and the error stops the whole run.
  const auto existing = db().scalar("SELECT id FROM billing_obligations WHERE source_type = ? AND source_id = ?",
                                    {kSourceType, sourceId});
  if (!existing) throw LedgerStateError(u"The due row of the additional due could not be written."_s);
  return existing->toText();
}

std::optional<AdditionalDueIssueRow> AdditionalDuesDao::getIssueById(const QString& issueId) {
  return db().selectFirst(issues(), "SELECT * FROM additional_due_issues WHERE id = ?", {issueId});
}

// Shared read behind the three getters below. The condition is joined to the SQL as it stands, so
// it must be fixed text with ? placeholders, and values belong in args. No order is requested, so
// callers must not rely on one.
std::vector<AdditionalDueAssignmentDetails> AdditionalDuesDao::assignmentDetails(const QString& condition,
                                                                                   const SqlArgs& args) {
  // Built once and reused. Assignments of deleted students are left out, as are issues whose group
  // is deleted or not found; an issue without a group stays. The text ends in AND, so a condition
  // must always follow.
  static const QString kSelect =
      u"SELECT "_s + additionalDueColumns(assignments(), u"a"_s) + u", "_s + additionalDueColumns(issues(), u"i"_s) + u", "_s +
      additionalDueColumns(obligations(), u"o"_s) +
      u" FROM additional_due_assignments a "
      u"JOIN additional_due_issues i ON i.id = a.issue_id "
      u"JOIN billing_obligations o ON o.id = a.obligation_id "
      u"JOIN students st ON st.id = a.student_id "
      u"LEFT JOIN student_groups g ON g.id = i.group_id "
      u"WHERE st.is_deleted = 0 AND (i.group_id IS NULL OR g.is_deleted = 0) AND "_s;
  std::vector<AdditionalDueAssignmentDetails> out;
  db().forEachRow(kSelect + condition, args, [&](const RowReader& r) {
    // The prefixes must match the aliases in the SELECT above, or the columns are not found.
    out.push_back({assignments().map(r, u"a"), issues().map(r, u"i"), obligations().map(r, u"o")});
  });
  return out;
}

std::vector<AdditionalDueAssignmentDetails> AdditionalDuesDao::getAssignmentsForGroup(const QString& groupId) {
  // Both parts are needed: an issue may name a group while being aimed at something else.
  return assignmentDetails(u"i.target_mode = ? AND i.group_id = ?"_s, {kGroupMode, groupId});
}

std::vector<AdditionalDueAssignmentDetails> AdditionalDuesDao::getAssignmentsForStudent(const QString& studentId) {
  return assignmentDetails(u"a.student_id = ?"_s, {studentId});
}

std::vector<AdditionalDueAssignmentDetails> AdditionalDuesDao::getAllAssignments() {
  // A condition that is always true, since the shared SELECT cannot end without one.
  return assignmentDetails(u"1 = 1"_s, {});
}

}  // namespace quorvi
