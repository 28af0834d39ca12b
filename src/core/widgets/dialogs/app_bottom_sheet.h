#pragma once

// Complete type: overlay() converts the QPointer inline.
#include "core/widgets/dialogs/app_dialog_overlay.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;
class QVariantAnimation;

namespace quorvi {

/// A modal bottom sheet: a panel rising from the window's bottom edge with
/// the theme's sheet background and 24 px rounded top corners, holding one
/// content widget. Shown through AppDialogOverlay, so it is modal over the
/// whole window.
///
///   auto* sheet = AppBottomSheet::show(this, content, {.showDragHandle = true});
///   connect(sheet, &AppBottomSheet::finished, this, [](const QVariant& r) { ... });
///   // inside the content:  AppBottomSheet::closeEnclosing(this, value);
///
/// When dismissible, a tap outside it, Escape, or dragging it down by more than
/// a third of its height (or flinging it down) closes it with an invalid
/// result. `finished` is emitted exactly once.
class AppBottomSheet : public QWidget {
  Q_OBJECT
public:
  /// A sheet the user resizes by dragging: its height is a share of the
  /// window's, starting at `initial` and held between `min` and `max`.
  /// Dragged further down than `min` it moves down and, past a third of its
  /// smallest height, closes like any dismissible sheet.
  struct DragExtents {
    double initial = 0.5;
    double min = 0.25;
    double max = 1.0;
    friend bool operator==(const DragExtents&, const DragExtents&) = default;
  };

  struct Options {
    /// Draws the 36 × 4 handle at the top (8 px above it).
    bool showDragHandle = false;
    /// Tap outside, Escape and dragging down close the sheet.
    bool isDismissible = true;
    /// With isDismissible, whether a tap outside closes it too (Escape and
    /// dragging still do when this is off).
    bool barrierDismissible = true;
    /// Largest width; 0 for the full window width.
    int maxWidth = 0;
    /// Largest height as a share of the window's height. A scroll-controlled
    /// sheet may take up to the full height (1.0); the default keeps the
    /// toolkit's 9/16.
    double maxHeightFactor = 9.0 / 16.0;
    /// Take the full allowed height instead of the content's height.
    bool fillHeight = false;
    /// When set, the sheet's height follows these shares of the window's
    /// height instead of the content's (maxHeightFactor and fillHeight are
    /// then not used).
    std::optional<DragExtents> dragExtents;
    /// Paint no sheet background (the content paints its own surface).
    bool transparentBackground = false;
    /// Slide in from the bottom (reduce-motion turns it off).
    bool animate = true;
    /// When set, a close the user asks for (a tap outside, Escape, dragging
    /// down) calls this instead of closing; the content closes the sheet
    /// itself when it agrees (dismiss()). A dragged sheet springs back first.
    std::function<void()> onDismissRequest;
  };

  /// Shows `content` in a sheet over the window of `context`. Takes ownership
  /// of `content`; the sheet deletes itself after `finished`.
  static AppBottomSheet* show(QWidget* context, QWidget* content, const Options& options);
  static AppBottomSheet* show(QWidget* context, QWidget* content) {
    return show(context, content, Options{});
  }

  /// The sheet that holds `widget`, or null.
  [[nodiscard]] static AppBottomSheet* enclosing(const QWidget* widget);
  /// Closes the sheet (or any overlay) that holds `widget` with `result`.
  static bool closeEnclosing(const QWidget* widget, const QVariant& result = {});

  [[nodiscard]] QWidget* content() const { return content_; }
  [[nodiscard]] AppDialogOverlay* overlay() const { return overlay_; }
  [[nodiscard]] const Options& options() const { return options_; }
  /// The sheet's current share of the window's height with drag extents;
  /// 0 without them.
  [[nodiscard]] double extent() const { return extent_; }

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;
  [[nodiscard]] bool hasHeightForWidth() const override;
  [[nodiscard]] int heightForWidth(int width) const override;

  static constexpr int kTopRadius = 24;
  static constexpr int kHandleWidth = 36;
  static constexpr int kHandleHeight = 4;
  static constexpr int kHandleTopGap = 8;

public Q_SLOTS:
  void dismiss(const QVariant& result = {});

Q_SIGNALS:
  void finished(const QVariant& result);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;

private:
  AppBottomSheet(QWidget* content, const Options& options);
  [[nodiscard]] int handleAreaHeight() const;
  [[nodiscard]] int windowHeight() const;
  [[nodiscard]] int extentHeight(double extent) const;
  /// What the content's scroll areas keep out of their size hints.
  [[nodiscard]] int scrollHeldBack() const;

  QPointer<QWidget> content_;
  QPointer<AppDialogOverlay> overlay_;
  Options options_;
  QVBoxLayout* layout_ = nullptr;
  bool dragging_ = false;
  int dragStartY_ = 0;
  int dragOffset_ = 0;
  qint64 dragStartMs_ = 0;
  double extent_ = 0.0;
  double dragStartExtent_ = 0.0;
};

}  // namespace quorvi
