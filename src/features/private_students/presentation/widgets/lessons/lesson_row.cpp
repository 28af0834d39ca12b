/*
 * Draws one lesson as a tappable row: status tile, time, status chip, optional group name,
 * follow-up hints and payment, and a chevron. The row has no child widgets; geometryFor() measures
 * the parts left to right for a given width, heightForWidth() derives the height from that, and
 * paintEvent() runs the same layout again and mirrors it for right-to-left text. The hints and the
 * payment label are small helpers that both measure and paint themselves, so their two sides must
 * use the same fonts and spacing. Mouse and keyboard both end in the onTap_ callback.
 */
#include "features/private_students/presentation/widgets/lessons/lesson_row.h"

#include "core/theme/app_theme.h"
#include "core/utils/app_date_formatter.h"
#include "core/utils/arabic_numerals.h"
#include "core/utils/currency_formatter.h"
#include "core/utils/session_time_window.h"
#include "core/widgets/icons/material_icon.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace quorvi {

namespace {

// Shared by measuring and painting, so a change here moves both together.
constexpr qreal kLessonRowPadH = 12;
constexpr qreal kLessonRowPadV = 10;
constexpr qreal kLessonRowTile = 38;
constexpr qreal kLessonRowGap = 12;
constexpr qreal kLessonRowChevron = 18;
constexpr qreal kLessonHintStar = 12;
constexpr qreal kLessonHintIcon = 14;
constexpr qreal kLessonHintSpacing = 10;
constexpr QRgb kLessonHintAmber = 0xFFF5B301;
constexpr QRgb kLessonHintGreen = 0xFF1C9A66;
constexpr QRgb kLessonHintRed = 0xFFD33A3A;

QFont lessonRowFont(const AppTextStyle& style, int weight = -1) {
  QFont f = style.font();
  // The default of -1 keeps the weight of the style itself.
  if (weight > 0) f.setWeight(QFont::Weight(weight));
  return f;
}

// A rect laid out left to right, placed for the row's direction.
QRectF lessonRowPlaced(const QRectF& logical, qreal width, Qt::LayoutDirection direction) {
  if (direction == Qt::LeftToRight) return logical;
  // Mirrors around the middle of the row: in a width of 360, a rect from 12 to 50 moves to 310 to
  // 348. Size and vertical place stay the same.
  return QRectF(width - logical.right(), logical.top(), logical.width(), logical.height());
}

QPainterPath lessonHintStarPath(const QRectF& r) {
  QPainterPath path;
  const QPointF c = r.center();
  const qreal outer = r.width() / 2;
  const qreal inner = outer * 0.45;
  // Ten corners, 36 degrees apart and starting at the top, alternate between the outer and inner
  // radius. A star 12 wide has radii 6 and 2.7.
  for (int i = 0; i < 10; ++i) {
    const qreal angle = -M_PI / 2 + i * M_PI / 5;
    const qreal radius = i % 2 == 0 ? outer : inner;
    const QPointF pt(c.x() + radius * std::cos(angle), c.y() + radius * std::sin(angle));
    if (i == 0) path.moveTo(pt);
    else path.lineTo(pt);
  }
  path.closeSubpath();
  return path;
}

}  // namespace

// ---- Follow-up hints --------------------------------------------------------

LessonFollowUpHints::LessonFollowUpHints(const Session& lesson) {
  // Scores are held within 0 to 5, since five stars are drawn: 7 shows as 5, and a negative or
  // missing score as none.
  stars_ = std::clamp(lesson.performanceScore.value_or(0), 0, 5);
  const QString homework = lesson.homework.value_or(QString());
  // Other homework values count as no homework, so homework_ is empty or one of these two.
  if (homework == u"done" || homework == u"not_done") homework_ = homework;
  // A note of blanks alone does not count.
  note_ = !lesson.notes.value_or(QString()).trimmed().isEmpty();
}

bool LessonFollowUpHints::hasAny(const Session& lesson) {
  // Tests the same conditions as items() without measuring fonts, so true here means items() is
  // not empty.
  const LessonFollowUpHints hints(lesson);
  return lesson.performanceScore.value_or(0) > 0 || !hints.homework_.isEmpty() || hints.note_;
}

QStringList LessonFollowUpHints::texts(bool english) const {
  QStringList out;
  for (const Item& item : items(english)) out << item.label;
  return out;
}

std::vector<LessonFollowUpHints::Item> LessonFollowUpHints::items(bool english) const {
  const QFontMetricsF m(lessonRowFont(AppTheme::current().textTheme.labelSmall));
  std::vector<Item> out;
  // Five stars of 12 with four gaps of 1 make 64. The "3/5" text is not painted; it reaches
  // assistive tools through texts().
  if (stars_ > 0) out.push_back({Item::stars, QString::number(stars_) + QStringLiteral("/5"), 5 * kLessonHintStar + 4});
  if (!homework_.isEmpty()) {
    const QString label = english ? QStringLiteral("Homework") : QStringLiteral("الواجب");
    // The width is icon, gap of 3 and text, and paint() splits the item the same way. It must be
    // measured in the font paint() uses.
    out.push_back({Item::homework, label, kLessonHintIcon + 3 + m.horizontalAdvance(label)});
  }
  if (note_) {
    const QString label = english ? QStringLiteral("Note") : QStringLiteral("ملاحظة");
    out.push_back({Item::note, label, kLessonHintIcon + 3 + m.horizontalAdvance(label)});
  }
  return out;
}

int LessonFollowUpHints::heightForWidth(int width, bool english) const {
  const auto all = items(english);
  // No hints take no height at all, not one blank line.
  if (all.empty()) return 0;
  const qreal line = 18;
  int lines = 1;
  qreal x = 0;
  for (const Item& item : all) {
    // Wraps as paint() does, and the two must stay alike or hints would be drawn outside their
    // space. With items 64, 70 and 50 wide in a width of 150, the second ends at 144 and fits, the
    // third would end at 204 and wraps, giving 2 * 18 + 2 = 38. The x > 0 test lets an item wider
    // than the line stay on it instead of leaving an empty line above.
    if (x > 0 && x + item.width > width) {
      ++lines;
      x = 0;
    }
    x += item.width + kLessonHintSpacing;
  }
  return int(std::ceil(lines * line + (lines - 1) * 2));
}

void LessonFollowUpHints::paint(QPainter& p, const QRectF& rect, bool english, Qt::LayoutDirection direction) const {
  const AppTheme& theme = AppTheme::current();
  const QFont font = lessonRowFont(theme.textTheme.labelSmall);
  const qreal line = 18;
  qreal x = 0;
  qreal y = 0;
  // The row goes on painting with the same painter, so its pen, brush, font and hints are put back
  // at the end.
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  for (const Item& item : items(english)) {
    if (x > 0 && x + item.width > rect.width()) {
      x = 0;
      y += line + 2;
    }
    const QRectF logical(x, y, item.width, line);
    // Items are placed from 0 within the hint area, mirrored inside its width, and only then moved
    // to where the area lies in the row. Mirroring after the move would turn them around the wrong
    // axis.
    const QRectF r = lessonRowPlaced(logical, rect.width(), direction).translated(rect.topLeft());
    if (item.kind == Item::stars) {
      for (int i = 0; i < 5; ++i) {
        // The stars advance by 13, from the left edge or, in right-to-left text, from the right,
        // so the filled ones come first in reading order.
        const qreal sx = direction == Qt::LeftToRight ? r.left() + i * (kLessonHintStar + 1)
                                                      : r.right() - (i + 1) * (kLessonHintStar + 1);
        const QRectF star(sx, r.center().y() - kLessonHintStar / 2, kLessonHintStar, kLessonHintStar);
        const QPainterPath path = lessonHintStarPath(star);
        if (i < stars_) {
          p.setPen(Qt::NoPen);
          p.setBrush(QColor::fromRgba(kLessonHintAmber));
        } else {
          p.setPen(QPen(theme.scheme.outlineVariant, 1.2));
          p.setBrush(Qt::NoBrush);
        }
        p.drawPath(path);
      }
    } else {
      // Icon and text are mirrored once more inside the item, so the icon stays ahead of its text
      // in both directions.
      const QRectF iconRect = lessonRowPlaced(QRectF(0, 0, kLessonHintIcon, line), r.width(), direction)
                                  .translated(r.topLeft());
      const QRectF textRect = lessonRowPlaced(QRectF(kLessonHintIcon + 3, 0, item.width - kLessonHintIcon - 3, line),
                                              r.width(), direction)
                                  .translated(r.topLeft());
      if (item.kind == Item::homework) {
        const bool done = homework_ == u"done";
        MaterialIconPainter::paint(p, iconRect, done ? MaterialIcons::checkCircleRounded : MaterialIcons::close,
                                   QColor::fromRgba(done ? kLessonHintGreen : kLessonHintRed), direction);
      } else {
        MaterialIconPainter::paint(p, iconRect, MaterialIcons::stickyNote2Outlined, theme.scheme.onSurfaceVariant,
                                   direction);
      }
      p.setFont(font);
      p.setPen(theme.scheme.onSurfaceVariant);
      p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                 item.label);
    }
    x += item.width + kLessonHintSpacing;
  }
  p.restore();
}

// ---- Payment label -------------------------------------------------------------

QString LessonPaymentLabel::amountText(QStringView languageCode) const {
  // The amount is taken from the state as it is; the language only affects its formatting.
  return CurrencyFormatter::format(state_.amount, state_.currency, languageCode);
}

QString LessonPaymentLabel::statusText(bool english) const {
  switch (state_.status) {
    case PaymentStatus::paid: return english ? QStringLiteral("Paid") : QStringLiteral("مدفوع");
    case PaymentStatus::partial: return english ? QStringLiteral("Partially paid") : QStringLiteral("مدفوع جزئيًا");
    case PaymentStatus::overdue: return english ? QStringLiteral("Overdue") : QStringLiteral("متأخر");
    case PaymentStatus::exempt: return english ? QStringLiteral("Exempt") : QStringLiteral("معفي");
    case PaymentStatus::noDue: return english ? QStringLiteral("No dues") : QStringLiteral("لا توجد مستحقات");
    // A status without a case of its own reads as due.
    default: return english ? QStringLiteral("Due") : QStringLiteral("مستحق");
  }
}

QColor LessonPaymentLabel::statusColour() const {
  const AppColorScheme& scheme = AppTheme::current().scheme;
  switch (state_.status) {
    case PaymentStatus::paid: return QColor::fromRgba(0xFF1C9A66);
    case PaymentStatus::partial: return QColor::fromRgba(0xFFF59E0B);
    case PaymentStatus::overdue: return scheme.error;
    // Due, exempt and no dues share the quiet colour; only paid, partial and overdue stand out.
    default: return scheme.onSurfaceVariant;
  }
}

QSize LessonPaymentLabel::sizeFor(QStringView languageCode) const {
  const AppTextTheme& text = AppTheme::current().textTheme;
  const QFontMetricsF amount(lessonRowFont(text.labelLarge, 700));
  const QFontMetricsF status(lessonRowFont(text.labelSmall, 600));
  const bool english = languageCode == u"en";
  // The wider of the two lines sets the width. Rounding up and adding 1 leaves slack, so
  // fractional text widths are not cut off when painted.
  const qreal w = std::max(amount.horizontalAdvance(amountText(languageCode)),
                           status.horizontalAdvance(statusText(english)));
  return QSize(int(std::ceil(w)) + 1, int(std::ceil(amount.height() + status.height())));
}

void LessonPaymentLabel::paint(QPainter& p, const QRectF& rect, QStringView languageCode,
                               Qt::LayoutDirection direction) const {
  const AppTheme& theme = AppTheme::current();
  const QFont amountFont = lessonRowFont(theme.textTheme.labelLarge, 700);
  const QFont statusFont = lessonRowFont(theme.textTheme.labelSmall, 600);
  const qreal amountH = QFontMetricsF(amountFont).height();
  const qreal statusH = QFontMetricsF(statusFont).height();
  // Centres both lines as one block in the rect, with the status directly under the amount. The
  // fonts must match those of sizeFor(), which gave the rect its size.
  const qreal top = rect.center().y() - (amountH + statusH) / 2;
  Q_UNUSED(direction);
  // AlignRight is mirrored with the painter: the end of the line.
  const Qt::Alignment end = Qt::AlignRight;
  p.save();
  p.setFont(amountFont);
  p.setPen(theme.scheme.onSurface);
  p.drawText(QRectF(rect.left(), top, rect.width(), amountH), end | Qt::AlignVCenter, amountText(languageCode));
  p.setFont(statusFont);
  p.setPen(statusColour());
  p.drawText(QRectF(rect.left(), top + amountH, rect.width(), statusH), end | Qt::AlignVCenter,
             statusText(languageCode == u"en"));
  p.restore();
}

// ---- Row ------------------------------------------------------------------------

LessonRow::LessonRow(const Session& lesson, std::function<void()> onTap,
                     std::optional<PrivateLessonPaymentState> payment, std::optional<QString> groupName, Clock now,
                     QWidget* parent)
    : QWidget(parent),
      lesson_(lesson),
      onTap_(std::move(onTap)),
      payment_(std::move(payment)),
      groupName_(std::move(groupName)),
      now_(std::move(now)) {
  // Must come before refreshAccessibleName(), which asks for the status at the current time and
  // would throw on an empty clock.
  if (!now_) now_ = [] { return QDateTime::currentDateTime(); };
  setObjectName(QStringLiteral("lesson-row-%1").arg(lesson.id));
  setCursor(Qt::PointingHandCursor);
  // Lets the row take focus by Tab as well as by click, which keyPressEvent() needs.
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_Hover);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // Layouts ask for heightForWidth() only when the size policy says so; without it a row whose
  // hints wrap would keep the height of its size hint.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  refreshAccessibleName();
}

QuorviGlyph LessonRow::statusGlyph(const QString& status) {
  if (status == u"absent") return QuorviGlyph::absent;
  if (status == u"cancelled" || status == u"postponed") return QuorviGlyph::cancelled;
  if (status == u"late") return QuorviGlyph::late;
  if (status == u"excused") return QuorviGlyph::excused;
  if (status == u"attended") return QuorviGlyph::present;
  // A scheduled lesson and an unknown status both get the calendar glyph.
  return QuorviGlyph::schedule;
}

bool LessonRow::english() const { return AppLocalizations::of(this).isEnglish(); }

QString LessonRow::languageCode() const { return english() ? QStringLiteral("en") : QStringLiteral("ar"); }

PrivateSessionStatusResolution LessonRow::resolution() const {
  // Resolved anew on each call from the lesson and the clock, so the text can change as time
  // passes while the lesson itself stays the same.
  return resolvePrivateSessionStatus(lesson_, SessionTimeWindow::fromSession(lesson_).statusAt(now_()));
}

QString LessonRow::timeText() const { return AppDateFormatter::time(languageCode(), lesson_.scheduledAt); }

QString LessonRow::statusText() const { return resolution().text(english()); }

QString LessonRow::groupText() const {
  if (!lesson_.groupId) return {};
  // An empty name is treated like a missing one, so a group lesson has some text to show.
  if (groupName_ && !groupName_->isEmpty()) return *groupName_;
  return english() ? QStringLiteral("Group lesson") : QStringLiteral("حصة مجموعة");
}

QStringList LessonRow::hintTexts() const {
  if (!LessonFollowUpHints::hasAny(lesson_)) return {};
  return LessonFollowUpHints(lesson_).texts(english());
}

QStringList LessonRow::paymentTexts() const {
  // A row without a payment state gives no texts, and geometryFor() then reserves no room for one.
  if (!payment_) return {};
  const LessonPaymentLabel label(*payment_);
  return {label.amountText(languageCode()), label.statusText(english())};
}

LessonRow::Geometry LessonRow::geometryFor(int width) const {
  const AppTextTheme& text = AppTheme::current().textTheme;
  const QFontMetricsF timeM(lessonRowFont(text.titleSmall, 700));
  const QFontMetricsF chipM(lessonRowFont(text.labelSmall, 600));
  const QFontMetricsF groupM(lessonRowFont(text.bodySmall));
  Geometry g;
  // The widest time of the language, so the times of a day line up.
  const qreal timeW = std::max(timeM.horizontalAdvance(timeText()),
                               timeM.horizontalAdvance(AppDateFormatter::time(
                                   languageCode(), QDateTime(QDate(2000, 1, 1), QTime(12, 58)))));
  // Works inwards from both ends; the text column gets what is left. At width 360 with a time 60
  // wide and a payment 70 wide, the tile takes 12 to 50, the time 62 to 122, the chevron 330 to
  // 348 and the payment 252 to 322. The column then runs from 134 to 240, so it is 106 wide.
  qreal x = kLessonRowPadH;
  g.tile = QRectF(x, 0, kLessonRowTile, kLessonRowTile);
  x += kLessonRowTile + kLessonRowGap;
  g.time = QRectF(x, 0, timeW, timeM.height());
  x += timeW + kLessonRowGap;
  qreal end = width - kLessonRowPadH;
  g.chevron = QRectF(end - kLessonRowChevron, 0, kLessonRowChevron, kLessonRowChevron);
  end -= kLessonRowChevron + 8;
  if (payment_) {
    const QSize s = LessonPaymentLabel(*payment_).sizeFor(languageCode());
    g.payment = QRectF(end - s.width(), 0, s.width(), s.height());
    end -= s.width() + kLessonRowGap;
  }
  // The floor of 40 keeps the width positive in a very narrow row.
  const qreal columnW = std::max<qreal>(40, end - x);
  const QString status = statusText();
  const qreal chipH = chipM.height() + 8;
  qreal y = 0;
  // The chip is as wide as its text plus 10 on each side, but not wider than the column.
  g.chip = QRectF(x, y, std::min(columnW, chipM.horizontalAdvance(status) + 20), chipH);
  y += chipH;
  // y gathers the height of the column, so a part that is absent adds neither its height nor the
  // gap above it, and its rect stays null.
  if (lesson_.groupId) {
    y += 3;
    g.group = QRectF(x, y, columnW, groupM.height());
    y += groupM.height();
  }
  if (LessonFollowUpHints::hasAny(lesson_)) {
    y += 4;
    // Cutting the width to a whole number can only make the hints wrap sooner than they do when
    // painted, so the height reserved is enough.
    const int h = LessonFollowUpHints(lesson_).heightForWidth(int(columnW), english());
    g.hints = QRectF(x, y, columnW, h);
    y += h;
  }
  // The tile sets the least height: 38 + 2 * 10 = 58. A column of 65 gives 85, puts the column at
  // 10 and the tile at 23.5.
  const qreal content = std::max(kLessonRowTile, y);
  const qreal height = content + 2 * kLessonRowPadV;
  // Centre each part on the row; the column keeps its own stacking.
  const qreal columnTop = (height - y) / 2;
  for (QRectF* r : {&g.chip, &g.group, &g.hints})
    if (!r->isNull()) r->translate(0, columnTop);
  g.tile.moveTop((height - g.tile.height()) / 2);
  g.time.moveTop((height - g.time.height()) / 2);
  g.chevron.moveTop((height - g.chevron.height()) / 2);
  if (!g.payment.isNull()) g.payment.moveTop((height - g.payment.height()) / 2);
  // The total height rides on the tile's rect bottom padding.
  g.tile.setHeight(kLessonRowTile);
  return g;
}

int LessonRow::heightForWidth(int width) const {
  const Geometry g = geometryFor(width);
  // Geometry does not carry the total height, so it is found again from the lowest part plus the
  // bottom padding. With a column of 65 that starts at 10, this is 75 + 10 = 85, the height the
  // parts were centred in.
  qreal bottom = g.tile.bottom();
  for (const QRectF& r : {g.chip, g.group, g.hints, g.payment})
    if (!r.isNull()) bottom = std::max(bottom, r.bottom());
  return int(std::ceil(bottom + kLessonRowPadV));
}

QSize LessonRow::sizeHint() const { return {360, heightForWidth(360)}; }

QSize LessonRow::minimumSizeHint() const { return {200, heightForWidth(200)}; }

void LessonRow::paintEvent(QPaintEvent*) {
  const AppTheme& theme = AppTheme::current();
  const AppColorScheme& scheme = theme.scheme;
  const Qt::LayoutDirection dir = layoutDirection();
  // Laid out again on each paint from the current width, so no stored geometry can fall behind a
  // resize or a language change.
  const Geometry g = geometryFor(width());
  const auto place = [&](const QRectF& r) { return lessonRowPlaced(r, width(), dir); };
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (hovered_ || hasFocus()) {
    QColor wash = scheme.onSurface;
    // Focus wins over hover, so a focused row keeps the stronger wash under the pointer.
    wash.setAlphaF(hasFocus() ? 0.08f : 0.04f);
    p.fillRect(rect(), wash);
  }

  // The status tile.
  const QuorviGlyph glyph = statusGlyph(lesson_.status);
  const QuorviTone tone = QuorviIcon::defaultTone(glyph);
  QColor tint = QuorviIcon::toneColor(tone, scheme.brightness);
  tint.setAlphaF(scheme.isDark() ? 0.18f : 0.10f);
  const QRectF tile = place(g.tile);
  p.setPen(Qt::NoPen);
  p.setBrush(tint);
  p.drawRoundedRect(tile, 11, 11);
  // The inset of 8 leaves a glyph of 22 in the tile of 38.
  QuorviIcon::paintGlyph(p, tile.adjusted(8, 8, -8, -8), glyph, tone, scheme.brightness);

  // The time.
  p.setFont(lessonRowFont(theme.textTheme.titleSmall, 700));
  p.setPen(scheme.onSurface);
  p.drawText(place(g.time), Qt::AlignVCenter | Qt::AlignLeft,
             timeText());

  // The status chip, as the kit draws it.
  const PrivateSessionStatusResolution chip = resolution();
  const QColor colour = QColor::fromRgba(chip.colour);
  QColor chipTint = colour;
  chipTint.setAlphaF(0.12f);
  const QRectF chipRect = place(g.chip);
  p.setPen(Qt::NoPen);
  p.setBrush(chipTint);
  // Half the height as radius gives the chip fully round ends.
  p.drawRoundedRect(chipRect, chipRect.height() / 2, chipRect.height() / 2);
  p.setFont(lessonRowFont(theme.textTheme.labelSmall, 600));
  p.setPen(colour);
  p.drawText(chipRect, Qt::AlignCenter, chip.text(english()));

  if (!g.group.isNull()) {
    const QFont groupFont = lessonRowFont(theme.textTheme.bodySmall);
    p.setFont(groupFont);
    p.setPen(scheme.onSurfaceVariant);
    const QRectF r = place(g.group);
    p.drawText(r, Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetricsF(groupFont).elidedText(groupText(), Qt::ElideRight, r.width()));
  }
  if (!g.hints.isNull()) LessonFollowUpHints(lesson_).paint(p, place(g.hints), english(), dir);
  if (payment_) LessonPaymentLabel(*payment_).paint(p, place(g.payment), languageCode(), dir);

  // The forward chevron: left in right-to-left text.
  const QRectF c = place(g.chevron);
  QPen pen(scheme.onSurfaceVariant, 2);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  const qreal s = c.width();
  // In the box of 18, the left-to-right tip is at 11.7 and the tail ends at 7.2, so it points
  // right; right to left they are 6.3 and 10.8, so it points left.
  const qreal tip = dir == Qt::RightToLeft ? s * 0.35 : s * 0.65;
  const qreal tail = dir == Qt::RightToLeft ? s * 0.6 : s * 0.4;
  QPainterPath path;
  path.moveTo(c.left() + tail, c.top() + s * 0.25);
  path.lineTo(c.left() + tip, c.top() + s * 0.5);
  path.lineTo(c.left() + tail, c.top() + s * 0.75);
  p.drawPath(path);
}

void LessonRow::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    // Accepting the press keeps it from going on to the parent widget. The tap itself waits for
    // the release.
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

void LessonRow::mouseReleaseEvent(QMouseEvent* event) {
  // A release outside the row does not count, so dragging off it cancels the tap.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) {
    onTap_();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

void LessonRow::keyPressEvent(QKeyEvent* event) {
  // Key_Enter is the one on the number pad. Other keys, and these when there is no callback, go to
  // QWidget so the parent can still handle them.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) && onTap_) {
    onTap_();
    return;
  }
  QWidget::keyPressEvent(event);
}

void LessonRow::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  // hovered_ only changes the wash, so a repaint is enough and the layout is left alone.
  update();
  QWidget::enterEvent(event);
}

void LessonRow::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QWidget::leaveEvent(event);
}

void LessonRow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange || event->type() == QEvent::LanguageChange ||
      event->type() == QEvent::ParentChange) {
    refreshAccessibleName();
    // The texts change width with the language, which can wrap the hints differently, so the
    // layout must ask for the height again.
    updateGeometry();
  }
  QWidget::changeEvent(event);
}

void LessonRow::refreshAccessibleName() {
  QStringList parts{timeText(), statusText()};
  if (const QString group = groupText(); !group.isEmpty()) parts << group;
  // Empty lists add nothing, so a row without hints or payment leaves no stray commas in the name.
  // The order follows the row: time, status, group, hints, payment.
  parts << hintTexts() << paymentTexts();
  setAccessibleName(parts.join(QStringLiteral(", ")));
}

}  // namespace quorvi
