/*
 * Shows the stored backups as a column of cards with an export and a delete button each. The model
 * holds the entries and answers by role, the delegate paints them and turns clicks into signals
 * carrying the row number, and the view joins the two. Painting, clicks and tooltips take their
 * button areas from the same rectangle functions, so these always agree. New entries should come
 * through the view's setBackups, which also fits the view's height to the number of rows.
 */
#include "features/settings/presentation/backup_management/backup_list_item.h"

#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/utils/arabic_numerals.h"
#include "core/utils/text_side.h"
#include "core/widgets/cards/app_card.h"
#include "core/widgets/icons/material_icon.h"
#include "l10n/app_localizations.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QToolTip>

namespace quorvi {

namespace {

constexpr MaterialIcon kBackupAutoIcon{0xe8b5, MaterialIconStyle::rounded};     // schedule
constexpr MaterialIcon kBackupManualIcon{0xe1db, MaterialIconStyle::rounded};   // storage
constexpr MaterialIcon kBackupDeleteIcon{0xe92e, MaterialIconStyle::rounded};   // delete_outline
constexpr int kBackupItemPadding = 14;
constexpr int kBackupBadgeSize = 46;
constexpr int kBackupButtonSize = 40;

// The automatic badge's colour: tertiary, or secondary where a scheme has none.
QColor backupAutoColor(const AppColorScheme& scheme) {
  return scheme.tertiary.isValid() ? scheme.tertiary : scheme.secondary;
}

// Counts button places from the card's end: 0 is delete, 1 is export to its left, swapped to the
// other side from right to left. For a card spanning x 0 to 399 place 0 covers 352 to 391 and
// place 1 covers 312 to 351, which leaves 8 pixels at the edge.
QRect backupItemTrailing(const QRect& itemRect, int fromEnd, Qt::LayoutDirection direction) {
  const QRect card = BackupListItem::cardRect(itemRect);
  const int right = card.right() - kBackupItemPadding + 6 - fromEnd * kBackupButtonSize;
  const QRect ltr(right - kBackupButtonSize + 1, card.center().y() - kBackupButtonSize / 2, kBackupButtonSize,
                  kBackupButtonSize);
  return QStyle::visualRect(direction, card, ltr);
}

}  // namespace

BackupListModel::BackupListModel(QObject* parent) : QAbstractListModel(parent) {}

void BackupListModel::setBackups(std::vector<BackupInfo> backups) {
  // The exchange has to happen between the two reset calls, as views drop their old indexes and
  // read the row count again around it.
  beginResetModel();
  backups_ = std::move(backups);
  endResetModel();
}

bool BackupListModel::isAutomatic(const QString& fileName) {
  // Decided by the file name alone and with exact case: "Auto_1" counts as automatic, "auto_1" and
  // "My Auto" do not. Renaming a file can therefore change its badge.
  return fileName.startsWith(QLatin1String("Auto"), Qt::CaseSensitive);
}

QString BackupListModel::subtitleOf(const BackupInfo& backup) {
  // Date and size are joined first, so one call localizes the numerals of both.
  const QString text = backup.formattedDate() + QStringLiteral("  •  ") + backup.formattedSize();
  return ArabicNumerals::localize(text, AppLocalizations::current().localeName());
}

int BackupListModel::rowCount(const QModelIndex& parent) const {
  // A list has no children, so a valid parent, which would be one of its rows, has to report 0.
  return parent.isValid() ? 0 : static_cast<int>(backups_.size());
}

QVariant BackupListModel::data(const QModelIndex& index, int role) const {
  // Guards backupAt against an index that no longer fits the list; such an index gets an empty
  // QVariant, as does an unknown role.
  if (!index.isValid() || index.row() < 0 || index.row() >= rowCount()) return {};
  const BackupInfo& backup = backupAt(index.row());
  switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
      return backup.name;
    case pathRole:
      return backup.path;
    case subtitleRole:
      return subtitleOf(backup);
    case automaticRole:
      return isAutomatic(backup.name);
    default:
      return {};
  }
}

BackupListItem::BackupListItem(QObject* parent) : QStyledItemDelegate(parent) {}

QRect BackupListItem::cardRect(const QRect& itemRect) {
  // The gap belongs to the row but lies below the card, so neighbouring cards stay apart without
  // spacing in the view. A row 400 wide gives a card 396 wide.
  return itemRect.adjusted(2, 0, -2, -kGap);
}

QRect BackupListItem::badgeRect(const QRect& itemRect, Qt::LayoutDirection direction) {
  const QRect card = cardRect(itemRect);
  const QRect ltr(card.left() + kBackupItemPadding, card.center().y() - kBackupBadgeSize / 2, kBackupBadgeSize,
                  kBackupBadgeSize);
  // Mirrored within the card, not the row, so the distance to the card's edge is the same in both
  // directions.
  return QStyle::visualRect(direction, card, ltr);
}

QRect BackupListItem::exportButtonRect(const QRect& itemRect, Qt::LayoutDirection direction) {
  return backupItemTrailing(itemRect, 1, direction);
}

QRect BackupListItem::deleteButtonRect(const QRect& itemRect, Qt::LayoutDirection direction) {
  return backupItemTrailing(itemRect, 0, direction);
}

void BackupListItem::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const AppTheme& theme = AppTheme::current();
  const AppColorScheme& scheme = theme.scheme;
  const Qt::LayoutDirection direction = option.direction;
  const QRect card = cardRect(option.rect);
  // The view uses one painter for its rows, so the pen, font and render hint set here are undone
  // by restore() at the end.
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);

  // The half-pixel inset puts the 1-pixel outline on pixel centres, which keeps its straight edges
  // sharp under antialiasing.
  const QRectF box = QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5);
  BoxShadowPainter::paint(*painter, box, AppCard::kRadius, AppCard::restingShadow(scheme));
  QPainterPath shape;
  shape.addRoundedRect(box, AppCard::kRadius, AppCard::kRadius);
  painter->fillPath(shape, QuorviSurfaces::card(scheme));
  // Drawn over the card's fill but before the outline and contents, so those are not tinted.
  if (option.state & QStyle::State_HasFocus) {
    painter->fillPath(shape, AppColorScheme::withOpacity(scheme.onSurface, 0.05));
  }
  painter->setPen(QPen(scheme.outlineVariant, 1.0));
  painter->drawPath(shape);

  const bool automatic = index.data(BackupListModel::automaticRole).toBool();
  // One flag picks both the accent and the icon; the accent also colours the badge's background at
  // a tenth of its strength.
  const QColor accent = automatic ? backupAutoColor(scheme) : scheme.primary;
  const QRect badge = badgeRect(option.rect, direction);
  QPainterPath badgeShape;
  badgeShape.addRoundedRect(QRectF(badge), 12, 12);
  painter->fillPath(badgeShape, AppColorScheme::withOpacity(accent, 0.10));
  MaterialIconPainter::paint(*painter, QRectF(badge).adjusted(11, 11, -11, -11), automatic ? kBackupAutoIcon : kBackupManualIcon, accent,
                             direction);

  const QRect exportRect = exportButtonRect(option.rect, direction);
  const QRect deleteRect = deleteButtonRect(option.rect, direction);
  MaterialIconPainter::paint(*painter, QRectF(exportRect).adjusted(9, 9, -9, -9), MaterialIcons::iosShareRounded,
                             scheme.primary, direction);
  MaterialIconPainter::paint(*painter, QRectF(deleteRect).adjusted(9, 9, -9, -9), kBackupDeleteIcon, scheme.error,
                             direction);

  // The texts between the badge and the buttons.
  const int textStart = kBackupItemPadding + kBackupBadgeSize + 12;
  // The end reserve is the 8 pixels outside the buttons, two buttons of 40 and a gap of 6, 94 in
  // all; the start takes 14, 46 and 12, together 72. A card 396 wide leaves 230 for the texts. A
  // third button or another size must be counted in here too.
  const int textEnd = kBackupItemPadding - 6 + 2 * kBackupButtonSize + 6;
  const QRect textsLtr(card.left() + textStart, card.top(), card.width() - textStart - textEnd, card.height());
  const QRect texts = QStyle::visualRect(direction, card, textsLtr);
  const Qt::Alignment align = startSide(direction);

  const QFont nameFont = theme.textTheme.titleSmall.withWeight(QFont::DemiBold).font();
  const QFont subtitleFont = theme.textTheme.bodySmall.font();
  const QFontMetrics nameMetrics(nameFont);
  const QFontMetrics subtitleMetrics(subtitleFont);
  // Name and subtitle are centred as one block with 4 pixels between them; each is cut with an
  // ellipsis at the width worked out above.
  const int block = nameMetrics.height() + 4 + subtitleMetrics.height();
  const int top = texts.top() + (texts.height() - block) / 2;

  painter->setFont(nameFont);
  painter->setPen(scheme.onSurface);
  const QString name = nameMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, texts.width());
  painter->drawText(QRect(texts.left(), top, texts.width(), nameMetrics.height()), align | Qt::AlignVCenter, name);

  painter->setFont(subtitleFont);
  painter->setPen(scheme.onSurfaceVariant);
  const QString subtitle =
      subtitleMetrics.elidedText(index.data(BackupListModel::subtitleRole).toString(), Qt::ElideRight, texts.width());
  painter->drawText(QRect(texts.left(), top + nameMetrics.height() + 4, texts.width(), subtitleMetrics.height()),
                    align | Qt::AlignVCenter, subtitle);
  painter->restore();
}

QSize BackupListItem::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  // The height is the same for each row and does not depend on the index, which the view relies on
  // for uniform sizes and for its own height.
  return {qMax(option.rect.width(), 280), kHeight + kGap};
}

bool BackupListItem::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) {
  // Acts on the release of the left button only. True tells the view the event was used; clicks
  // elsewhere on the card give false and are left to the view.
  if (event->type() != QEvent::MouseButtonRelease) return false;
  const auto* mouse = static_cast<QMouseEvent*>(event);
  if (mouse->button() != Qt::LeftButton) return false;
  const QPoint at = mouse->position().toPoint();
  // The mouse position and option.rect are both in viewport coordinates, so they can be compared
  // directly.
  if (exportButtonRect(option.rect, option.direction).contains(at)) {
    Q_EMIT exportRequested(index.row());
    return true;
  }
  if (deleteButtonRect(option.rect, option.direction).contains(at)) {
    Q_EMIT deleteRequested(index.row());
    return true;
  }
  return false;
}

bool BackupListItem::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                               const QModelIndex& index) {
  if (event->type() == QEvent::ToolTip) {
    const AppLocalizations& l10n = AppLocalizations::current();
    QString tip;
    if (exportButtonRect(option.rect, option.direction).contains(event->pos())) {
      tip = l10n.pick(u"تصدير", u"Export");
    } else if (deleteButtonRect(option.rect, option.direction).contains(event->pos())) {
      tip = l10n.pick(u"حذف", u"Delete");
    }
    // Only the two buttons have a tip of their own; elsewhere tip stays empty and the base class
    // handles the event.
    if (!tip.isEmpty()) {
      QToolTip::showText(event->globalPos(), tip, view);
      return true;
    }
  }
  return QStyledItemDelegate::helpEvent(event, view, option, index);
}

BackupListView::BackupListView(QWidget* parent)
    : QListView(parent), model_(new BackupListModel(this)), item_(new BackupListItem(this)) {
  setObjectName(QStringLiteral("BackupList"));
  setModel(model_);
  setItemDelegate(item_);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // No scroll bar is needed, because fitRows makes the view as tall as all its rows together.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setSelectionMode(QAbstractItemView::NoSelection);
  setUniformItemSizes(true);
  setMouseTracking(true);
  // The view and its viewport are kept unfilled so that the background behind them shows between
  // the cards.
  viewport()->setAutoFillBackground(false);
  setAutoFillBackground(false);
  setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void BackupListView::setBackups(std::vector<BackupInfo> backups) {
  // The model must be filled first, since fitRows counts its rows.
  model_->setBackups(std::move(backups));
  fitRows();
}

QSize BackupListView::sizeHint() const {
  // The same product as in fitRows; the two must change together. An empty list has a height of 0.
  return {QListView::sizeHint().width(), model_->rowCount() * (BackupListItem::kHeight + BackupListItem::kGap)};
}

void BackupListView::fitRows() {
  // Called only from setBackups, so rows changed directly in the model would leave the old height
  // in place.
  setFixedHeight(model_->rowCount() * (BackupListItem::kHeight + BackupListItem::kGap));
  updateGeometry();
}

}  // namespace quorvi
