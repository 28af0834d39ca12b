/*
 * Lays out a glyph tile, a column of texts and an optional trailing widget in one row. The parts
 * are created once in the constructor, so a changed title or subtitle is not followed here.
 */
#include "features/student_detail/presentation/widgets/shared/student_detail_section_header.h"

#include "features/student_detail/presentation/widgets/shared/student_detail_glyph_tile.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_text.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace quorvi {

StudentDetailSectionHeader::StudentDetailSectionHeader(QuorviGlyph glyph, const QString& title,
                                                       const QString& subtitle, QWidget* action, QWidget* parent)
    : QWidget(parent), action_(action) {
  setObjectName(QStringLiteral("StudentDetailSectionHeader"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  tile_ = new StudentDetailGlyphTile(glyph, kGlyphTileSize, this);
  row->addWidget(tile_, 0, Qt::AlignVCenter);

  auto* texts = new QVBoxLayout;
  texts->setContentsMargins(0, 0, 0, 0);
  texts->setSpacing(2);
  title_ = StudentDetailText::make(title, StudentDetailText::sectionTitle(), 1, this);
  title_->setObjectName(QStringLiteral("sectionTitle"));
  texts->addWidget(title_);
  // An empty subtitle creates no widget at all, which leaves subtitleText() null and the title
  // alone beside the tile.
  if (!subtitle.isEmpty()) {
    subtitle_ = StudentDetailText::make(subtitle, StudentDetailText::caption(), 2, this);
    subtitle_->setObjectName(QStringLiteral("sectionSubtitle"));
    texts->addWidget(subtitle_);
  }
  row->addLayout(texts, 1);
  // The stretch of 1 on the texts takes the spare width and pushes the action to the row's end.
  if (action != nullptr) row->addWidget(action, 0, Qt::AlignVCenter);
}

}  // namespace quorvi
