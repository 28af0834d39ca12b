/*
 * Lays out one line of basic information: a leading tile, a label above its value and an optional
 * badge. The constructor builds the parts its data calls for and leaves the pointers of the others
 * null. The value's alignment is set explicitly, so changeEvent reapplies it through alignValue
 * when the layout direction changes.
 */
#include "features/student_detail/presentation/widgets/profile/student_basic_info_row.h"

#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/utils/text_side.h"
#include "core/widgets/icons/huge_icon.h"
#include "core/widgets/illustrations/quorvi_icon.h"
#include "features/student_detail/presentation/widgets/profile/student_detail_icon_box.h"
#include "features/student_detail/presentation/widgets/profile/student_detail_pill.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_glyph_tile.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace quorvi {

StudentBasicInfoRow::StudentBasicInfoRow(StudentBasicInfoRowData data, QWidget* parent)
    : QWidget(parent), data_(std::move(data)) {
  setObjectName(QStringLiteral("StudentBasicInfoRow"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 8, 0, 8);
  row->setSpacing(12);

  const std::optional<QuorviGlyph> glyph =
      data_.icon ? QuorviIcon::glyphForHugeIcon(*data_.icon) : std::optional<QuorviGlyph>();
  // A brand glyph wins over the plain icon. With no icon at all tile_ stays null and nothing is
  // added, so the texts start at the row's edge.
  if (glyph) tile_ = new StudentDetailGlyphTile(*glyph, kTileSize, this);
  else if (data_.icon) tile_ = new StudentDetailIconBox(*data_.icon, kTileSize, this);
  if (tile_) row->addWidget(tile_, 0, Qt::AlignVCenter);

  auto* texts = new QVBoxLayout;
  texts->setContentsMargins(0, 0, 0, 0);
  texts->setSpacing(2);
  label_ = StudentDetailText::make(shownLabel(data_.label), StudentDetailText::label(), 1, this);
  label_->setObjectName(QStringLiteral("basicInfoLabel"));
  texts->addWidget(label_);
  value_ = StudentDetailText::make(data_.value, StudentDetailText::value(), 2, this);
  value_->setObjectName(QStringLiteral("basicInfoValue"));
  // A phone number reads left to right in Arabic too; it still sits at the start.
  value_->setForceLeftToRight(data_.valueLeftToRight);
  alignValue();
  texts->addWidget(value_);
  // The stretch gives the texts the spare width, which pushes a badge to the end of the row.
  row->addLayout(texts, 1);

  if (data_.badge) {
    badge_ = new StudentDetailPill(*data_.badge, StudentDetailText::caption().font,
                                   [] { return QuorviSurfaces::field(AppTheme::current().scheme); },
                                   StudentDetailText::caption().color, nullptr, this);
    badge_->setObjectName(QStringLiteral("student-group-join-date"));
    row->addWidget(badge_, 0, Qt::AlignVCenter);
  }
}

void StudentBasicInfoRow::alignValue() {
  // The row's start side, also for a value laid out left to right.
  value_->setHorizontalAlignment(startSide(layoutDirection()));
}

void StudentBasicInfoRow::changeEvent(QEvent* event) {
  // The null check covers a direction change that arrives before the constructor has made the
  // value text.
  if (event->type() == QEvent::LayoutDirectionChange && value_) alignValue();
  QWidget::changeEvent(event);
}

// Lets callers pass form-style labels: "Grade:" becomes "Grade". Colons inside the text go too, so
// "A: B" becomes "A B". The text in data_ keeps its colon, because only the copy is changed.
QString StudentBasicInfoRow::shownLabel(const QString& label) {
  QString out = label;
  out.remove(u':');
  return out.trimmed();
}

}  // namespace quorvi
