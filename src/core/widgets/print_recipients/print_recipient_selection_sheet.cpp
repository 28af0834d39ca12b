/*
 * Lists labels with check boxes, all ticked at first, and reports which positions the user keeps.
 * A click on a row only asks the cubit to toggle that position; the new state comes back through
 * the listener to render, which sets the count line, the continue button and the tick of every
 * row. Rows do not tick themselves, so what is shown always follows the cubit. Continue closes the
 * enclosing bottom sheet with a list of positions, which showSheet hands on as a set, or as
 * nullopt when the sheet ends without a result.
 */
#include "core/widgets/print_recipients/print_recipient_selection_sheet.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_properties.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"  // app_bottom_sheet.h needs it complete
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/filters/kit_geometry.h"
#include "core/widgets/filters/kit_icon.h"
#include "core/widgets/print_recipients/print_recipient_selection_cubit.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace quorvi {

// ---------------------------------------------------------------------------
// PrintRecipientRow

PrintRecipientRow::PrintRecipientRow(const QString& label, QWidget* parent) : QAbstractButton(parent) {
  setText(label);
  setAccessibleName(label);
  // Checkable so that render can set the tick. A click does not change it, since nextCheckState is
  // overridden to do nothing; it only emits `clicked`.
  setCheckable(true);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setFixedHeight(kHeight);
}

QSize PrintRecipientRow::sizeHint() const { return {240, kHeight}; }

void PrintRecipientRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const AppTheme& theme = AppTheme::current();
  const AppColorScheme& s = theme.scheme;
  if (isDown() || underMouse() || hasFocus()) {
    painter.fillRect(rect(), AppColorScheme::withOpacity(s.onSurface, isDown() ? 0.10 : 0.05));
  }
  // No inner insets: the label starts at the start edge, the box sits at
  // the end inside the usual 48 px target.
  const double boxArea = 48;
  // In a row 300 wide and 56 high, without mirroring, the target spans x 252 to 300, and the 18 px
  // box centred in it spans x 267 to 285 and y 19 to 37.
  const QRectF target = kitVisualRect(*this, QRectF(width() - boxArea, 0, boxArea, height()));
  const QRectF box(target.center().x() - kBoxSize / 2.0, target.center().y() - kBoxSize / 2.0, kBoxSize, kBoxSize);
  const AppCheckBoxTheme& cb = theme.checkBox;
  if (isChecked()) {
    painter.setPen(Qt::NoPen);
    // Each theme value has a fallback for when it is unset: an invalid colour gives way to the
    // scheme's, and a radius of 0 becomes 2. A larger radius is capped, so 8 is drawn as 4.
    painter.setBrush(cb.selectedFill.isValid() ? cb.selectedFill : s.primary);
    painter.drawRoundedRect(box, cb.radius > 0 ? qMin(cb.radius, 4.0) : 2, cb.radius > 0 ? qMin(cb.radius, 4.0) : 2);
    KitIcon(KitLine::check).paint(painter, box, kBoxSize * 0.85, cb.checkMark.isValid() ? cb.checkMark : s.onPrimary);
  } else {
    const double w = cb.border.width > 0 ? cb.border.width : 2;
    painter.setPen(QPen(cb.border.color.isValid() ? cb.border.color : s.outline, w));
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so the outline is drawn half a pen width further in; with a
    // width of 2 the path is 16 px wide and the stroke stays inside the 18 px box.
    const QRectF inner = box.adjusted(w / 2, w / 2, -w / 2, -w / 2);
    painter.drawRoundedRect(inner, 2, 2);
  }
  // The font has to be set before the text is measured below, because the painter's metrics follow
  // its current font.
  painter.setFont(theme.listTile.title.font());
  painter.setPen(s.onSurface);
  // Leaves a gap of 8 px before the box area: a row 300 wide gives the label 244. Longer text is
  // elided to that width, since drawText does not shorten it.
  const QRectF textBox = kitVisualRect(*this, QRectF(0, 0, width() - boxArea - 8, height()));
  const QString shown = painter.fontMetrics().elidedText(text(), Qt::ElideRight, int(textBox.width()));
  painter.drawText(textBox,
                   int(QStyle::visualAlignment(layoutDirection(), Qt::AlignLeading) | Qt::AlignVCenter |
                       Qt::TextSingleLine),
                   shown);
}

// ---------------------------------------------------------------------------
// PrintRecipientSelectionSheet

QString PrintRecipientSelectionSheet::countLine(int ticked, int total) {
  // Plain digits in both languages.
  if (AppLocalizations::current().isEnglish()) {
    return QStringLiteral("%1 selected · %2 students").arg(ticked).arg(total);
  }
  return QStringLiteral("تم تحديد %1 من %2 طالبًا").arg(ticked).arg(total);
}

QString PrintRecipientSelectionSheet::continueLabel(int ticked) {
  if (AppLocalizations::current().isEnglish()) return QStringLiteral("Continue with %1 students").arg(ticked);
  return QStringLiteral("متابعة مع %1 طلاب").arg(ticked);
}

// The count is read from `labels_`, as the parameter has been moved from by then. This relies on
// `labels_` being declared before `cubit_`.
PrintRecipientSelectionSheet::PrintRecipientSelectionSheet(QStringList labels, QWidget* parent)
    : QWidget(parent),
      labels_(std::move(labels)),
      cubit_(std::make_unique<PrintRecipientSelectionCubit>(int(labels_.size()))) {
  setObjectName(QStringLiteral("print-recipient-sheet"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 0, 24, 16);
  column->setSpacing(8);
  title_ = new QLabel(this);
  title_->setObjectName(QStringLiteral("print-recipient-title"));
  title_->setProperty(themeprop::kTextRole, "titleLarge");
  column->addWidget(title_);
  count_ = new QLabel(this);
  count_->setObjectName(QStringLiteral("print-recipient-count"));
  count_->setProperty(themeprop::kTextRole, "bodyMedium");
  column->addWidget(count_);
  selectAll_ = new QPushButton(this);
  selectAll_->setObjectName(QStringLiteral("print-recipient-select-all"));
  selectAll_->setProperty(themeprop::kButtonStyle, themeprop::button::kText);
  // In a dialog, a focused auto-default button would take Enter away from the continue button.
  selectAll_->setAutoDefault(false);
  column->addWidget(selectAll_, 0, Qt::AlignLeading);

  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  scroll->viewport()->setAutoFillBackground(false);
  auto* list = new QWidget;
  list->setAutoFillBackground(false);
  auto* rows = new QVBoxLayout(list);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  for (int i = 0; i < labels_.size(); ++i) {
    auto* row = new PrintRecipientRow(labels_[i], list);
    row->setObjectName(QStringLiteral("print-recipient-row-%1").arg(i));
    // The index is captured by value; it is the one key shared by the labels, `rows_`, the cubit's
    // set and the result.
    connect(row, &QAbstractButton::clicked, this, [this, i] { cubit_->toggle(i); });
    rows->addWidget(row);
    rows_.append(row);
  }
  // Takes up the spare height, so a short list stays at the top.
  rows->addStretch(1);
  scroll->setWidget(list);
  // setWidget turns the background on; the scroll area stays see-through.
  list->setAutoFillBackground(false);
  column->addWidget(scroll, 1);

  continue_ = new QPushButton(this);
  continue_->setObjectName(QStringLiteral("print-recipient-continue"));
  continue_->setProperty(themeprop::kButtonStyle, themeprop::button::kFilled);
  continue_->setDefault(true);
  column->addWidget(continue_);

  connect(selectAll_, &QPushButton::clicked, this, [this] { cubit_->selectAvailable(); });
  connect(continue_, &QPushButton::clicked, this, [this] {
    const std::set<int>& ticked = cubit_->state();
    // A std::set iterates in ascending order, so positions ticked as 4, 0, 2 are returned as 0, 2,
    // 4.
    AppBottomSheet::closeEnclosing(this, QVariant::fromValue(QList<int>(ticked.begin(), ticked.end())));
  });
  cubit_->listen(this, [this](const std::set<int>&) { render(); });
  // Fills in all texts and ticks for the first time, so the view does not depend on the listener
  // being called on subscription. The rows and buttons must exist by now.
  retranslate();
}

// Closes the cubit while it and the widgets that render touches still exist; members and child
// widgets are destroyed only after this body.
PrintRecipientSelectionSheet::~PrintRecipientSelectionSheet() { cubit_->close(); }

QString PrintRecipientSelectionSheet::countText() const { return count_->text(); }

void PrintRecipientSelectionSheet::retranslate() {
  const AppLocalizations& l = AppLocalizations::current();
  title_->setText(l.pick(u"اختر الطلاب للطباعة", u"Choose students for output"));
  selectAll_->setText(l.pick(u"تحديد الكل", u"Select all"));
  render();
}

void PrintRecipientSelectionSheet::render() {
  const int ticked = cubit_->tickedCount();
  count_->setText(countLine(ticked, cubit_->recipientCount()));
  continue_->setText(continueLabel(ticked));
  // With nothing ticked the button is disabled, so Continue cannot return an empty list.
  continue_->setEnabled(ticked > 0);
  // setChecked emits `toggled` but not `clicked`, so updating the rows here does not call back
  // into the cubit.
  for (int i = 0; i < rows_.size(); ++i) rows_[i]->setChecked(cubit_->isTicked(i));
}

QSize PrintRecipientSelectionSheet::sizeHint() const { return {480, 480}; }

void PrintRecipientSelectionSheet::changeEvent(QEvent* event) {
  // render runs as part of this, so the count and the continue label change language too; the row
  // labels stay as the caller gave them.
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

namespace print_recipients_detail {

AppBottomSheet* showSheet(QWidget* context, const QStringList& labels,
                          std::function<void(std::optional<std::set<int>>)> done) {
  auto* content = new PrintRecipientSelectionSheet(labels);
  AppBottomSheet::Options options;
  options.showDragHandle = true;
  // The sheet sets its own height, 80 % of the window, past the default.
  options.maxHeightFactor = PrintRecipientSelectionSheet::kHeightFactor;
  options.fillHeight = true;
  AppBottomSheet* sheet = AppBottomSheet::show(context, content, options);
  // With the sheet as context, the connection and the captured `done` go away together with it.
  QObject::connect(sheet, &AppBottomSheet::finished, sheet, [done = std::move(done)](const QVariant& result) {
    if (!done) return;
    // An invalid result means the sheet was dismissed, which the caller can tell apart from a list
    // of positions.
    if (!result.isValid()) {
      done(std::nullopt);
      return;
    }
    const QList<int> positions = result.value<QList<int>>();
    done(std::set<int>(positions.begin(), positions.end()));
  });
  return sheet;
}

}  // namespace print_recipients_detail

}  // namespace quorvi
