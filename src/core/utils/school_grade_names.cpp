/*
 * Translates a stored Arabic grade or stage name into its English label through a fixed lookup
 * table, and returns the stored text itself when no translation is wanted or found.
 */
#include "core/utils/school_grade_names.h"

#include <QHash>

namespace quorvi {

QString schoolGradeLabel(const QString& stored, bool english) {
  if (!english) return stored;
  // Built once, on the first English request, and shared by later calls. The keys are compared
  // exactly with the stored text, so a changed spelling or an extra space in a key would leave
  // that grade showing in Arabic.
  static const QHash<QString, QString> names = {
      {QStringLiteral("رياض أطفال"), QStringLiteral("Kindergarten")},
      {QStringLiteral("الصف الأول الابتدائي"), QStringLiteral("Primary 1")},
      {QStringLiteral("الصف الثاني الابتدائي"), QStringLiteral("Primary 2")},
      {QStringLiteral("الصف الثالث الابتدائي"), QStringLiteral("Primary 3")},
      {QStringLiteral("الصف الرابع الابتدائي"), QStringLiteral("Primary 4")},
      {QStringLiteral("الصف الخامس الابتدائي"), QStringLiteral("Primary 5")},
      {QStringLiteral("الصف السادس الابتدائي"), QStringLiteral("Primary 6")},
      {QStringLiteral("الصف الأول الإعدادي"), QStringLiteral("Preparatory 1")},
      {QStringLiteral("الصف الثاني الإعدادي"), QStringLiteral("Preparatory 2")},
      {QStringLiteral("الصف الثالث الإعدادي"), QStringLiteral("Preparatory 3")},
      {QStringLiteral("الصف الأول الثانوي"), QStringLiteral("Secondary 1")},
      {QStringLiteral("الصف الثاني الثانوي"), QStringLiteral("Secondary 2")},
      {QStringLiteral("الصف الثالث الثانوي"), QStringLiteral("Secondary 3")},
      {QStringLiteral("جامعي"), QStringLiteral("University")},
      {QStringLiteral("أخرى"), QStringLiteral("Other")},
      {QStringLiteral("المرحلة الابتدائية"), QStringLiteral("Primary stage")},
      {QStringLiteral("المرحلة الإعدادية"), QStringLiteral("Preparatory stage")},
      {QStringLiteral("المرحلة الثانوية"), QStringLiteral("Secondary stage")},
  };
  // The second argument is the fallback, so an unknown name, or an empty one, comes back
  // unchanged.
  return names.value(stored, stored);
}

}  // namespace quorvi
