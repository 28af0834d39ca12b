/*
 * Builds the two-button invitation and passes its answers to the promo service. showFor marks the
 * service as showing, opens the dialog and finishes its future when the overlay has finished. A
 * button closes the dialog and then reports its answer; the overlay's signal adds a later answer
 * after that.
 */
#include "core/services/nuvaris_promo_dialog.h"

#include "core/services/nuvaris_promo_service.h"
#include "core/services/prompt_dialog_content.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "l10n/app_localizations.h"

#include <QPromise>
#include <QVBoxLayout>

namespace quorvi {

namespace {

inline constexpr MaterialIcon kFavoriteRounded{0xe87d, MaterialIconStyle::rounded};

QString promoText(QStringView arabic, QStringView english) { return AppLocalizations::current().pick(arabic, english); }

}  // namespace

// Made before the dialog itself, because the AppDialog constructor needs the content while the
// members need the buttons inside it. The delegating constructor lets one set serve both.
struct NuvarisPromoDialog::Parts {
  QWidget* content = nullptr;
  StyledText* message = nullptr;
  AppButton* tryApp = nullptr;
  AppButton* later = nullptr;

  static Parts make() {
    const PromptDialogContent body = makePromptDialogContent(
        promoText(u"تطبيق إسلامي من مطوّر Quorvi، صدقة جارية لوالدي. جرّبه، ولا تنسَ والدي من دعوة طيبة.",
             u"An Islamic app from the developer of Quorvi, created as an ongoing charity for my father. Try it, and "
             u"please remember him in your prayers."),
        promoText(u"جرّب التطبيق", u"Try the app"), QStringLiteral("tryButton"));
    Parts p;
    p.content = body.content;
    p.message = body.message;
    p.tryApp = body.primary;
    p.later = body.later;
    return p;
  }
};

NuvarisPromoDialog::NuvarisPromoDialog(NuvarisPromoService& service, QWidget* parent)
    : NuvarisPromoDialog(service, Parts::make(), parent) {}

NuvarisPromoDialog::NuvarisPromoDialog(NuvarisPromoService& service, const Parts& parts, QWidget* parent)
    : AppDialog(kFavoriteRounded, ThemedColor::fixed(QColor::fromRgb(kHeartRed)), promoText(u"نوفاريس 🤍", u"Nuvaris 🤍"), parts.content, {},
                parent),
      try_(parts.tryApp),
      later_(parts.later),
      message_(parts.message) {
  setObjectName(QStringLiteral("NuvarisPromoDialog"));
  // Enter, or a key meant for a field, closes the invitation; only a
  // deliberate click opens the other app.
  try_->setDefault(false);
  // The shared body had made the primary button the default.
  later_->setDefault(true);
  NuvarisPromoService* promo = &service;
  // The token expires with the service, which the plain pointer cannot show; the callbacks test it
  // before they use promo.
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
  // Nothing is marked as showing here, so later eligibility checks are not blocked.
  if (context == nullptr) return QtFuture::makeReadyFuture();
  // Shared with the slot below, which outlives this call. A QPromise destroyed unfinished would
  // cancel its future.
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  QFuture<void> closed = promise->future();
  service.markShowing();
  AppDialogOverlay* overlay = AppDialog::show(context, new NuvarisPromoDialog(service), /*barrierDismissible=*/true);
  const std::weak_ptr<int> alive = service.lifetime();
  NuvarisPromoService* promo = &service;
  // After the try answer this just adds a last-shown date; the permanent hide stays stored. The
  // future finishes even when the service is gone.
  QObject::connect(overlay, &AppDialogOverlay::finished, overlay, [promo, alive, promise](const QVariant&) {
    if (!alive.expired()) promo->onMaybeLater();
    promise->finish();
  });
  return closed;
}

}  // namespace quorvi
