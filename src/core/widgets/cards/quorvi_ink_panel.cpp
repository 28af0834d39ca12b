/*
 * Builds a hero panel from nested box layouts and paints the rounded background and line art
 * beneath its child widgets. The panel, accent bar and stats row look up their ink colours while
 * painting, and the texts receive functions that do the same, so no colour is stored that a theme
 * change could leave stale. The stats list given at construction decides between a stats row and a
 * dot grid. The shadow lies outside the panel's bounds and is drawn by a separate caster on an
 * ancestor.
 */
#include "core/widgets/cards/quorvi_ink_panel.h"

#include "core/theme/quorvi_surfaces.h"
#include "core/widgets/cards/box_shadow.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/illustrations/quorvi_illustration.h"
#include "core/widgets/illustrations/quorvi_line_art_painter.h"

#include <QBoxLayout>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace quorvi {

namespace {

QuorviInkColors inkNow() { return QuorviInkColors::of(AppTheme::current().scheme); }

// The closure holds just the opacity and looks up the ink on each call, so it follows the theme
// for as long as the text keeps it.
StyledText::ColorFn inkAt(double opacity) {
  return [opacity] { return AppColorScheme::withOpacity(inkNow().ink, opacity); };
}

// The small accent bar before the eyebrow.
class AccentBar final : public QWidget {
public:
  AccentBar() { setFixedSize(14, 2); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A bar 1.5 px high centred in the 2 px widget, with 0.25 px left above and below.
    p.fillRect(QRectF(0, 0.25, 14, 1.5), inkNow().accent);
  }
};

// The rule above the stats and the dividers between them.
class StatsRow final : public QWidget {
public:
  explicit StatsRow(const QList<QuorviInkStat>& stats) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 13, 0, 0);  // the 1 px rule and 12 px above the stats
    row->setSpacing(0);
    for (int i = 0; i < stats.size(); ++i) {
      if (i > 0) {
        row->addSpacing(12);
        // A bare placeholder: the layout positions it, mirrored or not, and paintEvent draws the
        // line at its geometry. Three stats get two dividers, each taking 12 + 1 + 12 = 25 px
        // between columns.
        auto* divider = new QWidget();
        divider->setFixedSize(1, 30);
        dividers_ << divider;
        row->addWidget(divider, 0, Qt::AlignVCenter);
        row->addSpacing(12);
      }
      auto* column = new QVBoxLayout();
      column->setSpacing(3);
      column->setContentsMargins(0, 0, 0, 0);
      auto* value = new StyledText(stats[i].value, themetext::font(&AppTextTheme::titleLarge, 20, 800), inkAt(1.0));
      value->setHeightFactor(1.1);
      auto* label = new StyledText(stats[i].label, themetext::font(&AppTextTheme::labelSmall, std::nullopt, 500), inkAt(0.66));
      column->addWidget(value);
      column->addWidget(label);
      row->addLayout(column, 1);
    }
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QuorviInkColors c = inkNow();
    p.fillRect(QRectF(0, 0, width(), 1), AppColorScheme::withOpacity(c.ink, 0.12));
    // The dividers are direct children of this row, so their geometry is already in its
    // coordinates.
    for (QWidget* d : dividers_) p.fillRect(d->geometry(), AppColorScheme::withOpacity(c.ink, 0.14));
  }

private:
  QList<QWidget*> dividers_;
};

}  // namespace

QuorviInkColors QuorviInkColors::of(const AppColorScheme& scheme) {
  QuorviInkColors c;
  // The dark theme tints the card surface with the primary colour and gives the outline a visible
  // tint; the light theme uses the inverse surface for both background and line, so the outline
  // merges with the fill.
  if (scheme.isDark()) {
    c.background = themetext::flatten(AppColorScheme::withOpacity(scheme.primary, 0.10), QuorviSurfaces::card(scheme));
    c.ink = scheme.onSurface;
    c.accent = scheme.primary;
    c.line = AppColorScheme::withOpacity(scheme.primary, 0.22);
  } else {
    c.background = scheme.inverseSurface;
    c.ink = scheme.onInverseSurface;
    c.accent = scheme.inversePrimary;
    c.line = scheme.inverseSurface;
  }
  return c;
}

QuorviInkPanel::QuorviInkPanel(const QString& title, const QString& eyebrow, QuorviScene scene,
                               const QList<QuorviInkStat>& stats, QWidget* parent)
    : QWidget(parent), stats_(stats) {
  auto* outer = new QVBoxLayout(this);
  // Start 20, top 18, end 8, bottom 18; the layout mirrors start and end.
  outer->setContentsMargins(20, 18, 8, 18);
  outer->setSpacing(0);

  auto* first = new QHBoxLayout();
  first->setSpacing(4);
  auto* block = new QVBoxLayout();
  block->setSpacing(0);
  block->setContentsMargins(0, 0, 0, 0);
  auto* eyebrowRow = new QHBoxLayout();
  eyebrowRow->setSpacing(8);
  eyebrowRow->addWidget(new AccentBar(), 0, Qt::AlignVCenter);
  eyebrow_ = new StyledText(eyebrow, [] {
    QFont f = themetext::roleFont(&AppTextTheme::labelMedium, std::nullopt, 500);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.2);
    return f;
  }, inkAt(0.72));
  eyebrowRow->addWidget(eyebrow_, 1);
  // This stretch and the equal one after the title centre the text block vertically when the
  // illustration is taller.
  block->addStretch(1);
  block->addLayout(eyebrowRow);
  block->addSpacing(6);
  title_ = new StyledText(title, themetext::font(&AppTextTheme::titleLarge, 21, 800), inkAt(1.0));
  title_->setMaxLines(2);
  title_->setHeightFactor(1.3);
  block->addWidget(title_);
  block->addStretch(1);
  first->addLayout(block, 1);
  first->addWidget(new QuorviIllustration(scene, 118), 0, Qt::AlignVCenter);
  outer->addLayout(first);

  // showsDotGrid tests the same list through stats_, so a panel has either the stats row or the
  // dot grid. Without stats, statsRow_ stays null.
  if (!stats.isEmpty()) {
    outer->addSpacing(14);
    auto* inset = new QHBoxLayout();
    // Together with the outer margin of 8 this leaves 20 at the end, equal to the start, while the
    // illustration above may sit closer to the edge.
    inset->setContentsMargins(0, 0, 12, 0);  // 12 at the end
    statsRow_ = new StatsRow(stats);
    inset->addWidget(statsRow_);
    outer->addLayout(inset);
  }

  // The caster is a QObject child of the panel and is deleted with it, so no pointer is kept. Blur
  // 28 spreads 50 px, so with the offset of 12 the shadow reaches up to 62 px below the panel and
  // 38 px above it.
  new BoxShadowCaster(this, kRadius, [] {
    const AppColorScheme& s = AppTheme::current().scheme;
    return BoxShadows{BoxShadow{AppColorScheme::withOpacity(s.shadow, s.isDark() ? 0.30 : 0.18), {0, 12}, 28}};
  });
}

void QuorviInkPanel::changeEvent(QEvent* event) {
  // The line art is given the layout direction, so a change of direction needs a repaint as well.
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LayoutDirectionChange) update();
  QWidget::changeEvent(event);
}

void QuorviInkPanel::paintEvent(QPaintEvent*) {
  const QuorviInkColors c = inkNow();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath shape;
  shape.addRoundedRect(box, kRadius, kRadius);
  p.fillPath(shape, c.background);
  // The clip keeps the line art within the rounded corners. It is lifted before the outline is
  // drawn, since half of the pen's width lies outside the path and would be cut away.
  p.save();
  p.setClipPath(shape);
  QuorviLineArtPainter(c.ink, c.accent, layoutDirection(), showsDotGrid()).paint(p, QSizeF(size()));
  p.restore();
  p.setPen(QPen(c.line, 1));
  p.setBrush(Qt::NoBrush);
  p.drawPath(shape);
}

}  // namespace quorvi
