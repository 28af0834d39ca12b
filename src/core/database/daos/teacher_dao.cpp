/*
 * Reads and saves the teacher profile as one row, with getTeacher deciding between insert and
 * update.
 */
#include "core/database/daos/teacher_dao.h"

#include <algorithm>

namespace quorvi {

std::optional<TeacherData> TeacherDao::getTeacher() {
  return db().selectFirst(TeachersTable::instance(), "SELECT * FROM teachers LIMIT 1");
}

qint64 TeacherDao::defaultSessionPrice() {
  const std::optional<TeacherData> teacher = getTeacher();
  // A negative stored price counts as 0.
  return teacher ? std::max<qint64>(0, teacher->defaultSessionPrice) : 0;
}

void TeacherDao::saveOrUpdateTeacher(const TeachersCompanion& companion) {
  const auto stored = getTeacher();
  if (!stored) {
    db().insert(TeachersTable::instance(), companion);
    return;
  }
  // The stored id picks the row, whatever id the companion carries.
  db().update(TeachersTable::instance(), companion, "id = ?", {stored->id});
}

}  // namespace quorvi
