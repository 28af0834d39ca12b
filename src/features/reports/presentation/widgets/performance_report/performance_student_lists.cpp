#include "features/reports/presentation/widgets/performance_report/performance_student_lists.h"

#include "core/theme/screen_scaling.h"
#include "core/utils/text_side.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "features/reports/presentation/widgets/common/report_avatar_circle.h"
#include "features/reports/presentation/widgets/common/report_widget_support.h"
#include "features/reports/presentation/widgets/performance_report/performance_colors.h"
#include "features/reports/presentation/widgets/performance_report/performance_components.h"
#include "features/reports/presentation/widgets/performance_report/performance_format.h"
#include "features/reports/presentation/widgets/performance_report/performance_section_support.h"
#include "l10n/app_localizations.h"
#include "core/widgets/buttons/app_back_button.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace quorvi {

using namespace Qt::StringLiterals;
using perf_ui::pick;
using report_ui::alpha;
using report_ui::scheme;

namespace {

constexpr int kListsPadV = 12;
constexpr int kListsNameH = 20;
constexpr int kListsLineH = 17;

QFont listsNameFont() { return themetext::roleFont(&AppTextTheme::bodyMedium, 14, 700); }
QFont listsLineFont() { return themetext::roleFont(&AppTextTheme::bodySmall, 12, 400); }
QFont listsBoldSmall() { return themetext::roleFont(&AppTextTheme::bodyMedium, 12, 700); }

struct ListsChipLook {
  MaterialIcon icon;
  QString text;
  QColor color;
};

ListsChipLook listsChipLook(double change, const PerformanceFormat& f) {
  const long long n = std::isfinite(change) ? std::llround(change) : 0;
  if (n >= 1) return {PerformanceIcons::arrowUpward, f.signedChange(change), PerformanceColors::positive()};
  if (n < 0) return {PerformanceIcons::arrowDownward, f.signedChange(change), scheme().error};
  return {PerformanceIcons::remove, f.isEnglish() ? u"No change"_s : u"دون تغيير"_s, PerformanceColors::neutral()};
}

bool listsIsRankable(const StudentPerformanceResult& r) { return r.hasEnoughData && r.overallScore.has_value(); }

}  // namespace

PerformanceStudentRowData PerformanceStudentRowData::of(const StudentPeriodPerformance& s, PerformanceStudentRowMode mode,
                                                        const std::vector<AttentionReason>& reasons,
                                                        std::optional<int> rank, const PerformanceFormat& f) {
  const bool en = f.isEnglish();
  PerformanceStudentRowData d;
  d.studentId = s.studentId;
  d.name = s.studentName;
  d.avatarLetter = ReportAvatarCircle::letterFor(s.studentName);
  d.mode = mode;
  d.rank = rank;
  if (rank) d.rankText = f.count(*rank);
  switch (mode) {
    case PerformanceStudentRowMode::score:
      d.lines.push_back({f.groupOrPrivate(s) + (en ? u" · "_s : u"، "_s) + f.lessons(s.sessionCount)});
      break;
    case PerformanceStudentRowMode::change:
      d.lines.push_back({f.groupOrPrivate(s)});
      if (s.trend) d.lines.push_back({QString(), std::pair{f.score(s.trend->previousScore), f.score(s.trend->currentScore)}});
      if (s.largestDecline) {
        d.lines.push_back({f.dimension(s.largestDecline->dimension),
                           std::pair{f.score(s.largestDecline->previousScore), f.score(s.largestDecline->currentScore)}});
      }
      break;
    case PerformanceStudentRowMode::attention:
      for (const auto& r : reasons) d.lines.push_back({f.reason(r)});
      break;
  }
  if (mode == PerformanceStudentRowMode::change) {
    d.change = s.pointChange();
  } else if (listsIsRankable(s.result)) {
    d.endScore = f.score(s.result.overallScore);
    if (mode == PerformanceStudentRowMode::score) d.change = s.pointChange();
  } else {
    d.endScore = u"—"_s;
    d.endNote = en ? u"Not enough data"_s : u"لا توجد بيانات كافية"_s;
  }
  d.spoken = (d.rankText.isEmpty() ? QString() : d.rankText + u". "_s) + d.name + u", "_s +
             (d.endScore.isEmpty() ? QString() : d.endScore);
  return d;
}

int PerformanceStudentRowData::height() const {
  return kListsPadV * 2 + kListsNameH + int(lines.size()) * kListsLineH + (lines.empty() ? 0 : 2);
}

void PerformanceStudentRowPainter::paint(QPainter& p, const QRect& rect, const PerformanceStudentRowData& d,
                                         Qt::LayoutDirection dir, bool hovered) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const auto& s = scheme();
  if (hovered) p.fillRect(rect, alpha(s.onSurface, 0.04));
  const bool rtl = dir == Qt::RightToLeft;
  const bool attention = d.mode == PerformanceStudentRowMode::attention;
  const QColor lineColor = attention ? PerformanceColors::caution() : s.onSurfaceVariant;
  // Reading-order placement: `start` grows from the start edge, `end` from the end edge.
  int start = 12;
  int end = 12;
  auto fromStart = [&](int w) {
    const QRect r = rtl ? QRect(rect.right() - start - w + 1, rect.top(), w, rect.height())
                        : QRect(rect.left() + start, rect.top(), w, rect.height());
    start += w;
    return r;
  };
  auto fromEnd = [&](int w) {
    const QRect r = rtl ? QRect(rect.left() + end, rect.top(), w, rect.height())
                        : QRect(rect.right() - end - w + 1, rect.top(), w, rect.height());
    end += w;
    return r;
  };
  const Qt::Alignment startAlign = startSide(rtl);
  const Qt::Alignment endAlign = endSide(rtl);

  if (d.rank) {
    p.setFont(listsBoldSmall());
    p.setPen(s.onSurfaceVariant);
    p.drawText(fromStart(28), Qt::AlignCenter, d.rankText);
    start += 4;
  }
  // Avatar.
  const QRect avatarSlot = fromStart(36);
  const QRectF circle(avatarSlot.left(), rect.top() + (rect.height() - 36) / 2.0, 36, 36);
  const QColor avatarColor = attention ? PerformanceColors::caution() : s.primary;
  p.setPen(Qt::NoPen);
  p.setBrush(alpha(avatarColor, 0.14));
  p.drawEllipse(circle);
  p.setPen(avatarColor);
  p.setFont(themetext::roleFont(&AppTextTheme::bodyMedium, 15, 700));
  p.drawText(circle, Qt::AlignCenter, d.avatarLetter);
  start += 12;

  // End: chevron, then the score column or the chip.
  MaterialIconPainter::paint(p, QRectF(fromEnd(20)).adjusted(0, (rect.height() - 20) / 2.0, 0, -(rect.height() - 20) / 2.0),
                             PerformanceIcons::chevronRight, alpha(s.onSurfaceVariant, 0.6), dir);
  end += 8;
  const PerformanceFormat f = PerformanceFormat(AppLocalizations::current());
  auto drawChip = [&](const QRect& area, int y) {
    if (!d.change) return;
    const ListsChipLook look = listsChipLook(*d.change, f);
    const QFont font = listsBoldSmall();
    const int tw = QFontMetrics(font).horizontalAdvance(look.text);
    const int w = tw + 16;
    const int x = rtl ? area.left() : area.right() - w + 1;
    const QRect iconRect = rtl ? QRect(x + w - 14, y + 1, 14, 14) : QRect(x, y + 1, 14, 14);
    MaterialIconPainter::paint(p, QRectF(iconRect), look.icon, look.color, dir);
    p.setFont(font);
    p.setPen(look.color);
    p.drawText(rtl ? QRect(x, y, tw, 16) : QRect(x + 16, y, tw, 16), Qt::AlignVCenter, look.text);
  };
  if (d.mode == PerformanceStudentRowMode::change) {
    const QRect area = fromEnd(80);
    drawChip(area, rect.top() + (rect.height() - 16) / 2);
  } else {
    const int w = int(ScreenScaling::instance().w(76));
    const QRect area = fromEnd(w);
    const int top = rect.top() + (rect.height() - (d.endNote.isEmpty() && !d.change ? 18 : 36)) / 2;
    p.setFont(themetext::roleFont(&AppTextTheme::bodyMedium, 15, 700));
    p.setPen(s.onSurface);
    p.drawText(QRect(area.left(), top, area.width(), 18), int(endAlign | Qt::AlignVCenter), d.endScore);
    if (!d.endNote.isEmpty()) {
      p.setFont(listsLineFont());
      p.setPen(s.onSurfaceVariant);
      p.drawText(QRect(area.left(), top + 18, area.width(), 32), int(endAlign | Qt::AlignTop) | Qt::TextWordWrap, d.endNote);
    } else {
      drawChip(area, top + 20);
    }
  }
  end += 10;

  // Middle: name and lines.
  const int midLeft = rtl ? rect.left() + end : rect.left() + start;
  const int midWidth = std::max(10, rect.width() - start - end);
  const int linesH = kListsNameH + int(d.lines.size()) * kListsLineH;
  int y = rect.top() + (rect.height() - linesH) / 2;
  p.setFont(listsNameFont());
  p.setPen(s.onSurface);
  p.drawText(QRect(midLeft, y, midWidth, kListsNameH), int(startAlign | Qt::AlignVCenter),
             QFontMetrics(listsNameFont()).elidedText(d.name, Qt::ElideRight, midWidth));
  y += kListsNameH;
  const QFontMetrics lm(listsLineFont());
  p.setFont(listsLineFont());
  for (const auto& line : d.lines) {
    p.setPen(lineColor);
    if (!line.transition) {
      p.drawText(QRect(midLeft, y, midWidth, kListsLineH), int(startAlign | Qt::AlignVCenter),
                 lm.elidedText(line.text, Qt::ElideRight, midWidth));
    } else {
      const QString head = (line.text.isEmpty() ? QString() : line.text + u": "_s) + line.transition->first;
      const int hw = lm.horizontalAdvance(head);
      const int tw = lm.horizontalAdvance(line.transition->second);
      int x = rtl ? midLeft + midWidth : midLeft;
      auto take = [&](int w) {
        const QRect r = rtl ? QRect(x - w, y, w, kListsLineH) : QRect(x, y, w, kListsLineH);
        x = rtl ? x - w : x + w;
        return r;
      };
      p.drawText(take(hw), Qt::AlignVCenter, head);
      take(3);
      MaterialIconPainter::paint(p, QRectF(take(13)), PerformanceIcons::arrowForward, lineColor, dir);
      take(3);
      p.drawText(take(tw), Qt::AlignVCenter, line.transition->second);
    }
    y += kListsLineH;
  }
  p.restore();
}

// --- row widget

PerformanceStudentRow::PerformanceStudentRow(const StudentPeriodPerformance& student, PerformanceStudentRowMode mode,
                                             std::vector<AttentionReason> reasons, std::optional<int> rank,
                                             std::function<void()> onTap, QWidget* parent)
    : QWidget(parent),
      data_(PerformanceStudentRowData::of(student, mode, reasons, rank, PerformanceFormat::of(parent))),
      onTap_(std::move(onTap)) {
  setAttribute(Qt::WA_Hover);
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(data_.spoken);
  setAccessibleDescription(u"button"_s);
  setFixedHeight(data_.height());
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize PerformanceStudentRow::sizeHint() const { return {360, data_.height()}; }

void PerformanceStudentRow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PerformanceStudentRowPainter::paint(p, rect(), data_, layoutDirection(), hovered_);
}

void PerformanceStudentRow::mousePressEvent(QMouseEvent* event) { event->accept(); }

void PerformanceStudentRow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) {
    const auto action = onTap_;
    action();
  }
}

void PerformanceStudentRow::enterEvent(QEnterEvent*) {
  hovered_ = true;
  update();
}

void PerformanceStudentRow::leaveEvent(QEvent*) {
  hovered_ = false;
  update();
}

// --- list card

namespace {

class ListsDivider final : public QWidget {
public:
  explicit ListsDivider(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QColor base = scheme().outlineVariant.isValid() ? scheme().outlineVariant : scheme().onSurface;
    p.fillRect(rect(), alpha(base, 0.4));
  }
};

}  // namespace

PerformanceListCard::PerformanceListCard(std::vector<QWidget*> children, QWidget* parent)
    : QWidget(parent), rows_(std::move(children)) {
  auto* body = new QWidget(this);
  auto* c = perf_ui::sectionColumn(body, 0);
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (i > 0) c->addWidget(new ListsDivider(body));
    rows_[i]->setParent(body);
    c->addWidget(rows_[i]);
  }
  auto* outer = perf_ui::sectionColumn(this, 0);
  outer->addWidget(new PerformanceCard(body, {}, false, QMargins(4, 4, 4, 4), this));
}

// --- short sections

PerformanceStudentListSection::PerformanceStudentListSection(QString title, QString emptyText,
                                                             std::vector<PerformanceStudentListItem> items, int limit,
                                                             PerformanceNavigatorPtr nav, QWidget* parent)
    : PerformanceStudentListSection(
          std::move(title), std::move(emptyText),
          [&] {
            // Shared by the action: the lists can hold every student of the period.
            const auto shared = std::make_shared<const std::vector<PerformanceStudentListItem>>(std::move(items));
            PerformanceStudentListSource source{.count = int(shared->size()), .first = {}, .all = {}};
            source.first.assign(shared->begin(), shared->begin() + std::min<std::ptrdiff_t>(std::ptrdiff_t(shared->size()), limit));
            source.all = [shared] { return *shared; };
            return source;
          }(),
          limit, std::move(nav), parent) {}

PerformanceStudentListSection::PerformanceStudentListSection(QString title, QString emptyText,
                                                             PerformanceStudentListSource source, int limit,
                                                             PerformanceNavigatorPtr nav, QWidget* parent)
    : QWidget(parent), emptyText_(std::move(emptyText)) {
  const PerformanceFormat f = PerformanceFormat::of(this);
  auto* column = perf_ui::sectionColumn(this);
  const int n = source.count;
  QString action;
  std::function<void()> onAction;
  if (n > limit) {
    action = (f.isEnglish() ? u"See all ("_s : u"عرض الكل ("_s) + f.count(n) + u')';
    onAction = [nav, title, all = std::move(source.all)] {
      if (nav && all) PerformanceReportNavigation::openStudentList(*nav, all(), title);
    };
  }
  header_ = new PerformanceSectionHeader(title, n, action, onAction, this);
  column->addWidget(header_);
  if (n == 0) {
    column->addWidget(new PerformanceEmptyNote(emptyText_, {}, this));
    return;
  }
  const auto& list = source.first;
  std::vector<QWidget*> rows;
  for (int i = 0; i < n && i < limit && std::size_t(i) < list.size(); ++i) {
    const auto& item = list[std::size_t(i)];
    auto* row = new PerformanceStudentRow(item.performance, item.mode.value_or(PerformanceStudentRowMode::score),
                                          item.reasons, std::nullopt, [nav, id = item.performance.studentId] {
                                            if (nav) PerformanceReportNavigation::openStudent(*nav, id);
                                          }, this);
    rows_.push_back(row);
    rows.push_back(row);
  }
  column->addWidget(new PerformanceListCard(std::move(rows), this));
}

namespace {

QString listsComparisonEmpty(const PerformanceDashboard& d, const QWidget* w, const char16_t* ar, const char16_t* en) {
  if (!d.overview.previousAverageScore) return pick(w, u"لا توجد بيانات سابقة للمقارنة", u"No previous data to compare");
  return pick(w, ar, en);
}

// The first `max` rows of one of the dashboard's lists (every row without a bound).
using ListsItemsOf = std::vector<PerformanceStudentListItem> (*)(const PerformanceDashboard&, std::size_t max);

std::vector<PerformanceStudentListItem> listsChangeItems(const std::vector<StudentPeriodPerformance>& students,
                                                         std::size_t max) {
  std::vector<PerformanceStudentListItem> out;
  out.reserve(std::min(students.size(), max));
  for (std::size_t i = 0; i < students.size() && i < max; ++i)
    out.push_back({students[i], {}, PerformanceStudentRowMode::change});
  return out;
}

std::vector<PerformanceStudentListItem> listsAttentionModeItems(const PerformanceDashboard& d, std::size_t max) {
  std::vector<PerformanceStudentListItem> out;
  out.reserve(std::min(d.attentionStudents.size(), max));
  for (std::size_t i = 0; i < d.attentionStudents.size() && i < max; ++i) {
    const auto& a = d.attentionStudents[i];
    out.push_back({a.student, a.reasons, PerformanceStudentRowMode::attention});
  }
  return out;
}

// The first `limit` rows now, the whole list when "See all" asks.
PerformanceStudentListSource listsSource(const std::shared_ptr<const PerformanceDashboard>& d, std::size_t count,
                                         int limit, ListsItemsOf of) {
  PerformanceStudentListSource source{.count = int(count), .first = of(*d, std::size_t(limit)), .all = {}};
  if (count > std::size_t(limit)) source.all = [d, of] { return of(*d, std::numeric_limits<std::size_t>::max()); };
  return source;
}

}  // namespace

PerformanceMostImprovedSection::PerformanceMostImprovedSection(const PerformanceDashboard& d,
                                                               PerformanceNavigatorPtr nav, QWidget* parent)
    : PerformanceMostImprovedSection(std::make_shared<const PerformanceDashboard>(d), std::move(nav), parent) {}

PerformanceMostImprovedSection::PerformanceMostImprovedSection(const std::shared_ptr<const PerformanceDashboard>& d,
                                                               PerformanceNavigatorPtr nav, QWidget* parent)
    : PerformanceStudentListSection(
          pick(nullptr, u"الأكثر تحسنًا", u"Most improved"),
          listsComparisonEmpty(*d, nullptr, u"لا يوجد تحسن ملحوظ مقارنةً بالفترة السابقة.",
                          u"No significant improvement compared with the previous period."),
          listsSource(d, d->mostImproved.size(), 3,
                      [](const PerformanceDashboard& s, std::size_t max) { return listsChangeItems(s.mostImproved, max); }),
          3, std::move(nav), parent) {}

PerformanceDeclineSection::PerformanceDeclineSection(const PerformanceDashboard& d, PerformanceNavigatorPtr nav,
                                                     QWidget* parent)
    : PerformanceDeclineSection(std::make_shared<const PerformanceDashboard>(d), std::move(nav), parent) {}

PerformanceDeclineSection::PerformanceDeclineSection(const std::shared_ptr<const PerformanceDashboard>& d,
                                                     PerformanceNavigatorPtr nav, QWidget* parent)
    : PerformanceStudentListSection(
          pick(nullptr, u"تراجع الأداء", u"Performance decline"),
          listsComparisonEmpty(*d, nullptr, u"لا يوجد تراجع ملحوظ مقارنةً بالفترة السابقة.",
                          u"No significant decline compared with the previous period."),
          listsSource(d, d->declined.size(), 3,
                      [](const PerformanceDashboard& s, std::size_t max) { return listsChangeItems(s.declined, max); }),
          3, std::move(nav), parent) {}

PerformanceAttentionSection::PerformanceAttentionSection(const PerformanceDashboard& d, PerformanceNavigatorPtr nav,
                                                         QWidget* parent)
    : PerformanceAttentionSection(std::make_shared<const PerformanceDashboard>(d), std::move(nav), parent) {}

PerformanceAttentionSection::PerformanceAttentionSection(const std::shared_ptr<const PerformanceDashboard>& d,
                                                         PerformanceNavigatorPtr nav, QWidget* parent)
    : PerformanceStudentListSection(pick(nullptr, u"متابعة مقترحة", u"Follow-up recommended"),
                                    pick(nullptr, u"لا يوجد طلاب يحتاجون متابعة حاليًا.",
                                         u"No students need follow-up right now."),
                                    listsSource(d, d->attentionStudents.size(), 5, listsAttentionModeItems), 5,
                                    std::move(nav), parent) {}

// --- list page

PerformanceStudentListModel::PerformanceStudentListModel(std::vector<PerformanceStudentRowData> rows,
                                                         std::optional<QString> footnote, QObject* parent)
    : QAbstractListModel(parent), rows_(std::move(rows)), footnote_(std::move(footnote)) {}

int PerformanceStudentListModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return int(rows_.size()) + (footnote_ ? 1 : 0);
}

const PerformanceStudentRowData* PerformanceStudentListModel::rowAt(int row) const {
  return row >= 0 && row < int(rows_.size()) ? &rows_[std::size_t(row)] : nullptr;
}

QVariant PerformanceStudentListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const auto* row = rowAt(index.row());
  switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return row != nullptr ? row->spoken : footnote_.value_or(QString());
    case footnoteRole: return row == nullptr;
    default: return {};
  }
}

void PerformanceStudentRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
  const auto* model = static_cast<const PerformanceStudentListModel*>(index.model());
  const QRect r = option.rect.adjusted(0, 0, 0, -1);
  const auto* row = model->rowAt(index.row());
  const Qt::LayoutDirection dir = option.direction;
  if (row != nullptr) {
    PerformanceStudentRowPainter::paint(*painter, r, *row, dir, option.state.testFlag(QStyle::State_MouseOver));
  } else {
    painter->save();
    painter->setFont(listsLineFont());
    painter->setPen(scheme().onSurfaceVariant);
    painter->drawText(r.adjusted(16, 8, -16, -8), int(startSide(dir) | Qt::AlignVCenter) | Qt::TextWordWrap,
                      *model->footnote());
    painter->restore();
  }
  // The divider under every line but the last.
  if (index.row() + 1 < model->rowCount()) {
    const QColor base = scheme().outlineVariant.isValid() ? scheme().outlineVariant : scheme().onSurface;
    painter->fillRect(QRect(option.rect.left(), option.rect.bottom(), option.rect.width(), 1), alpha(base, 0.4));
  }
}

QSize PerformanceStudentRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const auto* model = static_cast<const PerformanceStudentListModel*>(index.model());
  if (const auto* row = model->rowAt(index.row())) return {option.rect.width(), row->height() + 1};
  const QFontMetrics m(listsLineFont());
  const int w = std::max(200, option.rect.width() - 32);
  return {option.rect.width(), m.boundingRect(QRect(0, 0, w, 10000), Qt::TextWordWrap, *model->footnote()).height() + 17};
}

PerformanceStudentListPage::PerformanceStudentListPage(PerformanceStudentListArgs args, PerformanceNavigatorPtr nav,
                                                       std::function<void()> onBack, QWidget* parent)
    : QWidget(parent), title_(args.title), navigator_(std::move(nav)), onBack_(std::move(onBack)) {
  const PerformanceFormat f = PerformanceFormat::of(this);
  std::vector<PerformanceStudentRowData> rows;
  rows.reserve(args.items.size());
  for (std::size_t i = 0; i < args.items.size(); ++i) {
    const auto& item = args.items[i];
    const auto mode = item.mode.value_or(item.reasons.empty() ? PerformanceStudentRowMode::score
                                                              : PerformanceStudentRowMode::attention);
    std::optional<int> rank;
    if (args.ranked && listsIsRankable(item.performance.result)) rank = int(i) + 1;
    rows.push_back(PerformanceStudentRowData::of(item.performance, mode, item.reasons, rank, f));
  }
  model_ = new PerformanceStudentListModel(std::move(rows), args.footnote, this);

  setAutoFillBackground(true);
  auto* column = perf_ui::sectionColumn(this, 0);
  auto* bar = new QWidget(this);
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(8, 8, 16, 8);
  barRow->setSpacing(8);
  auto* back = new AppBackButton([this] {
    if (onBack_) onBack_();
  }, bar, 24);
  barRow->addWidget(back);
  barRow->addWidget(report_ui::text(title_, 18, 700, themetext::color(&AppColorScheme::onSurface), 1, bar), 1);
  column->addWidget(bar);

  view_ = new QListView(this);
  view_->setFrameShape(QFrame::NoFrame);
  view_->setUniformItemSizes(false);
  view_->setMouseTracking(true);
  view_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  view_->setSelectionMode(QAbstractItemView::NoSelection);
  view_->setItemDelegate(new PerformanceStudentRowDelegate(view_));
  view_->setModel(model_);
  view_->setStyleSheet(u"QListView{background:transparent;}"_s);
  view_->viewport()->setAutoFillBackground(false);
  connect(view_, &QListView::clicked, this, [this](const QModelIndex& index) { activateRow(index.row()); });
  column->addWidget(view_, 1);
}

void PerformanceStudentListPage::activateRow(int row) {
  const auto* data = model_->rowAt(row);
  if (data != nullptr && navigator_) PerformanceReportNavigation::openStudent(*navigator_, data->studentId);
}

void PerformanceStudentListPage::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape || (event->key() == Qt::Key_Left && event->modifiers() & Qt::AltModifier)) {
    if (onBack_) onBack_();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace quorvi
