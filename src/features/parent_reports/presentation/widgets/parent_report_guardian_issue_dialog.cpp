/*
 * Asks about a missing or invalid guardian number in a dialog and, when the action button is
 * pressed, goes on to the student form through the caller's push. The future is returned at once
 * and resolved later: by the dialog's result, by the form's result, or by the overlay being
 * destroyed unanswered. These paths share one promise, and whichever comes first settles it.
 */
#include "features/parent_reports/presentation/widgets/parent_report_guardian_issue_dialog.h"

#include "core/theme/app_theme.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "l10n/app_localizations.h"

#include <QPointer>
#include <QPromise>

#include <memory>

namespace quorvi {

namespace {

constexpr MaterialIcon kGuardianIssueIcon{0xe7fe, MaterialIconStyle::rounded};  // person_add

}  // namespace

QFuture<bool> showParentReportGuardianIssueDialog(
    QWidget* context, bool hasInvalidPhone, const Student& student,
    const std::function<void(const QString&, std::any, std::function<void(const std::any&)>)>& push) {
  // Shared because the callbacks below outlive this call and each of them needs the same promise.
  auto promise = std::make_shared<QPromise<bool>>();
  promise->start();
  QFuture<bool> answer = promise->future();
  auto answerOnce = [promise](bool value) {
    // A promise takes one answer here; later calls return early, so a late signal cannot add a
    // second result.
    if (promise->future().isFinished()) return;
    promise->addResult(value);
    promise->finish();
  };
  const AppLocalizations& l10n = AppLocalizations::of(context);
  const QString title = hasInvalidPhone ? l10n.pick(u"رقم غير صالح", u"Invalid number")
                                        : l10n.pick(u"بيانات ولي الأمر غير مكتملة", u"Guardian details incomplete");
  const QString body =
      hasInvalidPhone ? l10n.pick(u"رقم ولي الأمر غير صالح للإرسال.",
                                  u"The guardian's phone number isn't valid for sending.")
                      : l10n.pick(u"أضف رقم ولي الأمر حتى تتمكن من إرسال التقرير مباشرة.",
                                  u"Add the guardian's phone number so you can send the report directly.");
  const QString action = hasInvalidPhone ? l10n.pick(u"تعديل رقم ولي الأمر", u"Edit guardian phone number")
                                         : l10n.pick(u"إضافة بيانات ولي الأمر", u"Add guardian details");
  auto* text = new StyledText(
      body, [] { return AppTheme::current().textTheme.bodyMedium.font(); },
      [] { return AppTheme::current().scheme.onSurfaceVariant; });
  text->setObjectName(QStringLiteral("guardianIssueBody"));
  text->setMaxLines(0);
  text->setHorizontalAlignment(Qt::AlignHCenter);
  auto* cancel = new AppButton(l10n.pick(u"إلغاء", u"Cancel"), AppButtonVariant::outlined);
  cancel->setObjectName(QStringLiteral("guardianIssueCancel"));
  auto* fix = new AppButton(action);
  fix->setObjectName(QStringLiteral("guardianIssueAction"));
  auto* dialog = new AppDialog(kGuardianIssueIcon, AppTheme::current().scheme.error, title, text, {cancel, fix});
  dialog->setObjectName(QStringLiteral("parentReportGuardianIssueDialog"));
  cancel->setOnPressed([dialog] { AppDialog::closeWith(dialog, false); });
  fix->setOnPressed([dialog] { AppDialog::closeWith(dialog, true); });
  AppDialogOverlay* overlay = AppDialog::show(context, dialog);
  // The page may be destroyed while the dialog is open; the guard then reads null and the form is
  // not pushed.
  QPointer<QWidget> guard(context);
  auto answered = std::make_shared<bool>(false);
  // The student and push are captured by value, since the caller's references need not live until
  // the dialog closes.
  QObject::connect(overlay, &AppDialogOverlay::finished, overlay,
                   [answerOnce, answered, guard, student, push](const QVariant& result) {
                     *answered = true;
                     if (!(result.typeId() == QMetaType::Bool && result.toBool()) || !guard || !push) {
                       return answerOnce(false);
                     }
                     push(QStringLiteral("/students/add"), std::any(student), [answerOnce](const std::any& closed) {
                       // The pointer form of any_cast gives null for an empty or non-bool result
                       // instead of throwing, and that counts as not saved.
                       const bool* saved = std::any_cast<bool>(&closed);
                       answerOnce(saved != nullptr && *saved);
                     });
                   });
  // Gone with its window before any answer.
  QObject::connect(overlay, &QObject::destroyed, [answerOnce, answered] {
    if (!*answered) answerOnce(false);
  });
  return answer;
}

}  // namespace quorvi
