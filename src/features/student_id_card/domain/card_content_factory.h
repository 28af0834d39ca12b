#pragma once

#include "core/database/tables/core_tables.h"
#include "features/student_id_card/domain/card_settings.h"
#include "features/student_id_card/engine/card_content.h"
#include "features/students/domain/student.h"

#include <QString>

#include <optional>

namespace quorvi {

/// Turns the card settings, the teacher's profile row and one student into
/// the content of that student's card.
class CardContentFactory {
public:
  CardContentFactory(CardSettings settings, std::optional<TeacherData> teacher);

  [[nodiscard]] const CardSettings& settings() const { return settings_; }
  [[nodiscard]] const std::optional<TeacherData>& teacher() const { return teacher_; }
  [[nodiscard]] const CardLabels& labels() const { return *labels_; }

  [[nodiscard]] CardContent build(const std::optional<QString>& groupName, bool hasLogo, bool hasPhoto,
                                  const std::optional<QString>& parentPortalUrl, const Student& student) const;
  /// The logo setting, else the teacher's picture; trimmed, blank gives none.
  [[nodiscard]] std::optional<QString> logoPath() const;
  /// The brand text: settings, centre, teacher's name, "QUORVI"; computed once.
  [[nodiscard]] const QString& brandName() const;

  /// The student's code when Code 128 can carry it, else the id, else "0".
  [[nodiscard]] static QString barcodeDataFor(const Student& student);
  /// 1-80 printable ASCII characters that Code 128 encodes.
  [[nodiscard]] static bool isBarcodeEncodable(const QString& text);
  [[nodiscard]] static QString initialsOf(const QString& name);

private:
  CardSettings settings_;
  std::optional<TeacherData> teacher_;
  bool english_;
  const CardLabels* labels_;
  mutable std::optional<QString> brandName_;
};

}  // namespace quorvi
