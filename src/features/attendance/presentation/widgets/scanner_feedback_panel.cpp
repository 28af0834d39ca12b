/*
 * Lays out the outcome of one scan and lets its badge grow in. The constructor builds the column
 * once from the options: badge, message, optional payment line, then a hint for a success or the
 * buttons for a failure. The panel's scale_ links animation and badge: the animation writes it and
 * asks for a repaint, and the badge reads it through a pointer while painting.
 */
#include "features/attendance/presentation/widgets/scanner_feedback_panel.h"

#include "core/theme/app_theme.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/motion/reduce_motion.h"
#include "features/attendance/presentation/widgets/attendance_badges.h"
#include "l10n/app_localizations.h"

#include <QEasingCurve>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace quorvi {

namespace {

constexpr int kFeedbackBadgeSize = 72;

// The round badge; its parent panel owns the scale.
class ScannerFeedbackBadge final : public QWidget {
public:
  // Keeps the pointer rather than the value, so a repaint sees the current scale. The pointed-to
  // number must outlive the badge's painting; here it is a member of the parent panel.
  ScannerFeedbackBadge(bool success, const qreal* scale, QWidget* parent)
      : QWidget(parent), success_(success), scale_(scale) {
    setFixedSize(kFeedbackBadgeSize, kFeedbackBadgeSize);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const AppColorScheme& s = AppTheme::current().scheme;
    const QColor color = success_ ? s.primary : s.error;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The widget stays 72 wide and the circle scales about its centre. At 0.82 the diameter is
    // 59.04, starting 6.48 from the edge, and the 20 % insets leave about 35.4 for the icon.
    const qreal d = kFeedbackBadgeSize * *scale_;
    const QRectF r(QPointF(width() / 2.0 - d / 2, height() / 2.0 - d / 2), QSizeF(d, d));
    QColor fill = color;
    fill.setAlphaF(0.14);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(r);
    // check_circle / warning
    const MaterialIcon icon{success_ ? char16_t(0xe86c) : char16_t(0xe002)};
    MaterialIconPainter::paint(p, r.adjusted(d * 0.2, d * 0.2, -d * 0.2, -d * 0.2), icon, color, layoutDirection());
  }

private:
  bool success_;
  const qreal* scale_;
};

}  // namespace

ScannerFeedbackPanel::ScannerFeedbackPanel(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  setObjectName(QStringLiteral("ScannerFeedbackPanel"));
  const AppLocalizations& l10n = AppLocalizations::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(12);
  // The parameter was moved into options_, so the member is what gets read from here on.
  auto* badge = new ScannerFeedbackBadge(options_.success, &scale_, this);
  column->addWidget(badge, 0, Qt::AlignHCenter);
  auto* message = attendanceLabel(options_.message, 18, true, &AppColorScheme::onSurface, this);
  message->setObjectName(QStringLiteral("ScannerFeedbackMessage"));
  message->setAlignment(Qt::AlignCenter);
  message->setWordWrap(true);
  column->addWidget(message);
  if (options_.paymentStatus)
    column->addWidget(monthPaymentStatusLine(l10n, *options_.paymentStatus, this), 0, Qt::AlignHCenter);
  // A success leaves retry_ and search_ null. A failure gets the retry button, and the search
  // button as well if onSearch is set.
  if (options_.success) {
    auto* hint = attendanceLabel(l10n.pick(u"امسح الطالب التالي", u"Scan the next student"), 14, false,
                                 &AppColorScheme::onSurfaceVariant, this);
    hint->setAlignment(Qt::AlignCenter);
    column->addWidget(hint);
  } else {
    retry_ = new AppButton(l10n.pick(u"إعادة المسح", u"Scan again"), AppButtonVariant::primary, AppButtonSize::lg, this);
    retry_->setObjectName(QStringLiteral("ScannerFeedbackRetry"));
    retry_->setButtonIcon(MaterialIcon{0xe040});  // repeat
    retry_->setFullWidth(true);
    retry_->setOnPressed(options_.onRetry);
    column->addWidget(retry_);
    if (options_.onSearch) {
      search_ = new AppButton(l10n.pick(u"البحث عن الطالب", u"Find a student"), AppButtonVariant::text,
                              AppButtonSize::md, this);
      search_->setObjectName(QStringLiteral("ScannerFeedbackSearch"));
      search_->setOnPressed(options_.onSearch);
      column->addWidget(search_, 0, Qt::AlignHCenter);
    }
  }
  // With reduced motion scale_ keeps its initial 1.0 and animation_ stays null, so the badge
  // appears at full size.
  if (!ReduceMotion::enabled()) {
    // Set before the animation starts, so the first paint cannot show the badge at full size.
    scale_ = kBadgeStartScale;
    animation_ = new QVariantAnimation(this);
    animation_->setStartValue(kBadgeStartScale);
    animation_->setEndValue(1.0);
    animation_->setDuration(kBadgeMs);
    // OutBack runs slightly past its end value before settling, so scale_ is briefly above 1.
    animation_->setEasingCurve(QEasingCurve::OutBack);
    // The badge is the connection's context, which drops the connection if the badge is destroyed.
    // Changing scale_ alone repaints nothing, hence the update().
    connect(animation_, &QVariantAnimation::valueChanged, badge, [this, badge](const QVariant& v) {
      scale_ = v.toReal();
      badge->update();
    });
    // The default policy keeps the animation object after it stops, so badgeAnimation() still
    // points to it.
    animation_->start();
  }
}

void ScannerFeedbackPanel::paintEvent(QPaintEvent*) {
  const AppColorScheme& s = AppTheme::current().scheme;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  const QRectF r = rect();
  constexpr qreal radius = 24;
  // The shape reaches 24 below the widget and is clipped to it, so just the top corners look
  // round: a panel 200 high gets a path 224 high, with the lower curves out of sight.
  path.addRoundedRect(r.adjusted(0, 0, 0, radius), radius, radius);
  p.setClipRect(r);
  p.fillPath(path, s.surface);
}

}  // namespace quorvi
