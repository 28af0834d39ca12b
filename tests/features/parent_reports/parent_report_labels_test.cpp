/*
 * Pins the English and Arabic wording of report kinds and preset names. Both label functions take
 * the localization object first, so one row of a table is checked against both languages. The two
 * tables are separate: the kind daily reads "Daily", while the preset named "daily" reads "Daily
 * (formal)".
 */
#include "features/parent_reports/presentation/widgets/parent_report_labels.h"

#include "features/parent_reports/domain/parent_report_preset.h"
#include "l10n/app_localizations_ar.h"
#include "l10n/app_localizations_en.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

TEST(ParentReportLabelsTest, KindLabelsInBothLanguages) {
  const AppLocalizationsEn en;
  const AppLocalizationsAr ar;
  using K = ParentReportKind;
  const std::tuple<K, QString, QString> cases[] = {
      {K::daily, u"Daily"_s, u"يومي"_s},
      {K::weekly, u"Weekly"_s, u"أسبوعي"_s},
      {K::monthly, u"Monthly"_s, u"شهري"_s},
      {K::full, u"Full"_s, u"كامل"_s},
      {K::performanceOnly, u"Performance only"_s, u"الأداء فقط"_s},
      {K::financeAndPerformance, u"Finance & performance"_s, u"الماليات والأداء"_s},
  };
  for (const auto& [kind, english, arabic] : cases) {
    EXPECT_EQ(parentReportKindLabel(en, kind), english);
    EXPECT_EQ(parentReportKindLabel(ar, kind), arabic);
  }
}

TEST(ParentReportLabelsTest, PresetNamesMatchExactlyOrShowAsTheyAre) {
  const AppLocalizationsEn en;
  const AppLocalizationsAr ar;
  // The stored name doubles as the translation key and is compared with its case: "full" becomes
  // "Full report", while "Full" matches nothing and is shown unchanged in both languages, like a
  // name typed by the user.
  const std::tuple<QString, QString, QString> cases[] = {
      {u"daily"_s, u"Daily (formal)"_s, u"يومي رسمي"_s},
      {u"dailyShort"_s, u"Daily (short)"_s, u"يومي مختصر"_s},
      {u"weekly"_s, u"Weekly (formal)"_s, u"أسبوعي رسمي"_s},
      {u"monthly"_s, u"Monthly (formal)"_s, u"شهري رسمي"_s},
      {u"full"_s, u"Full report"_s, u"تقرير كامل"_s},
      {u"performanceOnly"_s, u"Performance only"_s, u"الأداء فقط"_s},
      {u"financeAndPerformance"_s, u"Finance + performance"_s, u"الماليات والأداء"_s},
      {u"groupReport"_s, u"Group report"_s, u"تقرير مجموعة"_s},
      {u"manual"_s, u"Manual report"_s, u"تقرير يدوي"_s},
      {u"Full"_s, u"Full"_s, u"Full"_s},
      {u"تقريري"_s, u"تقريري"_s, u"تقريري"_s},
  };
  for (const auto& [name, english, arabic] : cases) {
    // Only the name is set, so the label cannot depend on any other part of the preset.
    ParentReportPreset preset;
    preset.name = name;
    EXPECT_EQ(parentReportPresetLabel(en, preset), english) << name.toStdString();
    EXPECT_EQ(parentReportPresetLabel(ar, preset), arabic) << name.toStdString();
  }
  // Relies on the full report being the first built-in preset; a change of that order breaks these
  // two checks.
  EXPECT_EQ(parentReportPresetLabel(en, ParentReportPreset::builtIns()[0]), u"Full report"_s);
  EXPECT_EQ(parentReportPresetLabel(ar, ParentReportPreset::builtIns()[0]), u"تقرير كامل"_s);
}

}  // namespace
}  // namespace quorvi
