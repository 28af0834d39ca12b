/*
 * Fills a scrolling attendance page from one AttendanceReportData: two rate cards, the students
 * with the most absences, and a log with a panel for each record. The constructor stores the data
 * first, because the build methods read it from data_, then adds the sections from top to bottom.
 * Each section fades in through enter, with a longer delay the further down it stands. Theme
 * colours are passed on as functions or member pointers rather than values, so they can be looked
 * up when needed.
 */
#include "features/reports/presentation/widgets/tabs/attendance_tab_content.h"

#include "core/theme/screen_scaling.h"
#include "core/utils/app_date_formatter.h"
#include "core/utils/arabic_numerals.h"
#include "core/utils/percent_formatter.h"
#include "core/widgets/icons/huge_icon.h"
#include "core/widgets/icons/material_icon_mark.h"
#include "core/widgets/motion/entrance_effect.h"
#include "features/reports/presentation/widgets/common/kpi_card.h"
#include "features/reports/presentation/widgets/common/report_widget_support.h"
#include "features/reports/presentation/widgets/performance_report/performance_components.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace quorvi {

namespace attendance_tab_content_detail {

// Status tints that stay the same in each theme; texts take them through fixed.
const QColor kGreen(0x1C, 0x9A, 0x66);
const QColor kRed(0xD3, 0x3A, 0x3A);
const QColor kAmber(0xE0, 0x8E, 0x0B);
constexpr MaterialIcon kCheck{0xe5ca};
constexpr MaterialIcon kInfo{0xe88e};
constexpr MaterialIcon kCalendar{0xe935, MaterialIconStyle::rounded};

// Reads the scale at the moment of the call. Layout values are cut to whole pixels by the callers.
double sp(double v) { return ScreenScaling::instance().sp(v); }

// Six plural slots for each language, in the order zero, one, two, few, many, other. Arabic fills
// all six; English fills one and other, so 1 gives "1 time" and 3 gives "3 times".
const AppTextTable kAttendanceTabTexts({}, {
    {u"attendanceTabAbsenceCount",
     {u"لا مرات", u"مرة واحدة", u"مرتان", u"{count} مرات", u"{count} مرة", u"{count} مرة"},
     {{}, u"1 time", {}, {}, {}, u"{count} times"}},
});

struct StatusLook {
  QString label;
  QColor colour;
  MaterialIcon icon;
};

// Label, tint and icon are chosen together, so the three signs in a log row come from the same
// status.
StatusLook lookOf(const QString& status, const AppLocalizations& l) {
  if (status == u"absent") return {l.pick(u"غائب", u"Absent"), kRed, MaterialIcons::close};
  if (status == u"excused") return {l.pick(u"مستأذن", u"Excused"), kAmber, kInfo};
  // Late and every other mark count as present.
  return {l.pick(u"حاضر", u"Present"), kGreen, kCheck};
}

// A rounded panel filled with a theme colour at an opacity, optionally bordered.
class AttendancePanel final : public QWidget {
public:
  // The fill is a pointer to a scheme member, not a colour: paintEvent looks it up in the current
  // scheme, so the panel follows a change of theme at its next paint.
  AttendancePanel(qreal radius, QColor AppColorScheme::*fill, double fillAlpha, bool border, QWidget* parent = nullptr)
      : QWidget(parent), radius_(radius), fill_(fill), fillAlpha_(fillAlpha), border_(border) {}

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppColorScheme& s = report_ui::scheme();
    p.setPen(border_ ? QPen(report_ui::alpha(s.outline, 0.3), 1) : QPen(Qt::NoPen));
    p.setBrush(report_ui::alpha(s.*fill_, fillAlpha_));
    // Half a pixel in on each side, so the 1-wide border falls on whole pixels and is not cut at
    // the edge.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius_, radius_);
  }

private:
  qreal radius_;
  QColor AppColorScheme::*fill_;
  double fillAlpha_;
  bool border_;
};

// A small rounded pill in a fixed tint.
class AttendancePill final : public QWidget {
public:
  AttendancePill(QColor tint, QWidget* parent = nullptr) : QWidget(parent), tint_(tint) {}

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(report_ui::alpha(tint_, 0.1));
    p.drawRoundedRect(rect(), 8, 8);
  }

private:
  QColor tint_;
};

// StyledText asks a function for its colour; this wraps a constant tint to fit.
StyledText::ColorFn fixed(QColor c) {
  return [c] { return c; };
}

// Plays the entrance effect on a section, after a delay if one is given. Fade and scale share one
// duration, so they end together.
void enter(QWidget* w, int delayMs, int fadeMs) {
  const EntranceSpec spec{.fadeMs = fadeMs, .scaleMs = fadeMs, .fromScale = 0.97};
  // The widget may be deleted before a delayed start, for example when the tab is closed within
  // 300 ms; the pointer is then null and nothing plays. The spec is captured by value because the
  // timer fires after this function has returned.
  QPointer<QWidget> target(w);
  auto start = [target, spec] {
    if (target) EntranceEffect::play(target, spec);
  };
  // Without a delay the effect starts within this call; with one, the timer is tied to the widget
  // and is dropped if the widget goes first.
  if (delayMs <= 0) start();
  else QTimer::singleShot(delayMs, w, start);
}

}  // namespace attendance_tab_content_detail


std::vector<AttendanceTabContent::AbsenceLine> AttendanceTabContent::topAbsences(const AttendanceReportData& data) {
  using namespace attendance_tab_content_detail;
  std::vector<AbsenceLine> lines;
  for (const auto& [id, absences] : data.absencesByStudent) lines.push_back({absences.studentName, absences.count});
  // Students with equal counts keep the order they have in the data: counts 3, 5, 3 become 5, 3, 3
  // with the earlier 3 first.
  std::ranges::stable_sort(lines, [](const AbsenceLine& a, const AbsenceLine& b) { return a.count > b.count; });
  // The cut must follow the sort, or students with many absences could be dropped. A shorter list
  // is left at its length.
  if (lines.size() > 10) lines.resize(10);
  return lines;
}

AttendanceTabContent::AttendanceTabContent(AttendanceReportData data, QWidget* parent)
    : QScrollArea(parent), data_(std::move(data)) {
  using namespace attendance_tab_content_detail;
  setObjectName(QStringLiteral("attendanceTabContent"));
  // Lets the page take the viewport's width, so the rows stretch with the tab instead of keeping
  // the size they ask for.
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  auto* page = new QWidget(this);
  page->setAutoFillBackground(false);
  auto* column = new QVBoxLayout(page);
  const int pad = int(sp(16));
  column->setContentsMargins(pad, pad, pad, pad);
  column->setSpacing(0);

  QWidget* kpis = buildKpis();
  column->addWidget(kpis);
  enter(kpis, 0, 400);
  column->addSpacing(int(sp(24)));

  const std::vector<AbsenceLine> lines = topAbsences(data_);
  // Without absences the heading, the panel and their spacing are all left out, and the log moves
  // up.
  if (!lines.empty()) {
    column->addWidget(report_ui::text(AppLocalizations::of(this).pick(u"تحليل الغياب (الطلاب الأكثر غياباً)", u"Absence analysis (most absent students)"), sp(18), 700,
                                      themetext::color(&AppColorScheme::onSurface), 0, page));
    column->addSpacing(int(sp(12)));
    QWidget* absences = buildAbsences(lines);
    column->addWidget(absences);
    enter(absences, 200, 400);
    column->addSpacing(int(sp(24)));
  }

  column->addWidget(report_ui::text(AppLocalizations::of(this).pick(u"السجل الكامل للحضور والغياب", u"Full attendance log"), sp(18), 700,
                                    themetext::color(&AppColorScheme::onSurface), 0, page));
  column->addSpacing(int(sp(12)));
  QWidget* log = buildLog();
  column->addWidget(log);
  // The line shown for an empty log appears at once, without an entrance effect.
  if (!data_.logs.empty()) enter(log, 300, 400);
  // Takes up the spare height, so a short page stays at the top instead of spreading its sections
  // apart.
  column->addStretch(1);
  // Comes last because a scroll area needs the page's layout in place when the page is set. It
  // also takes ownership of the page.
  setWidget(page);
}

QWidget* AttendanceTabContent::buildKpis() {
  using namespace attendance_tab_content_detail;
  const AppLocalizations& l = AppLocalizations::of(this);
  auto* row = new QWidget(this);
  auto* h = new QHBoxLayout(row);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(int(sp(12)));
  auto rate = [&l](double v) {
    // One decimal, so 92.34 becomes 92.3. QString::number writes a full stop in any locale, which
    // is why the next line puts the Arabic decimal separator in its place.
    QString n = ArabicNumerals::localize(QString::number(v, 'f', 1), l.localeName());
    if (!l.isEnglish()) n.replace(u'.', u'\u066B');
    return n + PercentFormatter::sign(l.localeName());
  };
  // The rates are percentages: the text shows them as they are, while the card's last number is a
  // fraction, so 92.5 is passed as 0.925.
  auto* attended = new KpiCard(l.pick(u"نسبة الحضور الكلية", u"Total Attendance Rate"), rate(data_.attendanceRate),
                               kGreen, HugeIcons::userCheck01, data_.attendanceRate / 100.0, row);
  attended->setObjectName(QStringLiteral("attendanceRateCard"));
  auto* absent = new KpiCard(l.pick(u"نسبة الغياب", u"Absence Rate"), rate(data_.absenceRate), kRed, HugeIcons::userRemove01,
                             data_.absenceRate / 100.0, row);
  absent->setObjectName(QStringLiteral("absenceRateCard"));
  // Equal stretch gives both cards the same width, whatever the length of their titles.
  h->addWidget(attended, 1);
  h->addWidget(absent, 1);
  return row;
}

QWidget* AttendanceTabContent::buildAbsences(const std::vector<AbsenceLine>& lines) {
  using namespace attendance_tab_content_detail;
  auto* panel = new AttendancePanel(16, &AppColorScheme::surfaceContainerHighest, 0.3, false, this);
  panel->setObjectName(QStringLiteral("absencePanel"));
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(16, 8, 16, 8);
  column->setSpacing(0);
  for (const AbsenceLine& line : lines) {
    auto* row = new QWidget(panel);
    row->setObjectName(QStringLiteral("absenceLine"));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 8, 0, 8);
    // The stretch gives the name all the free width and pushes the pill to the row's end, so the
    // pills line up.
    h->addWidget(report_ui::text(line.studentName, sp(14), 600, themetext::color(&AppColorScheme::onSurface), 1, row),
                 1);
    auto* pill = new AttendancePill(kRed, row);
    auto* ph = new QHBoxLayout(pill);
    ph->setContentsMargins(10, 4, 10, 4);
    // The plural lookup picks the form for the count, so a single absence has its own wording
    // instead of a number set into the general one.
    ph->addWidget(report_ui::text(AppLocalizations::of(this).plural(PluralTextId{u"attendanceTabAbsenceCount"}, line.count), 13, 700, fixed(kRed), 1, pill));
    h->addWidget(pill, 0);
    column->addWidget(row);
  }
  return panel;
}

QWidget* AttendanceTabContent::buildLog() {
  using namespace attendance_tab_content_detail;
  auto* box = new QWidget(this);
  box->setObjectName(QStringLiteral("attendanceLog"));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(int(sp(8)));
  // The message goes into the same box the records would use, so the constructor can add the
  // result in either case.
  if (data_.logs.empty()) {
    auto* empty = report_ui::text(AppLocalizations::of(this).pick(u"لا توجد سجلات في هذه الفترة", u"No records in this period"), 14, 400,
                                  themetext::color(&AppColorScheme::onSurfaceVariant), 0, box);
    empty->setObjectName(QStringLiteral("emptyLogText"));
    empty->setHorizontalAlignment(Qt::AlignHCenter);
    column->addSpacing(24);
    column->addWidget(empty);
    return box;
  }
  // Records appear in the order of data_.logs, with no sorting here. A panel is built for each at
  // once, so the cost grows with the length of the log.
  for (const DetailedAttendanceLog& log : data_.logs) column->addWidget(buildLogItem(log));
  return box;
}

QWidget* AttendanceTabContent::buildLogItem(const DetailedAttendanceLog& log) {
  using namespace attendance_tab_content_detail;
  const StatusLook look = lookOf(log.status, AppLocalizations::of(this));
  auto* item = new AttendancePanel(12, &AppColorScheme::surfaceContainerHighest, 0.2, true, this);
  item->setObjectName(QStringLiteral("logItem"));
  auto* h = new QHBoxLayout(item);
  h->setContentsMargins(12, 10, 12, 10);
  h->setSpacing(12);
  // The icon and its background share one tint, the background at a tenth of its strength.
  h->addWidget(new MaterialIconMark(look.icon, 36, look.colour, report_ui::alpha(look.colour, 0.1), item), 0,
               Qt::AlignVCenter);

  auto* middle = new QVBoxLayout();
  middle->setSpacing(4);
  middle->addWidget(report_ui::text(log.studentName, sp(14), 700, themetext::color(&AppColorScheme::onSurface), 1, item));
  auto* when = new QHBoxLayout();
  when->setSpacing(4);
  when->addWidget(new PerformanceIcon(kCalendar, 14, themetext::color(&AppColorScheme::onSurfaceVariant), item));
  when->addWidget(report_ui::text(AppDateFormatter::dateTime(report_ui::languageCode(this), log.date), 12, 400,
                                  themetext::color(&AppColorScheme::onSurfaceVariant), 1, item),
                  1);
  middle->addLayout(when);
  // Name and date take the spare width, while the status column keeps to the width it needs at the
  // row's end.
  h->addLayout(middle, 1);

  auto* end = new QVBoxLayout();
  end->setSpacing(2);
  auto* label = report_ui::text(look.label, 13, 700, fixed(look.colour), 1, item);
  label->setObjectName(QStringLiteral("logStatus"));
  // Trailing follows the reading direction: the right edge in English, the left in Arabic.
  end->addWidget(label, 0, Qt::AlignTrailing);
  // Missing and empty notes are treated alike: no label is added, so the status stands alone
  // without a gap under it.
  if (log.notes && !log.notes->isEmpty()) {
    // Wraps the theme's font function instead of a finished font, so each request gets the current
    // base font with italics added. The base function is captured by value and lives as long as
    // the wrapper.
    auto italic = [base = themetext::font(&AppTextTheme::bodyMedium, 11, 400)] {
      QFont f = base();
      f.setItalic(true);
      return f;
    };
    auto* notes = new StyledText(*log.notes, italic, themetext::color(&AppColorScheme::onSurfaceVariant), item);
    // Two lines at most, so a long note cannot make its row much taller than the others.
    notes->setMaxLines(2);
    notes->setObjectName(QStringLiteral("logNotes"));
    end->addWidget(notes, 0, Qt::AlignTrailing);
  }
  h->addLayout(end, 0);
  return item;
}

}  // namespace quorvi
