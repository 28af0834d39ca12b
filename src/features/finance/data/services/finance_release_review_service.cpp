/*
 * Feeds the list of waiting finance reviews and records the decision on each one. The list path
 * turns review rows into display items with student names and lesson times. The decision path
 * checks the permission, then settles the review and, for a release, its obligation in one
 * transaction, and announces the change after that has succeeded. The conditional update in
 * resolveWaiting is what keeps a review from being decided twice.
 */
#include "features/finance/data/services/finance_release_review_service.h"

#include "core/database/daos/billing_dao.h"
#include "core/database/daos/finance_release_review_dao.h"
#include "core/database/database_connection.h"
#include "core/database/sql_lists.h"
#include "core/di/account_maintenance_services.h"
#include "core/database/services/finance_revision_service.h"
#include "core/error/repository_guard.h"
#include "core/access/workspace_session_service.h"

#include <QDebug>
#include <QHash>

#include <stdexcept>

namespace quorvi {

// The database is the one dependency whose absence throws here; the others are tested for null
// where they are used.
FinanceReleaseReviewService::FinanceReleaseReviewService(Dependencies dependencies) : deps_(dependencies) {
  if (!deps_.database) throw std::invalid_argument("FinanceReleaseReviewService needs a database");
}

QueryStream<std::vector<FinanceReleaseReviewItem>> FinanceReleaseReviewService::watchWaiting() {
  // The stream may outlive the service: it holds the connection, not `this`.
  DatabaseConnection* db = deps_.database;
  // describe() runs again for each delivered list, so names and lesson times are read afresh each
  // time.
  return db->dao<FinanceReleaseReviewDao>().watchWaiting().map(
      [db](const std::vector<FinanceReleaseReviewRow>& rows) { return describe(*db, rows); });
}

// Collects the distinct ids first and reads names and times with one query each, instead of two
// queries per review. Items come out in the order of `rows`.
std::vector<FinanceReleaseReviewItem> FinanceReleaseReviewService::describe(
    DatabaseConnection& db, const std::vector<FinanceReleaseReviewRow>& rows) {
  std::vector<FinanceReleaseReviewItem> items;
  // Leaving early avoids building an IN list with no ids.
  if (rows.empty()) return items;
  QStringList studentIds;
  QStringList sessionIds;
  for (const auto& row : rows) {
    if (!studentIds.contains(row.studentId)) studentIds << row.studentId;
    // A review may have no session; those rows add no id and get no lesson time.
    if (row.sessionId && !sessionIds.contains(*row.sessionId)) sessionIds << *row.sessionId;
  }
  QHash<QString, QString> names;
  SqlArgs studentArgs;
  appendTextArgs(studentArgs, studentIds);
  db.forEachRow(
      QStringLiteral("SELECT id, name FROM students WHERE id IN (") + sqlPlaceholders(studentIds.size()) + u')',
      studentArgs, [&](const RowReader& r) { names.insert(r.get<QString>(0), r.get<QString>(1)); });
  QHash<QString, QDateTime> lessonTimes;
  // All reviews may lack a session, and then the query is skipped.
  if (!sessionIds.isEmpty()) {
    SqlArgs sessionArgs;
    appendTextArgs(sessionArgs, sessionIds);
    db.forEachRow(QStringLiteral("SELECT id, scheduled_at FROM sessions WHERE id IN (") +
                      sqlPlaceholders(sessionIds.size()) + u')',
                  sessionArgs, [&](const RowReader& r) { lessonTimes.insert(r.get<QString>(0), r.get<QDateTime>(1)); });
  }
  items.reserve(rows.size());
  for (const auto& row : rows) {
    FinanceReleaseReviewItem item;
    item.reviewId = row.id;
    // A student id with no row in the table gives an empty name, and the review still appears in
    // the list.
    item.studentName = names.value(row.studentId);
    if (row.sessionId && lessonTimes.contains(*row.sessionId)) item.sessionAt = lessonTimes.value(*row.sessionId);
    item.heldAmount = row.heldAmount;
    item.currency = row.currency;
    items.push_back(std::move(item));
  }
  return items;
}

// Answers nullopt when the write is allowed. A missing session service counts as a refusal, so an
// incomplete setup cannot write.
std::optional<Failure> FinanceReleaseReviewService::refusal() const {
  if (!deps_.session) return WorkspacePermissionFailure::instance();
  return deps_.session->writeRefusal(WorkspacePermission::manageFinance);
}

// "kept" leaves active at 1 and "released" sets it to 0. A kept review therefore still matches
// active = 1, and the test for a null resolution is what stops a second decision. The result is
// true when exactly one row changed.
bool FinanceReleaseReviewService::resolveWaiting(const QString& reviewId, const QString& resolution) {
  // The check and the write are one statement: a review decided meanwhile
  // is left alone.
  return deps_.database->execute(
             "UPDATE finance_release_reviews SET resolution = ?, resolved_at = ?, active = ?"
             " WHERE id = ? AND active = 1 AND resolution IS NULL",
             {resolution, QDateTime::currentDateTime(), resolution == u"kept", reviewId}) == 1;
}

// A successful result holding false means there was nothing waiting under this id: it is unknown,
// inactive or already resolved. A failure means the permission was refused or the database work
// failed.
Result<bool> FinanceReleaseReviewService::decide(const QString& reviewId, const QString& resolution) {
  if (auto refused = refusal()) return failed<bool>(*refused);
  std::optional<FinanceReleaseReviewRow> decided;
  auto done = guardRepository<bool>(FailureKind::Database, QString(), [&] {
    // Read, check and write in one transaction, so a review is decided once.
    return deps_.database->transaction([&] {
      const auto review = deps_.database->dao<FinanceReleaseReviewDao>().byId(reviewId);
      if (!review || !review->active || review->resolution) return false;
      if (!resolveWaiting(reviewId, resolution)) return false;
      // Already deleted or not: the review is decided either way.
      if (resolution == u"released") (void)deps_.database->dao<BillingDao>().invalidateObligation(review->obligationId);
      // The row as read before the update is kept for changed(), which needs its student and
      // obligation ids.
      decided = review;
      return true;
    });
  });
  // Runs outside the transaction, so listeners are not told about a decision that was rolled back.
  if (done && *done && decided) changed(*decided);
  return done;
}

Result<bool> FinanceReleaseReviewService::keep(const QString& reviewId) {
  return decide(reviewId, QStringLiteral("kept"));
}

Result<bool> FinanceReleaseReviewService::release(const QString& reviewId) {
  return decide(reviewId, QStringLiteral("released"));
}

void FinanceReleaseReviewService::changed(const FinanceReleaseReviewRow& review) {
  // Comes before the early return below, so the backup is marked even when there is no revision
  // service.
  if (deps_.cloudBackup) deps_.cloudBackup->markDirty();
  if (!deps_.revisions) return;
  std::optional<QString> groupId;
  try {
    if (auto due = deps_.database->dao<BillingDao>().getObligationById(review.obligationId)) groupId = due->groupId;
  } catch (const std::exception& e) {
    // The decision is committed; the notice then names the student only.
    qDebug().noquote() << QStringLiteral("[FinanceReleaseReview] due read failed: ") + QString::fromUtf8(e.what());
  }
  deps_.revisions->publish(review.studentId, groupId);
}

}  // namespace quorvi
