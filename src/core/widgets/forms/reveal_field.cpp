#include "core/widgets/forms/reveal_field.h"

#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QWidget>

namespace quorvi {

namespace {

constexpr int kRevealMargin = 48;

void revealNow(QWidget* field, QWidget* alsoShow) {
  for (QWidget* w = field->parentWidget(); w != nullptr; w = w->parentWidget()) {
    auto* scroll = qobject_cast<QScrollArea*>(w);
    if (scroll == nullptr || scroll->widget() == nullptr || !scroll->widget()->isAncestorOf(field)) continue;
    // The field first, then its message: the message, which says what is
    // wrong, wins when both do not fit.
    scroll->ensureWidgetVisible(field, kRevealMargin, kRevealMargin);
    if (alsoShow != nullptr && alsoShow->isVisible() && scroll->widget()->isAncestorOf(alsoShow))
      scroll->ensureWidgetVisible(alsoShow, kRevealMargin, kRevealMargin);
  }
  if (field->focusPolicy() != Qt::NoFocus) field->setFocus(Qt::OtherFocusReason);
}

}  // namespace

void revealFieldInError(QWidget* field, QWidget* alsoShow) {
  if (field == nullptr) return;
  revealNow(field, alsoShow);
  QPointer<QWidget> f(field);
  QPointer<QWidget> also(alsoShow);
  QTimer::singleShot(0, field, [f, also] {
    if (f) revealNow(f, also);
  });
}

}  // namespace quorvi
