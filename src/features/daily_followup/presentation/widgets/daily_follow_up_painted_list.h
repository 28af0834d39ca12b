#pragma once

#include <QEvent>
#include <QListView>
#include <QScrollBar>

namespace quorvi {

/// The frame of the follow-up lists whose rows a delegate paints: no
/// selection or editing, smooth scrolling on a transparent ground, rows laid
/// out again when the language, direction or palette changes.
class DailyFollowUpPaintedList : public QListView {
public:
  explicit DailyFollowUpPaintedList(QWidget* parent = nullptr) : QListView(parent) {
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalScrollBar()->setSingleStep(24);
    setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    setResizeMode(QListView::Adjust);
  }

protected:
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LayoutDirectionChange ||
        event->type() == QEvent::PaletteChange) {
      scheduleDelayedItemsLayout();
      viewport()->update();
    }
    QListView::changeEvent(event);
  }
};

}  // namespace quorvi
