#include "core/widgets/buttons/enter_activates_button.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

namespace quorvi {

void EnterActivatesButton::install() {
  static QPointer<EnterActivatesButton> installed;
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr || installed) return;
  installed = new EnterActivatesButton(app);
  app->installEventFilter(installed);
}

bool EnterActivatesButton::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
  if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  auto* button = qobject_cast<QAbstractButton*>(watched);
  // Only the button that has the keyboard: a key travelling up from a
  // child is not meant for it.
  if (button == nullptr || !button->hasFocus()) return false;
  if (!button->isEnabled() || !button->isVisible()) return true;
  if (!key->isAutoRepeat()) button->click();
  return true;
}

}  // namespace quorvi
