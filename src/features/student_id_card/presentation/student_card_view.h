#pragma once

// Offered for reuse by other features.

#include "features/student_id_card/domain/student_card_context.h"
#include "features/students/domain/student.h"

#include <QString>

#include <optional>

class QWidget;

namespace quorvi {

class CardSceneView;

/// One student's card, front or back, as the context draws it: the same on
/// the preview, the student page and the settings page.
class StudentCardView final {
public:
  StudentCardView() = delete;

  /// A card view of `student`'s side at `width` logical pixels (none: the
  /// width the parent offers), in the font in effect, with the student's
  /// photo and the context's logo.
  [[nodiscard]] static CardSceneView* create(const StudentCardContext& context, const Student& student,
                                             const std::optional<QString>& groupName, bool back,
                                             std::optional<int> width, bool shadow, QWidget* parent = nullptr);
  /// Points an existing view at another side, student or context.
  static void update(CardSceneView& view, const StudentCardContext& context, const Student& student,
                     const std::optional<QString>& groupName, bool back);
};

}  // namespace quorvi
