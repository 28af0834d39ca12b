/*
 * Builds the rating prompt, a dialog with a message and three answers, and the quiet button used
 * for the last one. The widgets are made first as a bundle, handed to the base dialog and kept as
 * pointers for later relabelling. A press records the answer in the service, then closes the
 * dialog with a result that the service reads to decide on a review.
 */
#include "core/services/app_rating_dialog.h"

#include "core/services/app_rating_service.h"
#include "core/services/prompt_dialog_content.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/theme_text.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace quorvi {

namespace {

inline constexpr MaterialIcon kStarRounded{0xe838, MaterialIconStyle::rounded};

// Picks by the language current at the call, so a label already set keeps its old wording until it
// is set again.
QString ratingText(QStringView arabic, QStringView english) { return AppLocalizations::current().pick(arabic, english); }

// Built anew from the theme on each call; measuring and painting both use it, so the size hint
// fits the drawn text.
QFont quietFont() { return themetext::roleFont(&AppTextTheme::labelLarge, 13.0, 500); }

QString ratingTitleText() { return ratingText(u"هل Quorvi سهّل عليك شغلك؟", u"Is Quorvi making your work easier?"); }

QString ratingMessageText() {
  return ratingText(u"لو Quorvi ساعدك في تنظيم طلابك وحصصك، تقييمك بيفرق معانا جدًا وبيساعدنا نطوّر التطبيق ونوصله لمدرسين "
                    u"أكتر.",
                    u"If Quorvi is helping you manage your students and lessons, your rating would mean a lot to us. It "
                    u"helps us improve the app and reach more teachers.");
}

QString ratingRateText() { return ratingText(u"قيّم التطبيق", u"Rate Quorvi"); }

QString ratingLaterText() { return ratingText(u"لاحقًا", u"Maybe later"); }

QString ratingNeverText() { return ratingText(u"عدم السؤال مرة أخرى", u"Don't ask again"); }

}  // namespace

QuietTextButton::QuietTextButton(const QString& text, QWidget* parent) : QAbstractButton(parent) {
  setText(text);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  // Its font follows every applied theme (the family follows the language).
  ThemeApplier::restyleOnApply(this, [this] {
    setFont(quietFont());
    // The width in sizeHint() depends on the font, so the layout has to ask again.
    updateGeometry();
  });
}

QSize QuietTextButton::sizeHint() const {
  const QFontMetrics metrics(quietFont());
  // Centred text gets 12 pixels on either side: a 90 pixel label asks for 114 by 32.
  return {metrics.horizontalAdvance(text()) + 24, 32};
}

void QuietTextButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const AppColorScheme& scheme = AppTheme::current().scheme;
  if (hasFocus() || underMouse()) {
    painter.setPen(Qt::NoPen);
    // Focus wins over hover, so a focused button under the mouse gets the 0.10 tint.
    painter.setBrush(AppColorScheme::withOpacity(scheme.primary, hasFocus() ? 0.10 : 0.07));
    painter.drawRoundedRect(QRectF(rect()), 8, 8);
  }
  painter.setFont(quietFont());
  painter.setPen(AppColorScheme::withOpacity(scheme.onSurfaceVariant, 0.6));
  painter.drawText(rect(), Qt::AlignCenter, text());
}

void QuietTextButton::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange) {
    updateGeometry();
    update();
  }
  QAbstractButton::changeEvent(event);
}

// The base constructor needs the finished content while the members need the buttons inside it.
// Building both beforehand lets one constructor delegate to the other with everything at hand. The
// pointers do not own the widgets.
struct AppRatingDialog::Parts {
  QWidget* content = nullptr;
  StyledText* message = nullptr;
  AppButton* rate = nullptr;
  AppButton* later = nullptr;
  QuietTextButton* never = nullptr;

  static Parts make() {
    const PromptDialogContent body =
        makePromptDialogContent(ratingMessageText(), ratingRateText(), QStringLiteral("rateButton"));
    Parts p;
    p.content = body.content;
    p.message = body.message;
    p.rate = body.primary;
    p.later = body.later;
    QVBoxLayout* column = body.column;
    column->addSpacing(8);

    p.never = new QuietTextButton(ratingNeverText());
    p.never->setObjectName(QStringLiteral("neverButton"));
    column->addWidget(p.never, 0, Qt::AlignHCenter);
    return p;
  }
};

AppRatingDialog::AppRatingDialog(AppRatingService& service, QWidget* parent)
    : AppRatingDialog(service, Parts::make(), parent) {}

AppRatingDialog::AppRatingDialog(AppRatingService& service, const Parts& parts, QWidget* parent)
    : AppDialog(kStarRounded, QColor::fromRgb(kStarAmber), ratingTitleText(), parts.content, {}, parent),
      rate_(parts.rate),
      later_(parts.later),
      never_(parts.never),
      message_(parts.message) {
  setObjectName(QStringLiteral("AppRatingDialog"));
  AppRatingService* rating = &service;
  // The dialog may outlive the service, so the raw pointer is used only while this token has not
  // expired.
  const std::weak_ptr<int> alive = service.lifetime();
  rate_->setOnPressed([this, rating, alive] {
    // Recorded before closing, so saving the answer has been attempted before the finished handler
    // asks for a review.
    if (!alive.expired()) rating->recordRate();
    AppDialog::closeWith(rate_, QString::fromUtf16(kRateResult));
  });
  later_->setOnPressed([this, rating, alive] {
    if (!alive.expired()) rating->recordLater();
    AppDialog::closeWith(later_, QString::fromUtf16(kLaterResult));
  });
  connect(never_, &QAbstractButton::clicked, this, [this, rating, alive] {
    if (!alive.expired()) rating->recordNever();
    AppDialog::closeWith(never_, QString::fromUtf16(kNeverResult));
  });
}

// The texts were fixed at construction and must be set again, or an open dialog would keep the old
// language.
void AppRatingDialog::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    titleText()->setText(ratingTitleText());
    message_->setText(ratingMessageText());
    rate_->setLabel(ratingRateText());
    later_->setLabel(ratingLaterText());
    never_->setText(ratingNeverText());
    never_->updateGeometry();
  }
  AppDialog::changeEvent(event);
}

}  // namespace quorvi
