#pragma once

#include "core/database/tables/core_tables.h"
#include "features/student_id_card/domain/student_card_context.h"

#include <QFuture>

#include <optional>

namespace quorvi {

/// Loads what a screen needs to draw students' cards.
class StudentCardContextLoader {
public:
  virtual ~StudentCardContextLoader() = default;

  /// Settings and teacher (and the students' portal links) are read on the
  /// UI thread; the checks of the photo and logo files and the logo's
  /// decoding run on a worker. A failed file check fails the future.
  [[nodiscard]] virtual QFuture<StudentCardContext> load(StudentCardContextArgs args) = 0;
  /// The teacher's profile row the cards fall back on; none without an
  /// account or on any error.
  [[nodiscard]] virtual std::optional<TeacherData> loadTeacher() = 0;
};

}  // namespace quorvi
