/*
 * Builds a row of equally wide tiles, each with an icon beside a value and a label. The contents
 * and the scaled sizes are fixed at construction, while the colours are read from the current
 * theme during painting or through callbacks, so a palette change needs no rebuilding.
 */
#include "core/widgets/navigation/center_stat_tiles.h"

#include "core/theme/quorvi_surfaces.h"
#include "core/theme/screen_scaling.h"
#include "core/widgets/cards/app_card.h"
#include "core/widgets/cards/box_shadow.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/illustrations/quorvi_icon.h"

#include <QBoxLayout>
#include <QEvent>
#include <QPainter>

namespace quorvi {

namespace {

// The icon of a tile: the brand glyph when the icon has one, else the icon
// on a rounded square in the tone's colours.
class TileIcon final : public QWidget {
public:
  TileIcon(const HugeIcon* icon, StatusTone tone) : icon_(icon), tone_(tone) {
    // A null icon leaves `glyph_` empty, and the tile then shows just the tinted square.
    if (icon_ != nullptr) glyph_ = QuorviIcon::glyphForHugeIcon(*icon_);
    const int s = int(ScreenScaling::instance().r(30));
    setFixedSize(s, s);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const AppTheme& theme = AppTheme::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    // The brand glyph brings its own colours, so `tone_` has no effect on this path.
    if (glyph_) {
      QuorviIcon::paintGlyph(p, box, *glyph_, QuorviIcon::defaultTone(*glyph_), theme.scheme.brightness);
      return;
    }
    const auto c = StatusToneColors::colors(tone_, theme.scheme);
    const qreal r = ScreenScaling::instance().r(9);
    p.setPen(Qt::NoPen);
    p.setBrush(AppColorScheme::withOpacity(c.background, theme.isDark() ? 0.35 : 0.70));
    p.drawRoundedRect(box, r, r);
    // Stepping back 8 from the centre places the 16-unit icon in the middle; unlike the square
    // around it, the icon is not scaled.
    if (icon_ != nullptr) HugeIconPainter::paint(p, QRectF(box.center() - QPointF(8, 8), QSizeF(16, 16)), *icon_, c.foreground);
  }

private:
  const HugeIcon* icon_;
  StatusTone tone_;
  std::optional<QuorviGlyph> glyph_;
};

class StatTile final : public QWidget {
public:
  explicit StatTile(const StatTileData& data) {
    setObjectName(QStringLiteral("statTile"));
    const ScreenScaling& sc = ScreenScaling::instance();
    auto* row = new QHBoxLayout(this);
    const int pad = int(sc.r(10));
    row->setContentsMargins(pad, pad, pad, pad);
    row->setSpacing(int(sc.w(8)));
    row->addWidget(new TileIcon(data.icon, data.tone), 0, Qt::AlignVCenter);
    auto* column = new QVBoxLayout();
    column->setSpacing(0);
    const StatusTone tone = data.tone;
    // The callback captures the tone and not a colour, so each call resolves it against the theme
    // in use at that moment.
    auto* value = new StyledText(data.value, themetext::font(&AppTextTheme::titleMedium, std::nullopt, 700),
                                 [tone] { return StatusToneColors::colors(tone, AppTheme::current().scheme).foreground; });
    value->setObjectName(QStringLiteral("value"));
    value->setHeightFactor(1.15);
    auto* label = new StyledText(data.label, themetext::font(&AppTextTheme::labelSmall, std::nullopt, 600),
                                 themetext::color(&AppColorScheme::onSurfaceVariant));
    label->setObjectName(QStringLiteral("label"));
    column->addWidget(value);
    column->addWidget(label);
    row->addLayout(column, 1);
    new BoxShadowCaster(this, AppCard::kRadius, [] { return AppCard::restingShadow(AppTheme::current().scheme); });
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const AppColorScheme& s = AppTheme::current().scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(s.outlineVariant, 1));
    p.setBrush(QuorviSurfaces::card(s));
    // A one-pixel pen straddles its path, so moving the path in by half a pixel keeps the whole
    // border inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), AppCard::kRadius, AppCard::kRadius);
  }
  void changeEvent(QEvent* e) override {
    if (e->type() == QEvent::PaletteChange) update();
    QWidget::changeEvent(e);
  }
};

}  // namespace

CenterStatTiles::CenterStatTiles(const QList<StatTileData>& tiles, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("CenterStatTiles"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(int(ScreenScaling::instance().w(8)));
  for (const StatTileData& d : tiles) {
    auto* tile = new StatTile(d);
    // The list only refers to the tiles; adding them to the layout makes this widget their parent
    // and owner.
    tiles_ << tile;
    // The same stretch factor for each tile shares the width evenly, whatever the length of its
    // text.
    row->addWidget(tile, 1);
  }
  // With a fixed policy the zero size hint becomes the exact size, so a surrounding layout does
  // not stretch an empty row.
  if (tiles.isEmpty()) setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize CenterStatTiles::sizeHint() const { return tiles_.isEmpty() ? QSize(0, 0) : QWidget::sizeHint(); }
QSize CenterStatTiles::minimumSizeHint() const { return tiles_.isEmpty() ? QSize(0, 0) : QWidget::minimumSizeHint(); }

}  // namespace quorvi
