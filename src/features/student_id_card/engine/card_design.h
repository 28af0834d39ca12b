#pragma once

// Offered for reuse by other features.

#include "features/student_id_card/engine/card_canvas.h"
#include "features/student_id_card/engine/card_content.h"
#include "features/student_id_card/engine/card_font.h"
#include "features/student_id_card/engine/card_scene.h"

#include <QString>

#include <array>
#include <optional>

namespace quorvi {

class CardDesign;

/// The drawing of one design; implementations are stateless.
class CardDesignBuilder {
public:
  virtual ~CardDesignBuilder() = default;
  /// An empty white canvas of the design's size.
  [[nodiscard]] CardCanvas newCanvas(const CardDesign& design) const;
  virtual void front(CardCanvas& canvas, const CardContent& content, const CardStyle& style) const = 0;
  virtual void back(CardCanvas& canvas, const CardContent& content, const CardStyle& style) const = 0;
};

/// The ten card designs, in the order they are offered.
class CardDesign {
public:
  enum Value { horizon, chalkboard, notebook, geometry, orbit, classPass, academy, portraitId, journey, pure };

  constexpr CardDesign(Value value) : value_(value) {}  // NOLINT(google-explicit-constructor)
  constexpr operator Value() const { return value_; }  // NOLINT(google-explicit-constructor)

  [[nodiscard]] static const std::array<CardDesign, 10>& values();
  /// A stored key, trimmed, with the keys of earlier versions; horizon for
  /// none or an unknown key.
  [[nodiscard]] static CardDesign fromKey(const std::optional<QString>& key);

  [[nodiscard]] QString key() const;
  [[nodiscard]] QString nameAr() const;
  [[nodiscard]] QString nameEn() const;
  [[nodiscard]] quint32 accent() const;
  /// Whether the teacher's accent colour applies.
  [[nodiscard]] bool accentEditable() const;
  [[nodiscard]] CardFont font() const;
  [[nodiscard]] bool portrait() const;
  [[nodiscard]] double widthMm() const { return portrait() ? kCardShortMm : kCardLongMm; }
  [[nodiscard]] double heightMm() const { return portrait() ? kCardLongMm : kCardShortMm; }
  [[nodiscard]] const CardDesignBuilder& builder() const;

  /// The student's front or back, mirrored for a left-to-right card.
  [[nodiscard]] CardScene front(const CardContent& content, const CardStyle& style) const;
  [[nodiscard]] CardScene back(const CardContent& content, const CardStyle& style) const;

private:
  Value value_;
};

/// The QR block of a back: the parent-portal link, else the contact link, on
/// a light tile with its caption under it; nothing without either.
void cardBackQr(CardCanvas& canvas, const CardContent& content, quint32 captionColor, quint32 qrColor,
                quint32 tileColor, double size, double x, double y, std::optional<quint32> border = std::nullopt,
                double radius = 1.6);

/// The teacher's or centre's identity on a back, right-aligned between
/// `left` and `right` from `top` down.
void cardTeacherBlock(CardCanvas& canvas, const CardContent& content, quint32 bodyColor, quint32 subtitleColor,
                      quint32 titleColor, double left, double right, double top);

}  // namespace quorvi
