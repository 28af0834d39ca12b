/*
 * Builds the top card of a student's report from a Config: avatar, names and status badge in one
 * row, two action buttons below, all wrapped in a StudentReportCard. The constructor does all the
 * assembly, and each button takes over its own callback from the config. The badge and the buttons
 * paint themselves and look their theme colours up at each paint. The texts and busy flags are
 * read once while building, and the card has no setters for them, so showing another state means
 * building another card.
 */
#include "features/reports/presentation/widgets/student_general/student_report_header_card.h"

#include "core/widgets/icons/huge_icon.h"
#include "core/widgets/motion/circular_spinner.h"
#include "features/reports/presentation/widgets/common/report_avatar_circle.h"
#include "features/reports/presentation/widgets/common/report_widget_support.h"
#include "features/reports/presentation/widgets/student_general/student_report_components.h"
#include "features/reports/presentation/widgets/student_general/student_report_view_data.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

namespace quorvi {

using namespace Qt::StringLiterals;

namespace student_report_header_detail {

// Active in green, otherwise in the outline colour: a tinted pill with a dot.
class StatusBadge final : public QWidget {
public:
  StatusBadge(bool active, QWidget* parent) : QWidget(parent), active_(active) {
    setObjectName(u"studentStatusBadge"_s);
    const bool en = report_ui::isEnglish(this);
    label_ = active ? (en ? u"Active"_s : u"نشط"_s) : (en ? u"Inactive"_s : u"غير نشط"_s);
    auto* row = new QHBoxLayout(this);
    // The dot covers 8 to 14 on the leading side, so the 20 margin leaves 6 between it and the
    // text.
    row->setContentsMargins(20, 4, 10, 4);
    auto* t = report_ui::text(label_, 11, 700, [this] { return colour(); }, 1, this);
    t->setObjectName(u"statusLabel"_s);
    row->addWidget(t);
    // A layout does not mirror its margins in right-to-left, but paintEvent moves the dot to the
    // right, so the wide margin has to change sides with it.
    if (layoutDirection() == Qt::RightToLeft) row->setContentsMargins(10, 4, 20, 4);
  }
  // Shared by the label, the dot and the tint, so the three cannot differ. It is asked for again
  // at each use because the outline colour depends on the current scheme.
  [[nodiscard]] QColor colour() const {
    return active_ ? StudentReportViewData::kGreen : report_ui::scheme().outline;
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(report_ui::alpha(colour(), 0.12));
    // Half the height caps the radius and gives round ends: a badge 24 high gets 12, and the full
    // 20 applies from a height of 40.
    const qreal r = std::min<qreal>(20, height() / 2.0);
    p.drawRoundedRect(QRectF(rect()), r, r);
    p.setBrush(colour());
    // The dot is placed as for left-to-right and then mirrored: in a badge 80 wide it starts at 8,
    // or at 66 in right-to-left.
    const QRect dot = QStyle::visualRect(layoutDirection(), rect(), QRect(8, height() / 2 - 3, 6, 6));
    p.drawEllipse(dot);
  }

private:
  bool active_;
  QString label_;
};

// 44 high, 12 corners; a ring instead of the icon while busy.
class ActionButton final : public QAbstractButton {
public:
  ActionButton(const HugeIcon& icon, bool pdf, const QString& label, bool busy, std::function<void()> onTap,
               QWidget* parent)
      : QAbstractButton(parent), icon_(icon), pdf_(pdf), busy_(busy) {
    setText(label);
    setAccessibleName(label);
    setFixedHeight(44);
    setCursor(busy ? Qt::ArrowCursor : Qt::PointingHandCursor);
    setEnabled(!busy);
    if (busy) {
      spinner_ = new CircularSpinner(16, 2, this);
      spinner_->setColors(report_ui::scheme().primary, QColor());
    }
    // A disabled button already ignores mouse and keyboard, so the busy_ test is a second guard.
    // The onTap test is needed because calling an empty std::function throws.
    connect(this, &QAbstractButton::clicked, this, [this, onTap = std::move(onTap)] {
      if (!busy_ && onTap) onTap();
    });
  }
  [[nodiscard]] bool isBusy() const { return busy_; }

protected:
  // The ring is in no layout, so it has to be moved by hand whenever the button's size changes.
  void resizeEvent(QResizeEvent*) override { placeContent(); }
  void paintEvent(QPaintEvent*) override {
    const AppColorScheme& s = report_ui::scheme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(report_ui::alpha(s.outlineVariant, 0.7), 1));
    p.setBrush(report_ui::alpha(s.surfaceContainerHighest, 0.4));
    // The half-pixel inset puts the 1-wide outline on pixel centres; without it the outer half
    // would be cut off at the widget's edge.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    const QRect icon = iconRect();
    if (!busy_) HugeIconPainter::paint(p, QRectF(icon), icon_, pdf_ ? QColor(0xD3, 0x3A, 0x3A) : s.onSurface);
    p.setFont(labelFont());
    p.setPen(busy_ ? s.onSurfaceVariant : s.onSurface);
    p.drawText(textRect(), Qt::AlignCenter, fontMetrics().elidedText(text(), Qt::ElideRight, textRect().width()));
  }

private:
  [[nodiscard]] QFont labelFont() const { return themetext::font(&AppTextTheme::labelLarge, 13, 700)(); }
  // Icon 17, gap 8, then the label: the group that iconRect and textRect centre together.
  [[nodiscard]] int contentWidth() const { return 17 + 8 + QFontMetrics(labelFont()).horizontalAdvance(text()); }
  [[nodiscard]] QRect iconRect() const {
    // A label 75 wide makes a group of 100, so in a button 160 wide the icon starts at 30. When
    // the group does not fit, the minimum of 8 keeps the icon inside.
    const int x = std::max(8, (width() - contentWidth()) / 2);
    return QStyle::visualRect(layoutDirection(), rect(), QRect(x, (height() - 17) / 2, 17, 17));
  }
  [[nodiscard]] QRect textRect() const {
    // Must use the same start as iconRect; 25 is the icon plus the gap, so an icon at 30 puts the
    // text at 55. The width stops 8 short of the edge and stays at least 10.
    const int x = std::max(8, (width() - contentWidth()) / 2) + 25;
    return QStyle::visualRect(layoutDirection(), rect(),
                              QRect(x, 0, std::max(10, width() - x - 8), height()));
  }
  void placeContent() {
    // The centre of the 17-pixel icon box lies 8 in from its corner, so taking 8 off puts the
    // 16-pixel ring on that corner, where the icon would be.
    if (spinner_) spinner_->move(iconRect().center() - QPoint(8, 8));
  }

  // Held by reference, so the icon passed in must outlive the button; a temporary would not do.
  const HugeIcon& icon_;
  bool pdf_;
  bool busy_;
  CircularSpinner* spinner_ = nullptr;
};

}  // namespace student_report_header_detail

StudentReportHeaderCard::StudentReportHeaderCard(Config config, QWidget* parent) : QWidget(parent) {
  using namespace student_report_header_detail;
  setObjectName(u"studentReportHeaderCard"_s);
  const bool en = report_ui::isEnglish(this);
  auto* body = new QWidget();
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  auto* top = new QHBoxLayout();
  top->setSpacing(12);
  // Top alignment keeps the avatar, and the badge below, level with the name's first line however
  // tall the names column grows.
  top->addWidget(new ReportAvatarCircle(config.studentName, themetext::color(&AppColorScheme::primary), 46, body), 0, Qt::AlignTop);
  auto* names = new QVBoxLayout();
  names->setSpacing(2);
  auto* name = report_ui::text(config.studentName, 18, 800, themetext::color(&AppColorScheme::onSurface), 2, body);
  name->setObjectName(u"headerName"_s);
  names->addWidget(name);
  // An empty subtitle gets no label at all, so no spacing is left under the name.
  if (!config.subtitle.isEmpty()) {
    hasSubtitle_ = true;
    auto* sub = report_ui::text(config.subtitle, 12, 400, themetext::color(&AppColorScheme::onSurfaceVariant), 2, body);
    sub->setObjectName(u"headerSubtitle"_s);
    names->addWidget(sub);
  }
  top->addLayout(names, 1);
  top->addWidget(new StatusBadge(config.isActive, body), 0, Qt::AlignTop);
  column->addLayout(top);
  auto* actions = new QHBoxLayout();
  actions->setSpacing(10);
  // Each button has its own flag and callback, so sharing stays available while an export runs,
  // and the other way round.
  export_ = new ActionButton(HugeIcons::pdf01, true, en ? u"Export PDF"_s : u"تصدير PDF"_s, config.isExporting,
                             std::move(config.onExport), body);
  export_->setObjectName(u"exportReport"_s);
  share_ = new ActionButton(HugeIcons::share01, false, en ? u"Share report"_s : u"مشاركة التقرير"_s, config.isSharing,
                            std::move(config.onShare), body);
  share_->setObjectName(u"shareReport"_s);
  actions->addWidget(export_, 1);
  actions->addWidget(share_, 1);
  column->addLayout(actions);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(new StudentReportCard(body, -1, this));
}

}  // namespace quorvi
