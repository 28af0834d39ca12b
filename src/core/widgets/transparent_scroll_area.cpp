#include "core/widgets/transparent_scroll_area.h"

#include <QHBoxLayout>
#include <QScrollArea>

namespace quorvi {

QScrollArea* transparentScrollArea(QWidget* content, QWidget* parent) {
  auto* scroll = new QScrollArea(parent);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;border:none}"));
  scroll->viewport()->setAutoFillBackground(false);
  scroll->setWidget(content);
  content->setAutoFillBackground(false);
  content->setAttribute(Qt::WA_TranslucentBackground);
  return scroll;
}

QScrollArea* centredScrollPage(QWidget* content, int maxWidth, QWidget* parent) {
  auto* holder = new QWidget;
  auto* row = new QHBoxLayout(holder);
  row->setContentsMargins(16, 12, 16, 24);
  // The side stretches take what the capped content leaves.
  content->setMaximumWidth(maxWidth);
  content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  row->addStretch(1);
  row->addWidget(content, 1000);
  row->addStretch(1);
  auto* scroll = new QScrollArea(parent);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  holder->setAutoFillBackground(false);
  scroll->setWidget(holder);
  return scroll;
}

}  // namespace quorvi
