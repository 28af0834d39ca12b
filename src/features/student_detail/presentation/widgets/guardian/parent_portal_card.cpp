/*
 * Shows one student's parent portal link as active, unsynced or missing, and offers to create,
 * share, resynchronise or revoke it. loadLink() puts the stored row into link_, and status() and
 * rebuild() derive the display from it. Creating, resynchronising and revoking run through
 * runBusy(), which reads the row again after a success instead of editing link_ itself. The
 * loading_ and busy_ flags take effect through rebuild(), which replaces the buttons, so a button
 * pointer is good just until the next rebuild. Storage and sync calls come from services_, which
 * lets a caller supply its own functions.
 */
#include "features/student_detail/presentation/widgets/guardian/parent_portal_card.h"

#include "core/database/app_database.h"
#include "core/database/daos/parent_portal_links_dao.h"
#include "core/di/async_support.h"
#include "core/di/service_locator.h"
#include "core/services/app_link_settings.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/utils/app_date_formatter.h"
#include "core/utils/log.h"
#include "core/utils/whatsapp_helper.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/clear_layout.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "core/widgets/illustrations/quorvi_illustration.h"
#include "core/widgets/illustrations/widget_scheme.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "features/student_detail/presentation/widgets/guardian/parent_portal_permissions_dialog.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_section_header.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_section_surface.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_text.h"
#include "features/students/domain/parent_portal_links.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <utility>

namespace quorvi {

namespace {

constexpr int kPortalIllustrationWidth = 150;
const QColor kPortalActiveColor(0xFF1C9A66);
const QColor kPortalUnsyncedColor(0xFFE08E0B);
const QColor kPortalRevokeConfirmColor(0xFFD33A3A);
constexpr MaterialIcon kPortalLinkIcon{0xe157, MaterialIconStyle::rounded};
constexpr MaterialIcon kPortalRefreshIcon{0xe5d5, MaterialIconStyle::rounded};
constexpr MaterialIcon kPortalUnlinkIcon{0xe16f, MaterialIconStyle::rounded};

ParentPortalLinks& portalSyncService() { return sl().get<ParentPortalLinks>(); }

}  // namespace

// Each function looks up its service when called, not when this struct is made. The portal address
// is likewise read at each share, so a changed setting applies without creating a new card.
ParentPortalCardServices ParentPortalCardServices::fromServiceLocator() {
  ParentPortalCardServices s;
  s.loadLink = [](const QString& studentId) {
    return sl().get<AppDatabase>().parentPortalLinksDao().getLinkForStudent(studentId);
  };
  s.createOrUpdateLink = [](const QStringList& permissions, const QString& studentId) {
    return portalSyncService().createOrUpdateLink(permissions, studentId);
  };
  s.syncPortalData = [](const QString& studentId) { return portalSyncService().syncPortalData(studentId); };
  s.revokeLink = [](const QString& studentId) { return portalSyncService().revokeLink(studentId); };
  s.portalAddress = [] { return AppLinkSettings::current().parentPortalPage; };
  return s;
}

// loadLink() comes last because it rebuilds at once, and rebuild() needs content_ with its
// QVBoxLayout in place.
ParentPortalCard::ParentPortalCard(Student student, ParentPortalCardServices services, QWidget* parent)
    : QWidget(parent), student_(std::move(student)), services_(std::move(services)) {
  setObjectName(QStringLiteral("ParentPortalCard"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  content_ = new QWidget;
  new QVBoxLayout(content_);
  outer->addWidget(new StudentDetailSectionSurface(content_, StudentDetailSectionSurface::kDefaultPadding, this));
  loadLink();
}

// The link belongs to the student's id, so the row is read again just when the id differs. A
// changed name or phone needs no rebuild: the card displays neither, and shareWhatsApp() reads
// them from student_ at the time of the tap.
void ParentPortalCard::setStudent(const Student& student) {
  const bool other = student.id != student_.id;
  student_ = student;
  if (other) loadLink();
}

// link_ holds active rows alone, so its absence covers both "no row" and "row switched off".
// isSynced then separates the remaining two states.
ParentPortalCard::Status ParentPortalCard::status() const {
  if (!link_) return Status::inactive;
  return link_->isSynced ? Status::active : Status::unsynced;
}

QString ParentPortalCard::linkAddress(const QUrl& portalAddress, const QString& token) {
  return AppLinkSettings::parentPortalLink(portalAddress, token);
}

// Used when the student has no usable parent phone. The name ends the first line and the address
// stands alone on the second.
QString ParentPortalCard::shareMessage(const QString& studentName, const QString& address) {
  return QStringLiteral("لمتابعة أداء الطالب ") + studentName + QStringLiteral(":\n") + address;
}

// Used once a usable phone is found, including for the plain text share that follows a failed
// launch.
QString ParentPortalCard::whatsAppMessage(const QString& studentName, const QString& address) {
  return QStringLiteral("لمتابعة أداء الطالب ") + studentName + QStringLiteral(" عبر بوابة ولي الأمر (Quorvi):\n") +
         address;
}

// Reads the row in the calling thread and rebuilds twice: first with the loading indicator, then
// with the result. Callers can rely on link_ being current when it returns.
void ParentPortalCard::loadLink() {
  loading_ = true;
  rebuild();
  std::optional<ParentPortalLinkData> row;
  try {
    row = services_.loadLink(student_.id);
  } catch (const std::exception& e) {
    // A failed read shows the card without a link; the next load tries again.
    logEvent(u"ParentPortalCard", {{u"step", QStringLiteral("loadLink")}, {u"error", QString::fromUtf8(e.what())}});
  }
  // An inactive row is dropped here and treated like a missing one, so a link with isActive false
  // leads to status inactive and the create button. After a failed read row is still empty, so a
  // link shown earlier disappears as well.
  link_ = row && row->isActive ? row : std::nullopt;
  loading_ = false;
  rebuild();
}

void ParentPortalCard::setBusy(bool busy) {
  busy_ = busy;
  rebuild();
}

// Draws one of three shapes: the loading indicator alone, the header with the create button when
// link_ is empty, or the header with the share, resync and revoke controls. Pointers are nulled
// first, so a getter returns null for a control the current shape lacks.
void ParentPortalCard::rebuild() {
  pill_ = nullptr;
  create_ = nullptr;
  share_ = nullptr;
  resync_ = nullptr;
  revoke_ = nullptr;
  lastVisit_ = nullptr;
  auto* column = static_cast<QVBoxLayout*>(content_->layout());
  clearLayoutWidgets(column);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  if (loading_) {
    column->addWidget(new AppLoadingIndicator, 0, Qt::AlignCenter);
    return;
  }
  const AppLocalizations& l10n = AppLocalizations::of(this);
  column->addWidget(new StudentDetailSectionHeader(
      QuorviGlyph::link, l10n.pick(u"بوابة ولي الأمر", u"Parent portal"),
      l10n.pick(u"رابط خاص يتابع منه ولي الأمر الحضور والدرجات والمصروفات",
                u"A private link where the parent follows attendance, grades and fees"),
      buildPill(), content_));
  QPointer<ParentPortalCard> self(this);
  if (!link_) {
    column->addWidget(new QuorviIllustration(QuorviScene::portal, kPortalIllustrationWidth, content_), 0,
                      Qt::AlignHCenter);
    create_ = new AppButton(QStringLiteral("إنشاء رابط جديد لولي الأمر"), AppButtonVariant::primary,
                            AppButtonSize::md, content_);
    create_->setObjectName(QStringLiteral("parentPortalCreateButton"));
    create_->setFullWidth(true);
    create_->setButtonIcon(kPortalLinkIcon);
    create_->setOnPressed([self] {
      if (self) self->createLink();
    });
    // Carries the busy state over to the new button, since setBusy() replaces the one that was
    // pressed.
    create_->setLoading(busy_);
    column->addWidget(create_);
    return;
  }
  auto* actions = new QHBoxLayout;
  actions->setSpacing(10);
  share_ = new AppButton(QStringLiteral("مشاركة"), AppButtonVariant::outlined, AppButtonSize::md, content_);
  share_->setObjectName(QStringLiteral("parentPortalShareButton"));
  share_->setButtonIcon(HugeIcons::whatsapp);
  share_->setOnPressed([self] {
    if (self) self->shareWhatsApp();
  });
  actions->addWidget(share_, 1);
  // Both buttons have stretch 1, so they split the row evenly; for a synced link the share button
  // fills it alone.
  if (!link_->isSynced) {
    resync_ = new AppButton(QStringLiteral("إعادة المزامنة"), AppButtonVariant::danger, AppButtonSize::md, content_);
    resync_->setObjectName(QStringLiteral("parentPortalResyncButton"));
    resync_->setButtonIcon(kPortalRefreshIcon);
    resync_->setOnPressed([self] {
      if (self) self->retrySync();
    });
    resync_->setLoading(busy_);
    actions->addWidget(resync_, 1);
  }
  column->addLayout(actions);

  auto* footer = new QHBoxLayout;
  // The time is converted to local before the date is formatted, which can change the day: a visit
  // at 23:00 UTC falls on the next day in a UTC+2 zone. Without a visit the label is still added
  // with empty text, and its stretch keeps the revoke button at the end of the row.
  const QString visited = link_->lastVisitedAt
                              ? QStringLiteral("آخر زيارة: ") +
                                    AppDateFormatter::date(l10n.localeName(), link_->lastVisitedAt->toLocalTime())
                              : QString();
  lastVisit_ = StudentDetailText::make(visited, StudentDetailText::caption(), 1, content_);
  lastVisit_->setObjectName(QStringLiteral("parentPortalLastVisit"));
  footer->addWidget(lastVisit_, 1);
  revoke_ = new AppButton(QStringLiteral("إلغاء الوصول"), AppButtonVariant::text, AppButtonSize::sm, content_);
  revoke_->setObjectName(QStringLiteral("parentPortalRevokeButton"));
  revoke_->setButtonIcon(kPortalUnlinkIcon);
  ThemeApplier::restyleOnApply(revoke_, [revoke = revoke_] {
    revoke->setStyleSheet(QStringLiteral("color: %1;").arg(widgetColorScheme(*revoke).error.name()));
  });
  // While an action runs the revoke button gets no handler. It needs no later reset, because
  // setBusy(false) rebuilds the card with the handler in place.
  if (!busy_) {
    revoke_->setOnPressed([self] {
      if (self) self->revokeLink();
    });
  }
  footer->addWidget(revoke_, 0);
  column->addLayout(footer);
}

// Relies on link_ being settled, so rebuild() calls it after the loading case has returned.
QWidget* ParentPortalCard::buildPill() {
  // The status texts stay Arabic in both languages.
  QString text = QStringLiteral("غير مفعل");
  // Left empty for the inactive state, which takes its colour from the theme each time the style
  // is applied; the other two states keep the same colour in light and dark.
  std::optional<QColor> fixed;
  switch (status()) {
    case Status::active:
      text = QStringLiteral("مفعل");
      fixed = kPortalActiveColor;
      break;
    case Status::unsynced:
      text = QStringLiteral("غير متزامن");
      fixed = kPortalUnsyncedColor;
      break;
    case Status::inactive:
      break;
  }
  pill_ = new QLabel(QStringLiteral("● ") + text);
  pill_->setObjectName(QStringLiteral("parentPortalStatusPill"));
  QFont bold = AppTheme::current().textTheme.labelMedium.font();
  bold.setBold(true);
  pill_->setFont(bold);
  ThemeApplier::restyleOnApply(pill_, [pill = pill_, fixed, card = this] {
    const QColor color = fixed.value_or(widgetColorScheme(*card).onSurfaceVariant);
    pill->setProperty("pillColor", color);
    // The text uses the full colour and the background the same colour at 0.14 opacity.
    // QColor::name() leaves out alpha, so the background is written channel by channel: 0x1C9A66
    // gives text #1c9a66 on rgba(28,154,102) with alpha of about 0.14.
    QColor tint = color;
    tint.setAlphaF(0.14);
    pill->setStyleSheet(QStringLiteral("QLabel { color: %1; background: rgba(%2,%3,%4,%5); border-radius: 10px;"
                                       " padding: 3px 10px; }")
                            .arg(color.name())
                            .arg(tint.red())
                            .arg(tint.green())
                            .arg(tint.blue())
                            .arg(tint.alphaF()));
  });
  return pill_;
}

// Runs one action with the card marked busy. A success causes four rebuilds: one for busy, two
// inside loadLink() and one when busy ends. A failure causes two and leaves link_ as it was, with
// the error shown after errorPrefix.
void ParentPortalCard::runBusy(const std::function<QFuture<void>()>& start, const QString& errorPrefix,
                               std::function<void()> onSuccess) {
  setBusy(true);
  QPointer<ParentPortalCard> self(this);
  whenFinished(startGuarded(start), [self, errorPrefix, onSuccess = std::move(onSuccess)](const QFuture<void>& done) {
    // The action can outlast the card, so self is tested before each use that follows.
    if (!self) return;
    const std::exception_ptr error = futureError(done);
    if (!error) {
      // The row is reloaded before onSuccess, so a success message appears over the new state.
      // busy_ is still true during this reload and is cleared last, which keeps other actions out
      // until everything is done.
      self->loadLink();
      if (onSuccess && self) onSuccess();
    } else {
      AppSnackBar::showError(self, errorPrefix + errorText(error));
    }
    if (self) self->setBusy(false);
  });
}

void ParentPortalCard::createLink() {
  if (busy_) return;
  QPointer<ParentPortalCard> self(this);
  whenFinished(ParentPortalPermissionsDialog::show(this), [self](const QFuture<std::optional<QStringList>>& chosen) {
    // The dialog is asynchronous, so the card may be gone or another action may have begun by the
    // time it closes. The error test must precede result(), which rethrows a failed future's
    // exception. An empty optional means nothing was chosen, whereas an empty list is a choice and
    // goes on.
    if (!self || self->busy_ || futureError(chosen) || !chosen.result()) return;
    const QStringList permissions = *chosen.result();
    const QString studentId = self->student_.id;
    // The function and its arguments are copied, so the started work does not depend on the card
    // staying alive.
    auto create = self->services_.createOrUpdateLink;
    // The converted future drops any value the service returns; runBusy() needs just the end or
    // the error, since loadLink() fetches the new row.
    self->runBusy([create, permissions, studentId] { return QFuture<void>(create(permissions, studentId)); },
                  QStringLiteral("حدث خطأ أثناء الإنشاء: "));
  });
}

void ParentPortalCard::revokeLink() {
  if (busy_) return;
  QPointer<ParentPortalCard> self(this);
  QFuture<bool> answer = ConfirmationDialog::show(this, QStringLiteral("إلغاء الرابط"),
                                                  QStringLiteral("هل أنت متأكد من إلغاء وصول ولي الأمر؟"),
                                                  QStringLiteral("تراجع"), QStringLiteral("إلغاء الرابط"), true);
  whenFinished(answer, [self](const QFuture<bool>& done) {
    // Same order of tests as in createLink(); an answer of false ends here without touching the
    // link.
    if (!self || self->busy_ || futureError(done) || !done.result()) return;
    const QString studentId = self->student_.id;
    auto revoke = self->services_.revokeLink;
    self->runBusy([revoke, studentId] { return revoke(studentId); }, QStringLiteral("حدث خطأ أثناء الإلغاء: "));
  });
}

void ParentPortalCard::retrySync() {
  if (busy_) return;
  const QString studentId = student_.id;
  auto sync = services_.syncPortalData;
  QPointer<ParentPortalCard> self(this);
  // The success message is passed as a callback because the service finishes later. It holds its
  // own guarded pointer, as runBusy() hands it no card.
  runBusy([sync, studentId] { return sync(studentId); }, QStringLiteral("تعذرت المزامنة: "), [self] {
    if (self) AppSnackBar::showSuccess(self, QStringLiteral("تمت المزامنة بنجاح"));
  });
}

// Tries a chat with the parent first and falls back to sharing plain text. An empty address stops
// both, so no message goes out without a link.
void ParentPortalCard::shareWhatsApp() {
  if (!link_) return;
  const QString address = linkAddress(services_.portalAddress ? services_.portalAddress() : QUrl(), link_->token);
  if (address.isEmpty()) {
    AppSnackBar::showError(this, AppLocalizations::of(this).pick(u"لم يتم ضبط عنوان بوابة ولي الأمر بعد",
                                                                 u"The parent portal address is not configured"));
    return;
  }
  const QString phone = student_.parentPhone.value_or(QString()).trimmed();
  // A phone that holds text but gives no chat number skips the direct chat and takes the plain
  // share at the end.
  if (!phone.isEmpty() && !WhatsAppHelper::chatNumberOf(phone).isEmpty()) {
    const QString message = whatsAppMessage(student_.name, address);
    if (WhatsAppHelper::openExternal(WhatsAppHelper::phoneChatUrl(phone, message))) return;
    // Reached when the chat could not be opened. The same message is offered for sharing, so the
    // tap still leads somewhere.
    logEvent(u"ParentPortalCard", {{u"error", QStringLiteral("Could not launch WhatsApp")}});
    WhatsAppHelper::shareText(this, message, QString());
    return;
  }
  WhatsAppHelper::shareText(this, shareMessage(student_.name, address), QString());
}

void ParentPortalCard::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Rebuilds from the link_ already held, without reading the row again.
  if (event->type() == QEvent::LanguageChange) rebuild();
}

}  // namespace quorvi
