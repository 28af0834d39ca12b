/*
 * Shows pages as child widgets laid over the whole window of the screen that opened them. `push`
 * places a page, an event filter keeps it at the window's size, and an anchor widget ties its life
 * to the opening screen. The back button, Escape and the loss of the anchor all end in `pop`,
 * which closes a page once.
 */
#include "features/workspace/presentation/pages/workspace_page_frame.h"

#include "core/router/route_navigation.h"
#include "core/theme/app_theme.h"
#include "core/widgets/buttons/app_back_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/cards/theme_text.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace quorvi {

WorkspaceScreenBar::WorkspaceScreenBar(const QString& title, std::function<void()> onBack, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("WorkspaceScreenBar"));
  setFixedHeight(56);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(8, 0, 12, 0);
  row->setSpacing(4);
  // With no callback there is no back button, and the extra 8 pixels add to the left margin of 8,
  // so the title starts 16 pixels in.
  if (onBack) {
    back_ = new AppBackButton(std::move(onBack), this, 24);
    back_->setObjectName(QStringLiteral("WorkspaceBack"));
    setPageBackButton(back_);
    row->addWidget(back_);
  } else {
    row->addSpacing(8);
  }
  title_ = new StyledText(title, themetext::font(&AppTextTheme::titleLarge, 19, QFont::Bold),
                          themetext::color(&AppColorScheme::onSurface), this);
  title_->setObjectName(QStringLiteral("WorkspaceScreenTitle"));
  title_->setMaxLines(1);
  row->addWidget(title_, 1);
  actions_ = new QHBoxLayout();
  actions_->setSpacing(4);
  row->addLayout(actions_);
}

void WorkspaceScreenBar::setTitle(const QString& title) { title_->setText(title); }
QString WorkspaceScreenBar::title() const { return title_->text(); }

// The page becomes a child of the window, not of `context`, so it can cover everything. With a
// null context it has no parent, no anchor and no preset geometry.
WorkspaceFullPage* WorkspaceFullPage::push(QWidget* context, const QString& title, QWidget* body) {
  QWidget* host = context ? context->window() : nullptr;
  auto* page = new WorkspaceFullPage(title, body, host);
  if (host) {
    host->installEventFilter(page);
    page->setGeometry(host->rect());
  }
  // The state holder the page shares belongs to the screen that opened the
  // first of these pages: it goes when that screen goes.
  QWidget* anchor = context;
  // Takes the nearest marked ancestor, or `context` itself if none is marked. Full pages mark
  // themselves, so a page B opened from page A closes after A is destroyed, and A in turn follows
  // its own opener.
  for (QWidget* w = context; w; w = w->parentWidget()) {
    if (w->property(kWorkspaceAnchorProperty).toBool()) {
      anchor = w;
      break;
    }
  }
  if (anchor) connect(anchor, &QObject::destroyed, page, [page] { page->pop(); });
  page->show();
  page->raise();
  // Gives the page keyboard focus so that Escape reaches its key handler.
  page->setFocus();
  return page;
}

WorkspaceFullPage::WorkspaceFullPage(const QString& title, QWidget* body, QWidget* parent)
    : QWidget(parent), body_(body) {
  setObjectName(QStringLiteral("WorkspaceFullPage"));
  setProperty(kWorkspaceAnchorProperty, true);
  setFocusPolicy(Qt::StrongFocus);
  setLayoutDirection(AppLocalizations::of(this).layoutDirection());
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  bar_ = new WorkspaceScreenBar(title, [this] { pop(); }, this);
  column->addWidget(bar_);
  if (body_) {
    body_->setParent(this);
    column->addWidget(body_, 1);
  }
}

WorkspaceFullPage* WorkspaceFullPage::enclosing(const QWidget* widget) {
  for (QObject* o = const_cast<QWidget*>(widget); o; o = o->parent()) {
    if (auto* page = qobject_cast<WorkspaceFullPage*>(o)) return page;
  }
  return nullptr;
}

// Skips pages already popped but not yet deleted. Qt moves a raised widget to the end of its
// parent's children, so the topmost page comes last.
QList<WorkspaceFullPage*> WorkspaceFullPage::openOver(const QWidget* context) {
  QList<WorkspaceFullPage*> pages;
  if (!context || !context->window()) return pages;
  for (QObject* child : context->window()->children()) {
    auto* page = qobject_cast<WorkspaceFullPage*>(child);
    if (page && !page->closing_) pages.append(page);
  }
  return pages;
}

void WorkspaceFullPage::pop() {
  if (closing_) return;
  // Set before `closed()` is emitted, so a handler that calls `pop` again returns early. Deletion
  // is deferred because the call may come from the page's own back button.
  closing_ = true;
  hide();
  Q_EMIT closed();
  deleteLater();
}

// Only observes: the event goes on to the window as usual.
bool WorkspaceFullPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parent() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
  return QWidget::eventFilter(watched, event);
}

void WorkspaceFullPage::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    pop();
    return;
  }
  QWidget::keyPressEvent(event);
}

// Fills the background so the covered screen does not show through.
void WorkspaceFullPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), AppTheme::current().scaffoldBackground);
}

WorkspaceScreen::WorkspaceScreen(QWidget* parent) : QWidget(parent) {}

void WorkspaceScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), AppTheme::current().scaffoldBackground);
}

}  // namespace quorvi
