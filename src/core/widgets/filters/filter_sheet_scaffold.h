#pragma once

#include "core/widgets/illustrations/quorvi_icon.h"

#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class QPushButton;
class QScrollArea;

namespace quorvi {

class AppDialogOverlay;
class KitIconButton;
class KitTextBlock;
class KitTextButton;

/// The header row of a filter sheet: an optional drag handle, the glyph, the
/// title over an optional subtitle, the reset action (only when both its
/// label and its action are given) and the close button, which closes the
/// enclosing sheet with no result.
class FilterSheetHeader final : public QWidget {
  Q_OBJECT
public:
  struct Config {
    QString title;
    QString subtitle;
    bool showHandle = false;
    QuorviGlyph glyph = QuorviGlyph::filter;
    QString resetLabel;
    std::function<void()> onReset;
  };

  explicit FilterSheetHeader(Config config, QWidget* parent = nullptr);

  [[nodiscard]] QString title() const;
  [[nodiscard]] QString subtitle() const;
  void setSubtitle(const QString& subtitle);
  /// Screens pass no reset action while no filter is active.
  void setReset(const QString& label, std::function<void()> onReset);
  /// Null while the reset action is hidden.
  [[nodiscard]] KitTextButton* resetButton() const;
  [[nodiscard]] KitIconButton* closeButton() const { return close_; }

  static constexpr int kHandleWidth = 36;
  static constexpr int kHandleHeight = 4;
  static constexpr int kGlyphSize = 30;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void refreshReset();

  Config config_;
  KitTextBlock* title_ = nullptr;
  KitTextBlock* subtitle_ = nullptr;
  KitTextButton* reset_ = nullptr;
  KitIconButton* close_ = nullptr;
};

/// The frame of every filter sheet: a rounded card holding the header (no
/// handle), the content (scrolling when taller than the room) and the main
/// button, which is disabled without `onApply` and is the sheet's default
/// action (Enter).
class FilterSheetScaffold final : public QWidget {
  Q_OBJECT
public:
  struct Config {
    QString title;
    QString subtitle;
    QuorviGlyph glyph = QuorviGlyph::filter;
    QWidget* child = nullptr;
    QString resetLabel;
    std::function<void()> onReset;
    QString applyLabel;
    std::function<void()> onApply;
  };

  explicit FilterSheetScaffold(Config config, QWidget* parent = nullptr);

  [[nodiscard]] FilterSheetHeader* header() const { return header_; }
  [[nodiscard]] QPushButton* applyButton() const { return apply_; }
  [[nodiscard]] QWidget* child() const { return child_; }
  void setApply(const QString& label, std::function<void()> onApply);

  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;
  [[nodiscard]] QSize sizeHint() const override;

  static constexpr int kRadius = 24;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  FilterSheetHeader* header_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QWidget* child_ = nullptr;
  QPushButton* apply_ = nullptr;
  std::function<void()> onApply_;
};

namespace filter_sheet_detail {
AppDialogOverlay* open(QWidget* context, QWidget* content,
                       std::function<void(const QVariant&)> finished);
bool close(const QWidget* content, const QVariant& value);
}  // namespace filter_sheet_detail

/// Opens a filter sheet as a centred modal dialog over the window of
/// `context`: transparent, at most 460 x 680, holding what `builder` makes
/// (normally a FilterSheetScaffold). The content closes it with a value by
/// `closeAppFilterSheet(widget, value)`; a tap outside, Escape or the
/// header's close button closes it with none. `done` runs once, with the
/// value or with nothing.
template <class T>
AppDialogOverlay* showAppFilterSheet(QWidget* context, const std::function<QWidget*()>& builder,
                                     std::function<void(std::optional<T>)> done) {
  return filter_sheet_detail::open(context, builder(), [done = std::move(done)](const QVariant& v) {
    if (!done) return;
    if (v.isValid() && v.canConvert<T>()) done(v.value<T>());
    else done(std::nullopt);
  });
}

/// A sheet that acts on the screen's state holder directly and returns no
/// value; `onClosed` runs once when it closes.
AppDialogOverlay* showAppFilterSheet(QWidget* context, const std::function<QWidget*()>& builder,
                                     std::function<void()> onClosed = {});

/// Closes the filter sheet holding `content` with `value`.
template <class T>
bool closeAppFilterSheet(const QWidget* content, const T& value) {
  return filter_sheet_detail::close(content, QVariant::fromValue(value));
}

}  // namespace quorvi
