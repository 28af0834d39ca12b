/*
 * Looks up a brand glyph for a Material icon at construction and paints that glyph, or the font
 * icon when the table has none. The size comes from the caller, an ancestor's property or a
 * default, and is enlarged for glyphs. It is worked out again on reparenting and polishing, while
 * colours and direction are read at paint time.
 */
#include "core/widgets/illustrations/auto_quorvi_material_icon.h"

#include "core/widgets/illustrations/picture_accessibility.h"
#include "core/widgets/illustrations/widget_scheme.h"

#include <QEvent>
#include <QPainter>

#include <array>
#include <cmath>

namespace quorvi {

namespace {

struct MaterialGlyph {
  MaterialIcon icon;
  QuorviGlyph glyph;
};

}  // namespace

// The match needs both code point and style: groupsRounded finds a glyph, while the filled groups,
// with the same code point, does not and is drawn from the font.
std::optional<QuorviGlyph> AutoQuorviMaterialIcon::glyphForMaterialIcon(const MaterialIcon& icon) {
  namespace M = MaterialIcons;
  using G = QuorviGlyph;
  // Keep the array length equal to the number of rows. A spare row would hold code point 0 in the
  // filled style and so match a default MaterialIcon.
  static const std::array<MaterialGlyph, 34> table = {{
      {M::groupsRounded, G::groups},
      {M::personSearch, G::search},
      {M::eventAvailableRounded, G::present},
      {M::eventBusyRounded, G::absent},
      {M::eventBusyOutlined, G::absent},
      {M::calendarMonthRounded, G::schedule},
      {M::calendarTodayRounded, G::schedule},
      {M::todayRounded, G::todaySessions},
      {M::dateRangeRounded, G::schedule},
      {M::trackChangesRounded, G::chartPie},
      {M::barChartRounded, G::reports},
      {M::insertChartOutlinedRounded, G::reports},
      {M::pieChartRounded, G::chartPie},
      {M::donutLargeRounded, G::chartPie},
      {M::showChartRounded, G::chartLine},
      {M::insightsRounded, G::chartLine},
      {M::trendingUpRounded, G::trendUp},
      {M::trendingDownRounded, G::trendDown},
      {M::factCheckRounded, G::checklist},
      {M::pendingActionsRounded, G::late},
      {M::flagRounded, G::warning},
      {M::errorOutlineRounded, G::warning},
      {M::autoStoriesRounded, G::exams},
      {M::emojiEventsRounded, G::trophy},
      {M::workspacePremiumRounded, G::trophy},
      {M::receiptLongOutlined, G::receipt},
      {M::eventNoteOutlined, G::notes},
      {M::attachMoney, G::coins},
      {M::schoolOutlined, G::grade},
      {M::assignmentOutlined, G::exams},
      {M::stickyNote2Outlined, G::notes},
      {M::accountBalanceWalletOutlined, G::wallet},
      {M::iosShareRounded, G::send},
      {M::checkCircleRounded, G::paid},
  }};
  for (const MaterialGlyph& entry : table) {
    if (entry.icon == icon) return entry.glyph;
  }
  return std::nullopt;
}

AutoQuorviMaterialIcon::AutoQuorviMaterialIcon(MaterialIcon icon, std::optional<qreal> size,
                                               std::optional<QColor> color, QWidget* parent)
    : QWidget(parent), icon_(icon), size_(size), color_(color),
      glyph_(glyphForMaterialIcon(icon)) {
  installPictureAccessibility();
  setAttribute(Qt::WA_TranslucentBackground);
  updateSize();
}

// An explicit size wins without any check. Otherwise the nearest ancestor with a positive number
// decides; an unset, non-numeric or non-positive property is passed over, so 0 on the parent and
// 32 on the grandparent gives 32.
qreal AutoQuorviMaterialIcon::baseSize() const {
  if (size_) return *size_;
  for (const QWidget* w = parentWidget(); w; w = w->parentWidget()) {
    bool ok = false;
    const qreal themed = w->property(kIconSizeProperty).toReal(&ok);
    if (ok && themed > 0) return themed;
  }
  return 24;
}

qreal AutoQuorviMaterialIcon::drawnSize() const {
  return glyph_ ? baseSize() * 1.2 : baseSize();
}

// The edge is rounded up to whole pixels: a base of 18 with a glyph gives 21.6, so the widget is
// 22.
QSize AutoQuorviMaterialIcon::sizeHint() const {
  const int edge = static_cast<int>(std::ceil(drawnSize()));
  return {edge, edge};
}

void AutoQuorviMaterialIcon::updateSize() { setFixedSize(sizeHint()); }

// Polish arrives before the widget is first shown, so a size property set on the parent after
// construction but before showing still counts.
bool AutoQuorviMaterialIcon::event(QEvent* event) {
  // The surrounding icon size can only change with the ancestors.
  if (event->type() == QEvent::ParentChange || event->type() == QEvent::Polish) updateSize();
  return QWidget::event(event);
}

void AutoQuorviMaterialIcon::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal edge = drawnSize();
  const QRectF rect(0, 0, edge, edge);
  if (glyph_) {
    QuorviIcon::paintGlyph(painter, rect, *glyph_, QuorviIcon::defaultTone(*glyph_),
                           widgetColorScheme(*this).brightness);
  } else {
    MaterialIconPainter::paint(painter, rect, icon_,
                               color_.value_or(palette().color(QPalette::WindowText)),
                               layoutDirection());
  }
}

// Neither change alters the size, so a repaint is enough; the direction matters for font icons
// that are mirrored.
void AutoQuorviMaterialIcon::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LayoutDirectionChange) {
    update();
  }
  QWidget::changeEvent(event);
}

}  // namespace quorvi
