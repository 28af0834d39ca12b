/*
 * Builds an assistant's home view from the session's current context: a waiting mark while there
 * is none, otherwise the workspace's card, then either the students tile or a no-access notice,
 * and a logout button. The constructor takes the given session or looks one up, then ties
 * rebuild() to context changes and to the account scope's revision. A rebuild throws the previous
 * content away and makes a new widget in the same outer layout, so nothing in the content is
 * updated in place. The branch taken is recorded in mode_.
 */
#include "features/workspace/presentation/pages/assistant_home_screen.h"

#include "core/access/permission_service.h"
#include "core/access/workspace_session_service.h"
#include "core/di/injection_container.h"
#include "core/di/revision_notifier.h"
#include "core/di/service_locator.h"
#include "core/theme/app_theme.h"
#include "core/widgets/cards/theme_text.h"
#include "features/settings/presentation/logout_button.h"
#include "features/workspace/presentation/widgets/secretary_kit.h"
#include "l10n/app_localizations.h"
#include "core/widgets/buttons/app_back_button.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// Answers null when no account uid is live, when the service isn't registered, or when fetching it
// throws a std::exception. The screen can be built without a session and then shows its waiting
// mark, so the constructor needs no error path of its own.
WorkspaceSessionService* assistantHomeSession() {
  if (!liveAccountUid()) return nullptr;
  ServiceLocator& locator = sl();
  if (!locator.isRegistered<WorkspaceSessionService>()) return nullptr;
  try {
    return &locator.get<WorkspaceSessionService>();
  } catch (const std::exception&) {
    return nullptr;
  }
}

/// The rounded panel in the primary container colour.
class AssistantIdentityCard final : public QWidget {
public:
  AssistantIdentityCard(const QString& workspaceName, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AssistantIdentityCard"));
    const AppLocalizations& l10n = AppLocalizations::of(parent);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(14);
    auto* avatar = new StyledText(QStringLiteral("👤"), themetext::font(&AppTextTheme::titleLarge, 22),
                                  themetext::color(&AppColorScheme::onPrimary), this);
    avatar->setFixedSize(52, 52);
    avatar->setHorizontalAlignment(Qt::AlignCenter);
    avatar->setObjectName(QStringLiteral("AssistantAvatar"));
    // Kept because paintEvent() draws the disc behind the avatar from this label's geometry. The
    // fixed 52 by 52 size is what makes that ellipse a circle.
    avatar_ = avatar;
    row->addWidget(avatar);
    auto* texts = new QVBoxLayout();
    auto* name = new StyledText(workspaceName, themetext::font(&AppTextTheme::titleMedium, 17, QFont::Bold),
                                themetext::color(&AppColorScheme::onSurface), this);
    name->setObjectName(QStringLiteral("AssistantWorkspaceName"));
    name->setMaxLines(1);
    texts->addWidget(name);
    texts->addWidget(new StyledText(l10n.pick(u"مساعد", u"Assistant"),
                                    themetext::font(&AppTextTheme::bodyMedium, 14, QFont::DemiBold),
                                    themetext::color(&AppColorScheme::primary), this));
    auto* line = new StyledText(l10n.pick(u"أنت تعمل داخل مساحة عمل معلم آخر",
                                          u"You are working inside another teacher's Workspace"),
                                themetext::font(&AppTextTheme::bodySmall, 13),
                                themetext::color(&AppColorScheme::onSurfaceVariant), this);
    line->setMaxLines(0);
    texts->addWidget(line);
    row->addLayout(texts, 1);
  }

protected:
  // Qt paints a parent before its children, so the panel and the disc end up beneath the labels.
  // The colours are read from the current theme at each paint, so a repaint is enough to pick up a
  // new scheme.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppColorScheme& scheme = AppTheme::current().scheme;
    QColor panel = scheme.primaryContainer;
    panel.setAlphaF(0.4f);
    p.setPen(Qt::NoPen);
    p.setBrush(panel);
    p.drawRoundedRect(QRectF(rect()), 20, 20);
    p.setBrush(scheme.primary);
    // The label is a direct child of the card, so its geometry is already in the card's
    // coordinates and needs no mapping.
    p.drawEllipse(QRectF(avatar_->geometry()));
  }

private:
  QWidget* avatar_ = nullptr;
};

}  // namespace

AssistantHomeScreen::AssistantHomeScreen(std::function<void(const QString&)> go, QWidget* parent,
                                         WorkspaceSessionService* session)
    : WorkspaceScreen(parent), go_(std::move(go)) {
  setObjectName(QStringLiteral("AssistantHomeScreen"));
  // A session passed in wins over the lookup, which is done once, here. session_ is a QPointer:
  // once the service is destroyed it reads as null, and the next rebuild shows the waiting mark.
  session_ = session ? session : assistantHomeSession();
  outer_ = new QVBoxLayout(this);
  outer_->setContentsMargins(0, 0, 0, 0);
  outer_->setSpacing(0);
  if (session_) connect(session_, &WorkspaceSessionService::contextChanged, this, [this] { rebuild(); });
  // Both connections use the screen as their context object, so Qt drops them when the screen
  // goes. They cover later changes only; the first view comes from the direct call below.
  connect(&accountScopeRevision(), &RevisionNotifier::changed, this, [this] { rebuild(); });
  rebuild();
}

void AssistantHomeScreen::rebuild() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const std::optional<WorkspaceContext> context = session_ ? session_->currentContext() : std::nullopt;
  // The old content leaves the layout and is hidden at once, but its destruction waits for the
  // event loop. A rebuild set off from a handler of one of the old widgets therefore doesn't
  // delete that widget while its handler is still running.
  if (content_) {
    outer_->removeWidget(content_);
    content_->hide();
    content_->deleteLater();
  }
  content_ = new QWidget(this);
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // A missing session and a session without a context end up here alike. The two equal stretches
  // centre the mark vertically, and the early return means this view has no logout button.
  if (!context) {
    mode_ = QStringLiteral("waiting");
    auto* busy = new StyledText(QStringLiteral("…"), themetext::font(&AppTextTheme::titleLarge, 24, QFont::Bold),
                                themetext::color(&AppColorScheme::primary), content_);
    busy->setHorizontalAlignment(Qt::AlignHCenter);
    column->addStretch(1);
    column->addWidget(busy);
    column->addStretch(1);
    outer_->addWidget(content_);
    return;
  }
  column->addWidget(new WorkspaceScreenBar(context->workspaceName, {}, content_));
  auto* page = new SecretaryPage({}, 24, content_);
  column->addWidget(page, 1);
  page->column()->addWidget(new AssistantIdentityCard(context->workspaceName, page->content()));
  // The answer for viewStudents alone picks the mode; no other permission in the context is looked
  // at here.
  const bool students = PermissionService().can(*context, WorkspacePermission::viewStudents);
  mode_ = students ? QStringLiteral("students") : QStringLiteral("noAccess");
  if (students) {
    auto* tile = new SecretaryCard(page->content());
    tile->setObjectName(QStringLiteral("AssistantStudentsTile"));
    auto* chevron = new StyledText(forwardChevronText(l10n.layoutDirection()),
                                   themetext::font(&AppTextTheme::titleLarge, 20),
                                   themetext::color(&AppColorScheme::onSurfaceVariant));
    tile->column()->addWidget(new SecretaryRow(l10n.pick(u"الطلاب", u"Students"), QuorviGlyph::students, {}, chevron, {},
                                               std::nullopt, tile));
    // The handler holds its own copy of the callback instead of the screen's pointer, so it relies
    // on no member of the screen. With an empty callback a tap does nothing.
    auto go = go_;
    tile->setOnTap([go] {
      if (go) go(QStringLiteral("/students"));
    });
    page->column()->addWidget(tile);
  } else {
    auto* none = new SecretaryCard(page->content(), QMargins(20, 20, 20, 20));
    none->setObjectName(QStringLiteral("AssistantNoAccess"));
    none->setBackgroundColor(QColor(Qt::transparent));
    none->column()->addWidget(new QuorviIcon(QuorviGlyph::lock, 48, std::nullopt, {}, none), 0, Qt::AlignHCenter);
    auto* title = new StyledText(l10n.pick(u"لا توجد صلاحيات بعد", u"No access yet"),
                                 themetext::font(&AppTextTheme::titleMedium, 17, QFont::Bold),
                                 themetext::color(&AppColorScheme::onSurface), none);
    title->setHorizontalAlignment(Qt::AlignHCenter);
    none->column()->addWidget(title);
    auto* text = new StyledText(l10n.pick(u"لم يمنحك المعلم صلاحية الوصول إلى أي قسم حتى الآن.",
                                          u"Your teacher hasn't granted you access to any section yet."),
                                themetext::font(&AppTextTheme::bodyMedium, 14),
                                themetext::color(&AppColorScheme::onSurfaceVariant), none);
    text->setMaxLines(0);
    text->setHorizontalAlignment(Qt::AlignHCenter);
    none->column()->addWidget(text);
    page->column()->addWidget(none);
  }
  page->column()->addWidget(new LogoutButton(false, LogoutServices::defaults(), page->content()));
  // Takes up the spare height, so the cards and the button stay together at the top.
  page->column()->addStretch(1);
  outer_->addWidget(content_);
}

}  // namespace quorvi
