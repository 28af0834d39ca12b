/*
 * Works out how one note looks as a card and draws it, without a widget of its own. The
 * constructor settles the colours once from the stored colour and the theme; after that nothing in
 * the card changes. The geometry is computed for a width in left-to-right coordinates, from the
 * same wrapped lines that painting draws, so measured and painted heights agree. Painting and hit
 * testing both mirror that geometry for right-to-left pages and shift it to the card's rectangle.
 * A change to fonts, gaps or wrapping therefore has to reach measuring and painting alike.
 */
#include "features/notes/presentation/widgets/teacher_note_card.h"

#include "core/theme/app_color_scheme.h"
#include "core/theme/app_theme.h"
#include "core/utils/app_date_formatter.h"
#include "core/utils/text_side.h"
#include "core/widgets/icons/material_icon.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QStyle>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace quorvi {

namespace {

constexpr MaterialIcon kNotePinIcon{0xf10d, MaterialIconStyle::filled};     // push_pin
constexpr MaterialIcon kNoteTrashIcon{0xe92e, MaterialIconStyle::filled};   // delete_outline
constexpr int kNoteColumnGap = 8;
constexpr int kNoteTitleGap = 6;
constexpr int kNoteDateGap = 10;
constexpr QChar kNoteEllipsis(0x2026);

// Turns one sRGB channel from 0 to 1 into linear light, as the relative luminance formula needs.
// For example 0.5 becomes about 0.214.
double noteChannel(double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// The lines `text` wraps into at `width`; with `maxLines` the last shown
// line takes the rest of the text, elided.
QStringList noteWrappedLines(const QString& text, const QFont& font, int width, int maxLines) {
  // A limit of 0 means no limit, which titles use. Empty text or a width of zero gives no lines at
  // all, so callers that need a minimum height have to add it themselves.
  QStringList lines;
  if (text.isEmpty() || width <= 0) return lines;
  const QFontMetricsF metrics(font);
  // Paragraphs are laid out one by one so the text's own line breaks hold.
  const QStringList paragraphs = text.split(u'\n');
  for (qsizetype p = 0; p < paragraphs.size(); ++p) {
    const QString& paragraph = paragraphs[p];
    QTextLayout layout(paragraph, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QList<QPair<int, int>> spans;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      // The width has to be set before the line's length is read and before the next line is
      // created, because it decides where the line breaks.
      line.setLineWidth(width);
      spans.append({line.textStart(), line.textLength()});
    }
    layout.endLayout();
    // A paragraph without any laid-out line still counts as one blank line, so an empty line
    // between two paragraphs keeps its height.
    if (spans.isEmpty()) spans.append({0, 0});
    for (qsizetype i = 0; i < spans.size(); ++i) {
      // With a limit of 4 this is true once three lines are stored. If nothing follows the fourth
      // line, it is added unchanged further down, without an ellipsis.
      const bool last = maxLines > 0 && lines.size() == maxLines - 1;
      const bool more = i + 1 < spans.size() || p + 1 < paragraphs.size();
      if (last && more) {
        // The rest of the note joined into the last line, cut at the width;
        // when that rest fits, the line's own text says that more follows.
        QString rest = paragraph.mid(spans[i].first);
        // Line breaks become spaces here because the elided text has to stay on a single line.
        for (qsizetype q = p + 1; q < paragraphs.size(); ++q) rest += u' ' + paragraphs[q];
        QString shown = metrics.elidedText(rest, Qt::ElideRight, width);
        // Example: the last line is "Bring" and the next paragraph is "books". "Bring books" may
        // fit the width uncut and would look like the end of the note, so "Bring…" is shown
        // instead.
        if (!shown.endsWith(kNoteEllipsis)) {
          shown = metrics.elidedText(paragraph.mid(spans[i].first, spans[i].second).trimmed() + kNoteEllipsis,
                                     Qt::ElideRight, width);
        }
        lines.append(shown);
        return lines;
      }
      // Trimming drops the space left at the wrap point, which would otherwise shift lines aligned
      // to the right.
      lines.append(paragraph.mid(spans[i].first, spans[i].second).trimmed());
    }
  }
  return lines;
}

// Mirrors only horizontally. In a card 400 wide, a 36-wide button at x 348 moves to x 16 for right
// to left; vertical positions stay the same.
QRect noteVisual(Qt::LayoutDirection direction, const QRect& outer, const QRect& logical) {
  return QStyle::visualRect(direction, outer, logical);
}

}  // namespace

// The initialisers run in the order the fields are declared. The note is moved in first, so its
// colour must be read from the field and not from the emptied parameter.
TeacherNoteCard::TeacherNoteCard(TeacherNote note, const AppColorScheme& scheme, QString languageCode)
    : note_(std::move(note)),
      colors_(colorsFor(note_.color, scheme)),
      outline_(AppColorScheme::withOpacity(colors_.dark ? QColor(Qt::white) : QColor(Qt::black), 0.08)),
      languageCode_(std::move(languageCode)) {}

std::optional<QColor> TeacherNoteCard::noteColor(const std::optional<QString>& stored) {
  if (!stored) return std::nullopt;
  const QString text = stored->trimmed();
  if (text.isEmpty()) return std::nullopt;
  // This app writes "#RRGGBB"; other devices and older copies wrote the ARGB
  // number as "#AARRGGBB" or "0xAARRGGBB", or a colour name.
  static const QRegularExpression number(QStringLiteral("^0[xX]([0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})$"));
  QColor colour;
  // The "0x" form is read by hand because QColor does not parse it. "0x80FF0000" gives red with
  // half alpha, and a six-digit value gives alpha 0; both become opaque below.
  if (const QRegularExpressionMatch m = number.match(text); m.hasMatch())
    colour = QColor::fromRgba(QRgb(m.captured(1).toUInt(nullptr, 16)));
  else
    colour = QColor::fromString(text);
  if (!colour.isValid()) return std::nullopt;
  // A card is drawn opaque, whatever alpha the stored form carries.
  colour.setAlpha(255);
  return colour;
}

// The limit lies at a luminance of about 0.337. Pure red has 0.2126, and 0.2626² is about 0.07, so
// it counts as dark; pure green has 0.7152, and 0.7652² is about 0.59, so it counts as light.
bool TeacherNoteCard::isDark(const QColor& background) {
  const double l = 0.2126 * noteChannel(background.redF()) + 0.7152 * noteChannel(background.greenF()) +
                   0.0722 * noteChannel(background.blueF());
  return (l + 0.05) * (l + 0.05) <= 0.15;
}

TeacherNoteCardColors TeacherNoteCard::colorsFor(const std::optional<QString>& stored, const AppColorScheme& scheme) {
  TeacherNoteCardColors c;
  // Used when the note has no colour or one that cannot be read. The plain surface stands in when
  // the scheme leaves the first choice unset.
  const QColor fallback = scheme.surfaceContainerHighest.isValid() ? scheme.surfaceContainerHighest : scheme.surface;
  c.background = noteColor(stored).value_or(fallback);
  c.dark = isDark(c.background);
  // Text and icon colours follow the card's own background, not the theme's brightness, so a dark
  // note in a light theme still gets white text.
  if (c.dark) {
    c.mainText = Qt::white;
    c.secondaryText = AppColorScheme::withOpacity(Qt::white, 0.70);
    c.pinned = QColor(0xFF, 0xD7, 0x40);
    c.trash = QColor(0xFF, 0x8F, 0x87);
  } else {
    c.mainText = AppColorScheme::withOpacity(Qt::black, 0.87);
    c.secondaryText = AppColorScheme::withOpacity(Qt::black, 0.54);
    c.pinned = QColor(0xE0, 0x8E, 0x0B);
    c.trash = QColor(0xD3, 0x3A, 0x3A);
  }
  return c;
}

QFont TeacherNoteCard::titleFont() const {
  return AppTheme::current().textTheme.titleMedium.withWeight(700).font();
}

QFont TeacherNoteCard::contentFont() const { return AppTheme::current().textTheme.bodyMedium.font(); }

QFont TeacherNoteCard::dateFont() const { return AppTheme::current().textTheme.bodySmall.font(); }

// The title is wrapped in full, without a line limit, so a long title makes the card taller.
QStringList TeacherNoteCard::titleLines(int width) const {
  if (!note_.title || note_.title->isEmpty()) return {};
  return noteWrappedLines(*note_.title, titleFont(), width, 0);
}

QStringList TeacherNoteCard::contentLines(int width) const {
  return noteWrappedLines(note_.content, contentFont(), width, kMaxContentLines);
}

QString TeacherNoteCard::dateText() const { return AppDateFormatter::dateTime(languageCode_, note_.createdAt); }

// Example for a width of 400: the inner width is 368 and the text gets 368 - 36 - 8 = 324. The pin
// sits at x 348, y 16, and the delete button at y 56. With short text the two buttons set the
// height, 76, so the date starts at 16 + 76 + 10 = 102.
TeacherNoteCard::Geometry TeacherNoteCard::geometry(int width) const {
  Geometry g;
  const int inner = std::max(0, width - 2 * kPadding);
  const int textWidth = std::max(0, inner - kButton - kNoteColumnGap);
  // Line heights are rounded up to whole pixels here and in the same way when painting; a
  // different rounding there would let the lines drift out of the measured box.
  const int titleLine = int(std::ceil(QFontMetricsF(titleFont()).lineSpacing()));
  const int contentLine = int(std::ceil(QFontMetricsF(contentFont()).lineSpacing()));
  const int dateLine = int(std::ceil(QFontMetricsF(dateFont()).lineSpacing()));
  const qsizetype titles = titleLines(textWidth).size();
  // A note without content still reserves one line.
  const qsizetype contents = std::max<qsizetype>(1, contentLines(textWidth).size());
  const int textHeight = int(titles) * titleLine + (titles > 0 ? kNoteTitleGap : 0) + int(contents) * contentLine;
  const int buttons = 2 * kButton + 4;
  const int top = std::max(textHeight, buttons);
  g.text = QRect(kPadding, kPadding, textWidth, textHeight);
  g.pin = QRect(kPadding + inner - kButton, kPadding, kButton, kButton);
  // QRect::bottom() is the last row inside the rectangle, so 1 is added before the gap of 4. That
  // gap is also counted in the height of the button column.
  g.remove = QRect(g.pin.left(), g.pin.bottom() + 1 + 4, kButton, kButton);
  g.date = QRect(kPadding, kPadding + top + kNoteDateGap, inner, dateLine);
  g.height = g.date.bottom() + 1 + kPadding;
  return g;
}

void TeacherNoteCard::paint(QPainter& painter, const QRect& rect, Qt::LayoutDirection direction, Part hovered,
                            bool focused) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setLayoutDirection(direction);
  // The half-pixel inset puts the centre of a one-pixel outline in the middle of a pixel, which
  // keeps straight edges sharp under antialiasing.
  const QRectF card = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath shape;
  shape.addRoundedRect(card, kRadius, kRadius);
  painter.fillPath(shape, colors_.background);
  // Hovering a button tints the whole card too; the button then gets its own circle on top.
  if (hovered != Part::none) {
    painter.fillPath(shape, AppColorScheme::withOpacity(colors_.mainText, 0.04));
  }
  painter.setPen(QPen(focused ? AppTheme::current().scheme.primary : outline_, focused ? 2.0 : 1.0));
  painter.drawPath(shape);

  const Geometry g = geometry(rect.width());
  const QRect local(0, 0, rect.width(), g.height);
  // Mirrors within a card placed at the origin, then moves the result to where the card is drawn.
  // Hit testing repeats this mapping, so both must change together.
  const auto place = [&](const QRect& logical) { return noteVisual(direction, local, logical).translated(rect.topLeft()); };
  const Qt::Alignment start = startSide(direction);
  // Each line keeps the page's start but reads in its own script's
  // direction, so an English note's full stop stays at its end in Arabic.
  const auto drawLine = [&](const QRect& box, const QString& text) {
    QTextOption option(start | Qt::AlignVCenter);
    option.setWrapMode(QTextOption::NoWrap);
    // A line such as "12:30" has no strongly directed letter, so it follows the page's direction
    // instead of being taken as left to right.
    const bool hasStrong = std::any_of(text.begin(), text.end(), [](QChar c) {
      const QChar::Direction d = c.direction();
      return d == QChar::DirL || d == QChar::DirR || d == QChar::DirAL;
    });
    option.setTextDirection(hasStrong ? (text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight) : direction);
    painter.drawText(QRectF(box), text, option);
  };

  int y = g.text.top();
  // Wrapped at the width the geometry used, so the number of lines matches the measured height.
  const QStringList titles = titleLines(g.text.width());
  painter.setPen(colors_.mainText);
  if (!titles.isEmpty()) {
    painter.setFont(titleFont());
    const int line = int(std::ceil(QFontMetricsF(titleFont()).lineSpacing()));
    for (const QString& t : titles) {
      drawLine(place(QRect(g.text.left(), y, g.text.width(), line)), t);
      y += line;
    }
    y += kNoteTitleGap;
  }
  painter.setFont(contentFont());
  const int line = int(std::ceil(QFontMetricsF(contentFont()).lineSpacing()));
  for (const QString& t : contentLines(g.text.width())) {
    drawLine(place(QRect(g.text.left(), y, g.text.width(), line)), t);
    y += line;
  }

  for (const auto& [part, box] : {std::pair{Part::pin, g.pin}, std::pair{Part::remove, g.remove}}) {
    const QRect visual = place(box);
    if (hovered == part) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(AppColorScheme::withOpacity(colors_.mainText, 0.08));
      painter.drawEllipse(visual);
    }
    // The icon is the same for pinned and unpinned notes; its colour alone tells them apart.
    const QColor color = part == Part::remove ? colors_.trash : (note_.isPinned ? colors_.pinned : colors_.secondaryText);
    MaterialIconPainter::paint(painter, visual, part == Part::pin ? kNotePinIcon : kNoteTrashIcon, color, direction);
  }

  painter.setFont(dateFont());
  painter.setPen(colors_.secondaryText);
  painter.drawText(place(g.date), start | Qt::AlignVCenter, dateText());
  // Undoes the pens, fonts and the brush of a hovered button. Left in place, that brush would fill
  // the outline path of the next card drawn with this painter.
  painter.restore();
}

// The point and the rectangle must share one coordinate system. The buttons are tested before
// falling back to the card, since they lie inside it, and their full squares respond although the
// hover mark is round. For a right-to-left card 400 wide at (50, 100), the point (70, 120) becomes
// (20, 20) and hits the pin.
TeacherNoteCard::Part TeacherNoteCard::partAt(const QRect& rect, const QPoint& point,
                                              Qt::LayoutDirection direction) const {
  if (!rect.contains(point)) return Part::none;
  const Geometry g = geometry(rect.width());
  const QRect local(0, 0, rect.width(), g.height);
  const QPoint p = point - rect.topLeft();
  if (noteVisual(direction, local, g.pin).contains(p)) return Part::pin;
  if (noteVisual(direction, local, g.remove).contains(p)) return Part::remove;
  return Part::card;
}

}  // namespace quorvi
