/*
 * A pocket calculator in a bottom sheet: keys build up an expression as text, and "=" works it
 * out. Every key reports to buttonPressed, which edits the strings expression_ and result_, and
 * refresh copies both to the display. evaluate and formatResult depend on their argument alone:
 * the first turns text into a number or nothing, the second turns a number into text. The key
 * symbols are the common language of these parts, so a new key has to be known to the grid, to
 * buttonPressed and to evaluate's filter.
 */
#include "features/notes/presentation/widgets/calculator_bottom_sheet.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/icons/material_icon.h"
#include "l10n/app_localizations.h"

#include <muParser.h>

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace quorvi {

namespace {

constexpr MaterialIcon kCalculatorBackspaceIcon{0xe14a, MaterialIconStyle::filled};  // backspace
// Serves as the key's label and also as its command: the painting, the colours and buttonPressed
// compare against this same text.
const QString kCalculatorBackspace = QStringLiteral("⌫");

// One key: a rounded tile in its colours, the symbol (or the delete icon)
// centred.
class CalculatorKey final : public QAbstractButton {
public:
  CalculatorKey(const QString& text, QColor AppColorScheme::*textColor, QColor AppColorScheme::*background,
                bool isOperator, QWidget* parent)
      : QAbstractButton(parent), textColor_(textColor), background_(background), isOperator_(isOperator) {
    setText(text);
    setAccessibleName(text == kCalculatorBackspace ? QStringLiteral("Backspace") : text);
    setCursor(Qt::PointingHandCursor);
    // Keys take no focus, neither by click nor by Tab.
    setFocusPolicy(Qt::NoFocus);
    // Has the key repainted when the pointer enters or leaves, which the hover shade in paintEvent
    // depends on.
    setAttribute(Qt::WA_Hover);
    setMinimumHeight(56);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  }
  [[nodiscard]] QSize sizeHint() const override { return {72, 64}; }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppColorScheme& scheme = AppTheme::current().scheme;
    const QColor textColor = scheme.*textColor_;
    QColor fill = scheme.*background_;
    // Pressed is tested first, since a key held down by the mouse also has the pointer over it and
    // would otherwise get the weaker shade.
    if (isDown()) {
      fill = fill.darker(112);
    } else if (underMouse()) {
      fill = fill.darker(104);
    }
    QPainterPath shape;
    // The tile stays 3 pixels inside the key on each side, so with the grid's spacing of 4 the
    // visible gap between two keys is 10.
    shape.addRoundedRect(QRectF(rect()).adjusted(3, 3, -3, -3), 16, 16);
    p.fillPath(shape, fill);
    if (text() == kCalculatorBackspace) {
      const QRectF icon(QPointF(0, 0), QSizeF(26, 26));
      // Moves the 26 pixel square so that its centre meets the key's: on a key of 72 by 64 the
      // offset is 36 - 13 = 23 across and 32 - 13 = 19 down.
      MaterialIconPainter::paint(p, icon.translated(QRectF(rect()).center() - icon.center()), kCalculatorBackspaceIcon,
                                 textColor, Qt::LeftToRight);
      return;
    }
    AppTextStyle style = AppTheme::current().textTheme.titleLarge;
    style.size = isOperator_ ? 26 : 22;
    style.weight = isOperator_ ? 700 : 500;
    p.setFont(style.font());
    p.setPen(textColor);
    p.drawText(rect(), Qt::AlignCenter, text());
  }

private:
  // Roles, not colours: a key built before a theme switch paints in the new one.
  QColor AppColorScheme::*textColor_;
  QColor AppColorScheme::*background_;
  bool isOperator_;
};

// The parser takes its operators as function pointers, so even the simplest arithmetic needs a
// named function here.
double calculatorAdd(double a, double b) { return a + b; }
double calculatorSubtract(double a, double b) { return a - b; }
double calculatorMultiply(double a, double b) { return a * b; }
// There is no test for zero: floating-point division gives an infinity for 5 ÷ 0 and not-a-number
// for 0 ÷ 0, and formatResult has words for both.
double calculatorDivide(double a, double b) { return a / b; }
// Never negative for a non-zero divisor (−7 % 3 = 2); by zero, not a number.
double calculatorRemainder(double a, double b) {
  // fmod takes the sign of the dividend. For -7 and -3 it gives -1, and adding 3 makes 2; for 7
  // and -3 it gives 1, which stays. A zero divisor gives not-a-number, which fails both tests
  // below and is returned as it is.
  double r = std::fmod(a, b);
  if (r < 0) r += std::fabs(b);
  // For -6 and 3 fmod gives negative zero, which would be displayed as "-0"; the comparison treats
  // both zeros alike and returns the positive one.
  return r == 0 ? 0.0 : r;
}
double calculatorNegate(double a) { return -a; }
double calculatorKeep(double a) { return a; }

// Exponent as JavaScript writes it: "e+21", "e-7".
std::string calculatorExponentForm(double value) {
  std::array<char, 64> buffer{};
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific);
  if (ec != std::errc()) return {};
  std::string text(buffer.data(), end);
  // to_chars writes at least two exponent digits, so 0.0000001 comes as "1e-07". It is cut into
  // "1", the sign and "07", the leading zero goes, and "1e-7" is put together again. The last
  // digit stays in any case.
  const size_t e = text.find('e');
  if (e == std::string::npos) return text;
  std::string mantissa = text.substr(0, e);
  const char sign = text[e + 1];
  std::string digits = text.substr(e + 2);
  while (digits.size() > 1 && digits.front() == '0') digits.erase(digits.begin());
  return mantissa + 'e' + (sign == '-' ? '-' : '+') + digits;
}

}  // namespace

std::optional<double> CalculatorBottomSheet::evaluate(const QString& expression) {
  QString copy = expression;
  // The keys write × and ÷, the parser knows * and /, so the exchange comes before the filter,
  // which would turn the original signs away.
  copy.replace(QChar(0x00D7), u'*').replace(QChar(0x00F7), u'/');
  // Only what the keys write reaches the evaluator.
  for (const QChar c : copy) {
    // isDigit also accepts the digits of other scripts, such as Arabic-Indic ones, so the limit at
    // 0x80 is needed to keep to 0 to 9. With letters shut out, no name and no exponent such as 1e5
    // can be entered.
    if (!(c.isDigit() && c.unicode() < 0x80) && c != u'.' && c != u'+' && c != u'-' && c != u'*' && c != u'/' &&
        c != u'%') {
      return std::nullopt;
    }
  }
  if (copy.isEmpty()) return std::nullopt;
  try {
    mu::Parser parser;
    // Only the calculator's own language: no functions, constants, variables
    // or the evaluator's other operators.
    parser.ClearFun();
    parser.ClearConst();
    parser.ClearPostfixOprt();
    parser.ClearInfixOprt();
    // muParser refuses to define an operator that has the name of a built-in one, so the built-in
    // set must be off before the definitions below.
    parser.EnableBuiltInOprt(false);
    // Multiplication, division and remainder share the higher priority, and operators of equal
    // rank work from the left: 7+3*2 gives 13 and 8-3-2 gives 3.
    parser.DefineOprt("+", calculatorAdd, mu::prADD_SUB);
    parser.DefineOprt("-", calculatorSubtract, mu::prADD_SUB);
    parser.DefineOprt("*", calculatorMultiply, mu::prMUL_DIV);
    parser.DefineOprt("/", calculatorDivide, mu::prMUL_DIV);
    // The sign means remainder, not per cent: 10+7%4 is 10 + 3 = 13.
    parser.DefineOprt("%", calculatorRemainder, mu::prMUL_DIV);
    // A sign binds tighter than every binary operator.
    parser.DefineInfixOprt("-", calculatorNegate, mu::prMUL_DIV + 1);
    parser.DefineInfixOprt("+", calculatorKeep, mu::prMUL_DIV + 1);
    parser.SetExpr(copy.toStdString());
    // The expression is parsed here, so an unfinished one such as "5+" throws at this point and
    // ends as nullopt. A division by zero does not throw and returns its infinity or not-a-number.
    return parser.Eval();
  } catch (const mu::Parser::exception_type&) {
    return std::nullopt;
  }
}

QString CalculatorBottomSheet::formatResult(double value) {
  // Taken first, because every size comparison with not-a-number is false and would let it through
  // to the number formatting.
  if (std::isnan(value)) return QStringLiteral("NaN");
  if (std::isinf(value)) return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
  const double magnitude = std::fabs(value);
  // These are the limits at which JavaScript changes to exponents too: 1e21 becomes "1e+21" and
  // 0.0000001 becomes "1e-7", while 0.000001 is still written out. Zero is below the lower limit
  // and has to be excepted.
  if (magnitude >= 1e21 || (magnitude != 0 && magnitude < 1e-6)) {
    return QString::fromStdString(calculatorExponentForm(value));
  }
  std::array<char, 400> buffer{};
  // Without a precision, to_chars writes the fewest digits that read back as the same number. So
  // 0.5 stays "0.5", while 0.1+0.2 shows as 0.30000000000000004, the value the sum really has. The
  // exponent branch has removed the very long numbers, so the buffer has ample room.
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
  if (ec != std::errc()) return QStringLiteral("Error");
  QString text = QString::fromLatin1(buffer.data(), int(end - buffer.data()));
  if (text.endsWith(QStringLiteral(".0"))) text.chop(2);
  return text;
}

CalculatorBottomSheet::CalculatorBottomSheet(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("CalculatorBottomSheet"));
  // Leaves the area outside the rounded corners see-through; paintEvent fills the rest.
  setAttribute(Qt::WA_TranslucentBackground);
  const AppLocalizations& l10n = AppLocalizations::of(parent ? parent : this);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 10, 20, 20);
  column->setSpacing(12);

  auto* handle = new QWidget(this);
  handle->setObjectName(QStringLiteral("CalculatorDragHandle"));
  handle->setFixedSize(AppBottomSheet::kHandleWidth, AppBottomSheet::kHandleHeight);
  ThemeApplier::restyleOnApply(handle, [handle] {
    handle->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 2px;")
            .arg(AppColorScheme::withOpacity(AppTheme::current().scheme.onSurfaceVariant, 0.4).name(QColor::HexArgb)));
  });
  column->addWidget(handle, 0, Qt::AlignHCenter);

  auto* header = new QHBoxLayout;
  auto* title = new StyledText(l10n.pick(u"الآلة الحاسبة", u"Calculator"),
                               themetext::font(&AppTextTheme::titleLarge, std::nullopt, 700),
                               themetext::color(&AppColorScheme::onSurface), this);
  title->setObjectName(QStringLiteral("CalculatorTitle"));
  header->addWidget(title, 1);
  auto* close = new AppIconButton(MaterialIcons::close, 22, l10n.pick(u"إغلاق", u"Close"),
                                  [this] {
                                    // When the calculator is not inside an AppBottomSheet, closing
                                    // comes down to hiding it.
                                    if (!AppBottomSheet::closeEnclosing(this)) hide();
                                  },
                                  this);
  close->setObjectName(QStringLiteral("CalculatorClose"));
  header->addWidget(close);
  column->addLayout(header);

  auto* display = new QWidget(this);
  display->setObjectName(QStringLiteral("CalculatorDisplay"));
  display->setAttribute(Qt::WA_StyledBackground);
  ThemeApplier::restyleOnApply(display, [display] {
    // The selector limits the box to the display itself; a bare declaration would pass on to the
    // two text lines inside it. It must match the object name set above.
    display->setStyleSheet(QStringLiteral("#CalculatorDisplay { background: %1; border-radius: 16px; }")
                               .arg(AppTheme::current().scheme.surfaceContainerHighest.name(QColor::HexArgb)));
  });
  auto* lines = new QVBoxLayout(display);
  lines->setContentsMargins(20, 16, 20, 16);
  lines->setSpacing(6);
  // Arithmetic reads left to right, on the right-hand side, in both languages.
  expressionLine_ = new StyledText(expression_, themetext::font(&AppTextTheme::titleMedium, 22, 500),
                                   themetext::color(&AppColorScheme::onSurfaceVariant), display);
  expressionLine_->setObjectName(QStringLiteral("CalculatorExpression"));
  resultLine_ = new StyledText(result_, themetext::font(&AppTextTheme::headlineMedium, 32, 700),
                               themetext::color(&AppColorScheme::onSurface), display);
  resultLine_->setObjectName(QStringLiteral("CalculatorResult"));
  // A long expression or result wraps rather than hiding its digits.
  expressionLine_->setMaxLines(3);
  resultLine_->setMaxLines(2);
  for (StyledText* line : {expressionLine_, resultLine_}) {
    line->setForceLeftToRight(true);
    line->setHorizontalAlignment(Qt::AlignTrailing);
    lines->addWidget(line);
  }
  column->addWidget(display);

  // A keypad keeps its places in both languages (7 8 9 from the left).
  auto* pad = new QWidget(this);
  pad->setLayoutDirection(Qt::LeftToRight);
  auto* grid = new QGridLayout(pad);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(4);
  // Each text is label, command and, for digits and operators, the very characters added to the
  // expression. The minus is the plain ASCII hyphen, which evaluate accepts unchanged.
  const std::array<std::array<const char16_t*, 4>, 5> rows{{{u"C", u"⌫", u"%", u"÷"},
                                                            {u"7", u"8", u"9", u"×"},
                                                            {u"4", u"5", u"6", u"-"},
                                                            {u"1", u"2", u"3", u"+"},
                                                            {u"00", u"0", u".", u"="}}};
  for (int r = 0; r < int(rows.size()); ++r) {
    for (int c = 0; c < 4; ++c) {
      const QString text = QString::fromUtf16(rows[size_t(r)][size_t(c)]);
      QAbstractButton* key = nullptr;
      // The groups differ in their theme roles: clearing keys use the error colours, "=" the
      // primary ones, operators the primary container. What is left, the digits, "00" and the
      // point, looks neutral.
      if (text == u"C" || text == kCalculatorBackspace) {
        key = buildButton(text, &AppColorScheme::onErrorContainer, &AppColorScheme::errorContainer, true);
      } else if (text == u"=") {
        key = buildButton(text, &AppColorScheme::onPrimary, &AppColorScheme::primary, true);
      } else if (text == u"%" || text == u"÷" || text == u"×" || text == u"-" || text == u"+") {
        key = buildButton(text, &AppColorScheme::onPrimaryContainer, &AppColorScheme::primaryContainer, true);
      } else {
        key = buildButton(text, &AppColorScheme::onSurface, &AppColorScheme::surfaceContainerHigh);
      }
      // buildButton creates the key as a child of the sheet. Moving it to the pad lets it follow
      // the pad's fixed direction, and key() still finds it, as findChild searches all levels.
      key->setParent(pad);
      grid->addWidget(key, r, c);
    }
  }
  // Equal stretch shares the width evenly between the four columns.
  for (int c = 0; c < 4; ++c) grid->setColumnStretch(c, 1);
  column->addWidget(pad, 1);
}

AppBottomSheet* CalculatorBottomSheet::show(QWidget* context) {
  auto* sheet = new CalculatorBottomSheet(context);
  AppBottomSheet::Options options;
  // The sheet paints its own surface and drag handle, so a background from the frame would show
  // behind the rounded corners.
  options.transparentBackground = true;
  options.maxHeightFactor = 1.0;
  options.maxWidth = 560;
  return AppBottomSheet::show(context, sheet, options);
}

QAbstractButton* CalculatorBottomSheet::buildButton(const QString& text, QColor AppColorScheme::*textColor,
                                                    QColor AppColorScheme::*background, bool isOperator) {
  auto* key = new CalculatorKey(text, textColor, background, isOperator, this);
  // key() finds a key by this same prefix and text, so the two have to change together.
  key->setObjectName(QStringLiteral("CalculatorKey_") + text);
  // The text is captured by value because the parameter is a reference that ends with this call,
  // while clicks come much later.
  connect(key, &QAbstractButton::clicked, this, [this, text] { buttonPressed(text); });
  return key;
}

QAbstractButton* CalculatorBottomSheet::key(const QString& text) const {
  // A text that belongs to no key gives null.
  return findChild<QAbstractButton*>(QStringLiteral("CalculatorKey_") + text);
}

// The keys 7 + 3 × 2 = leave "7+3×2" in the expression and put "13" in the result. The expression
// stays after "=", so a further 4 makes it "7+3×24", and the result keeps showing 13 until the
// next "=".
void CalculatorBottomSheet::buttonPressed(const QString& key) {
  if (key == u"C") {
    expression_ = QStringLiteral("0");
    result_ = QStringLiteral("0");
  } else if (key == kCalculatorBackspace) {
    // One character goes at a time, so the two zeros of the "00" key take two presses. Deleting
    // the last one brings back "0", so the line is not left blank.
    expression_.chop(1);
    if (expression_.isEmpty()) expression_ = QStringLiteral("0");
  } else if (key == u"=") {
    const std::optional<double> value = evaluate(expression_);
    // "Error" stands for an expression that could not be worked out; a division by zero has a
    // value and shows as Infinity, -Infinity or NaN.
    result_ = value ? formatResult(*value) : QStringLiteral("Error");
  } else if (expression_ == u"0") {
    // A lone 0 gives way to the next key: 7 shows "7" and not "07", and a minus starts a negative
    // number.
    expression_ = key;
  } else {
    expression_ += key;
  }
  refresh();
}

void CalculatorBottomSheet::refresh() {
  expressionLine_->setText(expression_);
  resultLine_->setText(result_);
}

void CalculatorBottomSheet::paintEvent(QPaintEvent*) {
  // The sheet is transparent: this is its surface, rounded at the top.
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  constexpr qreal radius = AppBottomSheet::kTopRadius;
  const QRectF r = rect();
  QPainterPath shape;
  // The outline runs from the bottom left up, across and down again. Each quadTo uses the true
  // corner as its control point and so bends the line there, while the two bottom corners stay
  // square.
  shape.moveTo(r.left(), r.bottom());
  shape.lineTo(r.left(), r.top() + radius);
  shape.quadTo(r.topLeft(), QPointF(r.left() + radius, r.top()));
  shape.lineTo(r.right() - radius, r.top());
  shape.quadTo(r.topRight(), QPointF(r.right(), r.top() + radius));
  shape.lineTo(r.right(), r.bottom());
  shape.closeSubpath();
  p.fillPath(shape, AppTheme::current().scheme.surface);
}

}  // namespace quorvi
