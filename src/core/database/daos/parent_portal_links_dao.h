#pragma once

#include "core/database/database_accessor.h"
#include "core/database/tables/student_tables.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace quorvi {

/// The teacher side's record of the parent-portal links, one per student.
class ParentPortalLinksDao final : public DatabaseAccessor {
public:
  using DatabaseAccessor::DatabaseAccessor;

  /// A new access token: 256 bits from the system's secure generator, as
  /// URL-safe base64 without padding.
  [[nodiscard]] static QString newToken();

  /// Upsert on the id: a new row takes defaults for its absent columns; an
  /// existing row gets only the present columns. A link made active again
  /// after a revocation never gets its revoked token back: it gets a fresh one.
  void createOrUpdateLink(const ParentPortalLinksCompanion& link);

  /// The student's first link, active or revoked.
  [[nodiscard]] std::optional<ParentPortalLinkData> getLinkForStudent(const QString& studentId);
  /// The links of those students (duplicates ignored); no query for none.
  [[nodiscard]] std::vector<ParentPortalLinkData> getLinksForStudents(const QStringList& studentIds);
  /// Active links the backend does not have yet.
  [[nodiscard]] std::vector<ParentPortalLinkData> getUnsyncedActiveLinks();
  /// Deactivates every link of the student; `updated_at` stays.
  void revokeLinkForStudent(const QString& studentId);
};

}  // namespace quorvi
