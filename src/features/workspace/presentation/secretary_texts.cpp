/*
 * Turns workspace values into short display phrases: time left as localized hour or day counts,
 * and a label for a member.
 */
#include "features/workspace/presentation/secretary_texts.h"

#include "features/workspace/domain/workspace_member.h"
#include "l10n/app_localizations.h"

namespace quorvi {

QString secretaryHoursPhrase(const AppLocalizations& l10n, int count) {
  return l10n.pluralWestern(PluralTextId{u"secretaryHours"}, count);
}

QString secretaryDaysPhrase(const AppLocalizations& l10n, int count) {
  return l10n.pluralWestern(PluralTextId{u"secretaryDays"}, count);
}

QString secretaryTimeLeft(const AppLocalizations& l10n, const QDateTime& expiresAt, const QDateTime& now) {
  // Whole minutes, truncated toward zero (negative once past).
  const qint64 minutes = now.secsTo(expiresAt) / 60;
  // Rounded up: for a negative count that is toward zero.
  const qint64 hours = minutes >= 0 ? (minutes + 59) / 60 : -((-minutes) / 60);
  // Past expiries still read as one hour. At 1440 minutes the phrase is 24 hours; at 1441 the
  // rounded count is 25 and the phrase becomes two days.
  if (hours <= 24) return secretaryHoursPhrase(l10n, int(std::max<qint64>(hours, 1)));
  return secretaryDaysPhrase(l10n, int((hours + 23) / 24));
}

bool secretaryTimeRunsOut(const QDateTime& expiresAt, const QDateTime& now) {
  // Compares raw seconds, not the rounded hours, so exactly 24 hours left does not count yet.
  return now.secsTo(expiresAt) < 24 * 60 * 60;
}

QString secretaryMemberName(const WorkspaceMember& member) {
  const QString name = member.displayName.value_or(QString()).trimmed();
  if (!name.isEmpty()) return name;
  const QString email = member.email.value_or(QString()).trimmed();
  if (!email.isEmpty()) return email;
  return member.userId.left(10);
}

}  // namespace quorvi
