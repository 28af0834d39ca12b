/*
 * Builds the performance card once, in the constructor, from a computed result and a list of
 * months. A title and period picker come first, then one of three bodies: a sentence, a spinner,
 * or the score with its components. The finished column is handed to a StudentReportCard, which
 * frames it. The card has no setters, so a new result or period needs a new card. A choice in the
 * picker changes nothing here beyond the picker itself; it goes out through the callback.
 */
#include "features/reports/presentation/widgets/student_general/student_performance_summary_card.h"

#include "core/theme/theme_applier.h"
#include "core/utils/arabic_numerals.h"
#include "core/utils/app_date_formatter.h"
#include "core/widgets/icons/huge_icon.h"
#include "core/widgets/motion/circular_spinner.h"
#include "features/performance/presentation/performance_category_label.h"
#include "features/reports/presentation/widgets/common/report_format_utils.h"
#include "features/reports/presentation/widgets/common/report_widget_support.h"
#include "features/reports/presentation/widgets/student_general/student_report_components.h"
#include "features/reports/presentation/widgets/student_general/student_report_view_data.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

namespace quorvi {

using namespace Qt::StringLiterals;

// The arrow carries the sign, so the number is made positive: a change of -12 going down reads as
// a down arrow and 12 percent. The constructor relies on the empty string to leave the label out.
QString StudentPerformanceSummaryCard::trendText(const std::optional<PerformanceTrend>& trend,
                                                 QStringView languageCode) {
  // The missing trend is tested first because the second half dereferences it.
  if (!trend || trend->direction == PerformanceTrendDirection::flat) return {};
  const QString arrow = trend->direction == PerformanceTrendDirection::up ? u"↑ "_s : u"↓ "_s;
  return arrow + ReportFormatUtils::percent(std::abs(trend->percentageChange), languageCode);
}

// `unavailable` counts only while there is no result; once a result is given, the flag is ignored.
// `months` is listed in the order received, without sorting.
StudentPerformanceSummaryCard::StudentPerformanceSummaryCard(std::optional<StudentPerformanceResult> result,
                                                             std::optional<QDateTime> selectedMonth,
                                                             std::vector<QDateTime> months,
                                                             std::function<void(std::optional<QDateTime>)> onChanged,
                                                             bool unavailable, QWidget* parent)
    : QWidget(parent) {
  setObjectName(u"studentPerformanceSummaryCard"_s);
  // The language is read once here, and the texts below are fixed for the card's lifetime.
  const bool en = report_ui::isEnglish(this);
  const QString lang = report_ui::languageCode(this);
  const QString notEnough = en ? u"Not enough data yet for an accurate score"_s : u"البيانات غير كافية بعد لتقييم دقيق"_s;

  // Created without a parent; the StudentReportCard at the end adopts it through its layout.
  auto* body = new QWidget();
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  auto* top = new QHBoxLayout();
  top->addWidget(new StudentReportCardTitle(en ? u"Overall performance"_s : u"الأداء العام"_s,
                                            HugeIcons::chartLineData01, themetext::color(&AppColorScheme::primary), body),
                 1);

  // The period picker: all time, then the months offered, newest first.
  picker_ = new QComboBox(body);
  picker_->setObjectName(u"performancePeriodPicker"_s);
  picker_->setFrame(false);
  // This entry carries no data on purpose: the handler below turns missing data into nullopt,
  // which stands for all time. It must also stay at index 0, where the search for the selected
  // month assumes it.
  picker_->addItem(en ? u"All time"_s : u"كل المدة"_s);
  for (const QDateTime& month : months) picker_->addItem(AppDateFormatter::monthYear(lang, month), month);
  // Stays at 0, all time, when no month is selected or the selected one is not in the list.
  int current = 0;
  if (selectedMonth) {
    for (int i = 1; i < picker_->count(); ++i) {
      // Only the calendar date is compared, so midnight and 09:30 on 1 March match, while 1 March
      // and 5 March do not. The months offered and the selected one must therefore name the same
      // day.
      if (picker_->itemData(i).toDateTime().date() == selectedMonth->date()) current = i;
    }
  }
  picker_->setCurrentIndex(current);
  // The colours are read inside the callback, so each run uses the scheme of that moment.
  ThemeApplier::restyleOnApply(picker_, [picker = picker_] {
    const QColor primary = report_ui::scheme().primary;
    // HexArgb keeps the 8 % alpha in the background; the plain name() used for the text colour
    // writes only red, green and blue.
    picker->setStyleSheet(
        u"QComboBox { background: %1; color: %2; font-weight: 700; border: none; border-radius: 10px; padding: 4px 10px; }"_s
            .arg(report_ui::alpha(primary, 0.08).name(QColor::HexArgb), primary.name()));
  });
  // `activated` fires only for a choice by the user, so setCurrentIndex above does not call back.
  // It also fires when the current entry is chosen again, so the callback must accept an unchanged
  // period.
  connect(picker_, &QComboBox::activated, this, [this, onChanged = std::move(onChanged)](int index) {
    if (!onChanged) return;
    const QVariant v = picker_->itemData(index);
    onChanged(v.isValid() ? std::optional<QDateTime>(v.toDateTime()) : std::nullopt);
  });
  top->addWidget(picker_, 0, Qt::AlignVCenter);
  column->addLayout(top);

  if (!result && unavailable) {
    auto* t = report_ui::text(notEnough, 13, 400, themetext::color(&AppColorScheme::onSurfaceVariant), 2, body);
    t->setObjectName(u"noScore"_s);
    column->addWidget(t);
  } else if (!result) {
    // Set only in this branch, so isWaiting() is true exactly when the spinner was built.
    waiting_ = true;
    auto* spinner = new CircularSpinner(28, 3, body);
    spinner->setObjectName(u"performanceWaiting"_s);
    column->addWidget(spinner, 0, Qt::AlignHCenter);
  } else {
    const StudentPerformanceResult& r = *result;
    // A result may arrive without an overall score; the sentence then takes the score's place, and
    // the component figures below are still added.
    if (!r.overallScore) {
      auto* t = report_ui::text(notEnough, 13, 400, themetext::color(&AppColorScheme::onSurfaceVariant), 2, body);
      t->setObjectName(u"noScore"_s);
      column->addWidget(t);
    } else {
      auto* line = new QHBoxLayout();
      line->setSpacing(8);
      // Rounded to a whole number before formatting: 87.6 becomes 88.
      auto* score = report_ui::text(ReportFormatUtils::amount(std::round(*r.overallScore), lang), 30, 800,
                                    themetext::color(&AppColorScheme::primary), 1, body);
      score->setObjectName(u"overallScore"_s);
      line->addWidget(score);
      // One score, one set of digits: the scale too.
      line->addWidget(report_ui::text(ArabicNumerals::localize(u" / 100", lang), 14, 600, themetext::color(&AppColorScheme::onSurfaceVariant), 1, body),
                      0, Qt::AlignBottom);
      if (const auto category = r.category())
        line->addWidget(new StudentReportStatusPill(PerformanceCategoryLabel::label(*category),
                                                    themetext::color(&AppColorScheme::primary),
                                                    HugeIcons::award01, body),
                        0, Qt::AlignVCenter);
      const QString trend = trendText(r.trend, lang);
      if (!trend.isEmpty()) {
        // A non-empty text proves that the trend exists and is not flat, so it can be dereferenced
        // here.
        const bool up = r.trend->direction == PerformanceTrendDirection::up;
        // `up` is captured by value because `r` refers to a constructor argument that is gone by
        // the time a later paint asks for the colour.
        auto* t = report_ui::text(trend, 13, 700, [up] { return up ? StudentReportViewData::kGreen : report_ui::scheme().error; },
                                  1, body);
        t->setObjectName(u"trend"_s);
        line->addWidget(t, 0, Qt::AlignVCenter);
      }
      line->addStretch(1);
      column->addLayout(line);
    }
    if (!r.hasEnoughData) {
      auto* note = report_ui::text(notEnough, 11, 400, themetext::color(&AppColorScheme::onSurfaceVariant), 2, body);
      note->setObjectName(u"notEnoughNote"_s);
      column->addWidget(note);
    }
    std::vector<StudentReportMiniStats::Item> items;
    // Tests presence, not value: a component scored 0 gets its cell, while a missing one is left
    // out. With only attendance and exams present, the row has two cells.
    auto add = [&](const std::optional<double>& v, const QString& label) {
      if (v) items.push_back({themetext::color(&AppColorScheme::primary), label, ReportFormatUtils::percent(*v, lang)});
    };
    add(r.attendanceScore, en ? u"Attendance"_s : u"الحضور"_s);
    add(r.dailyPerformanceScore, en ? u"Teacher rating"_s : u"تقييم المعلم"_s);
    add(r.homeworkScore, en ? u"Homework"_s : u"الواجبات"_s);
    add(r.recitationScore, en ? u"Recitation"_s : u"التسميع"_s);
    add(r.examScore, en ? u"Exams"_s : u"الاختبارات"_s);
    // Skipped when empty, as the widget would otherwise show a blank strip.
    if (!items.empty()) column->addWidget(new StudentReportMiniStats(items, body));
    // Depends on the exam score alone, so the line appears whether or not other components were
    // found.
    if (!r.examScore) {
      auto* t = report_ui::text(en ? u"No exams this period"_s : u"لا توجد اختبارات في هذه الفترة"_s, 11, 400,
                                themetext::color(&AppColorScheme::onSurfaceVariant), 1, body);
      t->setObjectName(u"noExams"_s);
      column->addWidget(t);
    }
  }
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  // -1 asks for the card's default padding, which is why the body and this layout have zero
  // margins.
  outer->addWidget(new StudentReportCard(body, -1, this));
}

}  // namespace quorvi
