/*
 * Builds a centred, scrollable page that tells why a post-login run stopped and what the user can
 * do next. The constructor lays out the icon, two texts and the buttons once from the model, whose
 * callbacks do the work behind the buttons. Texts and labels stay empty until retranslate() fills
 * them at the end of the constructor; a language or locale change fills them again without
 * rebuilding anything.
 */
#include "features/auth/presentation/post_login_status_view.h"

#include "core/theme/app_theme.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "features/auth/presentation/auth_icons.h"
#include "features/auth/presentation/auth_texts.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// The warning triangle in the primary colour.
class PostLoginWarningIcon final : public QWidget {
public:
  explicit PostLoginWarningIcon(QWidget* parent) : QWidget(parent) { setFixedSize(64, 64); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    MaterialIconPainter::paint(p, QRectF(rect()), auth_icons::warningTriangle, AppTheme::current().scheme.primary,
                               layoutDirection());
  }
};

}  // namespace

PostLoginStatusView::PostLoginStatusView(Model model, QWidget* parent) : QWidget(parent), model_(std::move(model)) {
  setObjectName(QStringLiteral("PostLoginStatusView"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  // The page has to grow with the viewport, because the stretches at its top and bottom centre the
  // box only when there is spare height. When the content is taller than the viewport, the
  // stretches shrink to nothing and the page scrolls.
  scroll->setWidgetResizable(true);
  scroll->viewport()->setAutoFillBackground(false);
  outer->addWidget(scroll);
  auto* page = new QWidget;
  page->setAutoFillBackground(false);
  // setWidget() takes ownership of the page, so it is created without a parent.
  scroll->setWidget(page);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(0);
  column->addStretch(1);
  auto* box = new QWidget(page);
  box->setMaximumWidth(440);
  auto* inner = new QVBoxLayout(box);
  inner->setContentsMargins(0, 0, 0, 0);
  inner->setSpacing(0);
  inner->addWidget(new PostLoginWarningIcon(box), 0, Qt::AlignHCenter);
  inner->addSpacing(16);
  title_ = new StyledText({}, themetext::font(&AppTextTheme::titleLarge, std::nullopt, 700),
                          themetext::color(&AppColorScheme::onSurface), box);
  title_->setObjectName(QStringLiteral("post-login-status-title"));
  title_->setHorizontalAlignment(Qt::AlignHCenter);
  title_->setMaxLines(2);
  inner->addWidget(title_);
  inner->addSpacing(8);
  message_ = new StyledText({}, themetext::font(&AppTextTheme::bodyLarge),
                            themetext::color(&AppColorScheme::onSurfaceVariant), box);
  message_->setObjectName(QStringLiteral("post-login-status-message"));
  message_->setHorizontalAlignment(Qt::AlignHCenter);
  message_->setMaxLines(0);
  message_->setHeightFactor(1.5);
  inner->addWidget(message_);
  inner->addSpacing(24);
  retry_ = new AppButton({}, AppButtonVariant::primary, AppButtonSize::lg, box);
  retry_->setObjectName(QStringLiteral("post-login-retry"));
  retry_->setFullWidth(true);
  // An empty std::function throws when called, so a missing callback becomes a handler that does
  // nothing. The button is shown either way.
  retry_->setOnPressed(model_.onRetry ? model_.onRetry : [] {});
  inner->addWidget(retry_);
  // Both conditions are needed: an unverified account without a resend callback gets no button.
  // resend_ then keeps its null default, which retranslate() and users of resendButton() have to
  // allow for.
  if (model_.status == PostLoginViewStatus::unverifiedEmail && model_.onResendVerification) {
    inner->addSpacing(10);
    resend_ = new AppButton({}, AppButtonVariant::outlined, AppButtonSize::lg, box);
    resend_->setObjectName(QStringLiteral("post-login-resend"));
    resend_->setFullWidth(true);
    resend_->setOnPressed(model_.onResendVerification);
    inner->addWidget(resend_);
  }
  inner->addSpacing(10);
  change_ = new AppButton({}, AppButtonVariant::text, AppButtonSize::md, box);
  change_->setObjectName(QStringLiteral("post-login-change-account"));
  change_->setOnPressed(model_.onChangeAccount ? model_.onChangeAccount : [] {});
  inner->addWidget(change_, 0, Qt::AlignHCenter);
  column->addWidget(box, 0, Qt::AlignHCenter);
  column->addStretch(1);
  // Has to come last: it writes to title_, message_, retry_ and change_, which hold no valid
  // pointer before they are created above.
  retranslate();
}

void PostLoginStatusView::retranslate() {
  using namespace auth_texts;
  const AppLocalizations& l = AppLocalizations::of(this);
  switch (model_.status) {
    case PostLoginViewStatus::unverifiedEmail:
      title_->setText(l.text(verifyEmailTitle));
      // The address goes in after the translation is looked up, so a translation can place {email}
      // where its grammar wants it. An absent address selects a text of its own; an empty but
      // present one is still inserted.
      message_->setText(model_.email ? l.text(verifyEmailWithAddress).replace(QStringLiteral("{email}"), *model_.email)
                                     : l.text(verifyEmailNoAddress));
      break;
    case PostLoginViewStatus::networkError:
      title_->setText(l.text(networkErrorTitle));
      message_->setText(l.text(networkErrorMessage));
      break;
    case PostLoginViewStatus::authError:
      title_->setText(l.text(authErrorTitle));
      message_->setText(l.text(authErrorMessage));
      break;
    // A model with the status loading gets the workspace texts too, so each enumerator sets both
    // texts.
    case PostLoginViewStatus::loading:
    case PostLoginViewStatus::workspaceError:
      title_->setText(l.text(workspaceErrorTitle));
      message_->setText(l.text(workspaceErrorMessage));
      break;
  }
  retry_->setLabel(l.text(retry));
  if (resend_) resend_->setLabel(l.text(resendConfirmation));
  change_->setLabel(l.text(changeAccount));
}

void PostLoginStatusView::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) retranslate();
}

}  // namespace quorvi
