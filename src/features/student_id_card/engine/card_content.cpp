/*
 * Supplies the fixed caption sets and the joined lines built from optional facts of a card. Each
 * caption set is a function-local static, built on first use and returned by reference, so it
 * stays valid for the rest of the program.
 */
#include "features/student_id_card/engine/card_content.h"

#include <QStringList>

namespace quorvi {

namespace {

// The separator appears only between two present values, so a lone grade prints without a dangling
// " · ". A present but empty string still counts as a part.
std::optional<QString> joinPresentCardValues(const std::optional<QString>& a, const std::optional<QString>& b,
                                             const QString& separator) {
  QStringList parts;
  if (a) parts << *a;
  if (b) parts << *b;
  if (parts.isEmpty()) return std::nullopt;
  return parts.join(separator);
}

}  // namespace

const CardLabels& CardLabels::english() {
  // Filled by position in the member order of CardLabels; reordering that struct means reordering
  // both sets.
  static const CardLabels labels{QStringLiteral("Student card"),    QStringLiteral("Code"),
                                 QStringLiteral("Group"),           QStringLiteral("Grade"),
                                 QStringLiteral("Phone"),           QStringLiteral("Scan to contact"),
                                 QStringLiteral("Parent portal"),   QStringLiteral("Attendance pass")};
  return labels;
}

const CardLabels& CardLabels::arabic() {
  static const CardLabels labels{QStringLiteral("بطاقة طالب"),   QStringLiteral("الكود"),
                                 QStringLiteral("المجموعة"),     QStringLiteral("الصف"),
                                 QStringLiteral("التليفون"),     QStringLiteral("امسح للتواصل"),
                                 QStringLiteral("متابعة ولي الأمر"), QStringLiteral("بطاقة حضور")};
  return labels;
}

const CardLabels& CardLabels::forLanguage(const QString& language) {
  // Exact, case-sensitive match: "EN" or "en-US" gets the Arabic captions.
  return language == u"en" ? english() : arabic();
}

std::optional<QString> CardContent::gradeAndGroup() const {
  return joinPresentCardValues(grade, groupLabel, QStringLiteral(" · "));
}

std::optional<QString> CardContent::teacherPhones() const {
  return joinPresentCardValues(teacherPhone, secondaryPhone, QStringLiteral("   ·   "));
}

}  // namespace quorvi
