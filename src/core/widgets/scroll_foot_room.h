#pragma once

#include <QObject>
#include <QPointer>

class QBoxLayout;
class QScrollArea;
class QSpacerItem;
class QWidget;

namespace quorvi {

/// Keeps room free at the foot of the column a scroll area shows (a space
/// it adds at the end of `column`, the layout of the area's widget or of a
/// part of it), so that its last part can be scrolled clear of the window's
/// foot or of the floating button a page holds over it. The room is there
/// only while the column reaches down to where the button lies (past the
/// viewport without one): while it ends above, the room would be blank
/// space under a scroll bar of its own.
class ScrollFootRoom final : public QObject {
public:
  /// Owned by `area`.
  ScrollFootRoom(QScrollArea& area, QBoxLayout& column, int room, QWidget* floating = nullptr);

  /// The button floating over the area, or none.
  void setFloating(QWidget* floating);

  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void fit();

  QPointer<QScrollArea> area_;
  QPointer<QBoxLayout> column_;
  QPointer<QWidget> floating_;
  QSpacerItem* foot_ = nullptr;  // owned by the column
  int room_;
  bool fitting_ = false;
};

/// A ScrollFootRoom for `area`.
ScrollFootRoom* keepScrollFootRoom(QScrollArea& area, QBoxLayout& column, int room, QWidget* floating = nullptr);

}  // namespace quorvi
