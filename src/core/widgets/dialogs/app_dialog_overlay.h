#pragma once

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>

class QGraphicsOpacityEffect;
class QVariantAnimation;

namespace quorvi {

/// A modal layer over a whole top-level window: a scrim that blocks input to
/// everything below it and holds one content widget, centred or at the bottom
/// edge. Dialogs, filter sheets and bottom sheets are shown through it.
///
///   auto* overlay = AppDialogOverlay::open(this, content, {});
///   connect(overlay, &AppDialogOverlay::finished, this, [](const QVariant& r) { ... });
///   // inside the content:  AppDialogOverlay::closeEnclosing(this, value);
///
/// Escape and a tap on the scrim dismiss it (when allowed) with an invalid
/// result; Enter / Return clicks the focused push button, or else the content's
/// enabled default push button, or else, from a one-line field of the content
/// (text, number, date or choice) that gives Enter no meaning of its own, its
/// one main (primary or danger) AppButton: Enter in a form submits it.
/// `finished` is emitted exactly once; the
/// overlay deletes itself (and the content) afterwards. Overlays stack: the
/// last one opened is on top and takes the keyboard.
class AppDialogOverlay : public QWidget {
  Q_OBJECT
public:
  enum class Placement { center, bottom };

  struct Options {
    Placement placement = Placement::center;
    /// A tap on the scrim dismisses.
    bool barrierDismissible = true;
    /// Escape dismisses.
    bool escapeDismissible = true;
    /// Space kept between the window's edges and the content.
    QMargins insets = QMargins(0, 0, 0, 0);
    /// Largest content size; 0 means "the space inside the insets". A value
    /// in (0, 1] for maxHeightFactor limits the height to that share of the
    /// window's height (applied after maxHeight).
    int maxWidth = 0;
    int maxHeight = 0;
    double maxHeightFactor = 0.0;
    /// Stretch the content to the maximum width / height instead of its size
    /// hint.
    bool fillWidth = false;
    bool fillHeight = false;
    /// The scrim colour; invalid means the theme's dialog barrier.
    QColor barrierColor;
    /// Whether to play the fade-in of the scrim (reduce-motion turns it off).
    bool animate = true;
    /// When set, a close the user asks for (Escape, a tap on the scrim, a
    /// sheet dragged down) calls this instead of closing, and the content
    /// decides: it closes with dismiss() when it lets the overlay go (a form
    /// with unsaved changes asks first).
    std::function<void()> onDismissRequest;
  };

  /// Shows `content` over the window of `context` and returns the overlay
  /// (owned by that window). Takes ownership of `content`.
  static AppDialogOverlay* open(QWidget* context, QWidget* content, const Options& options);
  static AppDialogOverlay* open(QWidget* context, QWidget* content) {
    return open(context, content, Options{});
  }

  /// The overlay that holds `widget`, or null.
  [[nodiscard]] static AppDialogOverlay* enclosing(const QWidget* widget);
  /// Dismisses the overlay that holds `widget` with `result`; false when none.
  static bool closeEnclosing(const QWidget* widget, const QVariant& result = {});
  /// The topmost open overlay of `context`'s window, or null.
  [[nodiscard]] static AppDialogOverlay* topmost(const QWidget* context);

  [[nodiscard]] QWidget* content() const { return content_; }
  [[nodiscard]] const Options& options() const { return options_; }
  ~AppDialogOverlay() override;
  [[nodiscard]] bool isFinished() const { return finished_; }
  /// The rectangle the content occupies, in the overlay's coordinates.
  [[nodiscard]] QRect contentGeometry() const;
  /// Moves the content down by `dy` from its place (a sheet sliding in or
  /// being dragged).
  void setContentOffset(int dy);
  [[nodiscard]] int contentOffset() const { return contentOffset_; }
  /// The scrim's opacity factor in [0, 1].
  void setScrimOpacity(double opacity);

public Q_SLOTS:
  /// Closes with `result`; later calls do nothing.
  void dismiss(const QVariant& result = {});
  /// What a tap on the scrim does: dismiss when allowed.
  void dismissByBarrier();
  /// A close asked for by the user: the dismiss-request handler when there
  /// is one, else dismiss().
  void requestDismiss();

Q_SIGNALS:
  /// Once, with the result given to dismiss (invalid for Escape / scrim).
  void finished(const QVariant& result);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;

private:
  AppDialogOverlay(QWidget* window, QWidget* content, const Options& options);
  void relayout();
  bool activateDefault();

  QPointer<QWidget> window_;
  QPointer<QWidget> content_;
  // The widget that had the keyboard when the current Enter began.
  QPointer<QWidget> enterSource_;
  QPointer<QWidget> previousFocus_;
  QMetaObject::Connection focusFollower_;
  Options options_;
  bool finished_ = false;
  bool pressOnBarrier_ = false;
  double scrimOpacity_ = 1.0;
  int contentOffset_ = 0;
  QVariantAnimation* fade_ = nullptr;
};

}  // namespace quorvi
