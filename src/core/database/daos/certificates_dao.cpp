/*
 * Turns certificate, settings and reason-text calls into SQL on three tables. The watched list,
 * the one-time list and the slim history rows share one query builder, so they agree on which
 * certificates match and in what order. Certificates are only flagged as deleted: the list reads
 * skip flagged rows, while the scan for referenced images still counts them. Settings stay a
 * single row because each save forces the same id, and a reason text is looked up and then
 * inserted or updated within one transaction.
 */
#include "core/database/daos/certificates_dao.h"

#include "core/database/daos/certificate_asset_id.h"
#include "core/database/row_reader.h"
#include "core/utils/log.h"
#include "core/utils/search_text.h"

using namespace Qt::StringLiterals;

namespace quorvi {

namespace {

/// The text with LIKE's wildcards and the escape character escaped, so it
/// matches itself only (with ESCAPE '\').
QString escapeLike(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const QChar ch : text) {
    // The backslash is escaped as well, or one typed by the user would act as the escape for the
    // character after it. For example, 50%_a becomes 50\%\_a.
    if (ch == u'\\' || ch == u'%' || ch == u'_') out += u'\\';
    out += ch;
  }
  return out;
}

}  // namespace

const CertificatesTable& CertificatesDao::certificates() const { return CertificatesTable::instance(); }
const CertificateSettingsTable& CertificatesDao::certificateSettings() const {
  return CertificateSettingsTable::instance();
}
const CertificateReasonPresetsTable& CertificatesDao::certificateReasonPresets() const {
  return CertificateReasonPresetsTable::instance();
}

void CertificatesDao::insertCertificates(const std::vector<CertificatesCompanion>& rows) {
  if (rows.empty()) return;
  db().transaction([&] {
    for (const CertificatesCompanion& row : rows) db().insert(CertificatesTable::instance(), row);
  });
}

std::optional<CertificateRecordData> CertificatesDao::getCertificateById(const QString& id) {
  return db().selectFirst(CertificatesTable::instance(), "SELECT * FROM certificates WHERE id = ? AND is_deleted = 0",
                          {id});
}

namespace {

// `args` holds the values in the order of the placeholders in `sql`; a condition added to one
// needs its value at the same place in the other.
struct CertificateHistoryQuery {
  QString sql;
  SqlArgs args;
};

// `columns` is joined into the SQL as text, not bound as a value, so pass only fixed column lists.
CertificateHistoryQuery certificateHistoryQuery(const CertificateHistoryFilter& filter,
                                                const QString& columns = QStringLiteral("*")) {
  CertificateHistoryQuery q{u"SELECT "_s + columns + u" FROM certificates WHERE is_deleted = 0"_s, {}};
  const QString query = filter.query.value_or(QString()).trimmed();
  if (!query.isEmpty()) {
    // The outer brackets matter: AND binds tighter than OR, so without them a deleted certificate
    // could match by its title or reason. The columns are folded by search_fold and the typed text
    // by SearchText::normalize, and the two must fold alike for a match.
    q.sql += uR"( AND (search_fold(student_name_snapshot) LIKE ? ESCAPE '\')"
             uR"( OR search_fold(title_snapshot) LIKE ? ESCAPE '\')"
             uR"( OR search_fold(reason_snapshot) LIKE ? ESCAPE '\'))"_s;
    // Escaping comes after normalizing, so the added backslashes reach LIKE unchanged, and the
    // outer wildcards are added last so they stay wildcards. A normalized "50%" gives "%50\%%",
    // which finds 50% anywhere in the text.
    const QString pattern = u'%' + escapeLike(SearchText::normalize(query)) + u'%';
    q.args.insert(q.args.end(), {pattern, pattern, pattern});
  }
  if (filter.certificateType) {
    q.sql += u" AND certificate_type = ?"_s;
    q.args.emplace_back(*filter.certificateType);
  }
  q.sql += u" ORDER BY issue_date DESC, created_at DESC"_s;
  return q;
}

}  // namespace

QueryStream<std::vector<CertificateRecordData>> CertificatesDao::watchCertificates(
    const CertificateHistoryFilter& filter) {
  // The lambda owns its copy of the query, so the caller's filter may go away, but it holds only a
  // pointer to this DAO, which must outlive the stream's reads.
  return db().watch([this, q = certificateHistoryQuery(filter)] {
    return db().select(CertificatesTable::instance(), q.sql, q.args);
  });
}

std::vector<CertificateRecordData> CertificatesDao::getCertificates(const CertificateHistoryFilter& filter) {
  const CertificateHistoryQuery q = certificateHistoryQuery(filter);
  return db().select(CertificatesTable::instance(), q.sql, q.args);
}

std::vector<CertificateHistoryRowData> CertificatesDao::getCertificateHistory(const CertificateHistoryFilter& filter) {
  // The reader below takes columns by position, 0 for id up to 8 for issue_date, so this list and
  // those indexes must change together.
  const CertificateHistoryQuery q = certificateHistoryQuery(
      filter, QStringLiteral("id, student_id, certificate_type, template_id, template_config_snapshot, title_snapshot, "
                             "student_name_snapshot, group_name_snapshot, issue_date"));
  std::vector<CertificateHistoryRowData> rows;
  db().forEachRow(q.sql, q.args, [&](const RowReader& r) {
    rows.push_back({.id = r.get<QString>(0),
                    .studentId = r.get<std::optional<QString>>(1),
                    .certificateType = r.get<QString>(2),
                    .templateId = r.get<QString>(3),
                    .templateConfigSnapshot = r.get<QString>(4),
                    .titleSnapshot = r.get<QString>(5),
                    .studentNameSnapshot = r.get<QString>(6),
                    .groupNameSnapshot = r.get<std::optional<QString>>(7),
                    .issueDate = r.get<QDateTime>(8)});
  });
  return rows;
}

QueryStream<bool> CertificatesDao::watchCertificateWrites() {
  // The table is named explicitly because the callback runs no query that would show what to
  // watch.
  return db().watch([] { return true; }, {u"certificates"_s});
}

qint64 CertificatesDao::deleteCertificateById(const QString& id) {
  const QDateTime at = now();
  // Clearing is_synced in the same statement marks the deletion itself as a change not yet synced.
  // One clock reading serves both times, so they are equal.
  return db().execute(
      "UPDATE certificates SET is_deleted = 1, deleted_at = ?, updated_at = ?, is_synced = 0 WHERE id = ?",
      {at, at, id});
}

QSet<QString> CertificatesDao::getReferencedAssetIds() {
  QSet<QString> ids;
  // The id is read only for the log line, which is why the image columns start at 1.
  db().forEachRow("SELECT id, logo_asset_id, signature_asset_id, secondary_signature_asset_id FROM certificates", {},
                  [&](const RowReader& r) {
                    // Same order as in the SELECT, shifted by one: index 2 there is kColumns[1],
                    // the signature.
                    static constexpr const char16_t* kColumns[] = {u"logo_asset_id", u"signature_asset_id",
                                                                   u"secondary_signature_asset_id"};
                    for (int i = 1; i <= 3; ++i) {
                      const auto assetId = r.get<std::optional<QString>>(i);
                      // An unset image is normal and passes without a log line.
                      if (!assetId) continue;
                      if (isCertificateAssetId(*assetId)) {
                        ids.insert(*assetId);
                      } else {
                        logEvent(u"CertificatesDao", {{u"event", u"malformed_asset_id_skipped"_s},
                                                      {u"certificate", r.get<QString>(0)},
                                                      {u"column", QString::fromUtf16(kColumns[i - 1])}});
                      }
                    }
                  });
  return ids;
}

std::optional<CertificateSettingsData> CertificatesDao::getSettings() {
  return db().selectFirst(CertificateSettingsTable::instance(), "SELECT * FROM certificate_settings WHERE id = 1 LIMIT 1");
}

qint64 CertificatesDao::saveSettings(const CertificateSettingsCompanion& entry) {
  CertificateSettingsCompanion row = entry;
  // Overrides any id in the entry; getSettings reads only row 1, so a row saved under another id
  // would never be found.
  row.id = qint64{1};
  row.updatedAt = now();
  db().insertOnConflictUpdate(CertificateSettingsTable::instance(), row);
  return 1;
}

void CertificatesDao::recordReasonUse(const QString& label, const QString& templateText, bool markSaved) {
  // One transaction, so two overlapping uses of a new text cannot both insert.
  db().transaction([&] {
    // The text alone identifies a preset; the label is not compared and is overwritten on each
    // later use.
    const auto found = findReasonPresetByTemplate(templateText);
    const QDateTime at = now();
    if (!found) {
      CertificateReasonPresetsCompanion preset = CertificateReasonPresetsCompanion::insert(label, templateText);
      preset.isSaved = markSaved;
      preset.useCount = qint64{1};
      preset.lastUsedAt = at;
      db().insert(CertificateReasonPresetsTable::instance(), preset);
      return;
    }
    // The count is raised inside the SQL from the stored value. A saved preset used with
    // `markSaved` false stays saved, and an unsaved one used with true becomes saved.
    db().execute(
        "UPDATE certificate_reason_presets SET label = ?, use_count = use_count + 1, last_used_at = ?, "
        "is_saved = CASE WHEN is_saved = 1 THEN 1 ELSE ? END WHERE id = ?",
        {label, at, markSaved, found->id});
  });
}

std::optional<CertificateReasonPresetData> CertificatesDao::findReasonPresetByTemplate(const QString& templateText) {
  return db().selectFirst(CertificateReasonPresetsTable::instance(),
                          "SELECT * FROM certificate_reason_presets WHERE template = ? LIMIT 1", {templateText});
}

// The limit applies after sorting, so 30 saved presets leave no room for unsaved ones; those
// beyond it stay in the table.
std::vector<CertificateReasonPresetData> CertificatesDao::getReasonPresets() {
  return db().select(CertificateReasonPresetsTable::instance(),
                     "SELECT * FROM certificate_reason_presets ORDER BY is_saved DESC, last_used_at DESC LIMIT 30");
}

// Really removes the row, unlike certificates, so a later use of the same text starts again at
// count 1.
qint64 CertificatesDao::deleteReasonPreset(const QString& id) {
  return db().execute("DELETE FROM certificate_reason_presets WHERE id = ?", {id});
}

}  // namespace quorvi
