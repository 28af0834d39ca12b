/*
 * Builds the common frame and widgets of information pages and opens their outside links. A page
 * calls startPage() from its build(), gets back an empty column and fills it with headers, cards
 * and tiles. A language change runs build() again, so startPage() clears the old page first. The
 * paint handlers here read AppTheme::current() each time, so a repaint is enough to follow the
 * theme. A link tile only runs its callback; openInfoAddress() is the separate route that opens an
 * address and reports trouble in a snack bar.
 */
#include "features/settings/presentation/help/info_page_kit.h"

#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/utils/log.h"
#include "core/utils/whatsapp_helper.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/transparent_scroll_area.h"
#include "l10n/app_localizations.h"
#include "core/widgets/buttons/app_back_button.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace quorvi {

InfoPageAppBar::InfoPageAppBar(const QString& title, bool centredTitle, std::function<void()> onBack,
                               QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("InfoPageAppBar"));
  setMinimumHeight(56);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(8, 8, 8, 8);
  row->setSpacing(4);
  back_ = new AppBackButton(std::move(onBack), this, 24);
  back_->setObjectName(QStringLiteral("InfoPageBack"));
  row->addWidget(back_);
  title_ = new StyledText(title, themetext::font(&AppTextTheme::titleLarge, std::nullopt, QFont::Bold),
                          themetext::color(&AppColorScheme::onSurface), this);
  title_->setObjectName(QStringLiteral("InfoPageTitle"));
  // Stretch 1 gives the title all the width the button leaves, which is what lets its alignment
  // have an effect.
  row->addWidget(title_, 1);
  if (centredTitle) {
    title_->setHorizontalAlignment(Qt::AlignHCenter);
    // Keeps the title centred on the bar, not on the space beside the button.
    row->addSpacing(AppIconButton::kSize);
  }
}

void InfoPageAppBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), AppTheme::current().scheme.surface);
}

// The inner widget carries the width limit and the outer one the margins, so the layout centres
// whatever is left over. With a body 1000 wide and the default limit, the margins leave 968, the
// column takes 720 and 124 stays free on each side. In a narrower body the column simply shrinks.
InfoPageBody makeInfoPageBody(QWidget* parent, int maxWidth) {
  auto* outer = new QWidget();
  auto* centring = new QHBoxLayout(outer);
  centring->setContentsMargins(16, 12, 16, 28);
  auto* inner = new QWidget(outer);
  inner->setMaximumWidth(maxWidth);
  centring->addWidget(inner);
  auto* column = new QVBoxLayout(inner);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  InfoPageBody body;
  body.scroll = transparentScrollArea(outer, parent);
  body.column = column;
  return body;
}

// Does not call build(): it is pure virtual here and the derived part does not exist yet. Each
// page has to call it at the end of its own constructor.
InfoPage::InfoPage(std::function<void()> onBack, QWidget* parent)
    : QWidget(parent), onBack_(std::move(onBack)), root_(new QVBoxLayout(this)) {
  // The page has to be able to hold the keyboard focus, or Escape would not reach it when no child
  // has the focus.
  setFocusPolicy(Qt::StrongFocus);
  root_->setContentsMargins(0, 0, 0, 0);
  root_->setSpacing(0);
}

// Invalidates the column and widgets of the previous build, so a page must not keep pointers to
// them across a rebuild.
QVBoxLayout* InfoPage::startPage(const QString& title, bool centredTitle) {
  // takeAt() only takes the item out of the layout; the widget stays a visible child of the page
  // and has to be removed separately.
  while (QLayoutItem* item = root_->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      // Deletion waits for the event loop, so the old widget is hidden now to keep it from showing
      // beside the new page. The delay also lets a rebuild start from a handler of one of these
      // children.
      w->hide();
      w->deleteLater();
    }
    // The caller owns an item from takeAt(), and deleting it does not delete its widget.
    delete item;
  }
  // Set on every build because the language may have changed. The direction event this can send is
  // not a LanguageChange, so changeEvent() does not start a second build.
  setLayoutDirection(AppLocalizations::current().layoutDirection());
  // Passes a copy of the callback, since the next rebuild and the Escape key still need it.
  root_->addWidget(new InfoPageAppBar(title, centredTitle, onBack_, this));
  const InfoPageBody body = makeInfoPageBody(this);
  root_->addWidget(body.scroll, 1);
  return body.column;
}

void InfoPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), AppTheme::current().scaffoldBackground);
}

// Escape is used up only when there is a callback; otherwise it goes to the base class like other
// keys.
void InfoPage::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && onBack_) {
    onBack_();
    return;
  }
  QWidget::keyPressEvent(event);
}

void InfoPage::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) build();
  QWidget::changeEvent(event);
}

StyledText* infoSectionHeader(const QString& text, QWidget* parent, Qt::Alignment alignment) {
  auto* header = new StyledText(text, themetext::font(&AppTextTheme::titleMedium, 17, QFont::Bold),
                                themetext::color(&AppColorScheme::onSurface), parent);
  header->setObjectName(QStringLiteral("InfoSectionHeader"));
  header->setMaxLines(0);
  header->setHorizontalAlignment(alignment);
  header->setContentsMargins(4, 8, 4, 0);
  return header;
}

InfoCard::InfoCard(Look look, QMargins padding, QWidget* parent)
    : QWidget(parent), look_(look), column_(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("InfoCard"));
  column_->setContentsMargins(padding);
  // No spacing by default: rows and dividers touch unless the page sets its own gap on column().
  column_->setSpacing(0);
}

// Shows only with Look::tinted. An invalid colour brings the primary colour back.
void InfoCard::setTint(QColor tint) {
  tint_ = tint;
  update();
}

void InfoCard::paintEvent(QPaintEvent*) {
  const AppColorScheme& s = AppTheme::current().scheme;
  QColor fill = QuorviSurfaces::card(s);
  QColor border = s.outlineVariant;
  switch (look_) {
    case Look::standard:
      break;
    case Look::policy:
      fill = s.isDark() ? QColor::fromRgb(0x2A2A2E) : QColor(Qt::white);
      border = s.isDark() ? AppColorScheme::withOpacity(s.outlineVariant, 0.10) : QColor::fromRgb(0xE2E5EA);
      break;
    case Look::tinted: {
      const QColor tint = tint_.isValid() ? tint_ : s.primary;
      // Uses the card colour already in `fill` as the base under the tint, at 0.16 in dark mode
      // and 0.07 in light.
      fill = themetext::flatten(AppColorScheme::withOpacity(tint, s.isDark() ? 0.16 : 0.07), fill);
      border = AppColorScheme::withOpacity(tint, s.isDark() ? 0.30 : 0.16);
      break;
    }
  }
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(border, 1));
  p.setBrush(fill);
  // The one-pixel pen is centred on the outline, so half a pixel of inset keeps it whole. On a
  // card 200 wide the outline runs from 0.5 to 199.5 and the stroke covers 0 to 200.
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

InfoDivider::InfoDivider(int startIndent, QWidget* parent) : QWidget(parent), indent_(startIndent) {
  setFixedHeight(1);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void InfoDivider::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect ltr(indent_, 0, width() - indent_, 1);
  // The line is described left to right and mirrored for right-to-left text. With width 300 and
  // indent 56 it covers 56 to 300, or 0 to 244 when mirrored.
  p.fillRect(QStyle::visualRect(layoutDirection(), rect(), ltr),
             AppColorScheme::withOpacity(AppTheme::current().scheme.outlineVariant, 0.7));
}

InfoIconBadge::InfoIconBadge(const MaterialIcon& icon, QColor color, int size, qreal iconSize, int radius, Fill fill,
                             QWidget* parent)
    : QWidget(parent), icon_(icon), color_(color), iconSize_(iconSize), radius_(radius), fill_(fill) {
  setFixedSize(size, size);
}

void InfoIconBadge::setIcon(const MaterialIcon& icon) {
  icon_ = icon;
  update();
}

void InfoIconBadge::paintEvent(QPaintEvent*) {
  const AppColorScheme& scheme = AppTheme::current().scheme;
  // Resolved at paint time, so a badge without its own colour follows a theme change.
  const QColor color = color_.isValid() ? color_ : scheme.onSurfaceVariant;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (fill_ != Fill::none) {
    p.setPen(Qt::NoPen);
    p.setBrush(fill_ == Fill::solid ? color : AppColorScheme::withOpacity(color, scheme.isDark() ? 0.22 : 0.12));
    const QRectF box(rect());
    if (radius_ < 0) {
      p.drawEllipse(box);
    } else {
      p.drawRoundedRect(box, radius_, radius_);
    }
  }
  // Centres the icon whatever the badge size: 42 with an icon of 22 leaves 10 on each side.
  const QRectF glyph((width() - iconSize_) / 2.0, (height() - iconSize_) / 2.0, iconSize_, iconSize_);
  MaterialIconPainter::paint(p, glyph, icon_, fill_ == Fill::solid ? QColor(Qt::white) : color, layoutDirection());
}

// The argument is moved into content_, so the body below must read content_ and not `content`.
InfoLinkTile::InfoLinkTile(Content content, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), content_(std::move(content)), onTap_(std::move(onTap)) {
  setObjectName(QStringLiteral("InfoLinkTile"));
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(content_.title);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 12, 14, 12);
  row->setSpacing(12);
  // The badge handles no mouse events, so a press on it is passed up to this tile.
  row->addWidget(new InfoIconBadge(content_.icon, content_.color, 42, 22, -1,
                                   content_.solidBadge ? InfoIconBadge::Fill::solid : InfoIconBadge::Fill::tinted,
                                   this));
  auto* texts = new QVBoxLayout();
  texts->setSpacing(2);
  auto* title = new StyledText(content_.title, themetext::font(&AppTextTheme::titleSmall, 15, QFont::Bold),
                               themetext::color(&AppColorScheme::onSurface), this);
  title->setObjectName(QStringLiteral("InfoLinkTitle"));
  title->setMaxLines(2);
  auto* subtitle = new StyledText(content_.subtitle, themetext::font(&AppTextTheme::bodySmall, 12.5),
                                  themetext::color(&AppColorScheme::onSurfaceVariant), this);
  subtitle->setObjectName(QStringLiteral("InfoLinkSubtitle"));
  texts->addWidget(title);
  texts->addWidget(subtitle);
  row->addLayout(texts, 1);
  // The invalid colour selects the muted theme colour, and with Fill::none the radius is not used.
  row->addWidget(new InfoIconBadge(content_.trailing, QColor(), 22, 18, 0,
                                   InfoIconBadge::Fill::none, this));
}

void InfoLinkTile::tap() {
  if (onTap_) onTap_();
}

void InfoLinkTile::paintEvent(QPaintEvent*) {
  // At rest nothing is painted and the card behind shows through. Keyboard focus looks the same as
  // hover, and a press is stronger than both.
  if (!hovered_ && !pressed_ && !hasFocus()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const AppColorScheme& s = AppTheme::current().scheme;
  p.setPen(Qt::NoPen);
  p.setBrush(AppColorScheme::withOpacity(s.onSurface, pressed_ ? 0.10 : 0.05));
  p.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 12, 12);
}

void InfoLinkTile::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  pressed_ = true;
  update();
  event->accept();
}

// Taps only if the press began here and the left button is released inside; dragging off cancels.
// The state is cleared before tap(), which stays last because the callback may close the page.
void InfoLinkTile::mouseReleaseEvent(QMouseEvent* event) {
  const bool wasPressed = pressed_;
  pressed_ = false;
  update();
  event->accept();
  if (wasPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) tap();
}

void InfoLinkTile::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
    event->accept();
    tap();
    return;
  }
  QWidget::keyPressEvent(event);
}

void InfoLinkTile::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QWidget::enterEvent(event);
}

void InfoLinkTile::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QWidget::leaveEvent(event);
}

QString infoLinkNotSetUpLabel() { return AppLocalizations::current().pick(u"غير متاح", u"Not set up"); }

void showInfoLinkNotSetUp(QWidget* page) {
  if (!page) return;
  AppSnackBar::showError(page, AppLocalizations::current().pick(u"هذا الرابط غير متاح في هذه النسخة من التطبيق.",
                                                                u"This link isn't set up in this version of the app."));
}

void openInfoAddress(QWidget* page, const QUrl& url, const InfoLinkErrors& errors) {
  // Becomes null if the page is destroyed while the address is being opened, so no snack bar is
  // shown on a dead widget.
  const QPointer<QWidget> shown(page);
  if (url.isEmpty()) {
    logEvent(u"InfoPage", {{u"error", QStringLiteral("link not set up")}});
    showInfoLinkNotSetUp(shown);
    return;
  }
  const WhatsAppHelper::OpenOutcome outcome = WhatsAppHelper::openExternalOutcome(url);
  // Success needs no message. Of the other outcomes, `failed` has its own text and the rest use
  // `notOpened`.
  if (outcome == WhatsAppHelper::OpenOutcome::opened || !shown) return;
  AppSnackBar::showError(shown, outcome == WhatsAppHelper::OpenOutcome::failed ? errors.failed : errors.notOpened);
}

}  // namespace quorvi
