/*
 * Turns a stored list text into entries and back; the two directions mirror each other, except
 * that split() drops repeats and cuts an entry that holds a comma itself, so "a,b" comes back as
 * two.
 */
#include "features/teacher_profile/domain/teacher_profile_catalog.h"

#include <QRegularExpression>
#include <QSet>

namespace quorvi {

QStringList TeacherProfileCatalog::split(const std::optional<QString>& text) {
  if (!text) return {};
  static const QRegularExpression separators(QStringLiteral(u"[،,]"));
  QStringList kept;
  QSet<QString> seen;
  for (const QString& piece : text->split(separators)) {
    const QString entry = piece.trimmed();
    if (entry.isEmpty()) continue;
    // Only the lower-cased key is compared, so "Math, math ,,Physics" gives Math and Physics.
    const QString key = entry.toLower();
    if (seen.contains(key)) continue;
    seen.insert(key);
    kept.append(entry);
  }
  return kept;
}

std::optional<QString> TeacherProfileCatalog::join(const QStringList& entries) {
  QStringList kept;
  for (const QString& entry : entries) {
    const QString trimmed = entry.trimmed();
    if (!trimmed.isEmpty()) kept.append(trimmed);
  }
  if (kept.isEmpty()) return std::nullopt;
  return kept.join(QStringLiteral(u"، "));
}

}  // namespace quorvi
