/*
 * Opens report lists in a bottom sheet and draws their rows without a widget for each.
 * showStudentReportSheet puts whatever its builder returns under a handle, title and close button;
 * studentReportRowsView makes a list view that suits such a builder. While painting, the view
 * calls the delegate, which asks the model's contentAt for the row, and the model makes that
 * content on the first request and keeps it in made_. Rows that are not asked for cost no text
 * work, so a long list opens quickly.
 */
#include "features/reports/presentation/widgets/student_general/student_report_sheets.h"

#include "core/utils/text_side.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/icons/huge_icon.h"
#include "core/widgets/icons/material_icon.h"
#include "features/reports/presentation/widgets/common/report_widget_support.h"
#include "features/reports/presentation/widgets/student_general/student_academic_performance_card.h"

#include <QHBoxLayout>
#include <QListView>
#include <QPainter>
#include <QStyle>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace quorvi {

using namespace Qt::StringLiterals;

namespace student_report_sheets_detail {

// The sheet's surface with 20 rounded top corners and the drag handle.
class SheetFrame final : public QWidget {
public:
  explicit SheetFrame(QWidget* parent = nullptr) : QWidget(parent) { setObjectName(u"studentReportSheet"_s); }

protected:
  void paintEvent(QPaintEvent*) override {
    const AppColorScheme& s = report_ui::scheme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    const QRectF r(rect());
    const qreal radius = 20;
    // The path rounds the two top corners with curves and runs straight down to the bottom, which
    // a rounded rectangle cannot do.
    path.moveTo(r.left(), r.bottom());
    path.lineTo(r.left(), r.top() + radius);
    path.quadTo(r.topLeft(), QPointF(r.left() + radius, r.top()));
    path.lineTo(r.right() - radius, r.top());
    path.quadTo(r.topRight(), QPointF(r.right(), r.top() + radius));
    path.lineTo(r.right(), r.bottom());
    path.closeSubpath();
    p.fillPath(path, s.surface);
    p.setPen(Qt::NoPen);
    p.setBrush(s.outlineVariant);
    // The handle is 40 by 4, centred: in a sheet 400 wide it spans 180 to 220. It ends at 14,
    // above the column's top margin of 22.
    p.drawRoundedRect(QRectF(width() / 2.0 - 20, 10, 40, 4), 2, 2);
  }
};

// A one-pixel line that reads its colour at each paint, so it follows the current scheme.
class Divider final : public QWidget {
public:
  explicit Divider(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), report_ui::alpha(report_ui::scheme().outlineVariant, 0.5));
  }
};

}  // namespace student_report_sheets_detail

// The whole frame, content included, is built first and then handed to AppBottomSheet::show, whose
// result is returned. The frame has no parent until then.
AppBottomSheet* showStudentReportSheet(const StudentReportSheetBuilder& builder, QWidget* context, const QString& title) {
  using namespace student_report_sheets_detail;
  auto* frame = new SheetFrame();
  auto* column = new QVBoxLayout(frame);
  column->setContentsMargins(0, 22, 0, 0);
  column->setSpacing(0);
  auto* top = new QHBoxLayout();
  top->setContentsMargins(16, 4, 8, 8);
  auto* heading = report_ui::text(title, 17, 700, themetext::color(&AppColorScheme::onSurface), 1, frame);
  heading->setObjectName(u"sheetTitle"_s);
  top->addWidget(heading, 1);
  auto* close = new QToolButton(frame);
  close->setObjectName(u"sheetClose"_s);
  close->setAutoRaise(true);
  close->setCursor(Qt::PointingHandCursor);
  close->setText(u"✕"_s);
  close->setAccessibleName(report_ui::isEnglish(frame) ? u"Close"_s : u"إغلاق"_s);
  close->setFixedSize(36, 36);
  // The sheet does not exist yet at this point, so the handler looks it up from the frame when
  // clicked. Having the frame as context ends the connection along with it.
  QObject::connect(close, &QToolButton::clicked, frame, [frame] { AppBottomSheet::closeEnclosing(frame); });
  top->addWidget(close);
  column->addLayout(top);
  column->addWidget(new Divider(frame));
  auto* holder = new QWidget(frame);
  auto* inner = new QVBoxLayout(holder);
  // The content's own padding: 16 across, 12 down.
  inner->setContentsMargins(16, 12, 16, 12);
  // An empty builder, or one that returns null, leaves the padded area blank and the sheet still
  // opens with its title. The stretch of 1 gives the content all the height left.
  if (builder) {
    if (QWidget* content = builder(holder)) inner->addWidget(content, 1);
  }
  column->addWidget(holder, 1);
  AppBottomSheet::Options options;
  options.maxHeightFactor = 0.75;
  options.fillHeight = true;
  // SheetFrame paints its own surface and leaves the area outside its curves unpainted; an opaque
  // background behind it would show there as square corners.
  options.transparentBackground = true;
  return AppBottomSheet::show(context, frame, options);
}

// made_ takes its size from rows_, not from the moved-from parameter. That relies on rows_ being
// declared before made_, since members are initialised in declaration order.
StudentReportRowsModel::StudentReportRowsModel(Kind kind, std::vector<SessionData> rows,
                                               QMap<QString, QString> groupNames, const QWidget* context,
                                               QObject* parent)
    : QAbstractListModel(parent),
      kind_(kind),
      rows_(std::move(rows)),
      groupNames_(std::move(groupNames)),
      context_(context),
      made_(rows_.size()) {}

int StudentReportRowsModel::rowCount(const QModelIndex& parent) const {
  // The list is flat, so a valid parent, meaning a row, has no children.
  return parent.isValid() ? 0 : int(rows_.size());
}

// The row must lie within 0 to rowCount - 1; it is not checked here. The returned reference holds
// for the model's lifetime, because made_ is not resized after construction.
const StudentReportRowContent& StudentReportRowsModel::contentAt(int row) const {
  // made_ is mutable so that a const call from painting can fill the slot. Once filled, a slot is
  // not made again.
  auto& slot = made_[std::size_t(row)];
  if (!slot) {
    const SessionData& session = rows_[std::size_t(row)];
    slot = kind_ == Kind::attendance ? StudentAttendanceSessionRow::content(session, groupNames_, context_)
                                     : StudentHomeworkRow::content(session, groupNames_, context_);
  }
  return *slot;
}

// Gives 3 when rows 0, 1 and 5 have been asked for and no others, whether by painting or through
// data.
int StudentReportRowsModel::madeCount() const {
  int n = 0;
  for (const auto& slot : made_) n += slot.has_value();
  return n;
}

QVariant StudentReportRowsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(rows_.size())) return {};
  // The delegate paints from contentAt and does not use this text; it serves screen readers and
  // other callers. Asking for it fills the row's slot as well.
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
    const StudentReportRowContent& c = contentAt(index.row());
    return QStringList{c.title, c.subtitle, c.pillLabel}.join(u" — "_s);
  }
  return {};
}

StudentReportRowDelegate::StudentReportRowDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

// The height is the same for each row and the index is ignored, so laying out the list makes no
// row content.
QSize StudentReportRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  return {option.rect.width(), kRowHeight};
}

void StudentReportRowDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // Works on the rows model itself: an index from a proxy model gives null here and nothing is
  // drawn.
  const auto* model = qobject_cast<const StudentReportRowsModel*>(index.model());
  if (!model) return;
  const StudentReportRowContent& c = model->contentAt(index.row());
  const AppColorScheme& s = report_ui::scheme();
  const Qt::LayoutDirection dir = option.direction;
  const QRect r = option.rect;
  // The view paints its rows with a shared painter, so the font, pen, brush and hint set here must
  // be undone at the end.
  p->save();
  p->setRenderHint(QPainter::Antialiasing);
  // The pill at the row's end.
  const QFont pillFont = themetext::font(&AppTextTheme::labelSmall, 11, 700)();
  const QFontMetrics pm(pillFont);
  // Padding 8, icon 12, gap 4, text, padding 8: a label 40 wide makes a pill of 72.
  const int pillW = pm.horizontalAdvance(c.pillLabel) + 8 + 12 + 4 + 8;
  const int pillH = pm.height() + 6;
  // All parts are laid out left-to-right from the row's own origin, then mirrored by visualRect
  // and moved to the row's place. In a row 300 wide a pill of 72 starts at 228, or at 0 in
  // right-to-left.
  const QRect pillLogical(r.width() - pillW, (r.height() - pillH) / 2, pillW, pillH);
  const QRect local(0, 0, r.width(), r.height());
  const QRect pill = QStyle::visualRect(dir, local, pillLogical).translated(r.topLeft());
  p->setPen(Qt::NoPen);
  p->setBrush(report_ui::alpha(c.pillColor, 0.12));
  p->drawRoundedRect(QRectF(pill), pillH / 2.0, pillH / 2.0);
  const QRect iconLogical(pillLogical.left() + 8, pillLogical.top() + (pillH - 12) / 2, 12, 12);
  // Without an icon its space stays empty, and the label keeps its place.
  if (c.pillIcon)
    HugeIconPainter::paint(*p, QRectF(QStyle::visualRect(dir, local, iconLogical).translated(r.topLeft())),
                           *c.pillIcon, c.pillColor);
  // right() is the last pixel inside the icon, so adding 5 leaves a gap of 4: an icon from 236 to
  // 247 puts the text at 252.
  const QRect pillText = QStyle::visualRect(
      dir, local, QRect(iconLogical.right() + 5, pillLogical.top(), pm.horizontalAdvance(c.pillLabel) + 2, pillH));
  p->setFont(pillFont);
  p->setPen(c.pillColor);
  p->drawText(pillText.translated(r.topLeft()), Qt::AlignCenter, c.pillLabel);
  // Title over subtitle, filling the rest.
  const int textW = std::max(10, r.width() - pillW - 8);
  const QFont titleFont = themetext::font(&AppTextTheme::bodyMedium, 13, 700)();
  const QFont subFont = themetext::font(&AppTextTheme::labelSmall, 11, 400)();
  const QFontMetrics tm(titleFont);
  const QFontMetrics sm(subFont);
  // The gap and the subtitle count only when there is one, so a lone title is centred. With line
  // heights of 18 and 15 the block is 35 and starts at 10 in a row of 56; the title alone starts
  // at 19.
  const int total = tm.height() + (c.subtitle.isEmpty() ? 0 : 2 + sm.height());
  const int y = (r.height() - total) / 2;
  const int align = Qt::AlignVCenter | startSide(dir);
  p->setFont(titleFont);
  p->setPen(s.onSurface);
  p->drawText(QStyle::visualRect(dir, local, QRect(0, y, textW, tm.height())).translated(r.topLeft()), align,
              tm.elidedText(c.title, Qt::ElideRight, textW));
  if (!c.subtitle.isEmpty()) {
    p->setFont(subFont);
    p->setPen(s.onSurfaceVariant);
    p->drawText(QStyle::visualRect(dir, local, QRect(0, y + tm.height() + 2, textW, sm.height())).translated(r.topLeft()),
                align, sm.elidedText(c.subtitle, Qt::ElideRight, textW));
  }
  p->restore();
}

QListView* studentReportRowsView(StudentReportRowsModel::Kind kind, std::vector<SessionData> rows,
                                 QMap<QString, QString> groupNames, QWidget* parent) {
  auto* view = new QListView(parent);
  view->setObjectName(kind == StudentReportRowsModel::Kind::attendance ? u"allSessionsList"_s : u"allHomeworkList"_s);
  view->setFrameShape(QFrame::NoFrame);
  // Holds because sizeHint returns one height for all rows; the view can then measure a single row
  // instead of each one.
  view->setUniformItemSizes(true);
  view->setSelectionMode(QAbstractItemView::NoSelection);
  view->setFocusPolicy(Qt::NoFocus);
  view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  // The viewport and the style sheet both leave the background out, so the sheet's surface shows
  // behind the rows.
  view->viewport()->setAutoFillBackground(false);
  view->setStyleSheet(u"QListView { background: transparent; }"_s);
  // A view does not own its model or delegate, so both get the view as parent and are deleted with
  // it. The view is also the context the row content is made with.
  view->setModel(new StudentReportRowsModel(kind, std::move(rows), std::move(groupNames), view, view));
  view->setItemDelegate(new StudentReportRowDelegate(view));
  return view;
}

}  // namespace quorvi
