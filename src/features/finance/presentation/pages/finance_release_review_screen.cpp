/*
 * Shows the waiting reviews as a live list of cards and sends the chosen decision to the gateway.
 * The screen starts on a busy bar, subscribes to the gateway and rebuilds its body from each list
 * it receives. A card either keeps the amount at once or asks first and then releases it; both
 * results end in decided(). Success leaves the card untouched, since the next list is what redraws
 * the page. The screen and its cards share one gateway through a shared_ptr.
 */
#include "features/finance/presentation/pages/finance_release_review_screen.h"

#include "core/theme/app_theme.h"
#include "core/utils/text_side.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/clear_layout.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "core/widgets/forms/kit_flow_layout.h"
#include "core/widgets/transparent_scroll_area.h"
#include "features/finance/presentation/pages/finance_full_page.h"
#include "features/finance/presentation/pages/finance_panel_painter.h"
#include "features/finance/domain/services/finance_release_review_gateway.h"
#include "features/finance/presentation/widgets/finance_release_review/finance_release_review_money.h"
#include "features/finance/presentation/widgets/finance_release_review/finance_release_review_banner.h"
#include "l10n/app_localizations.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// Used by the cards and the screen alike. The parent owns the label, and its localizations decide
// the side the text is aligned to. The colour goes into the label's own palette, so the widgets
// around it keep theirs.
QLabel* releaseReviewLabel(const QString& text, const AppTextStyle& style, const QColor& color, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFont(style.font());
  label->setWordWrap(true);
  // By the page's side, not the text's: a Latin name still starts at the start side.
  const bool rtl = AppLocalizations::of(parent).layoutDirection() == Qt::RightToLeft;
  label->setAlignment(Qt::AlignVCenter | startSide(rtl));
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, color);
  label->setPalette(pal);
  return label;
}

}  // namespace

// Both arguments are moved into the members before the body runs, so the body has to read item_
// and service_ and not the parameters.
FinanceReleaseReviewCard::FinanceReleaseReviewCard(FinanceReleaseReviewItem item,
                                                   std::shared_ptr<FinanceReleaseReviewGateway> service,
                                                   QWidget* parent)
    : QWidget(parent), item_(std::move(item)), service_(std::move(service)) {
  setObjectName(QStringLiteral("finance-release-review-card-") + item_.reviewId);
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const AppTextTheme& text = AppTheme::current().textTheme;
  const AppColorScheme& scheme = AppTheme::current().scheme;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 14, 16, 14);
  column->setSpacing(8);
  title_ = releaseReviewLabel(item_.studentName, text.titleMedium, scheme.onSurface, this);
  // A deleted student's review has no name: no empty line for it.
  title_->setVisible(!item_.studentName.isEmpty());
  column->addWidget(title_);
  detail_ = releaseReviewLabel(detailText(item_, l10n.isEnglish()), text.bodyMedium, scheme.onSurfaceVariant, this);
  column->addWidget(detail_);
  // The two decisions wrap onto a second line when the card is narrow.
  auto* actionsBox = new QWidget(this);
  auto* actions = new KitFlowLayout(8, 8, actionsBox);
  actions->setContentsMargins(0, 0, 0, 0);
  release_ = new AppButton(l10n.pick(u"تحويل المبلغ إلى رصيد", u"Turn the amount into credit"),
                           AppButtonVariant::primary, AppButtonSize::sm, actionsBox);
  // Releasing goes through a question first; keeping, below, calls the gateway directly.
  release_->setOnPressed([this] { askRelease(); });
  keep_ = new AppButton(l10n.pick(u"إبقاء المبلغ على الحصة", u"Keep the amount on the lesson"),
                        AppButtonVariant::outlined, AppButtonSize::sm, actionsBox);
  keep_->setOnPressed([this] { decided(service_->keep(item_.reviewId)); });
  actions->addWidget(release_);
  actions->addWidget(keep_);
  column->addWidget(actionsBox);
}

// A set sessionAt chooses the lesson wording: 5 March 2024 gives "Lesson on 2024/03/05" in
// English. An empty one means there is no date to show and gives the subscription wording. The
// dash and the formatted amount follow in both cases.
QString FinanceReleaseReviewCard::detailText(const FinanceReleaseReviewItem& item, bool english) {
  const QString subject =
      item.sessionAt ? (english ? QStringLiteral("Lesson on ") : QStringLiteral("حصة ")) +
                           item.sessionAt->toString(QStringLiteral("yyyy/MM/dd"))
                     : (english ? QStringLiteral("Monthly subscription") : QStringLiteral("اشتراك شهري"));
  return subject + QStringLiteral(" - ") + financeReleaseReviewMoney(item.heldAmount, item.currency);
}

// Builds the question in the page's language, with the amount and the student's name in it; the
// gateway is reached from the answer's handler and not from here.
void FinanceReleaseReviewCard::askRelease() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const QString money = financeReleaseReviewMoney(item_.heldAmount, item_.currency);
  const QString message = l10n.isEnglish()
                              ? money + QStringLiteral(" will become credit for ") + item_.studentName +
                                    QStringLiteral(". Continue?")
                              : QStringLiteral("سيتحول مبلغ ") + money + QStringLiteral(" إلى رصيد للطالب ") +
                                    item_.studentName + QStringLiteral(". هل تريد المتابعة؟");
  QPointer<FinanceReleaseReviewCard> self(this);
  // The card may go when the list changes; the service and id stay for the answer.
  const std::shared_ptr<FinanceReleaseReviewGateway> service = service_;
  const QString reviewId = item_.reviewId;
  ConfirmationDialog::show(this, l10n.pick(u"تحويل المبلغ إلى رصيد", u"Turn the amount into credit"), message,
                           l10n.pick(u"إلغاء", u"Cancel"), l10n.pick(u"متابعة", u"Continue"), false)
      .then(this, [self, service, reviewId](bool yes) {
        // A "no" leaves the review waiting, and nothing is sent when the card was destroyed while
        // the question was open.
        if (!yes || !self) return;
        self->decided(service->release(reviewId));
      });
}

// Common end of both decisions. A false test means the call failed, which is why error() can be
// read after the early return.
void FinanceReleaseReviewCard::decided(const Result<bool>& result) {
  // A decision taken shows in the next list; one already taken changes nothing.
  if (result) return;
  qWarning("Finance release review decision failed: %s", qPrintable(result.error().message()));
  AppSnackBar::showError(this, result.error().message());
}

void FinanceReleaseReviewCard::paintEvent(QPaintEvent*) {
  const AppColorScheme& scheme = AppTheme::current().scheme;
  paintFinancePanel(*this, 14, scheme.surfaceContainerLow, scheme.outlineVariant);
}

// Builds the body before subscribing, so that showItems() finds body_ ready even if a list arrives
// during the subscribing call itself.
FinanceReleaseReviewScreen::FinanceReleaseReviewScreen(std::shared_ptr<FinanceReleaseReviewGateway> service,
                                                       QWidget* parent)
    : QWidget(parent), service_(std::move(service)) {
  setObjectName(QStringLiteral("FinanceReleaseReviewScreen"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* content = new QWidget();
  outer->addWidget(transparentScrollArea(content, this));
  body_ = new QVBoxLayout(content);
  body_->setContentsMargins(16, 16, 16, 24);
  body_->setSpacing(12);
  auto* spinner = new QProgressBar(content);
  // A range of 0 to 0 makes the bar show endless movement instead of a percentage.
  spinner->setRange(0, 0);
  spinner->setTextVisible(false);
  spinner->setFixedSize(120, 4);
  body_->addStretch(1);
  body_->addWidget(spinner, 0, Qt::AlignCenter);
  body_->addStretch(1);
  // Without a service the page stays on the busy bar and mode() keeps answering "loading".
  if (!service_) return;
  // The callback holds a QPointer and not a bare this, so a list delivered after the screen is
  // gone is dropped.
  QPointer<FinanceReleaseReviewScreen> self(this);
  waiting_ = std::make_unique<Subscription>(
      service_->watchWaiting([self](const std::vector<FinanceReleaseReviewItem>& items) {
        if (self) self->showItems(items);
      }));
}

// Defaulted here and not in the header, where Subscription is only forward-declared and a
// unique_ptr to it could not be destroyed.
FinanceReleaseReviewScreen::~FinanceReleaseReviewScreen() = default;

// The context gives both the language of the title and the place to push from. The screen is
// created without a parent and handed to the full page.
FinanceFullPage* FinanceReleaseReviewScreen::push(QWidget* context,
                                                 std::shared_ptr<FinanceReleaseReviewGateway> service) {
  return FinanceFullPage::push(context, title(AppLocalizations::of(context).isEnglish()),
                               new FinanceReleaseReviewScreen(std::move(service)));
}

QString FinanceReleaseReviewScreen::title(bool english) {
  return english ? QStringLiteral("Payments to review") : QStringLiteral("مدفوعات تحتاج مراجعة");
}

// Reads the cards back from the layout, in page order. Stretches have no widget and labels fail
// the cast, so both are skipped; the busy and empty pages give an empty vector. Don't keep the
// pointers across lists, because showItems() clears the layout.
std::vector<FinanceReleaseReviewCard*> FinanceReleaseReviewScreen::cards() const {
  std::vector<FinanceReleaseReviewCard*> out;
  for (int i = 0; i < body_->count(); ++i) {
    if (auto* card = qobject_cast<FinanceReleaseReviewCard*>(body_->itemAt(i)->widget())) out.push_back(card);
  }
  return out;
}

// Replaces the whole body without comparing it to the previous cards, so a review missing from the
// new list disappears along with its card.
void FinanceReleaseReviewScreen::showItems(const std::vector<FinanceReleaseReviewItem>& items) {
  clearLayoutWidgets(body_);
  // The layout sits on the scrolled content widget, which becomes the parent of the new labels and
  // cards.
  QWidget* content = body_->parentWidget();
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const AppTextTheme& text = AppTheme::current().textTheme;
  const AppColorScheme& scheme = AppTheme::current().scheme;
  if (items.empty()) {
    mode_ = QStringLiteral("empty");
    auto* empty = releaseReviewLabel(l10n.pick(u"لا توجد مدفوعات تحتاج مراجعة", u"No payments to review"),
                                     text.bodyLarge, scheme.onSurfaceVariant, content);
    empty->setObjectName(QStringLiteral("finance-release-review-empty"));
    // Overrides the start-side alignment the helper has just set; this text stands alone in the
    // middle of the page.
    empty->setAlignment(Qt::AlignCenter);
    body_->addStretch(1);
    body_->addWidget(empty);
    body_->addStretch(1);
    return;
  }
  mode_ = QStringLiteral("list");
  body_->addWidget(releaseReviewLabel(
      l10n.pick(u"تغيرت حالة هذه الحصص من جهاز آخر، وعليها مبالغ مدفوعة مسجلة على هذا الجهاز. لن يتغير أي مبلغ حتى "
                u"تختار.",
                u"These lessons were changed on another device and have payments recorded on this device. No "
                u"amount changes until you choose."),
      text.bodyMedium, scheme.onSurfaceVariant, content));
  // Cards follow the order of the received list. Each takes its own copy of the item, so nothing
  // refers to the list after this call.
  for (const FinanceReleaseReviewItem& item : items) {
    body_->addWidget(new FinanceReleaseReviewCard(item, service_, content));
  }
  // Takes up the spare height, so a short list stays at the top.
  body_->addStretch(1);
}

}  // namespace quorvi
