/*
 * Builds the certificate history page from a cubit's state and passes user actions back to that
 * cubit or to the navigation callbacks. render carries the state to the widgets: it shows or hides
 * the search bar, checks the chips, picks a body page and hands the records to
 * CertificateHistoryModel. CertificateHistoryCardDelegate then paints the visible rows from the
 * model's own roles. updateGrid works out one cell size for the delegate and the list, and runs
 * after a render and after a resize. View, model and state share the same row numbers, so the
 * methods that take a row check it against the state's records before use.
 */
#include "features/certificates/presentation/pages/certificates_home_page.h"

#include "core/router/route_segment.h"
#include "core/theme/app_theme.h"
#include "core/utils/app_date_formatter.h"
#include "core/utils/text_side.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "core/widgets/empty_states/app_empty_state.h"
#include "features/certificates/certificate_screen_services.h"
#include "features/certificates/domain/certificate_composer_args.h"
#include "features/certificates/presentation/widgets/certificate_widgets.h"
#include "l10n/app_localizations.h"
#include "core/widgets/buttons/app_back_button.h"
#include "core/widgets/resize_watch.h"
#include "core/widgets/page_loading.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStackedWidget>
#include <QAbstractListModel>
#include <QEvent>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace quorvi {

namespace {

// Height of the painted card alone. A grid cell adds one gap to it: 116 + 12 = 128.
constexpr int kHistoryCardHeight = 116;
constexpr int kHistoryGap = 12;
// The grid's free space at the sides and above the first row.
constexpr int kHistorySideMargin = 16;
// Measured to the card's edge, not the cell's. The cell brings half a gap (6) of its own, so
// updateGrid sets a layout margin of only 2.
constexpr int kHistoryTopMargin = 8;

// The type chips in one row that scrolls sideways when it does not fit: the
// row is as tall as its chips plus the scroll bar, so the bar sits under the
// chips instead of over them.
class HistoryChipRow final : public QScrollArea {
public:
  // The Fixed vertical policy makes sizeHint decide the row's height. setWidgetResizable lets the
  // chips' host fill the viewport, but not go below the minimum width that eventFilter sets; once
  // that minimum is wider than the viewport, the horizontal bar appears.
  explicit HistoryChipRow(QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }
  QSize sizeHint() const override { return {QScrollArea::sizeHint().width(), rowHeight()}; }
  QSize minimumSizeHint() const override { return {0, rowHeight()}; }

protected:
  bool event(QEvent* e) override {
    // The chips' height follows the theme and the language: ask the page's
    // layout again when they change.
    if (e->type() == QEvent::LayoutRequest || e->type() == QEvent::StyleChange) updateGeometry();
    return QScrollArea::event(e);
  }
  // Nothing here installs the filter by hand: QScrollArea::setWidget makes the area an event
  // filter of its widget. A LayoutRequest on the host means a chip was shown, hidden or resized,
  // for instance when render toggles the clear chip.
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == widget() && e->type() == QEvent::LayoutRequest && widget()->layout()) {
      // The chips never shrink below their own width: the row scrolls.
      widget()->layout()->activate();
      widget()->setMinimumWidth(widget()->layout()->sizeHint().width());
      updateGeometry();
    }
    return QScrollArea::eventFilter(o, e);
  }

private:
  // The bar's height is counted even while the bar is hidden, so the row does not jump when it
  // appears. Before setWidget the chips count as 0.
  int rowHeight() const {
    const int chips = widget() ? widget()->sizeHint().height() : 0;
    return chips + horizontalScrollBar()->sizeHint().height();
  }
};
// Starts one above Qt::UserRole because that role itself returns the record's id in data().
enum HistoryRoles { kHistoryName = Qt::UserRole + 1, kHistoryTitle, kHistoryMeta };

// The order here is the order of the chips. render matches typeChips_[i] with kHistoryTypes[i], so
// chips must be made from this array, one for each entry and in the same order.
const CertificateType kHistoryTypes[] = {
    CertificateType::appreciation, CertificateType::excellence,    CertificateType::distinction,
    CertificateType::commitment,   CertificateType::improvement,   CertificateType::attendance,
    CertificateType::participation, CertificateType::completion,   CertificateType::studentOfMonth,
    CertificateType::custom};

}  // namespace

/// The history's rows over the state's records; a card's texts are made
/// when it is painted, so a long history costs only the cards in view.
class CertificateHistoryModel final : public QAbstractListModel {
public:
  // Language and direction are fixed for the model's life; they shape the date and the design's
  // name in the meta row.
  CertificateHistoryModel(QString language, bool rtl, QObject* parent)
      : QAbstractListModel(parent), language_(std::move(language)), rtl_(rtl) {}
  // Replaces the whole list with a model reset, so the view drops its selection and current index
  // and model indexes held from before are no longer valid.
  void setRecords(std::vector<CertificateHistoryRow> records) {
    beginResetModel();
    records_ = std::move(records);
    endResetModel();
  }
  // A valid parent has no children, as a flat list model must report.
  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(records_.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || index.row() >= static_cast<int>(records_.size())) return {};
    const CertificateHistoryRow& r = records_[static_cast<size_t>(index.row())];
    switch (role) {
      case kHistoryName: return r.studentNameSnapshot;
      case kHistoryTitle: return r.titleSnapshot;
      // The group is left out when it is absent or empty, so the row has either two or three parts
      // and no dangling separator.
      case kHistoryMeta: {
        QStringList meta{u"📅 "_s + AppDateFormatter::mediumDate(language_, r.issueDate)};
        if (r.groupNameSnapshot && !r.groupNameSnapshot->isEmpty()) meta << u"👥 "_s + *r.groupNameSnapshot;
        meta << u"🎨 "_s + CertificateTemplateRegistry::descriptorFor(r.templateId).name(rtl_);
        return meta.join(u"    "_s);
      }
      case Qt::UserRole: return r.id;
      // Shares the display text. The card delegate paints from the three history roles instead, so
      // this text serves accessibility and other readers of the model.
      case Qt::AccessibleTextRole:
      case Qt::DisplayRole: return r.studentNameSnapshot + u" — "_s + r.titleSnapshot;
      default: return {};
    }
  }

private:
  QString language_;
  bool rtl_ = false;
  std::vector<CertificateHistoryRow> records_;
};

/// Paints one certificate of the history as a card.
class CertificateHistoryCardDelegate final : public QStyledItemDelegate {
public:
  explicit CertificateHistoryCardDelegate(QObject* parent) : QStyledItemDelegate(parent) {}
  // Draws the card by hand without calling the base class, so selection and focus get no look of
  // their own here; only hovering changes the border. save and restore keep pen, brush and font
  // changes from leaking into the next item.
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    // Takes half a gap off each side, so neighbouring cards stand a full gap apart: a 300 x 128
    // cell holds a 288 x 116 card.
    const QRectF card = QRectF(option.rect).adjusted(kHistoryGap / 2.0, kHistoryGap / 2.0, -kHistoryGap / 2.0,
                                                     -kHistoryGap / 2.0);
    QPainterPath path;
    path.addRoundedRect(card, 12, 12);
    const AppColorScheme& scheme = AppTheme::current().scheme;
    p->fillPath(path, scheme.surfaceContainerLowest);
    p->setPen(QPen(option.state & QStyle::State_MouseOver ? scheme.primary : scheme.outlineVariant, 1));
    p->drawPath(path);
    // The 40 on the right keeps the text clear of the dots, which are centred 22 from the card's
    // edge.
    const QRectF inner = card.adjusted(14, 12, -40, -12);
    const bool rtl = option.direction == Qt::RightToLeft;
    // Absolute: the painter of a right-to-left view would mirror the side again.
    const Qt::Alignment align = startSide(rtl) | Qt::AlignVCenter;
    QFont bold = option.font;
    bold.setBold(true);
    certificateScaleFont(bold, 1.08);
    const QFontMetrics bm(bold);
    const QFontMetrics fm(option.font);
    // Name and title from the top, the meta row on the bottom edge, so the
    // three lines stay inside the card whatever the script's line height.
    QRectF line(inner.left(), inner.top(), inner.width(), bm.height());
    // Mirrors the insets for right-to-left: 14 + 26 = 40 on the left, where the dots then are, and
    // 40 - 26 = 14 on the right. The later lines reuse line.left() and so keep the shift.
    if (rtl) line.translate(26, 0);
    p->setFont(bold);
    p->setPen(scheme.onSurface);
    p->drawText(line, align, bm.elidedText(index.data(kHistoryName).toString(), Qt::ElideRight, int(line.width())));
    p->setFont(option.font);
    p->setPen(scheme.onSurfaceVariant);
    line = QRectF(line.left(), line.bottom(), line.width(), fm.height());
    p->drawText(line, align, fm.elidedText(index.data(kHistoryTitle).toString(), Qt::ElideRight, int(line.width())));
    line = QRectF(line.left(), inner.bottom() - fm.height(), line.width(), fm.height());
    p->drawText(line, align, fm.elidedText(index.data(kHistoryMeta).toString(), Qt::ElideRight, int(line.width())));
    const QPalette& pal = option.palette;
    // The menu's three dots at the end of the card.
    const QPointF dots(rtl ? card.left() + 22 : card.right() - 22, card.center().y());
    p->setBrush(pal.color(QPalette::PlaceholderText));
    p->setPen(Qt::NoPen);
    for (int i = -1; i <= 1; ++i) p->drawEllipse(dots + QPointF(0, i * 6), 2, 2);
    p->restore();
  }
  // Ignores the index and gives one size for all rows, which setUniformItemSizes on the grid
  // relies on.
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return cell; }
  // Written by updateGrid; the width of 300 is only a starting value.
  QSize cell{300, kHistoryCardHeight + kHistoryGap};
};

CertificatesHomePage::CertificatesHomePage(std::shared_ptr<CertificatesHomeCubit> cubit, Navigation navigation,
                                           QWidget* parent)
    : QWidget(parent), cubit_(std::move(cubit)), navigation_(std::move(navigation)) {
  setObjectName(u"certificatesHomePage"_s);
  const AppLocalizations& l = AppLocalizations::of(this);
  setLayoutDirection(l.layoutDirection());
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(16, 10, 16, 6);
  auto* back = new AppBackButton([this] {
    // Calling an empty std::function throws, so the navigation callbacks are tested before use and
    // a page without them simply does nothing.
    if (navigation_.back) navigation_.back();
  }, this);
  auto* title = new QLabel(l.pick(u"الشهادات والتكريم", u"Certificates & Awards"), this);
  QFont tf = title->font();
  tf.setBold(true);
  certificateScaleFont(tf, 1.25);
  title->setFont(tf);
  auto* settings = new QToolButton(this);
  settings->setText(u"⚙"_s);
  settings->setAutoRaise(true);
  settings->setToolTip(l.pick(u"إعدادات الشهادات", u"Certificate settings"));
  connect(settings, &QToolButton::clicked, this, [this] {
    if (navigation_.push) navigation_.push(u"/certificates/settings"_s, {});
  });
  bar->addWidget(back);
  bar->addWidget(title, 1);
  bar->addWidget(settings);
  outer->addLayout(bar);

  // Holds the search field and the chips together, so render can hide both with one call.
  searchBar_ = new QWidget(this);
  auto* sb = new QVBoxLayout(searchBar_);
  sb->setContentsMargins(16, 0, 16, 0);
  search_ = new QLineEdit(searchBar_);
  search_->setPlaceholderText(l.pick(u"ابحث باسم الطالب", u"Search by student name"));
  search_->setClearButtonEnabled(true);
  connect(search_, &QLineEdit::textChanged, this, [this](const QString& t) { cubit_->search(t); });
  sb->addWidget(search_);
  auto* chipsHost = new QWidget(searchBar_);
  auto* chips = new QHBoxLayout(chipsHost);
  chips->setContentsMargins(0, 0, 0, 0);
  clearChip_ = new QPushButton(u"✕ "_s + l.pick(u"إزالة التصفية", u"Clear filters"), chipsHost);
  connect(clearChip_, &QPushButton::clicked, this, [this] { cubit_->clearFilters(); });
  chips->addWidget(clearChip_);
  for (CertificateType type : kHistoryTypes) {
    auto* chip = new QPushButton(certificateTypeTitle(type, layoutDirection() == Qt::RightToLeft), chipsHost);
    chip->setCheckable(true);
    // clicked comes from the user and not from setChecked, so render can set the chips without
    // filtering again. Clicking a checked chip unchecks it and passes nullopt, which drops the
    // type filter.
    connect(chip, &QPushButton::clicked, this, [this, type](bool on) {
      cubit_->filterByType(on ? std::optional<CertificateType>(type) : std::nullopt);
    });
    chips->addWidget(chip);
    typeChips_.push_back(chip);
  }
  // Chips keep their own width; the row scrolls instead of squeezing them.
  clearChip_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  for (QPushButton* chip : typeChips_) chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  chips->addStretch();
  auto* chipScroll = new HistoryChipRow(searchBar_);
  chipScroll->setObjectName(u"certificateHistoryChips"_s);
  // Done after the chips are in the layout. From here on the scroll area owns chipsHost and
  // watches its events, which HistoryChipRow::eventFilter needs.
  chipScroll->setWidget(chipsHost);
  sb->addSpacing(10);
  sb->addWidget(chipScroll);
  outer->addWidget(searchBar_);

  // The order of addWidget is a contract: 0 loading, 1 empty, 2 no match, 3 grid. render and
  // shownBody use these numbers, so a page added in between must change both.
  body_ = new QStackedWidget(this);
  auto* loading = new QLabel(l.pick(u"جارٍ التحميل…", u"Loading…"), body_);
  loading->setAlignment(Qt::AlignCenter);
  body_->addWidget(loading);
  // Shown only while the page reads what it shows.
  setPageLoading(loading, true);
  body_->addWidget(new AppEmptyState(
      EmptyIllustrationType::success, l.pick(u"ابدأ بتكريم طلابك ✨", u"Start recognising your students ✨"),
      {.message = l.pick(u"أنشئ شهادة تقدير احترافية في أقل من دقيقة، ثم اطبعها أو شاركها مع ولي الأمر.",
                         u"Create a professional certificate in under a minute, then print it or share it with a parent."),
       .actionLabel = l.pick(u"شهادة جديدة", u"New certificate"),
       .onAction = [this] {
         if (navigation_.push) navigation_.push(u"/certificates/new"_s, {});
       }},
      body_));
  body_->addWidget(new AppEmptyState(
      EmptyIllustrationType::search, l.pick(u"لا توجد شهادات مطابقة", u"No matching certificates"),
      {.message = l.pick(u"جرّب اسمًا آخر، أو أزل التصفية لعرض كل الشهادات.",
                         u"Try another name, or clear the filters to see everything."),
       .actionLabel = l.pick(u"إزالة التصفية", u"Clear filters"),
       .onAction = [this] { cubit_->clearFilters(); }},
      body_));
  // The grid sits inside its side and top margins; updateGrid sets them.
  gridHost_ = new QWidget(body_);
  auto* gridBox = new QVBoxLayout(gridHost_);
  gridBox->setSpacing(0);
  grid_ = new QListView(gridHost_);
  gridBox->addWidget(grid_);
  grid_->setObjectName(u"certificateHistoryGrid"_s);
  // Icon mode by default lets the user drag items about; the Static movement set below keeps the
  // cards in place.
  grid_->setViewMode(QListView::IconMode);
  grid_->setFlow(QListView::LeftToRight);
  grid_->setWrapping(true);
  grid_->setResizeMode(QListView::Adjust);
  grid_->setMovement(QListView::Static);
  grid_->setUniformItemSizes(true);
  grid_->setMouseTracking(true);
  grid_->setFrameShape(QFrame::NoFrame);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Delegate and model have the grid as parent because setItemDelegate and setModel do not take
  // ownership.
  delegate_ = new CertificateHistoryCardDelegate(grid_);
  grid_->setItemDelegate(delegate_);
  model_ = new CertificateHistoryModel(l.localeName(), layoutDirection() == Qt::RightToLeft, grid_);
  grid_->setModel(model_);
  // The stack lays out only the page it shows: the grid gets its width when
  // it is first shown, after the page's own last resize, so the cells follow
  // the viewport itself.
  grid_->viewport()->installEventFilter(new ResizeWatch([this] { updateGrid(); }, grid_));
  // One click signal serves both the card and its dots, told apart by the cursor's position. The
  // dots are painted and are no widget of their own, so this test has to follow the delegate's
  // geometry.
  connect(grid_, &QListView::clicked, this, [this](const QModelIndex& index) {
    const QRect r = grid_->visualRect(index);
    const QPoint pos = grid_->viewport()->mapFromGlobal(QCursor::pos());
    // The strip is 44 wide from the cell's edge. The dots are centred 22 inside the card, and the
    // card 6 inside the cell, so they lie 28 from that edge, well within the strip.
    const bool onDots = layoutDirection() == Qt::RightToLeft ? pos.x() < r.left() + 44 : pos.x() > r.right() - 44;
    if (!onDots) {
      openCertificate(index.row());
      return;
    }
    const AppLocalizations& loc = AppLocalizations::of(this);
    // exec runs its own event loop until the menu closes, and the state may change meanwhile. The
    // actions keep a plain row number instead of the index, which a model reset would make
    // invalid.
    QMenu menu(this);
    menu.addAction(loc.pick(u"عرض", u"View"), this, [this, row = index.row()] { openCertificate(row); });
    menu.addAction(loc.pick(u"إنشاء نسخة مشابهة", u"Create a similar one"), this,
                   [this, row = index.row()] { duplicateCertificate(row); });
    menu.addAction(loc.pick(u"حذف", u"Delete"), this, [this, row = index.row()] { confirmDelete(row); });
    menu.exec(QCursor::pos());
  });
  body_->addWidget(gridHost_);
  outer->addWidget(body_, 1);

  newButton_ = new QPushButton(u"+ "_s + l.pick(u"شهادة جديدة", u"New certificate"), this);
  newButton_->setDefault(true);
  connect(newButton_, &QPushButton::clicked, this, [this] {
    if (navigation_.push) navigation_.push(u"/certificates/new"_s, {});
  });
  auto* fab = new QHBoxLayout;
  fab->setContentsMargins(16, 8, 16, 16);
  fab->addStretch();
  fab->addWidget(newButton_);
  outer->addLayout(fab);

  // Listening starts before load, so states emitted while loading reach render. The direct render
  // after it draws the current state in any case; drawing the same state twice is harmless because
  // render sets values and adds nothing.
  cubit_->listen(this, [this](const CertificatesHomeState& s) { render(s); });
  cubit_->load();
  render(cubit_->state());
}

// Closes the cubit although it is held by a shared_ptr, so another holder would be left with a
// closed one. Give each page a cubit of its own.
CertificatesHomePage::~CertificatesHomePage() { cubit_->close(); }

// Measured on the body, not the window: 719 gives 1 column, 720 gives 2, 1099 still 2 and 1100
// gives 3.
int CertificatesHomePage::columns() const {
  const int w = body_->width();
  return w >= 1100 ? 3 : (w >= 720 ? 2 : 1);
}

void CertificatesHomePage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  updateGrid();
}

// Widths come from body_ and not from the viewport, since the margins and the bar set here change
// the viewport's width and would feed back into the next result. Example: a body of 1000 without a
// bar has 2 columns and margins of 10, so 1000 - 10 - 10 - 1 = 979 is usable and a cell is 489
// wide.
void CertificatesHomePage::updateGrid() {
  const int cols = columns();
  // A shown scroll bar stands on the trailing side, inside the trailing
  // margin as far as it goes. Each cell carries half the gap around its card.
  // Set the bar on or off by the rows, so the list keeps no strip for it
  // when every card is in view.
  const int rows = (model_->rowCount({}) + cols - 1) / cols;
  // The row count above is rounded up: 5 records in 2 columns make 3 rows, which need 8 + 3 * 128
  // = 392.
  const bool scrolls = kHistoryTopMargin + rows * (kHistoryCardHeight + kHistoryGap) > grid_->viewport()->height();
  grid_->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  // Asks the style for the bar's thickness, so the value is known in this same pass even if the
  // bar has not been laid out yet.
  const int bar = scrolls ? grid_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid_->verticalScrollBar())
                          : 0;
  // The cell adds the other 6, so a card's edge lands exactly 16 from the side.
  const int edge = kHistorySideMargin - kHistoryGap / 2;
  const int leading = edge;
  // The bar uses up the trailing margin first: a bar of 8 leaves 2, a bar of 14 leaves 0 and takes
  // the other 4 from the cells.
  const int trailing = std::max(0, edge - bar);
  // Layout margins are given as left and right, not leading and trailing, so they are swapped here
  // for a right-to-left page.
  const int left = layoutDirection() == Qt::RightToLeft ? trailing : leading;
  const int right = layoutDirection() == Qt::RightToLeft ? leading : trailing;
  gridHost_->layout()->setContentsMargins(left, kHistoryTopMargin - kHistoryGap / 2, right, 0);
  // The list wraps a row whose cells reach its last pixel.
  const int usable = body_->width() - leading - trailing - bar - 1;
  // The floor of 100 keeps the cell valid while the body is very narrow or has no real width yet.
  const QSize cell(std::max(100, usable / cols), kHistoryCardHeight + kHistoryGap);
  // Delegate and list must agree on the size. The delegate comes first, so the new layout that
  // setGridSize asks for reads the new cell.
  delegate_->cell = cell;
  grid_->setGridSize(cell);
}

QString CertificatesHomePage::shownBody() const {
  switch (body_->currentIndex()) {
    case 0: return u"loading"_s;
    case 1: return u"empty"_s;
    case 2: return u"noMatch"_s;
    default: return u"grid"_s;
  }
}

void CertificatesHomePage::render(const CertificatesHomeState& s) {
  // Each message is shown once however often its state is rendered. A state without an error
  // resets lastError_, so the same text can be shown again when it occurs later.
  if (s.errorMessage && s.errorMessage != lastError_) {
    lastError_ = s.errorMessage;
    AppSnackBar::showError(this, *s.errorMessage);
    QPointer<CertificatesHomePage> self(this);
    // Queued because clearError may emit a new state, which would enter render again while this
    // one is still running.
    QMetaObject::invokeMethod(this, [self] {
      if (self) self->cubit_->clearError();
    }, Qt::QueuedConnection);
  } else if (!s.errorMessage) {
    lastError_.reset();
  }
  const bool loading = s.status == CertificatesHomeStatus::loading;
  // Stays visible when only the filter leaves nothing, so the user can still change the search or
  // the chips.
  searchBar_->setVisible(!loading && !s.isEmpty());
  clearChip_->setVisible(s.filter.isFiltering());
  // Checking follows the state, not the click, so picking a second type unchecks the first.
  for (size_t i = 0; i < typeChips_.size(); ++i) {
    typeChips_[i]->setChecked(s.filter.certificateType == certificateTypeName(kHistoryTypes[i]));
  }
  // The order matters: loading wins over both empty pages, and an empty history wins over an empty
  // filter result.
  body_->setCurrentIndex(loading ? 0 : s.isEmpty() ? 1 : s.isFilteredEmpty() ? 2 : 3);
  model_->setRecords(s.certificates);
  // Must follow setRecords, since the number of rows decides whether the scroll bar is shown.
  updateGrid();
}

void CertificatesHomePage::openCertificate(int row) {
  // The row may come from a menu opened before the list last changed, so it is checked against the
  // present state.
  if (row < 0 || row >= static_cast<int>(cubit_->state().certificates.size())) return;
  // The detail reads the whole record by its id.
  const QString id = cubit_->state().certificates[row].id;
  if (navigation_.push) navigation_.push(u"/certificates/"_s + routeSegment(id), std::any());
}

// Opens the same route as the new button, but with args in extra that carry the student's id.
void CertificatesHomePage::duplicateCertificate(int row) {
  if (row < 0 || row >= static_cast<int>(cubit_->state().certificates.size())) return;
  CertificateComposerArgs args;
  args.studentId = cubit_->state().certificates[row].studentId;
  if (navigation_.push) navigation_.push(u"/certificates/new"_s, std::any(args));
}

void CertificatesHomePage::confirmDelete(int row) {
  if (row < 0 || row >= static_cast<int>(cubit_->state().certificates.size())) return;
  // The id is taken before asking. The list may change while the dialog is open, and the row could
  // then stand for another certificate.
  const QString id = cubit_->state().certificates[row].id;
  const AppLocalizations& l = AppLocalizations::of(this);
  QPointer<CertificatesHomePage> self(this);
  ConfirmationDialog::show(this, l.pick(u"حذف هذه الشهادة؟", u"Delete this certificate?"),
                           l.pick(u"ستُزال من سجل الشهادات فقط. لن يتأثر الطالب ولا أي بيانات أخرى.",
                                  u"It is removed from the certificate history only. The student and all other data are untouched."),
                           l.pick(u"إلغاء", u"Cancel"), l.pick(u"حذف", u"Delete"), true)
      .then(this, [self, id](bool yes) {
        if (!yes || !self) return;
        // self is tested again after the delete, in case the page went away during that call. When
        // the delete returns false, no message is shown from here.
        if (self->cubit_->deleteCertificate(id) && self) {
          AppSnackBar::showInfo(self, AppLocalizations::of(self).pick(u"تم حذف الشهادة", u"Certificate deleted"));
        }
      });
}

}  // namespace quorvi
