/*
 * Assembles a card from an icon tile, titles and two optional views supplied by the caller, and
 * paints the card's background itself. The constructor does all the layout: a top line of tile,
 * titles and trailing view, then the content below it. Optional parts that are not given get no
 * widget, so their pointers stay null. Later events only repaint, since the colours are read from
 * the current theme at each paint.
 */
#include "features/teacher_profile/presentation/widgets/wizard_blocks/section_card.h"

#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/widgets/filters/kit_text_block.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace quorvi::wizard_blocks {

namespace {

/// The rounded square behind the card's icon.
class SectionCardIconTile final : public QWidget {
public:
  SectionCardIconTile(const KitIcon& icon, QWidget* parent) : QWidget(parent), icon_(icon) {
    setFixedSize(SectionCard::kIconTile, SectionCard::kIconTile);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColorScheme& s = AppTheme::current().scheme;
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColorScheme::withOpacity(s.primary, 0.10));
    painter.drawRoundedRect(rect(), 12, 12);
    // The layout direction goes along so that the icon can be drawn to suit right-to-left text.
    icon_.paint(painter, rect(), 22, s.primary, layoutDirection());
  }

private:
  KitIcon icon_;
};

}  // namespace

SectionCard::SectionCard(Config config, QWidget* parent) : QWidget(parent), icon_(config.icon) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
  column->setSpacing(14);

  auto* top = new QHBoxLayout();
  top->setContentsMargins(0, 0, 0, 0);
  top->setSpacing(12);
  iconTile_ = new SectionCardIconTile(config.icon, this);
  top->addWidget(iconTile_, 0, Qt::AlignTop);
  auto* titles = new QVBoxLayout();
  titles->setContentsMargins(0, 0, 0, 0);
  titles->setSpacing(2);
  title_ = new KitTextBlock(
      [](const AppTheme& theme) {
        return theme.textTheme.titleMedium.withSize(16).withWeight(800).withColor(theme.scheme.onSurface);
      },
      this);
  title_->setText(config.title);
  titles->addWidget(title_);
  // An absent subtitle gets no label at all, so the 2 px spacing is not spent on an empty line.
  if (!config.subtitle.isEmpty()) {
    subtitle_ = new KitTextBlock(
        [](const AppTheme& theme) {
          return theme.textTheme.bodySmall.withSize(12.5).withColor(theme.scheme.onSurfaceVariant);
        },
        this);
    subtitle_->setText(config.subtitle);
    titles->addWidget(subtitle_);
  }
  // The stretch gives the titles the width left by the tile and the trailing view, which pushes
  // the latter to the far end.
  top->addLayout(titles, 1);
  if (config.trailing != nullptr) {
    trailing_ = config.trailing;
    // Reparenting hands the view to the card, which deletes it along with its other children; the
    // caller must not delete it through a second owner.
    trailing_->setParent(this);
    top->addWidget(trailing_, 0, Qt::AlignTop);
  }
  column->addLayout(top);

  if (config.content != nullptr) {
    content_ = config.content;
    content_->setParent(this);
    column->addWidget(content_);
  }
}

// The label holds the only copy of the title kept by the card.
QString SectionCard::title() const { return title_->text(); }

void SectionCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const AppColorScheme& s = AppTheme::current().scheme;
  painter.setPen(QPen(AppColorScheme::withOpacity(s.outlineVariant, 0.55), 1));
  painter.setBrush(QuorviSurfaces::card(s));
  // A 1 px pen is centred on its path, so half a pixel of inset keeps the whole border inside. On
  // a card 300 px wide the path runs from 0.5 to 299.5 and the stroke covers 0 to 300.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

void SectionCard::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange) update();
  QWidget::changeEvent(event);
}

}  // namespace quorvi::wizard_blocks
