#pragma once

#include "features/student_id_card/domain/student_card_context_loader.h"

namespace quorvi {

/// The card context from the settings store, the account's teacher row and
/// portal links, and the photo and logo files.
class StudentCardContextLoaderImpl final : public StudentCardContextLoader {
public:
  [[nodiscard]] QFuture<StudentCardContext> load(StudentCardContextArgs args = {}) override;
  [[nodiscard]] std::optional<TeacherData> loadTeacher() override;
};

}  // namespace quorvi
