#include "features/student_detail/presentation/widgets/shared/student_detail_tile_pair.h"

#include "features/student_detail/presentation/widgets/shared/student_detail_action_tile.h"

#include <QHBoxLayout>

namespace quorvi {

StudentDetailTilePair::StudentDetailTilePair(StudentDetailActionTile* first, StudentDetailActionTile* second,
                                             QWidget* parent)
    : QWidget(parent), first_(first), second_(second) {
  setObjectName(QStringLiteral("StudentDetailTilePair"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(kSpacing);
  // Equal stretch and an ignored size hint keep each tile at half the width
  // whatever its title's length.
  for (StudentDetailActionTile* tile : {first, second}) {
    tile->setSizePolicy(QSizePolicy::Ignored, tile->sizePolicy().verticalPolicy());
    row->addWidget(tile, 1);
  }
}

}  // namespace quorvi
