/*
 * Shows a student's exams and, below them, one month of lesson performance that can be changed
 * with a navigator. rebuild replaces the whole month part and asks lessonsOf for the chosen month
 * and the one before it. lessonsOf answers from the host's list, from cache_, or by queueing a
 * read that calls rebuild again when it ends, so a month may pass from a spinner to its content.
 * setData starts afresh: it empties what was read and raises generation_, which makes queued reads
 * drop out. The small widgets at the top fix their texts when built and rely on rebuild for new
 * ones.
 */
#include "features/private_students/presentation/widgets/performance/private_student_performance_tab.h"

#include "core/di/service_locator.h"
#include "core/theme/app_theme.h"
#include "core/utils/app_date_formatter.h"
#include "core/utils/arabic_numerals.h"
#include "core/utils/session_time_window.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/motion/circular_spinner.h"
#include "core/widgets/transparent_scroll_area.h"
#include "features/private_students/domain/private_exams.h"
#include "features/private_students/domain/private_student_lesson_period.h"
#include "features/private_students/presentation/widgets/performance/private_performance_figures.h"
#include "features/private_students/presentation/widgets/performance/private_score_chart.h"
#include "features/private_students/presentation/widgets/private_student_kit.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// A fixed colour rather than one from the scheme, so it does not change with the theme.
constexpr QRgb kPerformanceGreen = 0xFF1C9A66;

QString performanceLangOf(const QWidget* w) {
  return AppLocalizations::of(w).isEnglish() ? QStringLiteral("en") : QStringLiteral("ar");
}

/// One figure of the month summary: the value large, its label and an
/// optional note, read out together.
QWidget* performanceFigure(const QString& key, const QString& label, const QString& value, const QString& note,
                           StyledText::ColorFn noteColour, QWidget* parent) {
  auto* figure = new QWidget(parent);
  figure->setObjectName(key);
  auto* column = new QVBoxLayout(figure);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  auto* v = new StyledText(value, themetext::font(&AppTextTheme::headlineSmall, std::nullopt, 800),
                           themetext::color(&AppColorScheme::onSurface), figure);
  v->setObjectName(QStringLiteral("performance-figure-value"));
  v->setHorizontalAlignment(Qt::AlignHCenter);
  column->addWidget(v);
  auto* l = new StyledText(label, themetext::font(&AppTextTheme::bodySmall),
                           themetext::color(&AppColorScheme::onSurfaceVariant), figure);
  l->setHorizontalAlignment(Qt::AlignHCenter);
  l->setMaxLines(2);
  column->addWidget(l);
  // The note and its colour are used under this test alone, so a caller without a note can pass an
  // empty colour function.
  if (!note.isEmpty()) {
    auto* n = new StyledText(note, themetext::font(&AppTextTheme::labelSmall, std::nullopt, 600), std::move(noteColour),
                             figure);
    n->setObjectName(QStringLiteral("performance-figure-note"));
    n->setHorizontalAlignment(Qt::AlignHCenter);
    n->setMaxLines(2);
    column->addWidget(n);
  }
  // The stretch takes the spare height, so the large values of neighbouring figures stay level
  // when one label wraps to a second line or has a note.
  column->addStretch(1);
  QStringList spoken{label, value};
  if (!note.isEmpty()) spoken << note;
  figure->setAccessibleName(spoken.join(QLatin1Char(' ')));
  return figure;
}

/// The month's average against the month before, the homework done and the
/// scored lessons, side by side on one card.
class PrivateMonthPerformanceSummary final : public QWidget {
public:
  PrivateMonthPerformanceSummary(const std::vector<Session>& counted, std::optional<double> previousAverage,
                                 QWidget* parent)
      : QWidget(parent) {
    setObjectName(QStringLiteral("private-month-performance-summary"));
    const AppLocalizations& l10n = AppLocalizations::of(parent);
    const bool english = l10n.isEnglish();
    const auto average = PrivatePerformanceFigures::average(counted);
    // The comparison can be missing; the average figure then gets an empty note, and the neutral
    // colour set below goes unused.
    const auto comparison = PrivatePerformanceFigures::compare(average, previousAverage, english);
    StyledText::ColorFn noteColour = themetext::color(&AppColorScheme::onSurfaceVariant);
    if (comparison && comparison->trend == PrivatePerformanceFigures::Trend::up) {
      noteColour = [] { return QColor::fromRgba(kPerformanceGreen); };
    } else if (comparison && comparison->trend == PrivatePerformanceFigures::Trend::down) {
      noteColour = themetext::color(&AppColorScheme::error);
    }
    auto* inner = new QWidget();
    auto* row = new QHBoxLayout(inner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    // The three figures have the same stretch factor of 1, so the row shares its spare width
    // evenly between them.
    row->addWidget(performanceFigure(QStringLiteral("performance-figure-average"),
                                     l10n.pick(u"متوسط الأداء", u"Average Performance"),
                                     PrivatePerformanceFigures::averageText(average, english),
                                     comparison ? comparison->text : QString(), noteColour, inner),
                   1);
    row->addWidget(performanceFigure(QStringLiteral("performance-figure-homework"),
                                     l10n.pick(u"إنجاز الواجب", u"Homework done"),
                                     PrivatePerformanceFigures::homeworkText(
                                         PrivatePerformanceFigures::homeworkDonePercent(counted), english),
                                     QString(), {}, inner),
                   1);
    row->addWidget(performanceFigure(QStringLiteral("performance-figure-scored"),
                                     l10n.pick(u"حصص مقيَّمة", u"Scored lessons"),
                                     ArabicNumerals::localize(
                                         QString::number(PrivatePerformanceFigures::scoredCount(counted)),
                                         english ? u"en" : u"ar"),
                                     QString(), {}, inner),
                   1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new PrivateSurface(inner, {}, QMargins(12, 16, 12, 16), this));
  }
};

/// Five dots of which the first `score` are filled, then "score/5".
class PrivateScoreDots final : public QWidget {
public:
  PrivateScoreDots(std::optional<int> score, QWidget* parent) : QWidget(parent), score_(score) {
    setObjectName(QStringLiteral("private-score-dots"));
    const AppLocalizations& l10n = AppLocalizations::of(parent);
    const QString lang = performanceLangOf(parent);
    if (score_) {
      text_ = ArabicNumerals::localize(QString::number(*score_) + QStringLiteral("/5"), lang);
      setAccessibleName(l10n.pick(u"الأداء: ", u"Performance: ") + text_);
    } else {
      text_ = l10n.pick(u"غير مسجل", u"Not recorded");
      setAccessibleName(text_);
    }
    // With a fixed policy the layout gives the widget its size hint, so the widths added up in
    // sizeHint must match what paintEvent draws.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  }
  [[nodiscard]] std::optional<int> score() const { return score_; }
  [[nodiscard]] const QString& text() const { return text_; }
  [[nodiscard]] QSize sizeHint() const override {
    const QFontMetrics m(font());
    if (!score_) return {m.horizontalAdvance(text_) + 2, 20};
    QFont bold = themetext::roleFont(&AppTextTheme::labelLarge, std::nullopt, 700);
    // Five dots of 10 and four gaps of 4 make 66, and a gap of 8 puts the text at 74, the same
    // offset as in paintEvent. The text is measured in the bold font it is drawn with. Change the
    // two places together.
    return {5 * 10 + 4 * 4 + 8 + QFontMetrics(bold).horizontalAdvance(text_) + 2, 20};
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppColorScheme& scheme = AppTheme::current().scheme;
    const Qt::LayoutDirection dir = layoutDirection();
    if (!score_) {
      p.setFont(themetext::roleFont(&AppTextTheme::labelSmall));
      p.setPen(scheme.onSurfaceVariant);
      p.drawText(rect(), int(QStyle::visualAlignment(dir, Qt::AlignLeft | Qt::AlignVCenter)), text_);
      return;
    }
    // A scheme may leave this colour unset, and an invalid colour would not give the empty dots
    // their own shade, so the surface colour steps in.
    const QColor empty = scheme.surfaceContainerHigh.isValid() ? scheme.surfaceContainerHigh : scheme.surface;
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 5; ++i) {
      // The rectangles are laid out from the left and mirrored for right-to-left: in a widget 100
      // wide the first dot moves from x 0 to x 90, and filling then starts at the right.
      const QRect dot = QStyle::visualRect(dir, rect(), QRect(i * 14, 5, 10, 10));
      // A score of 3 fills dots 0, 1 and 2. A score of 0 fills none, which still differs from a
      // missing score, drawn as text above.
      p.setBrush(i < *score_ ? scheme.primary : empty);
      p.drawEllipse(dot);
    }
    p.setFont(themetext::roleFont(&AppTextTheme::labelLarge, std::nullopt, 700));
    p.setPen(scheme.onSurface);
    // The text starts at 5 * 14 - 4 + 8 = 74 and takes the remaining width, also 74 less than the
    // whole.
    const QRect text = QStyle::visualRect(dir, rect(), QRect(5 * 14 - 4 + 8, 0, width() - (5 * 14 + 4), height()));
    p.drawText(text, int(QStyle::visualAlignment(dir, Qt::AlignLeft | Qt::AlignVCenter)), text_);
  }

private:
  std::optional<int> score_;
  QString text_;
};

/// One counted lesson: its date and status chip, the score dots and the
/// homework status (not for an absent lesson), and its notes.
class PrivatePerformanceCard final : public QWidget {
public:
  PrivatePerformanceCard(const Session& lesson, const QDateTime& now, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("private-performance-card"));
    const AppLocalizations& l10n = AppLocalizations::of(parent);
    const QString lang = performanceLangOf(parent);
    auto* inner = new QWidget();
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* top = new QHBoxLayout();
    auto* date = new StyledText(AppDateFormatter::weekdayDate(lang, lesson.scheduledAt.toLocalTime()),
                                themetext::font(&AppTextTheme::titleSmall, std::nullopt, 700),
                                themetext::color(&AppColorScheme::onSurface), inner);
    date->setObjectName(QStringLiteral("performance-card-date"));
    top->addWidget(date, 1);
    // A lesson without a duration gets the default one, since the status at `now` is worked out
    // from a start and a length.
    const int minutes = lesson.durationMinutes.value_or(SessionTimeWindow::kDefaultDurationMinutes);
    top->addWidget(new PrivateSessionStatusChip(lesson, SessionTimeWindow(lesson.scheduledAt, minutes).statusAt(now),
                                                inner));
    column->addLayout(top);
    // An absent lesson skips the dots and the homework line, even if those fields hold values.
    if (lesson.status != SessionStatus::kAbsent) {
      auto* line = new QHBoxLayout();
      line->setSpacing(16);
      line->addWidget(new PrivateScoreDots(lesson.performanceScore, inner));
      QString status;
      StyledText::ColorFn colour = themetext::color(&AppColorScheme::onSurface);
      if (lesson.homework == QStringLiteral("done")) {
        status = l10n.pick(u"منجز", u"Completed");
        colour = [] { return QColor::fromRgba(kPerformanceGreen); };
      } else if (lesson.homework == QStringLiteral("not_done")) {
        status = l10n.pick(u"لم ينجز", u"Not completed");
        colour = themetext::color(&AppColorScheme::error);
      } else {
        // Anything other than the two known values ends here, so an unfamiliar status reads as not
        // recorded.
        status = l10n.pick(u"غير مسجل", u"Not recorded");
      }
      auto* label = new StyledText(l10n.pick(u"حالة الواجب", u"Homework status") + QStringLiteral(":"),
                                   themetext::font(&AppTextTheme::bodySmall),
                                   themetext::color(&AppColorScheme::onSurfaceVariant), inner);
      auto* homework = new QHBoxLayout();
      homework->setSpacing(2);
      homework->addWidget(label);
      auto* value = new StyledText(status, themetext::font(&AppTextTheme::bodySmall, std::nullopt, 700),
                                   std::move(colour), inner);
      value->setObjectName(QStringLiteral("performance-homework"));
      homework->addWidget(value);
      line->addLayout(homework);
      line->addStretch(1);
      column->addLayout(line);
    }
    // Notes of nothing but spaces add no row. Trimming is just for this test; the text is shown as
    // it was entered.
    if (lesson.notes && !lesson.notes->trimmed().isEmpty()) {
      auto* notes = new StyledText(*lesson.notes, themetext::font(&AppTextTheme::bodySmall),
                                   themetext::color(&AppColorScheme::onSurfaceVariant), inner);
      notes->setObjectName(QStringLiteral("performance-card-notes"));
      notes->setMaxLines(0);
      column->addWidget(notes);
    }
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new PrivateSurface(inner, {}, QMargins(14, 12, 14, 12), this));
  }
};

}  // namespace

PrivateStudentPerformanceTab::Dependencies PrivateStudentPerformanceTab::Dependencies::fromContainer() {
  Dependencies d;
  // Without the registered use case readLessons stays empty, and lessonsOf then treats a month
  // outside the window as having no lessons. The lambda holds a bare pointer, so the use case must
  // live as long as the function is called.
  if (auto* use = registeredScopeService<GetStudentSessions>()) {
    d.readLessons = [use](const GetStudentSessionsParams& p) { return use->call(p); };
  }
  d.exams = registeredScopeService<PrivateExams>();
  d.now = [] { return QDateTime::currentDateTime(); };
  return d;
}

PrivateStudentPerformanceTab::PrivateStudentPerformanceTab(const QString& studentId, const Student& student,
                                                           QList<Session> lessons, Dependencies dependencies,
                                                           QWidget* parent, std::optional<LessonWindow> lessonsWindow)
    : QWidget(parent), studentId_(studentId), student_(student),
      lessons_(std::make_shared<const std::vector<Session>>(lessons.begin(), lessons.end())),
      lessonsWindow_(std::move(lessonsWindow)), deps_(std::move(dependencies)) {
  setObjectName(QStringLiteral("private-student-performance-tab"));
  // inWindow and rebuild call now without a test, so an empty function is replaced before its
  // first use.
  if (!deps_.now) deps_.now = [] { return QDateTime::currentDateTime(); };
  const QDate today = deps_.now().date();
  // month_ is kept on the first day of its month, because it serves as a key in cache_, failed_
  // and running_ and as the start of a read.
  month_ = QDate(today.year(), today.month(), 1);

  auto* content = new QWidget();
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(16, 16, 16, 24);
  column->setSpacing(16);
  // The exams section gets the same shared, constant list as the tab, not a second copy. setData
  // replaces the list with a new one and hands that over too.
  exams_ = new PrivateExamsSection(student_, lessons_, deps_.exams, deps_.openExamSheet, content);
  column->addWidget(exams_);
  navigator_ = new PeriodMonthNavigator(month_, [this](QDate m) { setMonth(m); }, {}, content);
  column->addWidget(navigator_);
  monthHost_ = new QVBoxLayout();
  monthHost_->setContentsMargins(0, 0, 0, 0);
  column->addLayout(monthHost_);
  column->addStretch(1);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(transparentScrollArea(content, this));
  // This needs monthHost_ in place, so it closes the constructor.
  rebuild();
}

PrivateStudentPerformanceTab::~PrivateStudentPerformanceTab() = default;

void PrivateStudentPerformanceTab::setData(const Student& student, QList<Session> lessons,
                                           std::optional<LessonWindow> lessonsWindow) {
  student_ = student;
  lessonsWindow_ = std::move(lessonsWindow);
  lessons_ = std::make_shared<const std::vector<Session>>(lessons.begin(), lessons.end());
  // A reloaded host list makes every month read on demand stale.
  cache_.clear();
  // This is the one place where failed_ is emptied, so a month whose read failed is tried again
  // after new host data and not before.
  failed_.clear();
  running_.clear();
  // A timer queued earlier still fires, but finds another number and returns. Since running_ is
  // empty as well, the rebuild below can queue the same month anew without a double read.
  ++generation_;
  exams_->setStudent(student_);
  exams_->setLessons(lessons_);
  rebuild();
}

void PrivateStudentPerformanceTab::setMonth(QDate month) {
  // Any day is accepted and becomes the first of its month, so the 17th selects the same month as
  // the 1st.
  month_ = QDate(month.year(), month.month(), 1);
  navigator_->setMonth(month_);
  rebuild();
}

bool PrivateStudentPerformanceTab::inWindow(QDate month) const {
  // The bounds the host's list was read for: a page left open past midnight
  // into a new month still holds the old months, whatever the clock says.
  const LessonWindow window = lessonsWindow_ && lessonsWindow_->start.isValid() && lessonsWindow_->end.isValid()
                                  ? *lessonsWindow_
                                  : PrivateStudentLessonPeriod::workspaceWindow(deps_.now());
  const QDate m(month.year(), month.month(), 1);
  // The month must fit in the window as a whole. With an end at the first moment of May, April
  // counts as inside and May does not; with an end one second earlier, April is outside too and is
  // read on demand.
  return m.startOfDay() >= window.start && m.addMonths(1).startOfDay() <= window.end;
}

// Expects the first day of a month. No value means a read is still pending; an empty vector means
// there is nothing to show, whether the month has no lessons, its read failed or no reader exists.
std::optional<std::vector<Session>> PrivateStudentPerformanceTab::lessonsOf(QDate month) {
  if (failed_.contains(month)) return std::vector<Session>{};
  if (inWindow(month)) {
    std::vector<Session> out;
    for (const Session& s : *lessons_) {
      if (PrivateStudentLessonPeriod::inMonth(s, month)) out.push_back(s);
    }
    return out;
  }
  if (const auto it = cache_.find(month); it != cache_.end()) return it->second;
  if (running_.contains(month)) return std::nullopt;
  if (!deps_.readLessons) return std::vector<Session>{};
  // The mark keeps a rebuild that happens before the read from queueing it twice. If both months
  // need reading, the end of the first read rebuilds while the second still waits, and the second
  // is then found here.
  running_.insert(month);
  // Read on the next turn, so the month shows its indicator first.
  QPointer<PrivateStudentPerformanceTab> self(this);
  const int generation = generation_;
  QTimer::singleShot(0, this, [self, month, generation] {
    // The number was copied when the read was queued, so a setData in between makes it differ and
    // the outdated read never runs.
    if (!self || generation != self->generation_) return;
    GetStudentSessionsParams p;
    p.studentId = self->studentId_;
    p.includeIndividualSessions = true;
    p.includeGroupSessions = false;
    p.from = month.startOfDay();
    // The range ends at the first moment of the next month, so it covers the last day whatever the
    // length of the month.
    p.to = month.addMonths(1).startOfDay();
    ++self->reads_;
    // The reader hands back its result directly, so this turn of the event loop lasts as long as
    // the read. Failed reads are counted too.
    Result<std::vector<Session>> read = self->deps_.readLessons(p);
    self->running_.erase(month);
    // One of the two must record the outcome before rebuild runs. If a failure left no trace,
    // rebuild would ask for the month again and queue read after read without end.
    if (read) self->cache_[month] = std::move(*read);
    else self->failed_.insert(month);
    self->rebuild();
  });
  return std::nullopt;
}

void PrivateStudentPerformanceTab::rebuild() {
  // Nothing in the month's part starts a rebuild, so it can go at once.
  delete monthPart_;
  monthPart_ = nullptr;
  // The chart was a child of the deleted part, so the pointer must go with it; chart() would
  // otherwise return a deleted widget.
  chart_ = nullptr;
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const QString lang = performanceLangOf(this);
  // The month before is requested even while the chosen one is loading, so both reads are queued
  // in the same pass.
  const std::optional<std::vector<Session>> previous = lessonsOf(PrivatePerformanceFigures::previousMonth(month_));
  const std::optional<std::vector<Session>> current = lessonsOf(month_);
  auto* part = new QWidget(this);
  auto* column = new QVBoxLayout(part);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  if (!current) {
    column->addWidget(new CircularSpinner(CircularSpinner::kStandardSize, CircularSpinner::kStandardStroke, part), 0,
                      Qt::AlignHCenter);
    part_ = QStringLiteral("loading");
  } else {
    // The summary, the chart and the cards share this one filtered list. A month can hold lessons
    // and still count as empty if none of them passes the filter.
    const std::vector<Session> counted = PrivatePerformanceFigures::counted(*current);
    if (counted.empty()) {
      auto* none = new StyledText(l10n.pick(u"لا يوجد أداء مسجل في ", u"No performance recorded in ") +
                                      AppDateFormatter::monthYear(lang, month_.startOfDay()),
                                  themetext::font(&AppTextTheme::bodyMedium),
                                  themetext::color(&AppColorScheme::onSurfaceVariant), part);
      none->setObjectName(QStringLiteral("performance-empty"));
      none->setHorizontalAlignment(Qt::AlignHCenter);
      none->setMaxLines(0);
      column->addSpacing(24);
      column->addWidget(none);
      part_ = QStringLiteral("empty");
    } else {
      // While the month before is pending there is no average to compare with. The summary appears
      // without it, and the rebuild after that read fills it in.
      const std::optional<double> previousAverage =
          previous ? PrivatePerformanceFigures::average(*previous) : std::nullopt;
      column->addWidget(new PrivateMonthPerformanceSummary(counted, previousAverage, part));
      // The chart would hide itself below two points, but it is not built at all, so chart_ stays
      // null and no hidden widget sits in the column. It filters the list again itself, so it gets
      // all counted lessons.
      if (PrivateScoreChart::scored(counted).size() >= 2) {
        chart_ = new PrivateScoreChart(counted, part);
        column->addWidget(chart_);
      }
      // The clock is read once, so the cards of one pass judge their lesson's status against the
      // same moment.
      const QDateTime now = deps_.now();
      for (const Session& lesson : counted) column->addWidget(new PrivatePerformanceCard(lesson, now, part));
      part_ = QStringLiteral("month");
    }
  }
  monthPart_ = part;
  // Adding the part to this layout moves it from the tab to the scrolled content. The explicit
  // show below makes it appear when the tab is already on screen.
  monthHost_->addWidget(part);
  part->show();
}

void PrivateStudentPerformanceTab::changeEvent(QEvent* event) {
  // Qt can deliver change events while the constructor still runs, so the layout is tested first.
  // The rebuild renews the texts but keeps month_ and the months already read.
  if (event->type() == QEvent::LanguageChange && monthHost_) rebuild();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
