#pragma once

#include "core/theme/app_theme.h"

#include <QProxyStyle>

namespace quorvi {

/// The widget style of the theme, over Fusion: draws what a style sheet
/// cannot (check boxes, radio buttons, switches, chevrons, the tab bar's
/// divider), sets the metrics and hints of a calm Material look, and makes
/// popups (menus, combo-box lists, tool tips) translucent so their rounded
/// corners show. Shapes and colours of boxes come from AppStyleSheet.
class AppStyle final : public QProxyStyle {
  Q_OBJECT

public:
  explicit AppStyle(AppTheme theme);

  void setTheme(const AppTheme& theme) { theme_ = theme; }
  [[nodiscard]] const AppTheme& theme() const { return theme_; }

  [[nodiscard]] QPalette standardPalette() const override;
  void polish(QWidget* widget) override;
  void polish(QPalette& palette) override;
  using QProxyStyle::polish;

  [[nodiscard]] int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                                const QWidget* widget = nullptr) const override;
  [[nodiscard]] int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                              const QWidget* widget = nullptr,
                              QStyleHintReturn* returnData = nullptr) const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget = nullptr) const override;
  [[nodiscard]] QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                     SubControl subControl,
                                     const QWidget* widget = nullptr) const override;
  [[nodiscard]] QSize sizeFromContents(ContentsType type, const QStyleOption* option,
                                       const QSize& contentsSize,
                                       const QWidget* widget = nullptr) const override;

private:
  void drawCheckBox(const QStyleOption* option, QPainter* painter) const;
  void drawSwitch(const QStyleOption* option, QPainter* painter) const;
  void drawRadio(const QStyleOption* option, QPainter* painter) const;
  /// The outlined, filled box of an input field, in the state of `option`.
  void drawFieldBox(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
  /// Height of a single-line field whose text is in `widget`'s font.
  [[nodiscard]] int fieldHeight(const QWidget* widget) const;
  void drawChevron(PrimitiveElement element, const QStyleOption* option, QPainter* painter) const;

  AppTheme theme_;
};

}  // namespace quorvi
