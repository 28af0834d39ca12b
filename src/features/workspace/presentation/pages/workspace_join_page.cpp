/*
 * Draws either a code entry form or a success view from the join cubit's state, and builds that
 * content anew on each state notice. A press goes to submit(), which hands the code to the cubit;
 * the outcome returns through the subscription and ends in rebuild(). Only the code field lives as
 * long as the page: each rebuild moves it out of the old content and, for the form, into the new,
 * so the typed text survives. Sign-out and navigation are passed in as callbacks, which keeps the
 * page free of the global services that defaultActions() wires up.
 */
#include "features/workspace/presentation/pages/workspace_join_page.h"

#include "core/di/injection_container.h"
#include "core/platform/identity_service.h"
#include "core/platform/platform_services.h"
#include "core/theme/app_theme.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/forms/form_kit.h"
#include "core/widgets/illustrations/quorvi_illustration.h"
#include "features/workspace/presentation/bloc/workspace_join_cubit.h"
#include "l10n/app_localizations.h"

#include <QFutureWatcher>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quorvi {

// Binds the page's callbacks to the real services; only navigation comes from the caller. The
// services are looked up when a callback runs, not when it is made.
WorkspaceJoinPage::Actions WorkspaceJoinPage::defaultActions(std::function<void(const QString&)> go) {
  Actions a;
  a.go = std::move(go);
  // The user scope is disposed of before sign-out starts, and the future returned is that of the
  // sign-out alone.
  a.changeAccount = [] {
    (void)disposeUserScope();
    return identityService().signOut();
  };
  // Turns empty strings into nullopt so the cubit sees "unknown" instead of a blank value. A user
  // with an empty display name and a filled e-mail gives {nullopt, e-mail}; with nobody signed in
  // both are nullopt.
  a.currentUser = []() -> std::pair<std::optional<QString>, std::optional<QString>> {
    const std::optional<IdentityUser> user = identityService().currentUser();
    if (!user) return {};
    return {user->displayName.isEmpty() ? std::nullopt : std::optional<QString>(user->displayName),
            user->email.isEmpty() ? std::nullopt : std::optional<QString>(user->email)};
  };
  return a;
}

// The field and the outer layout must exist before the first rebuild(), which uses both without a
// null check.
WorkspaceJoinPage::WorkspaceJoinPage(WorkspaceJoinCubit& cubit, bool noInvitation, Actions actions, QWidget* parent)
    : WorkspaceScreen(parent), cubit_(cubit), noInvitation_(noInvitation), actions_(std::move(actions)) {
  setObjectName(QStringLiteral("WorkspaceJoinPage"));
  const AppLocalizations& l10n = AppLocalizations::of(this);
  code_ = new QLineEdit(this);
  code_->setObjectName(QStringLiteral("JoinCode"));
  code_->setPlaceholderText(QStringLiteral("QRV-84K2P7"));
  // The code reads left to right even when the rest of the page is laid out for Arabic.
  code_->setLayoutDirection(Qt::LeftToRight);
  // Hints steer an on-screen keyboard only. They do not change the text, so a code typed in lower
  // case reaches the cubit that way.
  code_->setInputMethodHints(Qt::ImhPreferUppercase | Qt::ImhNoPredictiveText);
  // Hidden until rebuild() places it, or it would show loose at the page's top left corner.
  code_->hide();
  outer_ = new QVBoxLayout(this);
  outer_->setContentsMargins(0, 0, 0, 0);
  outer_->setSpacing(0);
  outer_->addWidget(new WorkspaceScreenBar(l10n.pick(u"الانضمام لمساحة عمل", u"Join a workspace"), {}, this));
  // The guarded pointer turns a late notice into a no-op once the page is gone.
  QPointer<WorkspaceJoinPage> self(this);
  listening_ = std::make_unique<Subscription>(cubit_.listen([self](const WorkspaceJoinState&) {
    if (self) self->rebuild();
  }));
  rebuild();
}

// Placed here, where Subscription is a complete type, so the unique_ptr can delete it.
WorkspaceJoinPage::~WorkspaceJoinPage() = default;

// Ignored while an earlier attempt is running, so a second press cannot send the code twice.
// Without a currentUser callback the name and e-mail go out as nullopt.
void WorkspaceJoinPage::submit() {
  if (cubit_.state().isSubmitting) return;
  std::pair<std::optional<QString>, std::optional<QString>> user;
  if (actions_.currentUser) user = actions_.currentUser();
  (void)cubit_.submit(code_->text(), user.first, user.second);
}

// Blocked during a submit, so the account cannot be switched from here while its code is being
// checked. The watcher is a child of the page: if the page closes first, the move to the login
// route does not happen.
void WorkspaceJoinPage::changeAccount() {
  if (cubit_.state().isSubmitting || !actions_.changeAccount) return;
  QPointer<WorkspaceJoinPage> self(this);
  auto* watcher = new QFutureWatcher<void>(this);
  connect(watcher, &QFutureWatcherBase::finished, this, [self, watcher] {
    watcher->deleteLater();
    if (self && self->actions_.go) self->actions_.go(QStringLiteral("/login"));
  });
  // Set after connecting, so that a future that is already finished is still noticed.
  watcher->setFuture(actions_.changeAccount());
}

void WorkspaceJoinPage::rebuild() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const WorkspaceJoinState& state = cubit_.state();
  // Must come before the old content is dropped: the field may be a child of it and would be
  // deleted along with it, leaving code_ dangling.
  code_->setParent(this);
  code_->hide();
  if (content_) {
    outer_->removeWidget(content_);
    content_->hide();
    // Deletion is deferred because this can run inside a button's own press handler: press,
    // submit(), state notice, rebuild(). Deleting at once would destroy the button while its
    // handler is still on the stack.
    content_->deleteLater();
  }
  auto* scroll = new QScrollArea(this);
  // Lets the holder grow to the viewport's height, which gives the stretches above and below the
  // box room to centre it. Taller content scrolls.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->viewport()->setAutoFillBackground(false);
  auto* holder = new QWidget(scroll);
  auto* centre = new QVBoxLayout(holder);
  centre->setContentsMargins(24, 24, 24, 24);
  centre->addStretch(1);
  auto* box = new QWidget(holder);
  box->setMaximumWidth(520);
  auto* inner = new QVBoxLayout(box);
  inner->setSpacing(14);
  auto centred = [box](const QString& text, double size, int weight, QColor AppColorScheme::*color) {
    auto* label = new StyledText(text, themetext::font(&AppTextTheme::bodyLarge, size, weight), themetext::color(color),
                                 box);
    label->setMaxLines(0);
    label->setHorizontalAlignment(Qt::AlignHCenter);
    return label;
  };
  // A context that is present but not active still shows the form.
  if (state.context && state.context->isActive()) {
    mode_ = QStringLiteral("success");
    inner->addWidget(new QuorviIllustration(QuorviScene::success, 200, box), 0, Qt::AlignHCenter);
    inner->addWidget(centred(l10n.pick(u"تم تفعيل الوصول إلى مساحة العمل", u"Workspace access activated"), 19,
                             QFont::Bold, &AppColorScheme::onSurface));
    inner->addWidget(centred(l10n.pick(u"مساعد", u"Assistant"), 15, QFont::DemiBold, &AppColorScheme::primary));
  } else {
    mode_ = QStringLiteral("form");
    inner->addWidget(new QuorviIllustration(QuorviScene::groups, 200, box), 0, Qt::AlignHCenter);
    inner->addWidget(centred(l10n.pick(u"استخدم الكود الذي أرسله لك المدرس.", u"Use the code your teacher shared with you."),
                             17, QFont::Bold, &AppColorScheme::onSurface));
    if (noInvitation_) {
      inner->addWidget(centred(l10n.pick(u"لا توجد دعوة مرتبطة بهذا الحساب", u"No invitation is linked to this account"),
                               14, QFont::Normal, &AppColorScheme::onSurfaceVariant));
    }
    inner->addWidget(new FormFieldLabel(l10n.pick(u"كود الدعوة", u"Invite code"), box));
    code_->setParent(box);
    // setParent() hides a widget, so it has to be shown again after the move.
    code_->show();
    inner->addWidget(code_);
    // The kind of error is not looked at: whatever it is, this one message appears.
    if (state.error) {
      StyledText* error = centred(l10n.pick(u"لا توجد دعوة مرتبطة بهذا الحساب", u"No invitation is linked to this account"),
                                  13.5, QFont::DemiBold, &AppColorScheme::error);
      error->setObjectName(QStringLiteral("JoinError"));
      inner->addWidget(error);
    }
    QPointer<WorkspaceJoinPage> self(this);
    auto* enter = new AppButton(l10n.pick(u"إدخال كود دعوة", u"Enter invite code"), AppButtonVariant::primary,
                                AppButtonSize::lg, box);
    enter->setObjectName(QStringLiteral("JoinSubmit"));
    enter->setFullWidth(true);
    enter->setLoading(state.isSubmitting);
    // A handler is attached only when idle. The buttons are made anew on each state notice, so
    // this choice lasts exactly as long as the state it was made for.
    if (!state.isSubmitting) {
      enter->setOnPressed([self] {
        if (self) self->submit();
      });
    }
    inner->addWidget(enter);
    auto* change = new AppButton(l10n.pick(u"تغيير الحساب", u"Change account"), AppButtonVariant::text,
                                 AppButtonSize::md, box);
    change->setObjectName(QStringLiteral("JoinChangeAccount"));
    if (!state.isSubmitting) {
      change->setOnPressed([self] {
        if (self) self->changeAccount();
      });
    }
    change->setEnabled(!state.isSubmitting);
    inner->addWidget(change, 0, Qt::AlignHCenter);
  }
  centre->addWidget(box, 0, Qt::AlignHCenter);
  centre->addStretch(1);
  scroll->setWidget(holder);
  // Remembered so that the next rebuild can take it out of the layout.
  content_ = scroll;
  outer_->addWidget(content_, 1);
}

}  // namespace quorvi
