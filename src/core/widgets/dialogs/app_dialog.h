#pragma once

#include "core/theme/themed_color.h"

#include "core/widgets/icons/material_icon.h"

#include <QColor>
#include <QFuture>
#include <QList>
#include <QPointer>
#include <QWidget>

class QScrollArea;
class QVBoxLayout;

namespace quorvi {

class AppDialogOverlay;
class StyledText;

/// The coloured icon badge at the top of a dialog: a soft disc ringed in the
/// accent holding a gradient disc with the icon in white. On first show it
/// fades in over 200 ms and grows from 60 % over 380 ms (ease-out-back).
class AppDialogIconBadge : public QWidget {
  Q_OBJECT
public:
  AppDialogIconBadge(const MaterialIcon& icon, ThemedColor accent, QWidget* parent = nullptr);

  [[nodiscard]] const MaterialIcon& icon() const { return icon_; }
  [[nodiscard]] QColor accent() const { return accent_.now(); }
  [[nodiscard]] qreal opacity() const { return opacity_; }
  [[nodiscard]] qreal scale() const { return scale_; }

  static constexpr int kSize = 72;
  static constexpr int kPadding = 7;

protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void setProgress(int elapsedMs);

  MaterialIcon icon_;
  ThemedColor accent_;
  qreal opacity_ = 1.0;
  qreal scale_ = 1.0;
  bool played_ = false;
};

/// The one look of the application's modal dialogs: a rounded card with an
/// icon badge, a centred title, free content and the actions. One or two
/// actions stand in a row in the given order (the first at the start side);
/// three or more stand in a column, the last on top.
///
/// Shown through `AppDialog::show`, which puts it over the window as a modal
/// overlay (tap outside or Escape closes it with an invalid result); the
/// actions close it with `AppDialog::closeWith(widgetInside, result)`. The
/// dialog covers the window (so the card's shadow has room) and keeps its
/// card centred, 24 px from the sides and 32 px from the top and bottom.
/// Only the content scrolls: the actions stay in view at the card's foot.
class AppDialog : public QWidget {
  Q_OBJECT
public:
  /// `accent` given as a plain colour follows a light or dark switch as the
  /// role it is; a fixed one (ThemedColor::fixed) stays.
  AppDialog(const MaterialIcon& icon, ThemedColor accent, const QString& title, QWidget* content,
            const QList<QWidget*>& actions, QWidget* parent = nullptr);

  /// Shows `dialog` over the window of `context` (playing its entrance) and
  /// returns the overlay; `finished` of the overlay gives the result.
  /// Without `escapeDismissible` only the dialog's own actions close it.
  static AppDialogOverlay* show(QWidget* context, AppDialog* dialog, bool barrierDismissible = true,
                                bool escapeDismissible = true);
  /// Shows `dialog` as `show` does and answers true only when it closes with
  /// the result true; any other close (Escape, a tap outside when allowed,
  /// the window going) answers false. Completes exactly once.
  static QFuture<bool> showForAnswer(QWidget* context, AppDialog* dialog, bool barrierDismissible = true);
  /// Closes the dialog holding `widget` with `result`.
  static bool closeWith(const QWidget* widget, const QVariant& result);

  [[nodiscard]] AppDialogIconBadge* badge() const { return badge_; }
  [[nodiscard]] StyledText* titleText() const { return title_; }
  [[nodiscard]] QWidget* content() const { return content_; }
  [[nodiscard]] const QList<QWidget*>& actions() const { return actions_; }
  /// The widget holding the actions; null without actions.
  [[nodiscard]] QWidget* actionsBox() const { return actionsBox_; }
  [[nodiscard]] QScrollArea* scrollArea() const { return scroll_; }
  /// The card's rectangle in the dialog's coordinates.
  [[nodiscard]] QRect cardRect() const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;
  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;

  static constexpr int kMarginH = 24;
  static constexpr int kMarginV = 32;
  static constexpr int kMaxCardWidth = 440;
  static constexpr int kRadius = 28;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  void placeCard();

  ThemedColor accent_;
  QRect card_;
  bool pressOutside_ = false;
  AppDialogIconBadge* badge_ = nullptr;
  StyledText* title_ = nullptr;
  QPointer<QWidget> content_;
  QList<QWidget*> actions_;
  QWidget* actionsBox_ = nullptr;
  QWidget* actionsArea_ = nullptr;
  QWidget* body_ = nullptr;
  QScrollArea* scroll_ = nullptr;
};

}  // namespace quorvi
