/*
 * Shows one student's payments as cards and carries out the edit, delete and correction actions
 * started from them. The list listens to the payments and groups holders, and a change in either
 * throws the shown content away and builds it again from the current state, so the cards keep no
 * state of their own that must survive. A card only emits a request; the list decides what happens
 * to the money and calls the holder, whose new state then comes back as another rebuild. Texts are
 * fixed when a widget is built, while theme colours are read at paint time through functions.
 */
#include "features/student_detail/presentation/widgets/payments/student_payments_list.h"

#include "core/bloc/closing_holder.h"
#include "core/di/service_locator.h"
#include "core/theme/app_semantic_colors.h"
#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/utils/app_date_formatter.h"
#include "core/utils/currency_formatter.h"
#include "core/utils/text_side.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/cards/app_card.h"
#include "core/widgets/cards/box_shadow.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "core/widgets/error_states/app_error_state.h"
#include "core/widgets/icons/material_icon_mark.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "features/attendance/presentation/widgets/attendance_badges.h"
#include "features/finance/domain/repositories/payment_repository.h"
#include "features/finance/presentation/actions/payment_sheet_launchers.h"
#include "features/finance/presentation/bloc/payments_management_cubit.h"
#include "features/finance/presentation/bloc/student_payments_cubit.h"
#include "features/finance/presentation/labels/payment_refusal_texts.h"
#include "features/finance/presentation/pages/payments_management_view.h"
#include "features/finance/presentation/widgets/edit_payment_sheet/edit_payment_bottom_sheet.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/student_detail/presentation/widgets/student_detail_list_content.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

namespace quorvi {

namespace {

inline constexpr MaterialIcon kPaymentWalletIcon{0xe850, MaterialIconStyle::outlined};   // account_balance_wallet
inline constexpr MaterialIcon kPaymentPhoneIcon{0xe32c, MaterialIconStyle::rounded};     // smartphone
inline constexpr MaterialIcon kPaymentBankIcon{0xe84f, MaterialIconStyle::rounded};      // account_balance
inline constexpr MaterialIcon kPaymentCashIcon{0xef63, MaterialIconStyle::rounded};      // payments
inline constexpr MaterialIcon kPaymentEditIcon{0xe3c9, MaterialIconStyle::rounded};      // edit
inline constexpr MaterialIcon kPaymentDeleteIcon{0xe872, MaterialIconStyle::outlined};   // delete_outline
inline constexpr int kPaymentCardRadius = 16;

// A rounded label in its own colours: the method and the cancelled badge.
class StudentPaymentPill final : public QWidget {
public:
  // The colours come in as functions and are called on each paint, so a repaint after a theme
  // change shows the new scheme without a new pill.
  StudentPaymentPill(QString text, std::function<QColor()> fg, std::function<QColor()> bg, int weight,
                     QWidget* parent)
      : QWidget(parent), text_(std::move(text)), fg_(std::move(fg)), bg_(std::move(bg)), weight_(weight) {
    // With a fixed policy the layout keeps the pill at its size hint; squeezed, the text would be
    // cut, as it is drawn without eliding.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  }
  [[nodiscard]] const QString& text() const { return text_; }
  [[nodiscard]] QSize sizeHint() const override {
    // Measured with the font that paintEvent draws with; the two must stay the same or the text no
    // longer fits. The additions leave 10 pixels at each side and 4 above and below, so a text 60
    // wide gives a pill 80 wide.
    const QFontMetrics fm(pillFont());
    return {fm.horizontalAdvance(text_) + 20, fm.height() + 8};
  }
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(bg_());
    p.drawRoundedRect(r, 8, 8);
    p.setFont(pillFont());
    p.setPen(fg_());
    p.drawText(r, Qt::AlignCenter, text_);
  }

private:
  [[nodiscard]] QFont pillFont() const { return themetext::roleFont(&AppTextTheme::labelMedium, std::nullopt, weight_); }
  QString text_;
  std::function<QColor()> fg_;
  std::function<QColor()> bg_;
  int weight_;
};

StyledText* paymentsListText(const QString& text, StyledText::FontFn font, StyledText::ColorFn color,
                             QWidget* parent) {
  return new StyledText(text, std::move(font), std::move(color), parent);
}

// The method's icon in green on a light green tile.
class StudentPaymentMethodTile final : public QWidget {
public:
  StudentPaymentMethodTile(MaterialIcon icon, QWidget* parent) : QWidget(parent), icon_(icon) { setFixedSize(44, 44); }

protected:
  void paintEvent(QPaintEvent*) override {
    // Read on each paint rather than stored, so the tile follows the theme. The icon is inset by
    // 10 on each side of the 44 pixel tile and so gets a 24 pixel square.
    const QColor green = AppSemanticColors::of(AppTheme::current().scheme).paid;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AppColorScheme::withOpacity(green, 0.12));
    p.drawRoundedRect(QRectF(rect()), 12, 12);
    MaterialIconPainter::paint(p, QRectF(rect()).adjusted(10, 10, -10, -10), icon_, green, layoutDirection());
  }

private:
  MaterialIcon icon_;
};

class StudentPaymentsEmptyText final : public QWidget {
public:
  explicit StudentPaymentsEmptyText(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("student-payments-empty"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 32, 16, 32);
    StyledText* text = paymentsListText(
        AppLocalizations::of(parent).pick(u"لا توجد مدفوعات مسجلة حتى الآن", u"No payments recorded yet"),
        themetext::font(&AppTextTheme::bodyLarge), themetext::color(&AppColorScheme::onSurfaceVariant), this);
    text->setMaxLines(0);
    text->setHorizontalAlignment(Qt::AlignHCenter);
    column->addWidget(text);
  }
};

}  // namespace

// ---- the card ----

StudentPaymentCard::StudentPaymentCard(const Payment& payment, bool cancelled, QString groupName, QColor accent,
                                       QWidget* parent)
    : QWidget(parent), payment_(payment), cancelled_(cancelled), groupName_(std::move(groupName)) {
  setObjectName(QStringLiteral("student-payment-card-") + payment_.id);
  const AppLocalizations& l10n = AppLocalizations::of(parent);
  // Kept as a member because the layout below and monthText() both need it, and because the
  // language it was built in has to match the rest of the card.
  monthText_ = StudentPaymentsList::monthLine(payment_, l10n);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 14, 10, 14);
  row->setSpacing(12);
  row->addWidget(new StudentPaymentMethodTile(StudentPaymentsList::methodIcon(payment_.method), this), 0, Qt::AlignTop);

  auto* column = new QVBoxLayout;
  column->setSpacing(4);
  auto* amountRow = new QHBoxLayout;
  amountRow->setSpacing(8);
  // A local copy lets the font function capture a plain bool instead of the card.
  const bool struck = cancelled_;
  StyledText* amount = paymentsListText(
      amountText(),
      [struck] {
        QFont f = themetext::roleFont(&AppTextTheme::titleMedium, std::nullopt, 700);
        f.setStrikeOut(struck);
        return f;
      },
      struck ? themetext::color(&AppColorScheme::onSurfaceVariant) : themetext::color(&AppColorScheme::onSurface),
      this);
  amount->setObjectName(QStringLiteral("student-payment-amount"));
  amountRow->addWidget(amount);
  if (cancelled_) {
    auto* badge = new StudentPaymentPill(
        l10n.pick(u"ملغاة", u"Cancelled"), [] { return AppTheme::current().scheme.onErrorContainer; },
        [] { return AppTheme::current().scheme.errorContainer; }, 600, this);
    badge->setObjectName(QStringLiteral("payment-cancelled-badge"));
    amountRow->addWidget(badge);
  }
  // Takes up the spare width, so the amount and the badge stay together at the start of the row.
  amountRow->addStretch(1);
  column->addLayout(amountRow);

  StyledText* date = paymentsListText(dateText(), themetext::font(&AppTextTheme::bodySmall),
                                      themetext::color(&AppColorScheme::onSurfaceVariant), this);
  date->setObjectName(QStringLiteral("student-payment-date"));
  // The date line reads right to left in both languages.
  date->setLayoutDirection(Qt::RightToLeft);
  // Still kept to the page's start side.
  date->setHorizontalAlignment(startSide(!l10n.isEnglish()));
  column->addWidget(date);

  const QColor accentColour = accent;
  // A payment without a target month gets no label at all, which avoids an empty line and its
  // spacing in the column.
  if (!monthText_.isEmpty()) {
    StyledText* month = paymentsListText(monthText_, themetext::font(&AppTextTheme::bodySmall, std::nullopt, 600),
                                         [accentColour] { return accentColour; }, this);
    month->setObjectName(QStringLiteral("student-payment-month"));
    column->addWidget(month);
  }
  // Depends on the group id and not on the name: a payment whose group can't be found still shows
  // a chip, with the unknown-group text from the list.
  if (payment_.groupId) {
    auto* chip = new AttendancePill(groupText(), accentColour, std::nullopt, this);
    chip->setObjectName(QStringLiteral("student-payment-group"));
    column->addWidget(chip, 0, Qt::AlignLeading);
  }
  row->addLayout(column, 1);

  auto* method = new StudentPaymentPill(
      methodText(), [] { return AppSemanticColors::of(AppTheme::current().scheme).paid; },
      [] { return QuorviSurfaces::field(AppTheme::current().scheme); }, 700, this);
  method->setObjectName(QStringLiteral("student-payment-method"));
  row->addWidget(method, 0, Qt::AlignTop);

  // Editing is offered for cancelled payments too, unlike deleting. The button only emits the
  // signal; the list that built the card does the work.
  edit_ = new AppIconButton(kPaymentEditIcon, 20, l10n.pick(u"تعديل", u"Edit"), [this] { Q_EMIT editRequested(); },
                            this);
  edit_->setObjectName(QStringLiteral("student-payment-edit"));
  row->addWidget(edit_, 0, Qt::AlignTop);
  // On a cancelled card delete_ stays null, so users of deleteButton() must check it first.
  if (!cancelled_) {
    delete_ = new AppIconButton(kPaymentDeleteIcon, 20, l10n.pick(u"حذف", u"Delete"),
                                [this] { Q_EMIT deleteRequested(); }, this);
    delete_->setObjectName(QStringLiteral("student-payment-delete"));
    row->addWidget(delete_, 0, Qt::AlignTop);
  }
  // Uses the same corner radius as paintEvent, so that the shadow follows the card's outline.
  new BoxShadowCaster(this, kPaymentCardRadius, [] { return AppCard::restingShadow(AppTheme::current().scheme); });
}

QString StudentPaymentCard::amountText() const {
  // Formatted in the payment's own currency, with the locale of the current interface language.
  return CurrencyFormatter::format(payment_.amount, payment_.currency, AppLocalizations::of(this).localeName());
}

QString StudentPaymentCard::dateText() const {
  const QString lang = AppLocalizations::of(this).localeName();
  return AppDateFormatter::weekdayDate(lang, payment_.paidAt) + QStringLiteral(" | ") +
         AppDateFormatter::time(lang, payment_.paidAt);
}

QString StudentPaymentCard::monthText() const { return monthText_; }

QString StudentPaymentCard::groupText() const {
  // The id is tested before the name is used, because groupName_ is also empty for a payment
  // without a group and the prefix alone would be shown.
  if (!payment_.groupId) return {};
  return AppLocalizations::of(this).pick(u"لمجموعة: ", u"For group: ") + groupName_;
}

QString StudentPaymentCard::methodText() const {
  return StudentPaymentsList::methodLabel(payment_.method, AppLocalizations::of(this));
}

void StudentPaymentCard::paintEvent(QPaintEvent*) {
  const AppColorScheme& s = AppTheme::current().scheme;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(s.outlineVariant, 1));
  p.setBrush(QuorviSurfaces::card(s));
  // A pen one pixel wide is centred on its path. The half pixel inset puts the border on whole
  // pixels; without it half of the line would fall outside the widget and be clipped.
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kPaymentCardRadius, kPaymentCardRadius);
}

// ---- the rules ----

QString StudentPaymentsList::methodLabel(const std::optional<QString>& method, const AppLocalizations& l10n) {
  // A missing method becomes the empty string, which matches no key and ends as cash, as does any
  // unknown key. The comparison is case-sensitive: "transfer" gives "Bank transfer", but
  // "Transfer" gives "Cash".
  const QString m = method.value_or(QString());
  if (m == u"instapay") return QStringLiteral("Instapay");
  if (m == u"vodafone") return QStringLiteral("Vodafone Cash");
  if (m == u"transfer") return l10n.pick(u"تحويل بنكي", u"Bank transfer");
  return l10n.pick(u"كاش", u"Cash");
}

MaterialIcon StudentPaymentsList::methodIcon(const std::optional<QString>& method) {
  // Tests the same keys as methodLabel, with the same fallback. A new method needs a branch in
  // both, or its label and icon will disagree.
  const QString m = method.value_or(QString());
  if (m == u"instapay") return kPaymentWalletIcon;
  if (m == u"vodafone") return kPaymentPhoneIcon;
  if (m == u"transfer") return kPaymentBankIcon;
  return kPaymentCashIcon;
}

QString StudentPaymentsList::monthLine(const Payment& payment, const AppLocalizations& l10n) {
  // Month 3 with year 2025 gives "For month: 3 / 2025" in English; a month without a year, or the
  // reverse, gives the empty text, and the card then leaves the line out.
  if (!payment.targetMonth || !payment.targetYear) return {};
  return l10n.pick(u"عن شهر: ", u"For month: ") + QString::number(*payment.targetMonth) + QStringLiteral(" / ") +
         QString::number(*payment.targetYear);
}

QString StudentPaymentsList::groupName(const QString& groupId) const {
  // A missing holder, groups not loaded yet and an unknown id all end in the fallback name. If the
  // groups load later, their change rebuilds the list and the right name replaces it.
  if (deps_.groups) {
    if (const GroupsLoaded* loaded = loadedGroupsOf(deps_.groups->state())) {
      for (const StudentGroup& g : loaded->groups)
        if (g.id == groupId) return g.name;
    }
  }
  return AppLocalizations::of(this).pick(u"مجموعة غير معروفة", u"Unknown Group");
}

// ---- the list ----

StudentPaymentsList::Dependencies StudentPaymentsList::fromServiceLocator() {
  Dependencies deps;
  ServiceLocator& l = sl();
  // Something not registered leaves its pointer null, which the list accepts. The payments holder
  // is created for this list and closed with it, whereas the groups holder is shared with others
  // and so is not wrapped for closing.
  if (l.isRegistered<StudentPaymentsCubit>()) deps.payments = closingHolder(l.create<StudentPaymentsCubit>());
  if (l.isRegistered<GroupsCubit>()) deps.groups = l.getShared<GroupsCubit>();
  // A factory instead of an instance, since each correction needs a fresh holder; the container is
  // asked only when one is opened.
  deps.newPaymentsManagement = [] { return sl().create<PaymentsManagementCubit>(); };
  return deps;
}

StudentPaymentsList::StudentPaymentsList(QString studentId, QString studentName, QColor accent, Dependencies deps,
                                         QWidget* parent)
    : QWidget(parent),
      studentId_(std::move(studentId)),
      studentName_(std::move(studentName)),
      accent_(std::move(accent)),
      deps_(std::move(deps)) {
  setObjectName(QStringLiteral("student-payments-list"));
  // Must exist before the listeners below are attached, because a state change calls rebuild(),
  // which fills this layout.
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  if (deps_.groups) groupsChanges_ = deps_.groups->listen([this](const GroupsState&) { rebuild(); });
  if (deps_.payments) {
    paymentsChanges_ = deps_.payments->listen([this](const StudentPaymentsState&) { rebuild(); });
    // Listening starts before the load is requested, so the states it produces are seen. A holder
    // the host has already loaded, or is loading, is left alone and its current state is shown by
    // the rebuild below.
    if (std::holds_alternative<StudentPaymentsInitial>(deps_.payments->state())) deps_.payments->loadPayments(studentId_);
  }
  rebuild();
}

StudentPaymentsList::~StudentPaymentsList() {
  // Both callbacks capture this as a plain pointer, so they are cancelled before the members they
  // use are destroyed.
  paymentsChanges_.cancel();
  groupsChanges_.cancel();
}

std::vector<StudentPaymentCard*> StudentPaymentsList::cards() const {
  std::vector<StudentPaymentCard*> out;
  if (!content_) return out;
  // The cards are direct children of the content widget, so the search need not go deeper; they
  // come in the order rebuild() created them, which is the order of the payments.
  for (auto* card : content_->findChildren<StudentPaymentCard*>(QString(), Qt::FindDirectChildrenOnly))
    out.push_back(card);
  return out;
}

void StudentPaymentsList::rebuild() {
  // content_ is read after this call, not before, since the call replaces the widget it points to.
  // The new widgets must be children of the new content.
  QVBoxLayout* column = replaceStudentDetailListContent(this, column_, content_);
  QWidget* content = content_;
  // A copy, so the pointers taken from it below stay valid while the widgets are built, even if
  // the holder moves on to another state.
  const StudentPaymentsState state = deps_.payments ? deps_.payments->state() : StudentPaymentsState{};
  if (std::holds_alternative<StudentPaymentsLoading>(state)) {
    mode_ = QStringLiteral("loading");
    column->addWidget(new AppLoadingIndicator(content));
  } else if (const auto* loaded = std::get_if<StudentPaymentsLoaded>(&state)) {
    if (loaded->payments.empty()) {
      mode_ = QStringLiteral("empty");
      column->addWidget(new StudentPaymentsEmptyText(content));
    } else {
      mode_ = QStringLiteral("cards");
      for (const Payment& payment : loaded->payments) {
        auto* card = new StudentPaymentCard(payment, loaded->isCancelled(payment),
                                            payment.groupId ? groupName(*payment.groupId) : QString(), accent_,
                                            content);
        // Each connection keeps its own copy of the payment, because the loaded state it comes
        // from is local to this method and is gone when a button is clicked.
        connect(card, &StudentPaymentCard::editRequested, this, [this, payment] { editPayment(payment); });
        connect(card, &StudentPaymentCard::deleteRequested, this, [this, payment] { deletePayment(payment); });
        column->addWidget(card);
      }
    }
  } else if (const auto* error = std::get_if<StudentPaymentsError>(&state)) {
    mode_ = QStringLiteral("error");
    auto* view = new AppErrorState(error->message, AppErrorState::Options{.compact = true}, content);
    view->setObjectName(QStringLiteral("student-payments-error"));
    column->addWidget(view);
  } else {
    // Covers the states not handled above, such as the initial one before a load; the content
    // stays empty.
    mode_ = QStringLiteral("nothing");
  }
}

void StudentPaymentsList::editPayment(const Payment& payment) {
  if (!deps_.payments) return;
  // The sheet saves through the same holder, which reloads on the change.
  EditPaymentBottomSheet::show(this, payment, false, *deps_.payments);
}

void StudentPaymentsList::deletePayment(const Payment& payment) {
  // This copy is passed on to the dialog's continuation and the undo action, so the holder
  // outlives the list if the list is destroyed before they run.
  std::shared_ptr<StudentPaymentsCubit> payments = deps_.payments;
  if (!payments) return;
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const std::optional<PaymentCorrectionImpact> impact = payments->correctionImpact(payment.id);
  if (!impact) {
    AppSnackBar::showError(this, l10n.pick(u"حدث خطأ", u"An error occurred"));
    return;
  }
  // Must come before the next test. With 0 allocated and 0 available on a payment of 500, the
  // check 0 < 500 below would also hold and would open the correction for a payment with nothing
  // left to correct.
  if (impact->allocatedAmount + impact->availableCredit == 0) {
    // Everything was taken back already.
    AppSnackBar::showInfo(this, l10n.pick(u"تم إلغاء الدفعة", u"Payment cancelled"));
    return;
  }
  // For a payment of 500, 200 allocated and 300 available goes to the correction, and so does 0
  // allocated with 300 available, as 200 was taken back. Only 0 allocated with the full 500
  // available reaches the confirmation.
  if (impact->allocatedAmount > 0 || impact->availableCredit < payment.amount) {
    // Money that dues took, or that was partly taken back, is corrected instead.
    correctPayment(payment);
    return;
  }
  // The dialog answers later, when the list may be gone, so the continuation checks this pointer
  // before it touches the list.
  QPointer<StudentPaymentsList> self(this);
  ConfirmationDialog::show(
      this, l10n.pick(u"حذف الدفعة؟", u"Delete Payment?"),
      PaymentsManagementView::deletePaymentMessage(payment.amount, payment.currency, studentName_, l10n.isEnglish()), {},
      {}, true)
      .then(this, [self, payments, payment](bool confirmed) {
        if (!self || !confirmed) return;
        if (!payments->deletePayment(payment.id)) {
          // The store refused (the payment gained ledger activity): correct it.
          self->correctPayment(payment);
          return;
        }
        // Looked up again because the language may have changed while the dialog was open.
        const AppLocalizations& texts = AppLocalizations::of(self);
        const QString id = payment.id;
        AppSnackBar::showSuccessWithUndo(
            self, texts.pick(u"تم حذف الدفعة", u"Payment deleted"),
            [self, payments, id] {
              // The restore goes through the captured holder and needs no list, so undo works
              // after the list has gone; only the message about a refusal needs it.
              const Result<Unit> restored = payments->restorePayment(id);
              if (restored || !self) return;
              // A refusal keeps the payments shown and says why; any other
              // failure is the list's error view.
              if (const auto why = paymentRestoreRefusalText(restored.error(), AppLocalizations::of(self)))
                AppSnackBar::showError(self, *why);
            },
            texts.pick(u"تراجع", u"Undo"));
      });
}

QFuture<bool> StudentPaymentsList::correctPayment(const Payment& payment) {
  // Without a factory, or when the factory gives nothing, the caller gets a finished future
  // holding false, the same answer as when no correction was recorded.
  if (!deps_.newPaymentsManagement) return QtFuture::makeReadyFuture(false);
  // Lives exactly as long as the sheet, closed also when the sheet fails.
  std::shared_ptr<PaymentsManagementCubit> management = closingHolder(deps_.newPaymentsManagement());
  if (!management) return QtFuture::makeReadyFuture(false);
  QPointer<StudentPaymentsList> self(this);
  // The sheet reads the real maximum itself; 0 until it has.
  return PaymentSheetLaunchers::showCorrectPaymentSheet(this, *management, payment.id, payment.amount,
                                                        payment.currency, 0)
      .then(this, [self, management](bool corrected) mutable {
        // A sheet closed without a correction shows no message. The result is handed on either
        // way, so a caller can wait for it.
        if (self && corrected) {
          AppSnackBar::showSuccess(self, AppLocalizations::of(self).pick(u"تم إلغاء الدفعة", u"Payment cancelled"));
        }
        // Closed once the sheet has fully gone.
        QTimer::singleShot(0, [held = std::move(management)] {});
        return corrected;
      });
}

void StudentPaymentsList::changeEvent(QEvent* event) {
  // The labels, dates and amounts were turned into text when the cards were built, so a new
  // language needs new cards. Theme changes need no rebuild here, as those colours come from
  // functions.
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) rebuild();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
