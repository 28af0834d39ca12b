/*
 * Turns a shared cloud-change alert into a queued notice, while the widget itself only hosts a
 * child in a layout without margins. Both the subscription and one deferred check lead to
 * handleAlert, which takes the alert out of the notifier, builds the text and enqueues the notice.
 * The notifier is the only link to whoever raises alerts, and the push callback the only link to
 * navigation.
 */
#include "features/settings/presentation/cloud_backup/cloud_change_notice.h"

#include "core/router/app_router.h"
#include "core/services/cloud_backup_service.h"
#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "l10n/app_localizations.h"

#include <QTimer>
#include <QVBoxLayout>

namespace quorvi {

CloudChangeNotice::Dependencies CloudChangeNotice::Dependencies::defaults() {
  Dependencies deps;
  deps.alert = &cloudChangeAlert();
  deps.push = [](const QString& location) {
    // The router is looked up on each call, so these defaults can be built before a router exists;
    // with none, the push does nothing.
    if (AppRouter* router = appRouter()) router->push(location);
  };
  return deps;
}

CloudChangeNotice::CloudChangeNotice(QWidget* child, QWidget* parent)
    : CloudChangeNotice(child, Dependencies::defaults(), parent) {}

CloudChangeNotice::CloudChangeNotice(QWidget* child, Dependencies deps, QWidget* parent)
    : QWidget(parent), deps_(std::move(deps)), layout_(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("CloudChangeNotice"));
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  setChild(child);
  // Must come before listen, which dereferences the pointer. A null push gets no such default: the
  // notice still shows, but its action then does nothing.
  if (!deps_.alert) deps_.alert = &cloudChangeAlert();
  QPointer<CloudChangeNotice> self(this);
  subscription_ = deps_.alert->listen([self](const std::optional<CloudChangeAlert>&) {
    if (self) self->handleAlert();
  });
  // An alert raised before the notice existed shows once the event loop turns.
  QTimer::singleShot(0, this, [this] { handleAlert(); });
}

CloudChangeNotice::~CloudChangeNotice() = default;

void CloudChangeNotice::setChild(QWidget* child) {
  // Without this check, passing the current child again would delete it and then add the dangling
  // pointer to the layout.
  if (child_ == child) return;
  delete child_;
  child_ = child;
  if (child) layout_->addWidget(child);
}

void CloudChangeNotice::handleAlert() {
  // Held as a local copy because the notifier is emptied before the metadata is read.
  const std::optional<CloudChangeAlert> alert = deps_.alert->value();
  if (!alert) return;
  // Cleared first: clearing tells this listener again, which then finds none.
  deps_.alert->setValue(std::nullopt);
  const AppLocalizations& l10n = AppLocalizations::current();
  // A missing and an empty label are treated alike. In English, a non-conflict alert labelled
  // "Laptop" reads "A newer cloud backup is available (Laptop)".
  const QString device = alert->metadata.deviceLabel && !alert->metadata.deviceLabel->isEmpty()
                             ? *alert->metadata.deviceLabel
                             : l10n.pick(u"جهاز آخر", u"another device");
  const QString title = alert->isConflict
                            ? l10n.pick(u"تعارض بين هذا الجهاز والسحابة", u"This device and the cloud have different changes")
                            : l10n.pick(u"توجد نسخة أحدث على السحابة", u"A newer cloud backup is available");
  // Copied so that the action captures no pointer to this widget and can still run after it is
  // destroyed.
  const std::function<void(const QString&)> push = deps_.push;
  // An information notice with an action: it stays until acted on or
  // dismissed, and it waits behind the notice showing instead of replacing it.
  SnackBarContent content{.type = SnackBarType::info,
                          .title = QStringLiteral(u"معلومة"),
                          .message = title + QStringLiteral(" (") + device + u')',
                          .actionLabel = l10n.pick(u"مراجعة", u"Review"),
                          .onAction = [push] {
                            if (push) push(QString::fromLatin1(kReviewLocation));
                          }};
  AppSnackBarHost::of(this).enqueue(new AppSnackBarNotice(std::move(content), window()));
}

}  // namespace quorvi
