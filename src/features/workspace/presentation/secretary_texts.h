#pragma once

#include <QDateTime>
#include <QString>

namespace quorvi {

class AppLocalizations;
struct WorkspaceMember;

/// The time left until `expiresAt` as an hour phrase (up to 24 hours, at
/// least one) or a day phrase, with the digits 0 to 9 in both languages.
[[nodiscard]] QString secretaryTimeLeft(const AppLocalizations& l10n, const QDateTime& expiresAt,
                                        const QDateTime& now = QDateTime::currentDateTime());
/// Less than 24 hours left, or already past: the phrase turns amber.
[[nodiscard]] bool secretaryTimeRunsOut(const QDateTime& expiresAt,
                                        const QDateTime& now = QDateTime::currentDateTime());
/// The hour and day phrases of the team screens for a count.
[[nodiscard]] QString secretaryHoursPhrase(const AppLocalizations& l10n, int count);
[[nodiscard]] QString secretaryDaysPhrase(const AppLocalizations& l10n, int count);
/// The display name, else the e-mail (both trimmed), else the first 10
/// characters of the user id.
[[nodiscard]] QString secretaryMemberName(const WorkspaceMember& member);

}  // namespace quorvi
