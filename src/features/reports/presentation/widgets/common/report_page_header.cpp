/*
 * Lays out a report page's top bar: a back button, a title over a subtitle and, when an export
 * action is given, a button that swaps places with a spinner. The constructor builds everything
 * and ends by applying the initial export state through setExporting, which the owner can call
 * again as an export starts and ends.
 */
#include "features/reports/presentation/widgets/common/report_page_header.h"

#include "core/theme/screen_scaling.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/motion/circular_spinner.h"
#include "features/reports/presentation/widgets/common/report_widget_support.h"
#include "l10n/app_localizations.h"
#include "core/widgets/buttons/app_back_button.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace quorvi {

namespace {

// A round button drawing one Material icon (mirrored right to left when the
// icon follows the text direction).
class HeaderIconButton final : public QAbstractButton {
public:
  HeaderIconButton(const MaterialIcon& icon, qreal iconSize, QColor iconColor, std::optional<QColor> disc,
                   QWidget* parent)
      : QAbstractButton(parent), icon_(icon), iconSize_(iconSize), iconColor_(iconColor), disc_(disc) {
    setFixedSize(40, 40);
    setCursor(Qt::PointingHandCursor);
    // Makes Qt repaint the button as the mouse enters and leaves, which the hover disc in
    // paintEvent relies on.
    setAttribute(Qt::WA_Hover);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // A fixed disc takes precedence, so a button that has one shows no hover tint.
    if (disc_) {
      p.setBrush(*disc_);
      p.drawEllipse(QRectF(rect()));
    } else if (underMouse() && isEnabled()) {
      p.setBrush(report_ui::alpha(report_ui::scheme().onSurface, 0.06));
      p.drawEllipse(QRectF(rect()));
    }
    // Centres the icon: one of 24 in a button of 40 starts at 8, 8.
    const QRectF box(QPointF(width() / 2.0 - iconSize_ / 2, height() / 2.0 - iconSize_ / 2), QSizeF(iconSize_, iconSize_));
    MaterialIconPainter::paint(p, box, icon_, iconColor_, layoutDirection());
  }

private:
  MaterialIcon icon_;
  qreal iconSize_;
  QColor iconColor_;
  std::optional<QColor> disc_;
};

}  // namespace

ReportPageHeader::ReportPageHeader(Config config, QWidget* parent) : QWidget(parent) {
  setFixedHeight(int(std::lround(ScreenScaling::instance().h(kHeight))));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(8, 0, 8, 0);
  row->setSpacing(0);
  // The leading slot is 56 wide, the back button centred in it.
  auto* leading = new QWidget(this);
  leading->setFixedWidth(56);
  auto* leadingLayout = new QHBoxLayout(leading);
  leadingLayout->setContentsMargins(0, 0, 0, 0);
  // Without a back action the button gets a callback that does nothing rather than an empty
  // function.
  auto* back = new AppBackButton(config.onBack ? config.onBack : std::function<void()>([] {}), leading, 18);
  // The colour is looked up inside the callback, so each run uses the scheme current at that time.
  ThemeApplier::restyleOnApply(back, [back] { back->setDiscColor(report_ui::scheme().surfaceContainerHigh); });
  back_ = back;
  leadingLayout->addWidget(back_, 0, Qt::AlignCenter);
  row->addWidget(leading);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  // Equal stretches here and below the subtitle keep the two texts centred in the bar's height.
  texts->addStretch(1);
  title_ = report_ui::text(config.title, 17, 700, themetext::color(&AppColorScheme::onSurface), 1, this);
  subtitle_ = report_ui::text(config.subtitle, 12, 400, themetext::color(&AppColorScheme::onSurfaceVariant), 1, this);
  texts->addWidget(title_);
  texts->addWidget(subtitle_);
  texts->addStretch(1);
  row->addLayout(texts, 1);
  if (config.onExport) {
    export_ = new HeaderIconButton(MaterialIcons::pictureAsPdfRounded, 24, QColor(0xD3, 0x3A, 0x3A), std::nullopt, this);
    export_->setToolTip(AppLocalizations::of(this).pick(u"تصدير التقرير كملف PDF", u"Export this report as a PDF file"));
    // The connection keeps its own copy of the action, since config ends with the constructor.
    connect(export_, &QAbstractButton::clicked, this, [exporter = config.onExport] { exporter(); });
    spinner_ = new CircularSpinner(18, 2, this);
    spinner_->setColors(report_ui::scheme().primary, QColor());
    auto* action = new QWidget(this);
    // The fixed size keeps the title's width the same whether the button or the spinner is
    // showing.
    action->setFixedSize(40, 40);
    auto* stack = new QHBoxLayout(action);
    stack->setContentsMargins(0, 0, 0, 0);
    export_->setParent(action);
    spinner_->setParent(action);
    stack->addWidget(export_, 0, Qt::AlignCenter);
    stack->addWidget(spinner_, 0, Qt::AlignCenter);
    row->addWidget(action, 0, Qt::AlignVCenter);
    row->addSpacing(8);
    // Comes after the reparenting above because setParent hides a widget; this call shows the
    // right one of the two.
    setExporting(config.isExporting);
  }
}

void ReportPageHeader::setExporting(bool exporting) {
  // The spinner is made only together with the button, so this one test covers both.
  if (!export_) return;
  // Disabled as well as hidden, so that a click() from code starts no second export either.
  export_->setEnabled(!exporting);
  export_->setVisible(!exporting);
  spinner_->setVisible(exporting);
}

// height() is the fixed height set in the constructor, so the hint follows it and not the height
// of the contents.
QSize ReportPageHeader::sizeHint() const { return {QWidget::sizeHint().width(), height()}; }

void ReportPageHeader::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), report_ui::scheme().surface);
}

}  // namespace quorvi
