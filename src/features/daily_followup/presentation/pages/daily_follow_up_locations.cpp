/*
 * Builds location strings by passing each id through one percent-encoding helper before joining it
 * to a path or a query.
 */
#include "features/daily_followup/presentation/pages/daily_follow_up_locations.h"

#include <QUrl>
#include <QUrlQuery>

namespace quorvi {

namespace {

// Percent-encoded bytes are plain ASCII, so reading them as Latin-1 loses nothing; "a/b" becomes
// "a%2Fb" and stays one segment.
QString encodedSegment(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

}  // namespace

QString dailyFollowUpSessionLocation(const QString& sessionId) {
  return QStringLiteral("/reports/parent/daily-followup/session/") + encodedSegment(sessionId);
}

QString dailyFollowUpStudentLocation(const QString& studentId) {
  return QStringLiteral("/students/") + encodedSegment(studentId);
}

QString dailyFollowUpGroupAttendanceLocation(const QString& groupId, const QString& sessionId,
                                             const QString& studentId) {
  QUrlQuery query;
  // Encoded first: QUrlQuery leaves "&", "=" and "+" of a value as they are.
  query.addQueryItem(QStringLiteral("sessionId"), encodedSegment(sessionId));
  query.addQueryItem(QStringLiteral("studentId"), encodedSegment(studentId));
  // FullyEncoded keeps the escapes made above: a session id "a&b" stays "a%26b" instead of
  // splitting the query.
  return QStringLiteral("/groups/") + encodedSegment(groupId) + QStringLiteral("/attendance?") +
         query.toString(QUrl::FullyEncoded);
}

}  // namespace quorvi
