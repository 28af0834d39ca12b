/*
 * Lets a workspace's owner make an invitation by code or by email and then shows the result. The
 * form's choices live in the page, while the cubit holds the context, the busy flags, the error
 * and the finished invitation. A cubit event or a tapped choice leads to rebuild(), which picks
 * the loading, not-owner, ready or form view and builds it anew. Typing goes through refreshLive()
 * instead, which touches only the widgets that depend on the text. submit() hands the choices to
 * the cubit, and the ready view appears once the state carries a generated invitation.
 */
#include "features/workspace/presentation/pages/workspace_invite_page.h"

#include "core/di/injection_container.h"
#include "core/di/service_locator.h"
#include "core/theme/app_theme.h"
#include "core/utils/whatsapp_helper.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/forms/form_kit.h"
#include "core/widgets/illustrations/quorvi_illustration.h"
#include "features/workspace/domain/secretary_role_preset.h"
#include "features/workspace/domain/workspace_team_settings_repository.h"
#include "features/workspace/presentation/bloc/workspace_team_cubit.h"
#include "features/workspace/presentation/pages/workspace_page_frame.h"
#include "features/workspace/presentation/pages/workspace_permissions_page.h"
#include "features/workspace/presentation/pages/workspace_team_navigation.h"
#include "features/workspace/presentation/secretary_texts.h"
#include "features/workspace/presentation/widgets/secretary_kit.h"
#include "features/workspace/presentation/workspace_permission_labels.h"
#include "l10n/app_localizations.h"

#include <QClipboard>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quorvi {

namespace {

QString inviteDaysText(const AppLocalizations& l10n, int days) { return secretaryDaysPhrase(l10n, days); }

QString inviteUsesText(const AppLocalizations& l10n, int uses) {
  return l10n.pluralWestern(PluralTextId{u"secretaryUses"}, uses);
}

// Calls `done` with the finished future. The watcher is a child of `context`, which is also the
// connection's context object, so if `context` is destroyed first the callback simply doesn't run.
template <class T, class F>
void invitePageAfter(QObject* context, const QFuture<T>& future, F&& done) {
  auto* watcher = new QFutureWatcher<T>(context);
  QObject::connect(watcher, &QFutureWatcherBase::finished, context, [watcher, done = std::forward<F>(done)]() mutable {
    // Deletion is deferred to the event loop, so the watcher is still there when its future is
    // read for done().
    watcher->deleteLater();
    done(watcher->future());
  });
  // Set only after the connection is made, so that a future which is already finished, or finishes
  // at once, is still reported.
  watcher->setFuture(future);
}

StyledText* inviteText(const QString& text, QWidget* parent, double size, int weight, QColor AppColorScheme::*color,
                       int lines = 0) {
  auto* label = new StyledText(text, themetext::font(&AppTextTheme::bodyMedium, size, weight), themetext::color(color),
                               parent);
  label->setMaxLines(lines);
  return label;
}

// The look and the check state are both fixed from `selected` when the chip is made. No button
// group keeps the chips exclusive; that comes from the rebuild after a choice, which makes a new
// row with one matching value.
AppButton* inviteChip(const QString& label, bool selected, std::function<void()> onPressed, QWidget* parent) {
  auto* chip = new AppButton(label, selected ? AppButtonVariant::primary : AppButtonVariant::outlined,
                             AppButtonSize::sm, parent);
  chip->setCheckable(true);
  chip->setChecked(selected);
  chip->setOnPressed(std::move(onPressed));
  return chip;
}

}  // namespace

WorkspaceInvitePage::WorkspaceInvitePage(WorkspaceTeamCubit& cubit, WorkspaceInviteMethod initialMethod,
                                         QWidget* parent, std::function<void()> onDone)
    : QWidget(parent),
      cubit_(cubit),
      onDone_(std::move(onDone)),
      method_(initialMethod),
      grantable_(grantableAssistantPermissions()) {
  setObjectName(QStringLiteral("WorkspaceInvitePage"));
  const AppLocalizations& l10n = AppLocalizations::of(this);
  // Both fields are created once and only moved into the form by buildForm(). Their text and their
  // connections therefore survive a rebuild, a switch of method and the ready view.
  email_ = new QLineEdit(this);
  email_->setObjectName(QStringLiteral("InviteEmail"));
  email_->setPlaceholderText(QStringLiteral("name@example.com"));
  // An address reads from left to right even where the Arabic interface runs the other way.
  email_->setLayoutDirection(Qt::LeftToRight);
  email_->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
  name_ = new QLineEdit(this);
  name_->setObjectName(QStringLiteral("InviteDisplayName"));
  name_->setPlaceholderText(l10n.pick(u"مثال: سارة – الاستقبال", u"e.g. Sara, front desk"));
  // A keystroke refreshes only what depends on the text. A full rebuild here would take the field
  // out of its parent while the user is typing in it.
  connect(email_, &QLineEdit::textChanged, this, [this] { refreshLive(); });
  connect(name_, &QLineEdit::textChanged, this, [this] { refreshLive(); });
  outer_ = new QVBoxLayout(this);
  outer_->setContentsMargins(0, 0, 0, 0);
  QPointer<WorkspaceInvitePage> self(this);
  // The page keeps the subscription. The cubit came in by reference and is used by later callbacks
  // too, so it has to outlive the page.
  listening_ = std::make_unique<Subscription>(cubit_.listen([self](const WorkspaceTeamState&) {
    if (self) self->onState();
  }));
  // Builds the first view directly instead of waiting for the next change of the cubit's state.
  onState();
}

WorkspaceInvitePage::~WorkspaceInvitePage() = default;

bool WorkspaceInvitePage::emailValid() const {
  static const QRegularExpression pattern(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
  return pattern.match(email_->text().trimmed()).hasMatch();
}

// At least one permission is needed for either method, and an email invitation also needs a
// well-formed address. The display name is optional and doesn't count. refreshLive() uses this for
// the button, and submit() asks again.
bool WorkspaceInvitePage::canSubmit() const {
  return !selected_.isEmpty() && (method_ == WorkspaceInviteMethod::code || emailValid());
}

QString WorkspaceInvitePage::heroTitle() const {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  // The method is checked first because the fields keep their text when the user switches to a
  // code. Without the check, a name typed for an email invitation would head a code that isn't
  // tied to that person. In email mode the name goes before the address, and the general title is
  // the last resort.
  if (method_ == WorkspaceInviteMethod::email) {
    const QString name = name_->text().trimmed();
    if (!name.isEmpty()) return name;
    const QString address = email_->text().trimmed();
    if (!address.isEmpty()) return address;
  }
  return l10n.pick(u"دعوة مساعد", u"Assistant invitation");
}

// Tells the user what is missing while nothing is chosen, which is also when canSubmit() refuses.
// Otherwise it counts against the grantable permissions: 3 chosen where 10 can be granted reads "3
// of 10 permissions".
QString WorkspaceInvitePage::saveStatus() const {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  if (selected_.isEmpty()) return l10n.pick(u"اختر صلاحية واحدة على الأقل", u"Choose at least one permission");
  return l10n.isEnglish() ? QStringLiteral("%1 of %2 permissions").arg(selected_.size()).arg(grantable_.size())
                          : QStringLiteral("%1 من %2 صلاحية").arg(selected_.size()).arg(grantable_.size());
}

QString WorkspaceInvitePage::shareTextFor(const QString& code) const {
  return AppLocalizations::of(this).isEnglish()
             ? QStringLiteral("Join my team on Quorvi: open the app, choose \"I have an assistant invite\" and enter "
                              "the code ") +
                   code
             : QStringLiteral("انضم لفريق العمل على Quorvi: افتح التطبيق، اختر «لدي دعوة كمساعد» واكتب الكود ") + code;
}

// The stored defaults are looked up by workspace id, so they have to wait for a context. They are
// fetched before the rebuild so that the form is drawn with them in the same pass.
void WorkspaceInvitePage::onState() {
  if (cubit_.state().context) requestDefaults();
  rebuild();
}

// Does its work once per page. The flag is raised before the lookup, so a failed load isn't tried
// again at the next state event. The caller must have made sure that a context exists, since it is
// dereferenced without a check.
void WorkspaceInvitePage::requestDefaults() {
  if (defaultsRequested_) return;
  defaultsRequested_ = true;
  WorkspaceTeamSettings settings = WorkspaceTeamSettings::defaults();
  try {
    // Without a live account or a registered repository the lookup is skipped, and a failed Result
    // is ignored. In both cases the settings stay at the built-in defaults, just as after an
    // exception.
    if (liveAccountUid() && sl().isRegistered<WorkspaceTeamSettingsRepository>()) {
      const Result<WorkspaceTeamSettings> stored =
          sl().get<WorkspaceTeamSettingsRepository>().load(cubit_.state().context->workspaceId);
      if (stored) settings = *stored;
    }
  } catch (const std::exception&) {
    // The built-in defaults apply.
  }
  // A value edited before this point wins over the default. There are two flags so that, for
  // example, a validity already picked is kept while the permissions still follow the default
  // preset.
  if (!validityEdited_) validityDays_ = settings.defaultInviteValidityDays;
  if (!permissionsEdited_) {
    // Without a default preset the selection is left empty, so the invitation can't be created
    // until the user has chosen something.
    selected_ = settings.defaultPreset ? secretary_role_preset::permissions(*settings.defaultPreset, grantable_)
                                       : WorkspacePermissionSet{};
  }
}

// Changes the method only. Address, name, permissions, validity and number of uses are left alone,
// so switching back finds them as they were.
void WorkspaceInvitePage::setMethod(WorkspaceInviteMethod method) {
  method_ = method;
  rebuild();
}

// `index` is a position in secretaryPresetTiles(), the table buildForm() draws its tiles from, so
// 0 to 3 for the tiles shown. It isn't checked for range. Marking the permissions as edited keeps
// requestDefaults() from replacing them.
void WorkspaceInvitePage::choosePreset(int index) {
  permissionsEdited_ = true;
  selected_ = secretary_role_preset::permissions(secretaryPresetTiles()[index].preset, grantable_);
  rebuild();
}

void WorkspaceInvitePage::setSelectedPermissions(const WorkspacePermissionSet& permissions) {
  permissionsEdited_ = true;
  // The set is passed through the catalog's normalize() together with the grantable permissions,
  // not stored as it came, since it may come from outside this page's own tiles.
  selected_ = WorkspacePermissionCatalog::normalize(permissions, grantable_);
  rebuild();
}

void WorkspaceInvitePage::chooseValidity(int days) {
  validityDays_ = days;
  validityEdited_ = true;
  rebuild();
}

// Sets no edited flag, unlike the validity, because requestDefaults() doesn't touch the number of
// uses.
void WorkspaceInvitePage::chooseUses(int uses) {
  maxUses_ = uses;
  rebuild();
}

// Opens the editor on the current selection and returns at once; the answer arrives later through
// invitePageAfter(). The selection stays as it is until then.
void WorkspaceInvitePage::fineTune() {
  QPointer<WorkspaceInvitePage> self(this);
  invitePageAfter(this,
                  openWorkspacePermissionsEditor(this, selected_, {}, AppLocalizations::of(this).pick(u"تم", u"Done")),
                  [self](const QFuture<std::optional<WorkspacePermissionSet>>& chosen) {
                    // An empty optional leaves the selection alone. That differs from an optional
                    // holding an empty set, which is passed on like any other choice. Going
                    // through setSelectedPermissions() gets the set normalised and marked as
                    // edited.
                    if (!self || !chosen.result()) return;
                    self->setSelectedPermissions(*chosen.result());
                  });
}

void WorkspaceInvitePage::submit() {
  // Checked here as well as through the button's state, so a call that doesn't come from the
  // enabled button is held to the same rules. The busy flag stops a second press from creating a
  // second invitation.
  if (!canSubmit() || cubit_.state().isSubmitting) return;
  // Ends the typing before the cubit starts work. Otherwise rebuild() would still find a field
  // focused and would hand the focus back to it during the submission.
  if (QWidget* focused = focusWidget()) focused->clearFocus();
  // Days become milliseconds by way of hours: 7 days are 168 hours, or 604,800,000 ms.
  const std::chrono::milliseconds validity = std::chrono::hours(24) * validityDays_;
  // Only an email invitation carries the name and the address, and only a code carries the number
  // of uses. What the calls return is ignored; the page follows the outcome through the cubit's
  // state.
  if (method_ == WorkspaceInviteMethod::email) {
    (void)cubit_.createEmailInvite(name_->text().trimmed(), email_->text().trimmed(), selected_, validity);
  } else {
    (void)cubit_.createCodeInvite(maxUses_, selected_, validity);
  }
}

// Empties the two fields that belong to one person but keeps the method, permissions, validity and
// uses for the next invitation. The form comes back once the state no longer carries the generated
// invitation.
void WorkspaceInvitePage::inviteAnother() {
  email_->clear();
  name_->clear();
  cubit_.clearGeneratedInvite();
}

void WorkspaceInvitePage::cancelGenerated() {
  const std::optional<WorkspaceInvite> invite = cubit_.state().generatedInvite;
  if (!invite) return;
  const AppLocalizations& l10n = AppLocalizations::of(this);
  QPointer<WorkspaceInvitePage> self(this);
  // Copied before the question is asked, so a yes revokes the invitation the user was asked about,
  // even if the cubit's state holds another one by the time the answer arrives.
  const QString id = invite->id;
  invitePageAfter(this,
                  confirmSecretaryAction(this, l10n.pick(u"إلغاء هذه الدعوة؟", u"Cancel this invite?"),
                                         l10n.pick(u"لن يستطيع أحد الانضمام بها بعد الإلغاء.",
                                                   u"Nobody can join with it once it's cancelled."),
                                         l10n.pick(u"إلغاء الدعوة", u"Cancel invite")),
                  [self, id](const QFuture<bool>& yes) {
                    if (!self || !yes.result()) return;
                    (void)self->cubit_.revokeInvite(id);
                  });
}

void WorkspaceInvitePage::copyCode() {
  const std::optional<WorkspaceInvite> invite = cubit_.state().generatedInvite;
  // An invitation without a code leaves the clipboard alone and shows no message; shareInvite()
  // keeps to the same rule.
  if (!invite || !invite->inviteCode) return;
  QGuiApplication::clipboard()->setText(*invite->inviteCode);
  showSecretarySnack(this, AppLocalizations::of(this).pick(u"تم نسخ كود الدعوة", u"Invite code copied"));
}

void WorkspaceInvitePage::shareInvite() {
  const std::optional<WorkspaceInvite> invite = cubit_.state().generatedInvite;
  if (!invite || !invite->inviteCode) return;
  WhatsAppHelper::shareText(this, shareTextFor(*invite->inviteCode));
}

// Brings the text-dependent widgets up to date without building anything. Each pointer may be
// null: the form view sets them, and the email error exists only for the email method.
void WorkspaceInvitePage::refreshLive() {
  if (hero_) hero_->setTitle(heroTitle());
  if (status_) status_->setText(saveStatus());
  if (emailError_) emailError_->setVisible(!email_->text().trimmed().isEmpty() && !emailValid());
  if (create_) create_->setEnabled(canSubmit() && !cubit_.state().isSubmitting);
}

// Replaces the whole view from the cubit's state and the page's choices. The order matters: the
// focus is noted, the fields are taken back, and only then is the old content given up. The new
// view is built after that and the focus restored.
void WorkspaceInvitePage::rebuild() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const WorkspaceTeamState& state = cubit_.state();
  // Has to be read before the fields are hidden, because hiding a focused widget takes its focus
  // away.
  QWidget* focused = focusWidget();
  // The two fields outlive the rebuilt views.
  email_->setParent(this);
  name_->setParent(this);
  email_->hide();
  name_->hide();
  // By now the fields are children of the page again. Had they stayed inside the old content, its
  // deletion would have destroyed them with it. Deferring the deletion also matters, as the tap
  // that led here may come from a tile or chip in that content.
  if (content_) {
    outer_->removeWidget(content_);
    content_->hide();
    content_->deleteLater();
  }
  // These point into the content just given up. Clearing them lets refreshLive() skip whatever the
  // next view doesn't create.
  hero_ = nullptr;
  status_ = nullptr;
  emailError_ = nullptr;
  create_ = nullptr;
  QString next;
  // Loading counts only while there is no context, so a later reload doesn't replace the form. It
  // is tested before canManageMembers() so that the first load doesn't show the not-owner text,
  // and that test in turn goes before the two views that offer actions.
  if (state.isLoading && !state.context) {
    next = QStringLiteral("loading");
  } else if (!cubit_.canManageMembers()) {
    next = QStringLiteral("notOwner");
  } else if (state.generatedInvite) {
    next = QStringLiteral("ready");
  } else {
    next = QStringLiteral("form");
  }
  mode_ = next;
  // There may be no enclosing full page, for instance during the constructor's first build, when
  // the widget can still be without a parent. The bar's title is then left to whoever opens the
  // page.
  if (auto* page = WorkspaceFullPage::enclosing(this)) {
    page->bar()->setTitle(next == u"ready" ? l10n.pick(u"الدعوة جاهزة", u"Invite ready")
                                           : l10n.pick(u"دعوة مساعد", u"Assistant invitation"));
  }
  if (next == u"loading" || next == u"notOwner") {
    content_ = new QWidget(this);
    auto* centre = new QVBoxLayout(content_);
    centre->addStretch(1);
    auto* text = inviteText(next == u"loading" ? QStringLiteral("…")
                                               : l10n.pick(u"مالك مساحة العمل فقط يمكنه إنشاء الدعوات.",
                                                           u"Only the workspace owner can create invitations."),
                            content_, 15, QFont::Normal, &AppColorScheme::onSurfaceVariant);
    text->setObjectName(QStringLiteral("InviteCentredText"));
    text->setHorizontalAlignment(Qt::AlignHCenter);
    centre->addWidget(text);
    centre->addStretch(1);
  } else if (next == u"ready") {
    content_ = buildReady(this);
  } else {
    content_ = buildForm(this);
  }
  outer_->addWidget(content_);
  // Gives the focus back to the field that had it, so a state event in the middle of typing
  // doesn't interrupt the user.
  if (focused == email_ || focused == name_) focused->setFocus();
  // Has to come last: buildForm() creates the email error and the create button without settling
  // whether they are visible or enabled.
  refreshLive();
}

// Builds the four steps and the save bar, and sets hero_, status_, create_ and, for email,
// emailError_. A tap on a method, preset, validity or uses control calls a page method that stores
// the choice and rebuilds. The marks on tiles and chips are therefore worked out afresh here and
// not changed on the widgets.
QWidget* WorkspaceInvitePage::buildForm(QWidget* parent) {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const WorkspaceTeamState& state = cubit_.state();
  const bool email = method_ == WorkspaceInviteMethod::email;
  auto* frame = new QWidget(parent);
  auto* frameColumn = new QVBoxLayout(frame);
  frameColumn->setContentsMargins(0, 0, 0, 0);
  frameColumn->setSpacing(0);
  auto* page = new SecretaryPage({}, 24, frame);
  frameColumn->addWidget(page, 1);
  QVBoxLayout* column = page->column();
  QWidget* host = page->content();
  QPointer<WorkspaceInvitePage> self(this);

  FormHeroCard::Config hero;
  hero.glyph = email ? QuorviGlyph::send : QuorviGlyph::qr;
  hero.title = heroTitle();
  hero.subtitle = email ? l10n.pick(u"تُفعَّل تلقائيًا عندما يسجّل بنفس البريد", u"Activates when they sign in with this email")
                        : l10n.pick(u"كود قصير يكتبه في شاشة الانضمام", u"A short code they enter to join");
  hero.pills << roleSummary(l10n, selected_) << inviteDaysText(l10n, validityDays_);
  // A limit on uses applies to codes only, so an email invitation doesn't show one.
  if (!email) hero.pills << inviteUsesText(l10n, maxUses_);
  hero_ = new FormHeroCard(hero, host);
  hero_->setObjectName(QStringLiteral("InviteHero"));
  column->addWidget(hero_);

  // The error's own text isn't shown; its presence brings up the general not-saved message.
  if (state.error) {
    auto* error = new StyledText(workspaceNotSavedText(this),
                                 themetext::font(&AppTextTheme::bodyMedium, 14, QFont::DemiBold),
                                 themetext::color(&AppColorScheme::error), host);
    error->setObjectName(QStringLiteral("InviteError"));
    error->setMaxLines(0);
    column->addWidget(error);
  }

  // Step 1: how.
  QList<QWidget*> methodTiles;
  for (int i = 0; i < 2; ++i) {
    FormChoiceTile::Config c;
    const bool isCode = i == 0;
    c.glyph = isCode ? QuorviGlyph::qr : QuorviGlyph::send;
    c.title = isCode ? l10n.pick(u"كود دعوة", u"Invite code") : l10n.pick(u"البريد الإلكتروني", u"Email");
    c.subtitle = isCode ? l10n.pick(u"كود قصير يكتبه في شاشة الانضمام", u"A short code they enter to join")
                        : l10n.pick(u"تُفعَّل تلقائيًا عندما يسجّل بنفس البريد",
                                    u"Activates when they sign in with this email");
    // Marks the tile of the current method. With email chosen, the code tile compares true with
    // true and stays unmarked, while the email tile compares false with true and is marked.
    c.selected = isCode != email;
    c.onTap = [self, isCode] {
      if (self) self->setMethod(isCode ? WorkspaceInviteMethod::code : WorkspaceInviteMethod::email);
    };
    auto* tile = new FormChoiceTile(c);
    tile->setObjectName(isCode ? QStringLiteral("InviteMethodCode") : QStringLiteral("InviteMethodEmail"));
    methodTiles << tile;
  }
  FormStepCard::Config step1;
  step1.step = 1;
  step1.glyph = QuorviGlyph::link;
  step1.title = l10n.pick(u"طريقة الدعوة", u"How to invite");
  // One of the two methods is set from the start, so this step has nothing left to fill in.
  step1.done = true;
  step1.child = new FormChoiceGrid(methodTiles, 2, 200);
  column->addWidget(new FormStepCard(step1, host));

  // Step 2: who.
  auto* who = new QWidget();
  auto* whoColumn = new QVBoxLayout(who);
  whoColumn->setContentsMargins(0, 0, 0, 0);
  if (email) {
    whoColumn->addWidget(new FormFieldLabel(l10n.pick(u"بريد المساعد الإلكتروني", u"Assistant email"), who));
    // Moves the long-lived field into this view. Qt leaves a widget hidden after setParent(), so
    // show() has to follow; the name field below needs the same pair of calls.
    email_->setParent(who);
    email_->show();
    whoColumn->addWidget(email_);
    emailError_ = new StyledText(l10n.pick(u"اكتب بريدًا إلكترونيًا صحيحًا", u"Enter a valid email address"),
                                 themetext::font(&AppTextTheme::bodySmall, 12.5),
                                 themetext::color(&AppColorScheme::error), who);
    emailError_->setObjectName(QStringLiteral("InviteEmailError"));
    whoColumn->addWidget(emailError_);
    whoColumn->addWidget(new FormFieldLabel(l10n.pick(u"الاسم الظاهر (اختياري)", u"Display name (optional)"), who));
    name_->setParent(who);
    name_->show();
    whoColumn->addWidget(name_);
  } else {
    auto* line = new QHBoxLayout();
    line->addWidget(new QuorviIcon(QuorviGlyph::info, 20, std::nullopt, {}, who), 0, Qt::AlignTop);
    line->addWidget(inviteText(l10n.pick(u"لا تحتاج بيانات: أي شخص معه الكود يرسل طلب انضمام، وأنت توافق عليه.",
                                         u"Nothing needed: whoever has the code sends a join request for you to "
                                         u"approve."),
                               who, 13.5, QFont::Normal, &AppColorScheme::onSurfaceVariant),
                    1);
    whoColumn->addLayout(line);
  }
  FormStepCard::Config step2;
  step2.step = 2;
  step2.glyph = QuorviGlyph::idCard;
  step2.title = l10n.pick(u"بيانات المساعد", u"Who is it for");
  // A code isn't addressed to anyone, so there is nothing to fill in and the step counts as done.
  step2.done = !email || emailValid();
  step2.child = who;
  column->addWidget(new FormStepCard(step2, host));

  // Step 3: role.
  auto* role = new QWidget();
  auto* roleColumn = new QVBoxLayout(role);
  roleColumn->setContentsMargins(0, 0, 0, 0);
  // The marked tile is derived from the permissions and not remembered from the last tap, so it
  // also follows the stored defaults and the detailed editor. When no preset matches, the empty
  // optional equals none of the four and no tile is marked.
  const std::optional<SecretaryRolePreset> matched = secretary_role_preset::match(selected_, grantable_);
  QList<QWidget*> presetTiles;
  for (int i = 0; i < 4; ++i) {
    FormChoiceTile::Config c;
    c.glyph = secretaryPresetTiles()[i].glyph;
    c.title = SecretaryRolePresetLabel::label(secretaryPresetTiles()[i].preset, l10n);
    c.subtitle = l10n.pick(secretaryPresetTiles()[i].subtitleAr, secretaryPresetTiles()[i].subtitleEn);
    c.selected = matched == secretaryPresetTiles()[i].preset;
    // The captured index is the one choosePreset() looks up, so both must go by the order of the
    // same table.
    c.onTap = [self, i] {
      if (self) self->choosePreset(i);
    };
    auto* tile = new FormChoiceTile(c);
    tile->setObjectName(QStringLiteral("InvitePreset%1").arg(i));
    presetTiles << tile;
  }
  roleColumn->addWidget(new FormChoiceGrid(presetTiles, 2, 150, role));
  roleColumn->addWidget(
      new SecretaryPermissionMeter(int(selected_.size()), int(grantable_.size()), roleSummary(l10n, selected_), role));
  auto* tune = new AppButton(l10n.pick(u"تعديل الصلاحيات بالتفصيل", u"Fine-tune permissions"),
                             AppButtonVariant::outlined, AppButtonSize::md, role);
  tune->setObjectName(QStringLiteral("InviteFineTune"));
  tune->setButtonIcon(MaterialIcon{0xe3c9, MaterialIconStyle::rounded});
  tune->setOnPressed([self] {
    if (self) self->fineTune();
  });
  roleColumn->addWidget(tune);
  FormStepCard::Config step3;
  step3.step = 3;
  step3.glyph = QuorviGlyph::shield;
  step3.title = l10n.pick(u"الدور والصلاحيات", u"Role and permissions");
  step3.subtitle = l10n.pick(u"اختر الأقرب لعمله ثم عدّل ما تريد بالأسفل.", u"Pick the closest match, then fine-tune below.");
  step3.done = !selected_.isEmpty();
  step3.child = role;
  column->addWidget(new FormStepCard(step3, host));

  // Step 4: validity.
  auto* valid = new QWidget();
  auto* validColumn = new QVBoxLayout(valid);
  validColumn->setContentsMargins(0, 0, 0, 0);
  validColumn->addWidget(new FormFieldLabel(l10n.pick(u"تنتهي الدعوة بعد", u"Invite expires after"), valid));
  auto* days = new QHBoxLayout();
  // The stored default needn't be one of these four. With 14 days, say, no chip is marked, yet 14
  // stays in force, shows in the hero's pill and is what submit() uses.
  for (int d : {1, 3, 7, 30}) {
    AppButton* chip = inviteChip(inviteDaysText(l10n, d), d == validityDays_, [self, d] {
      if (self) self->chooseValidity(d);
    }, valid);
    chip->setObjectName(QStringLiteral("InviteDays%1").arg(d));
    days->addWidget(chip);
  }
  days->addStretch(1);
  validColumn->addLayout(days);
  // The uses row is left out for email, and maxUses_ keeps its value until the method is a code
  // again.
  if (!email) {
    validColumn->addWidget(new FormFieldLabel(l10n.pick(u"يمكن استخدام الكود", u"Code can be used"), valid));
    auto* uses = new QHBoxLayout();
    for (int u : {1, 3, 5, 10}) {
      AppButton* chip = inviteChip(inviteUsesText(l10n, u), u == maxUses_, [self, u] {
        if (self) self->chooseUses(u);
      }, valid);
      chip->setObjectName(QStringLiteral("InviteUses%1").arg(u));
      uses->addWidget(chip);
    }
    uses->addStretch(1);
    validColumn->addLayout(uses);
    validColumn->addWidget(inviteText(l10n.pick(u"كل من يستخدم الكود يحتاج موافقتك قبل أن يبدأ.",
                                                u"Everyone who uses the code still needs your approval."),
                                      valid, 12.5, QFont::Normal, &AppColorScheme::onSurfaceVariant));
  }
  FormStepCard::Config step4;
  step4.step = 4;
  step4.glyph = QuorviGlyph::history;
  step4.title = l10n.pick(u"مدة الدعوة", u"Invite validity");
  step4.done = true;
  step4.child = valid;
  column->addWidget(new FormStepCard(step4, host));
  column->addStretch(1);

  auto* saveBox = new QWidget();
  auto* saveColumn = new QVBoxLayout(saveBox);
  saveColumn->setContentsMargins(0, 0, 0, 0);
  status_ = inviteText(saveStatus(), saveBox, 13, QFont::DemiBold, &AppColorScheme::onSurfaceVariant, 1);
  status_->setObjectName(QStringLiteral("InviteSaveStatus"));
  status_->setHorizontalAlignment(Qt::AlignHCenter);
  saveColumn->addWidget(status_);
  create_ = new AppButton(l10n.pick(u"إنشاء الدعوة", u"Create invite"), AppButtonVariant::primary, AppButtonSize::lg,
                          saveBox);
  create_->setObjectName(QStringLiteral("InviteCreate"));
  create_->setButtonIcon(secretaryicons::personAdd);
  create_->setFullWidth(true);
  // Taken from the state at each rebuild, so the button shows the submission as under way only
  // while the cubit says so.
  create_->setLoading(state.isSubmitting);
  create_->setOnPressed([self] {
    if (self) self->submit();
  });
  saveColumn->addWidget(create_);
  // Added to the frame and not to the page's column, so the bar sits beneath the steps and isn't
  // part of them.
  frameColumn->addWidget(new FormSaveBar(saveBox, {}, frame));
  return frame;
}

QWidget* WorkspaceInvitePage::buildReady(QWidget* parent) {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const WorkspaceTeamState& state = cubit_.state();
  // Dereferenced without a check, because rebuild() calls this only when the state carries an
  // invitation. The copy keeps the view's data steady while it is built.
  const WorkspaceInvite invite = *state.generatedInvite;
  const bool code = invite.invitationType == WorkspaceInvitationType::code;
  // The code box and its copy and share buttons need a non-empty code as well as the code type.
  // The type alone decides the explanation above and the uses pill below.
  const bool hasCode = code && invite.inviteCode && !invite.inviteCode->isEmpty();
  auto* page = new SecretaryPage({}, 24, parent);
  page->setObjectName(QStringLiteral("InviteReady"));
  QVBoxLayout* column = page->column();
  QWidget* host = page->content();
  QPointer<WorkspaceInvitePage> self(this);
  column->addWidget(new QuorviIllustration(QuorviScene::success, 180, host), 0, Qt::AlignHCenter);
  auto* heading = inviteText(l10n.pick(u"الدعوة جاهزة", u"Invite ready"), host, 22, QFont::ExtraBold,
                             &AppColorScheme::onSurface);
  heading->setHorizontalAlignment(Qt::AlignHCenter);
  column->addWidget(heading);
  auto* explain = inviteText(
      code ? l10n.pick(u"أرسل الكود للمساعد. يكتبه بعد تسجيل الدخول من «لدي دعوة كمساعد»، ثم يظهر طلبه هنا لتوافق عليه.",
                       u"Send the code to your assistant. They enter it after signing in via \"I have an assistant "
                       u"invite\", then their request shows up here for you to approve.")
           : l10n.pick(u"الدعوة جاهزة، وستُفعّل تلقائيًا عند تسجيل المساعد بنفس البريد الإلكتروني الموثق.",
                       u"The email invitation is ready. It will activate automatically when the assistant signs in "
                       u"with the same verified email."),
      host, 14, QFont::Normal, &AppColorScheme::onSurfaceVariant);
  explain->setObjectName(QStringLiteral("InviteReadyExplanation"));
  explain->setHorizontalAlignment(Qt::AlignHCenter);
  column->addWidget(explain);
  auto* card = new SecretaryCard(host);
  if (hasCode) {
    card->column()->addWidget(inviteText(l10n.pick(u"كود الدعوة", u"Invite code"), card, 13, QFont::DemiBold,
                                         &AppColorScheme::onSurfaceVariant));
    auto* codeBox = new SecretaryCard(card, QMargins(12, 10, 12, 10));
    QColor tint = AppTheme::current().scheme.primary;
    tint.setAlphaF(0.06f);
    QColor edge = AppTheme::current().scheme.primary;
    edge.setAlphaF(0.3f);
    codeBox->setBackgroundColor(themetext::flatten(tint, AppTheme::current().scheme.surface));
    codeBox->setBorderColor(edge);
    auto* codeText = new StyledText(*invite.inviteCode, [] {
      QFont f = themetext::roleFont(&AppTextTheme::headlineMedium, 28, QFont::Black);
      f.setLetterSpacing(QFont::AbsoluteSpacing, 4);
      return f;
    }, themetext::color(&AppColorScheme::primary), codeBox);
    codeText->setObjectName(QStringLiteral("InviteReadyCode"));
    // Keeps the code's characters in the order they have to be typed, also when the interface runs
    // from right to left.
    codeText->setForceLeftToRight(true);
    codeText->setHorizontalAlignment(Qt::AlignHCenter);
    codeBox->column()->addWidget(codeText);
    card->column()->addWidget(codeBox);
    auto* buttons = new QHBoxLayout();
    auto* copy = new AppButton(l10n.pick(u"نسخ الكود", u"Copy code"), AppButtonVariant::outlined, AppButtonSize::md, card);
    copy->setObjectName(QStringLiteral("InviteReadyCopy"));
    copy->setButtonIcon(secretaryicons::copy);
    copy->setFullWidth(true);
    copy->setOnPressed([self] {
      if (self) self->copyCode();
    });
    auto* share = new AppButton(l10n.pick(u"مشاركة الدعوة", u"Share invite"), AppButtonVariant::primary,
                                AppButtonSize::md, card);
    share->setObjectName(QStringLiteral("InviteReadyShare"));
    share->setButtonIcon(secretaryicons::share);
    share->setFullWidth(true);
    share->setOnPressed([self] {
      if (self) self->shareInvite();
    });
    buttons->addWidget(copy, 1);
    buttons->addWidget(share, 1);
    card->column()->addLayout(buttons);
  } else {
    auto* line = new QHBoxLayout();
    line->addWidget(new QuorviIcon(QuorviGlyph::send, 22, std::nullopt, {}, card));
    auto* to = inviteText(l10n.pick(u"دعوة بالبريد إلى ", u"Email invitation for ") +
                              invite.invitedEmailNormalized.value_or(QString()),
                          card, 14, QFont::DemiBold, &AppColorScheme::onSurface);
    to->setObjectName(QStringLiteral("InviteReadyEmail"));
    line->addWidget(to, 1);
    card->column()->addLayout(line);
  }
  card->column()->addWidget(new SecretaryDivider(card));
  auto* pills = new QHBoxLayout();
  pills->addStretch(1);
  pills->addWidget(new SecretaryPill(roleSummary(l10n, invite.permissions), themetext::color(&AppColorScheme::primary), false, card));
  // The remaining time is worked out when the view is built and handed over as plain text, so it
  // changes with the next rebuild and doesn't count down by itself.
  auto* expires = new SecretaryPill(l10n.pick(u"تنتهي بعد ", u"Expires in ") +
                                        secretaryTimeLeft(l10n, invite.expiresAt),
                                    QColor::fromRgba(kSecretaryAmber), false, card);
  expires->setObjectName(QStringLiteral("InviteReadyExpires"));
  pills->addWidget(expires);
  if (code) {
    pills->addWidget(new SecretaryPill(inviteUsesText(l10n, invite.maxUses), themetext::color(&AppColorScheme::onSurfaceVariant),
                                       false, card));
  }
  pills->addStretch(1);
  card->column()->addLayout(pills);
  column->addWidget(card);
  auto* done = new AppButton(l10n.pick(u"تم", u"Done"), AppButtonVariant::primary, AppButtonSize::lg, host);
  done->setObjectName(QStringLiteral("InviteReadyDone"));
  done->setFullWidth(true);
  done->setOnPressed([self] {
    if (!self) return;
    // A callback given to the constructor replaces the usual way out, which is to pop the
    // enclosing full page. With neither of the two the button does nothing.
    if (self->onDone_) {
      self->onDone_();
    } else if (auto* page = WorkspaceFullPage::enclosing(self)) {
      page->pop();
    }
  });
  column->addWidget(done);
  auto* another = new AppButton(l10n.pick(u"دعوة مساعد آخر", u"Invite someone else"), AppButtonVariant::text,
                                AppButtonSize::md, host);
  another->setObjectName(QStringLiteral("InviteReadyAnother"));
  another->setOnPressed([self] {
    if (self) self->inviteAnother();
  });
  column->addWidget(another, 0, Qt::AlignHCenter);
  auto* cancel = new AppButton(l10n.pick(u"إلغاء الدعوة", u"Cancel invite"), AppButtonVariant::danger,
                               AppButtonSize::md, host);
  cancel->setObjectName(QStringLiteral("InviteReadyCancel"));
  // While the cubit is busy, for instance with a revocation, the button gets no handler and is
  // disabled too, so a second cancellation can't start from here. The rebuild after the next state
  // event makes a fresh button.
  if (!state.isSubmitting) {
    cancel->setOnPressed([self] {
      if (self) self->cancelGenerated();
    });
  }
  cancel->setEnabled(!state.isSubmitting);
  column->addWidget(cancel, 0, Qt::AlignHCenter);
  column->addStretch(1);
  return page;
}

void openWorkspaceInvitePage(QWidget* context, WorkspaceTeamCubit& cubit) {
  // Has to come before the page is made. The cubit is shared with the caller, and an invitation
  // left over in its state would open the page on the ready view instead of an empty form.
  cubit.clearGeneratedInvite();
  auto* body = new WorkspaceInvitePage(cubit, WorkspaceInviteMethod::code);
  // The body is given no parent and no onDone callback, so its done button falls back to popping
  // the full page it is pushed in.
  WorkspaceFullPage::push(context, AppLocalizations::of(context).pick(u"دعوة مساعد", u"Assistant invitation"), body);
}

}  // namespace quorvi
