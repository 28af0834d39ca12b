/*
 * Tracks reviews of dues through two columns, active and resolution. hold adds a row, resolve
 * writes a decision into it, and clearForValidDue closes what is still active for a due.
 * watchWaiting lists the rows that are active and undecided. Nothing here deletes a row, so a
 * closed review can still be read with byId.
 */
#include "core/database/daos/finance_release_review_dao.h"

#include <QDateTime>

namespace quorvi {

void FinanceReleaseReviewDao::hold(const QString& currency, qint64 heldAmount, const QString& obligationId,
                                   const std::optional<QString>& sessionId, const QString& studentId) {
  // One transaction, so two holds of one due never both find it free.
  db().transaction([&] {
    if (isHeld(obligationId)) return;
    auto review = FinanceReleaseReviewsCompanion::insert(obligationId, studentId, heldAmount);
    review.currency = currency;
    review.sessionId = sessionId;
    db().insert(FinanceReleaseReviewsTable::instance(), review);
  });
}

// A review resolved as "kept" stays active, so it still counts here and makes hold do nothing for
// that due.
bool FinanceReleaseReviewDao::isHeld(const QString& obligationId) {
  return db()
      .scalar("SELECT 1 FROM finance_release_reviews WHERE obligation_id = ? AND active = 1 LIMIT 1", {obligationId})
      .has_value();
}

int FinanceReleaseReviewDao::resolve(const QString& reviewId, const QString& resolution) {
  // The comparison is exact: "kept" leaves active at 1, while another text, even "Kept", sets it
  // to 0.
  return static_cast<int>(
      db().execute("UPDATE finance_release_reviews SET active = ?, resolution = ?, resolved_at = ? WHERE id = ?",
                   {resolution == u"kept", resolution, QDateTime::currentDateTime(), reviewId}));
}

void FinanceReleaseReviewDao::clearForValidDue(const QString& obligationId) {
  // This must run before the broader update below. That one clears active on the waiting rows too,
  // after which none would match here and "moot" would never be recorded.
  db().execute(
      "UPDATE finance_release_reviews SET active = 0, resolution = 'moot', resolved_at = ?"
      " WHERE obligation_id = ? AND active = 1 AND resolution IS NULL",
      {QDateTime::currentDateTime(), obligationId});
  db().execute("UPDATE finance_release_reviews SET active = 0 WHERE obligation_id = ? AND active = 1",
               {obligationId});
}

std::optional<FinanceReleaseReviewRow> FinanceReleaseReviewDao::byId(const QString& reviewId) {
  return db().selectFirst(FinanceReleaseReviewsTable::instance(), "SELECT * FROM finance_release_reviews WHERE id = ?",
                          {reviewId});
}

QueryStream<std::vector<FinanceReleaseReviewRow>> FinanceReleaseReviewDao::watchWaiting() {
  return db().watch([this] {
    return db().select(FinanceReleaseReviewsTable::instance(),
                       "SELECT * FROM finance_release_reviews WHERE active = 1 AND resolution IS NULL"
                       " ORDER BY created_at ASC");
  });
}

}  // namespace quorvi
