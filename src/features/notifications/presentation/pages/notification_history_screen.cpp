#include "features/notifications/presentation/pages/notification_history_screen.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/utils/app_date_formatter.h"
#include "core/widgets/cards/app_card.h"
#include "core/widgets/empty_states/app_empty_state.h"
#include "core/widgets/glassmorphism/glass_slidable_action.h"
#include "core/widgets/icons/huge_icon.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/rive/quorvi_sync_loader.h"
#include "core/widgets/swipe/swipe_action_pane.h"
#include "features/notifications/presentation/pages/notification_page_parts.h"
#include "l10n/app_localizations.h"
#include "l10n/display_language.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QTimer>
#include <QVBoxLayout>

namespace quorvi {

namespace {

constexpr char16_t kNotificationTrashGlyph = 0xe872;

// The swipe action of a history entry: a red strip with a white trash icon.
class NotificationTrashAction final : public GlassSlidableAction {
public:
  NotificationTrashAction(const QString& label, std::function<void()> onPressed)
      : GlassSlidableAction(HugeIcons::calendarRemove02, label, QColor(0xD3, 0x3A, 0x3A), std::move(onPressed)) {}

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -14), 16, 16);
    p.fillPath(path, color());
    MaterialIconPainter::paint(p, QRectF(rect()).adjusted(0, 0, 0, -12), MaterialIcon{kNotificationTrashGlyph}, Qt::white,
                               layoutDirection());
  }
};

// An empty-state view in a scrolling container.
QWidget* notificationHistoryEmpty(AppEmptyState* state, QWidget* parent) {
  auto* inner = new QWidget();
  auto* col = new QVBoxLayout(inner);
  state->setParent(inner);
  col->addStretch(1);
  col->addWidget(state, 0, Qt::AlignHCenter);
  col->addStretch(1);
  return makeNotificationScroll(inner, parent);
}

}  // namespace

QuorviGlyph notificationGlyphFor(const QString& notificationKey) {
  const QString category = notificationCategoryOf(notificationKey);
  if (category == u"lesson") return QuorviGlyph::schedule;
  if (category == u"finance") return QuorviGlyph::wallet;
  return QuorviGlyph::bell;
}

NotificationListItem::NotificationListItem(const NotificationHistoryData& row, QWidget* parent)
    : QWidget(parent), id_(row.id) {
  setObjectName(QStringLiteral("NotificationListItem"));
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const AppTheme& theme = AppTheme::current();
  auto* content = new QWidget();
  auto* h = new QHBoxLayout(content);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(12);
  auto* tile = new QWidget(content);
  tile->setFixedSize(46, 46);
  tile->setObjectName(QStringLiteral("NotificationGlyphTile"));
  ThemeApplier::restyleOnApply(tile, [tile] {
    tile->setStyleSheet(QStringLiteral("#NotificationGlyphTile { background: %1; border-radius: 14px; }")
                            .arg(AppTheme::current().scheme.surfaceContainerHigh.name(QColor::HexArgb)));
  });
  auto* tileLayout = new QVBoxLayout(tile);
  tileLayout->setContentsMargins(0, 0, 0, 0);
  auto* glyph = new QuorviIcon(notificationGlyphFor(row.notificationKey), 30, std::nullopt, {}, tile);
  glyph->setObjectName(QStringLiteral("NotificationGlyph"));
  tileLayout->addWidget(glyph, 0, Qt::AlignCenter);
  h->addWidget(tile, 0, Qt::AlignTop);

  auto* texts = new QVBoxLayout();
  texts->setSpacing(4);
  auto* top = new QHBoxLayout();
  top->setSpacing(8);
  top->addWidget(makeNotificationText(row.title, theme.textTheme.titleSmall.withWeight(QFont::Bold),
                                         &AppColorScheme::onSurface, content),
                 1);
  auto* pill = new QLabel(l10n.pick(u"أُرسلت", u"Sent"), content);
  pill->setObjectName(QStringLiteral("NotificationSentPill"));
  pill->setFont(theme.textTheme.labelSmall.withWeight(QFont::Bold).font());
  const QColor green(0x1C, 0x9A, 0x66);
  pill->setStyleSheet(QStringLiteral("#NotificationSentPill { color: %1; background: %2; border-radius: 8px; "
                                     "padding: 2px 8px; }")
                          .arg(green.name(), AppColorScheme::withOpacity(green, 0.14).name(QColor::HexArgb)));
  top->addWidget(pill, 0, Qt::AlignTop);
  texts->addLayout(top);
  texts->addWidget(makeNotificationText(row.body, theme.textTheme.bodyMedium, &AppColorScheme::onSurfaceVariant,
                                           content));
  auto* when = new QHBoxLayout();
  when->setSpacing(4);
  when->addWidget(makeNotificationIcon(0xe8b5, 14, &AppColorScheme::onSurfaceVariant, content));
  auto* time = makeNotificationText(AppDateFormatter::dateTime(l10n.localeName(), row.firedAt),
                                       theme.textTheme.bodySmall, &AppColorScheme::onSurfaceVariant, content);
  time->setObjectName(QStringLiteral("NotificationFiredAt"));
  when->addWidget(time, 1);
  texts->addLayout(when);
  h->addLayout(texts, 1);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 12);
  column->addWidget(new AppCard(content, QMargins(14, 14, 14, 14), {}, this));
}

NotificationHistoryList::NotificationHistoryList(const std::vector<NotificationHistoryData>& rows,
                                                 std::function<void(qint64)> onDelete, QWidget* parent)
    : QWidget(parent), rows_(rows), onDelete_(std::move(onDelete)) {
  setObjectName(QStringLiteral("NotificationHistoryList"));
  const AppLocalizations& l10n = AppLocalizations::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  if (rows_.empty()) {
    auto* empty = new AppEmptyState(EmptyIllustrationType::notifications,
                                    l10n.pick(u"لا توجد إشعارات سابقة", u"No previous notifications"));
    empty->setObjectName(QStringLiteral("NotificationHistoryEmpty"));
    column->addWidget(notificationHistoryEmpty(empty, this));
    return;
  }
  auto* inner = new QWidget();
  rowsColumn_ = new QVBoxLayout(inner);
  rowsColumn_->setContentsMargins(16, 16, 16, 16);
  rowsColumn_->setSpacing(0);
  rowsColumn_->addStretch(1);
  deleteLabel_ = l10n.pick(u"حذف", u"Delete");
  column->addWidget(makeNotificationScroll(inner, this));
  buildMore();
}

void NotificationHistoryList::buildMore() {
  QWidget* inner = rowsColumn_->parentWidget();
  for (int made = 0; made < kRowsPerTurn && next_ < rows_.size(); ++made, ++next_) {
    const NotificationHistoryData& row = rows_[next_];
    const qint64 id = row.id;
    auto* action = new NotificationTrashAction(deleteLabel_, [onDelete = onDelete_, id] {
      if (onDelete) onDelete(id);
    });
    auto* pane = new SwipeActionPane(new NotificationListItem(row), {action}, 0.25, inner);
    pane->setObjectName(QStringLiteral("history_") + QString::number(id));
    rowsColumn_->insertWidget(rowsColumn_->count() - 1, pane);
  }
  // The timer dies with the list, so a rebuilt page drops the rest.
  if (isBuilding()) QTimer::singleShot(0, this, [this] { buildMore(); });
}

std::vector<SwipeActionPane*> NotificationHistoryList::entries() const {
  std::vector<SwipeActionPane*> out;
  for (auto* pane : findChildren<SwipeActionPane*>()) {
    if (pane->objectName().startsWith(u"history_")) out.push_back(pane);
  }
  return out;
}

NotificationHistoryView::NotificationHistoryView(NotificationHistoryCubit& cubit, std::function<void()> onBack,
                                                 QWidget* parent)
    : NotificationPageBase(parent), cubit_(cubit), onBack_(std::move(onBack)) {
  setObjectName(QStringLiteral("NotificationHistoryView"));
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  cubit_.listen(this, [this](const NotificationHistoryState&) { rebuild(); });
  rebuild();
}

void NotificationHistoryView::clearAll() { cubit_.clearAllHistory(); }

void NotificationHistoryView::rebuild() {
  clearNotificationPage(column_);
  const AppLocalizations& l10n = AppLocalizations::of(this);
  followLanguageDirection(this);
  QPointer<NotificationHistoryView> self(this);
  auto* trash = makeNotificationIconButton(kNotificationTrashGlyph, 24, &AppColorScheme::error,
                                           l10n.pick(u"مسح الكل", u"Clear all"), [self] {
                                             if (self) self->clearAll();
                                           },
                                           this);
  trash->setObjectName(QStringLiteral("NotificationHistoryClear"));
  column_->addWidget(makeNotificationAppBar(l10n.pick(u"الإشعارات", u"Notifications"), onBack_, trash, this));
  const NotificationHistoryState& s = cubit_.state();
  QWidget* body = nullptr;
  if (s.isLoading) {
    body = makeNotificationLoader(QStringLiteral("NotificationHistoryLoader"), this);
  } else if (s.error) {
    AppEmptyState::Options options;
    options.message = *s.error;
    options.actionLabel = l10n.pick(u"إعادة المحاولة", u"Retry");
    options.actionIcon = MaterialIcon{0xe5d5};
    NotificationHistoryCubit* cubit = &cubit_;
    options.onAction = [cubit] { cubit->loadNotifications(); };
    auto* failed = new AppEmptyState(EmptyIllustrationType::error, l10n.pick(u"حدث خطأ", u"An error occurred"),
                                     options);
    failed->setObjectName(QStringLiteral("NotificationHistoryError"));
    body = notificationHistoryEmpty(failed, this);
  } else {
    NotificationHistoryCubit* cubit = &cubit_;
    body = new NotificationHistoryList(s.history, [cubit](qint64 id) { cubit->deleteHistoryItem(id); }, this);
  }
  column_->addWidget(body, 1);
}

NotificationHistoryScreen::NotificationHistoryScreen(std::unique_ptr<NotificationHistoryCubit> cubit,
                                                     std::function<void()> onBack, QWidget* parent)
    : QWidget(parent), cubit_(std::move(cubit)) {
  setObjectName(QStringLiteral("NotificationHistoryScreen"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  view_ = new NotificationHistoryView(*cubit_, std::move(onBack), this);
  column->addWidget(view_);
}

NotificationHistoryScreen::~NotificationHistoryScreen() {
  delete view_;
  view_ = nullptr;
  cubit_->close();
}

}  // namespace quorvi
