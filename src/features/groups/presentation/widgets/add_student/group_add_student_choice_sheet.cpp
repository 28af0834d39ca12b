/*
 * Paints the choices for adding students to a group and closes the enclosing sheet with the one
 * that was clicked. The body creates one tile per action and passes the action on as an int, which
 * the sheet's opener has to convert back. Each tile derives its texts, accent and glyph from its
 * action while painting, so it stores no text of its own to refresh.
 */
#include "features/groups/presentation/widgets/add_student/group_add_student_choice_sheet.h"

#include "core/theme/app_theme.h"
#include "core/utils/text_side.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace quorvi {

GroupAddStudentChoiceTile::GroupAddStudentChoiceTile(GroupAddStudentAction action, QWidget* parent)
    : QAbstractButton(parent), action_(action) {
  static const char* const names[] = {"createNew", "selectExisting", "bulkImport"};
  // The enum value indexes the array, so the names must stand in the enum's order, and a new
  // action needs a name here as well as a case in each switch of this class.
  setObjectName(QStringLiteral("groupAddStudentChoice-") + QLatin1String(names[int(action)]));
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The tile draws its title and subtitle itself.
  setAccessibleName(title());
  setAccessibleDescription(subtitle());
}

QString GroupAddStudentChoiceTile::title() const {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  switch (action_) {
    case GroupAddStudentAction::createNew:
      return l10n.pick(u"طالب جديد", u"New student");
    case GroupAddStudentAction::selectExisting:
      return l10n.pick(u"طالب موجود", u"Existing student");
    case GroupAddStudentAction::bulkImport:
      return l10n.pick(u"إضافة عدة طلاب", u"Bulk add students");
  }
  // Reached only for a value outside the enum; the empty string then draws nothing.
  return {};
}

QString GroupAddStudentChoiceTile::subtitle() const {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  switch (action_) {
    case GroupAddStudentAction::createNew:
      return l10n.pick(u"إنشاء طالب جديد وإضافته إلى هذه المجموعة",
                       u"Create a new student and add them to this group");
    case GroupAddStudentAction::selectExisting:
      return l10n.pick(u"اختيار طلاب مسجلين بالفعل في Quorvi", u"Select students already registered in Quorvi");
    case GroupAddStudentAction::bulkImport:
      return l10n.pick(u"لصق أو كتابة أسماء عدة طلاب جدد", u"Paste or enter several new student names");
  }
  return {};
}

QColor GroupAddStudentChoiceTile::accent() const {
  switch (action_) {
    case GroupAddStudentAction::createNew:
      return QColor(0xF5, 0x9E, 0x0B);  // amber
    case GroupAddStudentAction::selectExisting:
      return AppTheme::current().scheme.primary;
    case GroupAddStudentAction::bulkImport:
      return QColor(0x14, 0xB8, 0xA6);  // teal
  }
  return {};
}

// The vertical policy is Fixed, so a tile stays 72 high, while its width grows with the sheet.
QSize GroupAddStudentChoiceTile::sizeHint() const { return {320, 72}; }

// Lays out badge, text and chevron by hand and mirrors them for right-to-left. A 320 by 72 tile
// has a card from 0.5 to 319.5. Left to right the badge spans 14.5 to 58.5 and the text 70.5 to
// 279.5; mirrored, the badge spans 261.5 to 305.5 and the text 40.5 to 249.5, so the text is 209
// wide both ways.
void GroupAddStudentChoiceTile::paintEvent(QPaintEvent*) {
  const AppColorScheme& scheme = AppTheme::current().scheme;
  const AppTextTheme& type = AppTheme::current().textTheme;
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath path;
  path.addRoundedRect(card, 16, 16);
  p.fillPath(path, underMouse() ? scheme.surfaceContainerHigh : scheme.surfaceContainer);

  constexpr int badge = 44;
  const QRectF badgeRect(rtl ? card.right() - 14 - badge : card.left() + 14, card.center().y() - badge / 2.0,
                         badge, badge);
  p.setPen(Qt::NoPen);
  // The tint is stronger in a dark scheme, where a faint one would hardly show.
  p.setBrush(AppColorScheme::withOpacity(accent(), scheme.isDark() ? 0.28 : 0.14));
  p.drawEllipse(badgeRect);
  p.setPen(QPen(accent(), 2.4, Qt::SolidLine, Qt::RoundCap));
  const QPointF c = badgeRect.center();
  switch (action_) {
    case GroupAddStudentAction::createNew:  // a plus
      p.drawLine(c + QPointF(-8, 0), c + QPointF(8, 0));
      p.drawLine(c + QPointF(0, -8), c + QPointF(0, 8));
      break;
    case GroupAddStudentAction::selectExisting:  // a person
      p.drawEllipse(c + QPointF(0, -5), 4.5, 4.5);
      // Qt counts angles in sixteenths of a degree, so this is the upper half of the ellipse: the
      // shoulders under the head.
      p.drawArc(QRectF(c.x() - 9, c.y() + 2, 18, 14), 0, 180 * 16);
      break;
    case GroupAddStudentAction::bulkImport:  // a list
      for (int i = -1; i <= 1; ++i) p.drawLine(c + QPointF(-8, i * 6), c + QPointF(8, i * 6));
      break;
  }

  // The chevron points toward the line's end.
  const double chevronX = rtl ? card.left() + 22 : card.right() - 22;
  const double dir = rtl ? -1 : 1;
  p.setPen(QPen(scheme.onSurfaceVariant, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPolyline(QList<QPointF>{{chevronX - dir * 4, c.y() - 6}, {chevronX + dir * 2, c.y()},
                                {chevronX - dir * 4, c.y() + 6}});

  // The 40 pixels at the far end keep the text clear of the chevron.
  const double start = rtl ? card.left() + 40 : badgeRect.right() + 12;
  const double end = rtl ? badgeRect.left() - 12 : card.right() - 40;
  const QRectF text(start, card.top() + 12, end - start, card.height() - 24);
  const int align = Qt::AlignVCenter | startSide(rtl);
  QFont bold = type.titleSmall.font();
  bold.setBold(true);
  p.setFont(bold);
  p.setPen(scheme.onSurface);
  // The title takes the upper half of the text area and the subtitle the lower half, each centred
  // vertically in its own half.
  p.drawText(QRectF(text.left(), text.top(), text.width(), text.height() / 2), align, title());
  p.setFont(type.bodySmall.font());
  p.setPen(scheme.onSurfaceVariant);
  const QRectF sub(text.left(), text.center().y(), text.width(), text.height() / 2);
  // The subtitle is shortened with the painter's metrics, so its font has to be set before this.
  // The title is not shortened.
  p.drawText(sub, align, p.fontMetrics().elidedText(subtitle(), Qt::ElideRight, int(sub.width())));
}

GroupAddStudentChoiceBody::GroupAddStudentChoiceBody(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("groupAddStudentChoiceSheet"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 8, 16, 24);
  column->setSpacing(10);
  title_ = new QLabel;
  QFont bold = AppTheme::current().textTheme.titleMedium.font();
  bold.setBold(true);
  title_->setFont(bold);
  column->addWidget(title_);
  // This order is the order on screen and in tiles(). The pointers in tiles_ do not own the tiles;
  // the body does, as their parent.
  for (const auto action :
       {GroupAddStudentAction::createNew, GroupAddStudentAction::selectExisting, GroupAddStudentAction::bulkImport}) {
    auto* tile = new GroupAddStudentChoiceTile(action, this);
    connect(tile, &QAbstractButton::clicked, this,
            [this, action] { AppBottomSheet::closeEnclosing(this, int(action)); });
    tiles_.push_back(tile);
    column->addWidget(tile);
  }
  title_->setText(title());
}

QString GroupAddStudentChoiceBody::title() const {
  return AppLocalizations::of(this).pick(u"إضافة طلاب إلى المجموعة", u"Add students to group");
}

// The label keeps a copy of its text and needs a new one, while the tiles look theirs up when
// painting and only need a repaint.
void GroupAddStudentChoiceBody::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) {
    title_->setText(title());
    for (auto* tile : tiles_) tile->update();
  }
}

}  // namespace quorvi
