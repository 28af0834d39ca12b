/*
 * Shows a banner counting the lessons still billed at an old price, and re-bills them after a
 * confirmation. loadPlan() reads the plan for the current student and refresh() turns it into
 * texts, button state and visibility, so plan_ decides whether the banner takes any room. A press
 * runs apply(), which checks the write permission and asks the question; a yes leads to
 * runApply(), which writes, reloads the finance, calls afterReprice_ and reads the plan again.
 * Layout is a second concern: stacksAt() decides whether the button sits beside or under the text,
 * and both arrange() and heightForWidth() rely on it.
 */
#include "features/private_students/presentation/widgets/private_reprice_banner.h"

#include "core/access/workspace_session_service.h"
#include "core/di/service_locator.h"
#include "core/error/current_exception_text.h"
#include "core/theme/app_theme.h"
#include "core/utils/arabic_numerals.h"
#include "core/utils/currency_formatter.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "core/widgets/illustrations/quorvi_icon.h"
#include "features/finance/presentation/bloc/student_finance/student_finance_cubit.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// Falls back to the secondary colour when the scheme defines no valid tertiary one.
QColor repriceBannerTone() {
  const AppColorScheme& scheme = AppTheme::current().scheme;
  return scheme.tertiary.isValid() ? scheme.tertiary : scheme.secondary;
}

}  // namespace

// Services that are not registered stay null, and the banner copes: without repricing no plan is
// read and nothing is written, and without a session apply() refuses.
PrivateRepriceBanner::Dependencies PrivateRepriceBanner::Dependencies::fromContainer(StudentFinanceCubit* finance) {
  Dependencies d;
  if (sl().isRegistered<PrivateLessonRepricing>()) d.repricing = &sl().get<PrivateLessonRepricing>();
  if (sl().isRegistered<WorkspaceSessionService>()) d.session = &sl().get<WorkspaceSessionService>();
  // The finance state holder is the page's own (the container only makes
  // new ones), so the page's is the one reloaded.
  d.reloadFinance = [finance](const QString& studentId) {
    if (finance) finance->load(studentId, true);
  };
  d.confirm = [](QWidget* context, const QString& title, const QString& message, const QString& confirm,
                 std::function<void(bool)> answer) {
    // Passing context to then() ties the answer to that widget: it is delivered in the widget's
    // thread and dropped if the widget is destroyed first.
    ConfirmationDialog::show(context, title, message, {}, confirm).then(context, [answer = std::move(answer)](bool yes) {
      answer(yes);
    });
  };
  d.showSuccess = [](QWidget* context, const QString& message) { AppSnackBar::showSuccess(context, message); };
  d.showError = [](QWidget* context, const QString& message) { AppSnackBar::showError(context, message); };
  return d;
}

// English only separates one from the rest: 1 gives "1 lesson at an old price", 3 gives "3 lessons
// at an old price". Arabic spells out one and two without a figure and picks the noun form by
// plural category for the rest. Digits are localized last, over the finished phrase.
QString PrivateRepriceBanner::titlePhrase(const AppLocalizations& l10n, int count) {
  const QString n = QString::number(count);
  if (l10n.isEnglish()) return count == 1 ? QStringLiteral("1 lesson at an old price") : n + QStringLiteral(" lessons at an old price");
  QString phrase;
  switch (l10n.pluralCategory(count)) {
    case PluralCategory::one: phrase = QStringLiteral("حصة واحدة بسعر قديم"); break;
    case PluralCategory::two: phrase = QStringLiteral("حصتان بسعر قديم"); break;
    case PluralCategory::few: phrase = n + QStringLiteral(" حصص بسعر قديم"); break;
    default: phrase = n + QStringLiteral(" حصة بسعر قديم"); break;
  }
  return ArabicNumerals::localize(phrase, u"ar");
}

PrivateRepriceBanner::PrivateRepriceBanner(Student student, Lessons lessons, std::function<void()> afterReprice,
                                           Dependencies deps, QWidget* parent)
    : QWidget(parent), student_(std::move(student)), lessons_(std::move(lessons)),
      afterReprice_(std::move(afterReprice)), deps_(std::move(deps)) {
  setObjectName(QStringLiteral("private-reprice-banner"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(kPadding, kPadding - 2, kPadding, kPadding - 2);
  column->setSpacing(kGap - 2);
  topRow_ = new QHBoxLayout;
  topRow_->setSpacing(kGap);
  topRow_->addWidget(new QuorviIcon(QuorviGlyph::warning, kIconSize, std::nullopt, {}, this), 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(kTextGap);
  title_ = new StyledText({}, themetext::font(&AppTextTheme::bodyMedium, std::nullopt, 700),
                          themetext::color(&AppColorScheme::onSurface), this);
  subtitle_ = new StyledText({}, themetext::font(&AppTextTheme::bodySmall),
                             themetext::color(&AppColorScheme::onSurfaceVariant), this);
  title_->setMaxLines(2);
  subtitle_->setMaxLines(5);
  texts->addWidget(title_);
  texts->addWidget(subtitle_);
  topRow_->addLayout(texts, 1);
  column->addLayout(topRow_);
  // Where the text would be squeezed beside the button (the wide page's
  // 360 side panel), the button goes under it, at the end of the line.
  buttonRow_ = new QHBoxLayout;
  buttonRow_->setSpacing(0);
  buttonRow_->addStretch(1);
  column->addLayout(buttonRow_);
  applyButton_ = new AppButton({}, AppButtonVariant::primary, AppButtonSize::sm, this);
  applyButton_->setObjectName(QStringLiteral("private-reprice-apply"));
  applyButton_->setOnPressed([this] { apply(); });
  // The button starts beside the text, matching the initial stacked_ value of false. arrange()
  // acts only when that flag changes, so the two must agree here.
  topRow_->addWidget(applyButton_, 0, Qt::AlignVCenter);
  // Comes last because loadPlan() ends in refresh(), which writes to the title, subtitle and
  // button and needs them all to exist.
  loadPlan();
}

void PrivateRepriceBanner::setStudent(const Student& student) {
  if (student == student_) return;
  student_ = student;
  loadPlan();
}

void PrivateRepriceBanner::setLessons(Lessons lessons) {
  // Pointer comparison: a new list object rereads the plan even if its lessons are equal. The
  // contents are not used here, since the plan comes from the repricing service.
  if (lessons == lessons_) return;
  lessons_ = std::move(lessons);
  loadPlan();
}

void PrivateRepriceBanner::loadPlan() {
  if (student_.paymentType == u"per_session" && deps_.repricing) {
    // Counted before the call, so planReads() includes reads that threw.
    ++reads_;
    try {
      plan_ = deps_.repricing->plan(student_.id);
    } catch (...) {
      // Not reported: the banner keeps the plan it had.
    }
  } else if (plan_.count() > 0) {
    // A student no longer billed per session has nothing to re-price, so the old plan is dropped
    // and refresh() hides the banner. The same happens when there is no repricing service.
    plan_ = PrivateRepricePlan{};
  }
  refresh();
}

QString PrivateRepriceBanner::titleText() const { return title_->text(); }
QString PrivateRepriceBanner::subtitleText() const { return subtitle_->text(); }

void PrivateRepriceBanner::refresh() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const QString lang = l10n.isEnglish() ? QStringLiteral("en") : QStringLiteral("ar");
  const QString price = CurrencyFormatter::format(plan_.price, plan_.currency, lang);
  title_->setText(titlePhrase(l10n, plan_.count()));
  subtitle_->setText(l10n.isEnglish()
                         ? QStringLiteral("Recorded before the lesson price became %1, with nothing paid on them.").arg(price)
                         : QStringLiteral("سُجّلت قبل أن يصبح سعر الحصة %1، ولم يُدفع عليها شيء.").arg(price));
  applyButton_->setLabel(l10n.pick(u"تطبيق السعر الحالي", u"Apply current price"));
  applyButton_->setLoading(busy_);
  // While a write runs the button has no handler at all. apply() tests busy_ as well, since it is
  // public and can be called without the button.
  applyButton_->setOnPressed(busy_ ? std::function<void()>() : [this] { apply(); });
  // A banner not yet placed stays out of sight as its own window.
  if (plan_.count() == 0) hide();
  else if (parentWidget()) show();
  // Runs after the label and loading state are set, because both can change the button's size
  // hint, on which stacksAt() depends.
  arrange();
  updateGeometry();
  update();
}

QSize PrivateRepriceBanner::sizeHint() const {
  // Together with the zero from heightForWidth(), this makes an empty plan ask for no space.
  if (plan_.count() == 0) return {0, 0};
  return QWidget::sizeHint();
}

bool PrivateRepriceBanner::stacksAt(int width) const {
  // Padding, icon and gaps take 28 + 26 + 24 = 78. With a button 120 wide, a width of 360 leaves
  // 162 for the text, below 260, so the button goes under it. A width of 458 leaves exactly 260
  // and the button stays beside.
  const int beside = width - 2 * kPadding - kIconSize - 2 * kGap - applyButton_->sizeHint().width();
  return beside < kMinTextWidth;
}

int PrivateRepriceBanner::heightForWidth(int width) const {
  if (plan_.count() == 0) return 0;
  const bool stacked = stacksAt(width);
  const int button = applyButton_->sizeHint().height();
  // Stacked text gives up no room to the button: at width 360 it gets 360 - 28 - 26 - 12 = 294.
  // The lower bound of 1 keeps a very narrow width from passing zero or a negative number to the
  // labels.
  const int textWidth =
      std::max(1, width - 2 * kPadding - kIconSize - kGap - (stacked ? 0 : kGap + applyButton_->sizeHint().width()));
  const int text = title_->heightForWidth(textWidth) + kTextGap + subtitle_->heightForWidth(textWidth);
  const int top = std::max(text, kIconSize);
  const int margins = 2 * (kPadding - 2);
  // Mirrors the margins and spacing set in the constructor, so a change there has to be made here
  // too. With text 70 high and a button 30 high, stacking gives 24 + 70 + 10 + 30 = 134, and side
  // by side gives 24 + 70 = 94.
  return margins + (stacked ? top + (kGap - 2) + button : std::max(top, button));
}

void PrivateRepriceBanner::arrange() {
  const bool stacked = stacksAt(width());
  // Without this early return each resize would move the button and call updateGeometry() again,
  // which can cause another resize.
  if (stacked == stacked_) return;
  stacked_ = stacked;
  // Removed from both rows without asking which one holds it; removing a widget from a layout that
  // does not contain it does nothing.
  topRow_->removeWidget(applyButton_);
  buttonRow_->removeWidget(applyButton_);
  if (stacked) buttonRow_->addWidget(applyButton_);
  else topRow_->addWidget(applyButton_, 0, Qt::AlignVCenter);
  updateGeometry();
}

void PrivateRepriceBanner::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  arrange();
}

void PrivateRepriceBanner::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor tone = repriceBannerTone();
  QColor fill = tone;
  fill.setAlphaF(0.08f);
  QColor border = tone;
  border.setAlphaF(0.35f);
  p.setPen(QPen(border, 1));
  p.setBrush(fill);
  // The half-pixel inset centres the one-pixel border on whole pixels and keeps it inside the
  // widget instead of being clipped at the edge.
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

void PrivateRepriceBanner::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // title_ is null until the constructor creates it, and an event arriving before that must not
  // reach refresh().
  if (title_ && event->type() == QEvent::LocaleChange) refresh();
}

void PrivateRepriceBanner::apply() {
  if (busy_ || plan_.count() == 0) return;
  const AppLocalizations& l10n = AppLocalizations::of(this);
  // Refused writes show why and change nothing.
  const std::optional<Failure> refused =
      deps_.session ? deps_.session->writeRefusal(WorkspacePermission::manageFinance)
                    : std::optional<Failure>(WorkspacePermissionFailure::instance());
  if (refused) {
    if (deps_.showError) deps_.showError(this, refused->message());
    return;
  }
  const QString lang = l10n.isEnglish() ? QStringLiteral("en") : QStringLiteral("ar");
  const QString price = CurrencyFormatter::format(plan_.price, plan_.currency, lang);
  const QString count = QString::number(plan_.count());
  const QString message = ArabicNumerals::localize(
      l10n.isEnglish()
          ? QStringLiteral("%1 lessons will be billed at %2 each and their unpaid dues updated. Lessons with any payment "
                           "stay as they are.")
                .arg(count, price)
          : QStringLiteral("سيتم احتساب %1 حصة بسعر %2 للحصة وتحديث مستحقاتها غير المدفوعة. الحصص التي دُفع عليها شيء لن "
                           "تتغير.")
                .arg(count, price),
      lang);
  // With no way to ask, nothing is written.
  if (!deps_.confirm) return;
  // The answer comes later, when the banner may already be gone, so the callback holds a guarded
  // pointer rather than this.
  QPointer<PrivateRepriceBanner> self(this);
  deps_.confirm(this, l10n.pick(u"تطبيق السعر الحالي؟", u"Apply the current price?"), message,
                l10n.pick(u"تطبيق السعر الحالي", u"Apply current price"), [self](bool yes) {
                  if (!yes || !self) return;
                  self->runApply();
                });
}

void PrivateRepriceBanner::runApply() {
  if (busy_ || !deps_.repricing) return;
  // Set before the write and cleared after the catch, so a failure cannot leave the button stuck
  // in its loading state. The refresh() after each change is what carries the flag to the button.
  busy_ = true;
  refresh();
  int count = 0;
  std::optional<QString> failure;
  try {
    count = deps_.repricing->apply(student_.id);
  } catch (...) {
    failure = currentExceptionText();
  }
  busy_ = false;
  refresh();
  const AppLocalizations& l10n = AppLocalizations::of(this);
  // Lessons re-priced before a failure keep their new price: refresh either way.
  // The teacher reads a sentence; what went wrong goes to the log.
  if (failure) {
    qWarning().noquote() << "[PrivateReprice] apply failed student=" << student_.id << "error=" << *failure;
    if (deps_.showError)
      deps_.showError(this, l10n.pick(u"تعذر تحديث سعر الحصص. حاول مرة أخرى.",
                                      u"The lessons could not be re-priced. Please try again."));
  }
  if (deps_.reloadFinance) deps_.reloadFinance(student_.id);
  // afterReprice_ belongs to the owner and may destroy this banner, so self is tested before any
  // member is used again.
  QPointer<PrivateRepriceBanner> self(this);
  if (afterReprice_) afterReprice_();
  if (!self) return;
  loadPlan();
  // The message waits until the plan has been read again, so it appears over an up-to-date banner.
  // A write that changed no lesson stays silent.
  if (!failure && count != 0 && deps_.showSuccess) {
    deps_.showSuccess(this, l10n.pickPlural(count,
                                            {.one = u"تم تحديث سعر حصة واحدة",
                                             .two = u"تم تحديث سعر حصتين",
                                             .few = u"تم تحديث سعر {count} حصص",
                                             .many = u"تم تحديث سعر {count} حصة",
                                             .other = u"تم تحديث سعر {count} حصة"},
                                            {.one = u"1 lesson re-priced", .other = u"{count} lessons re-priced"}));
  }
}

}  // namespace quorvi
