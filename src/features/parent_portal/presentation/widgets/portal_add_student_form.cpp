/*
 * Collects a student code and a parent phone and asks the cubit to link that student. The button
 * and the Return key both lead to submit(), which locks the form, starts the call and then either
 * closes the enclosing sheet or unlocks the form with an error message. submitting_ is the lock
 * that keeps one request running at a time.
 */
#include "features/parent_portal/presentation/widgets/portal_add_student_form.h"

#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/motion/circular_spinner.h"
#include "features/parent_portal/presentation/bloc/portal_cubit.h"
#include "features/students/presentation/widgets/form/add_student_text_field.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace quorvi {

namespace {
constexpr MaterialIcon kAddFormCodeIcon{0xf045, MaterialIconStyle::rounded};   // pin
constexpr MaterialIcon kAddFormPhoneIcon{0xe0cd, MaterialIconStyle::rounded};  // phone
}  // namespace

PortalAddStudentForm::PortalAddStudentForm(std::shared_ptr<PortalCubit> cubit, QWidget* parent)
    : QWidget(parent), cubit_(std::move(cubit)) {
  setObjectName(QStringLiteral("PortalAddStudentForm"));
  // Every text of the form is Arabic, in both languages.
  setLayoutDirection(Qt::RightToLeft);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 8, 20, 24);
  layout->setSpacing(16);

  auto* title = new StyledText(QStringLiteral("إضافة طالب آخر"),
                               themetext::font(&AppTextTheme::titleLarge, std::nullopt, 700),
                               themetext::color(&AppColorScheme::onSurface), this);
  title->setHorizontalAlignment(Qt::AlignHCenter);
  layout->addWidget(title);

  code_ = new QLineEdit;
  code_->setObjectName(QStringLiteral("PortalStudentCodeField"));
  // Input method hints steer on-screen keyboards and do not validate; submit() tests only for
  // empty text, and the backend verifies the rest.
  code_->setInputMethodHints(Qt::ImhDigitsOnly);
  auto* codeField = new AddStudentTextField(code_, kAddFormCodeIcon, this);
  codeField->setLabel(QStringLiteral("كود الطالب"));
  layout->addWidget(codeField);

  phone_ = new QLineEdit;
  phone_->setObjectName(QStringLiteral("PortalParentPhoneField"));
  phone_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  auto* phoneField = new AddStudentTextField(phone_, kAddFormPhoneIcon, this);
  phoneField->setLabel(QStringLiteral("رقم هاتف ولي الأمر"));
  layout->addWidget(phoneField);

  submit_ = new AppButton(QStringLiteral("إضافة الطالب"), AppButtonVariant::primary, AppButtonSize::lg, this);
  submit_->setObjectName(QStringLiteral("PortalAddStudentButton"));
  submit_->setFullWidth(true);
  submit_->setOnPressed([this] { submit(); });
  // A layout on the button itself centres the spinner over it, in the place of the label that
  // setSubmitting clears.
  auto* inside = new QHBoxLayout(submit_);
  inside->setContentsMargins(0, 0, 0, 0);
  spinner_ = new CircularSpinner(20, 2, submit_);
  spinner_->hide();
  inside->addWidget(spinner_, 0, Qt::AlignCenter);
  layout->addWidget(submit_);

  // Return bypasses the button's handler, so removing that handler while a request runs is not
  // enough; submit() has to check submitting_ as well.
  connect(code_, &QLineEdit::returnPressed, this, &PortalAddStudentForm::submit);
  connect(phone_, &QLineEdit::returnPressed, this, &PortalAddStudentForm::submit);
}

// Changes the flag, label, handler and spinner together, so the button cannot look idle while a
// request is running.
void PortalAddStudentForm::setSubmitting(bool submitting) {
  submitting_ = submitting;
  submit_->setLabel(submitting ? QString() : QStringLiteral("إضافة الطالب"));
  if (submitting) {
    submit_->setOnPressed({});
  } else {
    submit_->setOnPressed([this] { submit(); });
  }
  spinner_->setVisible(submitting);
}

void PortalAddStudentForm::submit() {
  if (submitting_) return;
  const QString code = code_->text().trimmed();
  const QString phone = phone_->text().trimmed();
  // Input of only spaces trims to nothing and is ignored silently, with no request and no message.
  if (code.isEmpty() || phone.isEmpty()) return;
  // Locked before the call starts. Success never unlocks it, because the sheet closes; only the
  // failure handler does.
  setSubmitting(true);
  // Both handlers check this before touching the form, which may be gone when the reply arrives.
  QPointer<PortalAddStudentForm> self(this);
  cubit_->addStudent(code, phone)
      .then(this,
            [self] {
              if (self) AppBottomSheet::closeEnclosing(self, true);
            })
      .onFailed(this, [self] {
        if (!self) return;
        self->setSubmitting(false);
        // Whatever went wrong, the guardian sees one plain message.
        AppSnackBar::showError(self, QStringLiteral("تعذر التحقق من بيانات الطالب."));
      });
}

}  // namespace quorvi
