/*
 * Shows a group's lessons for one month and follows the state of its cubit. State changes arrive
 * in one method, which swaps the body inside a stacked layout: fresh widgets for lessons and
 * errors, two permanent pages for loading and for anything else. Actions flow the other way, from
 * the body's callbacks to the cubit, whose next state redraws the page. Returning from the
 * attendance page, or a change reported by the quick sheet, reloads the lessons. Callbacks hold
 * the screen through a guarded pointer, since they can fire after it is gone.
 */
#include "features/groups/presentation/pages/group_sessions_screen.h"

#include "core/router/route_segment.h"
#include "core/router/route_navigation.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/utils/app_date_formatter.h"
#include "core/utils/session_time_window.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/buttons/app_back_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/error_states/app_error_state.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/icons/material_icon_mark.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "core/widgets/scroll_foot_room.h"
#include "features/groups/presentation/bloc/group_sessions_cubit.h"
#include "features/groups/presentation/widgets/group_sessions/group_sessions_content.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QBoxLayout>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <chrono>

namespace quorvi {

namespace {

constexpr MaterialIcon kGroupSessionsClockIcon{0xe8b5, MaterialIconStyle::rounded};
constexpr MaterialIcon kGroupSessionsQuickIcon{0xf206, MaterialIconStyle::rounded};

}  // namespace

GroupSessionsScreen::GroupSessionsScreen(StudentGroup group, Dependencies dependencies, QWidget* parent)
    : QWidget(parent), group_(std::move(group)), deps_(std::move(dependencies)) {
  setObjectName(QStringLiteral("GroupSessionsScreen"));
  // A plain QWidget subclass does not paint a style sheet background without this attribute.
  setAttribute(Qt::WA_StyledBackground);
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const AppTheme& theme = AppTheme::current();
  // The selector matches the object name set above, which keeps the background off the child
  // widgets; renaming the object means changing both.
  ThemeApplier::followStyleSheet(this, [](const AppTheme& t) { return QString(QStringLiteral("#GroupSessionsScreen{background:%1}").arg(t.scheme.surface.name())); });
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* bar = new QWidget(this);
  bar->setFixedHeight(60);
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(8, 6, 8, 6);
  QPointer<GroupSessionsScreen> self(this);
  auto* back = new AppBackButton([self] {
    if (self && self->deps_.back) self->deps_.back();
  }, bar, 24);
  back->setVisible(static_cast<bool>(deps_.back));
  setPageBackButton(back);
  barRow->addWidget(back);
  auto* title = new QLabel(l10n.pick(u"حصص المجموعة", u"Group Sessions"), bar);
  QFont tf = theme.textTheme.titleLarge.font();
  tf.setWeight(QFont::Bold);
  title->setFont(tf);
  title->setAlignment(Qt::AlignCenter);
  barRow->addWidget(title, 1);
  auto* quick = new AppIconButton(kGroupSessionsQuickIcon, 24, l10n.pick(u"تسجيل سريع", u"Quick Scan"),
                                  [self] {
                                    if (self) self->openQuickAttendance();
                                  },
                                  bar);
  quick->setObjectName(QStringLiteral("group-sessions-quick-attendance"));
  quick->setVisible(static_cast<bool>(deps_.quickAttendance));
  quick_ = quick;
  barRow->addWidget(quick);
  column->addWidget(bar);

  auto* body = new QWidget(this);
  stack_ = new QStackedLayout(body);
  // The blank page is added first, which makes it the current one until a state is shown, and it
  // stays when there is no cubit.
  empty_ = new QWidget(body);
  loading_ = new QWidget(body);
  auto* loadingColumn = new QVBoxLayout(loading_);
  loadingColumn->addStretch(1);
  loadingColumn->addWidget(new AppLoadingIndicator(loading_), 0, Qt::AlignCenter);
  loadingColumn->addStretch(1);
  stack_->addWidget(empty_);
  stack_->addWidget(loading_);
  column->addWidget(body, 1);

  if (deps_.cubit) {
    deps_.cubit->listen(this, [self](const GroupSessionsState& state) {
      if (self) self->showState(state);
    });
    // Draws the state the cubit already holds, so the first view does not have to wait for a
    // change.
    showState(deps_.cubit->state());
  }
}

GroupSessionsScreen::~GroupSessionsScreen() {
  // Closing the cubit here means it must belong to this page alone; a cubit shared with another
  // page would be closed under it.
  if (deps_.cubit) deps_.cubit->close();
}

QDateTime GroupSessionsScreen::now() const { return deps_.clock ? deps_.clock() : QDateTime::currentDateTime(); }

GroupSessionsContent* GroupSessionsScreen::content() const { return content_; }

QWidget* GroupSessionsScreen::currentBody() const { return stack_->currentWidget(); }

// Loaded and error states build a new body, while the loading and blank pages are reused. During a
// reload the previous body stays in the stack, hidden, until the next loaded or error state
// replaces it.
void GroupSessionsScreen::showState(const GroupSessionsState& state) {
  QPointer<GroupSessionsScreen> self(this);
  // The body of the last state replaces the one before it.
  const auto replace = [this](QWidget* next) {
    if (shown_) {
      stack_->removeWidget(shown_);
      // The change of state may have been started by a button inside this very body, such as the
      // month arrows or retry, so deletion waits for the event loop instead of destroying the
      // widget under its own handler.
      shown_->deleteLater();
    }
    shown_ = next;
    // Both typed pointers are cleared with the old body. Callers set theirs after the swap;
    // setting it before would lose it here.
    content_ = nullptr;
    error_ = nullptr;
    stack_->addWidget(next);
    stack_->setCurrentWidget(next);
  };
  if (const auto* loaded = std::get_if<GroupSessionsLoaded>(&state)) {
    GroupSessionsContent::Actions actions;
    // The cubit keeps track of the month; the page sends just a step of one back or forward and
    // draws whatever state follows.
    actions.previousMonth = [self] {
      if (self && self->deps_.cubit) self->deps_.cubit->changeMonth(-1);
    };
    actions.nextMonth = [self] {
      if (self && self->deps_.cubit) self->deps_.cubit->changeMonth(+1);
    };
    actions.open = [self](const SessionData& session, const QDateTime& now) {
      if (self) self->openSession(session, now);
    };
    auto* content = new GroupSessionsContent(group_, *loaded, std::move(actions), deps_.clock);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    scroll->viewport()->setAutoFillBackground(false);
    // This has to follow setWidget, which switches the content's background filling on. With both
    // fills off, the page's own surface colour shows through.
    content->setAutoFillBackground(false);
    // A margin under the last lesson, only where the lessons run past the
    // page: on a month that fits it would be a scroll bar over blank space.
    if (auto* column = qobject_cast<QBoxLayout*>(content->layout())) keepScrollFootRoom(*scroll, *column, 24);
    replace(scroll);
    content_ = content;
    return;
  }
  if (const auto* failed = std::get_if<GroupSessionsError>(&state)) {
    AppErrorState::Options options;
    // Retry asks for the group's lessons again through the same call as the first load; the result
    // comes back as a new state.
    options.onRetry = [self] {
      if (self && self->deps_.cubit) self->deps_.cubit->loadSessions(self->group_.id);
    };
    auto* error = new AppErrorState(failed->message, options);
    error->setObjectName(QStringLiteral("group-sessions-error"));
    replace(error);
    error_ = error;
    return;
  }
  if (std::holds_alternative<GroupSessionsLoading>(state)) {
    stack_->setCurrentWidget(loading_);
    return;
  }
  // Any remaining state, such as one before the first load, shows the blank page.
  stack_->setCurrentWidget(empty_);
}

void GroupSessionsScreen::openSession(const SessionData& session, const QDateTime& now) {
  const bool upcoming = SessionTimeWindow::fromSession(session).isUpcomingAt(now);
  // A cancelled lesson skips the time check: one set for tomorrow opens its attendance page, while
  // an uncancelled one at the same hour brings up the sheet.
  if (session.status != u"cancelled" && upcoming) {
    showNotStartedSheet(session.scheduledAt);
    return;
  }
  if (!deps_.push) return;
  QPointer<GroupSessionsScreen> self(this);
  // The group travels as the extra, so the attendance route can use it without fetching it by id.
  // The value the page closes with is ignored: the lessons are reloaded even if nothing was saved.
  deps_.push(QStringLiteral("/groups/") + routeSegment(group_.id) + QStringLiteral("/attendance?sessionId=") + routeSegment(session.id),
             std::any(group_), [self](const std::any&) {
               // Back from the editor: the month on show again.
               if (self && self->deps_.cubit) self->deps_.cubit->loadSessions(self->group_.id);
             });
}

AppBottomSheet* GroupSessionsScreen::showNotStartedSheet(const QDateTime& scheduledAt) {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const AppColorScheme& s = AppTheme::current().scheme;
  auto* sheet = new QWidget;
  sheet->setObjectName(QStringLiteral("group-sessions-not-started"));
  auto* column = new QVBoxLayout(sheet);
  column->setContentsMargins(24, 16, 24, 24);
  column->setSpacing(12);
  column->addWidget(new MaterialIconMark(kGroupSessionsClockIcon, 48, [](const AppTheme& t) { return t.scheme.primary; }, {}, sheet), 0, Qt::AlignCenter);
  const auto label = [sheet](const QString& text, int size, QFont::Weight weight, const QColor& color) {
    auto* l = new QLabel(text, sheet);
    QFont f = l->font();
    f.setPixelSize(size);
    f.setWeight(weight);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color:%1").arg(color.name()));
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    return l;
  };
  column->addWidget(label(l10n.pick(u"لم يحن موعد الحصة بعد", u"The session hasn't started yet"), 18, QFont::Bold,
                          s.onSurface));
  column->addWidget(label(l10n.pick(u"يمكن تسجيل الحضور والغياب عند بدء الحصة.",
                                    u"Attendance can be recorded once the session starts."),
                          14, QFont::Normal, s.onSurfaceVariant));
  // The time left is worked out once, when the sheet opens, and does not count down. The lower
  // bound covers a start that has just passed: 95 minutes ahead gives 5,700,000 ms, while five
  // minutes ago gives -300,000, which becomes 0.
  QLabel* remaining = label(
      AppDateFormatter::remainingDuration(
          l10n.localeName(), std::chrono::milliseconds(std::max<qint64>(0, QDateTime::currentDateTime().msecsTo(scheduledAt)))),
      15, QFont::DemiBold, s.primary);
  remaining->setObjectName(QStringLiteral("group-sessions-not-started-remaining"));
  column->addWidget(remaining);
  auto* ok = new AppButton(l10n.pick(u"حسناً", u"OK"), AppButtonVariant::primary, AppButtonSize::lg, sheet);
  ok->setObjectName(QStringLiteral("group-sessions-not-started-ok"));
  ok->setFullWidth(true);
  // The sheet around this content does not exist yet when the button is made, so the handler looks
  // it up from the content at the moment of the press.
  ok->setOnPressed([sheet] { AppBottomSheet::closeEnclosing(sheet); });
  column->addWidget(ok);
  AppBottomSheet::Options options;
  options.showDragHandle = true;
  options.maxWidth = 560;
  return AppBottomSheet::show(this, sheet, options);
}

AppBottomSheet* GroupSessionsScreen::openQuickAttendance() {
  if (!deps_.quickAttendance) return nullptr;
  // Students and services are both fetched anew for each opening, so the sheet reflects what is
  // loaded at that time. Without a student source it opens with an empty list.
  std::vector<Student> students = deps_.groupStudents ? deps_.groupStudents(group_.id) : std::vector<Student>{};
  QPointer<GroupSessionsScreen> self(this);
  return GroupQuickAttendanceBottomSheet::show(this, group_, std::move(students), deps_.quickAttendance(), [self] {
    // Marks change the month's counts.
    if (self && self->deps_.cubit) self->deps_.cubit->loadSessions(self->group_.id);
  });
}

}  // namespace quorvi
