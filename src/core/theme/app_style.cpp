/*
 * Paints and measures controls from one theme on top of Qt's Fusion style. polish() prepares each
 * widget first, setting the hover tracking and window flags that later painting relies on. Qt then
 * asks for metrics and sizes, and finally for drawing, where fields, check marks, switches, radio
 * buttons and chevrons are painted here and the rest goes to the base style. Size constants are
 * shared between the measuring and the painting methods, so the two must change together. Painting
 * helpers save and restore the painter, leaving no pen, brush or opacity behind for the next
 * control.
 */
#include "core/theme/app_style.h"

#include "core/theme/app_style_sheet.h"
#include "core/theme/theme_properties.h"
#include "core/widgets/pickers/calendar_day_marks.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QAbstractSpinBox>
#include <QFontMetricsF>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>

#include <algorithm>
#include <cmath>

namespace quorvi {

namespace {

constexpr int kCheckIndicator = 18;
// pixelMetric() reserves this size and drawSwitch() centres a track of the same size in it; if
// only one of them changed, the track would be clipped or float in spare room.
constexpr int kSwitchWidth = 52;
constexpr int kSwitchHeight = 32;
// The end-side column of a combo box's chevron and a spin box's steppers.
constexpr int kComboArrowWidth = 40;
// Used by subControlRect() to place the steppers and by sizeFromContents() to make room for them.
constexpr int kSpinButtonsWidth = 32;

// A widget that never had the property yields an invalid QVariant, which reads as false, so fields
// have no error unless told so.
bool hasError(const QWidget* widget) {
  return widget != nullptr && widget->property(themeprop::kHasError).toBool();
}

// A switch is a QCheckBox with a style property, so both tests are needed: the property alone on
// some other widget has no effect.
bool isSwitch(const QWidget* widget) {
  return widget != nullptr && qobject_cast<const QCheckBox*>(widget) != nullptr &&
         widget->property(themeprop::kCheckStyle).toString() == QLatin1String(themeprop::kSwitch);
}

// Needs a non-null widget, which polish() has checked by then. The two classes matched by name are
// private to Qt and cannot be named in a cast.
bool isPopupContainer(const QWidget* widget) {
  // Menus, the list of a combo box and tool tips are top-level popups; their
  // rounded corners need a translucent window.
  return qobject_cast<const QMenu*>(widget) != nullptr ||
         widget->inherits("QComboBoxPrivateContainer") || widget->inherits("QTipLabel");
}

// A list that is a popup window of its own, as a completer's suggestions
// are. It stays opaque: a translucent window draws no background of its
// own, and the list is its own window.
bool isPopupList(const QWidget* widget) {
  return qobject_cast<const QAbstractItemView*>(widget) != nullptr && widget->windowType() == Qt::Popup;
}

}  // namespace

// QProxyStyle takes ownership of the Fusion style passed to it.
AppStyle::AppStyle(AppTheme theme)
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), theme_(std::move(theme)) {}

QPalette AppStyle::standardPalette() const { return theme_.palette(); }

// Replaces the incoming palette entirely instead of merging with it, so colours set there
// beforehand are lost.
void AppStyle::polish(QPalette& palette) { palette = theme_.palette(); }

void AppStyle::polish(QWidget* widget) {
  QProxyStyle::polish(widget);
  if (widget == nullptr) return;
  if (widget->isWindow() && isPopupContainer(widget)) {
    widget->setAttribute(Qt::WA_TranslucentBackground, true);
    // The native frame and shadow follow the rectangular window and would show around the rounded
    // corners.
    widget->setWindowFlag(Qt::FramelessWindowHint, true);
    widget->setWindowFlag(Qt::NoDropShadowWindowHint, true);
  }
  // The style sheet, which reads it next, gives such a list a surface.
  if (isPopupList(widget)) widget->setProperty(themeprop::kPopupList, true);
  if (qobject_cast<QTabBar*>(widget) != nullptr || qobject_cast<QAbstractItemView*>(widget) != nullptr) {
    // With WA_Hover Qt repaints the widget as the pointer enters or leaves, so a hover look does
    // not linger.
    widget->setAttribute(Qt::WA_Hover, true);
  }
  if (qobject_cast<QComboBox*>(widget) != nullptr || qobject_cast<QAbstractSpinBox*>(widget) != nullptr) {
    // The hover border in drawFieldBox() depends on this.
    widget->setAttribute(Qt::WA_Hover, true);
  }
  if (auto* view = qobject_cast<QAbstractItemView*>(widget)) {
    // The items are painted on the viewport, a widget of its own that receives the mouse, so the
    // attribute on the view alone is not enough.
    view->viewport()->setAttribute(Qt::WA_Hover, true);
  }
  // Every calendar, the date fields' popups included.
  if (auto* calendar = qobject_cast<QCalendarWidget*>(widget)) markCalendarDays(*calendar);
}

int AppStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
  switch (metric) {
    case PM_IndicatorWidth:
      // Qt asks for the same metric for both looks of a check box, so the widget decides: 52 by 32
      // for a switch, 18 by 18 for a box. A call without a widget gets the box.
      return isSwitch(widget) ? kSwitchWidth : kCheckIndicator;
    case PM_IndicatorHeight:
      return isSwitch(widget) ? kSwitchHeight : kCheckIndicator;
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
      return kCheckIndicator;
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing:
      return 10;
    case PM_ButtonIconSize:
      return 20;
    case PM_SmallIconSize:
      return 18;
    case PM_ToolBarIconSize:
      return static_cast<int>(theme_.appBar.iconSize);
    case PM_ButtonShiftHorizontal:
    case PM_ButtonShiftVertical:
      // Keeps a button's label in place while it is pressed.
      return 0;
    case PM_LayoutHorizontalSpacing:
    case PM_LayoutVerticalSpacing:
      return 12;
    case PM_LayoutLeftMargin:
    case PM_LayoutTopMargin:
    case PM_LayoutRightMargin:
    case PM_LayoutBottomMargin:
      return 16;
    case PM_ScrollBarExtent:
      // With a thickness of 6 the bar takes 10 pixels, which leaves 4 around the thumb.
      return static_cast<int>(theme_.scrollbar.thickness) + 4;
    case PM_TabBarBaseHeight:
      // Matches the single-pixel divider that drawPrimitive() paints for the tab bar base.
      return 1;
    case PM_TabBarBaseOverlap:
      return 1;
    default:
      return QProxyStyle::pixelMetric(metric, option, widget);
  }
}

int AppStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                        QStyleHintReturn* returnData) const {
  switch (hint) {
    case SH_ComboBox_Popup:
      return 0;  // a list under the field, not a menu over it
    case SH_DialogButtonBox_ButtonsHaveIcons:
      return 0;
    case SH_UnderlineShortcut:
      return 0;
    case SH_EtchDisabledText:
    case SH_DitherDisabledText:
      return 0;
    case SH_ItemView_ShowDecorationSelected:
      // Extends the selection highlight over the whole row instead of only the text.
      return 1;
    case SH_TabBar_Alignment:
      return Qt::AlignLeft;  // start side; mirrored for right-to-left
    case SH_FormLayoutLabelAlignment:
      return Qt::AlignLeading | Qt::AlignVCenter;
    case SH_FormLayoutFieldGrowthPolicy:
      return 2;  // QFormLayout::AllNonFixedFieldsGrow
    case SH_DialogButtonLayout:
      return QDialogButtonBox::GnomeLayout;  // the confirming action last, at the end side
    case SH_MessageBox_CenterButtons:
      return 0;
    case SH_ScrollBar_ContextMenu:
      return 0;
    case SH_ToolTipLabel_Opacity:
      return 255;
    default:
      return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
}

void AppStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
  switch (element) {
    case PE_IndicatorCheckBox:
      if (isSwitch(widget)) {
        drawSwitch(option, painter);
      } else {
        drawCheckBox(option, painter);
      }
      return;
    case PE_IndicatorItemViewItemCheck:
    case PE_IndicatorMenuCheckMark:
      // Goes straight to the box without asking isSwitch(), so lists and menus show a box in every
      // case.
      drawCheckBox(option, painter);
      return;
    case PE_IndicatorRadioButton:
      drawRadio(option, painter);
      return;
    case PE_IndicatorArrowDown:
    case PE_IndicatorArrowUp:
    case PE_IndicatorArrowLeft:
    case PE_IndicatorArrowRight:
    case PE_IndicatorSpinDown:
    case PE_IndicatorSpinUp:
      drawChevron(element, option, painter);
      return;
    case PE_IndicatorBranch:
      // Rows without children draw nothing, which also removes Fusion's connecting lines. A closed
      // branch points in the reading direction: right normally, left in a right-to-left layout.
      if (option->state & State_Children) {
        const bool open = option->state & State_Open;
        const bool rtl = option->direction == Qt::RightToLeft;
        drawChevron(open ? PE_IndicatorArrowDown : (rtl ? PE_IndicatorArrowLeft : PE_IndicatorArrowRight),
                    option, painter);
      }
      return;
    case PE_FrameFocusRect:
      return;  // fields and buttons show focus with their border
    case PE_FrameTabBarBase: {
      painter->save();
      painter->setPen(Qt::NoPen);
      painter->setBrush(theme_.tabBar.divider);
      const QRect r = option->rect;
      // QRect::bottom() is top + height - 1, the last row inside: for a base from 0 with height 40
      // the line lies on row 39.
      painter->drawRect(QRect(r.left(), r.bottom(), r.width(), 1));
      painter->restore();
      return;
    }
    default:
      QProxyStyle::drawPrimitive(element, option, painter, widget);
  }
}

void AppStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                  QPainter* painter, const QWidget* widget) const {
  switch (control) {
    case CC_ComboBox: {
      drawFieldBox(option, painter, widget);
      if (option->subControls & SC_ComboBoxArrow) {
        // Copies only the plain QStyleOption part. That is enough, as drawChevron() reads just the
        // state and the rectangle, and the caller's const option stays untouched.
        QStyleOption arrow(*option);
        arrow.rect = subControlRect(CC_ComboBox, option, SC_ComboBoxArrow, widget);
        drawChevron(PE_IndicatorArrowDown, &arrow, painter);
      }
      return;
    }
    case CC_SpinBox: {
      const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(option);
      // An option of another type leaves the switch and is handed to the base style.
      if (spin == nullptr) break;
      // A frameless spin box gets no background or border from here, only its chevrons.
      if (spin->frame) drawFieldBox(option, painter, widget);
      if (spin->buttonSymbols != QAbstractSpinBox::NoButtons) {
        for (SubControl part : {SC_SpinBoxUp, SC_SpinBoxDown}) {
          QStyleOption arrow(*option);
          arrow.rect = subControlRect(CC_SpinBox, option, part, widget);
          // Each direction is judged by itself: at the maximum, without wrapping, the up chevron
          // is greyed while the down one stays active.
          const bool enabled = part == SC_SpinBoxUp ? (spin->stepEnabled & QAbstractSpinBox::StepUpEnabled)
                                                    : (spin->stepEnabled & QAbstractSpinBox::StepDownEnabled);
          if (!enabled) arrow.state &= ~State_Enabled;
          drawChevron(part == SC_SpinBoxUp ? PE_IndicatorArrowUp : PE_IndicatorArrowDown, &arrow, painter);
        }
      }
      return;
    }
    default:
      break;
  }
  QProxyStyle::drawComplexControl(control, option, painter, widget);
}

// Painting above and Qt's mouse handling both rely on these rectangles, so a chevron is drawn
// where it can be clicked. Parts not handled here break out to the base style.
QRect AppStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                               SubControl subControl, const QWidget* widget) const {
  const QRect r = option->rect;
  const int pad = static_cast<int>(theme_.input.contentPadding.left());
  // Laid out left to right, then mirrored once for right-to-left.
  auto visual = [option, r](const QRect& logical) { return visualRect(option->direction, r, logical); };
  switch (control) {
    case CC_ComboBox:
      switch (subControl) {
        case SC_ComboBoxFrame:
        case SC_ComboBoxListBoxPopup:
          return r;
        case SC_ComboBoxArrow:
          // QRect::right() is the last column inside, hence the + 1. For a box from 0 with width
          // 200 the arrow column starts at 199 - 40 + 1 = 160 and ends at 199; mirrored for
          // right-to-left it covers 0 to 39.
          return visual(QRect(r.right() - kComboArrowWidth + 1, r.top(), kComboArrowWidth, r.height()));
        case SC_ComboBoxEditField:
          // Ends exactly where the arrow column begins: with width 200 and padding 16 the text
          // gets 144 pixels, from 16 up to 160.
          return visual(QRect(r.left() + pad, r.top() + 2, r.width() - pad - kComboArrowWidth, r.height() - 4));
        default:
          break;
      }
      break;
    case CC_SpinBox: {
      const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(option);
      const bool buttons = spin != nullptr && spin->buttonSymbols != QAbstractSpinBox::NoButtons;
      const int buttonsWidth = buttons ? kSpinButtonsWidth : 0;
      const int half = r.height() / 2;
      switch (subControl) {
        case SC_SpinBoxFrame:
          return r;
        case SC_SpinBoxEditField:
          // Without steppers the padding applies at both ends, so width 200 and padding 16 leave
          // 168 for text. With them, the stepper width replaces the second padding.
          return visual(QRect(r.left() + pad, r.top() + 2,
                              r.width() - pad - (buttons ? buttonsWidth : pad), r.height() - 4));
        case SC_SpinBoxUp:
          // An empty rectangle leaves nothing to hit with the mouse when the steppers are hidden.
          if (!buttons) return {};
          return visual(QRect(r.right() - buttonsWidth - 3, r.top() + 5, buttonsWidth, half - 5));
        case SC_SpinBoxDown:
          if (!buttons) return {};
          // The halves meet without a gap and the lower one takes the odd pixel. At height 49,
          // half is 24: up covers rows 5 to 23, down rows 24 to 43, and 5 rows stay free at each
          // edge.
          return visual(QRect(r.right() - buttonsWidth - 3, r.top() + half, buttonsWidth, r.height() - half - 5));
        default:
          break;
      }
      break;
    }
    default:
      break;
  }
  return QProxyStyle::subControlRect(control, option, subControl, widget);
}

QSize AppStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
                                 const QWidget* widget) const {
  const int pad = static_cast<int>(theme_.input.contentPadding.left());
  switch (type) {
    case CT_ComboBox:
      // Contents 100 wide with padding 16 ask for 100 + 16 + 40 + 4 = 160, of which
      // subControlRect() gives 104 to the text. The height of the contents is ignored in favour of
      // fieldHeight().
      return {contentsSize.width() + pad + kComboArrowWidth + 4, fieldHeight(widget)};
    case CT_SpinBox:
      return {contentsSize.width() + pad + kSpinButtonsWidth + 4, fieldHeight(widget)};
    default:
      return QProxyStyle::sizeFromContents(type, option, contentsSize, widget);
  }
}

int AppStyle::fieldHeight(const QWidget* widget) const {
  // The design's field: the line of bodyLarge between two content paddings.
  const AppTextStyle& text = theme_.textTheme.bodyLarge;
  const double design = text.lineHeight() + 2 * theme_.input.contentPadding.top();
  const QFontMetricsF metrics(widget != nullptr ? widget->font() : text.font());
  // The larger value wins, so a big font is not cut off. A line of 24 with paddings of 14 gives
  // 52; a font 50 high needs 56 and would raise the field to that. Rounding goes up for the same
  // reason.
  return static_cast<int>(std::ceil(std::max(design, metrics.height() + 6.0)));
}

void AppStyle::drawFieldBox(const QStyleOption* option, QPainter* painter, const QWidget* widget) const {
  const AppInputTheme& in = theme_.input;
  const bool enabled = option->state & State_Enabled;
  // Focus and hover count only while the field is enabled, so a disabled field keeps its own
  // border whatever other state flags are set.
  const bool focused = enabled && (option->state & State_HasFocus);
  const bool hovered = enabled && (option->state & State_MouseOver);
  const bool error = hasError(widget);
  AppBorderSide side = in.border;
  // The order sets the priority: an error stays visible under focus or hover, and hover shows only
  // when nothing else applies.
  if (!enabled) {
    side = in.disabledBorder;
  } else if (error) {
    side = focused ? in.focusedErrorBorder : in.errorBorder;
  } else if (focused) {
    side = in.focusedBorder;
  } else if (hovered) {
    side = {theme_.scheme.outline, in.border.width};
  }
  const double w = side.width;
  // A pen is centred on its path, so the path moves in by half the width to keep the stroke inside
  // the rectangle. With width 2 and radius 12 the path is inset by 1 and has radius 11, which puts
  // the outer edge back at 12.
  const QRectF box = QRectF(option->rect).adjusted(w / 2, w / 2, -w / 2, -w / 2);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, true);
  painter->setPen(QPen(side.color, w));
  painter->setBrush(in.fill);
  painter->drawRoundedRect(box, in.radius - w / 2, in.radius - w / 2);
  painter->restore();
}

void AppStyle::drawCheckBox(const QStyleOption* option, QPainter* painter) const {
  const AppColorScheme& s = theme_.scheme;
  const bool enabled = option->state & State_Enabled;
  const bool on = option->state & State_On;
  const bool partial = option->state & State_NoChange;
  const QRectF box = QRectF(option->rect).adjusted(1, 1, -1, -1);
  // A fixed size around the centre, whatever rectangle is given. In the 18-pixel indicator it runs
  // from 0.5 to 17.5.
  const QRectF square(box.center().x() - 8.5, box.center().y() - 8.5, 17, 17);

  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, true);
  const QColor disabled = AppColorScheme::withOpacity(s.onSurface, 0.38);
  if (on || partial) {
    painter->setPen(Qt::NoPen);
    painter->setBrush(enabled ? theme_.checkBox.selectedFill : disabled);
    painter->drawRoundedRect(square, theme_.checkBox.radius, theme_.checkBox.radius);
    // A disabled mark takes the surface colour, so it looks cut out of the faded fill.
    QPen mark(enabled ? theme_.checkBox.checkMark : s.surface, 2.0, Qt::SolidLine, Qt::RoundCap,
              Qt::RoundJoin);
    painter->setPen(mark);
    painter->setBrush(Qt::NoBrush);
    const QPointF c = square.center();
    // Tested before the tick, so an option carrying both flags shows the dash.
    if (partial) {
      painter->drawLine(QPointF(c.x() - 4, c.y()), QPointF(c.x() + 4, c.y()));
    } else {
      QPainterPath path;
      path.moveTo(c.x() - 4.2, c.y() + 0.2);
      path.lineTo(c.x() - 1.2, c.y() + 3.2);
      path.lineTo(c.x() + 4.4, c.y() - 3.2);
      painter->drawPath(path);
    }
  } else {
    const double w = theme_.checkBox.border.width;
    QPen pen(enabled ? theme_.checkBox.border.color : disabled, w);
    // Hover strengthens the outline of an empty, enabled box only.
    if ((option->state & State_MouseOver) && enabled) pen.setColor(s.onSurface);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    const QRectF inner = square.adjusted(w / 2, w / 2, -w / 2, -w / 2);
    painter->drawRoundedRect(inner, theme_.checkBox.radius - w / 2, theme_.checkBox.radius - w / 2);
  }
  painter->restore();
}

void AppStyle::drawSwitch(const QStyleOption* option, QPainter* painter) const {
  const AppSwitchTheme& sw = theme_.switchTheme;
  const bool enabled = option->state & State_Enabled;
  const bool on = option->state & State_On;
  const bool rtl = option->direction == Qt::RightToLeft;
  const QRectF r = QRectF(option->rect);
  const QRectF track(r.center().x() - kSwitchWidth / 2.0, r.center().y() - kSwitchHeight / 2.0,
                     kSwitchWidth, kSwitchHeight);

  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, true);
  // Fades the track and thumb through the painter instead of giving each colour a disabled form;
  // restore() below ends the effect.
  if (!enabled) painter->setOpacity(0.38);
  const double radius = track.height() / 2.0;
  if (on) {
    painter->setPen(Qt::NoPen);
    painter->setBrush(sw.selectedTrack);
    painter->drawRoundedRect(track, radius, radius);
  } else {
    painter->setPen(QPen(sw.trackOutline, 2.0));
    painter->setBrush(sw.track);
    // The 2-pixel outline is centred on the path, so moving in by 1 and using radius 15 instead of
    // 16 gives the same outer size as the filled track.
    painter->drawRoundedRect(track.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
  }
  // The thumb sits at the end side when on, at the start side when off.
  const double diameter = on ? 24.0 : 16.0;
  // Right when exactly one of the two is true: on in a left-to-right layout, or off in a
  // right-to-left one.
  const bool atRight = on != rtl;
  // The thumb's centre lies one track radius from the end. On a track from 0 to 52 that is 36 or
  // 16: when on at the right, the thumb of 24 spans 24 to 48; when off at the left, the thumb of
  // 16 spans 8 to 24.
  const double cx = atRight ? track.right() - radius : track.left() + radius;
  const QRectF thumb(cx - diameter / 2.0, track.center().y() - diameter / 2.0, diameter, diameter);
  painter->setPen(Qt::NoPen);
  painter->setBrush(on ? sw.selectedThumb : sw.thumb);
  painter->drawEllipse(thumb);
  painter->restore();
}

void AppStyle::drawRadio(const QStyleOption* option, QPainter* painter) const {
  const AppColorScheme& s = theme_.scheme;
  const bool enabled = option->state & State_Enabled;
  const bool on = option->state & State_On;
  const QRectF box = QRectF(option->rect);
  const QPointF c = box.center();
  const QColor disabled = AppColorScheme::withOpacity(s.onSurface, 0.38);
  // Disabled is tested first, so a chosen but disabled button is grey; the dot below reuses this
  // colour and always matches its ring.
  const QColor ring = !enabled ? disabled : (on ? s.primary : s.outline);

  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, true);
  painter->setPen(QPen(ring, 1.8));
  painter->setBrush(Qt::NoBrush);
  // Radius 8 plus half of the 1.8 pen makes 17.8 pixels across, just within the 18-pixel
  // indicator.
  painter->drawEllipse(c, 8.0, 8.0);
  if (on) {
    painter->setPen(Qt::NoPen);
    painter->setBrush(ring);
    painter->drawEllipse(c, 4.5, 4.5);
  }
  painter->restore();
}

void AppStyle::drawChevron(PrimitiveElement element, const QStyleOption* option, QPainter* painter) const {
  const AppColorScheme& s = theme_.scheme;
  const bool enabled = option->state & State_Enabled;
  QColor color = enabled ? s.onSurfaceVariant : AppColorScheme::withOpacity(s.onSurface, 0.38);
  const QRectF r = QRectF(option->rect);
  // Half the chevron's span, taken from the smaller side, capped and with 1.5 kept free for the
  // rounded stroke. A 40 by 50 area is capped at 14 and gives 14 / 2 - 1.5 = 5.5; an 8-pixel area
  // would give 2.5 and is raised to 3.
  const double half = std::max(3.0, std::min({r.width(), r.height(), 14.0}) / 2.0 - 1.5);
  // Half as deep to each side of the centre as it is wide, which gives strokes of the same slope
  // at any size.
  const double k = half / 2.0;
  const QPointF c = r.center();

  QPainterPath path;
  switch (element) {
    case PE_IndicatorArrowUp:
    case PE_IndicatorSpinUp:
      path.moveTo(c.x() - half, c.y() + k);
      path.lineTo(c.x(), c.y() - k);
      path.lineTo(c.x() + half, c.y() + k);
      break;
    case PE_IndicatorArrowLeft:
      path.moveTo(c.x() + k, c.y() - half);
      path.lineTo(c.x() - k, c.y());
      path.lineTo(c.x() + k, c.y() + half);
      break;
    case PE_IndicatorArrowRight:
      path.moveTo(c.x() - k, c.y() - half);
      path.lineTo(c.x() + k, c.y());
      path.lineTo(c.x() - k, c.y() + half);
      break;
    // Covers the down arrow and the spin box's down step, and any element without a case of its
    // own.
    default:
      path.moveTo(c.x() - half, c.y() - k);
      path.lineTo(c.x(), c.y() + k);
      path.lineTo(c.x() + half, c.y() - k);
      break;
  }
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, true);
  painter->setPen(QPen(color, 1.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter->setBrush(Qt::NoBrush);
  painter->drawPath(path);
  painter->restore();
}

}  // namespace quorvi
