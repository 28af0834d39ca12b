/*
 * Paints one student as a card with plain QPainter calls and no widgets. The paint method lays its
 * boxes out from the left edge of the card and mirrors them through studentCardPlace, so one set
 * of numbers serves both reading directions. It takes the words from badges and gradeText, and the
 * fonts with their metrics from studentCardFonts, which keeps them between calls. The painter's
 * state is saved first and restored last, so the caller's pen, brush and font survive.
 */
#include "features/students/presentation/widgets/list/student_card.h"

#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/utils/text_side.h"
#include "core/widgets/cards/quorvi_avatar.h"
#include "core/widgets/icons/material_icon.h"
#include "features/students/domain/student.h"
#include "features/students/presentation/widgets/list/students_list_texts.h"
#include "l10n/app_localizations.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <optional>

namespace quorvi {

namespace {

namespace tx = students_list_texts;

// A rectangle given from the left edge of `outer`, mirrored for right to left.
QRectF studentCardPlace(const QRectF& outer, const QRectF& fromLeft, bool rtl) {
  if (!rtl) return fromLeft;
  QRectF r = fromLeft;
  // Mirroring swaps the distances to the two edges and keeps the size. With outer from 0 to 100
  // and a box from 10 to 30, the new left is 0 + 100 - 30 = 70, so the box spans 70 to 90.
  r.moveLeft(outer.left() + outer.right() - fromLeft.right());
  return r;
}

// The card's fonts and their metrics, made once per theme family: a list
// paints many cards per frame.
struct StudentCardFonts {
  QString family;
  QFont initial;
  QFont name;
  QFont grade;
  QFont badge;
  // QFontMetricsF has no default constructor, so the metrics start empty and are emplaced once the
  // fonts are ready.
  std::optional<QFontMetricsF> nameMetrics;
  std::optional<QFontMetricsF> gradeMetrics;
  std::optional<QFontMetricsF> badgeMetrics;
};

const StudentCardFonts& studentCardFonts(const AppTheme& theme) {
  // The static is rewritten in place when the key changes, so calls must stay on one thread, and a
  // reference taken earlier then shows the new fonts.
  static StudentCardFonts fonts;
  const QString key = theme.family + u'|' + theme.fallbackFamily;
  if (fonts.nameMetrics && fonts.family == key) return fonts;
  fonts.family = key;
  fonts.initial = theme.textTheme.titleLarge.withWeight(QFont::Bold).font();
  // The fixed pixel sizes replace those of the text theme, because paint gives the lines fixed
  // heights: 24 for the name, 18 for the grade, 20 for a badge.
  fonts.initial.setPixelSize(22);
  fonts.name = theme.textTheme.titleMedium.withWeight(QFont::Bold).font();
  fonts.name.setPixelSize(16);
  fonts.grade = theme.textTheme.bodySmall.font();
  fonts.grade.setPixelSize(13);
  fonts.badge = theme.textTheme.labelSmall.withWeight(QFont::DemiBold).font();
  fonts.badge.setPixelSize(11);
  // Metrics describe the font as it is at construction, so they are built after the pixel sizes
  // are set.
  fonts.nameMetrics.emplace(fonts.name);
  fonts.gradeMetrics.emplace(fonts.grade);
  fonts.badgeMetrics.emplace(fonts.badge);
  return fonts;
}

}  // namespace

QList<StudentCard::Badge> StudentCard::badges(const Student& student, const AppLocalizations& l10n) {
  QList<Badge> out;
  if (student.enrollmentType == student_values::kIndividual) {
    QString label;
    if (isHybrid(student)) {
      const int groups = int(student.groupIds.size());
      // One group has a text of its own. Any other count is joined between two texts, so 3 groups
      // give the prefix, then 3, then the suffix.
      label = groups == 1 ? l10n.text(tx::badgePrivateGroup)
                          : l10n.text(tx::badgePrivateGroupsPrefix) + QString::number(groups) +
                                l10n.text(tx::badgePrivateGroupsSuffix);
    } else {
      label = l10n.text(tx::badgePrivate);
    }
    out.append({label, Badge::Tone::primary});
  }
  const QString& pay = student.paymentType;
  QString billing;
  if (pay == u"monthly") {
    billing = l10n.text(tx::badgeMonthly);
  } else if (pay == u"specific_sessions" || pay == u"prepaid_session_package" || pay == u"postpaid_session_cycle") {
    billing = l10n.text(tx::badgeEveryNSessions);
  } else {
    // Any other payment type, an empty one included, ends here, so the billing badge is always
    // present.
    billing = l10n.text(tx::badgePerSession);
  }
  out.append({billing, Badge::Tone::secondary});
  return out;
}

QString StudentCard::gradeText(const Student& student, const AppLocalizations& l10n) {
  // An unset grade and an empty one are treated alike. The test for a value comes first, since an
  // empty optional must not be dereferenced.
  if (student.grade && !student.grade->isEmpty()) return *student.grade;
  return l10n.text(tx::gradeUnknown);
}

void StudentCard::paint(QPainter& p, const QRectF& rect, const Student& student, const AppLocalizations& l10n,
                        Qt::LayoutDirection direction, bool hovered) {
  const AppTheme& theme = AppTheme::current();
  const AppColorScheme& s = theme.scheme;
  const bool rtl = direction == Qt::RightToLeft;
  const bool dark = s.isDark();
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setLayoutDirection(direction);

  // Surface with a soft resting shadow.
  const QRectF card = rect.adjusted(1, 1, -1, -3);
  // The card is inset by 1 at the top and sides and by 3 at the bottom to leave room for the
  // shadow, which is shifted 2 down and still ends 1 inside rect. The shadow goes first so that
  // the card covers all but its lower rim.
  p.setPen(Qt::NoPen);
  p.setBrush(AppColorScheme::withOpacity(s.shadow, dark ? 0.30 : 0.07));
  p.drawRoundedRect(card.translated(0, 2), kRadius, kRadius);
  p.setPen(QPen(hovered ? AppColorScheme::withOpacity(s.primary, 0.45) : s.outlineVariant, 1));
  p.setBrush(QuorviSurfaces::card(s));
  p.drawRoundedRect(card, kRadius, kRadius);

  const qreal pad = 14;
  // Avatar.
  const QRectF avatar = studentCardPlace(
      card, QRectF(card.left() + pad, card.center().y() - kAvatarSize / 2.0, kAvatarSize, kAvatarSize), rtl);
  const auto [avatarBack, avatarFore] = QuorviAvatar::pair(QuorviAvatar::pairIndexOf(student.name), dark);
  p.setPen(Qt::NoPen);
  p.setBrush(avatarBack);
  p.drawRoundedRect(avatar, 14, 14);
  const StudentCardFonts& fonts = studentCardFonts(theme);
  p.setFont(fonts.initial);
  p.setPen(avatarFore);
  p.drawText(avatar, Qt::AlignCenter, QuorviAvatar::initialOf(student.name));

  // Chevron at the end, pointing the way the line reads.
  const QRectF chevron = studentCardPlace(card, QRectF(card.right() - pad - 22, card.center().y() - 11, 22, 22), rtl);
  // Drawn as a stroke so it points the way the line reads.
  {
    const qreal arm = 5;
    const QPointF c = chevron.center();
    // The sign of tip turns the arrow round. Left to right it is 2.5, so the stroke runs from 2.5
    // left of the centre to 2.5 right of it and back; right to left the point lands on the left.
    const qreal tip = rtl ? -arm / 2 : arm / 2;
    QPainterPath path;
    path.moveTo(c.x() - tip, c.y() - arm);
    path.lineTo(c.x() + tip, c.y());
    path.lineTo(c.x() - tip, c.y() + arm);
    p.setPen(QPen(s.onSurfaceVariant, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
  }

  // Text column between them.
  const qreal textLeft = card.left() + pad + kAvatarSize + 12;
  // Keeps the chevron (22), the padding (14) and a gap of 8 free. In a rect 380 wide starting at
  // 0, the card spans 1 to 379, so the text runs from 79 to 335, which is 256 wide.
  const qreal textRight = card.right() - pad - 22 - 8;
  const QRectF column = studentCardPlace(card, QRectF(textLeft, card.top() + 12, textRight - textLeft, card.height() - 24), rtl);
  const Qt::Alignment lead = startSide(rtl) | Qt::AlignVCenter;

  p.setFont(fonts.name);
  p.setPen(s.onSurface);
  const QRectF nameBox(column.left(), column.top(), column.width(), 24);
  p.drawText(nameBox, lead, fonts.nameMetrics->elidedText(student.name, Qt::ElideRight, column.width()));

  // Grade line with a cap icon.
  const QRectF capFromLeft(textLeft, nameBox.bottom() + 3, 16, 18);
  const QRectF cap = studentCardPlace(card, capFromLeft, rtl);
  // Only the place of the icon is mirrored; the glyph itself is painted left to right in both
  // directions.
  MaterialIconPainter::paint(p, cap, MaterialIcon{0xe80c}, s.onSurfaceVariant, Qt::LeftToRight);
  const QRectF gradeBox = studentCardPlace(
      card, QRectF(textLeft + 20, nameBox.bottom() + 3, column.width() - 20, 18), rtl);
  p.setFont(fonts.grade);
  p.setPen(s.onSurfaceVariant);
  p.drawText(gradeBox, lead,
             fonts.gradeMetrics->elidedText(gradeText(student, l10n), Qt::ElideRight, gradeBox.width()));

  // Badges, wrapping from the start of the line.
  const QFontMetricsF& badgeMetrics = *fonts.badgeMetrics;
  p.setFont(fonts.badge);
  // x and y advance in left-to-right coordinates and each box is mirrored only when drawn, so the
  // wrapping test is the same for both directions.
  qreal x = textLeft;
  qreal y = gradeBox.bottom() + 8;
  for (const Badge& badge : badges(student, l10n)) {
    const QColor colour = badge.tone == Badge::Tone::primary ? s.primary : s.secondary;
    const qreal w = badgeMetrics.horizontalAdvance(badge.label) + 16;
    if (x > textLeft && x + w > textRight) {
      x = textLeft;
      y += 24;
    }
    const QRectF box = studentCardPlace(card, QRectF(x, y, std::min(w, textRight - textLeft), 20), rtl);
    p.setPen(Qt::NoPen);
    p.setBrush(AppColorScheme::withOpacity(colour, 0.10));
    p.drawRoundedRect(box, 10, 10);
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, badge.label);
    x += w + 6;
  }
  p.restore();
}

}  // namespace quorvi
