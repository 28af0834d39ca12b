/*
 * Holds the card choices as a plain value that can be copied and compared. An unset optional means
 * "use the fallback", which differs from a set but blank string, so code that stores or edits
 * these must keep the two apart.
 */
#pragma once

#include "features/student_id_card/engine/card_design.h"
#include "features/student_id_card/engine/card_font.h"

#include <QString>

#include <functional>
#include <optional>

namespace quorvi {

/// How every student card of the installation looks and what it carries.
struct CardSettings {
  CardDesign design = CardDesign::horizon;
  // Kept even while the design does not allow a custom accent, so it applies again after a switch
  // to one that does.
  std::optional<quint32> accentColor;
  std::optional<CardFont> font;
  /// "ar" or "en".
  QString language = QStringLiteral("ar");
  std::optional<QString> brandName;
  std::optional<QString> subject;
  std::optional<QString> teacherPhone;
  std::optional<QString> secondaryPhone;
  std::optional<QString> address;
  // Unset prints the default note; set but blank prints none.
  std::optional<QString> note;
  std::optional<QString> contactLink;
  std::optional<QString> logoPath;
  bool showPhoto = true;
  bool showCode = true;
  bool showPhone = true;
  bool showGroup = true;
  bool showBarcode = true;
  bool showParentQr = true;
  bool showTeacherQr = true;

  /// The accent colour setting when the design lets the teacher choose one,
  /// else the design's own.
  [[nodiscard]] quint32 accentInEffect() const {
    return design.accentEditable() && accentColor ? *accentColor : design.accent();
  }
  [[nodiscard]] CardFont fontInEffect() const { return font.value_or(design.font()); }

  // Compares field by field, so a new field must be added here too, or two settings differing only
  // in it would count as equal.
  friend bool operator==(const CardSettings& a, const CardSettings& b) {
    return a.design == b.design && a.accentColor == b.accentColor && a.font == b.font && a.language == b.language &&
           a.brandName == b.brandName && a.subject == b.subject && a.teacherPhone == b.teacherPhone &&
           a.secondaryPhone == b.secondaryPhone && a.address == b.address && a.note == b.note &&
           a.contactLink == b.contactLink && a.logoPath == b.logoPath && a.showPhoto == b.showPhoto &&
           a.showCode == b.showCode && a.showPhone == b.showPhone && a.showGroup == b.showGroup &&
           a.showBarcode == b.showBarcode && a.showParentQr == b.showParentQr && a.showTeacherQr == b.showTeacherQr;
  }
};

}  // namespace quorvi
