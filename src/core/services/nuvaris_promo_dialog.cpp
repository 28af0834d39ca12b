#include "core/services/nuvaris_promo_dialog.h"

#include "core/services/nuvaris_promo_service.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "l10n/app_localizations.h"

#include <QPromise>
#include <QVBoxLayout>

namespace quorvi {

namespace {

inline constexpr MaterialIcon kFavoriteRounded{0xe87d, MaterialIconStyle::rounded};

QString pick(QStringView arabic, QStringView english) { return AppLocalizations::current().pick(arabic, english); }

}  // namespace

struct NuvarisPromoDialog::Parts {
  QWidget* content = nullptr;
  StyledText* message = nullptr;
  AppButton* tryApp = nullptr;
  AppButton* later = nullptr;

  static Parts make() {
    Parts p;
    p.content = new QWidget;
    auto* column = new QVBoxLayout(p.content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    p.message = new StyledText(
        pick(u"تطبيق إسلامي من مطوّر Quorvi، صدقة جارية لوالدي. جرّبه، ولا تنسَ والدي من دعوة طيبة.",
             u"An Islamic app from the developer of Quorvi, created as an ongoing charity for my father. Try it, and "
             u"please remember him in your prayers."),
        themetext::font(&AppTextTheme::bodyMedium), themetext::color(&AppColorScheme::onSurfaceVariant));
    p.message->setObjectName(QStringLiteral("message"));
    p.message->setMaxLines(0);
    p.message->setHeightFactor(1.5);
    p.message->setHorizontalAlignment(Qt::AlignHCenter);
    column->addWidget(p.message);
    column->addSpacing(24);
    p.tryApp = new AppButton(pick(u"جرّب التطبيق", u"Try the app"), AppButtonVariant::primary, AppButtonSize::md);
    p.tryApp->setObjectName(QStringLiteral("tryButton"));
    p.tryApp->setFullWidth(true);
    p.tryApp->setDefault(true);
    column->addWidget(p.tryApp);
    column->addSpacing(12);
    p.later = new AppButton(pick(u"لاحقًا", u"Maybe later"), AppButtonVariant::outlined, AppButtonSize::md);
    p.later->setObjectName(QStringLiteral("laterButton"));
    p.later->setFullWidth(true);
    column->addWidget(p.later);
    return p;
  }
};

NuvarisPromoDialog::NuvarisPromoDialog(NuvarisPromoService& service, QWidget* parent)
    : NuvarisPromoDialog(service, Parts::make(), parent) {}

NuvarisPromoDialog::NuvarisPromoDialog(NuvarisPromoService& service, const Parts& parts, QWidget* parent)
    : AppDialog(kFavoriteRounded, QColor::fromRgb(kHeartRed), pick(u"نوفاريس 🤍", u"Nuvaris 🤍"), parts.content, {},
                parent),
      try_(parts.tryApp),
      later_(parts.later),
      message_(parts.message) {
  setObjectName(QStringLiteral("NuvarisPromoDialog"));
  NuvarisPromoService* promo = &service;
  const std::weak_ptr<int> alive = service.lifetime();
  try_->setOnPressed([this, promo, alive] {
    AppDialog::closeWith(try_, QString::fromUtf16(kTryResult));
    if (!alive.expired()) promo->onTryApp();
  });
  later_->setOnPressed([this, promo, alive] {
    AppDialog::closeWith(later_, QString::fromUtf16(kLaterResult));
    if (!alive.expired()) promo->onMaybeLater();
  });
}

QFuture<void> NuvarisPromoDialog::showFor(QWidget* context, NuvarisPromoService& service) {
  if (context == nullptr) return QtFuture::makeReadyFuture();
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  QFuture<void> closed = promise->future();
  service.markShowing();
  AppDialogOverlay* overlay = AppDialog::show(context, new NuvarisPromoDialog(service), /*barrierDismissible=*/true);
  const std::weak_ptr<int> alive = service.lifetime();
  NuvarisPromoService* promo = &service;
  QObject::connect(overlay, &AppDialogOverlay::finished, overlay, [promo, alive, promise](const QVariant&) {
    if (!alive.expired()) promo->onMaybeLater();
    promise->finish();
  });
  return closed;
}

}  // namespace quorvi
