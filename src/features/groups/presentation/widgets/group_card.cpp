/*
 * Paints a group as a fixed-layout card with plain QPainter calls and no child widgets.
 * paintEvent() hands the stored group to the static paint(), which takes everything else it needs
 * as arguments or from the current theme, so it can draw into a rectangle of another widget too.
 * Positions are worked out from the left edge and passed through groupCardPlace(), which mirrors
 * them for right-to-left. Texts and colours are looked up during painting, so a language, palette
 * or direction change needs just a repaint.
 */
#include "features/groups/presentation/widgets/group_card.h"

#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/utils/currency_formatter.h"
#include "core/utils/text_side.h"
#include "core/widgets/cards/quorvi_ink_panel.h"
#include "core/widgets/icons/huge_icon.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/illustrations/quorvi_cover_art.h"
#include "features/groups/presentation/groups_texts.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextBoundaryFinder>

namespace quorvi {

namespace {

// Mirrors a rectangle laid out from the left edge of `frame` in a
// right-to-left card.
QRectF groupCardPlace(const QRectF& frame, const QRectF& fromLeft, bool rtl) {
  if (!rtl) return fromLeft;
  // Keeps the distance to the opposite edge: in a frame from 0 to 380, a box from 16 to 66 gets
  // the left edge 0 + 380 - 66 = 314 and ends at 364, again 16 from its side.
  return QRectF(frame.left() + frame.right() - fromLeft.right(), fromLeft.top(), fromLeft.width(),
                fromLeft.height());
}

void groupCardText(QPainter& p, const QRectF& box, const QString& text, const QFont& font, const QColor& color,
                   bool rtl, Qt::Alignment vertical = Qt::AlignVCenter) {
  p.setFont(font);
  p.setPen(color);
  // Text wider than the box is cut with an ellipsis, since it is drawn as a single line and would
  // otherwise run past the box.
  const QString shown = QFontMetricsF(font).elidedText(text, Qt::ElideRight, box.width());
  p.drawText(box, int(startSide(rtl) | vertical) | Qt::TextSingleLine, shown);
}

// One fact of the tray: icon, value over label, laid from the start of `box`.
void groupCardFact(QPainter& p, const QRectF& box, const HugeIcon& icon, const QString& value, const QString& label,
                   const AppTheme& theme, bool rtl) {
  const AppColorScheme& s = theme.scheme;
  // The caller has already mirrored `box` within the tray; icon and text are mirrored once more
  // within `box`, so that the icon stays at the reading start.
  const QRectF iconBox = groupCardPlace(box, QRectF(box.left(), box.center().y() - 16, 32, 32), rtl);
  p.setPen(Qt::NoPen);
  p.setBrush(AppColorScheme::withOpacity(s.primary, 0.10));
  p.drawRoundedRect(iconBox, 10, 10);
  HugeIconPainter::paint(p, iconBox.adjusted(7, 7, -7, -7), icon, s.primary);
  const QRectF textArea = groupCardPlace(box, QRectF(box.left() + 40, box.top(), box.width() - 40, box.height()), rtl);
  // The value takes 20 pixels and the label 18, from 19 above the centre to 19 below it, which
  // centres the pair beside the icon.
  groupCardText(p, QRectF(textArea.left(), box.center().y() - 19, textArea.width(), 20), value,
                theme.textTheme.titleSmall.withWeight(QFont::Bold).font(), s.onSurface, rtl);
  groupCardText(p, QRectF(textArea.left(), box.center().y() + 1, textArea.width(), 18), label,
                theme.textTheme.labelSmall.font(), s.onSurfaceVariant, rtl);
}

}  // namespace

GroupCard::GroupCard(StudentGroup group, QWidget* parent) : QWidget(parent), group_(std::move(group)) {
  setObjectName(QStringLiteral("GroupCard"));
  // The area outside the rounded corners is not painted, so the parent has to show through there.
  setAttribute(Qt::WA_TranslucentBackground);
  setMinimumHeight(kHeight);
}

QSize GroupCard::sizeHint() const { return {kWideWidth, kHeight}; }

void GroupCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // `hovered` is left at its default, so the stand-alone widget keeps the plain outline.
  paint(p, QRectF(rect()), group_, AppLocalizations::of(this), layoutDirection());
}

void GroupCard::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange ||
      event->type() == QEvent::LayoutDirectionChange) {
    update();
  }
  QWidget::changeEvent(event);
}

QColor GroupCard::parseGroupColor(const std::optional<QString>& color, const QColor& primary) {
  if (!color || color->isEmpty()) return primary;
  bool ok = false;
  const quint64 value = color->toULongLong(&ok, 16);
  // The range check comes before the cast to 32 bits: a nine-digit text such as "1ff000000" falls
  // back to `primary` instead of losing its top digit.
  if (!ok || value > 0xffffffffULL) return primary;
  const auto argb = quint32(value);
  QColor out = QColor::fromRgba(argb);
  // Six-digit text leaves the alpha byte at 0: "ff0000" becomes opaque red, while "80ff0000" keeps
  // its alpha of 0x80. A text with a leading "#" does not parse and ends as `primary` above.
  if (qAlpha(argb) == 0) out.setAlpha(255);
  return out;
}

QString GroupCard::monogram(const QString& name) {
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty()) return QStringLiteral("#");
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, trimmed);
  // A grapheme can span several QChars, such as a letter with combining marks or an emoji; cutting
  // at the boundary keeps it whole where left(1) could split it.
  const qsizetype end = finder.toNextBoundary();
  return end > 0 ? trimmed.left(end) : trimmed.left(1);
}

QString GroupCard::typeName(const AppLocalizations& l10n, const QString& groupType) {
  if (groupType == u"online") return l10n.text(groups_texts::typeOnline);
  if (groupType == u"private_group") return l10n.text(groups_texts::typePrivateGroup);
  if (groupType == u"private_student") return l10n.text(groups_texts::typePrivateStudent);
  // An unknown type is shown as a center group too, so a new type needs its own branch above.
  return l10n.text(groups_texts::typeCenter);
}

QString GroupCard::billingLabel(const AppLocalizations& l10n, const StudentGroup& group) {
  if (group.paymentType == u"monthly") return l10n.text(groups_texts::perMonth);
  if (group.paymentType == u"specific_sessions") {
    // A cycle without a stored session count is shown with 0.
    return l10n.text(groups_texts::perSessions)
        .replace(QStringLiteral("{count}"), QString::number(group.sessionsPerBillingCycle.value_or(0)));
  }
  return l10n.text(groups_texts::perSession);
}

QString GroupCard::routeId(const StudentGroup& group) {
  return group.id.isEmpty() ? QStringLiteral("empty_id") : group.id;
}

std::optional<QRectF> GroupCard::whatsappButtonRect(const QRectF& rect, const StudentGroup& group,
                                                    Qt::LayoutDirection direction) {
  if (!group.whatsappGroupLink || group.whatsappGroupLink->isEmpty()) return std::nullopt;
  // paint() draws the button at this same rectangle, so both follow a change here. In a card from
  // 0 to 380 it spans 336 to 370, or 10 to 44 when mirrored.
  const QRectF fromLeft(rect.right() - 10 - 34, rect.top() + 10, 34, 34);
  return groupCardPlace(rect, fromLeft, direction == Qt::RightToLeft);
}

void GroupCard::paint(QPainter& p, const QRectF& rect, const StudentGroup& group, const AppLocalizations& l10n,
                      Qt::LayoutDirection direction, bool hovered) {
  const AppTheme& theme = AppTheme::current();
  const AppColorScheme& s = theme.scheme;
  const bool rtl = direction == Qt::RightToLeft;
  // The painter may belong to a caller that goes on drawing, so its state is saved here and
  // restored at the end.
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setLayoutDirection(direction);

  // Card surface.
  QPainterPath shape;
  // The half-pixel inset centres the one-pixel outline on pixels inside `rect`; on the bare edge
  // half of it would fall outside.
  shape.addRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
  p.setPen(QPen(hovered ? AppColorScheme::withOpacity(s.primary, 0.45) : s.outlineVariant, 1));
  p.setBrush(QuorviSurfaces::card(s));
  p.drawPath(shape);

  // Cover, clipped to the card's rounded top.
  p.save();
  // The clip is the overlap of the rounded card and the cover strip: round corners at the top, a
  // straight edge at the bottom. The inner save and restore drop this clip and the translation
  // before the parts that reach below the cover are drawn.
  p.setClipPath(shape);
  const QRectF cover(rect.left(), rect.top(), rect.width(), kCoverHeight);
  p.setClipRect(cover, Qt::IntersectClip);
  p.translate(cover.topLeft());
  // Seeding by id keeps the cover the same when the group is renamed; a group without an id
  // changes its cover with its name.
  const QString seed = group.id.isEmpty() ? group.name : group.id;
  CoverPainter::forScheme(CoverPainter::hash(seed), s, rtl).paint(p, cover.size());
  p.restore();

  // WhatsApp cover button.
  if (const auto button = whatsappButtonRect(rect, group, direction)) {
    p.setPen(Qt::NoPen);
    p.setBrush(AppColorScheme::withOpacity(QuorviSurfaces::card(s), 0.92));
    p.drawEllipse(*button);
    HugeIconPainter::paint(p, button->adjusted(8, 8, -8, -8), HugeIcons::whatsapp, QColor(0x25, 0xd3, 0x66));
  }

  // Monogram with the group colour's dot.
  const QuorviInkColors ink = QuorviInkColors::of(s);
  // Spans 54 to 104 below the card's top, so it overlaps the 78-pixel cover by 24. It has to be
  // drawn after the cover, and its card-coloured outline sets it off from the art.
  const QRectF mono = groupCardPlace(
      rect, QRectF(rect.left() + 16, rect.top() + kHeaderHeight - kMonogramSize, kMonogramSize, kMonogramSize), rtl);
  p.setPen(QPen(QuorviSurfaces::card(s), 3));
  p.setBrush(ink.background);
  p.drawRoundedRect(mono, 14, 14);
  QFont monoFont = theme.textTheme.titleLarge.withWeight(QFont::Bold).font();
  p.setFont(monoFont);
  p.setPen(ink.ink);
  p.drawText(mono, Qt::AlignCenter, monogram(group.name));
  const QRectF dotFromLeft(mono.right() - 12, mono.bottom() - 12, 14, 14);
  // The dot sticks out 2 pixels past the monogram's bottom end corner. `mono` is already mirrored
  // here, so the right-to-left case is measured from its left edge instead of being mirrored
  // again.
  const QRectF dot = rtl ? QRectF(mono.left() - 2, mono.bottom() - 12, 14, 14) : dotFromLeft;
  p.setPen(QPen(QuorviSurfaces::card(s), 2.5));
  p.setBrush(parseGroupColor(group.color, s.primary));
  p.drawEllipse(dot);

  // Type tag at the header's bottom end.
  const QString type = typeName(l10n, group.groupType);
  const QFont tagFont = theme.textTheme.labelMedium.withWeight(QFont::DemiBold).font();
  // The 24 extra pixels are 12 of padding on each side, matching the corner radius. The width
  // follows the translated type name.
  const qreal tagWidth = QFontMetricsF(tagFont).horizontalAdvance(type) + 24;
  const QRectF tag = groupCardPlace(
      rect, QRectF(rect.right() - 16 - tagWidth, rect.top() + kCoverHeight + 2, tagWidth, 24), rtl);
  p.setPen(QPen(s.outlineVariant, 1));
  p.setBrush(QuorviSurfaces::card(s));
  p.drawRoundedRect(tag, 12, 12);
  p.setFont(tagFont);
  p.setPen(s.onSurfaceVariant);
  p.drawText(tag, Qt::AlignCenter, type);

  // Title row: name over grade, then the chevron at the end.
  const qreal titleTop = rect.top() + kHeaderHeight + 8;
  // Ends 44 pixels before the card's end, which leaves 4 between the text and the 24-pixel chevron
  // with its margin of 16.
  const QRectF textBox = groupCardPlace(rect, QRectF(rect.left() + 16, titleTop, rect.width() - 16 - 44, 48), rtl);
  groupCardText(p, QRectF(textBox.left(), titleTop, textBox.width(), 26), group.name,
                theme.textTheme.titleMedium.withWeight(QFont::Bold).font(), s.onSurface, rtl);
  const QString grade =
      group.grade && !group.grade->isEmpty() ? *group.grade : l10n.text(groups_texts::general);
  groupCardText(p, QRectF(textBox.left(), titleTop + 26, textBox.width(), 20), grade,
                theme.textTheme.bodySmall.font(), s.onSurfaceVariant, rtl);
  const QRectF chevron = groupCardPlace(rect, QRectF(rect.right() - 16 - 24, titleTop + 12, 24, 24), rtl);
  MaterialIconPainter::paint(p, chevron, MaterialIcons::chevronRight, s.onSurfaceVariant, direction);

  // Facts tray.
  const QRectF tray(rect.left() + 16, titleTop + 56, rect.width() - 32, 60);
  p.setPen(Qt::NoPen);
  p.setBrush(s.surfaceContainerLow);
  p.drawRoundedRect(tray, 12, 12);
  // The missing pixel is the divider's. In a 380-wide card the tray is 348 and a half 173.5; each
  // fact is 153.5 wide, starting 12 after the tray's edge or the divider and ending 8 short of the
  // next one.
  const qreal half = (tray.width() - 1) / 2;
  const QRectF members = groupCardPlace(tray, QRectF(tray.left() + 12, tray.top(), half - 20, tray.height()), rtl);
  const QRectF price =
      groupCardPlace(tray, QRectF(tray.left() + half + 13, tray.top(), half - 20, tray.height()), rtl);
  groupCardFact(p, members, HugeIcons::userMultiple, QString::number(group.studentCount),
                l10n.text(groups_texts::students), theme, rtl);
  groupCardFact(p, price, HugeIcons::money01,
                CurrencyFormatter::format(group.sessionPrice, group.currency, l10n.localeName()),
                billingLabel(l10n, group), theme, rtl);
  p.setPen(Qt::NoPen);
  p.setBrush(s.outlineVariant);
  p.drawRect(QRectF(tray.center().x() - 0.5, tray.center().y() - 13, 1, 26));
  p.restore();
}

}  // namespace quorvi
