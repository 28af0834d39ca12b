#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QTextOption>
#include <QWidget>

#include <functional>

namespace quorvi {

/// A text drawn in a type role of the theme: its font and colour are asked
/// afresh at every paint (so theme and language changes follow at once), it
/// keeps to `maxLines` (the last one cut with an ellipsis), and its line
/// height is the font size times `heightFactor`. Aligned to the start of the
/// layout direction unless told otherwise.
class StyledText : public QWidget {
  Q_OBJECT
public:
  using FontFn = std::function<QFont()>;
  using ColorFn = std::function<QColor()>;

  StyledText(QString text, FontFn font, ColorFn color, QWidget* parent = nullptr);

  [[nodiscard]] const QString& text() const { return text_; }
  void setText(const QString& text);
  void setFontFn(FontFn font);
  void setColorFn(ColorFn color);
  /// 0 for no limit. Default 1.
  void setMaxLines(int lines);
  [[nodiscard]] int maxLines() const { return maxLines_; }
  /// Line height as a factor of the font's pixel size; 0 for the font's own.
  void setHeightFactor(qreal factor);
  /// Qt::AlignLeading (default), Qt::AlignHCenter or Qt::AlignTrailing.
  void setHorizontalAlignment(Qt::Alignment alignment);
  /// The text always laid out left to right (technical details).
  void setForceLeftToRight(bool ltr);

  [[nodiscard]] QFont currentFont() const { return fontFn_ ? fontFn_() : font(); }
  [[nodiscard]] QColor currentColor() const;
  /// The lines as drawn at the current width, each already elided.
  [[nodiscard]] QStringList shownLines() const;
  [[nodiscard]] bool isElided() const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;
  [[nodiscard]] bool hasHeightForWidth() const override { return maxLines_ != 1; }
  [[nodiscard]] int heightForWidth(int width) const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  [[nodiscard]] qreal lineHeight() const;
  [[nodiscard]] QStringList layoutLines(qreal width) const;
  [[nodiscard]] QStringList shapeLines(const QFont& font, const QFontMetricsF& fm, qreal width) const;
  [[nodiscard]] QTextOption wrapOption() const;
  struct WrapMeasure {
    int lines;
    qreal widest;
  };
  /// The lines the text wraps into at `width`, and the widest of them.
  [[nodiscard]] WrapMeasure measureWrap(qreal width) const;
  [[nodiscard]] int preferredWidth() const;
  /// Whether the kept shapes were made for `font` and the direction the
  /// text has now; when not, they are dropped and made for these.
  bool keepShapesFor(const QFont& font) const;
  void dropShapes();

  QString text_;
  FontFn fontFn_;
  ColorFn colorFn_;
  int maxLines_ = 1;
  qreal heightFactor_ = 0;
  Qt::Alignment alignment_ = Qt::AlignLeading;
  bool forceLtr_ = false;

  // Shaping the text is the dear part of a layout pass, and a pass asks
  // the same widths several times: the last widths' lines and the
  // preferred width are kept until the text, its font or its direction
  // change.
  struct LinesAt {
    qreal width;
    QStringList lines;
  };
  mutable bool shapesKept_ = false;
  mutable QFont shapedFont_;
  mutable Qt::LayoutDirection shapedDirection_ = Qt::LeftToRight;
  mutable QList<LinesAt> linesAt_;
  mutable int preferredWidth_ = -1;
};

}  // namespace quorvi
