#include "features/finance/presentation/pages/credit_balance_details_screen.h"

#include "core/di/finance_revision_service.h"
#include "core/di/service_locator.h"
#include "core/router/page_state_holders.h"
#include "core/theme/app_theme.h"
#include "core/utils/app_date_formatter.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "features/finance/domain/repositories/finance_read_repository.h"
#include "features/finance/presentation/actions/payment_sheet_launchers.h"
#include "features/finance/presentation/bloc/payments_management_cubit.h"
#include "features/finance/presentation/labels/payment_labels.h"
#include "features/finance/presentation/pages/finance_full_page.h"
#include "features/finance/presentation/pages/finance_panel_painter.h"
#include "features/finance/presentation/widgets/common/finance_state_view.h"
#include "features/finance/presentation/widgets/common/money_text.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace quorvi {

namespace {

class CreditDetailsPanel final : public QWidget {
public:
  explicit CreditDetailsPanel(QWidget* parent) : QWidget(parent) {}

protected:
  void paintEvent(QPaintEvent*) override {
    const AppColorScheme& scheme = AppTheme::current().scheme;
    paintFinancePanel(*this, 16, scheme.surfaceContainerLow, scheme.outlineVariant);
  }
};

QLabel* creditDetailsLabel(const QString& text, const AppTextStyle& style, QWidget* parent, bool bold = false,
                           bool muted = false) {
  auto* label = new QLabel(text, parent);
  QFont f = style.font();
  f.setBold(bold);
  label->setFont(f);
  label->setWordWrap(true);
  QPalette pal = label->palette();
  const AppColorScheme& scheme = AppTheme::current().scheme;
  pal.setColor(QPalette::WindowText, muted ? scheme.onSurfaceVariant : scheme.onSurface);
  label->setPalette(pal);
  // Labels align by their text's direction: start them at the page's start side.
  label->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter |
                      (parent && parent->layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft));
  return label;
}

}  // namespace

CreditBalanceDetailsScreen::CreditBalanceDetailsScreen(QString studentId, QString currency,
                                                       QHash<QString, QString> groupNames, Loader loader,
                                                       Manage manage, QWidget* parent)
    : QWidget(parent),
      studentId_(std::move(studentId)),
      currency_(std::move(currency)),
      groupNames_(std::move(groupNames)),
      loader_(std::move(loader)),
      manage_(std::move(manage)) {
  setObjectName(QStringLiteral("CreditBalanceDetailsScreen"));
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  content_ = new AppLoadingIndicator(this);
  layout_->addWidget(content_, 1);
  QPointer<CreditBalanceDetailsScreen> self(this);
  QTimer::singleShot(0, this, [self] {
    if (self) self->reload();
  });
}

QString CreditBalanceDetailsScreen::title(bool english) {
  return english ? QStringLiteral("Credit balance details") : QStringLiteral("تفاصيل رصيد الطالب");
}

void CreditBalanceDetailsScreen::reload() {
  Result<StudentCreditLedger> ledger = std::unexpected(DatabaseFailure(QStringLiteral("No credit read.")));
  try {
    if (loader_) ledger = loader_();
  } catch (const std::exception& e) {
    ledger = std::unexpected(DatabaseFailure(QString::fromUtf8(e.what())));
  }
  show(ledger);
}

void CreditBalanceDetailsScreen::manage(const CreditPaymentTrace& trace) {
  if (!manage_) return;
  QPointer<CreditBalanceDetailsScreen> self(this);
  manage_(trace).then(this, [self](bool saved) {
    if (!self || !saved) return;
    self->reload();
    AppSnackBar::showSuccess(self, AppLocalizations::of(self).pick(u"تم تحديث الرصيد", u"Credit updated"));
  });
}

void CreditBalanceDetailsScreen::show(const Result<StudentCreditLedger>& read) {
  layout_->removeWidget(content_);
  content_->deleteLater();
  const AppLocalizations& l10n = AppLocalizations::of(this);
  if (!read) {
    mode_ = QStringLiteral("error");
    QPointer<CreditBalanceDetailsScreen> self(this);
    content_ = new FinanceStateView(l10n.pick(u"تعذر تحميل البيانات المالية", u"Unable to load financial data"),
                                    {.message = read.error().message(),
                                     .actionLabel = l10n.pick(u"إعادة المحاولة", u"Retry"),
                                     .onAction = [self] {
                                       if (self) QTimer::singleShot(0, self, [self] { if (self) self->reload(); });
                                     },
                                     .isError = true},
                                    this);
    layout_->addWidget(content_, 1);
    return;
  }
  mode_ = QStringLiteral("ledger");
  ledger_ = read->forCurrency(currency_);
  const AppTextTheme& text = AppTheme::current().textTheme;
  const QString language = l10n.localeName();
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* page = new QWidget(scroll);
  auto* outer = new QHBoxLayout(page);
  outer->setContentsMargins(16, 16, 16, 16);
  auto* column = new QVBoxLayout();
  column->setSpacing(12);
  auto* holder = new QWidget(page);
  holder->setMaximumWidth(920);
  holder->setLayout(column);
  outer->addWidget(holder);

  // The summary of the currency.
  const CreditCurrencyTotals totals = ledger_.totalsByCurrency.count(currency_) ? ledger_.totalsByCurrency.at(currency_)
                                                                                : CreditCurrencyTotals{};
  auto* summary = new CreditDetailsPanel(holder);
  summary->setObjectName(QStringLiteral("credit-details-summary"));
  auto* summaryColumn = new QVBoxLayout(summary);
  summaryColumn->setContentsMargins(16, 14, 16, 14);
  summaryColumn->addWidget(creditDetailsLabel(l10n.pick(u"الرصيد المتاح", u"Available credit"), text.bodyMedium,
                                              summary, false, true));
  AppTextStyle big = text.headlineSmall;
  big.color = AppTheme::current().scheme.primary;
  auto* available = new MoneyText(totals.remainingCredit, currency_, big, summary);
  available->setObjectName(QStringLiteral("credit-details-available"));
  summaryColumn->addWidget(available);
  auto* figures = new QHBoxLayout();
  const auto figure = [&](const QString& label, qint64 amount) {
    auto* box = new QWidget(summary);
    auto* c = new QVBoxLayout(box);
    c->setContentsMargins(0, 0, 0, 0);
    c->addWidget(creditDetailsLabel(label, text.bodySmall, box, false, true));
    c->addWidget(new MoneyText(amount, currency_, text.bodyMedium, box));
    return box;
  };
  figures->addWidget(figure(l10n.pick(u"المدفوع", u"Paid"), totals.paid), 1);
  figures->addWidget(figure(l10n.pick(u"المخصص", u"Allocated"), totals.allocated), 1);
  figures->addWidget(figure(l10n.pick(u"المرتجع/المصحح", u"Refunded/Corrected"), totals.reversed), 1);
  summaryColumn->addLayout(figures);
  column->addWidget(summary);

  column->addWidget(creditDetailsLabel(l10n.pick(u"الدفعات التي كوّنت هذا الرصيد", u"Payments holding this credit"),
                                       text.titleMedium, holder, true));
  const std::vector<CreditPaymentTrace> holding = ledger_.contributingPayments();
  if (holding.empty()) {
    auto* none = creditDetailsLabel(ledger_.payments.empty()
                                        ? l10n.pick(u"لم يتم تسجيل أي دفعات لهذا الطالب بعد",
                                                    u"No payments have been recorded for this student yet")
                                        : l10n.pick(u"لا يوجد رصيد زائد حاليًا", u"There is no extra credit right now"),
                                    text.bodyMedium, holder, false, true);
    none->setObjectName(QStringLiteral("credit-details-none"));
    none->setAlignment(Qt::AlignCenter);
    column->addWidget(none);
  }
  QPointer<CreditBalanceDetailsScreen> self(this);
  for (const CreditPaymentTrace& trace : holding) {
    auto* card = new CreditDetailsPanel(holder);
    card->setObjectName(QStringLiteral("credit-trace-") + trace.id);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(16, 12, 16, 12);
    auto* info = new QVBoxLayout();
    QString line = AppDateFormatter::mediumDate(language, trace.paidAt);
    if (trace.groupId && groupNames_.contains(*trace.groupId)) line += QStringLiteral(" · ") + groupNames_.value(*trace.groupId);
    info->addWidget(creditDetailsLabel(
        PaymentCategoryUi::label(fromStorage<PaymentCategory>(trace.category), l10n), text.titleSmall, card, true));
    info->addWidget(creditDetailsLabel(line, text.bodySmall, card, false, true));
    auto* amounts = new QHBoxLayout();
    amounts->addWidget(creditDetailsLabel(l10n.pick(u"المبلغ", u"Amount"), text.bodySmall, card, false, true));
    amounts->addWidget(new MoneyText(trace.amount, trace.currency, text.bodySmall, card));
    amounts->addSpacing(12);
    amounts->addWidget(creditDetailsLabel(l10n.pick(u"المتبقي", u"Remaining"), text.bodySmall, card, false, true));
    AppTextStyle left = text.bodyMedium;
    left.color = AppTheme::current().scheme.primary;
    amounts->addWidget(new MoneyText(trace.remainingAmount(), trace.currency, left, card));
    amounts->addStretch();
    info->addLayout(amounts);
    row->addLayout(info, 1);
    auto* manageButton = new AppButton(l10n.pick(u"إدارة", u"Manage"), AppButtonVariant::outlined, AppButtonSize::sm, card);
    manageButton->setObjectName(QStringLiteral("credit-trace-manage"));
    manageButton->setOnPressed([self, trace] {
      if (self) self->manage(trace);
    });
    row->addWidget(manageButton);
    column->addWidget(card);
  }

  // What happened to every payment of the currency, newest first.
  if (!ledger_.payments.empty()) {
    column->addWidget(creditDetailsLabel(l10n.pick(u"السجل المالي", u"Finance timeline"), text.titleMedium, holder, true));
    for (const CreditPaymentTrace& trace : ledger_.payments) {
      QString event = AppDateFormatter::mediumDate(language, trace.paidAt) + QStringLiteral(" — ") +
                      l10n.pick(u"دفعة ", u"Payment ") + MoneyText::textFor(trace.amount, trace.currency, language);
      if (trace.allocatedAmount > 0)
        event += QStringLiteral(" · ") + l10n.pick(u"مخصص ", u"allocated ") +
                 MoneyText::textFor(trace.allocatedAmount, trace.currency, language);
      if (trace.reversedAmount > 0)
        event += QStringLiteral(" · ") + l10n.pick(u"مرتجع ", u"reversed ") +
                 MoneyText::textFor(trace.reversedAmount, trace.currency, language);
      if (trace.isDeleted) event += QStringLiteral(" · ") + l10n.pick(u"ملغاة", u"Cancelled");
      auto* entry = creditDetailsLabel(event, text.bodySmall, holder);
      entry->setObjectName(QStringLiteral("credit-timeline-") + trace.id);
      column->addWidget(entry);
    }
  }
  column->addStretch();
  scroll->setWidget(page);
  content_ = scroll;
  layout_->addWidget(scroll, 1);
}

FinanceFullPage* showStandaloneCreditBalanceDetails(QWidget* context, const QString& currency,
                                                    const QHash<QString, QString>& groupNames,
                                                    const QString& studentId) {
  const bool english = AppLocalizations::of(context).isEnglish();
  std::shared_ptr<PaymentsManagementCubit> cubit;
  if (sl().isRegistered<PaymentsManagementCubit>()) {
    cubit = std::shared_ptr<PaymentsManagementCubit>(sl().create<PaymentsManagementCubit>().release(),
                                                     [](PaymentsManagementCubit* c) {
                                                       c->close();
                                                       delete c;
                                                     });
  }
  CreditBalanceDetailsScreen::Loader loader = [studentId] {
    return sl().get<FinanceReadRepository>().getStudentCreditLedger(studentId);
  };
  auto* screen = new CreditBalanceDetailsScreen(
      studentId, currency, groupNames, std::move(loader),
      [cubit, studentId](const CreditPaymentTrace& trace) -> QFuture<bool> {
        if (!cubit) return QtFuture::makeReadyFuture(false);
        QWidget* context = QApplication::activeWindow();
        return PaymentSheetLaunchers::showCreditSettlementSheet(context).then(
            [cubit, trace, studentId, context](std::optional<CreditSettlementAction> action) -> QFuture<bool> {
              if (!action) return QtFuture::makeReadyFuture(false);
              switch (*action) {
                case CreditSettlementAction::applyToObligation:
                  return PaymentSheetLaunchers::showApplyCreditToObligationSheet(
                      context, *cubit, trace.remainingAmount(), trace.currency, trace.id, studentId);
                case CreditSettlementAction::refund:
                  return PaymentSheetLaunchers::showRefundCreditSheet(context, *cubit, trace.remainingAmount(), trace.id);
                case CreditSettlementAction::correction:
                  return PaymentSheetLaunchers::showCorrectPaymentSheet(context, *cubit, trace.id, trace.amount,
                                                                        trace.currency, trace.remainingAmount());
              }
              return QtFuture::makeReadyFuture(false);
            }).unwrap();
      });
  FinanceFullPage* page = FinanceFullPage::push(context, CreditBalanceDetailsScreen::title(english), screen);
  if (sl().isRegistered<FinanceRevisionService>()) {
    // Follows changes made elsewhere while it is open; the reload is queued,
    // never run inside the announcing write.
    QPointer<CreditBalanceDetailsScreen> shown(screen);
    auto sub = std::make_shared<Subscription>(sl().get<FinanceRevisionService>().listen(
        [shown, studentId](const FinanceChange& change) {
          if (change.studentId && *change.studentId != studentId) return;
          QTimer::singleShot(0, shown, [shown] {
            if (shown) shown->reload();
          });
        }));
    QObject::connect(page, &QObject::destroyed, [sub] { sub->cancel(); });
  }
  return page;
}

}  // namespace quorvi
