/*
 * Builds five fixed rows once, in the constructor, from texts the host has already worked out.
 * Each row goes through `buildDetailRow`, which also stores its label and its value text or chips
 * in the members that the accessors read. Nothing is updated later: new figures need a new widget.
 */
#include "features/student_detail/presentation/widgets/profile/student_financial_status_rows.h"

#include "core/theme/app_semantic_colors.h"
#include "core/theme/app_theme.h"
#include "core/widgets/filters/kit_icon.h"
#include "core/widgets/forms/kit_flow_layout.h"
#include "core/widgets/icons/huge_icon.h"
#include "features/student_detail/presentation/widgets/profile/student_detail_icon_box.h"
#include "features/student_detail/presentation/widgets/profile/student_detail_pill.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_text.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace quorvi {

namespace {
constexpr int kStatusRowTile = 30;

KitIcon statusRowIcon(StudentFinancialStatusRows::Line line) {
  switch (line) {
    case StudentFinancialStatusRows::groups: return HugeIcons::userGroup;
    case StudentFinancialStatusRows::attendance: return HugeIcons::calendar01;
    case StudentFinancialStatusRows::finance: return HugeIcons::receiptDollar;
    case StudentFinancialStatusRows::totalPaid: return HugeIcons::money01;
    case StudentFinancialStatusRows::absences: return KitLine::cross;
  }
  // With no `default` above, a compiler can warn when a new line has no icon; this return covers
  // values outside the enum.
  return {};
}
}  // namespace

StudentFinancialStatusRows::StudentFinancialStatusRows(StudentFinancialStatusLines lines, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("StudentFinancialStatusRows"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  // An invalid QColor becomes nullopt, which leaves the text in the colour of its style.
  const auto colour = [](const QColor& c) { return c.isValid() ? std::optional<QColor>(c) : std::nullopt; };
  column->addWidget(buildDetailRow(groups, lines.groupLabel, lines.groupValue, std::nullopt, true));
  column->addWidget(buildDetailRow(attendance, lines.attendanceLabel, lines.attendanceValue,
                                   colour(lines.attendanceColor)));
  column->addWidget(buildDetailRow(finance, lines.financeLabel, lines.financeValue, colour(lines.financeColor)));
  column->addWidget(buildDetailRow(totalPaid, lines.totalPaidLabel, lines.totalPaidValue));
  column->addWidget(buildDetailRow(absences, lines.absencesLabel, lines.absencesValue, colour(lines.absencesColor)));
}

// Splits at the Arabic comma followed by a blank, so a comma without the blank stays inside its
// piece. "A، B" gives two chips; an empty value still gives one piece, an empty string.
QStringList StudentFinancialStatusRows::groupChipTexts(const QString& value) {
  QStringList out;
  for (const QString& piece : value.split(QStringLiteral("، "))) out << piece.trimmed();
  return out;
}

// Null for `groups`, whose row returns before a value text is stored.
StyledText* StudentFinancialStatusRows::valueText(Line line) const { return values_[line]; }
StyledText* StudentFinancialStatusRows::labelText(Line line) const { return labels_[line]; }

// Builds one row and records its parts as a side effect. `line` is the index into `labels_` and
// `values_`, so the arrays must keep at least as many slots as `Line` has entries.
QWidget* StudentFinancialStatusRows::buildDetailRow(Line line, const QString& label, const QString& value,
                                                    std::optional<QColor> customValueColor, bool isGroupRow) {
  auto* rowWidget = new QWidget(this);
  rowWidget->setObjectName(QStringLiteral("statusRow%1").arg(int(line)));
  auto* row = new QHBoxLayout(rowWidget);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);
  // Aligned to the top so the tile stays beside the first line when the chips wrap.
  row->addWidget(new StudentDetailIconBox(statusRowIcon(line), kStatusRowTile, rowWidget), 0, Qt::AlignTop);

  StyledText* labelText = StudentDetailText::make(label, StudentDetailText::label(), 1, rowWidget);
  labelText->setColorFn([] { return AppSemanticColors::of(AppTheme::current().scheme).secondaryLabel; });
  labelText->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  labels_[line] = labelText;
  row->addWidget(labelText, 0, Qt::AlignVCenter);

  if (isGroupRow) {
    auto* chipsBox = new QWidget(rowWidget);
    chipsBox->setObjectName(QStringLiteral("statusGroupChips"));
    auto* flow = new KitFlowLayout(6, 6, chipsBox);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const QString& text : groupChipTexts(value)) {
      // The colours are passed as functions, so the chips ask the theme again at each paint.
      auto* chip = new StudentDetailPill(
          text, StudentDetailText::caption().font,
          [] { return AppColorScheme::withOpacity(AppTheme::current().scheme.primary, 0.12); },
          [] { return AppTheme::current().scheme.primary; }, nullptr, chipsBox);
      flow->addWidget(chip);
      chips_ << chip;
    }
    // The chips stand at the end of the line.
    row->addStretch(1);
    row->addWidget(chipsBox, 0, Qt::AlignVCenter);
    return rowWidget;
  }

  StyledText* valueText = StudentDetailText::make(value, StudentDetailText::value(), 2, rowWidget);
  valueText->setHorizontalAlignment(Qt::AlignTrailing);
  // A given colour is captured by value and stays the same until the rows are built again, unlike
  // the label's, which is read from the theme.
  if (customValueColor) {
    const QColor c = *customValueColor;
    valueText->setColorFn([c] { return c; });
  }
  values_[line] = valueText;
  row->addWidget(valueText, 1, Qt::AlignVCenter);
  return rowWidget;
}

}  // namespace quorvi
