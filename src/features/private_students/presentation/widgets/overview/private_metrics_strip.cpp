/*
 * Turns a lesson list into four month-to-date figures and shows them as a tappable grid under a
 * section title. Construction, new lessons and a language or locale change all go through
 * rebuild(), which recomputes the figures, recreates the widgets and ends in placeMetrics(). A
 * resize calls placeMetrics() alone, so the figures and cells survive it and just the column count
 * can change. The stored lessons and reference time are what a language change recomputes from,
 * without the host passing them again.
 */
#include "features/private_students/presentation/widgets/overview/private_metrics_strip.h"

#include "core/policies/attendance_status_values.h"
#include "core/theme/app_theme.h"
#include "core/utils/arabic_numerals.h"
#include "core/utils/calendar_date.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/clear_layout.h"
#include "features/private_students/domain/private_student_lesson_period.h"
#include "features/private_students/presentation/widgets/private_student_kit.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_glyph_tile.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QGridLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <cmath>

namespace quorvi {

namespace {

// Compared with the strip's width less 24 pixels of padding: a strip 324 wide leaves 300 and gets
// four columns, one 323 wide gets two.
constexpr int kMetricsFourInRowWidth = 300;

// One figure: its glyph tile, the value and the label.
class PrivateMetricCell final : public QWidget {
public:
  PrivateMetricCell(QuorviGlyph glyph, const QString& label, const QString& value, QWidget* parent)
      : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(6);
    column->addWidget(new StudentDetailGlyphTile(glyph, 36, this), 0, Qt::AlignHCenter);
    auto* shown = new StyledText(
        value,
        [] {
          QFont f = themetext::roleFont(&AppTextTheme::titleMedium, std::nullopt, 700);
          
          return f;
        },
        themetext::color(&AppColorScheme::onSurface), this);
    shown->setHorizontalAlignment(Qt::AlignHCenter);
    shown->setObjectName(QStringLiteral("private-metric-value"));
    column->addWidget(shown);
    auto* caption = PrivateText::make(label, PrivateText::caption(), this);
    caption->setMaxLines(2);
    caption->setHorizontalAlignment(Qt::AlignHCenter);
    column->addWidget(caption);
    // Spare height goes below the caption, so a cell with a one-line caption keeps its tile and
    // value level with a neighbour whose caption wraps to two lines.
    column->addStretch(1);
    // Label first, then value, such as "Absences 2". accessibleTexts() reads these names back from
    // the cells.
    setAccessibleName(label + u' ' + value);
  }
};

}  // namespace

// The column layout has to be installed before rebuild(), which casts layout() and adds to it
// without a null check.
PrivateMetricsStrip::PrivateMetricsStrip(QList<Session> lessons, std::function<void()> openPerformance, QDateTime now,
                                         QWidget* parent)
    : QWidget(parent), lessons_(std::move(lessons)), openPerformance_(std::move(openPerformance)), now_(std::move(now)) {
  setObjectName(QStringLiteral("private-metrics-strip"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  rebuild();
}

// The time is kept along with the lessons, so a later language change counts against this same
// moment and not the clock at that point.
void PrivateMetricsStrip::setLessons(const QList<Session>& lessons, const QDateTime& now) {
  lessons_ = lessons;
  now_ = now;
  rebuild();
}

// Works from its arguments alone and touches no widget. Lessons pass the month, start time and
// status filters in one loop, and all four values come from those that remain.
PrivateMetricsStrip::Figures PrivateMetricsStrip::figures(const QList<Session>& lessons, const QDateTime& now,
                                                          QStringView languageCode) {
  const QDate month = CalendarDate::startOfMonth(now).date();
  QList<QString> statuses;
  int absences = 0;
  int scored = 0;
  int scoreSum = 0;
  for (const Session& lesson : lessons) {
    // The comparison is strict, so a lesson starting exactly at `now` counts while one later today
    // is skipped, even if it already has a status.
    if (!PrivateStudentLessonPeriod::inMonth(lesson, month) || lesson.scheduledAt > now) continue;
    const QStringView status(lesson.status);
    if (status != AttendanceStatusValues::attended && status != AttendanceStatusValues::late &&
        status != AttendanceStatusValues::absent)
      continue;
    // Absent lessons are collected too, so they count towards both the rate and the held figure:
    // three attended and one absent give 4 held and 1 absence.
    statuses << lesson.status;
    if (status == AttendanceStatusValues::absent) ++absences;
    // The score is optional, so scored lessons are counted separately. Dividing by all recorded
    // lessons would pull the average down for each one without a score.
    if (lesson.performanceScore) {
      ++scored;
      scoreSum += *lesson.performanceScore;
    }
  }
  const bool arabic = languageCode == u"ar";
  Figures f;
  // With no recorded lesson there is no rate to state, and a dash keeps that apart from a real 0%.
  if (statuses.isEmpty()) {
    f.attendanceRate = QStringLiteral("—");
  } else {
    // std::round takes halves away from zero: 12.5 is 13.
    const long rate = std::lround(AttendanceStatusValues::commitmentRate(statuses));
    // The Arabic form replaces both the digits and the percent sign. The match is on exactly "ar",
    // so a longer locale name would take the other branch.
    f.attendanceRate = arabic ? ArabicNumerals::toArabic(QString::number(rate)) + QStringLiteral("٪") : QString::number(rate) + u'%';
  }
  f.held = ArabicNumerals::localize(QString::number(statuses.size()), languageCode);
  f.absences = ArabicNumerals::localize(QString::number(absences), languageCode);
  // The cast keeps the fraction that integer division would drop: scores 4 and 5 sum to 9, and 9 /
  // 2 gives "4.5/5". A zero count is answered with a dash before the division.
  f.averagePerformance =
      scored == 0 ? QStringLiteral("—")
                  : ArabicNumerals::localize(QString::number(double(scoreSum) / scored, 'f', 1) + QStringLiteral("/5"), languageCode);
  return f;
}

void PrivateMetricsStrip::rebuild() {
  auto* column = static_cast<QVBoxLayout*>(layout());
  clearLayoutWidgets(column);
  // The list holds plain pointers to the previous cells, so it is emptied before new ones are
  // added; placeMetrics() walks whatever it contains.
  metrics_.clear();
  const AppLocalizations& l10n = AppLocalizations::of(this);
  shown_ = figures(lessons_, now_, l10n.localeName());
  auto* button = new AppButton(l10n.pick(u"الأداء", u"Performance"), AppButtonVariant::text, AppButtonSize::sm);
  button->setObjectName(QStringLiteral("private-metrics-performance"));
  button->setOnPressed(openPerformance_);
  column->addWidget(new PrivateSectionTitle(l10n.pick(u"هذا الشهر", u"This month"), button, QuorviGlyph::chartPie, this));
  grid_ = new QWidget;
  new QGridLayout(grid_);
  grid_->layout()->setContentsMargins(0, 0, 0, 0);
  // One table feeds both the visible cells and the spoken summary, which keeps their order and
  // wording the same.
  const struct {
    QuorviGlyph glyph;
    QString label;
    QString value;
  } cells[] = {
      {QuorviGlyph::present, l10n.pick(u"نسبة الحضور", u"Attendance Rate"), shown_.attendanceRate},
      {QuorviGlyph::todaySessions, l10n.pick(u"حصص تمت", u"Lessons held"), shown_.held},
      {QuorviGlyph::absent, l10n.pick(u"غياب", u"Absences"), shown_.absences},
      {QuorviGlyph::trophy, l10n.pick(u"متوسط الأداء", u"Average Performance"), shown_.averagePerformance},
  };
  for (const auto& cell : cells) metrics_ << new PrivateMetricCell(cell.glyph, cell.label, cell.value, grid_);
  auto* surface = new PrivateSurface(grid_, openPerformance_, QMargins(12, 14, 12, 14), this);
  surface->setObjectName(QStringLiteral("private-metrics-surface"));
  // The surface is a single tap target, so its accessible name carries all four figures as "label:
  // value" pairs.
  QStringList spoken;
  for (const auto& cell : cells) spoken << cell.label + QStringLiteral(": ") + cell.value;
  surface->setAccessibleName(spoken.join(l10n.pick(u"، ", u", ")));
  column->addWidget(surface);
  // Zero matches neither possible column count, which forces placeMetrics() past its early return.
  // Without it the new cells would stay out of the grid whenever the column count had not changed.
  perRow_ = 0;
  placeMetrics();
}

void PrivateMetricsStrip::placeMetrics() {
  if (!grid_) return;
  // The surface's inner width: the strip less the surface's padding.
  const int inner = width() - 24;
  // A width of zero is treated as wide, so a strip that has no size yet starts with four columns.
  const int perRow = inner >= kMetricsFourInRowWidth || width() == 0 ? 4 : 2;
  if (perRow == perRow_) return;
  perRow_ = perRow;
  auto* grid = static_cast<QGridLayout*>(grid_->layout());
  // removeWidget() just takes the cell out of the layout and does not delete it, so the same
  // widgets can be added again at their new positions.
  for (QWidget* metric : metrics_) grid->removeWidget(metric);
  // Index 3 lands in row 0, column 3 with four per row, and in row 1, column 1 with two per row.
  for (int i = 0; i < metrics_.size(); ++i) grid->addWidget(metrics_[i], i / perRow, i % perRow);
  // All four columns are set each time, because going from four to two would otherwise leave
  // columns 2 and 3 with a stretch and an empty share of the width.
  for (int c = 0; c < 4; ++c) grid->setColumnStretch(c, c < perRow ? 1 : 0);
}

QStringList PrivateMetricsStrip::accessibleTexts() const {
  QStringList texts;
  for (const QWidget* metric : metrics_) texts << metric->accessibleName();
  return texts;
}

void PrivateMetricsStrip::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeMetrics();
}

// Labels, digits and separators are fixed as text when the cells are built, so a new language
// needs a full rebuild.
void PrivateMetricsStrip::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange || event->type() == QEvent::LanguageChange) rebuild();
}

}  // namespace quorvi
