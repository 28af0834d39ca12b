/*
 * Lets the user choose a destination group, a date and a billing mode for one student, then
 * submits the transfer. An input change stores the value, asks the cubit for a new preview through
 * request() and calls render(). Cubit states come back through the subscription to onState(),
 * which either closes the dialog on success or redraws it. render() derives the buttons, the
 * spinner and the visible sections from the cubit's state and the stored inputs. Input changes are
 * ignored while a submission runs, and confirming works only in the ready state.
 */
#include "features/groups/presentation/widgets/group_detail/transfer_student_dialog.h"

#include "core/di/service_locator.h"
#include "core/theme/app_theme.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/motion/circular_spinner.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/groups/presentation/bloc/student_group_transfer_cubit.h"
#include "features/groups/presentation/widgets/group_detail/transfer_student_details_section.h"
#include "features/groups/presentation/widgets/group_detail/transfer_student_financial_modes.h"
#include "features/groups/presentation/widgets/group_detail/transfer_student_financial_preview.h"
#include "features/students/presentation/bloc/students_cubit.h"
#include "l10n/app_localizations.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QUuid>
#include <QVBoxLayout>

namespace quorvi {

namespace {

inline constexpr MaterialIcon kTransferStudentIcon{0xe8d4, MaterialIconStyle::rounded};  // swap_horiz
constexpr int kTransferConfirmSpinnerSize = 18;

// The order matters: the constructor reads the buttons back by position, cancel at 0 and confirm
// at 1.
QList<QWidget*> transferStudentActions(const AppLocalizations& texts) {
  auto* cancel = new AppButton(texts.pick(u"إلغاء", u"Cancel"), AppButtonVariant::text, AppButtonSize::md);
  cancel->setObjectName(QStringLiteral("cancelButton"));
  auto* confirm =
      new AppButton(texts.pick(u"تأكيد النقل", u"Confirm transfer"), AppButtonVariant::primary, AppButtonSize::md);
  confirm->setObjectName(QStringLiteral("confirmButton"));
  return {cancel, confirm};
}

// An enrolment that exists but has no valid date falls back to the fixed date too, just like a
// missing enrolment.
QDate transferDatePickerFirst(const Student& student, const QString& groupId) {
  const auto enrolment = student.groupEnrollments.constFind(groupId);
  if (enrolment != student.groupEnrollments.constEnd() && enrolment->enrollmentDate.isValid()) {
    return enrolment->enrollmentDate.date();
  }
  return QDate(2000, 1, 1);
}

}  // namespace

// The texts and buttons for the base class are picked through the parent, because this dialog is
// not yet constructed when they are needed. The cubit must exist before the preview section, which
// is built from its state, and the subscription comes last so that no state reaches onState()
// before the widgets it updates are there.
TransferStudentDialog::TransferStudentDialog(Student student, StudentGroup group, std::shared_ptr<GroupsCubit> groups,
                                             std::shared_ptr<StudentsCubit> students, Options options, QWidget* parent)
    : AppDialog(kTransferStudentIcon, AppTheme::current().scheme.primary,
                AppLocalizations::of(parent).pick(u"نقل الطالب إلى مجموعة أخرى", u"Transfer student to another group"),
                new QWidget(), transferStudentActions(AppLocalizations::of(parent)), parent),
      student_(std::move(student)),
      group_(std::move(group)),
      groups_(std::move(groups)),
      students_(std::move(students)),
      options_(std::move(options)) {
  setObjectName(QStringLiteral("TransferStudentDialog"));
  // Empty options are filled in here, so the rest of the class calls them without checking.
  if (!options_.clock) options_.clock = [] { return QDateTime::currentDateTime(); };
  if (!options_.newOperationId) {
    options_.newOperationId = [] { return QUuid::createUuid().toString(QUuid::WithoutBraces); };
  }
  if (!options_.pickDate) options_.pickDate = defaultStudentFormDatePicker();
  if (!options_.makeCubit) options_.makeCubit = [] { return sl().create<StudentGroupTransferCubit>(); };
  cubit_ = options_.makeCubit();
  // Generated once and then only read, so previews and the submission share the same id.
  operationId_ = options_.newOperationId();
  // Starts as the current moment with its time of day; a date taken from the picker later replaces
  // it with the start of that day.
  transferDate_ = options_.clock();

  cancel_ = qobject_cast<AppButton*>(actions().value(0));
  confirm_ = qobject_cast<AppButton*>(actions().value(1));
  cancel_->setOnPressed([this] { AppDialog::closeWith(cancel_, false); });
  confirmSpinner_ = new CircularSpinner(kTransferConfirmSpinnerSize, 2, confirm_);
  // The spinner lies over the button, so mouse events have to pass through it to the button below.
  confirmSpinner_->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* spinnerBox = new QHBoxLayout(confirm_);
  spinnerBox->setContentsMargins(0, 0, 0, 0);
  spinnerBox->addWidget(confirmSpinner_, 0, Qt::AlignCenter);
  confirmSpinner_->hide();

  auto* column = new QVBoxLayout(content());
  column->setContentsMargins(0, 8, 0, 0);
  column->setSpacing(16);
  // No destination is preselected, so no preview is requested until the user picks one. The
  // choices are copied at this point, and without a groups cubit the list is empty.
  details_ = new TransferStudentDetailsSection(
      {.studentName = student_.name,
       .fromGroupName = group_.name,
       .groups = groups_ ? destinationChoices(*groups_, group_.id) : std::vector<StudentGroup>{},
       .selectedGroupId = std::nullopt,
       .transferDate = transferDate_,
       .enabled = true,
       .onGroupChanged = [this](const StudentGroup& g) { selectGroup(g); },
       .onPickDate = [this] { pickDate(); }},
      content());
  column->addWidget(details_);
  modes_ = new TransferStudentFinancialModes(
      financialMode_, [this](StudentGroupTransferFinancialMode mode) { selectMode(mode); }, content());
  column->addWidget(modes_);
  preview_ = new TransferStudentFinancialPreview(cubit_->state(), group_.currency, content());
  column->addWidget(preview_);

  // From here on state changes drive the dialog; the render() below covers the state the cubit
  // already has.
  subscription_ = cubit_->listen([this](const StudentGroupTransferState&) { onState(); });
  render();
}

// The subscription is cancelled first, so closing the cubit cannot call back into a dialog that is
// being destroyed.
TransferStudentDialog::~TransferStudentDialog() {
  subscription_.cancel();
  if (cubit_) cubit_->close();
}

std::vector<StudentGroup> TransferStudentDialog::destinationChoices(const GroupsCubit& groups,
                                                                    const QString& sourceGroupId) {
  std::vector<StudentGroup> choices;
  // Any state other than loaded gives an empty list. With groups A, B and C loaded and B as the
  // source, the result is A and C in their loaded order.
  if (const auto* loaded = std::get_if<GroupsLoaded>(&groups.state())) {
    for (const StudentGroup& g : loaded->groups) {
      if (g.id != sourceGroupId) choices.push_back(g);
    }
  }
  return choices;
}

QString TransferStudentDialog::successText(bool english) {
  return english ? QStringLiteral("Student transferred successfully") : QStringLiteral("تم نقل الطالب بنجاح");
}

QString TransferStudentDialog::failureText(bool english) {
  return english ? QStringLiteral("The transfer could not be completed. No changes were saved.")
                 : QStringLiteral("تعذر إتمام النقل. لم يتم حفظ أي تغييرات.");
}

// Built afresh from the current inputs on every call. Without a destination toGroupId is an empty
// string, which is why refreshPreview() and confirm() check the selection first.
StudentGroupTransferRequest TransferStudentDialog::request() const {
  return {.operationId = operationId_,
          .studentId = student_.id,
          .fromGroupId = group_.id,
          .toGroupId = selectedGroup_ ? selectedGroup_->id : QString(),
          .transferDate = transferDate_,
          .financialMode = financialMode_};
}

// Reads the spinner's own hidden flag rather than its on-screen visibility, so the answer also
// holds before the dialog is shown.
bool TransferStudentDialog::isConfirmBusy() const { return !confirmSpinner_->isHidden(); }

// Ignored during a submission, so the inputs on screen keep matching the request that was sent.
void TransferStudentDialog::selectGroup(const StudentGroup& group) {
  if (std::holds_alternative<StudentGroupTransferSubmitting>(cubit_->state())) return;
  selectedGroup_ = group;
  details_->setSelectedGroupId(group.id);
  refreshPreview();
  render();
}

void TransferStudentDialog::selectMode(StudentGroupTransferFinancialMode mode) {
  if (std::holds_alternative<StudentGroupTransferSubmitting>(cubit_->state())) return;
  financialMode_ = mode;
  refreshPreview();
  render();
}

void TransferStudentDialog::pickDate() {
  if (std::holds_alternative<StudentGroupTransferSubmitting>(cubit_->state())) return;
  const QDate last = options_.clock().date();
  // std::clamp needs first <= last. If the enrolment starts on 10 May and today is 3 May, first
  // becomes 3 May and the range is that single day.
  const QDate first = std::min(transferDatePickerFirst(student_, group_.id), last);
  const QDate initial = std::clamp(transferDate_.date(), first, last);
  // The picker answers through a callback that may run after this dialog is gone; the guarded
  // pointer turns null then and the answer is dropped.
  QPointer<TransferStudentDialog> self(this);
  options_.pickDate(this, initial, first, last, [self](std::optional<QDate> picked) {
    // A dismissed picker gives no date, and the previous transfer date stays.
    if (!self || !picked || !picked->isValid()) return;
    // The day's first moment: in some zones midnight itself does not exist.
    self->transferDate_ = picked->startOfDay();
    self->details_->setTransferDate(self->transferDate_);
    self->refreshPreview();
    self->render();
  });
}

void TransferStudentDialog::confirm() {
  // Checks the state itself although render() sets the press handler only when ready, because this
  // method is public and can be called directly.
  if (!selectedGroup_ || !std::holds_alternative<StudentGroupTransferReady>(cubit_->state())) return;
  (void)cubit_->submit(request());
}

void TransferStudentDialog::refreshPreview() {
  // A mode or date chosen before any destination is only stored; it goes into the first preview
  // once a group is selected.
  if (!selectedGroup_) return;
  (void)cubit_->preview(request());
}

void TransferStudentDialog::onState() {
  const StudentGroupTransferState& state = cubit_->state();
  if (std::holds_alternative<StudentGroupTransferSuccess>(state)) {
    // Both lists are reloaded before closing, since the transfer changes the data they show;
    // either cubit may be null.
    if (students_) students_->loadStudents(false);
    if (groups_) groups_->loadGroups(false);
    AppSnackBar::showSuccess(this, successText(AppLocalizations::of(this).isEnglish()));
    AppDialog::closeWith(this, true);
    // Returns without render(), as the dialog has just been told to close.
    return;
  }
  if (const auto* failure = std::get_if<StudentGroupTransferFailure>(&state)) {
    // A refused permission says so; every other failure has one plain text.
    const bool refused = failure->failure.is<WorkspacePermissionFailure>();
    AppSnackBar::showError(this, refused ? failure->failure.message()
                                         : failureText(AppLocalizations::of(this).isEnglish()));
  }
  // The dialog stays open after a failure, with the inputs kept and unlocked again.
  render();
}

// Safe to repeat: everything is set from the current state and inputs, nothing is toggled. Call it
// after any change to either.
void TransferStudentDialog::render() {
  const StudentGroupTransferState& state = cubit_->state();
  const bool submitting = std::holds_alternative<StudentGroupTransferSubmitting>(state);
  const TransferFinancialPreview* preview = transferPreviewOf(state);

  details_->setInputsEnabled(!submitting);
  modes_->setSelectedMode(financialMode_);
  modes_->setInteractive(!submitting);
  // Hidden until a destination is chosen. While no preview is available the cards stay visible;
  // once one arrives they remain only if it asks for a financial choice.
  modes_->setVisible(selectedGroup_.has_value() && (preview == nullptr || preview->requiresFinancialChoice));
  // Amounts use the destination's currency, or the source group's while nothing is selected.
  preview_->setState(state, selectedGroup_ ? selectedGroup_->currency : group_.currency);

  if (submitting) {
    // An empty handler takes the cancel action away while the transfer runs; the next render() in
    // another state puts it back.
    cancel_->setOnPressed({});
  } else {
    cancel_->setOnPressed([this] { AppDialog::closeWith(cancel_, false); });
  }
  const bool ready = std::holds_alternative<StudentGroupTransferReady>(state);
  confirm_->setOnPressed(ready ? std::function<void()>([this] { confirm(); }) : std::function<void()>());
  confirmSpinner_->setVisible(submitting);
  // The label is blanked while submitting because the spinner sits in the centre of the same
  // button.
  confirm_->setLabel(submitting ? QString()
                                : AppLocalizations::of(this).pick(u"تأكيد النقل", u"Confirm transfer"));
  // Sections that show or hide change the content's height inside the
  // scroll area, which does not tell the dialog: ask the card to follow.
  QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
}

QFuture<bool> showTransferStudentDialog(QWidget* context, const Student& student, const StudentGroup& group,
                                        std::shared_ptr<GroupsCubit> groups, std::shared_ptr<StudentsCubit> students,
                                        TransferStudentDialog::Options options) {
  // The student and group are copied into the dialog, so the caller's references need not outlive
  // this call.
  auto* dialog =
      new TransferStudentDialog(student, group, std::move(groups), std::move(students), std::move(options), context);
  return AppDialog::showForAnswer(context, dialog);
}

}  // namespace quorvi
