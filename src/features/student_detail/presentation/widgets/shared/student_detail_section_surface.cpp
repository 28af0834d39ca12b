/*
 * Puts one child in a card that spreads across the width, while its height starts from the size
 * hint.
 */
#include "features/student_detail/presentation/widgets/shared/student_detail_section_surface.h"

namespace quorvi {

StudentDetailSectionSurface::StudentDetailSectionSurface(QWidget* child, QMargins padding, QWidget* parent)
    : AppCard(child, padding, {}, parent) {
  setObjectName(QStringLiteral("StudentDetailSectionSurface"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

}  // namespace quorvi
