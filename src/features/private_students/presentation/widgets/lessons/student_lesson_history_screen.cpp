/*
 * Shows one calendar year of a student's lessons as a scrolling page, with a section for each
 * month that has lessons. load() reads a year and files the answer in cache_ or failed_;
 * rebuildBody() looks the shown year up in both and draws a failure, a spinner, an empty text or
 * the months. buildNextMonths() makes the sections over several event-loop turns, and
 * buildGeneration_ tells a later turn whether its body is still the current one. An answer for a
 * year that is no longer shown is kept but draws nothing.
 */
#include "features/private_students/presentation/widgets/lessons/student_lesson_history_screen.h"

#include "core/database/services/finance_revision_service.h"
#include "core/di/service_locator.h"
#include "core/router/app_router.h"
#include "core/theme/app_theme.h"
#include "core/utils/app_date_formatter.h"
#include "core/utils/arabic_numerals.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/buttons/app_back_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/clear_layout.h"
#include "core/widgets/navigation/range_navigator_bar.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "core/widgets/transparent_scroll_area.h"
#include "features/private_students/domain/private_lesson_payment_reads.h"
#include "features/private_students/presentation/widgets/lessons/lesson_day_list.h"
#include "features/private_students/presentation/widgets/lessons/lesson_period_summary.h"
#include "features/private_students/presentation/widgets/lessons/student_period_lessons_view.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace quorvi {

namespace {

// The months made on the turn the year lands; the rest follow one per turn.
constexpr int kHistoryFirstMonths = 2;

}  // namespace

StudentLessonHistoryScreen::Dependencies StudentLessonHistoryScreen::Dependencies::fromContainer() {
  // Taken from the month view, so both read lessons and payments in the same way.
  const StudentPeriodLessonsView::Dependencies view = StudentPeriodLessonsView::Dependencies::fromContainer();
  Dependencies d;
  d.readLessons = view.readLessons;
  d.paymentReader = view.paymentReader;
  d.financeChanges = view.financeChanges;
  d.now = [] { return QDateTime::currentDateTime(); };
  d.pushPage = [](std::function<QWidget*(QWidget*)> build) {
    if (AppRouter* router = appRouter()) router->pushPage(std::move(build));
  };
  d.back = [] {
    if (AppRouter* router = appRouter()) router->pop();
  };
  return d;
}

void StudentLessonHistoryScreen::open(QWidget* context, const Student& student, bool includeGroupLessons,
                                      const QHash<QString, QString>& groupNames, OpenLesson onOpenLesson,
                                      Dependencies deps, std::function<void()> closed) {
  Q_UNUSED(context);
  if (!deps.pushPage) {
    // Without a way to push there is no page to wait for, so the caller hears "closed" at once.
    if (closed) closed();
    return;
  }
  // A copy is called because the lambda takes deps by move: calling deps.pushPage itself would
  // empty the function in the middle of its own call.
  auto push = deps.pushPage;
  push([student, includeGroupLessons, groupNames, onOpenLesson = std::move(onOpenLesson), deps = std::move(deps),
        closed = std::move(closed)](QWidget* parent) -> QWidget* {
    auto* screen = new StudentLessonHistoryScreen(student, includeGroupLessons, groupNames, onOpenLesson, deps, parent);
    // Bound to destroyed, so it runs however the page goes, by the back button or with its parent.
    if (closed) QObject::connect(screen, &QObject::destroyed, [closed] { closed(); });
    return screen;
  });
}

StudentLessonHistoryScreen::StudentLessonHistoryScreen(Student student, bool includeGroupLessons,
                                                       QHash<QString, QString> groupNames, OpenLesson onOpenLesson,
                                                       Dependencies deps, QWidget* parent)
    : QWidget(parent),
      student_(std::move(student)),
      includeGroupLessons_(includeGroupLessons),
      groupNames_(std::move(groupNames)),
      onOpenLesson_(std::move(onOpenLesson)),
      deps_(std::move(deps)) {
  // Both fallbacks come before the first use: currentYear() below already calls now.
  if (!deps_.now) deps_.now = [] { return QDateTime::currentDateTime(); };
  if (!deps_.paymentReader) deps_.paymentReader = StudentPeriodLessonsView::Dependencies::noPaymentReads();
  setObjectName(QStringLiteral("StudentLessonHistoryScreen"));
  setAttribute(Qt::WA_StyledBackground);
  setAutoFillBackground(true);
  year_ = currentYear();

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  // The title bar: back, then the title and the student's name.
  auto* bar = new QWidget(this);
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(8, 8, 16, 8);
  barRow->setSpacing(8);
  auto* back = new AppBackButton([this] {
    if (deps_.back) deps_.back();
  }, bar, 22);
  back->setObjectName(QStringLiteral("history-back"));
  barRow->addWidget(back);
  title_ = new StyledText(QString(), themetext::font(&AppTextTheme::titleLarge, std::nullopt, 700),
                          themetext::color(&AppColorScheme::onSurface), bar);
  title_->setMaxLines(1);
  barRow->addWidget(title_, 1);
  column->addWidget(bar);

  auto* content = new QWidget;
  auto* contentColumn = new QVBoxLayout(content);
  contentColumn->setContentsMargins(0, 0, 0, 0);
  contentColumn->setSpacing(16);
  // The label and the forward step start empty; refreshBars() fills them in.
  yearBar_ = new RangeNavigatorBar(QString(), [this] { changeYear(-1); }, {}, QString(), QString(), nullptr, content);
  yearBar_->setObjectName(QStringLiteral("history-year-bar"));
  contentColumn->addWidget(yearBar_);
  auto* bodyHost = new QWidget(content);
  body_ = new QVBoxLayout(bodyHost);
  body_->setContentsMargins(0, 0, 0, 0);
  body_->setSpacing(20);
  contentColumn->addWidget(bodyHost);
  contentColumn->addStretch(1);
  column->addWidget(centredScrollPage(content, 900, this), 1);

  refreshBars();
  // Comes before rebuildBody() so that a reader that answers at once is drawn directly; otherwise
  // the body starts with the spinner.
  load(year_);
  rebuildBody();
}

// Counted in local time: at UTC+3, 31 December 22:30 UTC is already 01:30 on 1 January, so the new
// year is the current one.
int StudentLessonHistoryScreen::currentYear() const { return deps_.now().toLocalTime().date().year(); }

QString StudentLessonHistoryScreen::titleText() const {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  return l10n.pick(u"سجل الحصص", u"Lesson history") + QStringLiteral(" · ") + student_.name;
}

QString StudentLessonHistoryScreen::yearText() const {
  return ArabicNumerals::localize(QString::number(year_), AppLocalizations::of(this).localeName());
}

QString StudentLessonHistoryScreen::emptyText() const { return empty_ ? empty_->text() : QString(); }

QString StudentLessonHistoryScreen::lessonsCountText(int count, bool english) {
  auto lookup = lookupAppLocalizations(QLocale(english ? QLocale::English : QLocale::Arabic));
  // When no texts are found for the language, the bare number is used.
  if (!lookup) return QString::number(count);
  return (*lookup)->periodLessonsCount(count);
}

QList<QDate> StudentLessonHistoryScreen::monthsNewestFirst(const QList<Session>& lessons) {
  QSet<QDate> months;
  // The set folds lessons of one month together: lessons on 3 May, 20 May and 2 March give 1 May
  // and 1 March, in that order after the sort.
  for (const Session& lesson : lessons) months.insert(PrivateMonthLessons::monthOf(lesson.scheduledAt.toLocalTime().date()));
  QList<QDate> out(months.begin(), months.end());
  std::sort(out.begin(), out.end(), std::greater<>());
  return out;
}

void StudentLessonHistoryScreen::refreshBars() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  title_->setText(titleText());
  yearBar_->setLabel(yearText());
  // The current year gets an empty function, meaning no step forward; changeYear() refuses the
  // same step for direct callers.
  yearBar_->setOnNext(year_ < currentYear() ? std::function<void()>([this] { changeYear(1); }) : nullptr);
  yearBar_->previousButton()->setToolTip(l10n.pick(u"الصفحة السابقة", u"Previous page"));
  yearBar_->nextButton()->setToolTip(l10n.pick(u"الصفحة التالية", u"Next page"));
}

void StudentLessonHistoryScreen::changeYear(int delta) {
  // Only steps forward are limited; going back has no lower bound.
  if (delta > 0 && year_ + delta > currentYear()) return;
  year_ += delta;
  refreshBars();
  rebuildBody();
  // A cached year is already drawn by now and load() returns at once. A year that failed earlier
  // is not in the way of a new try: stepping back to it reads it again.
  load(year_);
}

void StudentLessonHistoryScreen::load(int year, bool force) {
  // Only successful reads are cached, so a failed year gets past this line without force.
  if (!force && cache_.contains(year)) return;
  // remove() is true only when the year was marked as failed; the redraw then swaps the failure
  // text for the spinner while the new read runs.
  if (failed_.remove(year) && year == year_) rebuildBody();
  if (!deps_.readLessons) {
    // A missing reader is shown as a failed load, not as a spinner that never ends.
    failed_.insert(year);
    if (year == year_) rebuildBody();
    return;
  }
  GetStudentSessionsParams params;
  params.studentId = student_.id;
  params.includeIndividualSessions = student_.enrollmentType == student_values::kIndividual;
  // Group lessons are asked for only if the caller wants them and the student is in at least one
  // group.
  params.includeGroupSessions = includeGroupLessons_ && !student_.groupIds.isEmpty();
  // The year 2024 asks from the start of 1 January 2024 to the start of 1 January 2025, local
  // time. startOfDay() also copes with zones where a clock change skips midnight.
  params.from = QDate(year, 1, 1).startOfDay();
  params.to = QDate(year + 1, 1, 1).startOfDay();
  QPointer<StudentLessonHistoryScreen> self(this);
  deps_.readLessons(params, [self, year](Result<std::vector<Session>> result) {
    if (!self) return;  // closed: the answer is dropped
    if (result) {
      // Filed under the year that was asked for, not under year_: the user may have moved on while
      // the read ran.
      self->cache_.insert(year, QList<Session>(result->begin(), result->end()));
      self->failed_.remove(year);
    } else {
      self->failed_.insert(year);
    }
    // For another year the result waits in the cache until changeYear() comes back to it.
    if (self->year_ == year) self->rebuildBody();
  });
}

void StudentLessonHistoryScreen::rebuildBody() {
  // Raised first, so a month-building turn still queued for the old body finds another number and
  // stops.
  ++buildGeneration_;
  clearLayoutWidgets(body_);
  pendingMonths_.clear();
  headings_.clear();
  dayLists_.clear();
  paymentStates_.clear();
  // Reset by hand, because a QPointer clears itself only once its widget is really destroyed;
  // until then it would still hand out the old one.
  retry_ = nullptr;
  empty_ = nullptr;
  QWidget* host = body_->parentWidget();
  const AppLocalizations& l10n = AppLocalizations::of(this);
  // Tested before the cache: when a forced read fails, the failure is shown even if older lessons
  // of that year are still cached.
  if (failed_.contains(year_)) {
    auto* failure = new QWidget(host);
    failure->setObjectName(QStringLiteral("history-failure"));
    auto* col = new QVBoxLayout(failure);
    col->setContentsMargins(16, 32, 16, 32);
    col->setSpacing(12);
    auto* text = new StyledText(
        l10n.pick(u"تعذّر تحميل الحصص. قد تكون القائمة غير مكتملة.", u"Couldn't load lessons. The list may be incomplete."),
        themetext::font(&AppTextTheme::bodyLarge, std::nullopt, 600), themetext::color(&AppColorScheme::onSurface),
        failure);
    text->setMaxLines(0);
    text->setHorizontalAlignment(Qt::AlignHCenter);
    col->addWidget(text);
    retry_ = new AppButton(l10n.pick(u"إعادة المحاولة", u"Retry"), AppButtonVariant::outlined, AppButtonSize::md, failure);
    // The button keeps the year it was drawn for and forces the read past the cache.
    const int year = year_;
    retry_->setOnPressed([this, year] { load(year, true); });
    col->addWidget(retry_, 0, Qt::AlignHCenter);
    body_->addWidget(failure);
    return;
  }
  const auto loaded = cache_.constFind(year_);
  // Neither failed nor cached means the read is still under way.
  if (loaded == cache_.cend()) {
    auto* spinner = new AppLoadingIndicator(host);
    spinner->setMinimumHeight(160);
    body_->addWidget(spinner);
    return;
  }
  if (loaded->isEmpty()) {
    empty_ = new StyledText(l10n.pick(u"لا توجد حصص في ", u"No lessons in ") + yearText(),
                            themetext::font(&AppTextTheme::bodyLarge, std::nullopt, 600),
                            themetext::color(&AppColorScheme::onSurfaceVariant), host);
    empty_->setHorizontalAlignment(Qt::AlignHCenter);
    empty_->setMinimumHeight(120);
    body_->addWidget(empty_);
    return;
  }
  pendingMonths_ = monthsNewestFirst(*loaded);
  // A year with lessons in five months gets two sections now and one on each of the next three
  // turns.
  buildNextMonths(kHistoryFirstMonths);
}

// Makes the next `count` month sections; the rest follow on later turns, so
// a long year never holds the window up.
void StudentLessonHistoryScreen::buildNextMonths(int count) {
  // Looked up anew on each turn: a year that arrived in between may have moved the hash's entries,
  // so an iterator kept from the last turn could dangle.
  const auto loaded = cache_.constFind(year_);
  if (loaded == cache_.cend()) {
    pendingMonths_.clear();
    return;
  }
  QWidget* host = body_->parentWidget();
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const QString lang = l10n.localeName();
  for (int i = 0; i < count && !pendingMonths_.isEmpty(); ++i) {
    // Taking from the front keeps the sections newest first and lets isBuilding() turn false by
    // itself when the list runs out.
    const QDate month = pendingMonths_.takeFirst();
    QList<Session> lessons;
    for (const Session& lesson : *loaded)
      if (PrivateStudentLessonPeriod::inMonth(lesson, month)) lessons << lesson;

    auto* section = new QWidget(host);
    section->setObjectName(QStringLiteral("history-month-%1").arg(month.toString(QStringLiteral("yyyy-MM"))));
    auto* col = new QVBoxLayout(section);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(12);
    auto* heading = new StyledText(AppDateFormatter::monthYear(lang, month.startOfDay()) + ArabicNumerals::separator(lang) +
                                       l10n.periodLessonsCount(int(lessons.size())),
                                   themetext::font(&AppTextTheme::titleMedium, std::nullopt, 700),
                                   themetext::color(&AppColorScheme::onSurface), section);
    markAsAccessibleHeading(heading);
    col->addWidget(heading);
    headings_ << heading;
    col->addWidget(new LessonPeriodSummary(lessons, deps_.now, section));

    QPointer<StudentLessonHistoryScreen> self(this);
    const QHash<QString, QString> names = groupNames_;
    const auto now = deps_.now;
    // The day-list builder below can run after this function has returned, so it holds the
    // lessons, names and clock itself.
    auto lessonsHolder = std::make_shared<QList<Session>>(lessons);
    // The slot is reserved now and filled when the builder runs, so dayLists_ keeps the month
    // order whatever order the lists are made in.
    const qsizetype index = dayLists_.size();
    dayLists_.append(nullptr);
    auto* states = new LessonPaymentStates(
        deps_.paymentReader, deps_.financeChanges,
        [self, names, now, lessonsHolder, index](QWidget* parent, const LessonPaymentStateMap& map) -> QWidget* {
          auto* list = new LessonDayList(
              *lessonsHolder,
              [self](const Session& lesson) {
                if (self && self->onOpenLesson_) self->onOpenLesson_(self, lesson);
              },
              map, names, true, now, parent);
          // rebuildBody() empties dayLists_, so a builder from an earlier body may hold an index
          // that no longer exists.
          if (self && index < self->dayLists_.size()) self->dayLists_[index] = list;
          return list;
        },
        section);
    paymentStates_ << states;
    states->setInputs(student_.id, std::vector<Session>(lessons.begin(), lessons.end()));
    col->addWidget(states);
    body_->addWidget(section);
  }
  if (pendingMonths_.isEmpty()) return;
  QPointer<StudentLessonHistoryScreen> self(this);
  // If the body is rebuilt before the timer fires, say from generation 4 to 5, this turn compares
  // 4 with 5 and does nothing; the new body queues its own turns. Without the check both chains
  // would take months from the same list.
  const quint64 generation = buildGeneration_;
  QTimer::singleShot(0, this, [self, generation] {
    if (self && self->buildGeneration_ == generation) self->buildNextMonths(1);
  });
}

AppButton* StudentLessonHistoryScreen::retryButton() const { return retry_; }

QStringList StudentLessonHistoryScreen::monthHeadings() const {
  QStringList out;
  for (const auto& heading : headings_)
    if (heading) out << heading->text();
  return out;
}

QList<LessonDayList*> StudentLessonHistoryScreen::dayLists() const {
  QList<LessonDayList*> out;
  // Skips slots whose list is not made yet or is already destroyed, so the result can be shorter
  // than the number of headings.
  for (const auto& list : dayLists_)
    if (list) out << list;
  return out;
}

QList<LessonPaymentStates*> StudentLessonHistoryScreen::paymentStates() const {
  QList<LessonPaymentStates*> out;
  for (const auto& states : paymentStates_)
    if (states) out << states;
  return out;
}

void StudentLessonHistoryScreen::changeEvent(QEvent* event) {
  // title_ is null until the constructor has made the bar, and refreshBars() needs it. The texts
  // are fixed when widgets are made, so a new language redraws the page from the cache without
  // another read.
  if (title_ && (event->type() == QEvent::LocaleChange || event->type() == QEvent::LanguageChange)) {
    refreshBars();
    rebuildBody();
  }
  QWidget::changeEvent(event);
}

}  // namespace quorvi
