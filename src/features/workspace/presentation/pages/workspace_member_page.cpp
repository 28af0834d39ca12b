/*
 * Shows one team member, looked up by id in the shared team cubit, and lets the viewer pause
 * access, edit rights or remove the person. The page keeps no copy of the member: each state
 * notice runs rebuild(), which looks the id up again and builds the whole content from the result.
 * Actions go the other way, from a control to a cubit call that returns a future, whose outcome
 * only decides which message appears. Dialogs, the editor and cubit calls are chained through one
 * small helper that ties each wait to a widget's lifetime.
 */
#include "features/workspace/presentation/pages/workspace_member_page.h"

#include "core/theme/app_theme.h"
#include "core/utils/app_date_formatter.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/quorvi_avatar.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/forms/form_kit.h"
#include "features/workspace/domain/workspace_permission_catalog.h"
#include "features/workspace/presentation/bloc/workspace_team_cubit.h"
#include "features/workspace/presentation/pages/workspace_page_frame.h"
#include "features/workspace/presentation/pages/workspace_permissions_page.h"
#include "features/workspace/presentation/pages/workspace_team_navigation.h"
#include "features/workspace/presentation/secretary_texts.h"
#include "features/workspace/presentation/widgets/secretary_kit.h"
#include "features/workspace/presentation/workspace_permission_labels.h"
#include "l10n/app_localizations.h"

#include <QCheckBox>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// Runs done once the future finishes, on the thread of context. The watcher is a child of context,
// so if that object is destroyed first, the wait ends and done is not called. Choosing the context
// therefore decides how long a follow-up step can live.
template <class T, class F>
void memberPageAfter(QObject* context, const QFuture<T>& future, F&& done) {
  auto* watcher = new QFutureWatcher<T>(context);
  QObject::connect(watcher, &QFutureWatcherBase::finished, context, [watcher, done = std::forward<F>(done)]() mutable {
    // Only schedules the deletion, so the watcher can still be read on the next line.
    watcher->deleteLater();
    done(watcher->future());
  });
  // Comes after the connection so that a future that has already finished still triggers it.
  watcher->setFuture(future);
}

// Makes the pill for one right, with amber marking the sensitive ones. The colour is given as a
// function, so the theme's primary colour is read when the pill asks for it and not fixed here.
QWidget* memberPermissionChip(WorkspacePermission p, const AppLocalizations& l10n, QWidget* parent) {
  const bool sensitive = sensitivePermissions().contains(p);
  auto* chip = new SecretaryPill(WorkspacePermissionLabel::label(p, l10n),
                                 [sensitive] {
                                   return sensitive ? QColor::fromRgba(kSecretaryAmber) : AppTheme::current().scheme.primary;
                                 },
                                 false, parent);
  chip->setObjectName(QStringLiteral("MemberPermissionChip"));
  // Exposes the distinction on the widget itself, since the colour alone is hard to query from
  // outside.
  chip->setProperty("sensitive", sensitive);
  return chip;
}

}  // namespace

// Takes an id and not a member, so the page follows later changes to that person. The outer layout
// must exist before the first rebuild(), which adds to it.
WorkspaceMemberPage::WorkspaceMemberPage(WorkspaceTeamCubit& cubit, QString memberId, QWidget* parent)
    : QWidget(parent), cubit_(cubit), memberId_(std::move(memberId)) {
  setObjectName(QStringLiteral("WorkspaceMemberPage"));
  outer_ = new QVBoxLayout(this);
  outer_->setContentsMargins(0, 0, 0, 0);
  QPointer<WorkspaceMemberPage> self(this);
  listening_ = std::make_unique<Subscription>(cubit_.listen([self](const WorkspaceTeamState&) {
    if (self) self->rebuild();
  }));
  rebuild();
}

// Defined where Subscription is complete, as the unique_ptr needs to delete it.
WorkspaceMemberPage::~WorkspaceMemberPage() = default;

// Empty when the id is not in the cubit's current team, for instance before the team has loaded.
QString WorkspaceMemberPage::pageTitle() const {
  const std::optional<WorkspaceMember> member = cubit_.memberById(memberId_);
  return member ? secretaryMemberName(*member) : QString();
}

// Replaces the content with a view of the current state. Controls are wired or enabled according
// to that state once per build, so they depend on a new state notice to change.
void WorkspaceMemberPage::rebuild() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const WorkspaceTeamState& state = cubit_.state();
  // Loading counts as busy too, so no change can be started from a member list that is about to be
  // replaced.
  const bool busy = state.isSubmitting || state.isLoading;
  // Deferred because a click in the old content can lead here through the cubit, and the clicked
  // widget must survive until its handler returns.
  if (content_) content_->deleteLater();
  // The constructor's first call can come before the page sits in a full page, so there may be no
  // bar to update. The opener passes the title itself in that case.
  if (auto* page = WorkspaceFullPage::enclosing(this)) page->bar()->setTitle(pageTitle());
  const std::optional<WorkspaceMember> found = cubit_.memberById(memberId_);
  // An unknown id has two readings: while loading the member may still arrive, so only an ellipsis
  // is shown; otherwise the person counts as removed. Both end here, before anything reads the
  // member.
  if (!found) {
    content_ = new QWidget(this);
    auto* centre = new QVBoxLayout(content_);
    auto* text = new StyledText(state.isLoading ? QStringLiteral("…")
                                                : l10n.pick(u"تمت الإزالة من الفريق", u"Removed from the team"),
                                themetext::font(&AppTextTheme::titleMedium, 16),
                                themetext::color(&AppColorScheme::onSurfaceVariant), content_);
    text->setObjectName(QStringLiteral("MemberGone"));
    text->setHorizontalAlignment(Qt::AlignHCenter);
    centre->addStretch(1);
    centre->addWidget(text);
    centre->addStretch(1);
    outer_->addWidget(content_);
    return;
  }
  const WorkspaceMember member = *found;
  WorkspaceTeamCubit* holder = &cubit_;
  // The reload callback captures the cubit and not the page, so it needs only the cubit to be
  // alive.
  auto* page = new SecretaryPage([holder] { return holder->load(); }, 24, this);
  content_ = page;
  QVBoxLayout* column = page->column();
  QWidget* host = page->content();
  QPointer<WorkspaceMemberPage> self(this);
  const QString name = secretaryMemberName(member);

  FormHeroCard::Config hero;
  hero.glyph = QuorviGlyph::parents;
  hero.leading = new QuorviAvatar(name, 52);
  hero.title = name;
  hero.subtitle = member.email.value_or(QString());
  // The approval time wins, with the creation time as fallback. Converting to local time can move
  // the day: 22:30 UTC is 01:30 on the next day at UTC+3.
  const QDateTime joined = (member.approvedAt ? *member.approvedAt : member.createdAt).toLocalTime();
  const QString date = AppDateFormatter::mediumDate(l10n.localeName(), joined);
  hero.pills << roleSummary(l10n, member.permissions)
             << (l10n.isEnglish() ? QStringLiteral("Joined %1").arg(date) : QStringLiteral("انضم في %1").arg(date));
  auto* heroCard = new FormHeroCard(hero, host);
  heroCard->setObjectName(QStringLiteral("MemberHero"));
  column->addWidget(heroCard);

  column->addWidget(new SecretarySectionHeader(l10n.pick(u"الوصول", u"Access"), std::nullopt, nullptr, {}, host));
  auto* accessCard = new SecretaryCard(host);
  const bool active = member.status == WorkspaceMemberStatus::active;
  auto* accessSwitch = new QCheckBox();
  accessSwitch->setObjectName(QStringLiteral("MemberAccessSwitch"));
  accessSwitch->setChecked(active);
  accessSwitch->setEnabled(!busy);
  // clicked reports user action only, unlike toggled, which setChecked() would also emit. That way
  // showing a state never sends it back to the cubit.
  connect(accessSwitch, &QCheckBox::clicked, this, [self](bool on) {
    if (self) self->setEnabledAccess(on);
  });
  accessCard->column()->addWidget(new SecretaryRow(
      active ? l10n.pick(u"نشط", u"Active") : l10n.pick(u"معطل", u"Disabled"),
      active ? QuorviGlyph::shield : QuorviGlyph::lock,
      active ? l10n.pick(u"يعمل الآن بالصلاحيات المحددة له", u"Working now with the permissions below")
             : l10n.pick(u"الوصول موقوف مؤقتًا ولا يستطيع فتح بياناتك", u"Access is paused; they can't open your data"),
      accessSwitch, {}, std::nullopt, accessCard));
  column->addWidget(accessCard);

  auto* edit = new AppButton(l10n.pick(u"تعديل الصلاحيات", u"Edit Permissions"), AppButtonVariant::text,
                             AppButtonSize::sm);
  edit->setObjectName(QStringLiteral("MemberEditPermissions"));
  edit->setButtonIcon(MaterialIcon{0xe3c9, MaterialIconStyle::rounded});
  // While busy the button stays visible but gets no handler, so a press starts nothing.
  if (!busy) {
    edit->setOnPressed([self] {
      if (self) self->editPermissions();
    });
  }
  column->addWidget(new SecretarySectionHeader(l10n.pick(u"الصلاحيات", u"Permissions"), std::nullopt, edit, {}, host));
  auto* overview = new SecretaryCard(host);
  overview->setObjectName(QStringLiteral("MemberPermissionsOverview"));
  // The meter compares like with like: held rights outside the grantable set are not counted.
  // Someone with five rights, two of them not grantable, out of twelve on offer shows 3 of 12. The
  // chips below are not filtered in this way.
  const WorkspacePermissionSet offered = grantableAssistantPermissions();
  int granted = 0;
  for (WorkspacePermission p : member.permissions) granted += offered.contains(p) ? 1 : 0;
  overview->column()->addWidget(new SecretaryPermissionMeter(granted, int(offered.size()), {}, overview));
  const QList<WorkspacePermissionModule> modules = WorkspacePermissionCatalog::modulesWithAccess(member.permissions);
  // The hint joins the meter and does not replace it; with no modules the loop below adds nothing.
  if (modules.isEmpty()) {
    auto* none = new StyledText(l10n.pick(u"لم تمنحه أي صلاحية بعد. اضغط تعديل لاختيار ما يستطيع فعله.",
                                          u"No permissions yet. Tap edit to choose what they can do."),
                                themetext::font(&AppTextTheme::bodySmall, 13),
                                themetext::color(&AppColorScheme::onSurfaceVariant), overview);
    none->setObjectName(QStringLiteral("MemberNoPermissions"));
    none->setMaxLines(0);
    overview->column()->addWidget(none);
  }
  for (WorkspacePermissionModule module : modules) {
    overview->column()->addWidget(new SecretaryDivider(overview));
    auto* line = new QHBoxLayout();
    line->addWidget(new QuorviIcon(WorkspacePermissionModuleLabel::glyph(module), 24, std::nullopt, {}, overview), 0,
                    Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->addWidget(new StyledText(WorkspacePermissionModuleLabel::label(module, l10n),
                                    themetext::font(&AppTextTheme::titleSmall, 14.5, QFont::Bold),
                                    themetext::color(&AppColorScheme::onSurface), overview));
    QList<QWidget*> chips;
    auto* wrap = new QWidget(overview);
    auto* wrapRow = new QHBoxLayout(wrap);
    wrapRow->setContentsMargins(0, 0, 0, 0);
    wrapRow->setSpacing(6);
    // Walks the module's catalogue and not the member's set, so the chips keep the catalogue's
    // order whatever order the set is stored in.
    for (WorkspacePermission p : WorkspacePermissionCatalog::membersOf(module)) {
      if (member.permissions.contains(p)) wrapRow->addWidget(memberPermissionChip(p, l10n, wrap));
    }
    // Takes up the spare width so that the chips keep their size and gather at the leading edge.
    wrapRow->addStretch(1);
    texts->addWidget(wrap);
    line->addLayout(texts, 1);
    overview->column()->addLayout(line);
  }
  column->addWidget(overview);

  column->addWidget(
      new SecretarySectionHeader(l10n.pick(u"إزالة من الفريق", u"Remove from team"), std::nullopt, nullptr, {}, host));
  auto* removeCard = new SecretaryCard(host);
  removeCard->setObjectName(QStringLiteral("MemberRemoveCard"));
  // Read from the theme while building, so this colour changes with the next rebuild and not by
  // itself.
  QColor edge = AppTheme::current().scheme.error;
  edge.setAlphaF(0.3f);
  removeCard->setBorderColor(edge);
  removeCard->column()->addWidget(new SecretaryRow(
      l10n.pick(u"إزالة من الفريق", u"Remove from team"), QuorviGlyph::logout,
      l10n.pick(u"يفقد الوصول نهائيًا. البيانات التي أضافها تبقى كما هي.",
                u"They lose access for good. Anything they added stays."),
      nullptr, {}, AppTheme::current().scheme.error, removeCard));
  // Same rule as for editing: no tap handler while the cubit is busy. The tap only opens a
  // confirmation, so it removes nobody by itself.
  if (!busy) {
    removeCard->setOnTap([self] {
      if (self) self->removeMember();
    });
  }
  column->addWidget(removeCard);
  column->addStretch(1);
  outer_->addWidget(content_);
}

// Sends the wanted state and reports how it went. The switch's label and icon are not touched
// here; they follow when the cubit's state notice rebuilds the page.
void WorkspaceMemberPage::setEnabledAccess(bool enabled) {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const QString success = enabled ? l10n.pick(u"تم تفعيل الوصول", u"Access resumed")
                                  : l10n.pick(u"تم إيقاف الوصول", u"Access paused");
  QPointer<WorkspaceMemberPage> self(this);
  memberPageAfter(this, cubit_.setEnabled(memberId_, enabled), [self, success](const QFuture<WorkspaceTeamOutcome>& f) {
    // notRun stays silent, as nothing was attempted. Of the rest, applied gives the success text
    // and any other outcome the "not saved" text.
    if (!self || f.result() == WorkspaceTeamOutcome::notRun) return;
    showSecretarySnack(self, f.result() == WorkspaceTeamOutcome::applied ? success : workspaceNotSavedText(self));
  });
}

// Two waits in a row: first for the editor's choice, then for the cubit to store it. Both hang on
// the page, so closing it drops the remaining steps.
void WorkspaceMemberPage::editPermissions() {
  const std::optional<WorkspaceMember> member = cubit_.memberById(memberId_);
  if (!member) return;
  QPointer<WorkspaceMemberPage> self(this);
  // A copy taken as the editor opens, because the cubit's member may change while it is open. The
  // comparison below is against what the user started from.
  const WorkspacePermissionSet before = member->permissions;
  memberPageAfter(this, openWorkspacePermissionsEditor(this, before, secretaryMemberName(*member)),
                  [self, before](const QFuture<std::optional<WorkspacePermissionSet>>& chosen) {
                    // No value means the editor was left without a choice, so nothing is sent.
                    if (!self || !chosen.result()) return;
                    // The editor hands back the rights it does not offer as they were, so an
                    // unchanged editor gives the same set: nothing to send.
                    if (*chosen.result() == before) return;
                    const QString success = AppLocalizations::of(self).pick(u"تم حفظ الصلاحيات", u"Permissions saved");
                    // The whole chosen set is sent, not the difference: starting from {A, B} and
                    // clearing B sends {A}.
                    memberPageAfter(self.data(), self->cubit_.updatePermissions(self->memberId_, *chosen.result()),
                                    [self, success](const QFuture<WorkspaceTeamOutcome>& f) {
                                      if (!self || f.result() == WorkspaceTeamOutcome::notRun) return;
                                      showSecretarySnack(self, f.result() == WorkspaceTeamOutcome::applied
                                                                   ? success
                                                                   : workspaceNotSavedText(self));
                                    });
                  });
}

// Asks first, then removes, then closes the page. If the member is already gone there is nothing
// to confirm and no dialog opens.
void WorkspaceMemberPage::removeMember() {
  const std::optional<WorkspaceMember> member = cubit_.memberById(memberId_);
  if (!member) return;
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const QString name = secretaryMemberName(*member);
  QPointer<WorkspaceMemberPage> self(this);
  memberPageAfter(
      this,
      confirmSecretaryAction(
          this, l10n.isEnglish() ? QStringLiteral("Remove %1?").arg(name) : QStringLiteral("إزالة %1؟").arg(name),
          l10n.pick(u"سيفقد الوصول إلى مساحة عملك نهائيًا، ويحتاج دعوة جديدة للرجوع. البيانات التي أضافها لن تُحذف.",
                    u"They lose access to your workspace for good and need a new invite to come back. Nothing they "
                    u"added is deleted."),
          l10n.pick(u"إزالة", u"Remove")),
      [self](const QFuture<bool>& answer) {
        // Declining ends here, before the cubit is called.
        if (!self || !answer.result()) return;
        // The message goes to the window, so it stays once this page closes.
        QPointer<QWidget> window = self->window();
        // Both texts are prepared now, because the page that supplies the language may no longer
        // exist when the outcome arrives.
        const QString removed = AppLocalizations::of(self).pick(u"تمت الإزالة من الفريق", u"Removed from the team");
        const QString failed = workspaceNotSavedText(self);
        // The window is the context here, unlike in the other actions. With the page as context,
        // closing it during the removal would destroy the watcher and lose the message.
        memberPageAfter(window.data(), self->cubit_.remove(self->memberId_),
                        [self, window, removed, failed](const QFuture<WorkspaceTeamOutcome>& f) {
                          if (!window || f.result() == WorkspaceTeamOutcome::notRun) return;
                          if (f.result() == WorkspaceTeamOutcome::applied) {
                            AppSnackBar::showInfo(window, removed);
                            // The page is checked apart from the window, since it may have closed
                            // in the meantime. It is popped only after a removal that was applied;
                            // on failure it stays open so the user can try again.
                            if (self) {
                              if (auto* page = WorkspaceFullPage::enclosing(self)) page->pop();
                            }
                          } else {
                            AppSnackBar::showInfo(window, failed);
                          }
                        });
      });
}

// The body is built before the push because the title comes from it. If the member is not loaded
// yet the title starts empty, and rebuild() fills it in when the member appears.
void openWorkspaceMemberPage(QWidget* context, WorkspaceTeamCubit& cubit, const QString& memberId) {
  auto* body = new WorkspaceMemberPage(cubit, memberId);
  WorkspaceFullPage* page = WorkspaceFullPage::push(context, body->pageTitle(), body);
  (void)page;
}

// The one text for each change that ran but was not applied. The widget is used only to find the
// language.
QString workspaceNotSavedText(const QWidget* context) {
  return AppLocalizations::of(context).pick(u"لم يتم الحفظ. تحقق من الاتصال وحاول مرة أخرى.",
                                            u"Not saved. Check your connection and try again.");
}

}  // namespace quorvi
