/*
 * Turns a glyph, a tone and a brightness into a picture. Colours come from a palette table; svgFor
 * puts them into the glyph's token markup and caches the finished document, and paintGlyph parses
 * that document into a renderer, cached under the same integer key, and draws it. The widget keeps
 * no picture of its own: each paint reads the brightness of the scheme afresh, so a theme change
 * needs just a repaint. A separate table links icons of the general set to glyphs by address. Both
 * caches are process-wide and filled without a lock, so calls belong on one thread.
 */
#include "core/widgets/illustrations/quorvi_icon.h"

#include "core/widgets/icons/huge_icon.h"
#include "core/widgets/illustrations/picture_accessibility.h"
#include "core/widgets/illustrations/quorvi_icon_glyphs.h"
#include "core/widgets/illustrations/svg_token.h"
#include "core/widgets/illustrations/widget_scheme.h"

#include <QEvent>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

namespace quorvi {

namespace {

// One palette row. Each string is a "#" and six hex digits, a form toneColor relies on: it drops
// the first character and reads the rest as a hex number.
struct ToneValues {
  const char* lightMain;
  const char* lightSoft;
  const char* darkMain;
  const char* darkSoft;
};

// Indexed by QuorviTone.
constexpr ToneValues kTonePalette[kQuorviToneCount] = {
    {"#2251C7", "#C9D8FF", "#7C9DFF", "#2A3F7A"},  // blue
    {"#11977F", "#BDEDE3", "#45CDB3", "#1A4D47"},  // teal
    {"#E07A1F", "#FFDDBA", "#F7A55E", "#5A3A1E"},  // apricot
    {"#6E56CF", "#DCD3FF", "#A895FF", "#3A3170"},  // purple
    {"#2F7FE0", "#CFE3FF", "#6AAEFF", "#1F3D66"},  // sky
    {"#D9443C", "#FFD3CF", "#FF8A82", "#5E2626"},  // red
    {"#1C9A66", "#C3EEDA", "#4FD196", "#184A37"},  // green
    {"#3D4B6B", "#D6DDEA", "#AEBBD6", "#34415E"},  // slate
};

// The enum value is the row index, unchecked, so the palette rows must keep the order of the
// enumerators: teal is 1 and reads the second row.
const char* toneMain(QuorviTone tone, bool dark) {
  const ToneValues& v = kTonePalette[static_cast<int>(tone)];
  return dark ? v.darkMain : v.lightMain;
}

// The keys are the names that glyph markup puts in double braces, so a new token in the markup
// needs an entry here. Paper and ink depend on the brightness alone, the other three on the tone
// as well.
QHash<QString, QString> tokenMap(QuorviTone tone, bool dark) {
  const ToneValues& v = kTonePalette[static_cast<int>(tone)];
  QHash<QString, QString> map;
  map.insert(QStringLiteral("main"), QLatin1String(dark ? v.darkMain : v.lightMain));
  map.insert(QStringLiteral("soft"), QLatin1String(dark ? v.darkSoft : v.lightSoft));
  // The usual accent is itself an apricot; in the dark theme it equals the apricot tone's main
  // colour, #F7A55E. Yellow replaces it there, or accent parts would vanish against main ones.
  const bool apricot = tone == QuorviTone::apricot;
  map.insert(QStringLiteral("accent"),
             apricot ? QLatin1String(dark ? "#FFD36B" : "#F2B32E")
                     : QLatin1String(dark ? "#F7A55E" : "#F59E4C"));
  map.insert(QStringLiteral("paper"), QLatin1String(dark ? "#E9EEF8" : "#FFFFFF"));
  map.insert(QStringLiteral("ink"), QLatin1String(dark ? "#0B1120" : "#1B2A4A"));
  return map;
}

// Packs the triple into one number without collisions, since the tone stays below 8 and the
// brightness takes the last bit. Scanner (5) in apricot (2), dark, gives (5 * 8 + 2) * 2 + 1 = 85;
// the largest key is 1023.
int cacheKey(QuorviGlyph glyph, QuorviTone tone, bool dark) {
  return (static_cast<int>(glyph) * kQuorviToneCount + static_cast<int>(tone)) * 2 + (dark ? 1 : 0);
}

QHash<int, QString>& iconDocumentCache() {
  static QHash<int, QString> cache;
  return cache;
}

}  // namespace

QuorviIcon::QuorviIcon(QuorviGlyph glyph, qreal size, std::optional<QuorviTone> tone,
                       QString semanticLabel, QWidget* parent)
    : QWidget(parent), glyph_(glyph), size_(size), tone_(tone),
      semanticLabel_(std::move(semanticLabel)) {
  installPictureAccessibility();
  // Rounds up so that a fractional size is not cut off: 20.5 gives a widget of 21 by 21, in which
  // paintEvent still draws 20.5 units.
  const int edge = static_cast<int>(std::ceil(size_));
  setFixedSize(edge, edge);
  setAttribute(Qt::WA_TranslucentBackground);
  // Reads the member, because the parameter of nearly the same name has been moved from by now.
  setAccessibleName(semanticLabel_);
}

QSize QuorviIcon::sizeHint() const {
  // Must round as the constructor does, or layouts would be told another size than the fixed one.
  const int edge = static_cast<int>(std::ceil(size_));
  return {edge, edge};
}

QuorviTone QuorviIcon::defaultTone(QuorviGlyph glyph) {
  using G = QuorviGlyph;
  using T = QuorviTone;
  // There is no default label, so compilers that check switches over enums can report a glyph
  // added without a tone. The return after the switch serves values outside the enum.
  switch (glyph) {
    case G::phone: case G::attendance: case G::qr: case G::scanner: case G::schedule:
    case G::idCard: case G::settings: case G::filter: case G::sort: case G::search: case G::eye:
      return T::blue;
    case G::link: case G::groups: case G::parents: case G::help: case G::calculator: case G::cloud:
    case G::printer: case G::excused: case G::send: case G::chartPie: case G::image:
    case G::creditCard:
      return T::sky;
    case G::cancelled: case G::lock: case G::moon: case G::globe: case G::info: case G::history:
      return T::slate;
    case G::addStudent: case G::student: case G::students: case G::timeLog: case G::shield:
    case G::checklist:
      return T::teal;
    case G::newSession: case G::todaySessions: case G::notes: case G::bell: case G::crown:
    case G::overdue: case G::late: case G::trophy: case G::warning:
      return T::apricot;
    case G::reports: case G::certificate: case G::exams: case G::ai: case G::grade:
    case G::discount: case G::chartLine:
      return T::purple;
    case G::wallet: case G::receipt: case G::coins: case G::paid: case G::excel: case G::present:
    case G::trendUp: case G::whatsapp:
      return T::green;
    case G::logout: case G::expense: case G::pdf: case G::absent: case G::trendDown:
      return T::red;
  }
  return T::blue;
}

QColor QuorviIcon::toneColor(QuorviTone tone, AppBrightness brightness) {
  // Puts an opaque alpha in front of the digits: "#2251C7" becomes "FF2251C7". Without the "FF"
  // the top byte would be 0 and the colour fully transparent.
  const QString hex = QLatin1String(toneMain(tone, brightness == AppBrightness::dark)).mid(1);
  bool ok = false;
  const uint argb = (QStringLiteral("FF") + hex).toUInt(&ok, 16);
  // Magenta marks a palette string that could not be read as hex.
  return QColor::fromRgba(ok ? argb : 0xFFFF00FFu);
}

const std::vector<std::pair<const HugeIcon*, QuorviGlyph>>& QuorviIcon::hugeIconGlyphs() {
  using G = QuorviGlyph;
  namespace H = HugeIcons;
  // Several icons may share a glyph, and a glyph may have no icon at all, as with parents. If an
  // icon were listed twice, the earlier row would win in glyphForHugeIcon.
  static const std::vector<std::pair<const HugeIcon*, QuorviGlyph>> table = {
      {&H::qrCode, G::qr}, {&H::qrCode01, G::qr},
      {&H::scan, G::scanner},
      {&H::userAdd01, G::addStudent},
      {&H::user, G::student}, {&H::userEdit01, G::student},
      {&H::userMultiple, G::students}, {&H::students, G::students},
      {&H::userGroup, G::groups}, {&H::userAccount, G::groups}, {&H::userMultiple02, G::groups},
      {&H::calendarAdd01, G::newSession},
      {&H::calendar01, G::schedule}, {&H::calendar02, G::schedule}, {&H::bookOpen01, G::schedule},
      {&H::calendar03, G::todaySessions},
      {&H::timeQuarter, G::timeLog}, {&H::clock01, G::timeLog},
      {&H::analytics01, G::reports},
      {&H::wallet01, G::wallet}, {&H::money01, G::wallet}, {&H::moneyAdd01, G::wallet},
      {&H::note01, G::notes}, {&H::noteEdit, G::notes}, {&H::stickyNote01, G::notes},
      {&H::file01, G::notes},
      {&H::certificate01, G::certificate},
      {&H::clipboardList, G::exams},
      {&H::id, G::idCard}, {&H::identityCard, G::idCard},
      {&H::settings01, G::settings}, {&H::settings02, G::settings},
      {&H::helpCircle, G::help},
      {&H::shield01, G::shield},
      {&H::aiChat02, G::ai},
      {&H::calculate, G::calculator},
      {&H::notification01, G::bell}, {&H::notification02, G::bell},
      {&H::cloud, G::cloud}, {&H::hardDrive, G::cloud}, {&H::databaseSync, G::cloud},
      {&H::crown, G::crown},
      {&H::logout01, G::logout},
      {&H::printer, G::printer}, {&H::fileExport, G::printer}, {&H::share01, G::printer},
      {&H::lockPassword, G::lock},
      {&H::moon02, G::moon}, {&H::moon, G::moon},
      {&H::translate, G::globe}, {&H::globe, G::globe},
      {&H::informationCircle, G::info},
      {&H::checkList, G::checklist},
      {&H::money03, G::receipt}, {&H::receiptDollar, G::receipt}, {&H::invoice01, G::receipt},
      {&H::invoice03, G::receipt}, {&H::noteDone, G::receipt},
      {&H::mortarboard01, G::grade}, {&H::mortarboard02, G::grade},
      {&H::filterHorizontal, G::filter},
      {&H::sorting05, G::sort},
      {&H::search01, G::search}, {&H::searchList01, G::search},
      {&H::moneyRemove01, G::expense}, {&H::moneySend01, G::expense},
      {&H::moneyBag02, G::coins}, {&H::coins01, G::coins}, {&H::moneyReceive01, G::coins},
      {&H::dollarCircle, G::coins},
      {&H::bubbleChat, G::send}, {&H::sent, G::send},
      {&H::pdf01, G::pdf},
      {&H::xls01, G::excel}, {&H::csv01, G::excel},
      {&H::invoice02, G::overdue}, {&H::moneyNotFound01, G::overdue},
      {&H::calendarRemove01, G::overdue},
      {&H::alert02, G::warning},
      {&H::creditCardAdd, G::creditCard},
      {&H::checkmarkCircle01, G::paid}, {&H::checkmarkCircle02, G::paid},
      {&H::checkmarkBadge01, G::paid},
      {&H::userCheck01, G::present},
      {&H::userRemove01, G::absent},
      {&H::userQuestion01, G::excused},
      {&H::timer02, G::late},
      {&H::chartLineData01, G::chartLine},
      {&H::fileClock, G::history},
      {&H::view, G::eye}, {&H::eye, G::eye},
      {&H::whatsapp, G::whatsapp},
      {&H::taskDone01, G::attendance},
      {&H::image01, G::image},
      {&H::discount, G::discount}, {&H::discountTag01, G::discount},
      {&H::chartIncrease, G::trendUp},
      {&H::chartDecrease, G::trendDown},
      {&H::pieChart, G::chartPie},
      {&H::award01, G::trophy}, {&H::champion, G::trophy},
      {&H::call02, G::phone}, {&H::smartPhone01, G::phone},
      {&H::link01, G::link},
      {&H::calendarRemove02, G::cancelled},
  };
  return table;
}

std::optional<QuorviGlyph> QuorviIcon::glyphForHugeIcon(const HugeIcon& icon) {
  for (const auto& [candidate, glyph] : hugeIconGlyphs()) {
    // Compares addresses, not contents, so the caller must pass the very object from HugeIcons; a
    // copy of it finds nothing.
    if (candidate == &icon) return glyph;
  }
  return std::nullopt;
}

const QString& QuorviIcon::svgFor(QuorviGlyph glyph, QuorviTone tone, AppBrightness brightness) {
  const bool dark = brightness == AppBrightness::dark;
  QHash<int, QString>& cache = iconDocumentCache();
  const int key = cacheKey(glyph, tone, dark);
  auto it = cache.find(key);
  if (it == cache.end()) {
    // Tokens are resolved before the text is stored, which is why tone and brightness belong in
    // the key. The view box fixes the 48 by 48 grid on which all fragments are drawn.
    const QString body = resolveSvgTokens(glyphs::fragment(glyph), tokenMap(tone, dark));
    it = cache.insert(key, QStringLiteral(R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 48 48">)svg") +
                               body + QStringLiteral("</svg>"));
  }
  return *it;
}

int QuorviIcon::cachedDocumentCount() { return static_cast<int>(iconDocumentCache().size()); }

void QuorviIcon::paintGlyph(QPainter& painter, const QRectF& rect, QuorviGlyph glyph,
                            QuorviTone tone, AppBrightness brightness) {
  // The parsed pictures are kept like the texts (at most 1,024 small ones),
  // so list rows and buttons do not parse SVG on every repaint. They live
  // until the process ends (the table is never destroyed, so it still
  // holds them at exit).
  static auto& renderers = *new QHash<int, QSvgRenderer*>();
  const int key = cacheKey(glyph, tone, brightness == AppBrightness::dark);
  // The subscript inserts a null pointer for a new key, and the reference lets the next line fill
  // that slot without a second lookup. svgFor changes the other hash, not this one, so the
  // reference holds meanwhile.
  QSvgRenderer*& renderer = renderers[key];
  // The conversion to bytes matters: given a QString, QSvgRenderer would take the text as a file
  // name to load.
  if (!renderer) renderer = new QSvgRenderer(svgFor(glyph, tone, brightness).toUtf8());
  // Stretches the square view box to the rectangle, so a rectangle that is not square distorts the
  // glyph.
  renderer->render(&painter, rect);
}

void QuorviIcon::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintGlyph(painter, QRectF(0, 0, size_, size_), glyph_, effectiveTone(),
             widgetColorScheme(*this).brightness);
}

void QuorviIcon::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange) update();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
