/*
 * Runs the attendance page of one lesson: a title row, a body that shows a spinner, a load failure
 * or the content, and a bottom bar with the actions. The editor holds the lesson, the draft and
 * the lifecycle, and one listener handles each state it reports: it replaces last_, redraws from
 * the current state, then compares old and new for one-off reactions. Saving with changed statuses
 * waits for a billing question, and leaving with unsaved changes waits for a confirmation. Both
 * answers arrive later, so their continuations first check that the page still exists, while
 * confirming_ and leaving_ stop a second press from asking twice.
 */
#include "features/groups/presentation/pages/group_attendance_screen.h"

#include "core/di/service_locator.h"
#include "core/policies/attendance_write_policy.h"
#include "core/router/page_state_holders.h"
#include "core/theme/app_theme.h"
#include "core/utils/session_time_window.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "core/widgets/error_states/app_error_state.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "features/finance/presentation/widgets/lesson_billing_impact_confirmation.h"
#include "features/groups/presentation/bloc/group_attendance_editor_cubit.h"
#include "features/groups/presentation/widgets/attendance/group_attendance_content.h"
#include "l10n/app_localizations.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace quorvi {

namespace {

constexpr MaterialIcon kAttendanceEditIcon{0xe3c9, MaterialIconStyle::filled};
constexpr int kActionBarButtonHeight = 52;

using AttendancePageLifecycle = AttendanceEditorLifecycle;

// The stages in which confirmExit may ask its question. While loading, saving, updating or saved
// it lets the user leave, even if the draft differs from the stored record.
bool attendanceDraftLifecycle(AttendancePageLifecycle l) {
  return l == AttendancePageLifecycle::newDraft || l == AttendancePageLifecycle::editing || l == AttendancePageLifecycle::error;
}

// A request is under way in these stages, so the action bar takes the handlers off both buttons
// and shows the primary one as loading.
bool attendanceBusy(AttendancePageLifecycle l) { return l == AttendancePageLifecycle::loading || l == AttendancePageLifecycle::saving || l == AttendancePageLifecycle::updating; }

// The error stage alone does not tell which save failed; failedWhileUpdating does. After a failed
// update the bar keeps "Cancel editing" and "Save changes", after a failed first save it offers
// "Save attendance" again.
bool attendanceEditingSaved(const GroupAttendanceEditorState& state) {
  return state.lifecycle == AttendancePageLifecycle::editing || (state.lifecycle == AttendancePageLifecycle::error && state.failedWhileUpdating);
}

QString attendancePick(const QWidget* w, QStringView arabic, QStringView english) {
  return AppLocalizations::of(w).pick(arabic, english);
}

// The billing preview's status text of a draft status.
QString attendanceBillingStatus(GroupAttendanceStatus status) { return groupAttendanceStatusText(status); }

}  // namespace

// ---- GroupAttendanceActionBar -----------------------------------------------

GroupAttendanceActionBar::GroupAttendanceActionBar(std::function<void()> onPrimary, std::function<void()> onCancel,
                                                   QWidget* parent)
    : QWidget(parent), onPrimary_(std::move(onPrimary)), onCancel_(std::move(onCancel)) {
  setObjectName(QStringLiteral("attendance-action-bar"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 10, 16, 12);
  row->setSpacing(12);
  cancel_ = new AppButton(attendancePick(this, u"إلغاء التعديل", u"Cancel editing"), AppButtonVariant::outlined,
                          AppButtonSize::lg, this);
  cancel_->setObjectName(QStringLiteral("attendance-cancel-editing"));
  cancel_->setFixedHeight(kActionBarButtonHeight);
  primary_ = new AppButton(QString(), AppButtonVariant::primary, AppButtonSize::lg, this);
  primary_->setObjectName(QStringLiteral("attendance-primary-action"));
  primary_->setFixedHeight(kActionBarButtonHeight);
  cancel_->setFullWidth(true);
  primary_->setFullWidth(true);
  // The stretches 1 and 2 give the primary button about two thirds of the row. When cancel is
  // hidden the layout skips it, and the primary button fills the whole width.
  row->addWidget(cancel_, 1);
  row->addWidget(primary_, 2);
}

// Called from each redraw of the page. Without a lesson, or with a lesson that has no students,
// the bar hides and the buttons keep their earlier inputs, which nobody can press until a later
// call sets them again.
void GroupAttendanceActionBar::setInputs(const GroupAttendanceEditorState& state, bool canWrite, bool holdPresses) {
  const bool shown = state.session.has_value() && !state.students.empty();
  setVisible(shown);
  if (!shown) return;
  const bool busy = attendanceBusy(state.lifecycle);
  const bool editingSaved = attendanceEditingSaved(state);
  cancel_->setVisible(editingSaved);
  // An empty function takes the handler away while the button stays visible. Write permission is
  // not asked for here, so editing can still be cancelled after the lesson's recording window has
  // closed.
  cancel_->setOnPressed(editingSaved && !busy && !holdPresses ? onCancel_ : std::function<void()>{});
  QString label;
  if (state.lifecycle == AttendancePageLifecycle::saved) {
    label = attendancePick(this, u"تعديل", u"Edit");
  } else if (editingSaved) {
    label = attendancePick(this, u"حفظ التعديلات", u"Save changes");
  } else {
    label = attendancePick(this, u"حفظ الحضور", u"Save attendance");
  }
  primary_->setLabel(label);
  primary_->setLoading(busy);
  primary_->setButtonIcon(state.lifecycle == AttendancePageLifecycle::saved ? AppButtonIcon(kAttendanceEditIcon)
                                                              : AppButtonIcon(MaterialIcons::checkCircleRounded));
  // The permission also covers "Edit": a saved record that may no longer be written cannot be put
  // into editing from this bar.
  primary_->setOnPressed(canWrite && !busy && !holdPresses ? onPrimary_ : std::function<void()>{});
}

// The colours are read at each paint rather than stored, so a repaint is enough to pick up another
// theme. The line along the top edge separates the bar from the content scrolling above it.
void GroupAttendanceActionBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const AppColorScheme& scheme = AppTheme::current().scheme;
  p.fillRect(rect(), scheme.surface);
  p.setPen(scheme.outlineVariant);
  p.drawLine(rect().topLeft(), rect().topRight());
}

// ---- GroupAttendanceScreen --------------------------------------------------

GroupAttendanceScreen::Dependencies GroupAttendanceScreen::Dependencies::fromContainer(Push push,
                                                                                    std::function<void()> close) {
  Dependencies deps;
  deps.editor = sl().create<GroupAttendanceEditorCubit>();
  // This closure copies push, so it must be made before push is moved into deps below; after the
  // move there would be nothing left to copy.
  deps.followUp = GroupAttendanceFollowUpServices::fromContainer([push](const QString& location) {
    if (push) push(location, {}, {});
  });
  deps.push = std::move(push);
  deps.close = std::move(close);
  deps.now = [] { return QDateTime::currentDateTime(); };
  return deps;
}

GroupAttendanceScreen::GroupAttendanceScreen(std::optional<StudentGroup> group, std::optional<QString> sessionId,
                                             std::optional<QString> title, std::optional<QString> studentId,
                                             Dependencies deps, QWidget* parent)
    : QWidget(parent),
      group_(std::move(group)),
      sessionId_(std::move(sessionId)),
      studentId_(std::move(studentId)),
      deps_(std::move(deps)) {
  setObjectName(QStringLiteral("GroupAttendanceScreen"));
  setFocusPolicy(Qt::StrongFocus);
  // The group's own name wins over the passed title, which serves a lesson opened without a group.
  // With neither, the title is empty.
  title_ = group_ ? group_->name : title.value_or(QString());
  // canWrite calls the clock without checking it, so a missing one is replaced before the first
  // redraw.
  if (!deps_.now) deps_.now = [] { return QDateTime::currentDateTime(); };
  // Ownership leaves deps_.editor here; from now on the editor is reached through editor_ only.
  editor_ = ownStateHolder(this, std::move(deps_.editor));
  // The follow-up gets a function returning a reference to the live state, not a copy, so it reads
  // the draft as it is at the moment it asks.
  followUp_ = std::make_unique<GroupAttendanceFollowUp>(deps_.followUp,
                                                        [editor = editor_]() -> const GroupAttendanceEditorState& {
                                                          return editor->state();
                                                        });

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bar = new QWidget(this);
  bar->setMinimumHeight(56);
  auto* grid = new QGridLayout(bar);
  grid->setContentsMargins(12, 8, 12, 8);
  auto* label = new QLabel(bar);
  barTitle_ = label;
  label->setObjectName(QStringLiteral("attendance-top-bar-title"));
  label->setAlignment(Qt::AlignCenter);
  label->setFont(AppTheme::current().textTheme.titleLarge.withWeight(QFont::Bold).font());
  // The title spans all three columns and the back button is laid over the first cell of the same
  // row, so the title stays centred on the whole bar, not on the space beside the button.
  grid->addWidget(label, 0, 0, 1, 3);
  back_ = new AppIconButton(MaterialIcons::arrowBack, 22, AppLocalizations::current().pick(u"رجوع", u"Back"),
                            [this] { requestBack(); }, bar);
  back_->setObjectName(QStringLiteral("attendance-back"));
  grid->addWidget(back_, 0, 0, Qt::AlignLeading | Qt::AlignVCenter);
  grid->setColumnStretch(1, 1);
  column->addWidget(bar);

  bodyHost_ = new QWidget(this);
  auto* body = new QVBoxLayout(bodyHost_);
  body->setContentsMargins(0, 0, 0, 0);
  loading_ = new AppLoadingIndicator(bodyHost_);
  body->addWidget(loading_);
  column->addWidget(bodyHost_, 1);
  actionBar_ = new GroupAttendanceActionBar([this] { primaryPressed(); }, [this] { editor_->cancelEditing(); }, this);
  column->addWidget(actionBar_);

  retranslate();
  // Taken before listening starts, so that the first reported state is compared with the real
  // starting state.
  last_ = editor_->state();
  subscription_ = editor_->listen([this](const GroupAttendanceEditorState& state) {
    // last_ already holds the new state before anything reacts. reactTo may start a search, and if
    // that reports a state from inside this callback, the nested call compares against the right
    // predecessor.
    const GroupAttendanceEditorState previous = std::exchange(last_, state);
    redraw();
    reactTo(previous, state);
  });
  redraw();
  // Loading comes last: the states it reports need the widgets and the subscription to be in
  // place.
  reload();
}

// The listener captures a bare this, so it is cancelled before the members and child widgets it
// uses go away.
GroupAttendanceScreen::~GroupAttendanceScreen() { subscription_.cancel(); }

// Used for the first load and for the retry, with the same ids. Either id may be missing: a
// private student's lesson has no group.
void GroupAttendanceScreen::reload() {
  editor_->load(group_ ? std::optional<QString>(group_->id) : std::nullopt, sessionId_);
}

// Three conditions must hold: a loaded lesson, a status that allows writing, and a time inside the
// recording window. The clock is read at each call, so the answer can change although the editor's
// state has not.
bool GroupAttendanceScreen::canWrite() const {
  const GroupAttendanceEditorState& state = editor_->state();
  if (!state.session) return false;
  if (!AttendanceWritePolicy::canWriteForSessionStatus(state.session->status)) return false;
  return SessionTimeWindow::fromSession(*state.session).canRecordAt(deps_.now());
}

// Brings the widgets in line with the editor's state and can be called at any time. Existing views
// are reused, so repeated calls create nothing new.
void GroupAttendanceScreen::redraw() {
  const GroupAttendanceEditorState& state = editor_->state();
  const bool write = canWrite();
  auto* body = static_cast<QVBoxLayout*>(bodyHost_->layout());
  const bool loading = state.lifecycle == AttendancePageLifecycle::loading;
  loading_->setVisible(loading);
  if (!loading && !state.session) {
    // A failure view that is already up keeps its message. A retry passes through the loading
    // stage, which removes the view, so a second failure gets a new one with its own text.
    if (!failure_) {
      const QString message = state.failure ? state.failure->message()
                                            : attendancePick(this, u"حدث خطأ أثناء تحميل بيانات الحصة.",
                                                             u"An error occurred while loading session data.");
      AppErrorState::Options options;
      options.onRetry = [self = QPointer<GroupAttendanceScreen>(this)] {
        // The view goes with the retry; rebuild it after this press.
        if (self) QTimer::singleShot(0, self, [self] { if (self) self->reload(); });
      };
      failure_ = new AppErrorState(message, options, bodyHost_);
      failure_->setObjectName(QStringLiteral("attendance-load-failure"));
      body->addWidget(failure_);
    }
  } else if (failure_) {
    // Deletion waits for the event loop because the view may still be handling an event; hiding
    // takes it off the page at once.
    failure_->deleteLater();
    failure_->hide();
    failure_ = nullptr;
  }
  if (state.session) {
    if (!content_) {
      content_ = new GroupAttendanceContent(
          *editor_, followUp_.get(),
          [self = QPointer<GroupAttendanceScreen>(this)](std::function<void(std::optional<QString>)> done) {
            if (!self || !self->deps_.push) return;
            self->deps_.push(QStringLiteral("/students/scanner"), {}, [done](const std::any& result) {
              // The pointer form of any_cast gives null for another type instead of throwing, so
              // closing the scanner without a code is reported as nullopt.
              if (const QString* code = std::any_cast<QString>(&result)) {
                done(*code);
              } else {
                done(std::nullopt);
              }
            });
          },
          bodyHost_);
      body->addWidget(content_);
    }
    content_->setInputs(title_, state, write);
  }
  // During a reload the content is hidden, not destroyed, so the same widget comes back when
  // loading ends.
  if (content_) content_->setVisible(state.session.has_value() && !loading);
  actionBar_->setInputs(state, write, confirming_);
}

// Reacts to changes between two states, not to the states themselves. A failure that stays in the
// state through three further updates shows one snack bar, not four.
void GroupAttendanceScreen::reactTo(const GroupAttendanceEditorState& previous, const GroupAttendanceEditorState& state) {
  const bool newFailure = state.failure != previous.failure;
  const bool sessionArrived = !previous.session && state.session;
  if (!newFailure && !sessionArrived) return;
  if (state.failure) {
    if (newFailure) AppSnackBar::showError(this, state.failure->message());
    return;
  }
  // When the page was opened for one student, the search is filled with that student's name once,
  // as the lesson arrives; later updates leave the user's own search alone. An id that is not
  // among the students changes nothing.
  if (!sessionArrived || !studentId_) return;
  for (const Student& student : state.students) {
    if (student.id != *studentId_) continue;
    editor_->search(student.name);
    return;
  }
}

// The same button means "Edit" on a saved record, which only switches the stage, and "save"
// otherwise. Presses during the billing question are dropped.
void GroupAttendanceScreen::primaryPressed() {
  if (confirming_) return;
  if (editor_->state().lifecycle == AttendancePageLifecycle::saved) {
    editor_->startEditing();
    return;
  }
  confirmThenSave();
}

void GroupAttendanceScreen::confirmThenSave() {
  const GroupAttendanceEditorState& state = editor_->state();
  if (confirming_ || !state.session) return;
  std::vector<std::pair<QString, QString>> changes;
  // Collects the students whose status differs from the stored one or who have no stored entry.
  // With three in the draft, one unchanged, one changed and one new, two pairs go to the question.
  for (const auto& [studentId, entry] : state.draft) {
    const GroupAttendanceEntry* stored = findAttendanceEntry(state.persisted, studentId);
    if (stored && stored->status == entry.status) continue;
    changes.emplace_back(studentId, attendanceBillingStatus(entry.status));
  }
  // With no status changed there is no billing effect to ask about, but the save itself still
  // runs.
  if (changes.empty()) {
    editor_->save();
    return;
  }
  // Set before the redraw, so the bar loses its handlers while the question is open.
  confirming_ = true;
  redraw();
  QPointer<GroupAttendanceScreen> self(this);
  LessonBillingImpactConfirmation::confirmAttendanceChanges(this, changes, state.session->id, deps_.billingPreview)
      .then(this, [self](bool yes) {
        if (!self) return;
        // Cleared before saving, so the redraws caused by the save follow the editor's own stages.
        // On a "no" the draft stays as it was and the buttons work again.
        self->confirming_ = false;
        self->redraw();
        if (yes) self->editor_->save();
      });
}

QFuture<bool> GroupAttendanceScreen::confirmExit() {
  const GroupAttendanceEditorState& state = editor_->state();
  // Ready at once when the exit is already approved, nothing has changed, or the stage is not one
  // of editing. Otherwise the future finishes with the user's answer, true meaning leave.
  if (state.exitApproved || !state.isDirty() || !attendanceDraftLifecycle(state.lifecycle)) {
    return QtFuture::makeReadyFuture(true);
  }
  QPointer<GroupAttendanceScreen> self(this);
  return ConfirmationDialog::show(this, attendancePick(this, u"لديك تغييرات غير محفوظة", u"You have unsaved changes"),
                                  QString(), attendancePick(this, u"متابعة التعديل", u"Continue editing"),
                                  attendancePick(this, u"خروج بدون حفظ", u"Exit without saving"))
      .then(this, [self](bool yes) {
        // The draft may have been saved meanwhile: no longer dirty means yes.
        if (!yes && self && !self->editor_->state().isDirty()) return true;
        return yes;
      });
}

void GroupAttendanceScreen::requestBack() {
  if (leaving_) return;
  // Held until the answer arrives: pressing Escape twice opens one question.
  leaving_ = true;
  QPointer<GroupAttendanceScreen> self(this);
  confirmExit().then(this, [self](bool yes) {
    if (!self) return;
    self->leaving_ = false;
    if (!yes) return;
    // Approval comes before closing, so that if confirmExit is asked again on the way out it can
    // answer from exitApproved without a second question.
    self->editor_->approveExit();
    // Closed once the current update has finished, if still shown.
    QTimer::singleShot(0, self, [self] {
      if (self && self->deps_.close) self->deps_.close();
    });
  });
}

// Covers the texts of parts that live as long as the page. The primary button is left out because
// each redraw sets its label anyway.
void GroupAttendanceScreen::retranslate() {
  barTitle_->setText(attendancePick(this, u"الحضور", u"Attendance"));
  back_->setToolTip(attendancePick(this, u"رجوع", u"Back"));
  actionBar_->cancelButton()->setLabel(attendancePick(this, u"إلغاء التعديل", u"Cancel editing"));
}

void GroupAttendanceScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // barTitle_ is null until the constructor has made the title, so a language event before that is
  // ignored.
  if (event->type() != QEvent::LanguageChange || !barTitle_) return;
  retranslate();
  // The content's texts are chosen when its parts are made: make it again
  // in the new language from the editor's state.
  if (content_) {
    // Hidden first, because redraw adds the replacement to the same layout before the old widget
    // is really deleted.
    content_->hide();
    content_->deleteLater();
    content_ = nullptr;
  }
  if (failure_) {
    failure_->hide();
    failure_->deleteLater();
    failure_ = nullptr;
  }
  redraw();
}

void GroupAttendanceScreen::keyPressEvent(QKeyEvent* event) {
  // Both keys take the same path as the back button, question included. Accepting the event keeps
  // it from reaching the parent widget as well.
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
    requestBack();
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace quorvi
