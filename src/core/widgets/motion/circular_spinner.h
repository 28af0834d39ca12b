#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

namespace quorvi {

/// An indeterminate circular progress mark: an arc that turns and grows and
/// shrinks over an optional track, as the toolkit's standard spinner does.
/// Without explicit colours it uses the theme's progress colours (primary on
/// primary at 12 %).
class CircularSpinner : public QWidget {
  Q_OBJECT
public:
  /// The toolkit's standard size and stroke.
  static constexpr qreal kStandardSize = 36;
  static constexpr qreal kStandardStroke = 4;

  explicit CircularSpinner(qreal size = kStandardSize, qreal strokeWidth = kStandardStroke,
                           QWidget* parent = nullptr);

  /// Fixed colours (an invalid track draws none); invalid colour = theme.
  void setColors(QColor indicator, QColor track);
  [[nodiscard]] QColor indicatorColor() const;
  [[nodiscard]] QColor trackColor() const;
  [[nodiscard]] qreal spinnerSize() const { return size_; }
  [[nodiscard]] qreal strokeWidth() const { return stroke_; }
  [[nodiscard]] bool isSpinning() const;

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  qreal size_;
  qreal stroke_;
  QColor indicator_;
  QColor track_;
  bool themed_ = true;
  // Starts a little into the cycle, so a still frame shows an arc.
  qreal t_ = 0.2;
  QVariantAnimation* clock_;
};

}  // namespace quorvi
