/*
 * Shows the round of one owner, a group or a student, and lets the user renew it once it is used
 * up. load reads the status through an injected function and refresh turns it into labels and a
 * button, or hides the body when there is none. Renewal goes from renewRound, which asks, to
 * runRenewal, which calls the service, reports the outcome and loads again. Dependencies are plain
 * functions, and the code checks for an empty one before calling it.
 */
#include "features/finance/presentation/widgets/session_cycle/session_cycle_round_panel.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/utils/arabic_numerals.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "features/finance/presentation/widgets/payment_sheets/payment_sheet_common.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <exception>
#include <stdexcept>

namespace quorvi {

SessionCycleRoundPanel::SessionCycleRoundPanel(std::optional<QString> groupId, std::optional<QString> studentId,
                                               Dependencies deps, std::function<void()> onRenewed, QWidget* parent)
    : QWidget(parent),
      groupId_(std::move(groupId)),
      studentId_(std::move(studentId)),
      deps_(std::move(deps)),
      onRenewed_(std::move(onRenewed)) {
  setObjectName(QStringLiteral("session-cycle-round-panel"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  body_ = new QWidget(this);
  auto* column = new QVBoxLayout(body_);
  column->setContentsMargins(0, 4, 0, 4);
  column->setSpacing(6);
  mode_ = new QLabel(body_);
  emphasizePaymentSheetText(mode_, 1.0);
  progress_ = new QLabel(body_);
  done_ = new QLabel(body_);
  done_->setWordWrap(true);
  renew_ = new AppButton(QString(), AppButtonVariant::primary, AppButtonSize::md, body_);
  renew_->setObjectName(QStringLiteral("session-cycle-renew"));
  renew_->setOnPressed([this] { renewRound(); });
  for (QWidget* w : {static_cast<QWidget*>(mode_), static_cast<QWidget*>(progress_), static_cast<QWidget*>(done_),
                     static_cast<QWidget*>(renew_)})
    column->addWidget(w);
  outer->addWidget(body_);
  // Last, because it ends in refresh, which touches the widgets made above.
  load();
}

// The same owner again is a no-op and does not reread the status. For a new owner the old status
// is dropped first: without a status function load would leave it in place, and the former owner's
// round would stay on show.
void SessionCycleRoundPanel::setOwner(std::optional<QString> groupId, std::optional<QString> studentId) {
  if (groupId == groupId_ && studentId == studentId_) return;
  groupId_ = std::move(groupId);
  studentId_ = std::move(studentId);
  status_.reset();
  load();
}

// A failed read counts as no status, so the panel hides itself rather than keeping old counts.
void SessionCycleRoundPanel::load() {
  if (deps_.status) {
    try {
      status_ = deps_.status(groupId_, studentId_);
    } catch (const std::exception& e) {
      qWarning().noquote() << "[SessionCycleRound] status not read:" << e.what();
      status_.reset();
    }
  }
  refresh();
}

QStringList SessionCycleRoundPanel::lines() const {
  QStringList out;
  // When only the body is hidden the labels keep their own visible flags, so the body has to be
  // checked first.
  if (body_->isHidden()) return out;
  for (const QLabel* l : {mode_, progress_, done_})
    if (!l->isHidden()) out << l->text();
  return out;
}

AppButton* SessionCycleRoundPanel::renewButton() const {
  return body_->isHidden() || renew_->isHidden() ? nullptr : renew_;
}

void SessionCycleRoundPanel::refresh() {
  body_->setVisible(status_.has_value());
  // Without a status the old texts stay in the hidden body and are rewritten before it is shown
  // again.
  if (!status_) return;
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const QString lang = l10n.localeName();
  const SessionCycleRoundStatus& s = *status_;
  const bool manual = !s.autoRenew;
  mode_->setText(manual ? l10n.pick(u"التجديد: يدوي", u"Renewal: manual")
                        : l10n.pick(u"التجديد: تلقائي", u"Renewal: automatic"));
  progress_->setVisible(manual);
  progress_->setText(ArabicNumerals::localize(
      l10n.isEnglish() ? QStringLiteral("Current cycle lessons: %1 of %2").arg(s.consumedLessons).arg(s.roundSize)
                       : QStringLiteral(u"حصص الدورة الحالية: %1 من %2").arg(s.consumedLessons).arg(s.roundSize),
      lang));
  // Both counts must reach the size. With a size of 8, 8 consumed but 7 in the round is not used
  // up, nor is 8 in the round with 7 consumed. An automatic plan never offers the button.
  const bool usedUp = manual && s.lessonsInRound >= s.roundSize && s.consumedLessons >= s.roundSize;
  done_->setVisible(usedUp);
  ThemeApplier::followStyleSheet(done_, [](const AppTheme& t) { return QString(QStringLiteral("color: %1;").arg(t.scheme.error.name())); });
  done_->setText(l10n.pick(u"حصص الدورة خلصت. جدّد الدورة عشان الحصص تكمل.",
                           u"This cycle's lessons are done. Renew the cycle to continue."));
  renew_->setVisible(usedUp);
  renew_->setLabel(l10n.pick(u"تجديد الدورة", u"Renew cycle"));
  renew_->setEnabled(!renewing_);
}

// Only asks the question. The answer arrives through a future, and renewing_ stays false until the
// user says yes.
void SessionCycleRoundPanel::renewRound() {
  if (renewing_ || !status_) return;
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const QString size = ArabicNumerals::localize(QString::number(status_->roundSize), l10n.localeName());
  const QString title = l10n.pick(u"تجديد الدورة؟", u"Renew the cycle?");
  const QString message = l10n.isEnglish() ? size + QStringLiteral(" new lessons will be scheduled starting today.")
                                           : QStringLiteral(u"هيتجدول ") + size +
                                                 QStringLiteral(u" حصص جديدة ابتداءً من النهارده.");
  const QString confirmLabel = l10n.pick(u"تجديد الدورة", u"Renew cycle");
  QFuture<bool> answer = deps_.confirm ? deps_.confirm(this, title, message, confirmLabel)
                                       : ConfirmationDialog::show(this, title, message, {}, confirmLabel);
  QPointer<SessionCycleRoundPanel> alive(this);
  // The panel may be gone by the time the question is answered, so the callback holds a guarded
  // pointer instead of relying on this.
  answer.then(this, [alive](bool yes) {
    if (yes && alive) alive->runRenewal();
  });
}

void SessionCycleRoundPanel::runRenewal() {
  if (renewing_) return;
  // Set before refresh, which disables the button from this flag for the length of the call.
  renewing_ = true;
  refresh();
  const AppLocalizations& l10n = AppLocalizations::of(this);
  bool renewed = false;
  try {
    // Thrown so that a missing service ends in the same log entry and error message as a failed
    // renewal.
    if (!deps_.renew) throw std::runtime_error("renewal service not available");
    deps_.renew(groupId_, studentId_);
    renewed = true;
  } catch (const std::exception& e) {
    qWarning().noquote() << "[SessionCycleRound] renewal failed:" << e.what();
  } catch (...) {
    // Catches what does not derive from std::exception; letting it pass would leave renewing_ set
    // and the button disabled.
    qWarning().noquote() << "[SessionCycleRound] renewal failed";
  }
  QPointer<SessionCycleRoundPanel> alive(this);
  if (renewed) {
    AppSnackBar::showSuccess(this, l10n.pick(u"تم تجديد الدورة", u"Cycle renewed"));
    // The host may rebuild (and drop) the panel from here.
    if (onRenewed_) onRenewed_();
    if (!alive) return;
  } else {
    AppSnackBar::showError(this, l10n.pick(u"تعذّر تجديد الدورة", u"Couldn't renew the cycle"));
  }
  // Lowered before load, whose refresh reads it to enable the button. The reload runs after a
  // failure too, so the counts come from the service either way.
  renewing_ = false;
  load();
}

void SessionCycleRoundPanel::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (renew_ && (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange)) refresh();
}

}  // namespace quorvi
