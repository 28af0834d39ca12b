#include "features/finance/presentation/pages/assign_additional_due_screen.h"

#include "features/finance/domain/entities/additional_due_entities.h"

#include <QWidget>

namespace quorvi {

QFuture<std::optional<bool>> pushAssignAdditionalDueScreen(QWidget*, const AdditionalDueType&) {
  return QtFuture::makeReadyFuture(std::optional<bool>{});
}

}  // namespace quorvi
