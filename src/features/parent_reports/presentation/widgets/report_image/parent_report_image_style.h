#pragma once

#include "core/theme/app_text_style.h"
#include "core/widgets/icons/material_icon.h"
#include "features/parent_reports/domain/parent_report_enums.h"

#include <QColor>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <optional>

class QPainter;

namespace quorvi {

/// Material glyphs the report image draws (filled style: the bundled font
/// has no other).
namespace ParentReportImageIcons {
inline constexpr MaterialIcon autoStories{0xe666};
inline constexpr MaterialIcon groups{0xf233};
inline constexpr MaterialIcon person{0xe7fd};
inline constexpr MaterialIcon apartment{0xea40};
inline constexpr MaterialIcon star{0xe838};
inline constexpr MaterialIcon menuBook{0xea19};
inline constexpr MaterialIcon recordVoiceOver{0xe91f};
inline constexpr MaterialIcon assignment{0xe85d};
inline constexpr MaterialIcon formatQuote{0xe244};
inline constexpr MaterialIcon familyRestroom{0xf1a2};
inline constexpr MaterialIcon payments{0xef63};
inline constexpr MaterialIcon event{0xe878};
inline constexpr MaterialIcon tune{0xe429};
inline constexpr MaterialIcon howToReg{0xe174};
inline constexpr MaterialIcon check{0xe5ca};
inline constexpr MaterialIcon schedule{0xe8b5};
inline constexpr MaterialIcon close{0xe5cd};
inline constexpr MaterialIcon eventBusy{0xe615};
inline constexpr MaterialIcon helpOutline{0xe8fd};
inline constexpr MaterialIcon accessTime{0xe192};
inline constexpr MaterialIcon insights{0xf092};
inline constexpr MaterialIcon call{0xe0b0};
}  // namespace ParentReportImageIcons

/// How a card of the report image is filled, bordered and rounded.
struct ParentReportCardDecoration {
  QColor fill;
  QColor borderColor;
  qreal borderWidth = 1.0;
  qreal radius = 0.0;

  /// Fills and strokes `rect`, the border drawn inside it.
  void paint(QPainter& painter, const QRectF& rect) const;
  bool operator==(const ParentReportCardDecoration&) const = default;
};

/// Every accent-dependent colour and design-dependent measure of the report
/// image, from the accent and the chosen design only.
class ParentReportImageStyle final {
public:
  // Fixed colours of the image.
  static constexpr QRgb kDefaultAccent = 0xFF2251C7;
  static constexpr QRgb kMainText = 0xFF101828;
  static constexpr QRgb kSecondaryText = 0xFF667085;
  static constexpr QRgb kHairline = 0xFFE6EAF0;
  static constexpr QRgb kGood = 0xFF12A150;
  static constexpr QRgb kBlue = 0xFF2F6FED;
  static constexpr QRgb kAmber = 0xFFE08A00;
  static constexpr QRgb kBad = 0xFFE5484D;
  static constexpr QRgb kGrey = 0xFF8A94A6;
  static constexpr QRgb kFooterBand = 0xFFF5F7FA;

  /// `accentColorValue` is ARGB; its alpha is ignored (the accent is always
  /// opaque). Without one the default accent is used.
  [[nodiscard]] static ParentReportImageStyle of(std::optional<qint64> accentColorValue,
                                                 ParentReportTemplate reportTemplate);

  [[nodiscard]] const QColor& accent() const { return accent_; }
  [[nodiscard]] ParentReportTemplate reportTemplate() const { return template_; }
  /// Hue in degrees (0 for a grey, which has none), saturation, lightness.
  [[nodiscard]] double hue() const { return hue_; }
  [[nodiscard]] double saturation() const { return saturation_; }
  [[nodiscard]] double lightness() const { return lightness_; }

  [[nodiscard]] QColor tone() const;
  [[nodiscard]] QColor accentDeep() const;
  [[nodiscard]] QColor accentMist() const;
  [[nodiscard]] QColor topBarColor() const;

  [[nodiscard]] qreal cardRadius() const;
  [[nodiscard]] qreal topBarHeight() const;
  [[nodiscard]] qreal cardBorderWidth() const;
  [[nodiscard]] QColor cardBorderColor() const;
  [[nodiscard]] qreal iconBadgeRadius() const;

  /// White unless `color` is given.
  [[nodiscard]] ParentReportCardDecoration cardDecoration(const QColor& color = Qt::white) const;

  /// The image's text style: the card face, main text colour, line height
  /// 1.35 and weight 500 unless asked otherwise; weights above 700 drawn as 700.
  [[nodiscard]] static AppTextStyle text(double size, QColor color = QColor(kMainText), double height = 1.35,
                                         int weight = 500);

  /// The square icon tile.
  [[nodiscard]] QWidget* iconBadge(const MaterialIcon& icon, const QColor& color, QWidget* parent = nullptr) const;
  /// Badge, title taking the rest of the width, then `trailing` when given.
  [[nodiscard]] QWidget* cardHeading(const QString& title, const MaterialIcon& icon, QWidget* trailing = nullptr,
                                     QWidget* parent = nullptr) const;

  /// The score colour scale over 0 to 100.
  [[nodiscard]] static QColor scoreColor(double value);

private:
  ParentReportImageStyle(QColor accent, ParentReportTemplate reportTemplate);
  [[nodiscard]] double clampedSaturation() const;
  [[nodiscard]] QColor shade(double saturation, double lightness) const;

  QColor accent_;
  ParentReportTemplate template_;
  double hue_ = 0;
  double saturation_ = 0;
  double lightness_ = 0;
};

/// Left to right for texts made only of digits (Western or Eastern Arabic),
/// percent signs, point, slash, colon, hyphen and spaces, so "9/10" or "85%"
/// keep their reading order inside the right-to-left image; none otherwise.
[[nodiscard]] std::optional<Qt::LayoutDirection> parentReportNumericDirection(const QString& text);

/// A thin rounded progress bar filling from the start side.
class ParentReportGradientBar final : public QWidget {
public:
  ParentReportGradientBar(double value, QColor color, QWidget* parent = nullptr);

  /// Limited to 0 to 1.
  [[nodiscard]] double value() const { return value_; }
  /// The filled part in widget coordinates (empty when nothing is filled).
  [[nodiscard]] QRectF fillRect() const;
  [[nodiscard]] QSize sizeHint() const override { return {40, 6}; }
  [[nodiscard]] QSize minimumSizeHint() const override { return {0, 6}; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  double value_;
  QColor color_;
};

}  // namespace quorvi
