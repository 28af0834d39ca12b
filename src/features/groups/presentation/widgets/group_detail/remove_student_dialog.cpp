/*
 * Asks whether to take a student out of a group, then saves the student without that group's id
 * and reports how the save ended. The constructor builds message and buttons through local helpers
 * and wires the buttons. Pressing remove closes the dialog first and saves afterwards, so
 * everything the save needs is copied out of the dialog beforehand. A one-time listener on the
 * students cubit then shows the success or error notice on the page.
 */
#include "features/groups/presentation/widgets/group_detail/remove_student_dialog.h"

#include "core/theme/app_theme.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "features/groups/presentation/widgets/group_detail/group_detail_text.h"
#include "features/students/presentation/bloc/students_cubit.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace quorvi {

namespace {

inline constexpr MaterialIcon kRemoveStudentIcon{0xe15c, MaterialIconStyle::rounded};  // remove_circle

QWidget* removeStudentContent(const QString& studentName) {
  auto* content = new QWidget();
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  // The text layout breaks lines at U+2028, not at "\n".
  QString shown = RemoveStudentDialog::messageFor(studentName);
  shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
  StyledText* message = groupDetailText(shown, &AppTextTheme::bodyMedium, &AppColorScheme::onSurfaceVariant,
                                        QStringLiteral("removeMessage"));
  message->setHorizontalAlignment(Qt::AlignHCenter);
  column->addWidget(message);
  return content;
}

// "حذف" stays the same opaque red with white text in light and dark themes.
class RemoveStudentDangerButton final : public AppButton {
public:
  RemoveStudentDangerButton() : AppButton(QStringLiteral("حذف"), AppButtonVariant::danger, AppButtonSize::md) {}

  // Public because the dialog's constructor gives its icon the same colour.
  static constexpr QRgb kFill = 0xFFD33A3A;

protected:
  // Draws the whole button itself and does not call the base class, so a change to the look of
  // AppButton does not show up here by itself.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    QColor fill = QColor::fromRgba(kFill);
    if (!isEnabled()) fill.setAlphaF(0.38f);
    // darker(108) divides the colour's HSV value by 1.08, here from 211 to about 195. A disabled
    // button keeps its faded fill even under the mouse.
    p.fillPath(path, underMouse() && isEnabled() ? fill.darker(108) : fill);
    const AppTextStyle* role = AppTheme::current().textTheme.byName(QString::fromLatin1(textRoleFor(buttonSize())));
    // Falls back to the widget's own font when the theme has no text style under that name.
    QFont f = role != nullptr ? role->font() : font();
    f.setWeight(static_cast<QFont::Weight>(kLabelWeight));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(rect(), Qt::AlignCenter, label());
  }
};

// The order is part of the contract: the constructor takes index 0 as cancel and index 1 as
// remove.
QList<QWidget*> removeStudentActions() {
  auto* cancel = new AppButton(QStringLiteral("إلغاء"), AppButtonVariant::text, AppButtonSize::md);
  cancel->setObjectName(QStringLiteral("cancelButton"));
  auto* remove = new RemoveStudentDangerButton();
  remove->setObjectName(QStringLiteral("removeButton"));
  return {cancel, remove};
}

// Waits for the outcome of one save of the students state holder and shows
// its notice; the notice's page may outlive the dialog, so it is watched
// through a guarded pointer.
void reportStudentGroupRemoval(StudentsCubit& students, QWidget* noticeContext, const std::function<void()>& save) {
  QPointer<QWidget> context(noticeContext);
  // listen returns its handle only after the listener has been made, so the listener reaches the
  // handle through this shared object. Its copy also keeps the handle alive after this function
  // returns.
  auto subscription = std::make_shared<Subscription>();
  auto reported = std::make_shared<bool>(false);
  *subscription = students.listen([context, subscription, reported](const StudentsState& state) {
    // Makes the notice a single one; states that are neither success nor error pass by and the
    // listener goes on waiting.
    if (*reported) return;
    if (std::holds_alternative<StudentOperationSuccess>(state)) {
      *reported = true;
      if (context) AppSnackBar::showSuccess(context, RemoveStudentDialog::successText());
    } else if (const auto* error = std::get_if<StudentsError>(&state)) {
      *reported = true;
      if (context) AppSnackBar::showError(context, error->message);
    }
    // The holder tells a copy of its listeners, so this one may go now.
    if (*reported) subscription->cancel();
  });
  // Runs after listen so that an outcome emitted during the call itself is still seen.
  save();
}

}  // namespace

// The base class is initialised before the members, so student.name is read for the message before
// student is moved into student_.
RemoveStudentDialog::RemoveStudentDialog(Student student, StudentGroup group, std::shared_ptr<StudentsCubit> students,
                                         QWidget* parent)
    : AppDialog(kRemoveStudentIcon, ThemedColor::fixed(QColor::fromRgba(RemoveStudentDangerButton::kFill)),
                QStringLiteral("حذف من المجموعة"), removeStudentContent(student.name), removeStudentActions(), parent),
      student_(std::move(student)),
      group_(std::move(group)),
      students_(std::move(students)) {
  setObjectName(QStringLiteral("RemoveStudentDialog"));
  // Fixed because the texts are Arabic whatever the app language is.
  setLayoutDirection(Qt::RightToLeft);
  cancel_ = qobject_cast<AppButton*>(actions().value(0));
  remove_ = qobject_cast<AppButton*>(actions().value(1));
  cancel_->setOnPressed([this] { AppDialog::closeWith(cancel_, false); });
  remove_->setOnPressed([this] { removeFromGroup(); });
}

Student RemoveStudentDialog::withoutGroup(const Student& student, const QString& groupId) {
  Student edited = student;
  // Drops repeated ids too: a, b, a without a leaves b. An id that is not in the list changes
  // nothing.
  edited.groupIds.removeAll(groupId);
  return edited;
}

QString RemoveStudentDialog::messageFor(const QString& studentName) {
  return QStringLiteral("هل أنت متأكد من حذف الطالب ") + studentName +
         QStringLiteral(" من المجموعة؟\n(لن يتم حذف الطالب من النظام)");
}

QString RemoveStudentDialog::successText() { return QStringLiteral("تم حذف الطالب من المجموعة بنجاح"); }

void RemoveStudentDialog::removeFromGroup() {
  // From here on only local copies are used once the dialog is closed, so the save does not rely
  // on the dialog's members still being there.
  const Student edited = withoutGroup(student_, group_.id);
  std::shared_ptr<StudentsCubit> students = students_;
  // The notice goes to the page under the dialog, which stays.
  QWidget* page = window();
  // The answer true means that the button was pressed; the save has not started yet and may still
  // fail.
  AppDialog::closeWith(remove_, true);
  // Without a students cubit the dialog has closed with true, but nothing is saved and no notice
  // follows.
  if (!students) return;
  reportStudentGroupRemoval(*students, page, [students, edited] { students->editStudent(edited); });
}

QFuture<bool> showRemoveStudentDialog(QWidget* context, const Student& student, const StudentGroup& group,
                                      std::shared_ptr<StudentsCubit> students) {
  return AppDialog::showForAnswer(context, new RemoveStudentDialog(student, group, std::move(students), context));
}

}  // namespace quorvi
