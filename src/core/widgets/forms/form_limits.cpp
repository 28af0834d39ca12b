/*
 * Caps the text length of line edits and keeps number fields at the start edge through a child
 * object that filters the field's events. limitPrice sets its length first and then goes through
 * alignNumberToStart, which attaches at most one such filter to a field. A null field is ignored
 * at all three entry points.
 */
#include "core/widgets/forms/form_limits.h"
#include "core/utils/text_side.h"

#include <QEvent>
#include <QLineEdit>

namespace quorvi::form_limits {

namespace {

// Follows the field's layout direction with an absolute alignment.
class NumberStartAlignment final : public QObject {
public:
  explicit NumberStartAlignment(QLineEdit* field) : QObject(field), field_(field) {
    setObjectName(QStringLiteral("number-start-alignment"));
    field->installEventFilter(this);
    apply();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == field_ && event->type() == QEvent::LayoutDirectionChange) apply();
    return QObject::eventFilter(watched, event);
  }

private:
  void apply() {
    // A centred or trailing field keeps its own choice.
    const Qt::Alignment own = field_->alignment();
    if (own & (Qt::AlignHCenter | Qt::AlignJustify)) return;
    // Only the horizontal part is replaced; masking keeps a top or bottom alignment the field
    // already had.
    field_->setAlignment(startSide(field_->layoutDirection()) | (own & Qt::AlignVertical_Mask));
  }

  QLineEdit* field_;
};

}  // namespace

void limitName(QLineEdit* field) {
  if (field) field->setMaxLength(kNameMaxLength);
}

void limitPrice(QLineEdit* field) {
  if (!field) return;
  field->setMaxLength(kPriceMaxDigits);
  alignNumberToStart(field);
}

void alignNumberToStart(QLineEdit* field) {
  // The object name is the marker of a field already handled, so a repeated call adds no second
  // filter.
  if (!field || field->findChild<QObject*>(QStringLiteral("number-start-alignment"), Qt::FindDirectChildrenOnly))
    return;
  new NumberStartAlignment(field);
}

}  // namespace quorvi::form_limits
