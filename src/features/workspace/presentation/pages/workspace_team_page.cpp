/*
 * Shows the team screen as a fixed bar above one body view, which is thrown away and built again
 * each time the cubit emits. rebuild() reads the cubit's state, reduces it to a mode name and lets
 * one helper or content widget build the matching view. Control runs the other way through
 * buttons: they call load() on the cubit, and whatever state it then emits comes back through the
 * subscription into rebuild(). The add button floats outside the layout, so its place and stacking
 * are renewed after every rebuild and resize.
 */
#include "features/workspace/presentation/pages/workspace_team_page.h"

#include "core/widgets/buttons/floating_button.h"
#include "core/theme/app_theme.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/forms/form_kit.h"
#include "core/widgets/illustrations/quorvi_illustration.h"
#include "features/settings/presentation/logout_button.h"
#include "features/workspace/presentation/bloc/workspace_team_cubit.h"
#include "features/workspace/presentation/pages/workspace_owner_team_content.h"
#include "features/workspace/presentation/pages/workspace_team_navigation.h"
#include "features/workspace/presentation/widgets/secretary_kit.h"
#include "features/workspace/presentation/workspace_permission_labels.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// Returns the scroll area and hands back, through inner, the layout that callers fill. That layout
// sits on a width-capped box, which callers reach with inner->parentWidget() to use as parent for
// their widgets. The equal stretches above and below centre short content vertically; taller
// content uses them up and scrolls.
QWidget* teamCentredScroll(QWidget* parent, int maxWidth, QVBoxLayout** inner) {
  auto* scroll = new QScrollArea(parent);
  // Lets the holder grow to the viewport. Without this it would stay at its own size hint, and the
  // two stretches would have no spare height to share.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->viewport()->setAutoFillBackground(false);
  auto* holder = new QWidget(scroll);
  auto* centre = new QVBoxLayout(holder);
  centre->setContentsMargins(24, 24, 24, 24);
  centre->addStretch(1);
  auto* box = new QWidget(holder);
  box->setMaximumWidth(maxWidth);
  *inner = new QVBoxLayout(box);
  (*inner)->setSpacing(14);
  centre->addWidget(box, 0, Qt::AlignHCenter);
  centre->addStretch(1);
  scroll->setWidget(holder);
  return scroll;
}

// Takes the colour as a pointer to a scheme field instead of a finished QColor, so callers name a
// role such as onSurface and themetext::color does the lookup.
StyledText* teamCentredText(const QString& text, QWidget* parent, double size, int weight,
                            QColor AppColorScheme::*color) {
  auto* label = new StyledText(text, themetext::font(&AppTextTheme::bodyLarge, size, weight), themetext::color(color),
                               parent);
  label->setMaxLines(0);
  label->setHorizontalAlignment(Qt::AlignHCenter);
  return label;
}

// Serves both error cases of rebuild(): no context at all, or an error with an empty member list.
QWidget* teamErrorState(WorkspaceTeamCubit& cubit, QWidget* parent) {
  const AppLocalizations& l10n = AppLocalizations::of(parent);
  QVBoxLayout* inner = nullptr;
  QWidget* view = teamCentredScroll(parent, 440, &inner);
  view->setObjectName(QStringLiteral("TeamErrorState"));
  QWidget* box = inner->parentWidget();
  inner->addWidget(new QuorviIllustration(QuorviScene::error, 180, box), 0, Qt::AlignHCenter);
  inner->addWidget(teamCentredText(l10n.pick(u"تعذر تحميل فريق العمل", u"Couldn't load your team"), box, 18,
                                   QFont::Bold, &AppColorScheme::onSurface));
  inner->addWidget(teamCentredText(l10n.pick(u"تحقق من الاتصال بالإنترنت ثم حاول مرة أخرى.",
                                             u"Check your internet connection and try again."),
                                   box, 14, QFont::Normal, &AppColorScheme::onSurfaceVariant));
  auto* retry = new AppButton(l10n.pick(u"إعادة المحاولة", u"Try again"), AppButtonVariant::outlined,
                              AppButtonSize::md, box);
  retry->setObjectName(QStringLiteral("TeamRetry"));
  // The handler keeps a plain pointer, so the cubit must outlive this button. The page's own
  // reference already demands the same.
  WorkspaceTeamCubit* holder = &cubit;
  // The result of load() is dropped because the page's listener redraws the body when the state
  // changes.
  retry->setOnPressed([holder] { (void)holder->load(); });
  inner->addWidget(retry, 0, Qt::AlignHCenter);
  return view;
}

// Shared by the pending, rejected and disabled modes, which differ just in picture and texts. Each
// offers the same two ways on: ask the cubit again, for example after the teacher has approved, or
// log out.
QWidget* teamStatusState(WorkspaceTeamCubit& cubit, QuorviScene scene, const QString& title, const QString& message,
                         QWidget* parent) {
  const AppLocalizations& l10n = AppLocalizations::of(parent);
  QVBoxLayout* inner = nullptr;
  QWidget* view = teamCentredScroll(parent, 420, &inner);
  view->setObjectName(QStringLiteral("TeamStatusState"));
  QWidget* box = inner->parentWidget();
  inner->addWidget(new QuorviIllustration(scene, 190, box), 0, Qt::AlignHCenter);
  StyledText* heading = teamCentredText(title, box, 19, QFont::Bold, &AppColorScheme::onSurface);
  heading->setObjectName(QStringLiteral("TeamStatusTitle"));
  inner->addWidget(heading);
  inner->addWidget(teamCentredText(message, box, 14, QFont::Normal, &AppColorScheme::onSurfaceVariant));
  auto* refresh = new AppButton(l10n.pick(u"تحديث", u"Refresh"), AppButtonVariant::outlined, AppButtonSize::md, box);
  refresh->setObjectName(QStringLiteral("TeamStatusRefresh"));
  refresh->setButtonIcon(secretaryicons::refresh);
  WorkspaceTeamCubit* holder = &cubit;
  refresh->setOnPressed([holder] { (void)holder->load(); });
  inner->addWidget(refresh, 0, Qt::AlignHCenter);
  auto* logout = new LogoutButton(false, LogoutServices::defaults(), box);
  logout->setFixedWidth(240);
  inner->addWidget(logout, 0, Qt::AlignHCenter);
  return view;
}

// A read-only view of what the assistant may do. It goes through everything that can be granted,
// not just what is held, so refused areas are listed as well.
QWidget* teamAssistantAccess(WorkspaceTeamCubit& cubit, const WorkspaceContext& context, QWidget* parent) {
  const AppLocalizations& l10n = AppLocalizations::of(parent);
  WorkspaceTeamCubit* holder = &cubit;
  auto* page = new SecretaryPage([holder] { return holder->load(); }, 24, parent);
  page->setObjectName(QStringLiteral("TeamAssistantAccess"));
  QWidget* host = page->content();
  const WorkspacePermissionSet offered = grantableAssistantPermissions();
  // Keeps the held permissions that are also on offer. Without this filter the count in the hero
  // could exceed its total: with 12 on offer and 7 in the context, 5 of them on offer, it reads "5
  // of 12".
  WorkspacePermissionSet held;
  for (WorkspacePermission p : context.permissions) {
    if (offered.contains(p)) held.insert(p);
  }
  FormHeroCard::Config hero;
  hero.glyph = QuorviGlyph::shield;
  hero.title = l10n.isEnglish() ? QStringLiteral("Your access in %1").arg(context.workspaceName)
                                : QStringLiteral("صلاحياتك في %1").arg(context.workspaceName);
  hero.subtitle = l10n.pick(u"هذه الأقسام التي سمح لك بها المدرس. لتغييرها تواصل معه.",
                            u"These are the areas the teacher opened for you. Ask them to change it.");
  // Chained arg() calls fill the lowest placeholder first, so the held count lands in %1 and the
  // total in %2 in both languages.
  hero.pills << l10n.pick(u"مساعد", u"Assistant") << roleSummary(l10n, held)
             << (l10n.isEnglish() ? QStringLiteral("%1 of %2 permissions").arg(held.size()).arg(offered.size())
                                  : QStringLiteral("%1 من %2 صلاحية").arg(held.size()).arg(offered.size()));
  auto* heroCard = new FormHeroCard(hero, host);
  heroCard->setObjectName(QStringLiteral("AssistantAccessHero"));
  page->column()->addWidget(heroCard);
  const QColor green = QColor::fromRgba(kSecretaryGreen);
  for (WorkspacePermissionModule module : WorkspacePermissionCatalog::modules()) {
    const QList<WorkspacePermission> list = WorkspacePermissionModuleLabel::grantable(module, offered);
    // A module with nothing to grant gets no card, instead of a card with a heading and no rows.
    if (list.isEmpty()) continue;
    auto* card = new SecretaryCard(host);
    auto* head = new QHBoxLayout();
    head->addWidget(new QuorviIcon(WorkspacePermissionModuleLabel::glyph(module), 26, std::nullopt, {}, card));
    head->addWidget(new StyledText(WorkspacePermissionModuleLabel::label(module, l10n),
                                   themetext::font(&AppTextTheme::titleSmall, 15, QFont::Bold),
                                   themetext::color(&AppColorScheme::onSurface), card),
                    1);
    card->column()->addLayout(head);
    for (WorkspacePermission p : list) {
      const bool on = held.contains(p);
      auto* line = new QHBoxLayout();
      // The green is a fixed colour, not a scheme field, so it needs its own lambda. Wrapping it
      // in ColorFn gives both branches of the conditional one type.
      auto* mark = new StyledText(on ? QStringLiteral("✔") : QStringLiteral("−"),
                                  themetext::font(&AppTextTheme::bodyMedium, 15, QFont::Bold),
                                  on ? StyledText::ColorFn([green] { return green; })
                                     : themetext::color(&AppColorScheme::outline),
                                  card);
      line->addWidget(mark);
      line->addWidget(new StyledText(WorkspacePermissionLabel::label(p, l10n),
                                     themetext::font(&AppTextTheme::bodyMedium, 14),
                                     themetext::color(on ? &AppColorScheme::onSurface : &AppColorScheme::onSurfaceVariant),
                                     card),
                      1);
      auto* word = new StyledText(on ? l10n.pick(u"متاح", u"Allowed") : l10n.pick(u"غير متاح", u"Not allowed"),
                                  themetext::font(&AppTextTheme::bodySmall, 13, QFont::DemiBold),
                                  on ? StyledText::ColorFn([green] { return green; })
                                     : themetext::color(&AppColorScheme::outline),
                                  card);
      word->setObjectName(on ? QStringLiteral("AccessAllowed") : QStringLiteral("AccessNotAllowed"));
      line->addWidget(word);
      card->column()->addLayout(line);
    }
    page->column()->addWidget(card);
  }
  // Takes up spare height so that a short list of cards stays at the top.
  page->column()->addStretch(1);
  return page;
}

}  // namespace

// The cubit is kept by reference and must outlive the page. The order below matters: rebuild()
// uses both the column and add_, so it has to come after them.
WorkspaceTeamPage::WorkspaceTeamPage(WorkspaceTeamCubit& cubit, std::function<void()> onBack, QWidget* parent)
    : WorkspaceScreen(parent), cubit_(cubit) {
  setObjectName(QStringLiteral("WorkspaceTeamPage"));
  setProperty(kWorkspaceAnchorProperty, true);
  const AppLocalizations& l10n = AppLocalizations::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new WorkspaceScreenBar(l10n.pick(u"السكرتارية وفريق العمل", u"Team & secretaries"),
                                           std::move(onBack), this));
  // Given the page as parent but not added to the column, which lets it float over the body.
  add_ = new AppButton(l10n.pick(u"إضافة مساعد", u"Add Assistant"), AppButtonVariant::primary, AppButtonSize::lg,
                       this);
  markFloatingButton(add_);
  add_->setObjectName(QStringLiteral("TeamAddAssistant"));
  add_->setButtonIcon(secretaryicons::personAdd);
  // Turns null when the page is destroyed, so a late press or emit is ignored instead of reaching
  // a dead page.
  QPointer<WorkspaceTeamPage> self(this);
  add_->setOnPressed([self] {
    if (self) openWorkspaceInvitePage(self, self->cubit_);
  });
  listening_ = std::make_unique<Subscription>(cubit_.listen([self](const WorkspaceTeamState&) {
    if (self) self->rebuild();
  }));
  // Draws the current state at once, without waiting for the next emit.
  rebuild();
}

// Defined here because the header only forward-declares Subscription, and the unique_ptr needs the
// full type to delete it.
WorkspaceTeamPage::~WorkspaceTeamPage() = default;

// Replaces the whole body on each call, so anything a view keeps to itself, such as its scroll
// position, starts afresh.
void WorkspaceTeamPage::rebuild() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const WorkspaceTeamState& state = cubit_.state();
  QString next;
  // Loading takes over the body only while there is no context. A reload with a known context
  // keeps the present kind of view.
  if (state.isLoading && !state.context) {
    next = QStringLiteral("loading");
  } else if (!state.context || (state.error && state.members.isEmpty())) {
    // An error hides the body only if there are no members to show. An owner with three members
    // and a failed reload stays in "owner".
    next = QStringLiteral("error");
  } else if (state.context->status == WorkspaceMemberStatus::pending) {
    // Status is tested before role, so a pending, rejected or disabled member gets a status view
    // whatever the role.
    next = QStringLiteral("pending");
  } else if (state.context->status == WorkspaceMemberStatus::rejected) {
    next = QStringLiteral("rejected");
  } else if (state.context->status == WorkspaceMemberStatus::disabled) {
    next = QStringLiteral("disabled");
  } else if (state.context->role == WorkspaceRole::owner) {
    next = QStringLiteral("owner");
  } else {
    next = QStringLiteral("assistant");
  }
  mode_ = next;
  QWidget* view = nullptr;
  if (next == u"loading") {
    QVBoxLayout* inner = nullptr;
    view = teamCentredScroll(this, 200, &inner);
    view->setObjectName(QStringLiteral("TeamLoading"));
    inner->addWidget(teamCentredText(QStringLiteral("…"), inner->parentWidget(), 22, QFont::Bold,
                                     &AppColorScheme::primary));
  } else if (next == u"error") {
    view = teamErrorState(cubit_, this);
  } else if (next == u"pending") {
    view = teamStatusState(cubit_, QuorviScene::schedule, l10n.pick(u"تم إرسال طلب الانضمام", u"Join request sent"),
                           l10n.pick(u"بانتظار موافقة المدرس.", u"Waiting for the teacher's approval."), this);
  } else if (next == u"rejected" || next == u"disabled") {
    view = teamStatusState(
        cubit_, QuorviScene::error,
        next == u"rejected" ? l10n.pick(u"مرفوض", u"Rejected") : l10n.pick(u"معطل", u"Disabled"),
        l10n.pick(u"تواصل مع مالك مساحة العمل إذا كنت تعتقد أن هناك خطأ.",
                  u"Contact the workspace owner if you think this is a mistake."),
        this);
  } else if (next == u"owner") {
    view = new WorkspaceOwnerTeamContent(state, cubit_, this);
  } else {
    // The context is present here, because a missing one has already led to "loading" or "error".
    view = teamAssistantAccess(cubit_, *state.context, this);
  }
  // The cast relies on the constructor having installed a QVBoxLayout as the page's layout.
  auto* column = static_cast<QVBoxLayout*>(layout());
  // The old view is hidden now but deleted later, since this may be running inside a press of one
  // of its own buttons, such as retry.
  if (body_) {
    column->removeWidget(body_);
    body_->hide();
    body_->deleteLater();
  }
  body_ = view;
  column->addWidget(body_, 1);
  // Unlike the body, the button also disappears during a reload that keeps the old context.
  add_->setVisible(cubit_.canManageMembers() && !state.isLoading);
  // The new body was created after the button and is therefore stacked above it; placing the
  // button raises it again.
  placeAddButton();
}

// Puts the button 20 pixels from the bottom and from the trailing side. With a 400 by 800 page and
// a 150 by 48 button, x is 230 left to right or 20 right to left, and y is 732.
void WorkspaceTeamPage::placeAddButton() {
  add_->adjustSize();
  const QSize hint = add_->sizeHint();
  const int x = layoutDirection() == Qt::RightToLeft ? 20 : width() - hint.width() - 20;
  add_->setGeometry(x, height() - hint.height() - 20, hint.width(), hint.height());
  add_->raise();
}

// No layout manages the button, so each new size has to move it by hand.
void WorkspaceTeamPage::resizeEvent(QResizeEvent* event) {
  WorkspaceScreen::resizeEvent(event);
  placeAddButton();
}

// F5 reloads like the refresh buttons and stops here; the base class gets the other keys.
void WorkspaceTeamPage::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F5) {
    (void)cubit_.load();
    return;
  }
  WorkspaceScreen::keyPressEvent(event);
}

}  // namespace quorvi
