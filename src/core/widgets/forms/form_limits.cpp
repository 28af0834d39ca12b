#include "core/widgets/forms/form_limits.h"

#include <QLineEdit>

namespace quorvi::form_limits {

void limitName(QLineEdit* field) {
  if (field) field->setMaxLength(kNameMaxLength);
}

void limitPrice(QLineEdit* field) {
  if (field) field->setMaxLength(kPriceMaxDigits);
}

}  // namespace quorvi::form_limits
