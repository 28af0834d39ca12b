/*
 * Lays out and paints a bar with an optional back button and a primary button, all driven by one
 * Config. The constructor and setConfig both store the Config and run applyConfig, which sets
 * labels, visibility, enabled state and busy look, then places the buttons. Clicks look up their
 * callback in the stored Config when they happen, so a new Config needs no reconnecting. Geometry
 * is computed by hand rather than by a layout, so placeButtons runs again on resize and on a
 * change of layout direction.
 */
#include "features/teacher_profile/presentation/widgets/wizard_blocks/wizard_footer.h"

#include "core/theme/app_theme.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/buttons/button_shimmer_loader.h"
#include "core/widgets/filters/kit_geometry.h"
#include "core/widgets/filters/kit_icon.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPushButton>

#include <cmath>

namespace quorvi::wizard_blocks {

namespace {

constexpr int kFooterButtonHeight = 50;
constexpr int kFooterHInset = 16;
constexpr int kFooterVInset = 12;
constexpr int kFooterGap = 12;
constexpr double kFooterRadius = 14;
constexpr double kFooterIcon = 18;
constexpr double kFooterIconGap = 6;

/// The filled primary button of the footer: the bold label followed by an
/// icon, or the shimmer while busy.
class WizardFooterPrimaryButton final : public QPushButton {
public:
  explicit WizardFooterPrimaryButton(QWidget* parent) : QPushButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setObjectName(QStringLiteral("wizard-footer-primary"));
  }

  // Switches between label and shimmer. The loader's existence is the busy state that paintEvent
  // and busyLoader read, and a repeated busy call keeps the running loader instead of starting a
  // new one.
  void present(const QString& label, KitIcon icon, bool busy) {
    setText(busy ? QString() : label);
    // The accessible name keeps the label even while busy, when the visible text is empty.
    setAccessibleName(label);
    icon_ = icon;
    if (busy && loader_ == nullptr) {
      loader_ = new ButtonShimmerLoader(-1, this);
      // The loader lies on top of the button, so without this it would take the hover and clicks
      // meant for the button.
      loader_->setAttribute(Qt::WA_TransparentForMouseEvents);
      loader_->show();
      // A button that already has its size gets no resize event here, so the new loader must be
      // placed by hand.
      placeLoader();
    } else if (!busy && loader_ != nullptr) {
      delete loader_;
      loader_ = nullptr;
    }
    update();
  }

  [[nodiscard]] ButtonShimmerLoader* loader() const { return loader_; }

protected:
  void resizeEvent(QResizeEvent* event) override {
    QPushButton::resizeEvent(event);
    placeLoader();
  }

  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const AppTheme& theme = AppTheme::current();
    const AppColorScheme& s = theme.scheme;
    // Busy keeps the filled look: the shimmer is white and needs it.
    const bool active = isEnabled() || loader_ != nullptr;
    const QColor fill = active ? s.primary : AppColorScheme::withOpacity(s.onSurface, 0.12);
    const QColor content = active ? s.onPrimary : AppColorScheme::withOpacity(s.onSurface, 0.38);
    const QRectF box = rect();
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(box, kFooterRadius, kFooterRadius);
    // The overlay needs an enabled button, so a disabled one shows no hover or press even in its
    // filled busy look.
    if (isEnabled() && (isDown() || underMouse() || hasFocus())) {
      painter.setBrush(AppColorScheme::withOpacity(s.onPrimary, isDown() ? 0.12 : 0.08));
      painter.drawRoundedRect(box, kFooterRadius, kFooterRadius);
    }
    if (loader_ != nullptr) return;

    const QFont font = theme.textTheme.titleMedium.withSize(15).withWeight(700).font();
    const QFontMetricsF fm(font);
    // The icon and its gap are reserved first and the label is elided to what is left: a button
    // 400 wide leaves 400 - 32 - 18 - 6 = 344.
    const double room = qMax(0.0, width() - 2.0 * kFooterHInset - kFooterIcon - kFooterIconGap);
    const QString shown = fm.elidedText(text(), Qt::ElideRight, room);
    const double labelWidth = fm.horizontalAdvance(shown);
    const double total = labelWidth + kFooterIconGap + kFooterIcon;
    // Label, gap and icon are centred as one group. With a button 400 wide and a label of 50 the
    // group is 74 wide, starts at 163 and has its icon at 219.
    const double x = (width() - total) / 2;
    painter.setFont(font);
    painter.setPen(content);
    painter.drawText(kitVisualRect(*this, QRectF(x, 0, labelWidth + 1, height())), Qt::AlignCenter, shown);
    const QRectF iconBox(x + labelWidth + kFooterIconGap, (height() - kFooterIcon) / 2, kFooterIcon, kFooterIcon);
    icon_.paint(painter, kitVisualRect(*this, iconBox), kFooterIcon, content, layoutDirection());
  }

private:
  void placeLoader() {
    if (loader_ == nullptr) return;
    const QSize hint = loader_->sizeHint();
    // The shimmer is at most 120 wide and shrinks with narrow buttons, keeping the side insets.
    const int w = qMin(width() - 2 * kFooterHInset, 120);
    loader_->setGeometry((width() - w) / 2, (height() - hint.height()) / 2, w, hint.height());
  }

  KitIcon icon_;
  ButtonShimmerLoader* loader_ = nullptr;
};

}  // namespace

WizardFooter::WizardFooter(Config config, QWidget* parent) : QWidget(parent), config_(std::move(config)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The extra pixel is the divider line painted at the top: 50 + 24 + 1 = 75.
  setFixedHeight(kFooterButtonHeight + 2 * kFooterVInset + 1);
  back_ = new AppButton(QString(), AppButtonVariant::outlined, AppButtonSize::lg, this);
  back_->setObjectName(QStringLiteral("wizard-footer-back"));
  back_->setOnPressed([this] {
    if (config_.onBack) config_.onBack();
  });
  primary_ = new WizardFooterPrimaryButton(this);
  connect(primary_, &QPushButton::clicked, this, [this] {
    if (config_.onPrimary) config_.onPrimary();
  });
  applyConfig();
}

WizardFooter::~WizardFooter() = default;

void WizardFooter::setConfig(Config config) {
  config_ = std::move(config);
  applyConfig();
}

AppButton* WizardFooter::backButton() const { return config_.firstStep ? nullptr : back_; }

QPushButton* WizardFooter::primaryButton() const { return primary_; }

QString WizardFooter::primaryText() const { return primary_->text(); }

ButtonShimmerLoader* WizardFooter::busyLoader() const {
  // The cast holds because primary_ is only ever assigned a WizardFooterPrimaryButton, in the
  // constructor.
  return static_cast<WizardFooterPrimaryButton*>(primary_)->loader();
}

void WizardFooter::applyConfig() {
  const AppLocalizations& l10n = AppLocalizations::current();
  back_->setLabel(l10n.pick(u"السابق", u"Back"));
  back_->setVisible(!config_.firstStep);
  // The configured label counts on the last step only; on other steps primaryLabel is ignored.
  const QString label = config_.lastStep ? config_.primaryLabel : l10n.pick(u"التالي", u"Next");
  const KitIcon icon = config_.lastStep ? KitIcon(KitLine::check) : KitIcon(MaterialIcons::chevronRight);
  // Only the presence of onPrimary decides this; busy by itself does not disable the button.
  primary_->setEnabled(static_cast<bool>(config_.onPrimary));
  static_cast<WizardFooterPrimaryButton*>(primary_)->present(label, icon, config_.busy);
  placeButtons();
}

// Centres a row of at most kMaxContentWidth and splits it two to three after taking off the gap.
// At width 800 the row is 680 wide and starts at 60; back gets (680 - 12) * 2 / 5 = 267.2 and
// primary the remaining 400.8.
void WizardFooter::placeButtons() {
  const int content = qMin(width() - 2 * kFooterHInset, kMaxContentWidth);
  const double start = (width() - content) / 2.0;
  const QRectF row(start, kFooterVInset + 1, content, kFooterButtonHeight);
  // With the back button hidden, the primary button takes the whole row.
  if (config_.firstStep) {
    primary_->setGeometry(row.toRect());
    return;
  }
  const double backWidth = (content - kFooterGap) * 2.0 / 5.0;
  back_->setGeometry(kitVisualRect(*this, QRectF(row.left(), row.top(), backWidth, row.height())).toRect());
  primary_->setGeometry(kitVisualRect(*this, QRectF(row.left() + backWidth + kFooterGap, row.top(),
                                                    content - backWidth - kFooterGap, row.height()))
                            .toRect());
}

void WizardFooter::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeButtons();
}

void WizardFooter::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const AppColorScheme& s = AppTheme::current().scheme;
  painter.fillRect(rect(), s.surface);
  painter.fillRect(QRect(0, 0, width(), 1), AppColorScheme::withOpacity(s.outlineVariant, 0.5));
}

void WizardFooter::changeEvent(QEvent* event) {
  // Both button texts are picked when the Config is applied, so a new language needs the whole
  // pass again.
  if (event->type() == QEvent::LanguageChange) applyConfig();
  if (event->type() == QEvent::LayoutDirectionChange) placeButtons();
  if (event->type() == QEvent::PaletteChange) update();
  QWidget::changeEvent(event);
}

}  // namespace quorvi::wizard_blocks
