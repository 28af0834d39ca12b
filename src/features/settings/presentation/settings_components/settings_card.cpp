/*
 * Stacks rows in a layout set on the card's content widget and gives them the card's outline to
 * clip against. The constructor adds its rows through addChild, so the same null check covers both
 * ways in.
 */
#include "features/settings/presentation/settings_components/settings_card.h"

#include <QPainterPath>
#include <QVBoxLayout>

namespace quorvi {

SettingsCard::SettingsCard(const std::vector<QWidget*>& children, QWidget* parent)
    : AppCard(new QWidget, QMargins(0, 0, 0, 0), {}, parent) {
  setObjectName(QStringLiteral("SettingsCard"));
  column_ = new QVBoxLayout(child());
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  for (QWidget* c : children) addChild(c);
}

void SettingsCard::addChild(QWidget* child) {
  // Null entries are skipped, so a list may hold null for an absent row.
  if (child == nullptr) return;
  column_->addWidget(child);
}

std::vector<QWidget*> SettingsCard::rows() const {
  std::vector<QWidget*> rows;
  for (int i = 0; i < column_->count(); ++i) {
    if (QWidget* w = column_->itemAt(i)->widget()) rows.push_back(w);
  }
  return rows;
}

QPainterPath SettingsCard::clipShapeFor(const QWidget* descendant) {
  QPainterPath shape;
  const QWidget* card = descendant;
  while (card != nullptr && qobject_cast<const SettingsCard*>(card) == nullptr) card = card->parentWidget();
  if (card == nullptr) return shape;
  // For a row 56 px below the card's top left, the card's origin maps to (0, -56).
  const QPoint origin = descendant->mapFrom(card, QPoint(0, 0));
  shape.addRoundedRect(QRectF(card->rect()).translated(origin).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
  return shape;
}

}  // namespace quorvi
