#include "features/reports/presentation/widgets/performance_report/performance_section_support.h"

#include "core/utils/arabic_numerals.h"
#include "features/reports/presentation/widgets/common/report_widget_support.h"

#include <QLocale>
#include <QVBoxLayout>

namespace quorvi::perf_ui {

QString pick(const QWidget* widget, const char16_t* arabic, const char16_t* english) {
  return QString::fromUtf16(report_ui::isEnglish(widget) ? english : arabic);
}

QVBoxLayout* sectionColumn(QWidget* section, int spacing) {
  auto* c = new QVBoxLayout(section);
  c->setContentsMargins(0, 0, 0, 0);
  c->setSpacing(spacing);
  return c;
}

QString dateLabel(const QWidget* widget, const QDate& date, const QString& pattern) {
  const QString lang = report_ui::languageCode(widget);
  const bool en = lang != QStringLiteral("ar");
  const QLocale locale(en ? QLocale::English : QLocale::Arabic, en ? QLocale::UnitedStates : QLocale::Egypt);
  const QString qtPattern = pattern == QStringLiteral("E") ? QStringLiteral("ddd") : pattern;
  // Digits follow the language alone.
  if (pattern == QStringLiteral("d")) return ArabicNumerals::localize(QString::number(date.day()), lang);
  return locale.toString(date, qtPattern);
}

QWidget* tapRow(std::function<void()> onTap, QWidget* parent) {
  auto* row = new report_ui::TapArea(12, parent);
  if (onTap) {
    row->setOnTap(std::move(onTap));
    row->setAccessibleDescription(QStringLiteral("button"));
  }
  return row;
}

}  // namespace quorvi::perf_ui
