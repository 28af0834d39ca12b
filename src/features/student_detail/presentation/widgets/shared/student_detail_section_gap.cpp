/*
 * Reserves a 16-pixel-high strip that spreads across its layout's width and paints nothing of its
 * own.
 */
#include "features/student_detail/presentation/widgets/shared/student_detail_section_gap.h"

namespace quorvi {

StudentDetailSectionGap::StudentDetailSectionGap(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("StudentDetailSectionGap"));
  setFixedHeight(kHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

}  // namespace quorvi
