/*
 * Counts the lessons still to be recorded and runs the loop in which the user records them. The
 * cubit's state feeds showCount, which sets the badge and hides the whole widget at zero. A press
 * starts recordMissedSessions, which opens the sheet; a picked lesson goes to openEditor, whose
 * callback starts recordMissedSessions again. Status changes made from the sheet's menu take
 * another way, through applyStatus, and leave the sheet open. Editors, confirmations and sheets
 * outlive the call that opened them, so their callbacks hold a QPointer to the widget and check it
 * before use.
 */
#include "features/dashboard/presentation/widgets/missed_sessions/missed_sessions_alert_widget.h"

#include "core/router/route_segment.h"
#include "core/theme/app_theme.h"
#include "core/utils/arabic_numerals.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/icons/material_icon.h"
#include "features/dashboard/presentation/bloc/unrecorded/unrecorded_sessions_cubit.h"
#include "features/dashboard/presentation/widgets/missed_sessions/missed_sessions_sheet.h"
#include "features/finance/presentation/widgets/lesson_billing_impact_confirmation.h"
#include "features/groups/domain/groups_repository.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/groups/presentation/bloc/group_attendance_editor_cubit.h"
#include "features/groups/presentation/pages/private_lesson_editor.h"
#include "features/sessions/presentation/bloc/sessions_bloc.h"
#include "features/sessions/presentation/widgets/session_card_widget.h"
#include "features/students/presentation/bloc/students_cubit.h"
#include "l10n/app_localizations.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace quorvi {

namespace {

/// The alert's icon button: a calendar with a cross in the error colour and
/// the count badge at its top corner.
class MissedSessionsAlertButton final : public QAbstractButton {
public:
  explicit MissedSessionsAlertButton(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFixedSize(44, 44);
  }
  void setBadge(const QString& text) {
    badge_ = text;
    update();
  }
  [[nodiscard]] const QString& badge() const { return badge_; }

protected:
  // Everything is placed in the fixed 44-pixel square: the 24-pixel icon is centred by its offset
  // of 10, and the hover disc leaves 2 pixels on each side. The disc depends on underMouse, so
  // enterEvent and leaveEvent have to ask for a repaint.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& scheme = AppTheme::current().scheme;
    if (underMouse()) {
      p.setPen(Qt::NoPen);
      p.setBrush(AppColorScheme::withOpacity(scheme.error, 0.08));
      p.drawEllipse(rect().adjusted(2, 2, -2, -2));
    }
    MaterialIconPainter::paint(p, QRectF(10, 10, 24, 24), MaterialIcons::eventBusyRounded, scheme.error,
                               layoutDirection());
    QFont f = AppTheme::current().font();
    f.setPixelSize(10);
    f.setBold(true);
    // The minimum of 18 equals the badge's height, which gives a circle for one digit. A text 20
    // pixels wide makes it 28, so left-to-right it starts at 44 - 28 - 2 = 14.
    const int w = std::max(18, QFontMetrics(f).horizontalAdvance(badge_) + 8);
    // The badge sits on the icon's top end corner.
    const QRect r = layoutDirection() == Qt::RightToLeft ? QRect(2, 2, w, 18) : QRect(width() - w - 2, 2, w, 18);
    QPainterPath path;
    path.addRoundedRect(QRectF(r), 9, 9);
    p.fillPath(path, scheme.error);
    p.setPen(scheme.onError);
    p.setFont(f);
    p.drawText(r, Qt::AlignCenter, badge_);
  }
  void enterEvent(QEnterEvent*) override { update(); }
  void leaveEvent(QEvent*) override { update(); }

private:
  QString badge_;
};

QString missedAlertText(const QWidget* w, QStringView ar, QStringView en) {
  return AppLocalizations::of(w).pick(ar, en);
}

// Null has two meanings that loaded tells apart: false means there is no loaded list to search,
// true means the list lacks this id. The pointer leads into the cubit's state, so callers copy
// what they need before anything can change that state.
const StudentGroup* missedLoadedGroup(const std::shared_ptr<GroupsCubit>& groups, const QString& id, bool& loaded) {
  const GroupsLoaded* state = groups ? loadedGroupsOf(groups->state()) : nullptr;
  loaded = state != nullptr;
  if (!state) return nullptr;
  for (const StudentGroup& g : state->groups) {
    if (g.id == id) return &g;
  }
  return nullptr;
}

// Gives nullopt alike for a missing cubit, a missing id, a list not loaded and an unknown student;
// callers then fall back to a general title.
std::optional<QString> missedLoadedStudentName(const std::shared_ptr<StudentsCubit>& students,
                                               const std::optional<QString>& id) {
  const StudentsLoaded* state = students && id ? loadedStudentsOf(students->state()) : nullptr;
  if (!state) return std::nullopt;
  for (const Student& s : state->students) {
    if (s.id == *id) return s.name;
  }
  return std::nullopt;
}

}  // namespace

MissedSessionsAlertWidget::MissedSessionsAlertWidget(Dependencies deps, QWidget* parent)
    : QWidget(parent), deps_(std::move(deps)) {
  // Missing dependencies get their defaults here, so later code can call clock and
  // openPrivateEditor without testing them. The other callbacks may stay empty and are tested
  // where they are used.
  if (!deps_.clock) deps_.clock = [] { return QDateTime::currentDateTime(); };
  if (!deps_.openPrivateEditor) {
    // The lambda holds its own copy of push and does not capture the widget.
    deps_.openPrivateEditor = [push = deps_.push](QWidget* context, const QString& sessionId, const QString& title,
                                                  std::function<void()> closed) {
      openPrivateLessonEditor(context, sessionId, title, std::move(closed), push);
    };
  }
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  auto* button = new MissedSessionsAlertButton(this);
  button->setObjectName(QString::fromLatin1(kButtonKey));
  button->setToolTip(missedAlertText(this, u"تنبيه: حصص غير مسجلة", u"Alert: Unrecorded Sessions"));
  connect(button, &QAbstractButton::clicked, this, [this] { recordMissedSessions(); });
  row->addWidget(button);
  button_ = button;
  if (deps_.unrecorded) {
    subscription_ = deps_.unrecorded->listen([this](const UnrecordedSessionsState& s) {
      showCount(s.sessions ? int(s.sessions->size()) : 0);
    });
    // The state the cubit already holds is shown at once, so the badge need not wait for the next
    // change. A state without sessions counts as 0.
    const auto& s = deps_.unrecorded->state();
    showCount(s.sessions ? int(s.sessions->size()) : 0);
  } else {
    showCount(0);
  }
}

MissedSessionsAlertWidget::~MissedSessionsAlertWidget() {
  // The sheet's rows and actions call back into this widget, so an open sheet is dismissed with
  // it.
  if (sheet_) sheet_->dismiss();
}

QString MissedSessionsAlertWidget::badgeText(int count, QStringView language) {
  return ArabicNumerals::localize(count >= 100 ? QStringLiteral("99+") : QString::number(count), language);
}

void MissedSessionsAlertWidget::showCount(int count) {
  count_ = count;
  // The static cast holds because the constructor sets button_ to this class before its first
  // showCount. The button class has no Q_OBJECT, so qobject_cast could not identify it.
  static_cast<MissedSessionsAlertButton*>(button_)->setBadge(badgeText(count, AppLocalizations::of(this).localeName()));
  // Nothing to record: no button and no space taken.
  setVisible(count > 0);
}

MissedSessionsSheet* MissedSessionsAlertWidget::openSheet() const {
  return sheet_ ? qobject_cast<MissedSessionsSheet*>(sheet_->content()) : nullptr;
}

// A lesson with a non-empty group id is a group lesson; a group that is not among the loaded ones
// gets a general title. The repository is not asked here, as this runs for each row that is
// painted.
QString MissedSessionsAlertWidget::titleOf(const Session& session) const {
  if (session.groupId && !session.groupId->isEmpty()) {
    bool loaded = false;
    if (const StudentGroup* g = missedLoadedGroup(deps_.groups, *session.groupId, loaded)) return g->name;
    return missedAlertText(this, u"حصة مجموعة", u"Group session");
  }
  if (std::optional<QString> name = missedLoadedStudentName(deps_.students, session.studentId)) return *name;
  return missedAlertText(this, u"حصة دراسية", u"Study session");
}

void MissedSessionsAlertWidget::recordMissedSessions() {
  // A non-null sheet_ means the loop is already running, so a second press does not stack another
  // sheet.
  if (sheet_ || !deps_.unrecorded) return;
  QPointer<MissedSessionsAlertWidget> self(this);
  MissedSessionsSheet::Context context;
  context.unrecorded = deps_.unrecorded;
  context.titleOf = [self](const Session& s) { return self ? self->titleOf(s) : QString(); };
  context.apply = [self](QWidget* row, const Session& s, const QString& status) {
    if (self) self->applyStatus(row, s, status);
  };
  context.clock = deps_.clock;
  // The callback clears sheet_ before anything else. openEditor can call back at once, for example
  // for a group without students, and recordMissedSessions would return at its guard if the old
  // sheet were still set.
  sheet_ = MissedSessionsSheet::show(this, std::move(context), [self](const std::optional<Session>& picked) {
    // The loop ends when the sheet closes without a lesson or the alert is
    // gone; a hidden alert (nothing left) still reopens on "Well done!".
    if (self) self->sheet_ = nullptr;
    if (!self || !picked) return;
    self->openEditor(*picked, [self] {
      if (self) self->recordMissedSessions();
    });
  });
}

void MissedSessionsAlertWidget::markAttended(const Session& session) {
  SessionsBloc* bloc = deps_.sessionsBloc ? deps_.sessionsBloc() : nullptr;
  if (bloc) bloc->add(ChangeSessionStatus{session.id, SessionStatus::kAttended});
}

void MissedSessionsAlertWidget::openEditor(const Session& session, std::function<void()> done) {
  // Passed on or called on each way out of openEditor, because the loop reopens the sheet only
  // through it. An empty done is allowed.
  const auto finish = [done] {
    if (done) done();
  };
  if (!session.groupId || session.groupId->isEmpty()) {
    const QString title = missedLoadedStudentName(deps_.students, session.studentId)
                              .value_or(missedAlertText(this, u"حصة دراسية", u"Study session"));
    deps_.openPrivateEditor(this, session.id, title, finish);
    return;
  }
  const QString groupId = *session.groupId;
  // A group missing from the loaded ones may still exist (added elsewhere,
  // filtered out): only the repository can say it has no students.
  std::optional<StudentGroup> group;
  bool loaded = false;
  // The group is copied out of the cubit's state, so it stays valid through the calls that follow.
  if (const StudentGroup* g = missedLoadedGroup(deps_.groups, groupId, loaded)) group = *g;
  if (!group && deps_.groupsRepository) {
    Result<StudentGroup> read = deps_.groupsRepository->getGroupById(groupId);
    if (read) group = *read;
  }
  if (!group) {
    AppSnackBar::showError(this, missedAlertText(this, u"حدث خطأ أثناء تحميل بيانات الحصة.",
                                                 u"An error occurred while loading session data."));
    finish();
    return;
  }
  // Only a group with students has attendance to take. With no push callback the page cannot be
  // opened, so the call ends as if the user had come back.
  if (group->studentCount > 0) {
    if (!deps_.push) {
      finish();
      return;
    }
    deps_.push(QStringLiteral("/groups/") + routeSegment(groupId) + QStringLiteral("/attendance?sessionId=") + routeSegment(session.id),
               std::any(*group), [finish](const std::any&) { finish(); });
    return;
  }
  // With no students there is nothing to fill in, so the lesson is set to attended directly and
  // the loop goes on without an editor.
  markAttended(session);
  AppSnackBar::showSuccess(this, missedAlertText(this, u"تم تسجيل الحصة كمكتملة تلقائيًا، فلا يوجد طلاب في هذه المجموعة.",
                                                 u"Session marked complete automatically — this group has no students."));
  finish();
}

// Asks for confirmation first and changes the status only in the continuation. The sheet passes
// itself as row, so closing the sheet while the question is open drops the change even if it is
// then confirmed.
void MissedSessionsAlertWidget::applyStatus(QWidget* row, const Session& session, const QString& status) {
  QPointer<MissedSessionsAlertWidget> self(this);
  QPointer<QWidget> rowGuard(row);
  // The id is copied because the continuation may run after the caller's session is gone.
  const QString sessionId = session.id;
  LessonBillingImpactConfirmation::confirm(row, status, sessionId, std::nullopt, deps_.billingPreview)
      .then(this, [self, rowGuard, sessionId, status](bool confirmed) {
        if (!confirmed || !self || !rowGuard) return;
        SessionsBloc* bloc = self->deps_.sessionsBloc ? self->deps_.sessionsBloc() : nullptr;
        if (bloc) bloc->add(ChangeSessionStatus{sessionId, status});
        // Only a postponed lesson leads on to the makeup prompt; a cancelled one ends here.
        if (status != SessionStatus::kPostponed) return;
        // The prompt's callback gets its own copy of push, so it does not need this widget to be
        // alive when it runs.
        Push push = self->deps_.push;
        SessionCardWidget::promptMakeupShortcut(self, sessionId, [push](const QString& to, std::any extra) {
          if (push) push(to, std::move(extra), {});
        });
      });
}

}  // namespace quorvi
