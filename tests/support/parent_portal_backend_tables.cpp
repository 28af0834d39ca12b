#include "parent_portal_backend_tables.h"

namespace quorvi::testing {

void addParentPortalBackendTables(BackendPeer& peer) {
  peer.addTable({QString::fromLatin1(kPortalLinksTable),
                 {"id", "token", "teacher_id", "student_id", "permissions", "is_active", "last_visited_at",
                  "created_at", "updated_at"},
                 {"token"}});
  peer.addTable({QString::fromLatin1(kPortalDataTable),
                 {"id", "student_id", "teacher_id", "data", "published_report", "updated_at"},
                 {"student_id"}});
}

}  // namespace quorvi::testing
