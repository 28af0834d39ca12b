/*
 * Lets the user lower what one due asks by a percentage, a fixed amount or a full exemption, and
 * writes the result through a callback. Each edit or mode change ends in refresh(), which
 * recomputes the new amount from the typed text and updates the required figure and the credit
 * note. save() runs that same computation again, so the amount written follows the same rule as
 * the amount shown. A failed write leaves the sheet open for another try, and a successful one
 * closes it.
 */
#include "features/finance/presentation/widgets/student_finance/adjust_due_sheet.h"

#include "core/theme/app_theme.h"
#include "core/utils/currency_formatter.h"
#include "core/utils/percent_formatter.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/navigation/quorvi_segmented_tab_bar.h"
#include "features/finance/presentation/widgets/payment_sheets/payment_sheet_common.h"
#include "features/finance/student_finance_recipe.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace quorvi {

namespace {

StyledText* adjustDueText(const QString& text, AppTextStyle AppTextTheme::*role, QColor AppColorScheme::*color,
                          QWidget* parent, std::optional<int> weight = std::nullopt) {
  return new StyledText(text, themetext::font(role, std::nullopt, weight), themetext::color(color), parent);
}

// What the user reads for a failed save: a gone due in words, anything
// else as the snack bar explains it.
QString adjustDueFailureText(const Failure& failure, const AppLocalizations& l10n) {
  // Validation is read here as the due having disappeared, so a callback should keep that kind for
  // this case; its own message would not reach the user.
  if (failure.kind() == FailureKind::Validation)
    return l10n.pick(u"المستحق ده مبقاش موجود.", u"This due no longer exists.");
  return failure.message();
}

}  // namespace

// Builds the widgets top to bottom and leaves the field label, placeholder and required figure
// blank until setMode() fills them at the end. The item is held by the sheet itself, so the
// figures stay those of the moment it opened.
AdjustDueSheet::AdjustDueSheet(QString studentId, QString description, FinanceDetailItem item,
                               SetDueAmount setDueAmount, QWidget* parent)
    : QWidget(parent),
      studentId_(std::move(studentId)),
      description_(std::move(description)),
      item_(std::move(item)),
      setDueAmount_(std::move(setDueAmount)),
      // One id for the whole opening: a retry after a failure never writes twice.
      operationId_(QUuid::createUuid().toString(QUuid::WithoutBraces)) {
  setObjectName(QStringLiteral("adjust-due-sheet"));
  const AppLocalizations& l10n = AppLocalizations::of(parent);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 8, 20, 20);
  column->setSpacing(12);
  column->addWidget(adjustDueText(l10n.pick(u"خصم أو إعفاء للمستحق ده", u"Discount or exempt this due"),
                                  &AppTextTheme::titleMedium, &AppColorScheme::onSurface, this, 700));
  column->addWidget(adjustDueText(description_, &AppTextTheme::bodyMedium, &AppColorScheme::onSurfaceVariant, this));

  // The order of the labels must match the order of AdjustDueMode, because the tab index is cast
  // straight to the enum and back.
  modes_ = new QuorviSegmentedTabBar(
      {l10n.pick(u"نسبة", u"Percent"), l10n.pick(u"مبلغ", u"Amount"), l10n.pick(u"إعفاء كامل", u"Exempt")},
      QuorviSegmentedTabBar::Options{.padding = QMargins(0, 0, 0, 0)}, this);
  modes_->setObjectName(QStringLiteral("adjust-due-mode"));
  // Keeps the layout from squeezing the bar below its natural height when space is short.
  modes_->setMinimumHeight(modes_->sizeHint().height());
  connect(modes_, &QuorviSegmentedTabBar::currentChanged, this,
          [this](int index) { setMode(static_cast<AdjustDueMode>(std::clamp(index, 0, 2))); });
  column->addWidget(modes_);

  fieldLabel_ = adjustDueText({}, &AppTextTheme::bodyMedium, &AppColorScheme::onSurface, this, 600);
  column->addWidget(fieldLabel_);
  field_ = new QLineEdit(this);
  field_->setObjectName(QStringLiteral("adjust-due-value"));
  usePaymentSheetAmountInput(field_);
  // Set after the shared amount setup, because this call replaces whatever hints the field had.
  field_->setInputMethodHints(Qt::ImhDigitsOnly);
  connect(field_, &QLineEdit::textChanged, this, [this] { refresh(); });
  column->addWidget(field_);

  const QString language = l10n.localeName();
  const QString currency = item_.obligation.currency;
  // Adds one label and figure row and returns the figure, so that the caller can keep the one that
  // changes later. The label takes the stretch, which pushes the figure to the far edge.
  const auto line = [&](const QString& label, const QString& value, bool bold) {
    auto* row = new QHBoxLayout();
    row->addWidget(adjustDueText(label, &AppTextTheme::bodyMedium, &AppColorScheme::onSurfaceVariant, this,
                                 bold ? std::optional<int>(700) : std::nullopt),
                   1);
    auto* figure = adjustDueText(value, &AppTextTheme::bodyMedium, &AppColorScheme::onSurface, this,
                                 bold ? std::optional<int>(700) : std::nullopt);
    row->addWidget(figure);
    column->addLayout(row);
    return figure;
  };
  line(l10n.pick(u"المبلغ الأصلي", u"Original amount"), CurrencyFormatter::format(original(), currency, language),
       false);
  line(l10n.pick(u"المدفوع", u"Paid"), CurrencyFormatter::format(item_.balance.paid, currency, language), false);
  // Starts empty and is the only one of the three figures kept, as the other two do not change
  // while the sheet is open.
  required_ = line(l10n.pick(u"المطلوب بعد الخصم", u"Required after discount"), {}, true);
  required_->setObjectName(QStringLiteral("adjust-due-required"));
  creditNote_ = adjustDueText({}, &AppTextTheme::bodySmall, &AppColorScheme::primary, this, 600);
  creditNote_->setObjectName(QStringLiteral("adjust-due-credit-note"));
  column->addWidget(creditNote_);

  save_ = new AppButton(l10n.pick(u"حفظ", u"Save"), AppButtonVariant::primary, AppButtonSize::lg, this);
  save_->setObjectName(QStringLiteral("adjust-due-save"));
  save_->setFullWidth(true);
  save_->setOnPressed([this] { save(); });
  column->addWidget(save_);

  // Has to come after all the widgets exist: setMode() ends in refresh(), which writes to
  // required_ and creditNote_.
  setMode(AdjustDueMode::percentage);
  // Waits for the next turn of the event loop, since the sheet is not on screen yet while it is
  // being constructed. The timer is bound to the field, so it does not fire once the field is
  // destroyed.
  QTimer::singleShot(0, field_, [field = QPointer<QLineEdit>(field_)] {
    if (field) field->setFocus();
  });
}

// Entry point for both the tab bar and code, so it has to keep the two in step. It updates the
// field's label and visibility, then recomputes the amount.
void AdjustDueSheet::setMode(AdjustDueMode mode) {
  mode_ = mode;
  // The comparison ends the round trip: a tab change calls setMode(), which finds the index
  // already right and does not set it again.
  if (modes_->currentIndex() != static_cast<int>(mode)) modes_->setCurrentIndex(static_cast<int>(mode));
  const AppLocalizations& l10n = AppLocalizations::of(this);
  // The typed text stays and is read again in the new mode.
  const bool exempt = mode == AdjustDueMode::exempt;
  fieldLabel_->setVisible(!exempt);
  field_->setVisible(!exempt);
  if (mode == AdjustDueMode::percentage) {
    const QString sign = PercentFormatter::sign(l10n.localeName());
    fieldLabel_->setText(l10n.pick(u"نسبة الخصم", u"Discount percent") + QStringLiteral(" (") + sign + u')');
    field_->setPlaceholderText(sign);
  } else if (mode == AdjustDueMode::fixed) {
    fieldLabel_->setText(l10n.pick(u"قيمة الخصم", u"Discount amount"));
    field_->setPlaceholderText({});
  }
  if (!exempt) field_->setFocus();
  refresh();
}

// Works from the original amount and not from the already adjusted one, so a new discount replaces
// an earlier one instead of adding to it. On an original of 200 that now asks 150, entering 10
// percent gives 180.
qint64 AdjustDueSheet::newAmount() const { return newAmountFor(original(), mode_, field_->text()); }

// Depends only on its arguments, so the rule can be used without a sheet. Text that cannot be read
// counts as no discount, and a discount cannot go beyond the original.
qint64 AdjustDueSheet::newAmountFor(qint64 original, AdjustDueMode mode, const QString& text) {
  const QString digits = text.trimmed();
  bool ok = false;
  qint64 value = digits.toLongLong(&ok);
  // Too many digits to read is more than any due; anything unreadable is 0.
  if (!ok) {
    // Twenty nines overflow qint64 but are all digits, so they become the largest value and the
    // clamps below turn them into a full discount. "5.5" and an empty field become 0.
    const bool allDigits = !digits.isEmpty() && std::ranges::all_of(digits, [](QChar c) { return c >= u'0' && c <= u'9'; });
    value = allDigits ? std::numeric_limits<qint64>::max() : 0;
  }
  switch (mode) {
    case AdjustDueMode::percentage: {
      // 150 is treated as 100 percent and -5 as 0.
      const qint64 percent = std::clamp<qint64>(value, 0, 100);
      // Multiplies before dividing, or integer division would drop the percentage: 333 at 10
      // percent takes off 3330 / 100 = 33 and leaves 300.
      return original - original * percent / 100;
    }
    case AdjustDueMode::fixed:
      // The inner clamp limits the discount to the original: 500 off a due of 300 leaves 0, not
      // -200.
      return std::clamp<qint64>(original - std::clamp<qint64>(value, 0, original), 0, original);
    case AdjustDueMode::exempt:
      return 0;
  }
  return original;
}

QString AdjustDueSheet::requiredText() const { return required_->text(); }

// Asks isHidden() and not isVisible(), because the latter is also false while the sheet itself has
// not been shown.
QString AdjustDueSheet::creditNoteText() const { return creditNote_->isHidden() ? QString() : creditNote_->text(); }

void AdjustDueSheet::refresh() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const QString language = l10n.localeName();
  const qint64 amount = newAmount();
  required_->setText(CurrencyFormatter::format(amount, item_.obligation.currency, language));
  // Money already paid beyond the new amount. With 200 paid on a due of 300, a 50 percent discount
  // asks 150 and leaves an excess of 50; at 25 percent the due asks 225, the excess is -25 and the
  // note stays hidden.
  const qint64 excess = item_.balance.paid - amount;
  creditNote_->setVisible(excess > 0);
  if (excess > 0) {
    const QString money = CurrencyFormatter::format(excess, item_.obligation.currency, language);
    creditNote_->setText(l10n.isEnglish() ? money + QStringLiteral(" of the paid money returns to the student's credit.")
                                          : money + QStringLiteral(" من المدفوع هيرجع رصيد للطالب يستخدمه بعدين."));
  }
}

// Writes the amount for the current mode and text, then either closes the sheet or makes it usable
// again.
void AdjustDueSheet::save() {
  // A second press during a write is dropped. The flag also stays set after a success, so nothing
  // more is written while the sheet closes.
  if (saving_) return;
  saving_ = true;
  save_->setLoading(true);
  const AppLocalizations& l10n = AppLocalizations::of(this);
  QPointer<AdjustDueSheet> self(this);
  // Starts as a failure, so a sheet without a callback reports an error through the same path as a
  // failed write.
  Result<bool> written = failed<bool>(DatabaseFailure(QStringLiteral("no balance adjustment service")));
  if (setDueAmount_) written = setDueAmount_(newAmount(), item_.obligation.id, studentId_, operationId_);
  // The callback may have led to the sheet being destroyed; from here on members are touched only
  // if it still exists.
  if (!self) return;
  if (!written) {
    // A refusal, an error or a gone due: say so and let the user try again
    // (with the same operation id).
    AppSnackBar::showError(this, adjustDueFailureText(written.error(), l10n));
    saving_ = false;
    save_->setLoading(false);
    return;
  }
  // Changed, or already asking that amount: both are done.
  AppSnackBar::showSuccess(this, l10n.pick(u"تم تعديل المستحق", u"Due updated"));
  AppBottomSheet::closeEnclosing(this, true);
}

AppBottomSheet* showAdjustDueSheet(QWidget* context, const FinanceDetailItem& item, const QString& studentId,
                                   const QString& description) {
  // Looked up at each opening. An empty function does not stop the sheet from opening; the error
  // appears on saving.
  AdjustDueSheet::SetDueAmount write = registeredStudentBalanceWrites().setDueAmount;
  return showAdjustDueSheet(context, item, studentId, description, std::move(write));
}

AppBottomSheet* showAdjustDueSheet(QWidget* context, const FinanceDetailItem& item, const QString& studentId,
                                   const QString& description, AdjustDueSheet::SetDueAmount setDueAmount) {
  auto* content = new AdjustDueSheet(studentId, description, item, std::move(setDueAmount), context);
  // Sized to its content, which may take most of a short window.
  return AppBottomSheet::show(context, content,
                              AppBottomSheet::Options{.showDragHandle = true, .maxHeightFactor = 0.92});
}

}  // namespace quorvi
