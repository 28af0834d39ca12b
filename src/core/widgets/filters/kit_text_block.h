#pragma once

#include "core/theme/app_text_style.h"

#include <QWidget>

#include <functional>

namespace quorvi {

class AppTheme;

/// A paragraph drawn in one text style with the style's line height (the
/// "line height 1.6" of the design, which QLabel cannot do), wrapped to the
/// width, optionally cut to a number of lines with an ellipsis. The text runs
/// from the start edge of the widget's layout direction. The style is taken
/// from the current theme on every theme change, so colours follow it.
class KitTextBlock final : public QWidget {
  Q_OBJECT
public:
  using StyleOf = std::function<AppTextStyle(const AppTheme&)>;

  KitTextBlock(StyleOf style, QWidget* parent = nullptr);

  [[nodiscard]] QString text() const { return text_; }
  void setText(const QString& text);
  /// 0: as many lines as the text needs.
  void setMaxLines(int lines);
  [[nodiscard]] int maxLines() const { return maxLines_; }
  /// Centre each line instead of starting it at the start edge.
  void setCentered(bool centered);
  void setStyleOf(StyleOf style);
  /// The style drawn now.
  [[nodiscard]] const AppTextStyle& textStyle() const { return style_; }

  /// `text` as drawn: each innermost bracketed part "(...)" set apart from
  /// the surrounding direction (a first-strong isolate), so its brackets
  /// face the right way in a line of the other script, also when the part
  /// wraps or is cut. Each line is drawn on its own, which would otherwise
  /// resolve a bracket against that line alone.
  [[nodiscard]] static QString isolateBrackets(const QString& text);

  /// The lines the text takes at `width`, after the line limit.
  [[nodiscard]] int lineCountFor(int width) const;
  /// True when the text does not fit the line limit at the current width.
  [[nodiscard]] bool isElided() const;

  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;
  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  struct Laid {
    QStringList lines;  // the visible lines, the last one elided when cut
    bool elided = false;
  };
  [[nodiscard]] Laid layoutFor(int width) const;
  [[nodiscard]] int lineHeightPx() const;
  void refreshStyle();

  StyleOf styleOf_;
  AppTextStyle style_;
  QString text_;
  int maxLines_ = 0;
  bool centered_ = false;
};

}  // namespace quorvi
