#include "core/widgets/navigation/range_navigator_bar.h"

#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/cards/theme_text.h"

#include <QBoxLayout>
#include <QEvent>
#include <QPainter>

namespace quorvi {

RangeNavigatorBar::RangeNavigatorBar(const QString& label, std::function<void()> onPrevious,
                                     std::function<void()> onNext, const QString& previousTooltip,
                                     const QString& nextTooltip, QWidget* trailing, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("RangeNavigatorBar"));
  setFixedHeight(kHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(4, 2, 4, 2);
  row->setSpacing(0);
  // chevron_left follows the text direction: it points to the start side, so
  // in right to left it points right, outwards from the right edge.
  previous_ = new AppIconButton(MaterialIcons::chevronLeft, 20, previousTooltip, std::move(onPrevious));
  previous_->setObjectName(QStringLiteral("previousButton"));
  next_ = new AppIconButton(MaterialIcons::chevronRight, 20, nextTooltip, std::move(onNext));
  next_->setObjectName(QStringLiteral("nextButton"));
  label_ = new StyledText(label, themetext::font(&AppTextTheme::titleSmall, std::nullopt, 700),
                          themetext::color(&AppColorScheme::onSurface));
  label_->setObjectName(QStringLiteral("rangeLabel"));
  label_->setHorizontalAlignment(Qt::AlignHCenter);
  row->addWidget(previous_);
  row->addWidget(label_, 1, Qt::AlignVCenter);
  row->addWidget(next_);
  if (trailing != nullptr) {
    row->addWidget(trailing);
    row->addSpacing(4);
  }
}

void RangeNavigatorBar::setLabel(const QString& label) { label_->setText(label); }
void RangeNavigatorBar::setOnPrevious(std::function<void()> onPrevious) { previous_->setOnPressed(std::move(onPrevious)); }
void RangeNavigatorBar::setOnNext(std::function<void()> onNext) { next_->setOnPressed(std::move(onNext)); }

QSize RangeNavigatorBar::sizeHint() const { return {QWidget::sizeHint().width(), kHeight}; }

void RangeNavigatorBar::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange) update();
  QWidget::changeEvent(event);
}

void RangeNavigatorBar::paintEvent(QPaintEvent*) {
  const AppColorScheme& s = AppTheme::current().scheme;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(s.outlineVariant, 1));
  p.setBrush(s.surfaceContainerLow.isValid() ? s.surfaceContainerLow : s.surface);
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

}  // namespace quorvi
