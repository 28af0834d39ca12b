/*
 * Lists a group's members, narrows them to a search query, paints them as cards and turns clicks
 * into callbacks. The model keeps the full member list and a second list of the indexes that
 * match; setMembers and setQuery both rebuild that second list. Painting, item data and mouse
 * handling reach a member through studentAt, which maps a visible row to the full list. The
 * delegate and the view share menuRect, so the dots are drawn where a click on them is tested.
 */
#include "features/groups/presentation/widgets/group_detail/roster/group_registered_students_list.h"

#include "core/theme/app_theme.h"
#include "core/utils/text_side.h"
#include "core/widgets/cards/quorvi_avatar.h"
#include "features/groups/presentation/widgets/group_detail/roster/group_detail_registered_students.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

namespace quorvi {

namespace {

// A missing value and one of only spaces both come out empty, so paint needs just one isEmpty
// test.
QString rosterTrimmed(const std::optional<QString>& value) { return value ? value->trimmed() : QString(); }

}  // namespace

// Replaces the members but keeps the current query, so a reload stays filtered. The refilter runs
// between begin and end of the reset because it changes the row count the view relies on.
void GroupRegisteredStudentsModel::setMembers(std::vector<Student> members) {
  beginResetModel();
  members_ = std::move(members);
  searchable_.clear();
  searchable_.reserve(members_.size());
  for (const Student& s : members_) {
    QStringList values{GroupDetailRegisteredStudents::normalize(s.name)};
    // A missing field adds nothing, so an entry holds one to four values and a position says
    // nothing about which field it came from. What must hold is that searchable_[i] belongs to
    // members_[i].
    for (const auto* field : {&s.phone, &s.parentPhone, &s.code}) {
      if (*field) values.append(GroupDetailRegisteredStudents::normalize(**field));
    }
    searchable_.push_back(std::move(values));
  }
  refilter();
  endResetModel();
}

// An unchanged query returns before the reset, which would make the view rebuild its rows for
// nothing.
void GroupRegisteredStudentsModel::setQuery(const QString& query) {
  if (query == query_) return;
  beginResetModel();
  query_ = query;
  refilter();
  endResetModel();
}

// Must run inside a model reset. With members Ali, Mona and Omar and the query "m", shown_ becomes
// {1, 2}, so row 0 is Mona. The query has to lie within a single value; it can't span the name and
// the phone.
void GroupRegisteredStudentsModel::refilter() {
  shown_.clear();
  for (int i = 0; i < int(members_.size()); ++i) {
    if (query_.isEmpty()) {
      shown_.push_back(i);
      continue;
    }
    for (const QString& value : searchable_[i]) {
      if (value.contains(query_)) {
        shown_.push_back(i);
        // One hit is enough; going on would list a member twice when both name and code match.
        break;
      }
    }
  }
}

// The pointer leads into members_ and is valid only until the next setMembers. A row out of range
// gives null, which covers the -1 of an invalid index.
const Student* GroupRegisteredStudentsModel::studentAt(int row) const {
  if (row < 0 || row >= int(shown_.size())) return nullptr;
  return &members_[shown_[row]];
}

// A flat list: a row has no children, so a valid parent counts 0.
int GroupRegisteredStudentsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(shown_.size());
}

QVariant GroupRegisteredStudentsModel::data(const QModelIndex& index, int role) const {
  const Student* s = studentAt(index.row());
  if (!index.isValid() || !s) return {};
  switch (role) {
    case Qt::DisplayRole:
      return s->name;
    case keyRole:
      return QStringLiteral("groupStudentTile-") + s->id;
    case idRole:
      return s->id;
    default:
      return {};
  }
}

// The gap is part of the row: 76 + 8 gives 84 px, and paint and menuRect take the 8 off again to
// get the card.
QSize GroupRegisteredStudentTile::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  // As wide as the viewport, so the menu's dots never scroll out of sight.
  const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
  return {view ? view->viewport()->width() : option.rect.width(), kHeight + kGap};
}

// The square sits 4 px from the card's end side, centred in its height. For a row at (0, 0) of 400
// by 84, the card ends at x 399 and its centre is at y 37, so left to right gives (351, 15) and
// right to left gives (4, 15).
QRect GroupRegisteredStudentTile::menuRect(const QRect& itemRect, Qt::LayoutDirection direction) {
  const QRect card = itemRect.adjusted(0, 0, 0, -kGap);
  const int top = card.center().y() - kMenuWidth / 2;
  const int left = direction == Qt::RightToLeft ? card.left() + 4 : card.right() - 4 - kMenuWidth;
  return {left, top, kMenuWidth, kMenuWidth};
}

// Draws only for a GroupRegisteredStudentsListView, since the member comes from that view's model
// and not from data(). Both early returns come before the painter's save, so save and restore stay
// paired.
void GroupRegisteredStudentTile::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
  const auto* view = qobject_cast<const GroupRegisteredStudentsListView*>(option.widget);
  if (!view) return;
  const Student* s = view->membersModel()->studentAt(index.row());
  if (!s) return;
  const AppColorScheme& scheme = AppTheme::current().scheme;
  const AppTextTheme& type = AppTheme::current().textTheme;
  const AppLocalizations& l10n = AppLocalizations::of(view);
  const bool rtl = option.direction == Qt::RightToLeft;

  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  const QRectF card = QRectF(option.rect.adjusted(0, 0, 0, -kGap)).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath path;
  path.addRoundedRect(card, 16, 16);
  painter->fillPath(path, scheme.surfaceContainer);
  painter->setPen(QPen(AppColorScheme::withOpacity(scheme.outlineVariant, 0.7), 1));
  painter->drawPath(path);

  // Start: the initials avatar.
  constexpr int avatar = 44;
  const int avatarLeft = rtl ? int(card.right()) - 14 - avatar : int(card.left()) + 14;
  const QRect avatarRect(avatarLeft, int(card.center().y()) - avatar / 2, avatar, avatar);
  const auto [bg, fg] = QuorviAvatar::pair(QuorviAvatar::pairIndexOf(s->name), scheme.isDark());
  QPainterPath avatarPath;
  avatarPath.addRoundedRect(avatarRect, 12, 12);
  painter->fillPath(avatarPath, bg);
  painter->setPen(fg);
  painter->setFont(type.titleMedium.font());
  painter->drawText(avatarRect, Qt::AlignCenter, QuorviAvatar::initialOf(s->name));

  // End: the menu's vertical dots.
  const QRect menu = menuRect(option.rect, option.direction);
  painter->setPen(Qt::NoPen);
  painter->setBrush(scheme.onSurfaceVariant);
  for (int i = -1; i <= 1; ++i) painter->drawEllipse(QPointF(menu.center()) + QPointF(0, i * 6), 2.2, 2.2);

  // Middle: the name, then the phone and the code pill.
  const int textStart = rtl ? menu.right() + 8 : avatarRect.right() + 12;
  const int textEnd = rtl ? avatarRect.left() - 12 : menu.left() - 8;
  const QRect text(textStart, int(card.top()) + 12, textEnd - textStart, int(card.height()) - 24);
  QFont nameFont = type.titleSmall.font();
  nameFont.setBold(true);
  // Set before the elision below, which measures with the painter's current font.
  painter->setFont(nameFont);
  painter->setPen(scheme.onSurface);
  const QRect nameRect(text.left(), text.top(), text.width(), text.height() / 2);
  painter->drawText(nameRect, Qt::AlignVCenter | startSide(rtl),
                    painter->fontMetrics().elidedText(s->name, Qt::ElideRight, nameRect.width()));

  const QString phone = rosterTrimmed(s->phone);
  const QString phoneText = phone.isEmpty() ? l10n.pick(u"لا يوجد رقم هاتف", u"No phone number") : phone;
  QFont small = type.bodySmall.font();
  painter->setFont(small);
  painter->setPen(scheme.onSurfaceVariant);
  const QFontMetrics fm(small);
  // The phone reads left to right in both languages.
  const QString shownPhone = phone.isEmpty() ? phoneText : QChar(0x2066) + phoneText + QChar(0x2069);
  // Measured without the two direction marks, which are invisible, and with 2 px to spare.
  const int phoneWidth = fm.horizontalAdvance(phoneText) + 2;
  const int lineTop = text.top() + text.height() / 2;
  const int lineHeight = text.height() / 2;
  const int iconSize = 12;
  int x = rtl ? text.right() : text.left();
  // Hands out boxes in reading order: returns the left edge of the next one and moves x past it
  // plus a 6 px gap. With width 12, left to right from x 69 returns 69 and moves x to 87; right to
  // left from 328 returns 316 and moves x to 310. The order of the calls is the order on the line:
  // icon, phone, pill.
  auto advance = [&](int width) {
    const int left = rtl ? x - width : x;
    x = rtl ? x - width - 6 : x + width + 6;
    return left;
  };
  const int iconLeft = advance(iconSize);
  painter->drawText(QRect(iconLeft, lineTop, iconSize, lineHeight), Qt::AlignCenter, QStringLiteral("☏"));
  painter->drawText(QRect(advance(phoneWidth), lineTop, phoneWidth, lineHeight), Qt::AlignVCenter | Qt::AlignLeft,
                    shownPhone);

  const QString code = rosterTrimmed(s->code);
  if (!code.isEmpty()) {
    QFont pillFont = type.labelSmall.font();
    pillFont.setBold(true);
    const QString pill = QStringLiteral("#") + code;
    const int pillWidth = QFontMetrics(pillFont).horizontalAdvance(pill) + 14;
    // 20 px high and centred in the lower half; the 14 px added to its width leave 7 px on either
    // side of the text.
    const QRectF pillRect(advance(pillWidth), lineTop + (lineHeight - 20) / 2.0, pillWidth, 20);
    QPainterPath pillPath;
    pillPath.addRoundedRect(pillRect, 10, 10);
    painter->fillPath(pillPath, AppColorScheme::withOpacity(scheme.primary, 0.12));
    painter->setPen(scheme.primary);
    painter->setFont(pillFont);
    painter->drawText(pillRect, Qt::AlignCenter, QChar(0x2066) + pill + QChar(0x2069));
  }
  painter->restore();
}

GroupRegisteredStudentsListView::GroupRegisteredStudentsListView(QWidget* parent)
    : QListView(parent), model_(new GroupRegisteredStudentsModel(this)) {
  setObjectName(QStringLiteral("groupRegisteredStudentsList"));
  setModel(model_);
  setItemDelegate(new GroupRegisteredStudentTile(this));
  // Holds because sizeHint gives the same size for every row. The Adjust mode below lays the rows
  // out again on a resize, which they need since their width follows the viewport.
  setUniformItemSizes(true);
  setResizeMode(QListView::Adjust);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFrameShape(QFrame::NoFrame);
  setSelectionMode(QAbstractItemView::NoSelection);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setMouseTracking(true);
  viewport()->setAutoFillBackground(false);
  setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
}

QRect GroupRegisteredStudentsListView::menuRectOf(int row) const {
  return GroupRegisteredStudentTile::menuRect(visualRect(model_->index(row)), layoutDirection());
}

void GroupRegisteredStudentsListView::mouseReleaseEvent(QMouseEvent* event) {
  QListView::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton) return;
  const QModelIndex index = indexAt(event->position().toPoint());
  const Student* s = model_->studentAt(index.row());
  if (!index.isValid() || !s) return;
  // A copy, because a callback may lead to setMembers, which would leave the pointer dangling.
  const Student student = *s;
  // Tested first, as the square lies within the row. A click on the dots never opens the student,
  // even when onMenu is not set.
  if (menuRectOf(index.row()).contains(event->position().toPoint())) {
    if (onMenu) onMenu(student, event->globalPosition().toPoint());
  } else if (onOpen) {
    onOpen(student);
  }
}

bool GroupRegisteredStudentsListView::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    if (index.isValid() && menuRectOf(index.row()).contains(help->pos())) {
      QToolTip::showText(help->globalPos(),
                         AppLocalizations::of(this).pick(u"إظهار القائمة", u"Show menu"), viewport());
    } else {
      QToolTip::hideText();
    }
    // Reported as handled in both cases, so the base class doesn't look for a tooltip of its own.
    return true;
  }
  return QListView::viewportEvent(event);
}

// Colours, texts and sides are read anew at each paint, so a repaint is all that these changes
// need.
void GroupRegisteredStudentsListView::changeEvent(QEvent* event) {
  QListView::changeEvent(event);
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LanguageChange ||
      event->type() == QEvent::LayoutDirectionChange) {
    viewport()->update();
  }
}

}  // namespace quorvi
