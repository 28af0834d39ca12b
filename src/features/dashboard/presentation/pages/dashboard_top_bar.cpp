/*
 * Lays out the dashboard's fixed-height row of buttons and lets the page drive it from outside.
 * Presses go out through the callbacks in Actions, while state comes in through setCount on the
 * bell and setRefreshing on the bar, which only change what is drawn. Both classes set their texts
 * in a retranslate method, once when built and again on a LanguageChange event, so each handles
 * its own language switch. The bell paints its badge itself, on top of what the base button draws.
 */
#include "features/dashboard/presentation/pages/dashboard_top_bar.h"

#include "core/theme/app_theme.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/help/page_help_button.h"
#include "core/widgets/icons/material_icon.h"
#include "features/dashboard/presentation/widgets/missed_sessions/missed_sessions_alert_widget.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace quorvi {

namespace {

constexpr MaterialIcon kDashboardBellIcon{0xe7f4, MaterialIconStyle::outlined};
constexpr MaterialIcon kDashboardCloudIcon{0xe2bd, MaterialIconStyle::outlined};
constexpr MaterialIcon kDashboardRefreshIcon{0xe5d5, MaterialIconStyle::rounded};
constexpr MaterialIcon kDashboardSyncIcon{0xe627, MaterialIconStyle::rounded};

}  // namespace

// The count is cut to 1000 before it is narrowed to int. A 64-bit count such as 4294967297 would
// otherwise turn into 1, while with the cut it still reads as a number above 99. The shared rule
// needs no more than that, since it treats 100 and above alike.
QString DashboardBellButton::badgeText() const {
  // The same badge rule as the unrecorded-lessons alert.
  return count_ > 0 ? MissedSessionsAlertWidget::badgeText(int(std::min<qint64>(count_, 1000)),
                                                                  AppLocalizations::of(this).localeName()) : QString();
}

DashboardBellButton::DashboardBellButton(std::function<void()> onPressed, QWidget* parent)
    : AppIconButton(kDashboardBellIcon, 24, {}, std::move(onPressed), parent) {
  setObjectName(QStringLiteral("dashboard-notifications-button"));
  retranslate();
}

void DashboardBellButton::setCount(qint64 count) {
  // A negative count is stored as 0, so badgeVisible, badgeText and paintEvent agree that there is
  // nothing to show.
  count_ = std::max<qint64>(0, count);
  update();
}

void DashboardBellButton::retranslate() {
  const QString tip = AppLocalizations::of(this).pick(u"الإشعارات", u"Notifications");
  setToolTip(tip);
  setAccessibleName(tip);
}

void DashboardBellButton::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  AppIconButton::changeEvent(event);
}

void DashboardBellButton::paintEvent(QPaintEvent* event) {
  // The base button paints first because the badge has to lie over its icon.
  AppIconButton::paintEvent(event);
  if (count_ <= 0) return;
  const AppTheme& theme = AppTheme::current();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box((width() - 24) / 2.0, (height() - 24) / 2.0, 24, 24);
  const QString text = badgeText();
  QFont font = theme.textTheme.labelSmall.withWeight(QFont::Bold).font();
  font.setPixelSize(10);
  const QFontMetrics fm(font);
  const qreal h = 16;
  // The width never falls below the height, so a single digit gets a circle. A text 20 pixels wide
  // gives 28, with 4 pixels of padding on either side.
  const qreal w = std::max<qreal>(h, fm.horizontalAdvance(text) + 8);
  // The badge sits on the bell's top end corner.
  const qreal x = layoutDirection() == Qt::RightToLeft ? box.left() - w / 2 + 4 : box.right() - w / 2 - 4;
  // With a 16-pixel badge the left-to-right box runs from 12 pixels inside the icon's right edge
  // to 4 pixels beyond it, and right-to-left is the mirror image. It starts 6 pixels above the
  // icon.
  const QRectF badge(x, box.top() - 6, w, h);
  p.setPen(Qt::NoPen);
  p.setBrush(theme.scheme.error);
  p.drawRoundedRect(badge, h / 2, h / 2);
  p.setFont(font);
  p.setPen(theme.scheme.onError);
  p.drawText(badge, Qt::AlignCenter, text);
}

DashboardTopBar::DashboardTopBar(QWidget* missedAlert, Actions actions, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("DashboardTopBar"));
  setFixedHeight(kHeight);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(8, 8, 8, 8);
  row->setSpacing(0);
  auto* leading = new QWidget(this);
  leading->setObjectName(QStringLiteral("dashboard-top-bar-leading"));
  leading->setFixedWidth(kLeadingWidth);
  auto* lead = new QHBoxLayout(leading);
  lead->setContentsMargins(0, 0, 0, 0);
  lead->setSpacing(0);
  if (missedAlert != nullptr) {
    // The alert may hide itself later; the layout then gives it no space and the bell moves to the
    // start, while the leading area keeps its fixed width.
    missedAlert->setParent(leading);
    lead->addWidget(missedAlert);
  }
  bell_ = new DashboardBellButton(actions.openNotifications, leading);
  lead->addWidget(bell_);
  backup_ = new AppIconButton(kDashboardCloudIcon, 24, {}, actions.openBackup, leading);
  backup_->setObjectName(QStringLiteral("dashboard-backup-button"));
  lead->addWidget(backup_);
  lead->addStretch(1);
  row->addWidget(leading);
  row->addStretch(1);
  refresh_ = new AppIconButton(kDashboardRefreshIcon, 24, {}, actions.refresh, this);
  refresh_->setObjectName(QStringLiteral("dashboard-refresh-button"));
  row->addWidget(refresh_);
  help_ = new PageHelpButton(HelpTopic::home, this);
  row->addWidget(help_);
  row->addSpacing(8);
  // Runs last because it writes to backup_ and refresh_, which must exist by then. The bell has
  // already set its own texts.
  retranslate();
}

// Swaps the icon and records the state as a dynamic property. The button stays enabled and its
// texts stay as they are.
void DashboardTopBar::setRefreshing(bool refreshing) {
  refresh_->setMaterialIcon(refreshing ? kDashboardSyncIcon : kDashboardRefreshIcon);
  refresh_->setProperty("refreshing", refreshing);
}

void DashboardTopBar::retranslate() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const QString backup = l10n.pick(u"البيانات والنسخ الاحتياطي", u"Data and Backup");
  backup_->setToolTip(backup);
  backup_->setAccessibleName(backup);
  const QString refresh = l10n.pick(u"تحديث", u"Refresh");
  refresh_->setToolTip(refresh + QStringLiteral(" (F5)"));
  refresh_->setAccessibleName(refresh);
}

void DashboardTopBar::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

void DashboardTopBar::paintEvent(QPaintEvent*) {
  // The page colour, mostly opaque, over the content scrolling beneath.
  QPainter p(this);
  p.fillRect(rect(), AppColorScheme::withOpacity(AppTheme::current().scaffoldBackground, 0.9));
}

}  // namespace quorvi
