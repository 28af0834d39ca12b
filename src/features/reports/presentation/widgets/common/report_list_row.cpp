#include "features/reports/presentation/widgets/common/report_list_row.h"

#include "core/widgets/illustrations/auto_quorvi_material_icon.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// A fully rounded pill holding the badge text in its colour.
class ReportBadgePill final : public QWidget {
public:
  ReportBadgePill(const QString& text, QColor color, QWidget* parent) : QWidget(parent), color_(color) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 4, 10, 4);
    layout->addWidget(report_ui::text(text, 12, 700, [color] { return color; }, 1, this));
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(report_ui::alpha(color_, 0.12));
    const qreal r = height() / 2.0;
    p.drawRoundedRect(QRectF(rect()), r, r);
  }

private:
  QColor color_;
};

}  // namespace

ReportListRow::ReportListRow(Config config, QWidget* parent) : TapArea(14, parent), badge_(config.badge) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(8, 8, 8, 8);
  row->setSpacing(0);
  if (config.leading) {
    row->addWidget(config.leading, 0, Qt::AlignVCenter);
    row->addSpacing(12);
  }
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  title_ = report_ui::text(config.title, 13, 700, themetext::color(&AppColorScheme::onSurface), 1, this);
  texts->addWidget(title_);
  if (config.subtitle) {
    subtitle_ = report_ui::text(*config.subtitle, 11.5, 400, themetext::color(&AppColorScheme::onSurfaceVariant), 1, this);
    texts->addWidget(subtitle_);
  }
  row->addLayout(texts, 1);
  row->addSpacing(8);
  if (config.badge) {
    const QColor color = config.badgeColor.value_or(report_ui::scheme().primary);
    row->addWidget(new ReportBadgePill(*config.badge, color, this), 0, Qt::AlignVCenter);
  } else {
    StyledText::ColorFn color = config.valueColor ? StyledText::ColorFn([c = *config.valueColor] { return c; })
                                                  : themetext::color(&AppColorScheme::onSurface);
    value_ = report_ui::text(config.value, 13, 800, std::move(color), 1, this);
    value_->setHorizontalAlignment(Qt::AlignTrailing);
    row->addWidget(value_, 0, Qt::AlignVCenter);
  }
  if (config.onTap) {
    row->addSpacing(4);
    chevron_ = new AutoQuorviMaterialIcon(MaterialIcons::chevronRight, 20,
                                          report_ui::alpha(report_ui::scheme().onSurfaceVariant, 0.6), this);
    row->addWidget(chevron_, 0, Qt::AlignVCenter);
  }
  setOnTap(std::move(config.onTap));
}

}  // namespace quorvi
