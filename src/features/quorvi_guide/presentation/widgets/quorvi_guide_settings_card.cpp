/*
 * Builds the guide's card on a painted gradient: an owl, two texts and an open button on top, and
 * a switch row below. The constructor loads the preferences, lays out the widgets and ties the
 * switch to the stored setting in both directions, each side acting only when the values differ.
 * The labels and the background take their colours from the current theme instead of fixed widget
 * styles. A press on the button goes through openGuide(), which shows the guide sheet on its
 * general page.
 */
#include "features/quorvi_guide/presentation/widgets/quorvi_guide_settings_card.h"

#include "core/router/app_router.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/buttons/app_button.h"
#include "features/quorvi_guide/presentation/quorvi_guide_preferences.h"
#include "features/quorvi_guide/presentation/quorvi_guide_sheet.h"
#include "features/quorvi_guide/presentation/widgets/quorvi_guide_mascot.h"
#include "l10n/app_localizations.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// The colour is passed as a pointer to a scheme member, not as a value, so each run of the restyle
// callback reads it from the scheme current at that moment. The size is in pixels, not points, and
// the weight is cast straight to QFont::Weight, so 400 is normal and 700 bold.
QLabel* guideCardLabel(const QString& text, int px, int weight, QColor AppColorScheme::*color, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  QFont f = label->font();
  f.setPixelSize(px);
  f.setWeight(static_cast<QFont::Weight>(weight));
  label->setFont(f);
  ThemeApplier::restyleOnApply(label, [label, color] {
    label->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg((AppTheme::current().scheme.*color).name()));
  });
  return label;
}

}  // namespace

QuorviGuideSettingsCard::QuorviGuideSettingsCard(QWidget* parent, QuorviGuidePreferences* preferences, AppRouter* router)
    : QWidget(parent), prefs_(preferences ? preferences : &QuorviGuidePreferences::instance()),
      router_(router ? router : appRouter()) {
  setObjectName(QStringLiteral("QuorviGuideSettingsCard"));
  // Must come before enabled() is read for the switch below.
  prefs_->load();
  const AppLocalizations& l = AppLocalizations::of(parent ? parent : this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 16, 16, 12);
  column->setSpacing(10);
  auto* top = new QHBoxLayout();
  top->setSpacing(12);
  top->addWidget(new QuorviGuideMascot(76, GuideMood::wave, false, this), 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout();
  texts->setSpacing(6);
  texts->addWidget(guideCardLabel(l.pick(u"مرشد كورفي", u"Quorvi Guide"), 18, 800, &AppColorScheme::onSurface, this));
  texts->addWidget(guideCardLabel(l.pick(u"زرار صغير في كل صفحة بيشرحلك اللي قدامك",
                                         u"A small button on every page that explains what you see"),
                                  14, 400, &AppColorScheme::onSurfaceVariant, this));
  // Made without a parent: the card adopts it once column->addLayout(top) attaches the nested
  // layouts.
  auto* open = new AppButton(l.pick(u"افتح مرشد كورفي", u"Open Quorvi Guide"), AppButtonVariant::outlined);
  open->setObjectName(QStringLiteral("quorvi-guide-open"));
  open->setOnPressed([this] { openGuide(); });
  texts->addWidget(open, 0, Qt::AlignLeading);
  top->addLayout(texts, 1);
  column->addLayout(top);

  auto* switchRow = new QHBoxLayout();
  auto* switchTexts = new QVBoxLayout();
  switchTexts->setSpacing(2);
  switchTexts->addWidget(guideCardLabel(l.pick(u"زرار مرشد كورفي", u"Quorvi Guide button"), 15, 700, &AppColorScheme::onSurface, this));
  switchTexts->addWidget(guideCardLabel(l.pick(u"تقدر تسحب الزرار وتحطه في أي مكان", u"You can drag the button anywhere"),
                                        13, 400, &AppColorScheme::onSurfaceVariant, this));
  switchRow->addLayout(switchTexts, 1);
  toggle_ = new QCheckBox(this);
  toggle_->setObjectName(QStringLiteral("quorvi-guide-toggle"));
  toggle_->setAccessibleName(l.pick(u"زرار مرشد كورفي", u"Quorvi Guide button"));
  // Set before toggled is connected, so showing the stored value does not write it back.
  toggle_->setChecked(prefs_->enabled());
  connect(toggle_, &QCheckBox::toggled, this, [this](bool on) {
    if (on != prefs_->enabled()) prefs_->setEnabled(on);
  });
  // Follows changes made elsewhere, such as hiding the guide from its sheet.
  connect(prefs_, &QuorviGuidePreferences::enabledChanged, toggle_, [this](bool on) {
    // The two checks stop an echo: switching off stores false, and the enabledChanged(false) that
    // follows finds the box already unchecked.
    if (toggle_->isChecked() != on) toggle_->setChecked(on);
  });
  switchRow->addWidget(toggle_, 0, Qt::AlignVCenter);
  column->addLayout(switchRow);
}

void QuorviGuideSettingsCard::openGuide() {
  // When no router was available at construction, appRouter() is asked again at the press, so one
  // set up since then is used.
  showQuorviGuide(this, GuidePage::general, router_ ? router_ : appRouter());
}

void QuorviGuideSettingsCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const bool dark = AppTheme::current().scheme.brightness == AppBrightness::dark;
  QLinearGradient g(QPointF(0, 0), QPointF(width(), height()));
  g.setColorAt(0, QColor::fromRgba(dark ? 0xFF17264A : 0xFFE3EBFF));
  g.setColorAt(1, QColor::fromRgba(dark ? 0xFF223A72 : 0xFFF5F8FF));
  QPainterPath path;
  // The half-pixel inset keeps the smoothed edge inside the widget instead of cutting it at the
  // border.
  path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 22, 22);
  p.fillPath(path, g);
}

}  // namespace quorvi
