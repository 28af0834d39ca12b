#pragma once

#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace quorvi {

/// One millimetre in typographic points and back.
inline constexpr double kCardPtPerMm = 72.0 / 25.4;
inline constexpr double kCardMmPerPt = 25.4 / 72.0;

/// A rectangle in millimetres from the card's top-left corner.
struct CardRect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  /// The same rectangle seen in the mirror image of a card `cardWidth` wide.
  [[nodiscard]] CardRect mirrored(double cardWidth) const { return {cardWidth - x - width, y, width, height}; }
  /// "CardRect(x, y, width, height)", each value in its shortest round-trip
  /// form, whole numbers with ".0".
  [[nodiscard]] QString toString() const;

  friend bool operator==(const CardRect&, const CardRect&) = default;
};

/// A linear gradient; begin and end are in alignment units of the node's
/// rectangle (-1 left or top edge, 0 centre, 1 right or bottom edge).
struct CardGradient {
  std::vector<quint32> colors;
  double beginX = 0;
  double beginY = 0;
  double endX = 0;
  double endY = 0;

  [[nodiscard]] CardGradient mirrored() const { return {colors, -beginX, beginY, -endX, endY}; }
  friend bool operator==(const CardGradient&, const CardGradient&) = default;
};

enum class CardWeight { regular, semibold, bold };
/// Absolute sides, not relative to the reading direction.
enum class CardAlign { left, center, right };
enum class CardVAlign { top, center, bottom };
enum class CardImageSlot { studentPhoto, brandLogo };

struct CardBoxNode {
  CardRect rect;
  double rotationDeg = 0;
  std::optional<quint32> color;
  std::optional<CardGradient> gradient;
  double radius = 0;
  bool circle = false;
  std::optional<quint32> borderColor;
  double borderWidth = 0;

  [[nodiscard]] CardBoxNode mirrored(double cardWidth) const;
  friend bool operator==(const CardBoxNode&, const CardBoxNode&) = default;
};

struct CardTextNode {
  CardRect rect;
  double rotationDeg = 0;
  QString text;
  double sizePt = 6;
  std::optional<double> minPt;
  CardWeight weight = CardWeight::regular;
  quint32 color = 0xFF0F172A;
  CardAlign align = CardAlign::right;
  CardVAlign vAlign = CardVAlign::top;
  int maxLines = 1;
  bool ltr = false;
  double letterSpacing = 0;

  [[nodiscard]] CardTextNode mirrored(double cardWidth) const;
  /// The size both renderers use: an estimate of what fits the rectangle
  /// (no measuring), so screen and paper agree.
  [[nodiscard]] double effectiveSizePt() const;
  friend bool operator==(const CardTextNode&, const CardTextNode&) = default;
};

struct CardImageNode {
  CardRect rect;
  double rotationDeg = 0;
  CardImageSlot slot = CardImageSlot::studentPhoto;
  double radius = 0;
  bool circle = false;
  bool contain = false;
  quint32 background = 0xFFFFFFFF;

  [[nodiscard]] CardImageNode mirrored(double cardWidth) const;
  friend bool operator==(const CardImageNode&, const CardImageNode&) = default;
};

struct CardQrNode {
  CardRect rect;
  double rotationDeg = 0;
  QString data;
  quint32 color = 0xFF0F172A;

  [[nodiscard]] CardQrNode mirrored(double cardWidth) const;
  friend bool operator==(const CardQrNode&, const CardQrNode&) = default;
};

struct CardBarcodeNode {
  CardRect rect;
  double rotationDeg = 0;
  QString data;
  quint32 color = 0xFF0F172A;

  [[nodiscard]] CardBarcodeNode mirrored(double cardWidth) const;
  friend bool operator==(const CardBarcodeNode&, const CardBarcodeNode&) = default;
};

struct CardSvgNode {
  CardRect rect;
  double rotationDeg = 0;
  QString svg;
  bool flipWhenMirrored = true;

  [[nodiscard]] CardSvgNode mirrored(double cardWidth) const;
  /// The same drawing flipped left to right: its body wrapped in a group
  /// that mirrors it across the view box; unchanged without a "0 0" view box.
  [[nodiscard]] static QString flipHorizontally(const QString& svg);
  friend bool operator==(const CardSvgNode&, const CardSvgNode&) = default;
};

/// One positioned element of a card side; the renderers draw by the kind.
using CardNode = std::variant<CardBoxNode, CardTextNode, CardImageNode, CardQrNode, CardBarcodeNode, CardSvgNode>;

/// The node's rectangle and rotation, whatever its kind.
[[nodiscard]] const CardRect& cardNodeRect(const CardNode& node);
[[nodiscard]] double cardNodeRotation(const CardNode& node);
[[nodiscard]] CardNode mirroredNode(const CardNode& node, double cardWidth);

/// One side of one card in millimetres. A value: nothing changes it after
/// the canvas built it.
struct CardScene {
  double widthMm = 85.6;
  double heightMm = 53.98;
  quint32 background = 0xFFFFFFFF;
  double cornerRadiusMm = 3.18;
  /// In painting order, the first at the bottom.
  std::vector<CardNode> nodes;
  /// True in the designs' own right-to-left arrangement (Arabic cards).
  bool rtl = true;

  [[nodiscard]] CardScene mirrored() const;
  friend bool operator==(const CardScene&, const CardScene&) = default;
};

}  // namespace quorvi
