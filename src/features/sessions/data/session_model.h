#pragma once

#include "core/database/tables/scheduling_tables.h"
#include "features/sessions/domain/session.h"

#include <QDateTime>

namespace quorvi {

/// Converts lessons to and from rows of `sessions`; the reading half is
/// `sessionFromRow`, which other features use without this header.
struct SessionModel : Session {
  /// `sessionFromRow` of the same row.
  [[nodiscard]] static SessionModel fromDrift(const SessionData& row);
  /// The columns the entity owns; `updated_at` is `now`, `is_synced` false.
  /// Teacher, creation, deletion, workspace and score columns stay absent.
  [[nodiscard]] static SessionsCompanion toDrift(const Session& session,
                                                 const QDateTime& now = QDateTime::currentDateTime());
};

}  // namespace quorvi
