#pragma once

#include <QLayout>
#include <QWidget>

namespace quorvi {

/// Puts `next` in the place of `body` (or adds it first). The old body
/// leaves the tree at once, as a tap inside it may still be running, and is
/// deleted later.
inline void swapGroupPaymentCardsBody(QLayout* layout, QWidget*& body, QWidget* next) {
  if (body) {
    delete layout->replaceWidget(body, next);
    body->hide();
    body->setParent(nullptr);
    body->deleteLater();
  } else {
    layout->addWidget(next);
  }
  body = next;
}

}  // namespace quorvi
