#include "core/widgets/transparent_scroll_area.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>

namespace quorvi {

namespace {

// Qt reads a scroll area's size hint from its content once, when the
// content is set, and never again: a form that grows after it opened (a
// part shown, the look applied) is laid out at its first height, and a
// sheet sized to it scrolls what it had the room to show. This one reads
// the content's hint each time, as Qt's first reading does, and tells its
// holders when the content's layout changes.
class FollowingScrollArea final : public QScrollArea {
public:
  using QScrollArea::QScrollArea;

  [[nodiscard]] QSize sizeHint() const override {
    const int frame = 2 * frameWidth();
    const int line = fontMetrics().height();
    QSize size(frame, frame);
    if (QWidget* content = widget()) size += widgetResizable() ? content->sizeHint() : content->size();
    else size += QSize(12 * line, 8 * line);
    if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn) size.rwidth() += verticalScrollBar()->sizeHint().width();
    if (horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
      size.rheight() += horizontalScrollBar()->sizeHint().height();
    return size.boundedTo(QSize(36 * line, 24 * line));
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == widget() && event->type() == QEvent::LayoutRequest) updateGeometry();
    return QScrollArea::eventFilter(watched, event);
  }
};

}  // namespace

QScrollArea* transparentScrollArea(QWidget* content, QWidget* parent) {
  auto* scroll = new FollowingScrollArea(parent);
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
