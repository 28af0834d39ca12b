/*
 * Covers the caller's whole window with a child widget that holds a bar and the given body. push()
 * sizes the page to the window, raises it and gives it the focus, and an event filter on the
 * window then keeps the two the same size. The back button and Escape both end in pop(), which
 * hides the page, emits closed() and deletes it later together with its body.
 */
#include "features/finance/presentation/pages/finance_full_page.h"

#include "core/theme/app_theme.h"
#include "core/widgets/buttons/app_back_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "l10n/app_localizations.h"
#include "l10n/display_language.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace quorvi {

FinanceFullPage* FinanceFullPage::push(QWidget* context, const QString& title, QWidget* body) {
  QWidget* host = context ? context->window() : nullptr;
  auto* page = new FinanceFullPage(title, body, host);
  // Without a context there is no window to cover: the page becomes a top-level window of its own
  // and follows no other size.
  if (host) {
    host->installEventFilter(page);
    page->setGeometry(host->rect());
  }
  page->show();
  page->raise();
  page->setFocus();
  return page;
}

FinanceFullPage::FinanceFullPage(const QString& title, QWidget* body, QWidget* parent) : QWidget(parent), body_(body) {
  setObjectName(QStringLiteral("FinanceFullPage"));
  setAttribute(Qt::WA_StyledBackground, false);
  setFocusPolicy(Qt::StrongFocus);
  followLanguageDirection(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bar = new QWidget(this);
  bar->setFixedHeight(56);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(8, 0, 16, 0);
  back_ = new AppBackButton([this] { pop(); }, bar, 24);
  title_ = new QLabel(title, bar);
  QFont f = AppTheme::current().textTheme.titleLarge.font();
  f.setBold(true);
  title_->setFont(f);
  row->addWidget(back_);
  row->addWidget(title_, 1);
  column->addWidget(bar);
  if (body_) {
    body_->setParent(this);
    column->addWidget(body_, 1);
  }
}

void FinanceFullPage::setTitle(const QString& title) { title_->setText(title); }
QString FinanceFullPage::title() const { return title_->text(); }

FinanceFullPage* FinanceFullPage::enclosing(const QWidget* widget) {
  // The walk starts at the widget itself, so a page passed in returns itself.
  for (QObject* o = const_cast<QWidget*>(widget); o; o = o->parent()) {
    if (auto* page = qobject_cast<FinanceFullPage*>(o)) return page;
  }
  return nullptr;
}

void FinanceFullPage::pop() {
  // Deletion is deferred, so a second back or Escape can still arrive; the flag keeps closed()
  // from being emitted twice.
  if (closing_) return;
  closing_ = true;
  hide();
  Q_EMIT closed();
  deleteLater();
}

bool FinanceFullPage::eventFilter(QObject* watched, QEvent* event) {
  // The event is only observed: the base call lets the window handle its own resize.
  if (watched == parent() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
  return QWidget::eventFilter(watched, event);
}

void FinanceFullPage::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    pop();
    return;
  }
  QWidget::keyPressEvent(event);
}

void FinanceFullPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Without this fill, the window's content underneath would show through.
  p.fillRect(rect(), AppTheme::current().scheme.surface);
}

}  // namespace quorvi
