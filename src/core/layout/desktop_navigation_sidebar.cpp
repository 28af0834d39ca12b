/*
 * Builds a vertical sidebar from a model: a brand row on top, a scrolling list of rows in the
 * middle and a footer box at the bottom. A new shape of the model or a change of the collapsed
 * state recreates the list, while a change of selection alone updates the rows already there. The
 * lists of row pointers follow the order in which rebuild() creates the rows, and setModel()
 * depends on that order to match rows to model entries. Colours and layout direction are read at
 * paint time, so painting needs no stored copy of the theme.
 */
#include "core/layout/desktop_navigation_sidebar.h"

#include "core/layout/sidebar_destination.h"
#include "core/theme/app_theme.h"
#include "core/widgets/icons/huge_icon.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace quorvi {

namespace {

/// The brand name in the title-large style, weight 800, on one line.
class BrandName : public QWidget {
public:
  explicit BrandName(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SidebarBrandName"));
    // The name is painted rather than held by a label, so assistive tools can read it only from
    // here.
    setAccessibleName(QStringLiteral("Quorvi"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    fitHeight();
  }

protected:
  // A new theme (another language's face) brings a line of another height.
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) fitHeight();
    QWidget::changeEvent(event);
  }

  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setFont(font800());
    painter.setPen(AppTheme::current().scheme.onSurface);
    // A row too narrow for the name shows it cut with an ellipsis instead of running past the
    // edge.
    const QString shown = painter.fontMetrics().elidedText(QStringLiteral("Quorvi"), Qt::ElideRight, width());
    painter.drawText(rect(), Qt::AlignVCenter | Qt::AlignLeading | Qt::TextSingleLine, shown);
  }

private:
  // Measured with the same font that paintEvent() draws with, so the line fits the widget's
  // height.
  void fitHeight() { setFixedHeight(QFontMetrics(font800()).height()); }

  static QFont font800() {
    // A copy, so the heavier weight stays out of the shared theme.
    AppTextStyle style = AppTheme::current().textTheme.titleLarge;
    style.weight = 800;
    return style.font();
  }
};

QString sidebarText(QStringView arabic, QStringView english) { return AppLocalizations::current().pick(arabic, english); }

}  // namespace

// ---------------------------------------------------------------- brand mark

SidebarBrandMark::SidebarBrandMark(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("SidebarBrandMark"));
  setFixedSize(kSize, kSize);
}

void SidebarBrandMark::paintEvent(QPaintEvent*) {
  const AppColorScheme& scheme = AppTheme::current().scheme;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The painter does not mirror itself for right-to-left layouts, so the diagonal is flipped by
  // hand: it runs from (0, 0) to (kSize, kSize) left to right, and from (kSize, 0) to (0, kSize)
  // right to left.
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  // From the top-start corner to the bottom-end corner.
  QLinearGradient gradient(rtl ? QPointF(kSize, 0) : QPointF(0, 0), rtl ? QPointF(0, kSize) : QPointF(kSize, kSize));
  gradient.setColorAt(0, scheme.primary);
  gradient.setColorAt(1, scheme.secondary);
  QPainterPath square;
  square.addRoundedRect(QRectF(0, 0, kSize, kSize), kRadius, kRadius);
  painter.fillPath(square, gradient);
  // Half of the space left over on each axis, which centres the glyph. Dividing by 2.0 keeps a
  // half pixel when the difference is odd.
  const qreal inset = (kSize - kGlyphSize) / 2.0;
  HugeIconPainter::paint(painter, QRectF(inset, inset, kGlyphSize, kGlyphSize), HugeIcons::mortarboard01,
                         scheme.onPrimary);
}

// ---------------------------------------------------------------- sidebar

DesktopNavigationSidebar::DesktopNavigationSidebar(QWidget* parent) : QWidget(parent) {
  // The key that identifies the component.
  setObjectName(QStringLiteral("windows-navigation-sidebar"));
  setAttribute(Qt::WA_StyledBackground, false);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  setFixedWidth(kExpandedWidth);

  root_ = new QVBoxLayout(this);
  // The end-side border takes one pixel.
  root_->setContentsMargins(0, 0, 0, 0);
  root_->setSpacing(0);

  brandRow_ = new QWidget(this);
  brandRow_->setObjectName(QStringLiteral("SidebarBrandRow"));
  root_->addWidget(brandRow_);

  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("SidebarList"));
  scroll_->setFrameShape(QFrame::NoFrame);
  // The list follows the viewport's width, and its closing stretch can fill the height that the
  // rows leave free.
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setAutoFillBackground(false);
  scroll_->viewport()->setAutoFillBackground(false);
  // The sidebar paints its own background, under the scroll bar too.
  scroll_->setStyleSheet(QStringLiteral("QScrollArea#SidebarList { background: transparent; border: none; }"));
  // The only stretch in the column: the list takes all spare height and the footer box stays at
  // the bottom.
  root_->addWidget(scroll_, 1);
  // The scroll bar stands in the list's end inset instead of narrowing the
  // rows.
  connect(scroll_->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { fitListInsets(); });

  footerBox_ = new QWidget(this);
  footerBox_->setObjectName(QStringLiteral("SidebarFooterBox"));
  auto* footerLayout = new QVBoxLayout(footerBox_);
  footerLayout->setContentsMargins(kFooterInset, kFooterInset, kFooterInset, kFooterInset);
  footerLayout->setSpacing(0);
  root_->addWidget(footerBox_);

  // These come last because they fill the brand row, the scroll area and the footer box's layout
  // created above.
  rebuildBrand();
  rebuild();
  placeFooter();
}

bool DesktopNavigationSidebar::sameShapeAs(const Model& other) const {
  if (model_.labels != other.labels || model_.icons != other.icons) return false;
  // Sizes are compared before elements, so the loops below, which run over the other model's
  // lists, never index past the end of this one's.
  if (model_.tools.size() != other.tools.size() || model_.sections.size() != other.sections.size()) return false;
  for (qsizetype i = 0; i < other.tools.size(); ++i) {
    if (model_.tools[i].label != other.tools[i].label) return false;
  }
  for (qsizetype s = 0; s < other.sections.size(); ++s) {
    if (model_.sections[s].title != other.sections[s].title) return false;
    if (model_.sections[s].items.size() != other.sections[s].items.size()) return false;
    for (qsizetype i = 0; i < other.sections[s].items.size(); ++i) {
      if (model_.sections[s].items[i].label != other.sections[s].items[i].label) return false;
    }
  }
  return true;
}

void DesktopNavigationSidebar::setModel(Model model) {
  // The comparison needs the old model, so it comes before the move. Without any destination rows
  // the list is always rebuilt, which covers the first model set after construction.
  const bool sameShape = !destinationRows_.isEmpty() && sameShapeAs(model);
  model_ = std::move(model);
  if (!sameShape) return rebuild();
  // Only the selection moved: update the rows in place so their colours
  // animate.
  for (qsizetype i = 0; i < destinationRows_.size(); ++i) {
    // With no selected index every row is deselected.
    destinationRows_[i]->setSelected(model_.selectedIndex && *model_.selectedIndex == i);
  }
  // Flattened in the order rebuild() adds the compact rows: the tools first, then each section's
  // items. With two tools, the first item of the first section is entry 2.
  QList<bool> selected;
  for (const SidebarTool& tool : model_.tools) selected << tool.selected;
  for (const SidebarSection& section : model_.sections) {
    for (const SidebarTool& item : section.items) selected << item.selected;
  }
  for (qsizetype i = 0; i < compactRows_.size() && i < selected.size(); ++i) compactRows_[i]->setSelected(selected[i]);
}

void DesktopNavigationSidebar::setFooter(QWidget* footer) {
  // Setting the same footer again must stop here, or the widget still in use would be scheduled
  // for deletion below.
  if (footer_ == footer) return;
  if (footer_) footer_->deleteLater();
  footer_ = footer;
  // Adding the footer to the layout makes the box its parent, and so its owner.
  if (footer_) footerBox_->layout()->addWidget(footer_);
  placeFooter();
}

void DesktopNavigationSidebar::setCollapsed(bool collapsed) {
  if (collapsed == collapsed_) return;
  // Set before the three calls below, since the brand row, the list and the footer all read it to
  // choose their form.
  collapsed_ = collapsed;
  setFixedWidth(collapsed_ ? kCollapsedWidth : kExpandedWidth);
  rebuildBrand();
  rebuild();
  placeFooter();
}

void DesktopNavigationSidebar::placeFooter() {
  const bool showFooter = !collapsed_ && footer_;
  // The footer is hidden, not deleted, so expanding the sidebar again brings back the same widget
  // with its state.
  if (footer_) footer_->setVisible(showFooter);
  auto* layout = footerBox_->layout();
  if (showFooter) {
    layout->setContentsMargins(kFooterInset, kFooterInset, kFooterInset, kFooterInset);
    // The other branch fixes the height by setting both the minimum and the maximum. Both are
    // released here, or the box would keep the height of the gap after the sidebar expands.
    footerBox_->setMinimumHeight(0);
    footerBox_->setMaximumHeight(QWIDGETSIZE_MAX);
  } else {
    // Without a footer a 14 px gap stays at the bottom.
    layout->setContentsMargins(0, 0, 0, 0);
    footerBox_->setFixedHeight(kFooterInset);
  }
}

void DesktopNavigationSidebar::rebuildBrand() {
  // A widget accepts a new layout only once its old one is gone. Deleting a layout leaves its
  // widgets alive, so they are removed separately on the next line. On the first call there is no
  // layout, and deleting null does nothing.
  delete brandRow_->layout();
  qDeleteAll(brandRow_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
  auto* row = new QHBoxLayout(brandRow_);
  const int side = collapsed_ ? 0 : 18;
  row->setContentsMargins(side, 16, side, 12);
  row->setSpacing(12);
  auto* mark = new SidebarBrandMark(brandRow_);
  if (collapsed_) {
    // The name widget was deleted above and the collapsed row makes no new one; equal stretches on
    // both sides centre the mark.
    brandName_ = nullptr;
    row->addStretch(1);
    row->addWidget(mark);
    row->addStretch(1);
    return;
  }
  row->addWidget(mark);
  auto* name = new BrandName(brandRow_);
  brandName_ = name;
  row->addWidget(name, 1);
}

void DesktopNavigationSidebar::addSection(QVBoxLayout* column, const QString& title, const QList<SidebarTool>& items) {
  // An empty group adds no gap, heading or rows. It adds nothing to the flattened selection list
  // in setModel() either, so the two stay in step.
  if (items.isEmpty()) return;
  column->addSpacing(6);
  if (collapsed_) {
    // The narrow column shows a dividing line where the expanded one shows the title.
    column->addWidget(new SidebarDivider);
  } else {
    column->addWidget(new SidebarSectionLabel(title));
  }
  for (const SidebarTool& item : items) {
    auto* row = new SidebarDestination(item.icon, item.label, item.selected, collapsed_, /*compact=*/true, {},
                                       item.action);
    compactRows_ << row;
    column->addWidget(row);
    column->addSpacing(kRowGap);
  }
}

void DesktopNavigationSidebar::rebuild() {
  // The old rows die with the old list further down, so their pointers are dropped first and both
  // lists refill in model order.
  destinationRows_.clear();
  compactRows_.clear();
  auto* list = new QWidget;
  list->setObjectName(QStringLiteral("SidebarListContent"));
  list->setAutoFillBackground(false);
  auto* column = new QVBoxLayout(list);
  column->setContentsMargins(kListInset, 0, kListInset, 0);
  column->setSpacing(0);

  if (!collapsed_) column->addWidget(new SidebarSectionLabel(sidebarText(u"الأساسي", u"Main")));
  for (qsizetype i = 0; i < model_.labels.size(); ++i) {
    const int index = int(i);
    // Shortcuts count from one: index 0 gets "Ctrl+1". Rows from kMaxShortcuts on get an empty
    // text.
    const QString shortcut = index < kMaxShortcuts ? QStringLiteral("Ctrl+%1").arg(index + 1) : QString();
    // value() yields a default icon when there are fewer icons than labels, instead of reading out
    // of range.
    auto* row = new SidebarDestination(model_.icons.value(i), model_.labels[i],
                                       model_.selectedIndex && *model_.selectedIndex == index, collapsed_,
                                       /*compact=*/false, shortcut, [this, index] {
                                         // Looked up in model_ when the row is used, so a callback
                                         // replaced by a setModel() of the same shape takes effect
                                         // without a new row.
                                         if (model_.onDestinationSelected) model_.onDestinationSelected(index);
                                       });
    destinationRows_ << row;
    column->addWidget(row);
    column->addSpacing(kRowGap);
  }
  // Tools must come before the sections, because setModel() hands out the selection flags in that
  // order.
  addSection(column, sidebarText(u"أدوات", u"Tools"), model_.tools);
  for (const SidebarSection& section : model_.sections) addSection(column, section.title, section.items);
  column->addSpacing(8);
  // Keeps the rows together at the top when they do not fill the viewport.
  column->addStretch(1);

  // The old list goes with its rows; replacing the scroll area's widget
  // deletes it.
  scroll_->setWidget(list);
  // setWidget turns the fill on; the sidebar's own background shows through.
  list->setAutoFillBackground(false);
  // Needs the new list installed, since it works on the scroll area's current widget.
  fitListInsets();
}

void DesktopNavigationSidebar::fitListInsets() {
  QWidget* list = scroll_->widget();
  // The range signal is connected before the first list is installed, so there may be nothing to
  // adjust yet.
  if (list == nullptr || list->layout() == nullptr) return;
  const QScrollBar* bar = scroll_->verticalScrollBar();
  // An empty range means that everything fits and no bar is needed.
  const bool barShown = bar->maximum() > bar->minimum();
  // The bar's width comes out of the inset: an inset of 12 with a bar of 8 would leave 4, and a
  // bar wider than the inset leaves 0 rather than a negative margin.
  const int endInset = barShown ? std::max(0, kListInset - bar->sizeHint().width()) : kListInset;
  // Layout margins are visual: the end side is the left one right to left.
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  list->layout()->setContentsMargins(rtl ? endInset : kListInset, 0, rtl ? kListInset : endInset, 0);
}

void DesktopNavigationSidebar::paintEvent(QPaintEvent*) {
  const AppColorScheme& scheme = AppTheme::current().scheme;
  QPainter painter(this);
  painter.fillRect(rect(), schemeColorOr(scheme.surfaceContainerLowest, scheme.surface));
  // A one-pixel border on the end side, toward the content.
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  // The last column is width() - 1: a sidebar 200 pixels wide has its border at x = 199, or at 0
  // right to left.
  const int x = rtl ? 0 : width() - 1;
  painter.fillRect(QRect(x, 0, 1, height()), AppColorScheme::withOpacity(scheme.outlineVariant, 0.55));
}

void DesktopNavigationSidebar::changeEvent(QEvent* event) {
  // Colours are fetched on each paint, so a repaint is enough to show a new theme here.
  if (event->type() == QEvent::PaletteChange) update();
  // The end inset is assigned to the left or right margin by hand, so it has to be worked out
  // again when the direction flips.
  if (event->type() == QEvent::LayoutDirectionChange) fitListInsets();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
