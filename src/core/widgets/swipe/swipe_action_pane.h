#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QMenu;
class QVariantAnimation;

namespace quorvi {

class GlassSlidableAction;

/// A list item whose content slides toward the start side to reveal its
/// action tiles at the end side. On a mouse desktop the same actions are
/// reached by dragging the content, and by its context menu (right click or
/// the menu key). A press on an action runs it and closes the pane; a press
/// on the content, Escape or focus leaving closes an open pane.
class SwipeActionPane : public QWidget {
  Q_OBJECT
public:
  /// Takes ownership of `content` and the actions. `extentRatio` is the share
  /// of the item's width that the open pane takes; the actions share it
  /// equally.
  SwipeActionPane(QWidget* content, const QList<GlassSlidableAction*>& actions, qreal extentRatio = 0.5,
                  QWidget* parent = nullptr);

  [[nodiscard]] QWidget* content() const { return content_; }
  [[nodiscard]] const QList<GlassSlidableAction*>& actions() const { return actions_; }
  [[nodiscard]] bool isOpen() const { return target_ > 0; }
  /// How far the content has slid, 0 (closed) to paneWidth() (open).
  [[nodiscard]] int revealed() const { return revealed_; }
  [[nodiscard]] int paneWidth() const;
  /// The context menu of the item: one entry per action, in order.
  [[nodiscard]] QMenu* buildContextMenu(QWidget* parent);

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

public Q_SLOTS:
  void open();
  void close();

Q_SIGNALS:
  void openChanged(bool open);

protected:
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void setRevealed(int px);
  void animateTo(int px);
  void place();

  QPointer<QWidget> content_;
  QWidget* actionsBox_;
  QList<GlassSlidableAction*> actions_;
  qreal extentRatio_;
  int revealed_ = 0;
  int target_ = 0;
  bool pressing_ = false;
  bool dragging_ = false;
  int pressX_ = 0;
  int pressRevealed_ = 0;
  QVariantAnimation* slide_;
};

}  // namespace quorvi
