/*
 * Builds the owner's team view once from a state snapshot and turns its buttons into calls on the
 * shared cubit. Static filters split members and invites into the lists behind both the hero pills
 * and the sections below. Nothing here updates a card once it is built, so a newer state needs a
 * newly constructed view. An action can outlast the view that started it, which is why callbacks
 * hold guarded pointers and copies, and why approve and reject report their outcome on the window.
 */
#include "features/workspace/presentation/pages/workspace_owner_team_content.h"

#include "core/di/injection_container.h"
#include "core/di/service_locator.h"
#include "core/theme/app_theme.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/forms/form_kit.h"
#include "core/widgets/illustrations/quorvi_illustration.h"
#include "features/finance/presentation/widgets/finance_release_review/finance_release_review_banner.h"
#include "features/workspace/domain/secretary_role_preset.h"
#include "features/workspace/domain/workspace_team_settings_repository.h"
#include "features/workspace/presentation/bloc/workspace_team_cubit.h"
#include "features/workspace/presentation/pages/workspace_permissions_page.h"
#include "features/workspace/presentation/pages/workspace_team_navigation.h"
#include "features/workspace/presentation/secretary_texts.h"
#include "features/workspace/presentation/widgets/secretary_kit.h"
#include "features/workspace/presentation/workspace_permission_labels.h"
#include "l10n/app_localizations.h"
#include "core/widgets/buttons/app_back_button.h"

#include <QClipboard>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace quorvi {

namespace {

// Runs `done` with the finished future, on behalf of `context`. The watcher is a child of
// `context`, so destroying that object also drops the pending callback. Callers therefore choose
// the context by how long the answer matters: this view for a dialog's answer, the window for the
// result of a review.
template <class T, class F>
void ownerContentAfter(QObject* context, const QFuture<T>& future, F&& done) {
  auto* watcher = new QFutureWatcher<T>(context);
  QObject::connect(watcher, &QFutureWatcherBase::finished, context, [watcher, done = std::forward<F>(done)]() mutable {
    // Deletion is deferred because this code runs inside the watcher's own signal; the watcher is
    // still valid when its future is read on the next line.
    watcher->deleteLater();
    done(watcher->future());
  });
  // Set after connecting, since a future that is already finished could otherwise report before
  // anyone listens.
  watcher->setFuture(future);
}

}  // namespace

// Selects on status alone, whatever the role, and keeps the order of the state.
QList<WorkspaceMember> WorkspaceOwnerTeamContent::requestsOf(const WorkspaceTeamState& state) {
  QList<WorkspaceMember> out;
  for (const WorkspaceMember& m : state.members) {
    if (m.status == WorkspaceMemberStatus::pending) out.append(m);
  }
  return out;
}

// Disabled assistants stay in the list so the owner can still open them; members with another role
// or status are left out. Given disabled Adam, active Zoe and active Bea, the result is Bea, Zoe,
// Adam. Capitals sort before small letters, so "Zed" precedes "adam", and equal names keep their
// order from the state.
QList<WorkspaceMember> WorkspaceOwnerTeamContent::assistantsOf(const WorkspaceTeamState& state) {
  QList<WorkspaceMember> out;
  for (const WorkspaceMember& m : state.members) {
    if (m.role == WorkspaceRole::assistant &&
        (m.status == WorkspaceMemberStatus::active || m.status == WorkspaceMemberStatus::disabled)) {
      out.append(m);
    }
  }
  // Active first, then by the shown name in code-unit order.
  std::stable_sort(out.begin(), out.end(), [](const WorkspaceMember& a, const WorkspaceMember& b) {
    const bool aActive = a.status == WorkspaceMemberStatus::active;
    const bool bActive = b.status == WorkspaceMemberStatus::active;
    // Reached with one active and one disabled member, so returning `aActive` puts the active one
    // first whichever side it is on.
    if (aActive != bActive) return aActive;
    return QString::compare(secretaryMemberName(a), secretaryMemberName(b), Qt::CaseSensitive) < 0;
  });
  return out;
}

// The caller passes the time in, so one moment decides the whole list, and the constructor hands
// the same moment to the tiles.
QList<WorkspaceInvite> WorkspaceOwnerTeamContent::openInvitesOf(const WorkspaceTeamState& state, const QDateTime& now) {
  QList<WorkspaceInvite> out;
  for (const WorkspaceInvite& invite : state.invites) {
    if (invite.isActive(now)) out.append(invite);
  }
  return out;
}

// Every obstacle ends in an empty set instead of an error: no workspace context, no live account,
// no registered repository, a failed load, no stored preset or a standard exception. An approval
// can then still go ahead, with the editor starting from nothing.
WorkspacePermissionSet WorkspaceOwnerTeamContent::defaultGrant(const WorkspaceTeamState& state) {
  if (!state.context) return {};
  try {
    // The registration check comes before `get` below, so a missing repository is an ordinary
    // empty answer.
    if (!liveAccountUid() || !sl().isRegistered<WorkspaceTeamSettingsRepository>()) return {};
    const Result<WorkspaceTeamSettings> settings =
        sl().get<WorkspaceTeamSettingsRepository>().load(state.context->workspaceId);
    if (!settings || !settings->defaultPreset) return {};
    // Only what the editor offers: the grant is what the owner sees there.
    return secretary_role_preset::permissions(*settings->defaultPreset, grantableAssistantPermissions());
  } catch (const std::exception&) {
    return {};
  }
}

// Reads `state` only while building and keeps just the cubit reference, so the cubit must outlive
// this widget. Values such as `isSubmitting` are fixed into the cards here. Passing `now`
// explicitly gives a repeatable choice of open invites.
WorkspaceOwnerTeamContent::WorkspaceOwnerTeamContent(const WorkspaceTeamState& state, WorkspaceTeamCubit& cubit,
                                                     QWidget* parent, QDateTime now)
    : QWidget(parent), cubit_(cubit) {
  setObjectName(QStringLiteral("WorkspaceOwnerTeamContent"));
  const AppLocalizations& l10n = AppLocalizations::of(parent);
  const bool en = l10n.isEnglish();
  const QList<WorkspaceMember> requests = requestsOf(state);
  const QList<WorkspaceMember> assistants = assistantsOf(state);
  const QList<WorkspaceInvite> invites = openInvitesOf(state, now);
  int activeCount = 0;
  // Counts fewer people than the Assistants header when some are disabled: three active and one
  // disabled give "3 active" in the pill and 4 in the header.
  for (const WorkspaceMember& m : assistants) activeCount += m.status == WorkspaceMemberStatus::active ? 1 : 0;

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  // The reload callback captures the cubit itself, so it does not depend on this view still
  // existing.
  WorkspaceTeamCubit* holder = &cubit_;
  auto* page = new SecretaryPage([holder] { return holder->load(); }, 110, this);
  outer->addWidget(page);
  QVBoxLayout* column = page->column();
  QWidget* host = page->content();
  // Becomes null when the view is destroyed, and each button callback below tests it before
  // touching the view.
  QPointer<WorkspaceOwnerTeamContent> self(this);

  FormHeroCard::Config hero;
  hero.glyph = QuorviGlyph::parents;
  hero.title = l10n.pick(u"السكرتارية وفريق العمل", u"Team & secretaries");
  hero.subtitle = l10n.pick(u"أضف مساعدين يعملون معك على نفس البيانات، وحدد بنفسك ما يراه وما يفعله كل واحد منهم.",
                            u"Add assistants who work on the same data with you, and decide exactly what each one can "
                            u"see and do.");
  hero.pills << (en ? QStringLiteral("%1 active").arg(activeCount) : QStringLiteral("%1 نشط").arg(activeCount));
  if (!requests.isEmpty()) {
    // The team screens write their counts in Western digits.
    hero.pills << l10n.pickPluralWestern(int(requests.size()),
                                         {.one = u"{count} طلب انضمام",
                                          .two = u"{count} طلبا انضمام",
                                          .few = u"{count} طلبات انضمام",
                                          .other = u"{count} طلب انضمام"},
                                         {.one = u"{count} join request", .other = u"{count} join requests"});
  }
  // Added even when there are no invites, unlike the requests pill, which is left out at zero.
  hero.pills << l10n.pickPluralWestern(int(invites.size()),
                                       {.one = u"{count} دعوة مفتوحة",
                                        .two = u"{count} دعوتان مفتوحتان",
                                        .few = u"{count} دعوات مفتوحة",
                                        .other = u"{count} دعوة مفتوحة"},
                                       {.one = u"{count} open invite", .other = u"{count} open invites"});
  auto* settingsPill = new FormHeroPill(
      l10n.pick(u"إعدادات السكرتارية", u"Secretary settings"),
      [self] {
        if (self) openWorkspaceTeamSettingsPage(self, self->cubit_);
      },
      MaterialIcon{0xe8b8, MaterialIconStyle::rounded});
  settingsPill->setObjectName(QStringLiteral("OwnerSettingsPill"));
  hero.extraPills << settingsPill;
  auto* heroCard = new FormHeroCard(hero, host);
  heroCard->setObjectName(QStringLiteral("OwnerTeamHero"));
  column->addWidget(heroCard);

  column->addWidget(new FinanceReleaseReviewBanner(host));

  // Without requests the whole section disappears, header included; the assistants and invites
  // sections keep their header and show a placeholder card.
  if (!requests.isEmpty()) {
    column->addWidget(new SecretarySectionHeader(l10n.pick(u"طلبات الانضمام", u"Pending requests"),
                                                 int(requests.size()), nullptr, {}, host));
    for (const WorkspaceMember& m : requests) {
      // Each callback copies `m`, because the loop reference points into a local list that is gone
      // once the constructor returns.
      column->addWidget(new SecretaryRequestCard(
          m, state.isSubmitting, [self, m] { if (self) self->approve(m); }, [self, m] { if (self) self->reject(m); },
          host));
    }
  }

  // An empty list passes no count at all rather than a 0 beside the title.
  column->addWidget(new SecretarySectionHeader(
      l10n.pick(u"المساعدون", u"Assistants"),
      assistants.isEmpty() ? std::nullopt : std::optional<int>(int(assistants.size())), nullptr, {}, host));
  if (assistants.isEmpty()) {
    auto* empty = new SecretaryCard(host);
    empty->setObjectName(QStringLiteral("OwnerEmptyTeam"));
    empty->column()->setAlignment(Qt::AlignHCenter);
    empty->column()->addWidget(new QuorviIllustration(QuorviScene::groups, 160, empty), 0, Qt::AlignHCenter);
    auto* title = new StyledText(l10n.pick(u"لم تضف أي مساعد بعد", u"No assistants yet"),
                                 themetext::font(&AppTextTheme::titleMedium, 16, QFont::Bold),
                                 themetext::color(&AppColorScheme::onSurface), empty);
    title->setHorizontalAlignment(Qt::AlignHCenter);
    empty->column()->addWidget(title);
    auto* text = new StyledText(
        l10n.pick(u"ادعُ السكرتير أو المساعد بكود أو بالبريد الإلكتروني. سيعمل داخل Quorvi بنفس الشاشات، لكن "
                  u"بالصلاحيات التي تختارها فقط.",
                  u"Invite your secretary or assistant by code or email. They use the same Quorvi screens, limited "
                  u"to the permissions you choose."),
        themetext::font(&AppTextTheme::bodySmall, 13), themetext::color(&AppColorScheme::onSurfaceVariant), empty);
    text->setMaxLines(0);
    text->setHorizontalAlignment(Qt::AlignHCenter);
    empty->column()->addWidget(text);
    auto* add = new AppButton(l10n.pick(u"إضافة مساعد", u"Add Assistant"), AppButtonVariant::primary,
                              AppButtonSize::md, empty);
    add->setObjectName(QStringLiteral("OwnerEmptyTeamAdd"));
    add->setButtonIcon(secretaryicons::personAdd);
    add->setOnPressed([self] {
      if (self) openWorkspaceInvitePage(self, self->cubit_);
    });
    empty->column()->addWidget(add, 0, Qt::AlignHCenter);
    column->addWidget(empty);
  } else {
    for (const WorkspaceMember& m : assistants) {
      // The id is enough, as the member page looks the member up in the shared team state and so
      // follows later changes.
      const QString id = m.id;
      column->addWidget(new SecretaryMemberCard(
          m, [self, id] { if (self) openWorkspaceMemberPage(self, self->cubit_, id); }, host));
    }
  }

  auto* addInvite = new AppButton(l10n.pick(u"إضافة مساعد", u"Add Assistant"), AppButtonVariant::text,
                                  AppButtonSize::sm);
  addInvite->setObjectName(QStringLiteral("OwnerInvitesAdd"));
  addInvite->setButtonIcon(MaterialIcons::add);
  addInvite->setOnPressed([self] {
    if (self) openWorkspaceInvitePage(self, self->cubit_);
  });
  column->addWidget(new SecretarySectionHeader(
      l10n.pick(u"الدعوات المفتوحة", u"Open invites"),
      invites.isEmpty() ? std::nullopt : std::optional<int>(int(invites.size())), addInvite, {}, host));
  if (invites.isEmpty()) {
    auto* none = new SecretaryCard(host);
    none->setObjectName(QStringLiteral("OwnerNoInvites"));
    none->column()->addWidget(new StyledText(l10n.pick(u"لا توجد دعوات مفتوحة", u"No open invites"),
                                             themetext::font(&AppTextTheme::bodyMedium, 14),
                                             themetext::color(&AppColorScheme::onSurfaceVariant), none));
    column->addWidget(none);
  } else {
    for (const WorkspaceInvite& invite : invites) {
      // A missing code and an empty one are treated alike: the tile then receives an empty
      // function in place of a copy action.
      const bool hasCode = invite.inviteCode && !invite.inviteCode->isEmpty();
      column->addWidget(new SecretaryInviteTile(
          invite, state.isSubmitting, [self, invite] { if (self) self->cancelInvite(invite); },
          hasCode ? std::function<void()>([self, invite] { if (self) self->copyCode(invite); })
                  : std::function<void()>(),
          host, now));
    }
  }

  auto* settingsCard = new SecretaryCard(host);
  settingsCard->setObjectName(QStringLiteral("OwnerSettingsCard"));
  auto* chevron = new StyledText(forwardChevronText(l10n.layoutDirection()), themetext::font(&AppTextTheme::titleLarge, 20),
                                 themetext::color(&AppColorScheme::onSurfaceVariant));
  settingsCard->column()->addWidget(new SecretaryRow(
      l10n.pick(u"إعدادات السكرتارية", u"Secretary settings"), QuorviGlyph::settings,
      l10n.pick(u"الدعوات والإشعارات ومواعيد العمل", u"Invites, notifications and working hours"), chevron, {},
      std::nullopt, settingsCard));
  // Leads to the same page as the settings pill in the hero, with the tap taken by the whole card.
  settingsCard->setOnTap([self] {
    if (self) openWorkspaceTeamSettingsPage(self, self->cubit_);
  });
  column->addWidget(settingsCard);
  column->addWidget(new SecretaryOwnerOnlyCard(host));
  // Takes up spare height at the bottom so the cards stay together at the top of a tall window.
  column->addStretch(1);
}

// Works in two waits. The permissions editor opens first, filled with the default grant, and only
// a returned set starts the review. The first wait belongs to this view; the second belongs to the
// window, because the review can change the team state and have this view replaced before its
// answer arrives.
void WorkspaceOwnerTeamContent::approve(const WorkspaceMember& member) {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const WorkspacePermissionSet grant = defaultGrant(cubit_.state());
  QPointer<WorkspaceOwnerTeamContent> self(this);
  WorkspaceTeamCubit* cubit = &cubit_;
  // The team page outlives this view's rebuilds: the answer is shown there.
  QPointer<QWidget> anchor = window();
  // Copied because `member` is a reference that may no longer be valid when the editor answers.
  const QString id = member.id;
  ownerContentAfter(this, openWorkspacePermissionsEditor(this, grant, secretaryMemberName(member),
                                                         l10n.pick(u"موافقة", u"Approve")),
                    [self, cubit, anchor, id](const QFuture<std::optional<WorkspacePermissionSet>>& chosen) {
                      // No value means the editor gave no choice, so the request stays pending. An
                      // empty set is still a value: it approves the person with no permissions.
                      if (!self || !chosen.result()) return;
                      // The language is read now, while the view is known to exist, and carried
                      // into the second callback as a plain bool.
                      const bool en = AppLocalizations::of(self).isEnglish();
                      QFuture<WorkspaceTeamOutcome> running = cubit->review(id, true, *chosen.result());
                      // With the window as context, the watcher survives the removal of this view
                      // and the message can still appear.
                      ownerContentAfter(anchor.data(), running, [anchor, en](const QFuture<WorkspaceTeamOutcome>& f) {
                        if (!anchor) return;
                        const WorkspaceTeamOutcome outcome = f.result();
                        // `notRun` stays silent, since no review took place to report; anything
                        // else but `applied` gets the not-saved text.
                        if (outcome == WorkspaceTeamOutcome::notRun) return;
                        showSecretarySnack(anchor, outcome == WorkspaceTeamOutcome::applied
                                                       ? (en ? QStringLiteral("Approved, they're now on the team")
                                                             : QStringLiteral("تمت الموافقة وأصبح عضوًا في الفريق"))
                                                       : workspaceNotSavedText(anchor));
                      });
                    });
}

// Declines at once, with no editor or confirmation, and passes no permission set. The window is
// captured before the call, so the message does not depend on this view surviving the change.
void WorkspaceOwnerTeamContent::reject(const WorkspaceMember& member) {
  const bool en = AppLocalizations::of(this).isEnglish();
  QPointer<QWidget> anchor = window();
  ownerContentAfter(anchor.data(), cubit_.review(member.id, false), [anchor, en](const QFuture<WorkspaceTeamOutcome>& f) {
    if (!anchor) return;
    const WorkspaceTeamOutcome outcome = f.result();
    if (outcome == WorkspaceTeamOutcome::notRun) return;
    showSecretarySnack(anchor, outcome == WorkspaceTeamOutcome::applied
                                   ? (en ? QStringLiteral("Request declined") : QStringLiteral("تم رفض الطلب"))
                                   : workspaceNotSavedText(anchor));
  });
}

// Asks for confirmation first and revokes by id, so a change to the invite list while the dialog
// is open does not affect which invite is meant.
void WorkspaceOwnerTeamContent::cancelInvite(const WorkspaceInvite& invite) {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  QPointer<WorkspaceOwnerTeamContent> self(this);
  WorkspaceTeamCubit* cubit = &cubit_;
  const QString id = invite.id;
  ownerContentAfter(this,
                    confirmSecretaryAction(this, l10n.pick(u"إلغاء هذه الدعوة؟", u"Cancel this invite?"),
                                           l10n.pick(u"لن يستطيع أحد الانضمام بها بعد الإلغاء.",
                                                     u"Nobody can join with it once it's cancelled."),
                                           l10n.pick(u"إلغاء الدعوة", u"Cancel invite")),
                    [self, cubit, id](const QFuture<bool>& answer) {
                      // A refusal, or a view that has gone in the meantime, leaves the invite
                      // open.
                      if (!self || !answer.result()) return;
                      (void)cubit->revokeInvite(id);
                    });
}

// Finishes in one go, so the message can be shown on this view directly, without the window
// pointer the asynchronous actions need.
void WorkspaceOwnerTeamContent::copyCode(const WorkspaceInvite& invite) {
  // Without a code the clipboard keeps its content and no message claims a copy was made.
  if (!invite.inviteCode) return;
  QGuiApplication::clipboard()->setText(*invite.inviteCode);
  showSecretarySnack(this, AppLocalizations::of(this).pick(u"تم نسخ كود الدعوة", u"Invite code copied"));
}

}  // namespace quorvi
