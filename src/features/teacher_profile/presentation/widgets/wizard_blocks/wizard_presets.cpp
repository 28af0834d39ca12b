/*
 * Supplies the fixed choices of the wizard's subject and stage pickers as two read-only lists.
 * Each list is a function-local static: it is built on the first call, which C++ guarantees to
 * happen once even with several threads, and callers then share that one instance by reference.
 * The texts are plain literals that do not go through tr(), so they stay the same in every
 * interface language.
 */
#include "features/teacher_profile/presentation/widgets/wizard_blocks/wizard_presets.h"

namespace quorvi::wizard_blocks {

// A picked subject is stored as its text, so the text doubles as its identity. Rewording an entry
// leaves values stored with the old wording without a matching preset; moving an entry only
// changes the order shown.
const QStringList& presetSubjects() {
  static const QStringList subjects{
      QStringLiteral("اللغة العربية"),
      QStringLiteral("اللغة الإنجليزية"),
      QStringLiteral("اللغة الفرنسية"),
      QStringLiteral("اللغة الألمانية"),
      QStringLiteral("اللغة الإيطالية"),
      QStringLiteral("اللغة الإسبانية"),
      QStringLiteral("الرياضيات"),
      QStringLiteral("رياضيات بحتة"),
      QStringLiteral("رياضيات تطبيقية"),
      QStringLiteral("الإحصاء"),
      QStringLiteral("العلوم"),
      QStringLiteral("علوم متكاملة"),
      QStringLiteral("الفيزياء"),
      QStringLiteral("الكيمياء"),
      QStringLiteral("الأحياء"),
      QStringLiteral("الجيولوجيا"),
      QStringLiteral("التاريخ"),
      QStringLiteral("الجغرافيا"),
      QStringLiteral("الدراسات الاجتماعية"),
      QStringLiteral("الفلسفة والمنطق"),
      QStringLiteral("علم النفس والاجتماع"),
      QStringLiteral("التربية الدينية"),
      QStringLiteral("القرآن الكريم"),
      QStringLiteral("المواد الشرعية الأزهرية"),
      QStringLiteral("الحاسب الآلي"),
      QStringLiteral("تكنولوجيا المعلومات"),
      QStringLiteral("البرمجة والذكاء الاصطناعي"),
      QStringLiteral("تأسيس"),
      QStringLiteral("Math"),
      QStringLiteral("Science"),
      QStringLiteral("English"),
  };
  return subjects;
}

const QList<PresetStage>& presetStages() {
  using enum MaterialIconStyle;
  // Every row asks for the `rounded` style, which `using enum` brings into scope without its
  // prefix. The trailing comment names the row's glyph, so change both together.
  static const QList<PresetStage> stages{
      {QStringLiteral("رياض الأطفال"), MaterialIcon{0xeb41, rounded}},                    // child_care
      {QStringLiteral("المرحلة الابتدائية"), MaterialIcon{0xf19c, rounded}},              // backpack
      {QStringLiteral("المرحلة الإعدادية"), MaterialIcon{0xea19, rounded}},               // menu_book
      {QStringLiteral("المرحلة الثانوية"), MaterialIcon{0xe80c, rounded}},                // school
      {QStringLiteral("الثانوية الأزهرية"), MaterialIcon{0xeab2, rounded}},               // mosque
      {QStringLiteral("المدارس الدولية (IG / American)"), MaterialIcon{0xe80b, rounded}}, // public
      {QStringLiteral("المرحلة الجامعية"), MaterialIcon{0xe84f, rounded}},                // account_balance
      {QStringLiteral("كورسات ومهارات"), MaterialIcon{0xea4a, rounded}},                  // psychology
  };
  return stages;
}

}  // namespace quorvi::wizard_blocks
