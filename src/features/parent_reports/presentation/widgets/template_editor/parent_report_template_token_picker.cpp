/*
 * Offers template fields as chips and passes the token of a clicked chip to the insertToken
 * callback. A toggle switches between a short fixed list and the full one; setExpanded() swaps the
 * chips and, where motion is allowed, animates the height of their box. Each chip measures, paints
 * and translates itself, so the picker looks after its own title, hint and toggle. rebuildChips()
 * and retranslate() both read expanded_, which must be up to date before they run.
 */
#include "features/parent_reports/presentation/widgets/template_editor/parent_report_template_token_picker.h"

#include "core/theme/app_theme.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/forms/kit_flow_layout.h"
#include "core/widgets/motion/reduce_motion.h"
#include "features/parent_reports/domain/messages/parent_report_template_token.h"
#include "features/parent_reports/presentation/widgets/template_editor/parent_report_template_icons.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace quorvi {

namespace {

constexpr int kTokenChipGap = 8;
constexpr int kTokenChipPaddingH = 10;
constexpr int kTokenChipIconGap = 6;

}  // namespace

ParentReportTemplateTokenChip::ParentReportTemplateTokenChip(ParentReportTemplateToken token, QWidget* parent)
    : QAbstractButton(parent), token_(token) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  retranslate();
}

QFont ParentReportTemplateTokenChip::labelFont() const {
  return themetext::roleFont(&AppTextTheme::labelLarge, std::nullopt, 500);
}

void ParentReportTemplateTokenChip::retranslate() {
  setText(parentReportTemplateTokenLabel(token_, AppLocalizations::of(this)));
  setAccessibleName(text());
  // The width follows the text, so a new label needs a new layout pass.
  updateGeometry();
}

QSize ParentReportTemplateTokenChip::sizeHint() const {
  const QFontMetrics fm(labelFont());
  // From the start edge: padding, icon, gap, text, padding, plus 2 spare pixels. It must add up to
  // what paintEvent() lays out, or the label would be cut off.
  return {kTokenChipPaddingH * 2 + kIconSize + kTokenChipIconGap + fm.horizontalAdvance(text()) + 2, kHeight};
}

void ParentReportTemplateTokenChip::paintEvent(QPaintEvent*) {
  const AppTheme& theme = AppTheme::current();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QColor fill = theme.chip.background.isValid() ? theme.chip.background : theme.scheme.surface;
  // A pressed chip gets a 14% tint of the primary colour and a hovered one 8%; pressed wins when
  // both apply. The tint is blended into the resting fill.
  if (hovered_ || isDown()) fill = themetext::flatten(AppColorScheme::withOpacity(theme.scheme.primary, isDown() ? 0.14 : 0.08), fill);
  painter.setPen(QPen(hasFocus() ? theme.scheme.primary : theme.scheme.outlineVariant, 1));
  painter.setBrush(fill);
  painter.drawRoundedRect(box, 8, 8);

  // Logical layout from the start edge, mirrored once for right to left.
  const QRect iconLogical(kTokenChipPaddingH, (height() - kIconSize) / 2, kIconSize, kIconSize);
  // QRect::right() is the last pixel inside the rectangle, hence the + 1. At the width from
  // sizeHint(), this leaves the label its text width plus the 2 spare pixels.
  const QRect labelLogical(iconLogical.right() + 1 + kTokenChipIconGap, 0,
                           width() - iconLogical.right() - 1 - kTokenChipIconGap - kTokenChipPaddingH, height());
  // Right to left, the icon's 10 pixel distance from the left edge becomes the same distance from
  // the right edge.
  const QRect iconRect = QStyle::visualRect(layoutDirection(), rect(), iconLogical);
  const QRect labelRect = QStyle::visualRect(layoutDirection(), rect(), labelLogical);
  MaterialIconPainter::paint(painter, iconRect, TemplateEditorIcons::add, theme.scheme.primary, layoutDirection());
  painter.setFont(labelFont());
  painter.setPen(theme.scheme.onSurface);
  painter.drawText(labelRect, int(QStyle::visualAlignment(layoutDirection(), Qt::AlignLeading | Qt::AlignVCenter)),
                   text());
}

void ParentReportTemplateTokenChip::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) retranslate();
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) updateGeometry();
  QAbstractButton::changeEvent(event);
}

void ParentReportTemplateTokenChip::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void ParentReportTemplateTokenChip::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

// The fields shown while collapsed, in display order. The list is static, so the returned
// reference stays valid.
const std::vector<ParentReportTemplateToken>& ParentReportTemplateTokenPicker::collapsedTokens() {
  using T = ParentReportTemplateToken;
  static const std::vector<T> tokens = {T::studentName, T::groupName, T::reportDate, T::attendance,
                                        T::homework,    T::exams,     T::teacherNote};
  return tokens;
}

ParentReportTemplateTokenPicker::ParentReportTemplateTokenPicker(
    std::function<void(ParentReportTemplateToken)> insertToken, QWidget* parent)
    : QWidget(parent), insertToken_(std::move(insertToken)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  title_ = new StyledText({}, themetext::font(&AppTextTheme::titleSmall, std::nullopt, 700),
                          themetext::color(&AppColorScheme::onSurface), this);
  hint_ = new StyledText({}, themetext::font(&AppTextTheme::bodySmall),
                         themetext::color(&AppColorScheme::onSurfaceVariant), this);
  hint_->setMaxLines(2);
  column->addWidget(title_);
  column->addWidget(hint_);
  column->addSpacing(6);

  chipsBox_ = new QWidget(this);
  flow_ = new KitFlowLayout(kTokenChipGap, kTokenChipGap, chipsBox_);
  flow_->setContentsMargins(0, 0, 0, 0);
  column->addWidget(chipsBox_);

  toggle_ = new AppButton({}, AppButtonVariant::text, AppButtonSize::sm, this);
  toggle_->setOnPressed([this] { setExpanded(!expanded_); });
  column->addWidget(toggle_, 0, Qt::AlignLeading);

  // The chips and texts are filled in last because these calls use flow_, chipsBox_, title_, hint_
  // and toggle_.
  rebuildChips();
  retranslate();
}

void ParentReportTemplateTokenPicker::setExpanded(bool expanded) {
  if (expanded_ == expanded) return;
  // Measured before the chips change. If an earlier animation is still running, this is its
  // current height, so reversing halfway continues from there.
  const int from = chipsBox_->height();
  expanded_ = expanded;
  rebuildChips();
  retranslate();
  if (resize_) resize_->stop();
  // With motion reduced or the picker not visible, no animation starts.
  if (ReduceMotion::enabled() || !isVisible()) return;
  // The chip area grows or shrinks to its new height instead of jumping.
  const int to = flow_->heightForWidth(chipsBox_->width());
  if (from == to) return;
  // Created on first use and then reused, so the two connections are made once. Each step fixes
  // the height of the box; at the end both limits are released, so the box can grow again when a
  // narrower width wraps the chips onto more lines.
  if (!resize_) {
    resize_ = new QVariantAnimation(this);
    resize_->setDuration(kResizeMs);
    resize_->setEasingCurve(QEasingCurve::OutCubic);
    connect(resize_, &QVariantAnimation::valueChanged, chipsBox_,
            [this](const QVariant& v) { chipsBox_->setFixedHeight(v.toInt()); });
    connect(resize_, &QVariantAnimation::finished, chipsBox_, [this] {
      chipsBox_->setMinimumHeight(0);
      chipsBox_->setMaximumHeight(QWIDGETSIZE_MAX);
    });
  }
  resize_->setStartValue(from);
  resize_->setEndValue(to);
  resize_->start();
}

void ParentReportTemplateTokenPicker::rebuildChips() {
  // The old chips leave the layout at once but are deleted later, since a rebuild could be started
  // from a chip's own click.
  for (ParentReportTemplateTokenChip* chip : chips_) {
    flow_->removeWidget(chip);
    chip->deleteLater();
  }
  chips_.clear();
  const auto add = [this](ParentReportTemplateToken token) {
    auto* chip = new ParentReportTemplateTokenChip(token, chipsBox_);
    // The token is captured by value, so each chip keeps reporting its own.
    connect(chip, &QAbstractButton::clicked, this, [this, token] {
      if (insertToken_) insertToken_(token);
    });
    flow_->addWidget(chip);
    chips_.append(chip);
  };
  if (expanded_) {
    for (ParentReportTemplateToken token : parentReportTemplateTokens()) add(token);
  } else {
    for (ParentReportTemplateToken token : collapsedTokens()) add(token);
  }
  chipsBox_->updateGeometry();
}

void ParentReportTemplateTokenPicker::retranslate() {
  const AppLocalizations& l = AppLocalizations::of(this);
  title_->setText(l.pick(u"إضافة بيانات تلقائية", u"Add automatic data"));
  hint_->setText(l.pick(u"اضغط على أي بيان لإضافته عند مؤشر الكتابة", u"Tap a field to add it at the cursor"));
  // The label and the icon name what a press will do next, not the present state.
  toggle_->setLabel(expanded_ ? l.pick(u"عرض أقل", u"Show less") : l.pick(u"بيانات أخرى", u"More fields"));
  toggle_->setButtonIcon(expanded_ ? TemplateEditorIcons::expandLess : TemplateEditorIcons::expandMore);
}

QString ParentReportTemplateTokenPicker::title() const { return title_->text(); }

void ParentReportTemplateTokenPicker::changeEvent(QEvent* event) {
  // The chips get this event too and translate themselves, so they are not rebuilt here.
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) retranslate();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
