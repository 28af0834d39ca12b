/*
 * Registers the two portal tables on a peer and gives the document table a check that runs on a
 * row being written. The check first settles who may write the row, then collects what the
 * student's active links grant and looks for a section holding data outside those grants. The
 * links are read through the peer on each check, so the verdict follows the rows stored at that
 * moment.
 */
#include "parent_portal_backend_tables.h"

#include "guardian_portal_backend.h"

namespace quorvi::testing {

namespace {

// Only null and an empty array count as no data. A score of 0, false, an empty string or an empty
// object still counts as data.
bool portalValueHoldsData(const PeerJson& value) {
  return !value.is_null() && !(value.is_array() && value.empty());
}

/// The permissions of the student's active links (their union).
QStringList portalGrantsOf(BackendPeer& peer, const PeerJson& studentId) {
  // With no active link the list stays empty, so a filled section of any kind is then ungranted.
  // Duplicates may remain, as callers only test membership.
  QStringList granted;
  for (const PeerJson& link : peer.tableRows(QString::fromLatin1(kPortalLinksTable))) {
    // A link without is_active counts as inactive.
    if (link.value("student_id", PeerJson()) != studentId || !link.value("is_active", false)) continue;
    for (const PeerJson& key : link.value("permissions", PeerJson::array())) {
      if (key.is_string()) granted << QString::fromStdString(key.get<std::string>());
    }
  }
  return granted;
}

}  // namespace

std::optional<QString> ungrantedPortalSection(const PeerJson& document, const QStringList& permissions) {
  // A document that is null or otherwise not an object has no sections to find, and value() below
  // would throw on it.
  if (!document.is_object()) return std::nullopt;
  for (auto it = guardianSectionKeys().cbegin(); it != guardianSectionKeys().cend(); ++it) {
    if (permissions.contains(it.key())) continue;
    for (const QString& key : it.value()) {
      const auto found = document.find(key.toStdString());
      if (found != document.end() && portalValueHoldsData(*found)) return it.key();
    }
  }
  // The lessons carry their notes and scores too.
  static const QHash<QString, QStringList> lessonKeys = {
      {QStringLiteral("notes"), {"notes"}},
      {QStringLiteral("grades"),
       {"performance", "recitationScore", "recitationMaxScore", "examName", "examScore", "examMaxScore",
        "dailyPerformanceScore", "dailyPerformanceCategory"}},
  };
  const PeerJson lessons = document.value("recentSessions", PeerJson::array());
  if (!lessons.is_array()) return std::nullopt;
  // With only "notes" granted, a lesson holding examScore 0 returns "grades". Hash order is not
  // fixed, so when both are ungranted either may be named.
  for (auto it = lessonKeys.cbegin(); it != lessonKeys.cend(); ++it) {
    if (permissions.contains(it.key())) continue;
    for (const PeerJson& lesson : lessons) {
      if (!lesson.is_object()) continue;
      for (const QString& key : it.value()) {
        const auto found = lesson.find(key.toStdString());
        if (found != lesson.end() && portalValueHoldsData(*found)) return it.key();
      }
    }
  }
  return std::nullopt;
}

void addParentPortalBackendTables(BackendPeer& peer) {
  peer.addTable({QString::fromLatin1(kPortalLinksTable),
                 {"id", "token", "teacher_id", "student_id", "permissions", "is_active", "last_visited_at",
                  "created_at", "updated_at"},
                 {"token"}});
  // Whoever holds a link reads the document: one that carries a section
  // the student's link does not grant is refused.
  peer.addTable({QString::fromLatin1(kPortalDataTable),
                 {"id", "student_id", "teacher_id", "data", "published_report", "updated_at"},
                 {"student_id"},
                 {},
                 [&peer](const PeerAccount* caller, const PeerJson& row) {
                   // A teacher writes only rows under their own uid, and never
                   // over a student row another teacher owns.
                   const PeerJson studentId = row.value("student_id", PeerJson());
                   // A missing teacher_id reads as null, which never equals the uid string, so
                   // such a row is refused.
                   if (!caller || row.value("teacher_id", PeerJson()) != PeerJson(caller->uid.toStdString())) {
                     return false;
                   }
                   // student_id is the unique column, so another teacher's row for this student
                   // has to be looked for before the write.
                   for (const PeerJson& stored : peer.tableRows(QString::fromLatin1(kPortalDataTable))) {
                     if (stored.value("student_id", PeerJson()) == studentId &&
                         stored.value("teacher_id", PeerJson()) != row.value("teacher_id", PeerJson())) {
                       return false;
                     }
                   }
                   const PeerJson document = row.value("data", PeerJson());
                   return !ungrantedPortalSection(document, portalGrantsOf(peer, studentId));
                 }});
}

}  // namespace quorvi::testing
