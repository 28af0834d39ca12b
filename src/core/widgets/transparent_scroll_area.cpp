#include "core/widgets/transparent_scroll_area.h"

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

}  // namespace quorvi
