/*
 * Turns an AppTheme into one Qt style sheet string: build walks the theme's parts and appends a
 * rule for each widget type, sub-control and state. The helpers above it turn theme values into
 * style-sheet text: colours, fonts, mixed state colours, and paddings that bring a box to a wanted
 * height. The order of the rules is part of the result, since of two selectors of equal weight the
 * later one wins. Heights are reached through measured font metrics and padding, so the string
 * holds for one theme and one logical DPI and has to be built again when either changes.
 */
#include "core/theme/app_style_sheet.h"

#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"

#include <QFontMetrics>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace quorvi {

namespace {

// Rounds to a whole pixel, halves away from zero, so 5.5 becomes "6px". Negative values pass
// through, so callers clamp where a negative length would make no sense.
QString px(double value) { return QString::number(std::lround(value)) + QStringLiteral("px"); }

// Pixel widths of borders are whole numbers in style sheets; 1.2 and 1.6 round
// to the nearest visible width.
int borderPx(double width) { return width <= 0.0 ? 0 : std::max(1, static_cast<int>(std::lround(width))); }

}  // namespace

// Writes the two vertical sides only, so that callers can set left and right on their own. A
// `padding` shorthand placed after this text in the same rule would reset both values.
QString AppStyleSheet::VerticalPadding::css() const {
  return QStringLiteral("padding-top: %1px; padding-bottom: %2px;").arg(top).arg(bottom);
}

// Finds the padding that makes a box `total` pixels high once the border on both sides and the
// measured line of text are counted. With a total of 40, a border of 1 and a line of 17, 40 - 2 -
// 17 leaves 21, which is split into 10 above and 11 below. `innerExtra` is height the widget
// itself adds around its text.
AppStyleSheet::VerticalPadding AppStyleSheet::paddingFor(const AppTextStyle& style, int total, int border,
                                                         int innerExtra) {
  // Uses the height of the real font rather than the theme's line height, because the widget lays
  // its text out by the font's own metrics. Font metrics need a running GUI application, so the
  // sheet cannot be built before one exists.
  const int content = QFontMetrics(style.font()).height() + innerExtra;
  const int rest = total - 2 * border - content;
  // With less than 4 pixels to share, the text keeps 2 on each side and the box grows past `total`
  // rather than cutting the text.
  if (rest < 4) return {2, 2};
  // The odd pixel goes below, and the two parts still add up to `rest`, so no height is lost to
  // the integer division.
  return {rest / 2, rest - rest / 2};
}

// Opaque colours become #RRGGBB and all others #AARRGGBB. Qt reads the alpha first, unlike web
// CSS, where it comes last.
QString AppStyleSheet::css(const QColor& color) {
  return color.alpha() == 255 ? color.name(QColor::HexRgb) : color.name(QColor::HexArgb);
}

// Lays `overlay` at `opacity` over `base` by the usual source-over formula, keeping the alpha of
// both. Over an opaque base the result stays opaque: white at 0.08 over black gives a grey of 8%.
// Over a fully transparent base the result is the overlay's own colour with an alpha of 0.08, so
// the state colours below work for buttons with and without a fill.
QColor AppStyleSheet::blend(const QColor& base, const QColor& overlay, double opacity) {
  const double a0 = base.alphaF();
  const double a1 = opacity * overlay.alphaF();
  const double a = a1 + a0 * (1.0 - a1);
  // Must come before `channel`, which divides by `a`.
  if (a <= 0.0) return QColor(Qt::transparent);
  // The sum weighs each colour by its alpha; dividing by the resulting alpha turns it back into
  // the plain colour value that QColor stores.
  auto channel = [&](double c0, double c1) { return (c1 * a1 + c0 * a0 * (1.0 - a1)) / a; };
  QColor out;
  out.setRgbF(static_cast<float>(channel(base.redF(), overlay.redF())),
              static_cast<float>(channel(base.greenF(), overlay.greenF())),
              static_cast<float>(channel(base.blueF(), overlay.blueF())), static_cast<float>(a));
  return out;
}

// Gives size and weight only, so family and colour have to come from elsewhere; the callers add a
// colour where a rule needs one.
QString AppStyleSheet::fontDecl(const AppTextStyle& style, double logicalDpi) {
  QString size;
  // The tolerance lets a size that is whole except for floating-point noise count as whole and
  // stay in pixels.
  if (std::abs(style.size - std::round(style.size)) < 1e-9) {
    size = px(style.size);
  } else {
    // Pixel sizes are whole numbers, so a fractional size is written in points, which may have
    // decimals. At 96 DPI a size of 13.5 becomes 13.5 * 72 / 96 = 10.125pt, which Qt turns back
    // into 13.5 pixels. That works only if `logicalDpi` is the DPI Qt uses for the conversion;
    // zero or a negative value counts as 96.
    const double dpi = logicalDpi > 0 ? logicalDpi : 96.0;
    size = QString::number(style.size * 72.0 / dpi, 'f', 3) + QStringLiteral("pt");
  }
  return QStringLiteral("font-size: %1; font-weight: %2;").arg(size).arg(style.weight);
}

// Returns text and applies nothing. The DPI reaches only the font declarations; the other lengths
// are written in pixels. When adding a rule, place it by weight as well as by topic: type names
// count least, while attributes and states such as :hover count more, and equal weights are
// settled by position.
QString AppStyleSheet::build(const AppTheme& t, double dpi) {
  const AppColorScheme& s = t.scheme;
  auto c = [](const QColor& color) { return css(color); };
  auto font = [dpi](const AppTextStyle& style) { return fontDecl(style, dpi); };
  const QColor transparent(Qt::transparent);

  QString q;
  // Room for the whole sheet up front, so that the many small appends rarely reallocate. A longer
  // sheet still works.
  q.reserve(24000);
  auto rule = [&q](const QString& selector, const QString& body) {
    q += selector;
    q += QStringLiteral(" { ");
    q += body;
    q += QStringLiteral(" }\n");
  };

  // ---- Text roles -------------------------------------------------------
  for (const QString& name : AppTextTheme::roleNames()) {
    // The pointer is used at once, so each name that roleNames lists has to be one that byName
    // knows.
    const AppTextStyle* role = t.textTheme.byName(name);
    // Matches any widget by its dynamic property `textRole`. Qt does not match such selectors
    // again by itself when a property changes later, so the widget has to be polished again; the
    // same holds for surface, buttonStyle, hasError and popupList.
    rule(QStringLiteral("*[textRole=\"%1\"]").arg(name),
         font(*role) + QStringLiteral(" color: %1;").arg(c(role->color)));
  }

  // ---- Surfaces ---------------------------------------------------------
  rule(QStringLiteral("QMainWindow"),
       QStringLiteral("background-color: %1;").arg(c(t.scaffoldBackground)));
  // Numbers get an arg call of their own because the form of arg with several values takes strings
  // only. Each call fills the lowest markers still open, so the calls must follow the order of the
  // %n markers.
  rule(QStringLiteral("*[surface=\"card\"]"),
       QStringLiteral("background-color: %1; border: %2px solid %3; border-radius: %4;")
           .arg(c(t.card.background))
           .arg(borderPx(t.card.border.width))
           .arg(c(t.card.border.color), px(t.card.radius)));
  rule(QStringLiteral("*[surface=\"field\"]"),
       QStringLiteral("background-color: %1; border: none; border-radius: %2;")
           .arg(c(QuorviSurfaces::field(s)), px(t.input.radius)));
  // The top margin of 30px is the strip in which the title sits: the title rule below places it in
  // the margin, outside the card's border. A larger title font needs a larger margin.
  rule(QStringLiteral("QGroupBox"),
       QStringLiteral("background-color: %1; border: 1px solid %2; border-radius: %3;"
                      " margin-top: 30px; padding: 12px 16px 16px 16px; %4")
           .arg(c(t.card.background), c(t.card.border.color), px(t.card.radius),
                font(t.textTheme.titleSmall)));
  rule(QStringLiteral("QGroupBox::title"),
       QStringLiteral("subcontrol-origin: margin; subcontrol-position: top left;"
                      " padding: 4px 4px; color: %1;")
           .arg(c(s.onSurface)));
  rule(QStringLiteral("QDialog"), QStringLiteral("background-color: %1;").arg(c(t.dialog.background)));
  rule(QStringLiteral("QDialog QLabel[dialogRole=\"title\"]"),
       font(t.dialog.title) + QStringLiteral(" color: %1;").arg(c(t.dialog.title.color)));
  rule(QStringLiteral("QDialog QLabel[dialogRole=\"content\"], QMessageBox QLabel#qt_msgbox_informativelabel"),
       font(t.dialog.content) + QStringLiteral(" color: %1;").arg(c(t.dialog.content.color)));
  // qt_msgbox_label and qt_msgbox_informativelabel are object names that Qt itself gives to the
  // labels of a message box. The rules depend on them and would stop matching without any error if
  // the names changed.
  rule(QStringLiteral("QMessageBox QLabel#qt_msgbox_label"),
       font(t.textTheme.titleMedium) + QStringLiteral(" color: %1;").arg(c(s.onSurface)));
  rule(QStringLiteral("QFrame[frameShape=\"HLine\"], QFrame[frameShape=\"VLine\"]"),
       QStringLiteral("background-color: %1; border: none; min-height: 1px; max-height: 1px;")
           .arg(c(t.divider.color)));
  // The rule above holds both kinds of line to a height of 1px. This one has the same weight and
  // comes later, so it frees the height of vertical lines, up to Qt's largest widget size, and
  // limits their width instead.
  rule(QStringLiteral("QFrame[frameShape=\"VLine\"]"),
       QStringLiteral("min-height: 0px; max-height: 16777215px; min-width: 1px; max-width: 1px;"));

  // ---- Buttons ----------------------------------------------------------
  const AppButtonThemes& b = t.buttons;
  const QString label = font(t.buttonLabel);
  // Every button keeps a 1 px border (transparent where none shows) so the
  // variants line up; its height is the larger of the minimum size and the
  // label's line between the paddings.
  auto boxOf = [&](const AppButtonStyle& st, const QColor& border, int width) {
    // The larger demand wins: a minimum height of 40 against a line of 20 between paddings of 12
    // gives 44.
    const int total = static_cast<int>(std::lround(
        std::max(st.minimumSize.height(), st.label.lineHeight() + st.padding.top() + st.padding.bottom())));
    const VerticalPadding pad = paddingFor(st.label, total, 1);
    // In a style sheet min-width is the width of the content alone, so the paddings are taken off
    // first. A minimum width of 64 with paddings of 24 leaves 16px; with 23px of padding and a 1px
    // border on each side the button is 64 wide again. The padding gives up 1 for the border.
    // Minimums smaller than the paddings are held at 0.
    return QStringLiteral("background-color: %1; color: %2; border: %3px solid %4;"
                          " border-radius: %5; padding-left: %6; padding-right: %6; min-width: %7; ")
               .arg(c(st.background), c(st.foreground))
               .arg(width)
               .arg(c(border), px(st.radius), px(st.padding.left() - 1),
                    px(std::max(0.0, st.minimumSize.width() - st.padding.left() - st.padding.right()))) +
           pad.css() + QStringLiteral(" ") + label;
  };
  // The four selectors weigh the same, so their order ranks the states. A pressed button is
  // usually hovered too and must show the stronger tint, a checked one keeps its tint under the
  // mouse, and disabled comes last to override all three.
  auto states = [&](const QString& sel, const AppButtonStyle& st, const QColor& overlay,
                    const QColor& disabledBorder) {
    rule(sel + QStringLiteral(":hover"), QStringLiteral("background-color: %1;").arg(c(blend(st.background, overlay, 0.08))));
    rule(sel + QStringLiteral(":pressed"), QStringLiteral("background-color: %1;").arg(c(blend(st.background, overlay, 0.12))));
    rule(sel + QStringLiteral(":checked"), QStringLiteral("background-color: %1;").arg(c(blend(st.background, overlay, 0.12))));
    rule(sel + QStringLiteral(":disabled"),
         QStringLiteral("background-color: %1; color: %2; border-color: %3;")
             .arg(c(st.disabledBackground), c(st.disabledForeground), c(disabledBorder)));
  };
  // Focus only colours the border that is already there, so gaining focus does not change the
  // button's size.
  auto filledLike = [&](const QString& sel, const AppButtonStyle& st) {
    rule(sel, boxOf(st, transparent, 1));
    states(sel, st, st.foreground, transparent);
    rule(sel + QStringLiteral(":focus"), QStringLiteral("border-color: %1;").arg(c(blend(st.background, st.foreground, 0.35))));
  };
  // The outline is visible at rest, so focus takes the full foreground colour to stand out, and
  // the disabled state fades the outline to 12% of the surface's text colour.
  auto outlinedLike = [&](const QString& sel, const AppButtonStyle& st) {
    rule(sel, boxOf(st, st.border.color, borderPx(st.border.width)));
    states(sel, st, st.foreground, AppColorScheme::withOpacity(s.onSurface, 0.12));
    rule(sel + QStringLiteral(":focus"), QStringLiteral("border-color: %1;").arg(c(st.foreground)));
  };
  auto textLike = [&](const QString& sel, const AppButtonStyle& st) {
    rule(sel, boxOf(st, transparent, 1));
    states(sel, st, st.foreground, transparent);
    rule(sel + QStringLiteral(":focus"), QStringLiteral("border-color: %1;").arg(c(AppColorScheme::withOpacity(st.foreground, 0.5))));
  };

  // Defaults: outlined; the default button filled; flat and dialog buttons
  // text buttons. Explicit variants come last so they win.
  outlinedLike(QStringLiteral("QPushButton"), b.outlined);
  // The ancestor makes this heavier than the plain QPushButton rules. Each variant also writes its
  // own hover, pressed, checked, disabled and focus rules; without them the states of the plain
  // QPushButton would show through.
  textLike(QStringLiteral("QDialogButtonBox QPushButton"), b.text);
  textLike(QStringLiteral("QPushButton[flat=\"true\"]"), b.text);
  // A state outweighs a type name, so the default button of a dialog is filled although the dialog
  // rule also matches it. It weighs as much as the flat rule and comes later, so a flat default
  // button is filled as well.
  filledLike(QStringLiteral("QPushButton:default"), b.filled);
  filledLike(QStringLiteral("QPushButton[buttonStyle=\"filled\"]"), b.filled);
  filledLike(QStringLiteral("QPushButton[buttonStyle=\"elevated\"]"), b.elevated);
  outlinedLike(QStringLiteral("QPushButton[buttonStyle=\"outlined\"]"), b.outlined);
  textLike(QStringLiteral("QPushButton[buttonStyle=\"text\"]"), b.text);

  // Chips: stadium, checkable.
  {
    const AppChipTheme& ch = t.chip;
    // The radius of 16 is half the height of 32 passed to paddingFor, which makes the ends half
    // circles; change the two together. min-width is set to 0 because the general button rule also
    // matches chips and would give them its minimum width.
    const QString sel = QStringLiteral("QPushButton[buttonStyle=\"chip\"]");
    rule(sel, QStringLiteral("background-color: %1; color: %2; border: %3px solid %4; border-radius: 16px;"
                             " padding-left: %5; padding-right: %5; min-width: 0px; ")
                  .arg(c(ch.background), c(ch.label.color))
                  .arg(borderPx(ch.border.width))
                  .arg(c(ch.border.color), px(ch.padding.left() + 2)) +
                  paddingFor(ch.label, 32, 1).css() + font(ch.label));
    rule(sel + QStringLiteral(":hover"), QStringLiteral("background-color: %1;").arg(c(blend(ch.background, s.onSurface, 0.08))));
    // Fill and border share %1, so the outline disappears into the selected colour while its
    // width, and with it the chip's size, stays. Following the hover rule, it keeps the selected
    // colour under the mouse.
    rule(sel + QStringLiteral(":checked"), QStringLiteral("background-color: %1; color: %2; border-color: %1; ")
                                .arg(c(ch.selected), c(ch.selectedLabel.color)) +
                                font(ch.selectedLabel));
    rule(sel + QStringLiteral(":disabled"), QStringLiteral("background-color: %1; color: %2;")
                                 .arg(c(ch.disabledBackground), c(AppColorScheme::withOpacity(s.onSurface, 0.38))));
  }
  // Segments: checkable, side by side.
  {
    const AppSegmentedButtonTheme& sg = t.segmentedButton;
    // Like the chips, segments match the general button rule too, so the minimum width is cleared
    // here. 40 is the full height with a border of 1.
    const QString sel = QStringLiteral("QPushButton[buttonStyle=\"segment\"]");
    rule(sel, QStringLiteral("background-color: %1; color: %2; border: %3px solid %4; border-radius: %5;"
                             " padding-left: 16px; padding-right: 16px; min-width: 0px; ")
                  .arg(c(sg.background), c(sg.foreground))
                  .arg(borderPx(sg.border.width))
                  .arg(c(sg.border.color), px(sg.radius)) +
                  paddingFor(t.textTheme.labelLarge, 40, 1).css() +
                  font(t.textTheme.labelLarge.withWeight(600)));
    rule(sel + QStringLiteral(":hover"), QStringLiteral("background-color: %1;").arg(c(blend(sg.background, s.onSurface, 0.08))));
    rule(sel + QStringLiteral(":checked"), QStringLiteral("background-color: %1; color: %2;")
                                .arg(c(sg.selectedBackground), c(sg.selectedForeground)));
  }

  // Icon buttons.
  {
    const AppButtonStyle& ic = b.icon;
    // One value, taken from the width, serves both min-width and min-height, so the button is
    // square. The padding comes off first: a minimum of 40 with paddings of 8 leaves 24px for the
    // icon.
    rule(QStringLiteral("QToolButton"),
         QStringLiteral("background-color: transparent; color: %1; border: none; border-radius: %2;"
                        " padding: %3; min-width: %4; min-height: %4;")
             .arg(c(ic.foreground), px(ic.radius), px(ic.padding.top()),
                  px(ic.minimumSize.width() - ic.padding.left() - ic.padding.right())));
    // The button has no fill of its own, so a translucent colour is enough here: it tints whatever
    // surface lies behind.
    rule(QStringLiteral("QToolButton:hover"),
         QStringLiteral("background-color: %1;").arg(c(AppColorScheme::withOpacity(s.onSurface, 0.08))));
    rule(QStringLiteral("QToolButton:pressed"),
         QStringLiteral("background-color: %1;").arg(c(AppColorScheme::withOpacity(s.onSurface, 0.12))));
    rule(QStringLiteral("QToolButton:checked"),
         QStringLiteral("background-color: %1; color: %2;").arg(c(s.primaryContainer), c(s.onPrimaryContainer)));
    rule(QStringLiteral("QToolButton:disabled"), QStringLiteral("color: %1;").arg(c(ic.disabledForeground)));
    rule(QStringLiteral("QToolButton::menu-indicator"), QStringLiteral("image: none; width: 0px;"));
    // A line edit's own buttons (its clear button) are tool buttons that the
    // field places at its edges at their own small size; the icon buttons'
    // minimum size above would push them past the field's rounded frame.
    rule(QStringLiteral("QLineEdit QToolButton"),
         QStringLiteral("min-width: 0px; min-height: 0px; padding: 0px; border: none;"));
  }

  // ---- Input fields -----------------------------------------------------
  {
    const AppInputTheme& in = t.input;
    // Both widths are in rounded pixels, since the paddings below must make up for the borders as
    // they are drawn, not for the theme's fractional widths.
    const int bw = borderPx(in.border.width);
    const int fw = borderPx(in.focusedBorder.width);
    // Field text is bodyLarge, as in Material 3.
    const AppTextStyle& fieldText = t.textTheme.bodyLarge;
    // This is the full height, border included: a line of 24 with a top padding of 16 gives 56.
    const int fieldHeight = static_cast<int>(std::lround(fieldText.lineHeight() + 2 * in.contentPadding.top()));
    // QLineEdit adds a margin of 1 above and below its text.
    const VerticalPadding pad = paddingFor(fieldText, fieldHeight, bw, 2);
    // Solves for the same height with the thicker border. For 56 and a text of 19 + 2, a border of
    // 1 leaves 33, split 16 and 17, while a border of 2 leaves 31, split 15 and 16. The text
    // starts at 17 both times, so focus does not shift it.
    const VerticalPadding focusPadding = paddingFor(fieldText, fieldHeight, fw, 2);
    const double ph = in.contentPadding.left();
    // Combo boxes and spin boxes are drawn whole by AppStyle (style-sheet
    // sub-controls do not mirror reliably); the sheet gives them type only.
    const QString fields = QStringLiteral("QLineEdit");
    const QString areas = QStringLiteral("QTextEdit, QPlainTextEdit");
    const QString common =
        QStringLiteral("background-color: %1; color: %2; border: %3px solid %4; border-radius: %5;"
                       " selection-background-color: %6; selection-color: %2;")
            .arg(c(in.fill), c(s.onSurface))
            .arg(bw)
            .arg(c(in.border.color), px(in.radius), c(t.textSelection.selection)) +
        font(fieldText);
    auto horizontal = [&](double value) {
      return QStringLiteral(" padding-left: %1; padding-right: %1; ").arg(px(value));
    };
    rule(fields, common + horizontal(ph - bw) + pad.css());
    // Text areas keep a document margin of 4 inside the padding.
    const int areaPv = std::max(2, static_cast<int>(in.contentPadding.top()) - bw - 4);
    // Text areas have no fixed height, so their padding comes straight from the theme, less the
    // border and the document margin: 16 - 1 - 4 = 11.
    const double areaPh = ph - bw - 4;
    rule(areas, common + QStringLiteral(" padding: %1 %2;").arg(px(areaPv), px(areaPh)));
    // A thicker border on focus takes its width from the padding, so the
    // text does not move.
    const QString focusPad = horizontal(ph - fw) + focusPadding.css();
    // Takes the extra border width off the padding, so 11 becomes 10 when the border goes from 1
    // to 2.
    const QString focusAreaPad =
        QStringLiteral(" padding: %1 %2;").arg(px(std::max(1, areaPv - (fw - bw))), px(areaPh - (fw - bw)));
    // This selector outweighs a plain "QComboBox QLineEdit". The rule that strips the inner
    // editors further down therefore names :focus and :disabled as well; otherwise an editor
    // inside a combo box or spin box would get this border when focused.
    rule(QStringLiteral("QLineEdit:focus"),
         QStringLiteral("border: %1px solid %2;").arg(fw).arg(c(in.focusedBorder.color)) + focusPad);
    rule(QStringLiteral("QTextEdit:focus, QPlainTextEdit:focus"),
         QStringLiteral("border: %1px solid %2;").arg(fw).arg(c(in.focusedBorder.color)) + focusAreaPad);
    rule(QStringLiteral("QLineEdit:disabled, QTextEdit:disabled, QPlainTextEdit:disabled"),
         QStringLiteral("border-color: %1; color: %2;")
             .arg(c(in.disabledBorder.color), c(AppColorScheme::withOpacity(s.onSurface, 0.38))));
    rule(QStringLiteral("QLineEdit[readOnly=\"true\"]"), QStringLiteral("color: %1;").arg(c(s.onSurfaceVariant)));
    // Weighs as much as the :focus rules and comes later, so a focused text area with an error
    // keeps the focus width and padding and takes only its colour from here.
    rule(QStringLiteral("QLineEdit[hasError=\"true\"], QTextEdit[hasError=\"true\"], QPlainTextEdit[hasError=\"true\"]"),
         QStringLiteral("border-color: %1;").arg(c(in.errorBorder.color)));
    // Reuses focusPad, which was worked out for the normal focus border. The two focused borders
    // have to round to the same width, or the text moves when an error appears.
    rule(QStringLiteral("QLineEdit[hasError=\"true\"]:focus"),
         QStringLiteral("border: %1px solid %2;").arg(borderPx(in.focusedErrorBorder.width)).arg(c(in.focusedErrorBorder.color)) +
             focusPad);
    rule(QStringLiteral("QComboBox"),
         font(fieldText) + QStringLiteral(" color: %1; selection-background-color: %2; selection-color: %1;")
                               .arg(c(s.onSurface), c(t.textSelection.selection)));
    // The style sheet sizes spin boxes itself, without asking the style, so
    // their height comes from here (it adds a native frame of 3 on each
    // side); AppStyle still draws them.
    {
      const QFontMetricsF metrics(fieldText.font());
      // The field height, unless the font with the frame needs more. The 6 is taken off again
      // below because the frame adds it back: 56 gives a min-height of 50px.
      const double height = std::max<double>(fieldHeight, metrics.height() + 6.0);
      rule(QStringLiteral("QAbstractSpinBox"),
           font(fieldText) + QStringLiteral(" color: %1; selection-background-color: %2; selection-color: %1; min-height: %3;")
                                 .arg(c(s.onSurface), c(t.textSelection.selection), px(std::ceil(height) - 6)));
    }
    // The editors inside them: no box of their own.
    rule(QStringLiteral("QComboBox QLineEdit, QAbstractSpinBox QLineEdit, QComboBox QLineEdit:focus, "
                        "QAbstractSpinBox QLineEdit:focus, QComboBox QLineEdit:disabled, "
                        "QAbstractSpinBox QLineEdit:disabled"),
         QStringLiteral("background: transparent; border: none; padding: 0px; margin: 0px;"));
    // The list in the popup is an item view as well, so the general item-view rule further down
    // also matches it and would make it transparent. The QComboBox ancestor gives this rule more
    // weight, so it wins although it comes first.
    rule(QStringLiteral("QComboBox QAbstractItemView"),
         QStringLiteral("background-color: %1; color: %2; border: 1px solid %3; border-radius: %4;"
                        " padding: 6px; outline: 0px; %5")
             .arg(c(t.popupMenu.background), c(s.onSurface), c(t.popupMenu.border.color),
                  px(t.popupMenu.radius), font(t.popupMenu.text)));
    rule(QStringLiteral("QComboBox QAbstractItemView::item"),
         QStringLiteral("padding-left: 12px; padding-right: 12px; border-radius: 8px; ") +
             paddingFor(t.popupMenu.text, 40, 0).css());
  }

  // ---- Check boxes and radio buttons (indicators are drawn by AppStyle) --
  rule(QStringLiteral("QCheckBox, QRadioButton"), QStringLiteral("spacing: 10px; color: %1;").arg(c(s.onSurface)));
  rule(QStringLiteral("QCheckBox:disabled, QRadioButton:disabled"),
       QStringLiteral("color: %1;").arg(c(AppColorScheme::withOpacity(s.onSurface, 0.38))));

  // ---- Lists, trees and tables -------------------------------------------
  {
    const AppListTileTheme& lt = t.listTile;
    // Translucent, so that rows keep their own background, alternating or not, beneath the tint.
    const QColor hover = AppColorScheme::withOpacity(s.onSurface, 0.06);
    rule(QStringLiteral("QAbstractItemView"),
         QStringLiteral("background-color: transparent; alternate-background-color: %1; color: %2;"
                        " border: none; outline: 0px; selection-background-color: %3;"
                        " selection-color: %4; gridline-color: %5;")
             .arg(c(s.surfaceContainerLow), c(lt.text), c(s.primaryContainer), c(s.onPrimaryContainer),
                  c(t.divider.color)));
    rule(QStringLiteral("QListView"), font(lt.title));
    // For item views used as popups outside a combo box: the attribute outweighs the plain
    // QAbstractItemView rule, which gives a transparent background that only suits lists lying on
    // a surface.
    rule(QStringLiteral("QAbstractItemView[popupList=\"true\"]"),
         QStringLiteral("background-color: %1; color: %2; border: %3px solid %4; padding: 6px;")
             .arg(c(t.popupMenu.background), c(s.onSurface))
             .arg(borderPx(t.popupMenu.border.width))
             .arg(c(t.popupMenu.border.color)));
    rule(QStringLiteral("QListView::item, QTreeView::item"),
         // Rows of 48, the list tile's height at the desktop's compact
         // density; the title keeps at least its minimum padding.
         QStringLiteral("padding-left: %1; padding-right: %1; border: none; border-radius: %2; color: %3; ")
                 .arg(px(lt.contentPadding.left()), px(lt.radius), c(lt.text)) +
             paddingFor(lt.title, static_cast<int>(std::max(48.0, lt.title.lineHeight() + 2 * lt.minVerticalPadding)), 0)
                 .css());
    // The shorthand replaces all four paddings of the shared rule above, so tree rows are as high
    // as their content plus 12 and do not follow the 48 of lists. It has to stay after that rule.
    rule(QStringLiteral("QTreeView::item"), QStringLiteral("padding: 6px 8px; border-radius: 8px;"));
    rule(QStringLiteral("QListView::item:hover, QTreeView::item:hover, QTableView::item:hover"),
         QStringLiteral("background-color: %1;").arg(c(hover)));
    // Placed after hover so that a selected row keeps its selection colour under the mouse.
    rule(QStringLiteral("QListView::item:selected, QTreeView::item:selected, QTableView::item:selected"),
         QStringLiteral("background-color: %1; color: %2;").arg(c(s.primaryContainer), c(s.onPrimaryContainer)));
    rule(QStringLiteral("QListView::item:disabled, QTreeView::item:disabled"),
         QStringLiteral("color: %1;").arg(c(AppColorScheme::withOpacity(s.onSurface, 0.38))));
    rule(QStringLiteral("QTableView::item"), QStringLiteral("padding: 6px 10px; border: none;"));
    rule(QStringLiteral("QHeaderView"), QStringLiteral("background-color: transparent; border: none;"));
    rule(QStringLiteral("QHeaderView::section"),
         QStringLiteral("background-color: %1; color: %2; border: none; border-bottom: 1px solid %3;"
                        " padding-left: 12px; padding-right: 12px; %4 %5")
             .arg(c(s.surfaceContainerLow), c(s.onSurfaceVariant), c(t.divider.color),
                  font(t.textTheme.labelLarge), paddingFor(t.textTheme.labelLarge, 40, 0).css()));
    rule(QStringLiteral("QTableCornerButton::section"),
         QStringLiteral("background-color: %1; border: none;").arg(c(s.surfaceContainerLow)));
  }

  // ---- Tabs -----------------------------------------------------------------
  {
    const AppTabBarTheme& tb = t.tabBar;
    // Tabs of 46 with a 3 px indicator under the label; the side margins
    // keep the indicator as wide as the label.
    VerticalPadding tabPad = paddingFor(tb.selectedLabel, 46, 0);
    // The indicator is a bottom border that paddingFor was not told about, so its 3 pixels come
    // off the bottom padding. For a line of 17, 46 leaves 14 and 15; the bottom becomes 12, and 14
    // + 17 + 12 + 3 is 46 again.
    tabPad.bottom = std::max(0, tabPad.bottom - 3);
    rule(QStringLiteral("QTabBar"), QStringLiteral("background: transparent;"));
    // Unselected tabs carry the 3px border in transparent, so selecting a tab only colours it and
    // the label does not jump.
    rule(QStringLiteral("QTabBar::tab"),
         QStringLiteral("background: transparent; color: %1; border: none; border-bottom: 3px solid transparent;"
                        " padding-left: 4px; padding-right: 4px; margin: 0px 12px; min-width: 24px; %2 %3")
             .arg(c(tb.unselectedLabel.color), font(tb.unselectedLabel), tabPad.css()));
    rule(QStringLiteral("QTabBar::tab:hover"), QStringLiteral("color: %1;").arg(c(s.onSurface)));
    rule(QStringLiteral("QTabBar::tab:selected"),
         QStringLiteral("color: %1; border-bottom: 3px solid %2; %3")
             .arg(c(tb.selectedLabel.color), c(tb.indicator), font(tb.selectedLabel)));
    rule(QStringLiteral("QTabBar::tab:disabled"),
         QStringLiteral("color: %1;").arg(c(AppColorScheme::withOpacity(s.onSurface, 0.38))));
    rule(QStringLiteral("QTabWidget::pane"),
         QStringLiteral("border: none; border-top: 1px solid %1; top: -1px;").arg(c(tb.divider)));
    rule(QStringLiteral("QTabWidget::tab-bar"), QStringLiteral("left: 0px;"));
  }

  // ---- Scroll bars ----------------------------------------------------------
  {
    const AppScrollbarTheme& sb = t.scrollbar;
    const double gap = 2;
    // A radius beyond half the thickness has no room on the handle, so a large theme value simply
    // gives round ends: 99 with a thickness of 8 becomes 4.
    const double radius = std::min(sb.radius, sb.thickness / 2.0);
    // The margin eats into the width, so the gap is added on both sides first: a thickness of 8
    // makes the bar 12 wide and leaves the handle its 8.
    rule(QStringLiteral("QScrollBar:vertical"),
         QStringLiteral("background: transparent; width: %1; margin: %2; border: none;")
             .arg(px(sb.thickness + 2 * gap), px(gap)));
    rule(QStringLiteral("QScrollBar:horizontal"),
         QStringLiteral("background: transparent; height: %1; margin: %2; border: none;")
             .arg(px(sb.thickness + 2 * gap), px(gap)));
    rule(QStringLiteral("QScrollBar::handle"),
         QStringLiteral("background: %1; border-radius: %2; border: none;").arg(c(sb.thumb), px(radius)));
    // Keeps the handle large enough to grab when the content is very long.
    rule(QStringLiteral("QScrollBar::handle:vertical"), QStringLiteral("min-height: 32px;"));
    rule(QStringLiteral("QScrollBar::handle:horizontal"), QStringLiteral("min-width: 32px;"));
    // Without a size the arrow buttons vanish, and the track can use the full length of the bar.
    rule(QStringLiteral("QScrollBar::add-line, QScrollBar::sub-line"),
         QStringLiteral("width: 0px; height: 0px; border: none; background: none;"));
    rule(QStringLiteral("QScrollBar::add-page, QScrollBar::sub-page"), QStringLiteral("background: none;"));
    rule(QStringLiteral("QScrollArea"), QStringLiteral("border: none;"));
  }

  // ---- Calendars ---------------------------------------------------------------
  {
    // Qt fills a calendar's month bar with the highlight colour, under
    // tool buttons that take the icon buttons' text colour above: a tonal
    // bar with the surface's text reads in both themes.
    rule(QStringLiteral("QCalendarWidget QWidget#qt_calendar_navigationbar"),
         QStringLiteral("background-color: %1;").arg(c(s.surfaceContainerHigh)));
    // The ancestor makes this heavier than the QToolButton rule, whose text colour it replaces
    // inside calendars only.
    rule(QStringLiteral("QCalendarWidget QToolButton"), QStringLiteral("color: %1; %2")
                                                             .arg(c(s.onSurface), font(t.textTheme.titleSmall)));
    rule(QStringLiteral("QCalendarWidget QToolButton:hover"),
         QStringLiteral("background-color: %1;").arg(c(AppColorScheme::withOpacity(s.onSurface, 0.08))));
    // The month draws the days of the months around in its disabled text,
    // which the item views' colour above would make the month's own.
    rule(QStringLiteral("QCalendarWidget QAbstractItemView:disabled"),
         QStringLiteral("color: %1;").arg(c(AppColorScheme::withOpacity(s.onSurface, 0.38))));
  }

  // ---- Menus and tool tips ----------------------------------------------------
  {
    const AppPopupMenuTheme& pm = t.popupMenu;
    rule(QStringLiteral("QMenu"),
         QStringLiteral("background-color: %1; color: %2; border: %3px solid %4; border-radius: %5; padding: 6px; %6")
             .arg(c(pm.background), c(s.onSurface))
             .arg(borderPx(pm.border.width))
             .arg(c(pm.border.color), px(pm.radius), font(pm.text)));
    // The 40 covers the text and padding; the margin adds a pixel above and below each item, so
    // neighbouring highlights stay apart.
    rule(QStringLiteral("QMenu::item"),
         QStringLiteral("background: transparent; padding-left: 16px; padding-right: 16px;"
                        " border-radius: 8px; margin: 1px 0px; ") +
             paddingFor(pm.text, 40, 0).css());
    // Blended with the menu's own background, so the highlight is as opaque as the menu itself.
    rule(QStringLiteral("QMenu::item:selected"),
         QStringLiteral("background-color: %1;").arg(c(blend(pm.background, s.onSurface, 0.08))));
    rule(QStringLiteral("QMenu::item:disabled"),
         QStringLiteral("color: %1;").arg(c(AppColorScheme::withOpacity(s.onSurface, 0.38))));
    rule(QStringLiteral("QMenu::separator"),
         QStringLiteral("height: 1px; background: %1; margin: 6px 8px;").arg(c(t.divider.color)));
    rule(QStringLiteral("QMenuBar"), QStringLiteral("background-color: %1; color: %2;").arg(c(t.appBar.background), c(t.appBar.foreground)));
    rule(QStringLiteral("QMenuBar::item"), QStringLiteral("background: transparent; padding: 6px 12px; border-radius: 8px;"));
    rule(QStringLiteral("QMenuBar::item:selected"),
         QStringLiteral("background-color: %1;").arg(c(AppColorScheme::withOpacity(s.onSurface, 0.08))));
    rule(QStringLiteral("QToolTip"),
         QStringLiteral("background-color: %1; color: %2; border: none; border-radius: %3;"
                        " padding-left: 10px; padding-right: 10px; %4 %5")
             .arg(c(t.tooltip.background), c(t.tooltip.text.color), px(t.tooltip.radius), font(t.tooltip.text),
                  paddingFor(t.tooltip.text, 30, 0).css()));
    rule(QStringLiteral("QToolBar"),
         QStringLiteral("background-color: %1; border: none; spacing: 4px; padding: 4px;").arg(c(t.appBar.background)));
    rule(QStringLiteral("QStatusBar"), QStringLiteral("background-color: %1; color: %2;").arg(c(s.surfaceContainerLow), c(s.onSurfaceVariant)));
  }

  // ---- Progress and sliders ---------------------------------------------------
  {
    // Equal minimum and maximum heights pin the bar to 4px. That leaves no room for the percentage
    // text, so it is made transparent.
    rule(QStringLiteral("QProgressBar"),
         QStringLiteral("background-color: %1; border: none; border-radius: 2px; min-height: 4px; max-height: 4px;"
                        " color: transparent; text-align: center;")
             .arg(c(t.progress.track)));
    rule(QStringLiteral("QProgressBar::chunk"), QStringLiteral("background-color: %1; border-radius: 2px;").arg(c(t.progress.indicator)));
    rule(QStringLiteral("QSlider::groove:horizontal"),
         QStringLiteral("height: 4px; background: %1; border-radius: 2px;").arg(c(s.surfaceContainerHighest)));
    rule(QStringLiteral("QSlider::groove:vertical"),
         QStringLiteral("width: 4px; background: %1; border-radius: 2px;").arg(c(s.surfaceContainerHighest)));
    rule(QStringLiteral("QSlider::handle"),
         QStringLiteral("background: %1; border: none; width: 18px; height: 18px; border-radius: 9px;").arg(c(s.primary)));
    // The handle is 18 across on a groove of 4, so it must reach (18 - 4) / 2 = 7 pixels past the
    // groove on each side. The negative margin allows that; change it along with either size. The
    // vertical rule does the same sideways.
    rule(QStringLiteral("QSlider::handle:horizontal"), QStringLiteral("margin: -7px 0px;"));
    rule(QStringLiteral("QSlider::handle:vertical"), QStringLiteral("margin: 0px -7px;"));
  }
  return q;
}

}  // namespace quorvi
