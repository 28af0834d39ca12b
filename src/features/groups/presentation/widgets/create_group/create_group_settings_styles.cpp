/*
 * Turns the theme's colours into the look of the group form's inputs. Line edits get theirs as a
 * style sheet, from inputDecoration through apply, while other boxes are painted by
 * paintCreateGroupBox. CreateGroupTextField puts a label, an edit, a helper and an error line
 * together and runs restyle whenever a text, the error, the palette or the direction changes.
 * Style sheets and label palettes hold plain colour values, so they have to be set again after a
 * theme change.
 */
#include "features/groups/presentation/widgets/create_group/create_group_settings_styles.h"

#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/theme/theme_applier.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace quorvi {

namespace {

// Keeps the alpha, as in #80ff0000 for a half-transparent red; the default name() would drop it.
QString createGroupCss(const QColor& c) { return c.name(QColor::HexArgb); }

}  // namespace

// The colours are copied from the given theme, so a decoration is built anew for each restyle
// instead of being kept.
CreateGroupInputDecoration CreateGroupSettingsStyles::inputDecoration(const AppTheme& theme, const QString& hintText,
                                                                      const QString& labelText, KitIcon prefixIcon) {
  const AppColorScheme& s = theme.scheme;
  CreateGroupInputDecoration d;
  d.hintText = hintText;
  d.labelText = labelText;
  d.prefixIcon = prefixIcon;
  d.fill = QuorviSurfaces::field(s);
  d.hint = AppColorScheme::withOpacity(s.onSurfaceVariant, 0.75);
  d.icon = s.primary;
  d.border = s.outlineVariant;
  d.focusedBorder = s.primary;
  return d;
}

void CreateGroupSettingsStyles::apply(QLineEdit& edit, const CreateGroupInputDecoration& d) {
  // Style sheets take whole pixels: the focused border rounds 1.6 up to 2,
  // and the padding gives back the difference so the text stays put.
  const int focused = int(std::ceil(d.focusedBorderWidth));
  const int radius = int(std::lround(d.radius));
  // The leading icon is drawn over the padding by the field (see
  // CreateGroupTextField).
  const int start = d.prefixIcon.isNull() ? 14 : 42;
  // Border and padding add up to the same in both states. With a focused width of 2, top and
  // bottom are 1 + 11 = 12 and 2 + 10 = 12, the right side is 1 + 14 = 15 and 2 + 13 = 15, and the
  // left is start + 1 both times. Each arg() fills the lowest place number left, so the calls must
  // stay in this order; %7 fills two places at once.
  const QString sheet =
      QStringLiteral("QLineEdit { background-color: %1; border: 1px solid %2; border-radius: %3px;"
                     " padding: 11px 14px 11px %4px; }"
                     " QLineEdit:focus { border: %5px solid %6; padding: %7px %8px %7px %9px; }")
          .arg(createGroupCss(d.fill), createGroupCss(d.border))
          .arg(radius)
          .arg(start)
          .arg(focused)
          .arg(createGroupCss(d.focusedBorder))
          .arg(12 - focused)
          .arg(15 - focused)
          .arg(start + 1 - focused);
  // Setting a style sheet makes Qt polish the edit again, so an unchanged one is skipped; restyle
  // comes through here often.
  if (edit.styleSheet() != sheet) edit.setStyleSheet(sheet);
  ThemeApplier::followColor(&edit, QPalette::PlaceholderText, [hint = d.hint](const AppTheme&) { return hint; });
  edit.setPlaceholderText(d.hintText);
}

CreateGroupIconView::CreateGroupIconView(KitIcon icon, int size, ColorOf color, QWidget* parent)
    : QWidget(parent), icon_(icon), size_(size), color_(std::move(color)) {
  setFixedSize(size, size);
  // Lets a click on the icon reach the widget under it, so pressing a field's leading icon still
  // focuses the edit.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CreateGroupIconView::setIcon(KitIcon icon) {
  icon_ = icon;
  update();
}

void CreateGroupIconView::setColorOf(ColorOf color) {
  color_ = std::move(color);
  update();
}

void CreateGroupIconView::paintEvent(QPaintEvent*) {
  if (icon_.isNull()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const AppTheme& theme = AppTheme::current();
  // The colour is asked for at paint time, so a theme change needs no more than a repaint. Without
  // a colour function the muted surface colour is used.
  icon_.paint(p, QRectF(rect()), size_, color_ ? color_(theme) : theme.scheme.onSurfaceVariant, layoutDirection());
}

CreateGroupFieldButton::CreateGroupFieldButton(QWidget* parent) : QAbstractButton(parent) {
  setCursor(Qt::PointingHandCursor);
  // Takes focus by Tab as well as by click, so the focused border serves keyboard users too.
  setFocusPolicy(Qt::StrongFocus);
}

void CreateGroupFieldButton::focusInEvent(QFocusEvent* event) {
  QAbstractButton::focusInEvent(event);
  // A box painted with paintCreateGroupFieldBox reads hasFocus() while painting, so its border
  // depends on a repaint here.
  update();
}

void CreateGroupFieldButton::focusOutEvent(QFocusEvent* event) {
  QAbstractButton::focusOutEvent(event);
  update();
}

void paintCreateGroupBox(QPainter& painter, const QRectF& rect, qreal radius, const QColor& fill, const QColor& border,
                         qreal width) {
  painter.setRenderHint(QPainter::Antialiasing);
  // A pen is centred on its path, so the path moves in by half the width to keep the border
  // inside: a width of 2 gives an inset of 1. Without a border the fill reaches the full
  // rectangle.
  const qreal inset = border.isValid() ? width / 2 : 0;
  QPainterPath path;
  path.addRoundedRect(rect.adjusted(inset, inset, -inset, -inset), radius, radius);
  if (fill.isValid()) painter.fillPath(path, fill);
  if (!border.isValid()) return;
  painter.setPen(QPen(border, width));
  // drawPath also fills with the painter's current brush, so callers must not have set one; a new
  // QPainter has none. The pen and antialiasing stay changed afterwards.
  painter.drawPath(path);
}

void paintCreateGroupFieldBox(QPainter& painter, const QWidget& field, qreal radius) {
  const AppColorScheme& s = AppTheme::current().scheme;
  const bool focused = field.hasFocus();
  // The 1.6 equals the decoration's default focused width. It can stay fractional here, whereas
  // apply has to round it up to 2.
  paintCreateGroupBox(painter, QRectF(field.rect()), radius, QuorviSurfaces::field(s),
                      focused ? s.primary : s.outlineVariant, focused ? 1.6 : 1);
}

QLabel* createGroupSmallLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setWordWrap(true);
  restyleCreateGroupSmallLabel(*label);
  return label;
}

// The colour is written into the label's palette, so whoever owns the label calls this again after
// a theme change.
void restyleCreateGroupSmallLabel(QLabel& label) {
  const AppTheme& theme = AppTheme::current();
  label.setFont(theme.textTheme.bodyMedium.withSize(13).withWeight(QFont::Bold).font());
  QPalette pal = label.palette();
  pal.setColor(QPalette::WindowText, theme.scheme.onSurfaceVariant);
  label.setPalette(pal);
}

CreateGroupTextField::CreateGroupTextField(QLineEdit* edit, KitIcon prefixIcon, QWidget* parent)
    : QWidget(parent), edit_(edit), prefixIcon_(prefixIcon) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  labelView_ = createGroupSmallLabel(this);
  labelView_->setObjectName(QStringLiteral("CreateGroupFieldLabel"));
  column->addWidget(labelView_);
  // The edit must not be null. It becomes a child of this field and, unless moved elsewhere, is
  // deleted with it. Changing the parent hides a widget, which is why show() follows.
  edit_->setParent(this);
  edit_->show();
  column->addWidget(edit_);
  if (!prefixIcon_.isNull()) {
    // The icon is a child of the edit, outside any layout, so the event filter has to place it. At
    // 14 from the edge and 20 wide it ends at 34, which leaves 8 before the padding of 42 that
    // apply sets.
    icon_ = new CreateGroupIconView(prefixIcon_, 20, [](const AppTheme& t) { return t.scheme.primary; }, edit_);
    edit_->installEventFilter(this);
  }
  helper_ = new QLabel(this);
  helper_->setWordWrap(true);
  helper_->hide();
  column->addWidget(helper_);
  error_ = new QLabel(this);
  error_->setObjectName(QStringLiteral("CreateGroupFieldError"));
  error_->setWordWrap(true);
  error_->hide();
  column->addWidget(error_);
  restyle();
}

void CreateGroupTextField::setTexts(const QString& label, const QString& hint, const QString& helper) {
  // The check on the shown label lets a first call with empty texts through, which is needed to
  // hide the still visible label.
  if (label == label_ && hint == hint_ && helper == helper_->text() && !labelView_->text().isEmpty()) return;
  label_ = label;
  hint_ = hint;
  labelView_->setText(label);
  labelView_->setVisible(!label.isEmpty());
  helper_->setText(helper);
  helper_->setVisible(!helper.isEmpty());
  edit_->setAccessibleName(label);
  restyle();
}

void CreateGroupTextField::setError(const QString& error) {
  error_->setText(error);
  // Visibility is set before restyle, which asks error() and would otherwise choose the border for
  // the previous state. An empty string clears the error.
  error_->setVisible(!error.isEmpty());
  restyle();
}

QString CreateGroupTextField::error() const { return error_->isHidden() ? QString() : error_->text(); }
QString CreateGroupTextField::label() const { return label_; }

void CreateGroupTextField::restyle() {
  const AppTheme& theme = AppTheme::current();
  CreateGroupInputDecoration d = CreateGroupSettingsStyles::inputDecoration(theme, hint_, label_, prefixIcon_);
  // Both borders change, so a field with an error keeps the error colour while it has the focus.
  if (!error().isEmpty()) d.border = d.focusedBorder = theme.scheme.error;
  CreateGroupSettingsStyles::apply(*edit_, d);
  restyleCreateGroupSmallLabel(*labelView_);
  helper_->setFont(theme.textTheme.bodySmall.font());
  ThemeApplier::followColor(helper_, QPalette::WindowText, [](const AppTheme& t) { return QColor(t.scheme.onSurfaceVariant); });
  error_->setFont(theme.textTheme.bodySmall.font());
  ThemeApplier::followColor(error_, QPalette::WindowText, [](const AppTheme& t) { return QColor(t.scheme.error); });
}

bool CreateGroupTextField::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_ && icon_ != nullptr &&
      (event->type() == QEvent::Resize || event->type() == QEvent::LayoutDirectionChange ||
       event->type() == QEvent::Show)) {
    // In an edit 300 wide and 44 high the icon goes to y = 12, and to x = 14 or, in right-to-left,
    // 300 - 14 - 20 = 266. The event is not consumed, so the edit still handles it.
    const int y = (edit_->height() - icon_->height()) / 2;
    const bool rtl = edit_->layoutDirection() == Qt::RightToLeft;
    icon_->move(rtl ? edit_->width() - 14 - icon_->width() : 14, y);
  }
  return QWidget::eventFilter(watched, event);
}

void CreateGroupTextField::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LayoutDirectionChange) restyle();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
