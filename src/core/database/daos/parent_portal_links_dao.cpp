/*
 * Keeps the links through which parents reach the portal and replaces the token of a revoked link
 * when it is activated again. Revoking leaves the row and its token in place and clears the active
 * and synced flags. That stored row is what createOrUpdateLink later compares with, so revoking
 * must not delete it. getUnsyncedActiveLinks returns links that are active and still marked
 * unsynced.
 */
#include "core/database/daos/parent_portal_links_dao.h"

#include "core/database/sql_lists.h"

#include <QByteArray>
#include <QRandomGenerator>

#include <array>

namespace quorvi {

QString ParentPortalLinksDao::newToken() {
  // Eight 32-bit words make 32 bytes, which base64 turns into 43 characters once the single
  // padding sign is dropped.
  std::array<quint32, 8> words{};
  QRandomGenerator::system()->fillRange(words.data(), words.size());
  const QByteArray raw(reinterpret_cast<const char*>(words.data()), static_cast<qsizetype>(sizeof(words)));
  return QString::fromLatin1(raw.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

void ParentPortalLinksDao::createOrUpdateLink(const ParentPortalLinksCompanion& link) {
  const auto& table = ParentPortalLinksTable::instance();
  const bool activating = link.isActive.present() && link.isActive.value();
  // Without activation there is no revoked token to guard against, and without an id there is no
  // stored row to compare with, so a plain upsert is enough.
  if (!activating || !link.id.present()) {
    db().insertOnConflictUpdate(table, link);
    return;
  }
  // The read and the write share one transaction, so the choice of token rests on the same row
  // that the upsert then meets.
  db().transaction([&] {
    ParentPortalLinksCompanion written = link;
    const auto stored =
        db().selectFirst(table, "SELECT * FROM parent_portal_links WHERE id = ?", {link.id.value()});
    // A revoked token may have leaked; re-activating must not revive it.
    if (stored && !stored->isActive && (!link.token.present() || link.token.value() == stored->token)) {
      // Reached when the caller gave no token or repeated the stored one. A different token from
      // the caller is kept, and so is the token of a link that was still active.
      written.token = newToken();
    }
    db().insertOnConflictUpdate(table, written);
  });
}

std::optional<ParentPortalLinkData> ParentPortalLinksDao::getLinkForStudent(const QString& studentId) {
  return db().selectFirst(ParentPortalLinksTable::instance(),
                          "SELECT * FROM parent_portal_links WHERE student_id = ? LIMIT 1", {studentId});
}

std::vector<ParentPortalLinkData> ParentPortalLinksDao::getLinksForStudents(const QStringList& studentIds) {
  // Placeholders and arguments are both built from this list, so their counts match: the ids a, b,
  // a give two of each.
  QStringList unique;
  for (const QString& id : studentIds) {
    if (!unique.contains(id)) unique << id;
  }
  if (unique.isEmpty()) return {};
  const QString sql = QStringLiteral("SELECT * FROM parent_portal_links WHERE student_id IN (") +
                      sqlPlaceholders(unique.size()) + u')';
  SqlArgs args;
  appendTextArgs(args, unique);
  return db().select(ParentPortalLinksTable::instance(), sql, args);
}

std::vector<ParentPortalLinkData> ParentPortalLinksDao::getUnsyncedActiveLinks() {
  return db().select(ParentPortalLinksTable::instance(),
                     "SELECT * FROM parent_portal_links WHERE is_active = 1 AND is_synced = 0");
}

void ParentPortalLinksDao::revokeLinkForStudent(const QString& studentId) {
  db().execute("UPDATE parent_portal_links SET is_active = 0, is_synced = 0 WHERE student_id = ?", {studentId});
}

}  // namespace quorvi
