/*
 * Shows one month of a student's lessons, with a month navigator above and a history button and
 * the host's footer below. A PrivateMonthLessons loader calls back with "loading", a list or a
 * failure, and the view draws the matching body. The setters store the new value and hand fresh
 * loaderInputs() to the same loader; makeLoader() replaces it when what it has read must not be
 * used again. failed_ ties the body to the rest: while it is set, the navigator is hidden and the
 * history button and footer are absent. The default dependencies are built here as well.
 */
#include "features/private_students/presentation/widgets/lessons/student_period_lessons_view.h"

#include "core/database/services/finance_revision_service.h"
#include "core/di/service_locator.h"
#include "core/error/failures.h"
#include "core/theme/app_theme.h"
#include "core/utils/app_date_formatter.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/clear_layout.h"
#include "core/widgets/icons/huge_icon.h"
#include "features/private_students/presentation/widgets/follow_up_sheet/lesson_follow_up_sheet.h"
#include "core/widgets/illustrations/quorvi_illustration.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "features/private_students/domain/private_lesson_payment_reads.h"
#include "features/private_students/presentation/widgets/lessons/lesson_day_list.h"
#include "features/private_students/presentation/widgets/lessons/lesson_period_summary.h"
#include "features/private_students/presentation/widgets/private_student_kit.h"
#include "features/sessions/domain/session_use_cases.h"
#include "features/sessions/domain/sessions_repository.h"
#include "l10n/app_localizations.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace quorvi {

// ---- Dependencies ----------------------------------------------------------------

StudentLessonsRead StudentPeriodLessonsView::Dependencies::eventLoopRead(
    std::function<Result<std::vector<Session>>(const GetStudentSessionsParams&)> read) {
  // Turns a blocking read into one that answers through a callback. The inner lambda copies the
  // read and the parameters, because the caller's are gone by the time the timer fires.
  return [read = std::move(read)](const GetStudentSessionsParams& params,
                                  std::function<void(Result<std::vector<Session>>)> done) {
    // One student's lessons of a month or a year: an indexed read, run
    // after the current event so the view shows its loading state first.
    QTimer::singleShot(0, qApp, [read, params, done = std::move(done)] {
      // Starts out as a failure, so an empty read function needs no branch of its own.
      Result<std::vector<Session>> result = std::unexpected(DatabaseFailure(QStringLiteral("no lesson reads")));
      try {
        if (read) result = read(params);
      } catch (const std::exception& e) {
        // Qt does not support exceptions that leave an event handler, so a throwing read is turned
        // into a failure the view can show with a retry.
        result = std::unexpected(DatabaseFailure(QString::fromUtf8(e.what())));
      }
      // The timer hangs on the application, not on a view, so this can run after the asking view
      // is gone; the callback has to check for that itself.
      if (done) done(std::move(result));
    });
  };
}

LessonPaymentStates::Reader StudentPeriodLessonsView::Dependencies::noPaymentReads() {
  // Answers with an error at once, so payment states without a billing service still get a reply.
  return [](const QStringList&, const QString&, LessonPaymentStates::Done done) {
    if (done) done(std::unexpected(QStringLiteral("no billing reads")));
  };
}

LessonDetailsAction StudentPeriodLessonsView::Dependencies::editorWithoutSheet() {
  // Takes the place of the details sheet when none is set: the lesson goes straight to the host's
  // editor, and the student and group name are not needed.
  return [](QWidget* context, const Student&, const Session& lesson, const std::optional<QString>&,
            LessonEditAction onEditLesson, std::function<void(bool)> done) {
    if (onEditLesson) {
      onEditLesson(context, lesson, std::move(done));
    } else if (done) {
      // With no editor either, the caller is told that nothing changed.
      done(false);
    }
  };
}

MonthLessonsAhead::Read StudentPeriodLessonsView::Dependencies::groupLessonsAheadFromContainer() {
  return [](const QString& studentId, const QDateTime& from, const QDateTime& to) -> Result<std::vector<Session>> {
    // A container without the account's lessons (a screen test) adds none.
    SessionsRepository* lessons = registeredScopeService<SessionsRepository>();
    if (lessons == nullptr) return std::vector<Session>{};
    return lessons->getScheduledGroupSessionsWithoutAttendance(studentId, from, to);
  };
}

StudentPeriodLessonsView::Dependencies StudentPeriodLessonsView::Dependencies::fromContainer() {
  ServiceLocator& l = sl();
  Dependencies d;
  d.showLessonDetails = &LessonFollowUpSheet::show;
  // A service that is not registered leaves its field empty or null. The view's constructor fills
  // in a missing paymentReader.
  if (l.isRegistered<GetStudentSessions>()) {
    d.readLessons = eventLoopRead([](const GetStudentSessionsParams& params) {
      // The use case is fetched anew for each read, not when the dependencies are built.
      return sl().get<GetStudentSessions>().call(params);
    });
  }
  if (l.isRegistered<PrivateLessonPaymentReads>())
    d.paymentReader = LessonPaymentStates::eventLoopReader(l.getShared<PrivateLessonPaymentReads>());
  if (l.isRegistered<FinanceRevisionService>()) d.financeChanges = &l.get<FinanceRevisionService>();
  d.groupLessonsAhead = groupLessonsAheadFromContainer();
  d.now = [] { return QDateTime::currentDateTime(); };
  d.openHistory = [](QWidget* context, const Student& student, bool includeGroupLessons,
                     const QHash<QString, QString>& groupNames, StudentLessonHistoryScreen::OpenLesson onOpen) {
    StudentLessonHistoryScreen::open(context, student, includeGroupLessons, groupNames, std::move(onOpen));
  };
  return d;
}

// ---- View ----------------------------------------------------------------------------

StudentPeriodLessonsView::StudentPeriodLessonsView(const Student& student, QList<Session> lessons, Options options,
                                                   Dependencies deps, QWidget* parent)
    : QWidget(parent),
      student_(student),
      lessons_(std::move(lessons)),
      window_(options.lessonsWindow),
      options_(std::move(options)),
      deps_(std::move(deps)) {
  // The clock is needed a few lines down for the first month, and the payment reader as soon as
  // lessons are drawn, so both fallbacks come first.
  if (!deps_.now) deps_.now = [] { return QDateTime::currentDateTime(); };
  if (!deps_.paymentReader) deps_.paymentReader = Dependencies::noPaymentReads();
  setObjectName(QStringLiteral("StudentPeriodLessonsView"));
  month_ = PrivateMonthLessons::monthOf(deps_.now().toLocalTime().date());
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(16);
  // Three separate layouts let the navigator, the body and the footer be rebuilt one at a time
  // without changing their order on the page.
  navHost_ = new QVBoxLayout;
  navHost_->setContentsMargins(0, 0, 0, 0);
  column_->addLayout(navHost_);
  body_ = new QVBoxLayout;
  body_->setContentsMargins(0, 0, 0, 0);
  body_->setSpacing(16);
  column_->addLayout(body_);
  footerHost_ = new QVBoxLayout;
  footerHost_->setContentsMargins(0, 0, 0, 0);
  footerHost_->setSpacing(16);
  column_->addLayout(footerHost_);
  rebuildNavigator();
  rebuildChrome();
  // Comes last, because the loader's callbacks draw into the layouts and may show or hide the
  // navigator.
  makeLoader();
}

PrivateMonthLessons::Inputs StudentPeriodLessonsView::loaderInputs() const {
  PrivateMonthLessons::Inputs in;
  in.studentId = student_.id;
  in.month = month_;
  in.lessons = lessons_;
  in.window = window_;
  // These flags depend on the student and the options, so a change of either has to reach the
  // loader through new inputs or a new loader.
  in.includeIndividualSessions = student_.enrollmentType == student_values::kIndividual;
  in.includeGroupSessions = options_.includeGroupLessons && !student_.groupIds.isEmpty();
  return in;
}

void StudentPeriodLessonsView::makeLoader() {
  // The old loader goes at once: its reads still under way are dropped.
  delete loader_;
  // Cleared before the next loader is made, so the deleted one cannot be reached in between.
  loader_ = nullptr;
  QPointer<StudentPeriodLessonsView> self(this);
  auto builder = [self](const std::optional<QList<Session>>& lessons) {
    if (!self) return;
    // Remembered because only the way out of a failure needs the chrome again. Rebuilding it for
    // each answer would replace the history button and call the host's footer builder every time.
    const bool wasFailed = self->failed_;
    self->failed_ = false;
    if (!lessons) {
      self->showLoading();
    } else if (const QList<Session> counted = self->countedLessons(*lessons); counted.isEmpty()) {
      // Empty only with nothing taken and nothing ahead: a month whose
      // group lessons are all still ahead has its summary.
      const AppLocalizations& l10n = AppLocalizations::of(self);
      self->showMessage(l10n.pick(u"لا توجد حصص في ", u"No lessons in ") +
                            AppDateFormatter::monthYear(l10n.localeName(), self->month_.startOfDay()),
                        false, {});
    } else {
      // Two lists are passed on: with no lessons taken and three group lessons ahead, the first is
      // empty and the second holds three, so the summary counts three above a day list without
      // lessons.
      self->showLessons(*lessons, counted);
    }
    if (wasFailed) self->rebuildChrome();
  };
  auto errorBuilder = [self](std::function<void()> retry) {
    if (!self) return;
    // Set before rebuildChrome(), which reads it to hide the navigator and leave out the footer.
    self->failed_ = true;
    const AppLocalizations& l10n = AppLocalizations::of(self);
    self->showMessage(l10n.pick(u"تعذّر تحميل الحصص. قد تكون القائمة غير مكتملة.",
                                u"Couldn't load lessons. The list may be incomplete."),
                      true, std::move(retry));
    self->rebuildChrome();
  };
  loader_ = new PrivateMonthLessons(loaderInputs(), deps_.readLessons, deps_.now, builder, errorBuilder, this);
  loader_->build();
}

void StudentPeriodLessonsView::setLessons(QList<Session> lessons, std::optional<LessonWindow> window) {
  // List and window are replaced together, since the window says what span this list was loaded
  // for.
  lessons_ = std::move(lessons);
  window_ = std::move(window);
  if (loader_) loader_->setInputs(loaderInputs());
}

void StudentPeriodLessonsView::setStudent(const Student& student) {
  // Hosts may pass the same student with each refresh; an equal one must not disturb the loader.
  if (student == student_) return;
  student_ = student;
  if (loader_) loader_->setInputs(loaderInputs());
}

void StudentPeriodLessonsView::setOptions(Options options) {
  // Compared before the move below overwrites the old options.
  const bool flagsChanged = options.includeGroupLessons != options_.includeGroupLessons;
  options_ = std::move(options);
  rebuildChrome();
  // A cached month read with other flags is not this month any more.
  if (flagsChanged) {
    makeLoader();
  } else if (loader_) {
    // Without this, showLessons() would find the month's content still there and update it in
    // place, keeping the group names captured from the old options.
    clearBody();
    loader_->build();
  }
}

void StudentPeriodLessonsView::select(QDate date) {
  const QDate month = PrivateMonthLessons::monthOf(date);
  // An invalid date leaves the shown month as it is.
  if (!month.isValid()) return;
  month_ = month;
  // A navigator is made for one fixed month, so each selection needs a new one. month_ is already
  // set, as both this call and loaderInputs() read it.
  rebuildNavigator();
  if (loader_) loader_->setInputs(loaderInputs());
}

void StudentPeriodLessonsView::rebuildNavigator() {
  clearLayoutWidgets(navHost_);
  // Decides whether the navigator gets a step back to the current month: in May, a view on March
  // gets one and a view on May gets an empty function.
  const QDate current = PrivateMonthLessons::monthOf(deps_.now().toLocalTime().date());
  QPointer<StudentPeriodLessonsView> self(this);
  // The navigator that calls is replaced, and goes once its event is over.
  auto* navigator = new PeriodMonthNavigator(
      month_,
      [self](QDate m) {
        if (self) self->select(m);
      },
      month_ != current ? std::function<void()>([self] {
        // The date is read at the click, so a view left open past the end of a month goes to the
        // new one.
        if (self) self->select(self->deps_.now().toLocalTime().date());
      })
                        : std::function<void()>(),
      this);
  navigator->setObjectName(QStringLiteral("lessons-month-navigator"));
  // A navigator made during a failure starts hidden as well.
  navigator->setVisible(!failed_);
  navHost_->addWidget(navigator);
  navigator_ = navigator;
}

void StudentPeriodLessonsView::rebuildChrome() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  if (navigator_) navigator_->setVisible(!failed_);
  clearLayoutWidgets(footerHost_);
  // Reset by hand so that the accessors do not return the removed widgets, above all in a failure,
  // where nothing replaces them.
  history_ = nullptr;
  footer_ = nullptr;
  // In a failure the body's retry button is what remains to act on.
  if (failed_) return;
  auto* history = new AppButton(l10n.pick(u"كل السجل", u"All history"), AppButtonVariant::outlined,
                                AppButtonSize::md, this);
  history->setObjectName(QStringLiteral("lessons-all-history"));
  history->setButtonIcon(HugeIcons::clock01);
  history->setFullWidth(true);
  QPointer<StudentPeriodLessonsView> self(this);
  history->setOnPressed([self] {
    if (!self || !self->deps_.openHistory) return;
    // The history keeps its own copies: it may outlive this view.
    const Student student = self->student_;
    const QHash<QString, QString> names = self->options_.groupNames;
    // The same choice as in showDetails(), made at the click and handed over by value.
    const LessonDetailsAction details =
        self->deps_.showLessonDetails ? self->deps_.showLessonDetails : Dependencies::editorWithoutSheet();
    const LessonEditAction onEdit = self->options_.onEditLesson;
    self->deps_.openHistory(self, student, self->options_.includeGroupLessons, names,
                            [student, names, details, onEdit](QWidget* context, const Session& lesson) {
                              std::optional<QString> groupName;
                              if (lesson.groupId && names.contains(*lesson.groupId))
                                groupName = names.value(*lesson.groupId);
                              // The history does not reload the month view.
                              details(context, student, lesson, groupName, onEdit, [](bool) {});
                            });
  });
  footerHost_->addWidget(history);
  history_ = history;
  if (options_.footer) {
    // The host's builder may return null, in which case no footer is added.
    if (QWidget* footer = options_.footer(this)) {
      footerHost_->addWidget(footer);
      footer_ = footer;
    }
  }
}

void StudentPeriodLessonsView::clearBody() {
  clearLayoutWidgets(body_);
  // The pointers drive later choices: showLessons() updates in place only while monthContent_,
  // summary_ and paymentStates_ are set, so they must not outlive the body they belong to.
  monthContent_ = nullptr;
  summary_ = nullptr;
  paymentStates_ = nullptr;
  dayList_ = nullptr;
  message_ = nullptr;
  retry_ = nullptr;
  emptyAction_ = nullptr;
  loading_ = false;
}

void StudentPeriodLessonsView::showLoading() {
  // A repeated "loading" keeps the spinner that is already running.
  if (loading_) return;
  clearBody();
  // Set after clearBody(), which resets it.
  loading_ = true;
  auto* spinner = new AppLoadingIndicator(this);
  spinner->setObjectName(QStringLiteral("lessons-month-loading"));
  spinner->setMinimumHeight(160);
  body_->addWidget(spinner);
}

void StudentPeriodLessonsView::showMessage(const QString& text, bool failure, std::function<void()> retry) {
  clearBody();
  auto* box = new QWidget(this);
  box->setObjectName(failure ? QStringLiteral("lessons-month-failure") : QStringLiteral("lessons-month-empty"));
  auto* col = new QVBoxLayout(box);
  col->setContentsMargins(16, 16, 16, 16);
  col->setSpacing(12);
  col->addWidget(new QuorviIllustration(failure ? QuorviScene::error : QuorviScene::schedule, 160, box), 0,
                 Qt::AlignHCenter);
  auto* label = new StyledText(text, themetext::font(&AppTextTheme::bodyLarge, std::nullopt, 700),
                               themetext::color(&AppColorScheme::onSurface), box);
  label->setMaxLines(0);
  label->setHorizontalAlignment(Qt::AlignHCenter);
  col->addWidget(label);
  message_ = label;
  // The box ends in one of two actions: a failure gets the retry button, an empty month gets the
  // host's own action if there is one.
  if (failure) {
    const AppLocalizations& l10n = AppLocalizations::of(this);
    auto* button = new AppButton(l10n.pick(u"إعادة المحاولة", u"Retry"), AppButtonVariant::outlined,
                                 AppButtonSize::md, box);
    button->setObjectName(QStringLiteral("lessons-month-retry"));
    // The retry replaces the box this button sits in; it goes after the click.
    button->setOnPressed([retry] {
      if (retry) retry();
    });
    col->addWidget(button, 0, Qt::AlignHCenter);
    retry_ = button;
  } else if (options_.emptyAction) {
    // Built with the box as parent, so it goes away with the message.
    if (QWidget* action = options_.emptyAction(box)) {
      col->addWidget(action, 0, Qt::AlignHCenter);
      emptyAction_ = action;
    }
  }
  body_->addWidget(box);
}

QList<Session> StudentPeriodLessonsView::countedLessons(const QList<Session>& lessons) const {
  // The day list draws the list's lessons; the summary also counts the
  // group lessons still ahead, which the list holds only once taken.
  return options_.includeGroupLessons
             ? MonthLessonsAhead::withGroupLessonsAhead(lessons, student_, month_, deps_.now(), deps_.groupLessonsAhead)
             : lessons;
}

void StudentPeriodLessonsView::showLessons(const QList<Session>& lessons, const QList<Session>& counted) {
  const std::vector<Session> asVector(lessons.begin(), lessons.end());
  // Content that is still in place is updated, not rebuilt. After showLoading() or showMessage()
  // it is gone and is made anew below.
  if (monthContent_ && summary_ && paymentStates_) {
    summary_->setLessons(counted);
    // The summary is updated before this test because the lessons ahead can change while the list
    // stays equal. Returning here spares an equal list another round of payment inputs.
    if (*shownLessons_ == lessons) return;
    *shownLessons_ = lessons;
    // The shared list is written first, since the day-list builder reads it and may run as a
    // result of this call.
    paymentStates_->setInputs(student_.id, asVector);
    // Gives the existing list the new lessons with the states known so far, so it need not wait
    // for the payments.
    if (dayList_) dayList_->setData(lessons, paymentStates_->states());
    return;
  }
  clearBody();
  *shownLessons_ = lessons;
  const AppLocalizations& l10n = AppLocalizations::of(this);
  auto* content = new QWidget(this);
  content->setObjectName(QStringLiteral("lessons-month-content"));
  auto* col = new QVBoxLayout(content);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(16);

  auto* card = new QWidget;
  auto* cardCol = new QVBoxLayout(card);
  cardCol->setContentsMargins(0, 0, 0, 0);
  cardCol->setSpacing(14);
  cardCol->addWidget(new PrivateSectionTitle(l10n.pick(u"ملخص الشهر", u"Month summary"), nullptr,
                                             QuorviGlyph::attendance, card));
  auto* summary = new LessonPeriodSummary(counted, deps_.now, card);
  cardCol->addWidget(summary);
  col->addWidget(new PrivateSurface(card, {}, QMargins(16, 16, 16, 16), content));
  summary_ = summary;

  QPointer<StudentPeriodLessonsView> self(this);
  // The builder shares this list and does not copy it, so a day list made later gets the lessons
  // shown at that time and not those of the first build.
  const auto shown = shownLessons_;
  // The names, by contrast, are fixed for the life of this content, which is why setOptions()
  // clears the body.
  const QHash<QString, QString> names = options_.groupNames;
  const auto now = deps_.now;
  auto* states = new LessonPaymentStates(
      deps_.paymentReader, deps_.financeChanges,
      [self, shown, names, now](QWidget* parent, const LessonPaymentStateMap& map) -> QWidget* {
        auto* list = new LessonDayList(
            *shown,
            [self](const Session& lesson) {
              if (self) self->open(lesson);
            },
            map, names, false, now, parent);
        // Keeps the latest list, so that the next update in place reaches the one on screen.
        if (self) self->dayList_ = list;
        return list;
      },
      content);
  paymentStates_ = states;
  // paymentStates_ is already set here, so whatever this call triggers finds it.
  states->setInputs(student_.id, asVector);
  col->addWidget(states);
  body_->addWidget(content);
  monthContent_ = content;
}

PeriodMonthNavigator* StudentPeriodLessonsView::navigator() const { return navigator_; }
AppButton* StudentPeriodLessonsView::historyButton() const { return history_; }
AppButton* StudentPeriodLessonsView::retryButton() const { return retry_; }
LessonPeriodSummary* StudentPeriodLessonsView::summary() const { return summary_; }
LessonDayList* StudentPeriodLessonsView::dayList() const { return dayList_; }
LessonPaymentStates* StudentPeriodLessonsView::paymentStates() const { return paymentStates_; }

QString StudentPeriodLessonsView::messageText() const { return message_ ? message_->text() : QString(); }

void StudentPeriodLessonsView::showDetails(QWidget* context, const Session& lesson, std::function<void(bool)> done) {
  std::optional<QString> groupName;
  if (lesson.groupId) {
    // A group that is not in groupNames leaves the name empty; the details open all the same.
    if (const auto it = options_.groupNames.constFind(*lesson.groupId); it != options_.groupNames.cend())
      groupName = *it;
  }
  const LessonDetailsAction details =
      deps_.showLessonDetails ? deps_.showLessonDetails : Dependencies::editorWithoutSheet();
  details(context, student_, lesson, groupName, options_.onEditLesson, std::move(done));
}

void StudentPeriodLessonsView::open(const Session& lesson) {
  QPointer<StudentPeriodLessonsView> self(this);
  showDetails(this, lesson, [self](bool changed) {
    // A sheet closed without a change, or after the view is gone, leaves everything as it is.
    if (!changed || !self) return;
    // A new loader, empty: out-of-window months are read again, the
    // window's come from the host's list, which the host refreshes.
    ++self->reloadCounter_;
    // Needed before the new loader reports: with the old content in place, an equal lesson list
    // would end early in showLessons(), and the payment states would get no new inputs after the
    // edit.
    self->clearBody();
    self->makeLoader();
  });
}

void StudentPeriodLessonsView::changeEvent(QEvent* event) {
  // loader_ is null until the end of the constructor, so an earlier event does not touch
  // half-built parts.
  if (loader_ && (event->type() == QEvent::LocaleChange || event->type() == QEvent::LanguageChange)) {
    rebuildNavigator();
    rebuildChrome();
    clearBody();
    // The loader is kept and only asked to report again, so the month is redrawn in the new
    // language from the same inputs.
    loader_->build();
  }
  QWidget::changeEvent(event);
}

}  // namespace quorvi
