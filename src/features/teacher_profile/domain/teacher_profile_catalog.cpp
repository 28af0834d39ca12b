#include "features/teacher_profile/domain/teacher_profile_catalog.h"

namespace quorvi {

QStringList TeacherProfileCatalog::split(const std::optional<QString>& text) {
  (void)text;
  return {};
}

std::optional<QString> TeacherProfileCatalog::join(const QStringList& entries) {
  (void)entries;
  return std::nullopt;
}

} // namespace quorvi
