/*
 * Wraps a frameless QLineEdit in a border and magnifier that the widget paints itself, with a
 * clear button laid out after the text. User edits reach the callback through textEdited, while
 * textChanged only drives the clear button, so text set by the screen shows or hides the button
 * without being reported back. Font and colours are set in applyStyle(), while changeEvent()
 * renews the margins and the tooltip.
 */
#include "core/widgets/filters/app_search_field.h"

#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/filters/kit_buttons.h"
#include "core/widgets/filters/kit_geometry.h"
#include "core/widgets/icons/huge_icon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>

namespace quorvi {

namespace {
constexpr int kSideInset = 12;
constexpr int kSearchIconSize = 20;
constexpr int kSearchIconGap = 10;
constexpr int kClearExtent = 32;
}  // namespace

AppSearchField::AppSearchField(const QString& hintText, std::function<void(const QString&)> onChanged,
                               QWidget* parent)
    : QWidget(parent), onChanged_(std::move(onChanged)) {
  setObjectName(QStringLiteral("app-search-field"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(kHeight);
  setCursor(Qt::IBeamCursor);
  auto* row = new QHBoxLayout(this);
  // The magnifier is painted, not laid out, so the start margin reserves its room: 12 + 20 + 10 =
  // 42 px before the text. changeEvent() has to use the same sum.
  kitSetMargins(row, layoutDirection(), kSideInset + kSearchIconSize + kSearchIconGap, 0, 6, 0);
  row->setSpacing(4);
  edit_ = new QLineEdit(this);
  edit_->setObjectName(QStringLiteral("app-search-field-edit"));
  edit_->setFrame(false);
  edit_->setPlaceholderText(hintText);
  edit_->setClearButtonEnabled(false);
  edit_->setAccessibleName(hintText);
  row->addWidget(edit_, 1);
  clear_ = new KitIconButton(KitLine::circledCross, 18,
                             [](const AppTheme& t) { return t.scheme.onSurfaceVariant; }, kClearExtent, this);
  clear_->setObjectName(QStringLiteral("app-search-field-clear"));
  clear_->setToolTip(kitDeleteTooltip());
  clear_->setAccessibleName(kitDeleteTooltip());
  clear_->setOnTap([this] {
    edit_->clear();
    // clear() emits textChanged but not textEdited, so the callback is called by hand. By then
    // text() is already empty.
    if (onChanged_) onChanged_(QString());
  });
  // textChanged does not fire for the initial empty text, so the button has to be hidden here.
  clear_->setVisible(false);
  row->addWidget(clear_, 0, Qt::AlignVCenter);
  setFocusProxy(edit_);
  connect(edit_, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (onChanged_) onChanged_(text);
  });
  // The clear button follows the text, whoever changed it.
  connect(edit_, &QLineEdit::textChanged, this, [this](const QString& text) { clear_->setVisible(!text.isEmpty()); });
  // The edit's font, colour and hint colour come from the theme: set again
  // after every applied theme (a language switch applies one too), which
  // would reset them.
  ThemeApplier::restyleOnApply(this, [this] { applyStyle(); });
}

QString AppSearchField::text() const { return edit_->text(); }

void AppSearchField::setHintText(const QString& hint) {
  edit_->setPlaceholderText(hint);
  edit_->setAccessibleName(hint);
}

// isVisibleTo(this) leaves out whether the field itself is on screen, so the answer follows the
// text even before the window is shown.
KitIconButton* AppSearchField::clearButton() const { return clear_->isVisibleTo(this) ? clear_ : nullptr; }

void AppSearchField::applyStyle() {
  const AppTheme& theme = AppTheme::current();
  edit_->setFont(theme.textTheme.bodyMedium.withSize(14.5).font());
  // No underline or inner border: the field's own frame is the border.
  ThemeApplier::followStyleSheet(edit_, [](const AppTheme& t) { return QString(QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0; "
                                      "margin: 0; color: %1; }")
                           .arg(t.scheme.onSurface.name())); });
  ThemeApplier::followColor(edit_, QPalette::PlaceholderText, [](const AppTheme& t) {
    // A theme without a hint colour of its own falls back to the colour used for the magnifier and
    // the clear button.
    return t.input.hint.isValid() ? t.input.hint : t.scheme.onSurfaceVariant;
  });
}

QSize AppSearchField::sizeHint() const { return {280, kHeight}; }

QSize AppSearchField::minimumSizeHint() const { return {120, kHeight}; }

void AppSearchField::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const AppColorScheme& s = AppTheme::current().scheme;
  // Moving in half a pixel on each side puts the 1 px pen on whole pixels, so the border is
  // neither cut off nor blurred.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(s.outlineVariant, 1));
  painter.setBrush(QuorviSurfaces::card(s));
  painter.drawRoundedRect(box, kRadius, kRadius);
  // At a height of 48 the icon's top is (48 - 20) / 2 = 14. It covers 12 to 32 from the start
  // side, which leaves the 10 px gap before the text at 42.
  const QRectF icon = kitVisualRect(*this, QRectF(kSideInset, (height() - kSearchIconSize) / 2.0, kSearchIconSize, kSearchIconSize));
  HugeIconPainter::paint(painter, icon, HugeIcons::search01, s.onSurfaceVariant);
}

void AppSearchField::changeEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::PaletteChange:
      update();
      break;
    case QEvent::LayoutDirectionChange:
      kitSetMargins(layout(), layoutDirection(), kSideInset + kSearchIconSize + kSearchIconGap, 0, 6, 0);
      break;
    case QEvent::LanguageChange:
      clear_->setToolTip(kitDeleteTooltip());
      clear_->setAccessibleName(kitDeleteTooltip());
      break;
    default:
      break;
  }
  QWidget::changeEvent(event);
}

void AppSearchField::mousePressEvent(QMouseEvent* event) {
  // Presses on the painted magnifier or the padding land on this widget and not on the edit, so
  // the focus is passed on.
  edit_->setFocus(Qt::MouseFocusReason);
  QWidget::mousePressEvent(event);
}

}  // namespace quorvi
