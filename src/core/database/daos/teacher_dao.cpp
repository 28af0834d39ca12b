#include "core/database/daos/teacher_dao.h"

namespace quorvi {

std::optional<TeacherData> TeacherDao::getTeacher() {
  return db().selectFirst(TeachersTable::instance(), "SELECT * FROM teachers LIMIT 1");
}

void TeacherDao::saveOrUpdateTeacher(const TeachersCompanion& companion) {
  const auto stored = getTeacher();
  if (!stored) {
    db().insert(TeachersTable::instance(), companion);
    return;
  }
  db().update(TeachersTable::instance(), companion, "id = ?", {stored->id});
}

}  // namespace quorvi
