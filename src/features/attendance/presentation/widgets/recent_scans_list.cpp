/*
 * Shows either a centred "Ready to scan" line or a heading with a few rows of icon, name and time.
 * Each setScans() call empties the column and builds it again, setting names_ and ready_ in the
 * same pass so that the getters match what is on screen. Texts use the language in force at that
 * call, while the icons look up their colour when they paint.
 */
#include "features/attendance/presentation/widgets/recent_scans_list.h"

#include "core/theme/app_theme.h"
#include "core/utils/app_date_formatter.h"
#include "core/widgets/icons/material_icon.h"
#include "features/attendance/presentation/widgets/attendance_badges.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// A small painted Material icon, optionally on a rounded tile, in a colour
// role of the current scheme picked when it paints.
class RecentScansIcon final : public QWidget {
public:
  RecentScansIcon(MaterialIcon icon, QColor AppColorScheme::*role, int size, bool tile, QWidget* parent)
      : QWidget(parent), icon_(icon), role_(role), tile_(tile) {
    setFixedSize(size, size);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor color = AppTheme::current().scheme.*role_;
    QRectF r = rect();
    // The tile is the icon's own colour at 14 % opacity, and the glyph is inset by 6 on each side:
    // a 32 pixel tile leaves 20 for the glyph. Without a tile the glyph fills the widget.
    if (tile_) {
      QColor fill = color;
      fill.setAlphaF(0.14);
      p.setPen(Qt::NoPen);
      p.setBrush(fill);
      p.drawRoundedRect(r, 8, 8);
      r = r.adjusted(6, 6, -6, -6);
    }
    MaterialIconPainter::paint(p, r, icon_, color, layoutDirection());
  }

private:
  MaterialIcon icon_;
  QColor AppColorScheme::*role_;
  bool tile_;
};

}  // namespace

RecentScansList::RecentScansList(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("RecentScansList"));
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 8, 0, 8);
  column_->setSpacing(8);
  // Starts in the ready state; column_ must exist by now because setScans() fills it.
  setScans({});
}

void RecentScansList::setScans(const std::vector<RecentScanRow>& scans) {
  clearAttendanceLayout(column_);
  // Cleared before the branch, since the ready case returns early and must leave no names behind.
  names_.clear();
  const AppLocalizations& l10n = AppLocalizations::of(this);
  ready_ = scans.empty();
  if (ready_) {
    auto* line = new QWidget(this);
    line->setObjectName(QStringLiteral("RecentScansReady"));
    const QString text = l10n.pick(u"جاهز للمسح", u"Ready to scan");
    line->setAccessibleName(text);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    row->addWidget(new RecentScansIcon(MaterialIcon{0xe3b4}, &AppColorScheme::primary, 22, false, line));  // center_focus_strong
    row->addWidget(attendanceLabel(text, 14, true, &AppColorScheme::onSurfaceVariant, line));
    row->addStretch(1);
    column_->addWidget(line);
    return;
  }
  column_->addWidget(attendanceLabel(l10n.pick(u"آخر تسجيلات اليوم", u"Recent check-ins today"), 15, true,
                                     &AppColorScheme::onSurface, this));
  const QString lang = l10n.localeName();
  // Stops at the shorter of the list and kShown: five scans give rows 0 to 2, two scans give both.
  for (size_t i = 0; i < scans.size() && i < size_t(kShown); ++i) {
    auto* entry = new QWidget(this);
    auto* row = new QHBoxLayout(entry);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(new RecentScansIcon(MaterialIcon{0xe86c}, &AppColorScheme::primary, 32, true, entry));
    auto* name = attendanceLabel(QString(), 14, true, &AppColorScheme::onSurface, entry);
    name->setObjectName(QStringLiteral("RecentScanName"));
    name->setMinimumWidth(40);
    // Ignored makes the layout disregard the text's width, so a long name cannot widen the list;
    // the stretch gives the label the spare room and 40 stays its minimum.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The label was created empty so that its own font could measure the name. The cut is at a
    // fixed 320 pixels, as the row has not been laid out yet; the tooltip and names_ keep the full
    // name.
    name->setText(name->fontMetrics().elidedText(scans[i].studentName, Qt::ElideRight, 320));
    name->setToolTip(scans[i].studentName);
    row->addWidget(name, 1);
    row->addWidget(attendanceLabel(AppDateFormatter::time(lang, scans[i].scannedAt), 13, false, &AppColorScheme::onSurfaceVariant,
                                   entry));
    column_->addWidget(entry);
    names_.append(scans[i].studentName);
  }
}

QStringList RecentScansList::shownNames() const { return names_; }

}  // namespace quorvi
