/*
 * Maps report kinds and presets to text in the current language. Kinds go through a switch on the
 * enum, while presets are looked up by name in a fixed table, and a name that is not in the table
 * is returned unchanged.
 */
#include "features/parent_reports/presentation/widgets/parent_report_labels.h"

#include "features/parent_reports/domain/parent_report_preset.h"
#include "l10n/app_localizations.h"

#include <array>

namespace quorvi {

QString parentReportKindLabel(const AppLocalizations& l, ParentReportKind kind) {
  switch (kind) {
    case ParentReportKind::daily: return l.pick(u"يومي", u"Daily");
    case ParentReportKind::weekly: return l.pick(u"أسبوعي", u"Weekly");
    case ParentReportKind::monthly: return l.pick(u"شهري", u"Monthly");
    case ParentReportKind::full: return l.pick(u"كامل", u"Full");
    case ParentReportKind::performanceOnly: return l.pick(u"الأداء فقط", u"Performance only");
    case ParentReportKind::financeAndPerformance: return l.pick(u"الماليات والأداء", u"Finance & performance");
  }
  // Reached only by a value outside the listed kinds, for example one cast from an integer; it
  // reads as Daily.
  return l.pick(u"يومي", u"Daily");
}

QString parentReportPresetLabel(const AppLocalizations& l, const ParentReportPreset& preset) {
  struct Label {
    QStringView name;
    QStringView english;
    QStringView arabic;
  };
  // Each entry is name, English, Arabic, while pick takes Arabic first. With English active,
  // "dailyShort" gives "Daily (short)", but "DailyShort" matches no entry and comes back as typed.
  static constexpr std::array<Label, 9> kLabels = {{
      {u"daily", u"Daily (formal)", u"يومي رسمي"},
      {u"dailyShort", u"Daily (short)", u"يومي مختصر"},
      {u"weekly", u"Weekly (formal)", u"أسبوعي رسمي"},
      {u"monthly", u"Monthly (formal)", u"شهري رسمي"},
      {u"full", u"Full report", u"تقرير كامل"},
      {u"performanceOnly", u"Performance only", u"الأداء فقط"},
      {u"financeAndPerformance", u"Finance + performance", u"الماليات والأداء"},
      {u"groupReport", u"Group report", u"تقرير مجموعة"},
      {u"manual", u"Manual report", u"تقرير يدوي"},
  }};
  for (const Label& label : kLabels) {
    if (preset.name == label.name) return l.pick(label.arabic, label.english);
  }
  return preset.name;
}

}  // namespace quorvi
