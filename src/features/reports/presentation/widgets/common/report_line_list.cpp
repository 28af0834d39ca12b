#include "features/reports/presentation/widgets/common/report_line_list.h"

#include "core/utils/text_side.h"
#include "core/widgets/icons/huge_icon.h"
#include "features/reports/presentation/widgets/common/report_widget_support.h"

#include <QAbstractListModel>
#include <QFontMetrics>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace quorvi {

using namespace Qt::StringLiterals;
using report_ui::alpha;
using report_ui::scheme;

namespace {

constexpr int kLinePadding = 8;
constexpr int kLeadingGap = 12;
constexpr int kChevron = 20;

QFont titleFont() { return themetext::roleFont(&AppTextTheme::bodyMedium, 13, 700); }
QFont subtitleFont() { return themetext::roleFont(&AppTextTheme::bodyMedium, 11.5, 400); }
QFont valueFont() { return themetext::roleFont(&AppTextTheme::bodyMedium, 13, 800); }

}  // namespace

class ReportLineList::Model final : public QAbstractListModel {
public:
  Model(std::vector<ReportLine> lines, QObject* parent) : QAbstractListModel(parent), lines_(std::move(lines)) {}

  [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : int(lines_.size());
  }
  [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const ReportLine& line = lines_[std::size_t(index.row())];
    if (role == Qt::DisplayRole) return line.title;
    if (role == Qt::AccessibleTextRole) {
      return line.subtitle.isEmpty() ? line.title + u", "_s + line.value
                                     : line.title + u", "_s + line.subtitle + u", "_s + line.value;
    }
    return {};
  }
  [[nodiscard]] const std::vector<ReportLine>& lines() const { return lines_; }

private:
  std::vector<ReportLine> lines_;
};

class ReportLineList::Delegate final : public QStyledItemDelegate {
public:
  Delegate(const ReportLineList* list) : QStyledItemDelegate(const_cast<ReportLineList*>(list)), list_(list) {}

  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const auto& lines = static_cast<const Model*>(index.model())->lines();
    const ReportLine& line = lines[std::size_t(index.row())];
    const Config& config = list_->config();
    const bool tappable = static_cast<bool>(config.onTap);
    const bool rtl = option.direction == Qt::RightToLeft;
    const QRect full = option.rect;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    if (tappable && option.state.testFlag(QStyle::State_MouseOver)) {
      p->setPen(Qt::NoPen);
      p->setBrush(alpha(scheme().onSurface, 0.05));
      p->drawRoundedRect(QRectF(full), 14, 14);
    }
    const QRect r = full.adjusted(kLinePadding, kLinePadding, -kLinePadding, -kLinePadding);
    // Reading-order slots: `start` grows from the start edge, `end` from the end edge.
    int start = 0;
    int end = 0;
    auto fromStart = [&](int w) {
      const QRect slot = rtl ? QRect(r.right() - start - w + 1, r.top(), w, r.height())
                             : QRect(r.left() + start, r.top(), w, r.height());
      start += w;
      return slot;
    };
    auto fromEnd = [&](int w) {
      const QRect slot = rtl ? QRect(r.left() + end, r.top(), w, r.height())
                             : QRect(r.right() - end - w + 1, r.top(), w, r.height());
      end += w;
      return slot;
    };

    const qreal size = config.leadingSize;
    const QRect leading = fromStart(int(std::ceil(size)));
    const QRectF circle(leading.left(), r.top() + (r.height() - size) / 2.0, size, size);
    p->setPen(Qt::NoPen);
    p->setBrush(alpha(line.leadingColor, 0.14));
    p->drawEllipse(circle);
    if (!line.letter.isEmpty()) {
      p->setPen(line.leadingColor);
      p->setFont(themetext::roleFont(&AppTextTheme::titleMedium, 0.4 * size, 800));
      p->drawText(circle, Qt::AlignCenter, line.letter);
    } else if (config.badgeIcon) {
      const qreal icon = size * 0.5;
      HugeIconPainter::paint(*p, QRectF(circle.center() - QPointF(icon / 2, icon / 2), QSizeF(icon, icon)),
                             *config.badgeIcon, line.leadingColor);
    }
    start += kLeadingGap;

    if (tappable) {
      const QRect chevron = fromEnd(kChevron);
      MaterialIconPainter::paint(*p, QRectF(chevron.left(), r.top() + (r.height() - kChevron) / 2.0, kChevron, kChevron),
                                 MaterialIcons::chevronRight, alpha(scheme().onSurfaceVariant, 0.6), option.direction);
      end += 4;
    }
    const QFont vf = valueFont();
    const int valueWidth = QFontMetrics(vf).horizontalAdvance(line.value) + 1;
    const QRect valueSlot = fromEnd(std::min(valueWidth, r.width() / 2));
    p->setFont(vf);
    p->setPen(line.valueColor.isValid() ? line.valueColor : scheme().onSurface);
    const Qt::Alignment endAlign = endSide(rtl) | Qt::AlignVCenter;
    p->drawText(valueSlot, int(endAlign | Qt::AlignAbsolute),
                QFontMetrics(vf).elidedText(line.value, Qt::ElideRight, valueSlot.width()));
    end += 8;

    const int textWidth = std::max(0, r.width() - start - end);
    const QRect texts = rtl ? QRect(r.left() + end, r.top(), textWidth, r.height())
                            : QRect(r.left() + start, r.top(), textWidth, r.height());
    const QFont tf = titleFont();
    const QFont sf = subtitleFont();
    const QFontMetrics tm(tf);
    const QFontMetrics sm(sf);
    const bool hasSubtitle = !line.subtitle.isEmpty();
    const int block = tm.height() + (hasSubtitle ? 2 + sm.height() : 0);
    const int top = texts.top() + (texts.height() - block) / 2;
    const int startAlign = int(startSide(rtl) | Qt::AlignVCenter);
    p->setFont(tf);
    p->setPen(scheme().onSurface);
    p->drawText(QRect(texts.left(), top, texts.width(), tm.height()), startAlign,
                tm.elidedText(line.title, Qt::ElideRight, texts.width()));
    if (hasSubtitle) {
      p->setFont(sf);
      p->setPen(scheme().onSurfaceVariant);
      p->drawText(QRect(texts.left(), top + tm.height() + 2, texts.width(), sm.height()), startAlign,
                  sm.elidedText(line.subtitle, Qt::ElideRight, texts.width()));
    }
    if (config.dividers && index.row() + 1 < int(lines.size())) {
      const QColor base = scheme().outlineVariant.isValid() ? scheme().outlineVariant : scheme().onSurface;
      p->fillRect(QRect(full.left(), full.bottom(), full.width(), 1), alpha(base, 0.5));
    }
    p->restore();
  }

  [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    return {option.rect.width(), list_->lineHeight()};
  }

private:
  const ReportLineList* list_;
};

ReportBoundedListView::ReportBoundedListView(int maxVisibleRows, QWidget* parent)
    : QListView(parent), maxVisibleRows_(std::max(1, maxVisibleRows)) {
  setFrameShape(QFrame::NoFrame);
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::NoSelection);
  setFocusPolicy(Qt::NoFocus);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setAutoFillBackground(false);
  setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ReportBoundedListView::setLines(QAbstractItemModel* model, int rowHeight) {
  rowHeight_ = rowHeight;
  verticalScrollBar()->setSingleStep(std::max(1, rowHeight / 2));
  setModel(model);
  updateGeometry();
}

QSize ReportBoundedListView::sizeHint() const {
  const int shown = model() ? std::min(model()->rowCount(), maxVisibleRows_) : 0;
  return {QListView::sizeHint().width(), shown * rowHeight_ + 2 * frameWidth()};
}

QSize ReportBoundedListView::minimumSizeHint() const { return {0, sizeHint().height()}; }

void ReportBoundedListView::wheelEvent(QWheelEvent* event) {
  const QPoint angle = event->angleDelta();
  const QPoint pixels = event->pixelDelta();
  const int dy = pixels.y() != 0 ? pixels.y() : angle.y();
  const QScrollBar* bar = verticalScrollBar();
  const bool vertical = std::abs(angle.y()) >= std::abs(angle.x());
  // At either end the page scrolls on instead of the wheel being swallowed.
  const bool atEnd = bar->minimum() == bar->maximum() || (dy > 0 && bar->value() <= bar->minimum()) ||
                     (dy < 0 && bar->value() >= bar->maximum());
  if (vertical && atEnd) {
    event->ignore();
    return;
  }
  QListView::wheelEvent(event);
}

ReportLineList::ReportLineList(std::vector<ReportLine> lines, Config config, QWidget* parent)
    : ReportBoundedListView(config.maxVisibleRows, parent), config_(std::move(config)) {
  const int texts = QFontMetrics(titleFont()).height() + 2 + QFontMetrics(subtitleFont()).height();
  lineHeight_ = 2 * kLinePadding + std::max(int(std::ceil(config_.leadingSize)), texts) + (config_.dividers ? 1 : 0);
  model_ = new Model(std::move(lines), this);
  setMouseTracking(true);
  setItemDelegate(new Delegate(this));
  setLines(model_, lineHeight_);
  if (config_.onTap) viewport()->setCursor(Qt::PointingHandCursor);
  connect(this, &QListView::clicked, this, [this](const QModelIndex& index) { activate(index.row()); });
}

const std::vector<ReportLine>& ReportLineList::lines() const { return model_->lines(); }

void ReportLineList::activate(int row) {
  if (!config_.onTap || row < 0 || row >= int(lines().size())) return;
  // A copy: the action may rebuild the page that holds this list.
  const auto action = config_.onTap;
  const ReportLine line = lines()[std::size_t(row)];
  action(line);
}

}  // namespace quorvi
