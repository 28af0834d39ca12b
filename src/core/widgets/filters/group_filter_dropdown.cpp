/*
 * Shows one group or an "all" entry from the inputs held in config_, painting the closed box
 * itself and leaving the popup to the combo box's own list view. The setters store an input and
 * call rebuild(), which refills the entries and finds the shown one through shownValue(). A user's
 * choice runs the other way: choose() first restores the entry the inputs name, then calls
 * onChanged, and the display moves once setSelectedGroupId() brings the new id. highlight_ links
 * the two halves: rebuild() steers it towards 0 or 1, and paintEvent() mixes the fill and border
 * colours by it.
 */
#include "core/widgets/filters/group_filter_dropdown.h"

#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/filters/kit_geometry.h"
#include "core/widgets/filters/kit_icon.h"
#include "core/widgets/filters/kit_motion.h"
#include "core/widgets/icons/huge_icon.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QListView>
#include <QPainter>
#include <QStyle>

#include <cmath>

namespace quorvi {

namespace {
constexpr double kStartInset = 12;
constexpr double kEndInset = 8;
constexpr double kDropdownRadius = 12;
constexpr double kDropdownIconSize = 18;
constexpr double kDropdownIconGap = 10;

// Linear mix per channel, alpha included: t = 0 gives a, t = 1 gives b. Between alphas 1.0 and
// 0.6, t = 0.5 gives 0.8.
QColor dropdownMix(const QColor& a, const QColor& b, double t) {
  return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                          float(a.blueF() + (b.blueF() - a.blueF()) * t),
                          float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}
}  // namespace

GroupFilterDropdown::GroupFilterDropdown(Config config, QWidget* parent)
    : QComboBox(parent), config_(std::move(config)) {
  setObjectName(QStringLiteral("group-filter-dropdown"));
  setCursor(Qt::PointingHandCursor);
  // The width hint rests on a minimum of eight characters instead of the longest group name, so
  // refilling the list does not make the row jump.
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  setMinimumContentsLength(8);
  // Every entry is one elided line of the same height: the list lays out
  // without measuring each of an account's thousands of groups.
  if (auto* list = qobject_cast<QListView*>(view())) list->setUniformItemSizes(true);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // Only a user's choice reports; a programmatic change of the shown entry
  // does not.
  connect(this, &QComboBox::activated, this, &GroupFilterDropdown::choose);
  // The first fill sets highlight_ straight to its end value, so a dropdown created with a group
  // selected appears highlighted at once.
  rebuild(false);
  // The list's font and sheet come from the theme: set again after every
  // applied theme (a language switch applies one too), which would reset them.
  ThemeApplier::restyleOnApply(this, [this] {
    styleMenu();
    updateGeometry();
    update();
  });
}

GroupFilterDropdown::~GroupFilterDropdown() = default;

// An id that is not in the list falls through to the defaults. With groups a and b and the
// selected id c, the result is "__all__" when there is an "all" entry and a when there is none.
// config_.selectedGroupId keeps c all the same, so c is shown as soon as a later setGroups() lists
// it.
std::optional<QString> GroupFilterDropdown::shownValue(const QList<GroupFilterOption>& groups,
                                                       const std::optional<QString>& selectedGroupId,
                                                       bool hasAllEntry) {
  if (selectedGroupId) {
    for (const GroupFilterOption& g : groups) {
      if (g.id == *selectedGroupId) return g.id;
    }
  }
  if (hasAllEntry) return QString::fromUtf16(kAllValue);
  if (groups.isEmpty()) return std::nullopt;
  return groups.first().id;
}

std::optional<QString> GroupFilterDropdown::shownValue() const {
  return shownValue(config_.groups, config_.selectedGroupId, config_.allLabel.has_value());
}

// Without an "all" entry some group is shown whenever there are groups, so the highlight would
// carry no information and stays off.
bool GroupFilterDropdown::isHighlighted() const {
  if (!config_.allLabel) return false;
  const auto value = shownValue();
  return value && *value != QString::fromUtf16(kAllValue);
}

QString GroupFilterDropdown::shownText() const { return currentIndex() >= 0 ? currentText() : QString(); }

void GroupFilterDropdown::setSelectedGroupId(std::optional<QString> id) {
  config_.selectedGroupId = std::move(id);
  rebuild();
}

void GroupFilterDropdown::setGroups(QList<GroupFilterOption> groups) {
  config_.groups = std::move(groups);
  rebuild();
}

// This only renames: it cannot add an "all" entry to a dropdown made without one. The shown value
// does not depend on the name, so there is no highlight change to animate.
void GroupFilterDropdown::setAllLabel(const QString& label) {
  if (!config_.allLabel || *config_.allLabel == label) return;
  config_.allLabel = label;
  rebuild(false);
}

// Refills the combo box from config_. The blocker has to cover the whole refill, because clear(),
// the first addItem() and setCurrentIndex() each can move the current index and would signal
// changes that nobody chose.
void GroupFilterDropdown::rebuild(bool animate) {
  const QSignalBlocker block(this);
  clear();
  if (config_.allLabel) addItem(*config_.allLabel, QString::fromUtf16(kAllValue));
  for (const GroupFilterOption& g : config_.groups) addItem(g.name, g.id);
  const auto value = shownValue();
  // Entries are found by the id stored as item data, not by name, so two groups may share a name.
  // The value is empty only when there are no entries at all, and the index is then -1.
  setCurrentIndex(value ? findData(*value) : -1);
  setAccessibleName(shownText());
  const double target = isHighlighted() ? 1.0 : 0.0;
  if (!animate) {
    highlight_ = target;
    update();
    return;
  }
  // Each step stores its value in highlight_ and asks for a repaint; entry and text have already
  // changed by then, so only the colours fade.
  kitAnimate(animation_, this, highlight_, target, kAnimationMs, [this](double v) {
    highlight_ = v;
    update();
  });
  update();
}

// Runs for every user choice, including a second pick of the entry already shown.
void GroupFilterDropdown::choose(int index) {
  // Read the data before rebuild(): that call clears the items, and afterwards the index may
  // belong to another entry.
  const QVariant data = itemData(index);
  // The shown entry stays what the inputs say until the screen passes the
  // new selection back.
  rebuild();
  if (!data.isValid() || !config_.onChanged) return;
  const QString value = data.toString();
  // The callback comes last, so a setter called from inside it works on a finished rebuild and its
  // result is not overwritten.
  if (value == QString::fromUtf16(kAllValue)) config_.onChanged(std::nullopt);
  else config_.onChanged(value);
}

QSize GroupFilterDropdown::sizeHint() const { return {QComboBox::sizeHint().width() + 40, kHeight}; }

QSize GroupFilterDropdown::minimumSizeHint() const { return {96, kHeight}; }

void GroupFilterDropdown::styleMenu() {
  const AppTheme& theme = AppTheme::current();
  const AppColorScheme& s = theme.scheme;
  QAbstractItemView* list = view();
  list->setFont(theme.textTheme.bodyMedium.withWeight(600).font());
  list->setTextElideMode(Qt::ElideRight);
  // The first arg() call fills %1 to %3 together, and the next two take the lowest marker left, %4
  // and then %5, so their order matters. The selected colour needs HexArgb because the plain
  // name() drops the alpha and would paint a solid bar.
  list->setStyleSheet(QStringLiteral("QAbstractItemView { background: %1; color: %2; border: 1px solid %3; "
                                     "border-radius: %4px; padding: 4px; outline: 0; font-weight: 600; }"
                                     "QAbstractItemView::item { min-height: 40px; padding: 0 12px; border-radius: 8px; }"
                                     "QAbstractItemView::item:selected { background: %5; color: %2; }")
                          .arg(QuorviSurfaces::card(s).name(), s.onSurface.name(), s.outlineVariant.name())
                          .arg(int(kDropdownRadius))
                          .arg(AppColorScheme::withOpacity(s.onSurface, 0.08).name(QColor::HexArgb)));
  // At most 360 high: 40 per entry plus the frame.
  setMaxVisibleItems(qMax(1, (kMenuMaxHeight - 16) / 40));
}

void GroupFilterDropdown::showPopup() {
  // Style first: the base class sizes the popup from the entry heights and the visible-item limit
  // that styleMenu() sets.
  styleMenu();
  QComboBox::showPopup();
}

void GroupFilterDropdown::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const AppTheme& theme = AppTheme::current();
  const AppColorScheme& s = theme.scheme;
  const QColor container = s.primaryContainer.isValid() ? s.primaryContainer : s.primary;
  const QColor fill = dropdownMix(QuorviSurfaces::card(s), AppColorScheme::withOpacity(container, 0.60), highlight_);
  const QColor border = dropdownMix(s.outlineVariant, AppColorScheme::withOpacity(s.primary, 0.50), highlight_);
  // Half a pixel in on each side puts the 1 wide border on whole pixels: at width 200 the line's
  // centre runs from 0.5 to 199.5 and its stroke covers 0 to 200.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(border, 1));
  painter.setBrush(fill);
  painter.drawRoundedRect(box, kDropdownRadius, kDropdownRadius);
  if (hasFocus() || underMouse()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColorScheme::withOpacity(s.onSurface, 0.05));
    painter.drawRoundedRect(box, kDropdownRadius, kDropdownRadius);
  }
  // Positions are worked out from the start edge and mirrored by kitVisualRect() only when drawn,
  // so the arithmetic is the same in both layout directions.
  const double cy = height() / 2.0;
  double x = kStartInset;
  KitIcon(HugeIcons::userGroup)
      .paint(painter, kitVisualRect(*this, QRectF(x, cy - kDropdownIconSize / 2, kDropdownIconSize, kDropdownIconSize)), kDropdownIconSize, s.primary);
  x += kDropdownIconSize + kDropdownIconGap;
  const double chevronX = width() - kEndInset - kDropdownIconSize;
  KitIcon(KitLine::chevronDown)
      .paint(painter, kitVisualRect(*this, QRectF(chevronX, cy - kDropdownIconSize / 2, kDropdownIconSize, kDropdownIconSize)), kDropdownIconSize,
             s.onSurfaceVariant);
  // At width 200 the chevron starts at 200 - 8 - 18 = 174 and the text at 12 + 18 + 10 = 40, which
  // leaves 174 - 4 - 40 = 130. The lower bound of 0 covers widths too small for both icons.
  const double room = qMax(0.0, chevronX - 4 - x);
  painter.setFont(theme.textTheme.bodyMedium.withWeight(600).font());
  painter.setPen(s.onSurface);
  // The spare pixel keeps a name that just fits from being elided through rounding.
  const QString shown = painter.fontMetrics().elidedText(shownText(), Qt::ElideRight, int(std::ceil(room)) + 1);
  painter.drawText(kitVisualRect(*this, QRectF(x, 0, room, height())),
                   int(QStyle::visualAlignment(layoutDirection(), Qt::AlignLeading) | Qt::AlignVCenter |
                       Qt::TextSingleLine),
                   shown);
}

void GroupFilterDropdown::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LanguageChange) update();
  QComboBox::changeEvent(event);
}

}  // namespace quorvi
