/*
 * Builds the report settings hub: an app bar, a two-tab bar and a stack with a card of navigation
 * rows and the saved templates view. The rows are hand-painted buttons that mirror themselves for
 * right-to-left text and pass a route to the push callback when clicked. rebuild() creates all of
 * it, from the constructor and again on a language change, and carries the selected tab over.
 */
#include "features/parent_reports/presentation/pages/parent_report_settings_hub_page.h"

#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/widgets/cards/app_card.h"
#include "core/widgets/navigation/quorvi_segmented_tab_bar.h"
#include "features/parent_reports/presentation/pages/parent_report_templates_settings_page.h"
#include "features/parent_reports/presentation/widgets/settings/parent_report_settings_kit.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace quorvi {

namespace {

using enum MaterialIconStyle;
constexpr MaterialIcon kFieldsIcon{0xe8ee, rounded};   // view list
constexpr MaterialIcon kTeacherIcon{0xe7fd, rounded};  // person

}  // namespace

// ---- Row --------------------------------------------------------------------

ParentReportSettingsRow::ParentReportSettingsRow(const MaterialIcon& icon, const QString& title,
                                                 std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent), icon_(icon) {
  // The button's own text is the title's storage; paintEvent() draws it from there.
  setText(title);
  setAccessibleName(title);
  setCursor(Qt::PointingHandCursor);
  // Reachable by Tab as well as by click. QAbstractButton emits clicked for the keyboard too, so
  // the action needs no key handling here.
  setFocusPolicy(Qt::StrongFocus);
  // The fixed vertical policy holds the row at the height from sizeHint(), while the width follows
  // the list.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  connect(this, &QAbstractButton::clicked, this, [fn = std::move(onTap)] {
    if (fn) fn();
  });
}

bool ParentReportSettingsRow::chevronPointsLeft() const { return layoutDirection() == Qt::RightToLeft; }

QSize ParentReportSettingsRow::sizeHint() const { return {320, kMinHeight}; }

QSize ParentReportSettingsRow::minimumSizeHint() const { return {160, kMinHeight}; }

void ParentReportSettingsRow::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void ParentReportSettingsRow::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

// Everything is drawn here, since QAbstractButton paints nothing itself. The order matters: the
// hover or press tint goes under the content and the focus ring over it.
void ParentReportSettingsRow::paintEvent(QPaintEvent*) {
  const AppTheme& theme = AppTheme::current();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Pressed wins over hovered: 10% tint against 5%.
  if (hovered_ || isDown()) {
    p.fillRect(rect(), AppColorScheme::withOpacity(theme.scheme.onSurface, isDown() ? 0.10 : 0.05));
  }
  const Qt::LayoutDirection dir = layoutDirection();
  // Logical rectangles, mirrored once for right to left.
  const QRect iconBox = QStyle::visualRect(dir, rect(), QRect(16, (height() - 24) / 2, 24, 24));
  const QRect chevronBox = QStyle::visualRect(dir, rect(), QRect(width() - 16 - 24, (height() - 24) / 2, 24, 24));
  // Starts after margin, icon and gap (56) and gives up 104 px in total. At width 320 that is 216
  // px, ending at x 272, 8 px short of the chevron box at 280.
  const QRect textBox = QStyle::visualRect(dir, rect(), QRect(16 + 24 + 16, 0, width() - 16 - 24 - 16 - 24 - 24, height()));
  MaterialIconPainter::paint(p, iconBox, icon_, theme.scheme.primary, Qt::LeftToRight);
  // Two strokes whose point follows the reading direction.
  {
    // QRect::center() works in whole pixels: a box covering 280 to 303 gives 291, and the half
    // restores the true middle, 291.5.
    const qreal cx = chevronBox.center().x() + 0.5;
    const qreal cy = chevronBox.center().y() + 0.5;
    // The sign of w sets the direction. Left to right, w is -3.5: the strokes start at cx - 3.5
    // and meet at cx + 3.5, pointing right. A positive w swaps the ends and points left.
    const qreal w = chevronPointsLeft() ? 3.5 : -3.5;
    QPainterPath chevron;
    chevron.moveTo(cx + w, cy - 6);
    chevron.lineTo(cx - w, cy);
    chevron.lineTo(cx + w, cy + 6);
    p.setPen(QPen(theme.scheme.onSurfaceVariant, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(chevron);
  }
  p.setFont(theme.textTheme.titleMedium.withWeight(QFont::DemiBold).font());
  p.setPen(theme.scheme.onSurface);
  // AlignLeft stands for the reading start and becomes right alignment in right-to-left layout. A
  // title too long for its box is cut with an ellipsis.
  const Qt::Alignment align = QStyle::visualAlignment(dir, Qt::AlignLeft) | Qt::AlignVCenter;
  p.drawText(textBox, static_cast<int>(align), p.fontMetrics().elidedText(text(), Qt::ElideRight, textBox.width()));
  if (hasFocus()) {
    p.setPen(QPen(theme.scheme.primary, 2));
    p.setBrush(Qt::NoBrush);
    // The 2 px inset keeps the whole 2 px stroke inside the widget, where it would otherwise be
    // clipped at the edge.
    p.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 8, 8);
  }
}

// ---- Hub --------------------------------------------------------------------

ParentReportSettingsHubPage::ParentReportSettingsHubPage(ParentReportSettingsDependencies deps, QWidget* parent)
    : ParentReportSettingsPageBase(parent), deps_(std::move(deps)) {
  setObjectName(QStringLiteral("ParentReportSettingsHubPage"));
  rebuild();
}

void ParentReportSettingsHubPage::rebuild() {
  // Read before the column is cleared and tabs_ is replaced. On the first build there is no tab
  // bar and the first tab is used.
  const int shownTab = tabs_ ? tabs_->currentIndex() : 0;
  // The widgets behind the member pointers are scheduled for deletion here, so every one of those
  // pointers has to be assigned again below.
  QVBoxLayout* column = clearedColumn();
  const AppLocalizations& l = AppLocalizations::current();
  appBar_ = new ParentReportSettingsAppBar(l.pick(u"إعدادات التقارير", u"Report settings"), deps_.back, this);
  column->addWidget(appBar_);
  tabs_ = new QuorviSegmentedTabBar({l.pick(u"الإعدادات", u"Settings"), l.pick(u"القوالب المحفوظة", u"Saved templates")},
                                    this);
  tabs_->setObjectName(QStringLiteral("HubTabs"));
  column->addWidget(tabs_);
  auto* stack = new QStackedWidget(this);

  // Settings tab: one card of at most 720 px, centred.
  auto* settingsTab = new QWidget(stack);
  auto* tabColumn = new QVBoxLayout(settingsTab);
  tabColumn->setContentsMargins(16, 12, 16, 16);
  auto* rows = new QWidget;
  auto* rowsColumn = new QVBoxLayout(rows);
  rowsColumn->setContentsMargins(0, 0, 0, 0);
  rowsColumn->setSpacing(0);
  // The row callbacks capture a copy of the function, not the page. An empty one makes a click do
  // nothing.
  auto push = deps_.push;
  fieldsRow_ = new ParentReportSettingsRow(kFieldsIcon, l.pick(u"الحقول الظاهرة والترتيب", u"Visible fields and order"),
                                           [push] {
                                             if (push) push(QStringLiteral("/settings/daily-followup"));
                                           },
                                           rows);
  fieldsRow_->setObjectName(QStringLiteral("VisibleFieldsRow"));
  teacherRow_ = new ParentReportSettingsRow(kTeacherIcon, l.pick(u"بيانات المعلم", u"Teacher details"),
                                            [push] {
                                              if (push) push(QStringLiteral("/reports/parent/settings/message"));
                                            },
                                            rows);
  teacherRow_->setObjectName(QStringLiteral("TeacherDetailsRow"));
  rowsColumn->addWidget(fieldsRow_);
  rowsColumn->addWidget(prsettings::divider(rows));
  rowsColumn->addWidget(teacherRow_);
  auto* card = new AppCard(rows, QMargins(0, 4, 0, 4), {}, settingsTab);
  card->setMaximumWidth(720);
  // The card takes the width up to its maximum; the stretches centre it.
  auto* centred = new QHBoxLayout;
  centred->addStretch(1);
  // With 602 px available the card gets 600 and each side 1. With 1000 px it stops at its 720
  // maximum and the remaining 280 is split into 140 on each side.
  centred->addWidget(card, 1000);
  centred->addStretch(1);
  tabColumn->addLayout(centred);
  // Takes the spare height, which keeps the card at the top.
  tabColumn->addStretch(1);
  stack->addWidget(settingsTab);

  templates_ = new ParentReportTemplatesView(deps_, stack);
  stack->addWidget(templates_);
  tabs_->setController(stack);
  column->addWidget(stack, 1);
  // Restores the tab last, when both pages are in the stack and the tab bar is connected to it.
  tabs_->setCurrentIndex(shownTab);
}

}  // namespace quorvi
