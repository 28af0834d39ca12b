/*
 * Draws the backup page's tappable rows and card headers, with colours looked up from the current
 * theme while painting. A row is a plain abstract button: its layout places icon, texts and end
 * mark, and its own paint code draws the tint, the hover or press wash and the outline beneath
 * them. The setters store a flag or colour and then ask for a repaint. The busy flag is what both
 * the pointer and the keyboard paths consult before a click can arise, so a busy row stays enabled
 * but does not react to them.
 */
#include "features/settings/presentation/data_backup/backup_action_row.h"

#include "core/theme/app_theme.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/motion/circular_spinner.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <functional>

namespace quorvi {

namespace {

constexpr int kBackupRowPaddingH = 14;
constexpr int kBackupRowPaddingV = 12;

}  // namespace

// Keeps the colour as a function, not a value, so the glyph has nothing to refresh when the theme
// changes beyond being painted again. The function must stay callable as long as the widget can be
// painted.
BackupCardGlyph::BackupCardGlyph(const MaterialIcon& icon, int size, std::function<QColor()> color, QWidget* parent)
    : QWidget(parent), icon_(icon), color_(std::move(color)) {
  setFixedSize(size, size);
  // Lets presses fall through to the widget behind, so a click on the icon counts as a click on
  // the row.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BackupCardGlyph::paintEvent(QPaintEvent*) {
  QPainter p(this);
  MaterialIconPainter::paint(p, QRectF(rect()), icon_, color_(), layoutDirection());
}

// The same colour function serves the glyph and, when `titleInColor` is true, the title, so both
// change together. The title takes the stretch, which keeps the icon at the leading edge.
QWidget* backupCardHeader(const MaterialIcon& icon, const QString& title, std::function<QColor()> color,
                          bool titleInColor, QWidget* parent) {
  auto* header = new QWidget(parent);
  header->setObjectName(QStringLiteral("BackupCardHeader"));
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);
  row->addWidget(new BackupCardGlyph(icon, 24, color, header), 0, Qt::AlignVCenter);
  auto* text = new StyledText(title, themetext::font(&AppTextTheme::titleMedium, std::nullopt, QFont::Bold),
                              titleInColor ? StyledText::ColorFn(color) : themetext::color(&AppColorScheme::onSurface),
                              header);
  text->setObjectName(QStringLiteral("BackupCardTitle"));
  row->addWidget(text, 1);
  return header;
}

BackupActionRow::BackupActionRow(const MaterialIcon& icon, const QString& title, const QString& subtitle,
                                 QWidget* parent)
    : QAbstractButton(parent) {
  // A custom-painted button has no label of its own, so the title and subtitle are also handed to
  // assistive tools as name and description.
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleName(title);
  setAccessibleDescription(subtitle);
  // Its height is the one its width needs (heightForWidth); a fixed one
  // would be the height at its hint's width, which a layout then takes as
  // the least it may give, however wide the row is.
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // Without this flag the parent layout would not ask heightForWidth(), and wrapped texts would be
  // given the height of the size hint.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(kBackupRowPaddingH, kBackupRowPaddingV, kBackupRowPaddingH, kBackupRowPaddingV);
  row->setSpacing(12);
  // The glyph calls back into iconColor() when it paints, so later changes by setDestructive() or
  // setIconColor() need no new glyph, just an update.
  icon_ = new BackupCardGlyph(icon, 24, [this] { return iconColor(); }, this);
  row->addWidget(icon_, 0, Qt::AlignVCenter);

  auto* texts = new QVBoxLayout();
  texts->setSpacing(2);
  // A title standing alone is set a little lighter; with a subtitle under it, it goes to full bold
  // to stand apart from that line.
  title_ = new StyledText(title, themetext::font(&AppTextTheme::bodyLarge, std::nullopt,
                                                 subtitle.isEmpty() ? QFont::DemiBold : QFont::Bold),
                          [this] {
                            const AppColorScheme& scheme = AppTheme::current().scheme;
                            return destructive_ ? scheme.error : scheme.onSurface;
                          },
                          this);
  title_->setObjectName(QStringLiteral("BackupActionTitle"));
  title_->setMaxLines(0);
  title_->setAttribute(Qt::WA_TransparentForMouseEvents);
  texts->addWidget(title_);
  // With no subtitle the label is not created and `subtitle_` stays null, which subtitle() checks
  // for.
  if (!subtitle.isEmpty()) {
    subtitle_ = new StyledText(subtitle, themetext::font(&AppTextTheme::bodySmall),
                               themetext::color(&AppColorScheme::onSurfaceVariant), this);
    subtitle_->setObjectName(QStringLiteral("BackupActionSubtitle"));
    subtitle_->setMaxLines(0);
    subtitle_->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(subtitle_);
  }
  row->addLayout(texts, 1);

  chevron_ = new BackupCardGlyph(MaterialIcons::chevronRight, 20,
                                [] { return AppTheme::current().scheme.onSurfaceVariant; }, this);
  chevron_->setObjectName(QStringLiteral("BackupActionChevron"));
  row->addWidget(chevron_, 0, Qt::AlignVCenter);
  spinner_ = new CircularSpinner(18, 2, this);
  spinner_->setObjectName(QStringLiteral("BackupActionSpinner"));
  spinner_->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Chevron and spinner both sit at the row's end, and hidden widgets take no room in a layout.
  // The row starts idle, so the spinner starts hidden, and setBusy() then swaps the two.
  spinner_->hide();
  row->addWidget(spinner_, 0, Qt::AlignVCenter);
}

QString BackupActionRow::title() const { return title_->text(); }
QString BackupActionRow::subtitle() const { return subtitle_ ? subtitle_->text() : QString(); }

// The title and icon look their colour up when painted and need just an update, while the spinner
// is handed a colour value here. An invalid QColor is passed to it for the ordinary form.
void BackupActionRow::setDestructive(bool destructive) {
  destructive_ = destructive;
  spinner_->setColors(destructive ? AppTheme::current().scheme.error : QColor(), QColor());
  update();
  title_->update();
  icon_->update();
}

void BackupActionRow::setIconColor(QColor color) {
  iconColor_ = color;
  icon_->update();
}

// The row is not disabled, so it keeps its normal look and its focus; hitButton() and
// keyPressEvent() read `busy_` to hold clicks back.
void BackupActionRow::setBusy(bool busy) {
  busy_ = busy;
  chevron_->setVisible(!busy);
  spinner_->setVisible(busy);
  setCursor(busy ? Qt::ArrowCursor : Qt::PointingHandCursor);
  update();
}

// An explicitly set colour wins even on a destructive row; the error and primary colours are
// fallbacks for when none was set.
QColor BackupActionRow::iconColor() const {
  if (iconColor_.isValid()) return iconColor_;
  const AppColorScheme& scheme = AppTheme::current().scheme;
  return destructive_ ? scheme.error : scheme.primary;
}

// At 360 px the texts get 264 px: 28 go to the side padding, 24 to the icon, 20 to the chevron and
// 24 to the two gaps.
QSize BackupActionRow::sizeHint() const {
  const int width = 360;
  return {width, heightForWidth(width)};
}

// The least height is the one of its texts on a line each, as its layout
// reckons it: the height at the least width, where the texts wrap line
// after line, would hold a scrolled page that much taller than it needs,
// over blank space.
QSize BackupActionRow::minimumSizeHint() const { return {160, QAbstractButton::minimumSizeHint().height()}; }

// The layout's answer includes its margins. The 56 applies if the row is asked while it has no
// layout.
int BackupActionRow::heightForWidth(int width) const {
  return layout() ? layout()->totalHeightForWidth(width) : 56;
}

// QAbstractButton asks this before it reacts to the mouse, so returning false while busy means a
// press does not even show as pressed.
bool BackupActionRow::hitButton(const QPoint& pos) const { return !busy_ && QAbstractButton::hitButton(pos); }

// Accepting the event without acting stops it here; an ignored key would travel on to the parent
// widgets.
void BackupActionRow::keyPressEvent(QKeyEvent* event) {
  if (busy_) {
    event->accept();
    return;
  }
  QAbstractButton::keyPressEvent(event);
}

void BackupActionRow::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void BackupActionRow::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

void BackupActionRow::paintEvent(QPaintEvent*) {
  const AppColorScheme& scheme = AppTheme::current().scheme;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  // The half-pixel inset centres the 1 px outline inside the widget. On a 360 px wide row the path
  // runs from 0.5 to 359.5, so the stroke covers whole pixels and is not cut at the edge.
  shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
  if (destructive_) {
    // A theme may leave the container colour unset, in which case the plain error colour is tinted
    // instead.
    const QColor tint = scheme.errorContainer.isValid() ? scheme.errorContainer : scheme.error;
    p.fillPath(shape, AppColorScheme::withOpacity(tint, 0.10));
  }
  // Hover and focus share the 0.04 wash and a press doubles it. This is filled after the
  // destructive tint, so it lies over it.
  if (!busy_ && (hovered_ || isDown() || hasFocus())) {
    p.fillPath(shape, AppColorScheme::withOpacity(scheme.onSurface, isDown() ? 0.08 : 0.04));
  }
  p.setPen(QPen(destructive_ ? AppColorScheme::withOpacity(scheme.error, 0.5) : scheme.outline, 1.0));
  p.drawPath(shape);
}

}  // namespace quorvi
