/*
 * Draws the parent-portal card of a group and runs its two actions. Creating links is a chain of
 * asynchronous steps: prepare the candidates, choose permissions, confirm, create, report.
 * creating_ is set before the first step and cleared by whichever step ends the chain, which keeps
 * a second run from starting meanwhile. The update action just calls the host's function, and its
 * busy state comes back through setSyncing(). Both flags reach the buttons through retranslate(),
 * which therefore has to run after a change to either one.
 */
#include "features/groups/presentation/widgets/group_detail/group_parent_portal_actions.h"

#include "core/di/async_support.h"
#include "core/di/service_locator.h"
#include "core/theme/app_theme.h"
#include "core/utils/log.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/illustrations/quorvi_icon.h"
#include "core/widgets/illustrations/widget_scheme.h"
#include "features/student_detail/presentation/widgets/guardian/parent_portal_permissions_dialog.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_text.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>
#include <utility>

namespace quorvi {

namespace {

constexpr MaterialIcon kBulkPortalLinkIcon{0xe157, MaterialIconStyle::rounded};
constexpr MaterialIcon kBulkPortalRefreshIcon{0xe5d5, MaterialIconStyle::rounded};

// Builds the dialog's body without a parent; the caller passes it on to the AppDialog.
QWidget* bulkConfirmationContent(const AppLocalizations& l10n, const QStringList& permissions,
                                 const ParentPortalBulkPreparation& preparation) {
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  // Lines appear in the order of the calls, each with an object name by which it can be found.
  auto line = [&](const QString& text, const StudentDetailTextStyle& style, const QString& name) {
    StyledText* label = StudentDetailText::make(text, style, 4, content);
    label->setObjectName(name);
    column->addWidget(label);
  };
  // Counts the candidates of the preparation, not the group's members, so students who already
  // have a link are left out of this number.
  const QString count = QString::number(preparation.candidateIds.size());
  line(l10n.pick(u"سيتم إنشاء روابط لـ ", u"Links will be created for ") + count +
           l10n.pick(u" طالبًا.", u" students."),
       StudentDetailText::value(), QStringLiteral("bulkPortalCandidates"));
  if (preparation.alreadyActiveCount > 0) {
    line(QString::number(preparation.alreadyActiveCount) +
             l10n.pick(u" طلاب لديهم روابط بالفعل ولن يتم تغييرها.",
                       u" students already have links and they will not be changed."),
         StudentDetailText::label(), QStringLiteral("bulkPortalAlready"));
  }
  line(l10n.pick(u"الصلاحيات:", u"Permissions:"), StudentDetailText::sectionTitle(),
       QStringLiteral("bulkPortalPermissionsTitle"));
  for (const QString& key : permissions) {
    // The permission's key is part of the object name, which keeps the names of different
    // permissions apart.
    line(QStringLiteral("• ") + parentPortalPermissionLabel(l10n, key), StudentDetailText::label(),
         QStringLiteral("bulkPortalPermission-") + key);
  }
  return content;
}

}  // namespace

GroupParentPortalServices GroupParentPortalServices::fromServiceLocator() {
  GroupParentPortalServices s;
  // The locator is asked inside the lambdas, so building this struct resolves nothing yet and a
  // failed lookup would surface when a step is called.
  s.prepare = [](const QStringList& ids) { return sl().get<ParentPortalBulkLinks>().prepare(ids); };
  s.createLinks = [](const QStringList& permissions, const ParentPortalBulkPreparation& preparation) {
    return sl().get<ParentPortalBulkLinks>().createLinks(permissions, preparation);
  };
  return s;
}

QFuture<bool> showBulkParentPortalConfirmation(QWidget* context, const QStringList& permissions,
                                               const ParentPortalBulkPreparation& preparation) {
  const AppLocalizations& l10n = AppLocalizations::of(context);
  auto* cancel = new AppButton(l10n.pick(u"إلغاء", u"Cancel"), AppButtonVariant::outlined);
  cancel->setObjectName(QStringLiteral("bulkPortalCancel"));
  auto* confirm = new AppButton(l10n.pick(u"إنشاء الروابط", u"Create links"));
  confirm->setObjectName(QStringLiteral("bulkPortalConfirm"));
  auto* dialog = new AppDialog(kBulkPortalLinkIcon, AppTheme::current().scheme.primary,
                               l10n.pick(u"إنشاء روابط بوابة ولي الأمر", u"Create Parent Portal links"),
                               bulkConfirmationContent(l10n, permissions, preparation), {cancel, confirm});
  dialog->setObjectName(QStringLiteral("bulkParentPortalConfirmation"));
  // Each handler closes the dialog through its own button; the value given here is the answer that
  // createLinks() waits for.
  cancel->setOnPressed([cancel] { AppDialog::closeWith(cancel, false); });
  confirm->setOnPressed([confirm] { AppDialog::closeWith(confirm, true); });
  return AppDialog::showForAnswer(context, dialog);
}

GroupParentPortalActions::GroupParentPortalActions(QStringList studentIds, std::function<QFuture<void>()> onSync,
                                                   GroupParentPortalServices services, QWidget* parent)
    : QWidget(parent), studentIds_(std::move(studentIds)), onSync_(std::move(onSync)), services_(std::move(services)) {
  setObjectName(QStringLiteral("groupParentPortalActions"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 14, 16, 14);
  column->setSpacing(12);
  auto* head = new QHBoxLayout;
  head->setSpacing(12);
  head->addWidget(new QuorviIcon(QuorviGlyph::parents, 36, std::nullopt, {}, this), 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  // Labels and buttons start with empty texts; retranslate() at the end of the constructor fills
  // them and dereferences all four, so they have to exist by then.
  title_ = StudentDetailText::make(QString(), StudentDetailText::sectionTitle(), 1, this);
  title_->setObjectName(QStringLiteral("groupPortalTitle"));
  subtitle_ = StudentDetailText::make(QString(), StudentDetailText::caption(), 3, this);
  subtitle_->setObjectName(QStringLiteral("groupPortalSubtitle"));
  texts->addWidget(title_);
  texts->addWidget(subtitle_);
  head->addLayout(texts, 1);
  column->addLayout(head);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(10);
  create_ = new AppButton(QString(), AppButtonVariant::primary, AppButtonSize::md, this);
  create_->setObjectName(QStringLiteral("bulkParentPortalCreateButton"));
  create_->setButtonIcon(kBulkPortalLinkIcon);
  sync_ = new AppButton(QString(), AppButtonVariant::outlined, AppButtonSize::md, this);
  sync_->setObjectName(QStringLiteral("groupPortalSyncButton"));
  sync_->setButtonIcon(kBulkPortalRefreshIcon);
  for (AppButton* button : {create_, sync_}) {
    // Ignoring the width hint and giving both the same stretch keeps the buttons equally wide,
    // even when a label changes to its busy text.
    button->setSizePolicy(QSizePolicy::Ignored, button->sizePolicy().verticalPolicy());
    buttons->addWidget(button, 1);
  }
  column->addLayout(buttons);
  QPointer<GroupParentPortalActions> self(this);
  create_->setOnPressed([self] {
    if (self) self->createLinks();
  });
  sync_->setOnPressed([self] {
    if (self) self->syncLinks();
  });
  retranslate();
}

// Used from the next press on; a creation already past its prepare step keeps the students it was
// prepared with.
void GroupParentPortalActions::setStudentIds(const QStringList& studentIds) { studentIds_ = studentIds; }

// Changes the display and the guard in syncLinks(); it starts no upload itself.
void GroupParentPortalActions::setSyncing(bool syncing) {
  syncing_ = syncing;
  retranslate();
}

void GroupParentPortalActions::setCreating(bool creating) {
  creating_ = creating;
  retranslate();
}

// Chooses the labels by the flags as well as the language, so a language change during a run keeps
// the busy texts and loading state.
void GroupParentPortalActions::retranslate() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  title_->setText(l10n.pick(u"بوابة ولي الأمر", u"Parent Portal"));
  subtitle_->setText(l10n.pick(u"رابط خاص لكل ولي أمر يتابع منه الحضور والدرجات والمدفوعات أول بأول",
                               u"A private link for each parent to follow attendance, grades and payments"));
  create_->setLabel(creating_ ? l10n.pick(u"جاري الإنشاء...", u"Creating...")
                              : l10n.pick(u"إنشاء الروابط", u"Create links"));
  create_->setLoading(creating_);
  sync_->setLabel(syncing_ ? l10n.pick(u"جاري التحديث...", u"Updating...")
                           : l10n.pick(u"تحديث البيانات", u"Update data"));
  sync_->setLoading(syncing_);
}

void GroupParentPortalActions::syncLinks() {
  // The host's function may be empty, and then the press does nothing, just as for a group without
  // students.
  if (syncing_ || studentIds_.isEmpty() || !onSync_) return;
  // The host sets and clears its flag and reports the outcome.
  (void)onSync_();
}

void GroupParentPortalActions::createLinks() {
  if (creating_ || studentIds_.isEmpty()) return;
  // Set before the first step, so that a further press is turned away by the check above while a
  // request or one of the dialogs is pending.
  setCreating(true);
  // The steps below finish later, when the card may be gone; each callback tests this pointer
  // before it touches the card.
  QPointer<GroupParentPortalActions> self(this);
  // One shared failure path for every step; `finish` clears the flag.
  auto fail = [self](const std::exception_ptr& error) {
    if (!self) return;
    logEvent(u"GroupParentPortalActions", {{u"error", errorText(error)}});
    const AppLocalizations& l10n = AppLocalizations::of(self);
    AppSnackBar::showError(self, l10n.pick(u"تعذر إنشاء روابط بوابة ولي الأمر. حاول مرة أخرى.",
                                           u"Parent Portal links could not be created. Try again."));
    self->setCreating(false);
  };
  auto finish = [self] {
    if (self) self->setCreating(false);
  };
  QFuture<ParentPortalBulkPreparation> prepared;
  // A service can throw before it returns a future. Without this catch the exception would leave
  // the press handler with creating_ still true, and the guard would block later presses.
  try {
    prepared = services_.prepare(studentIds_);
  } catch (...) {
    return fail(std::current_exception());
  }
  whenFinished(prepared, [self, fail, finish](const QFuture<ParentPortalBulkPreparation>& done) {
    if (!self) return;
    // The error is taken out first, because result() on a future that holds an exception throws it
    // again.
    if (auto error = futureError(done)) return fail(error);
    const ParentPortalBulkPreparation preparation = done.result();
    const AppLocalizations& l10n = AppLocalizations::of(self);
    // With nobody left to create a link for, the chain ends here with a success notice and no
    // dialog opens.
    if (preparation.candidateIds.isEmpty()) {
      AppSnackBar::showSuccess(self, l10n.pick(u"جميع طلاب المجموعة لديهم روابط مفعلة بالفعل",
                                               u"All students already have active portal links"));
      return finish();
    }
    whenFinished(ParentPortalPermissionsDialog::show(self), [self, fail, finish, preparation](
                                                                const QFuture<std::optional<QStringList>>& chosen) {
      if (!self) return;
      // A dialog closed without a choice ends the chain quietly. An empty list is still a choice:
      // the optional holds a value, so the confirmation follows, with no permissions listed.
      if (futureError(chosen) || !chosen.result()) return finish();
      const QStringList permissions = *chosen.result();
      // `preparation` is captured by value through the nested callbacks, so the students counted
      // in the confirmation are the ones handed to createLinks afterwards.
      whenFinished(showBulkParentPortalConfirmation(self, permissions, preparation),
                   [self, fail, finish, permissions, preparation](const QFuture<bool>& confirmed) {
                     if (!self) return;
                     // Any answer but true, including a failed dialog, clears the busy state
                     // without a notice, and nothing has been created yet.
                     if (futureError(confirmed) || !confirmed.result()) return finish();
                     QFuture<ParentPortalBulkCreateResult> created;
                     // Guards against a direct throw as in the prepare step; errors that arrive
                     // through the future are handled in the callback below.
                     try {
                       created = self->services_.createLinks(permissions, preparation);
                     } catch (...) {
                       return fail(std::current_exception());
                     }
                     whenFinished(created, [self, fail, finish](const QFuture<ParentPortalBulkCreateResult>& result) {
                       if (!self) return;
                       if (auto error = futureError(result)) return fail(error);
                       // Single failed students are part of the result and are reported here;
                       // fail() is for a creation that failed as a whole.
                       self->showBulkResult(result.result());
                       finish();
                     });
                   });
    });
  });
}

QString GroupParentPortalActions::bulkResultText(const AppLocalizations& l10n,
                                                 const ParentPortalBulkCreateResult& result) {
  const QString created = QString::number(result.createdCount);
  const QString already = QString::number(result.alreadyActiveCount);
  const QString failed = QString::number(result.failures.size());
  // The short sentence needs both no failures and no earlier links. 12 created alone gives "Parent
  // Portal links were created successfully for 12 students"; 10 created, 2 already active and 1
  // failure gives "Created 10 links, 2 already existed, and 1 failed".
  if (result.failures.isEmpty() && result.alreadyActiveCount == 0) {
    return l10n.isEnglish()
               ? QStringLiteral("Parent Portal links were created successfully for ") + created +
                     QStringLiteral(" students")
               : QStringLiteral("تم إنشاء روابط بوابة ولي الأمر لـ ") + created + QStringLiteral(" طالبًا بنجاح");
  }
  return l10n.isEnglish() ? QStringLiteral("Created ") + created + QStringLiteral(" links, ") + already +
                                QStringLiteral(" already existed, and ") + failed + QStringLiteral(" failed")
                          : QStringLiteral("تم إنشاء ") + created + QStringLiteral(" رابطًا، و") + already +
                                QStringLiteral(" لديهم روابط مسبقًا، وتعذر إنشاء ") + failed;
}

void GroupParentPortalActions::showBulkResult(const ParentPortalBulkCreateResult& result) {
  const QString text = bulkResultText(AppLocalizations::of(this), result);
  // One failure is enough for the error style, even if other links were created; links that
  // already existed do not count as failures.
  if (result.failures.isEmpty()) {
    AppSnackBar::showSuccess(this, text);
  } else {
    AppSnackBar::showError(this, text);
  }
}

void GroupParentPortalActions::paintEvent(QPaintEvent*) {
  const AppColorScheme& scheme = widgetColorScheme(*this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  // Inset by half the pen's width, so the one-pixel outline stays inside the widget. The fill
  // comes first, or it would cover the outline's inner half.
  path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
  p.fillPath(path, scheme.surface);
  p.setPen(QPen(scheme.outlineVariant, 1));
  p.drawPath(path);
}

void GroupParentPortalActions::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Just the texts are stored in child widgets and need renewing; the card's own colours are read
  // at each paint.
  if (event->type() == QEvent::LanguageChange) retranslate();
}

}  // namespace quorvi
