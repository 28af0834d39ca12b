/*
 * Lays out a filter sheet and opens it in a dialog overlay. The scaffold stacks a header, a
 * scrolling body and a main button, and works out its own height for a width so the overlay can
 * fit it. Reset and apply actions are held as functions that may be empty, and whether one is set
 * decides if its button is shown or enabled. Results leave through the overlay: closing the sheet
 * makes it emit finished, which the functions at the end pass to the caller's callback.
 */
#include "core/widgets/filters/filter_sheet_scaffold.h"

#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/theme/theme_properties.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "core/widgets/filters/kit_buttons.h"
#include "core/widgets/filters/kit_geometry.h"
#include "core/widgets/filters/kit_text_block.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// Used for the header's top margin and for painting the handle, so the two move together.
constexpr int kHandleTopGap = 8;
// Serves both as the overlay's width limit and as the width at which the scaffold's sizeHint
// measures its height.
constexpr int kDialogMaxWidth = 460;
constexpr int kDialogMaxHeight = 680;

// A filled push button whose label is cut with an ellipsis to its width.
class ElidingButton final : public QPushButton {
public:
  explicit ElidingButton(QWidget* parent) : QPushButton(parent) {
    setProperty(themeprop::kButtonStyle, themeprop::button::kFilled);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumWidth(0);
  }
  void setFullText(const QString& text) {
    full_ = text;
    // Screen readers get the whole label, even when the visible one is cut.
    setAccessibleName(text);
    refit();
  }
  [[nodiscard]] const QString& fullText() const { return full_; }
  [[nodiscard]] QSize minimumSizeHint() const override { return {48, QPushButton::minimumSizeHint().height()}; }
  [[nodiscard]] QSize sizeHint() const override { return {160, QPushButton::sizeHint().height()}; }

protected:
  void resizeEvent(QResizeEvent* event) override {
    QPushButton::resizeEvent(event);
    refit();
  }
  void changeEvent(QEvent* event) override {
    QPushButton::changeEvent(event);
    // A new font or style changes how wide the label measures without any resize, so the cut is
    // worked out again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) refit();
  }

private:
  void refit() {
    // Room left by the theme's horizontal padding of a button (24 a side).
    const int room = qMax(0, width() - 48);
    const QString shown = fontMetrics().elidedText(full_, Qt::ElideRight, room);
    // Setting the text only on a real change spares a needless repaint and layout pass on each
    // resize.
    if (shown != text()) setText(shown);
  }
  QString full_;
};

}  // namespace

// ---------------------------------------------------------------------------
// FilterSheetHeader

FilterSheetHeader::FilterSheetHeader(Config config, QWidget* parent)
    : QWidget(parent), config_(std::move(config)) {
  setObjectName(QStringLiteral("filter-sheet-header"));
  auto* row = new QHBoxLayout(this);
  // With the handle the top margin is 8 + 4 + 8 = 20, without it 8. changeEvent repeats this sum
  // when the layout direction changes, so both places must be edited together.
  const int top = config_.showHandle ? kHandleTopGap + kHandleHeight : 0;
  kitSetMargins(row, layoutDirection(), 16, top + 8, 8, 4);
  row->setSpacing(0);
  row->addWidget(new QuorviIcon(config_.glyph, kGlyphSize, std::nullopt, {}, this), 0, Qt::AlignVCenter);
  row->addSpacing(10);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(0);
  title_ = new KitTextBlock([](const AppTheme& t) { return t.textTheme.titleSmall.withSize(16); }, this);
  title_->setObjectName(QStringLiteral("filter-sheet-title"));
  title_->setText(config_.title);
  title_->setMaxLines(1);
  texts->addWidget(title_);
  subtitle_ = new KitTextBlock(
      [](const AppTheme& t) {
        return t.textTheme.bodySmall.withSize(11.5).withWeight(600).withColor(t.scheme.primary);
      },
      this);
  subtitle_->setObjectName(QStringLiteral("filter-sheet-subtitle"));
  subtitle_->setMaxLines(1);
  texts->addWidget(subtitle_);
  row->addLayout(texts, 1);
  // Made with an empty label here; refreshReset fills in the label, the action and the visibility.
  reset_ = new KitTextButton(
      {}, [](const AppTheme& t) { return t.scheme.error; },
      [](const AppTheme& t) { return t.textTheme.labelMedium.withWeight(700); }, QSize(44, 36), 8, this);
  reset_->setObjectName(QStringLiteral("filter-sheet-reset"));
  row->addWidget(reset_, 0, Qt::AlignVCenter);
  close_ = new KitIconButton(KitLine::cross, 18, [](const AppTheme& t) { return t.scheme.onSurfaceVariant; },
                             40, this);
  close_->setObjectName(QStringLiteral("filter-sheet-close"));
  close_->setToolTip(kitCloseTooltip());
  close_->setAccessibleName(kitCloseTooltip());
  close_->setOnTap([this] { AppDialogOverlay::closeEnclosing(this); });
  row->addWidget(close_, 0, Qt::AlignVCenter);
  // These two calls come last because they use subtitle_ and reset_, which must exist by then.
  setSubtitle(config_.subtitle);
  refreshReset();
}

QString FilterSheetHeader::title() const { return title_->text(); }
QString FilterSheetHeader::subtitle() const { return subtitle_->text(); }

void FilterSheetHeader::setSubtitle(const QString& subtitle) {
  config_.subtitle = subtitle;
  subtitle_->setText(subtitle);
  // An empty subtitle is hidden, so it takes no line under the title.
  subtitle_->setVisible(!subtitle.isEmpty());
}

void FilterSheetHeader::setReset(const QString& label, std::function<void()> onReset) {
  config_.resetLabel = label;
  config_.onReset = std::move(onReset);
  refreshReset();
}

// The one place where config_ is carried over to the reset button. A label without an action, or
// an action without a label, hides the button and also clears its tap action.
void FilterSheetHeader::refreshReset() {
  const bool shown = config_.onReset && !config_.resetLabel.isEmpty();
  reset_->setLabel(config_.resetLabel);
  reset_->setOnTap(shown ? config_.onReset : std::function<void()>{});
  reset_->setVisible(shown);
}

// isVisibleTo asks whether the button would show if the header did, so the answer is also right
// before the sheet is on screen.
KitTextButton* FilterSheetHeader::resetButton() const { return reset_->isVisibleTo(this) ? reset_ : nullptr; }

void FilterSheetHeader::paintEvent(QPaintEvent*) {
  if (!config_.showHandle) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(AppTheme::current().scheme.outlineVariant);
  // Centred across the header: at a width of 460 the 36 wide handle starts at 212.
  painter.drawRoundedRect(QRectF((width() - kHandleWidth) / 2.0, kHandleTopGap, kHandleWidth, kHandleHeight), 2, 2);
}

void FilterSheetHeader::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LayoutDirectionChange) {
    const int top = config_.showHandle ? kHandleTopGap + kHandleHeight : 0;
    kitSetMargins(layout(), layoutDirection(), 16, top + 8, 8, 4);
  }
  // The close text is the one string the header fetches for itself, so it is fetched again here;
  // the other texts are handed in by the owner.
  if (event->type() == QEvent::LanguageChange) {
    close_->setToolTip(kitCloseTooltip());
    close_->setAccessibleName(kitCloseTooltip());
  }
  if (event->type() == QEvent::PaletteChange) update();
  QWidget::changeEvent(event);
}

// ---------------------------------------------------------------------------
// FilterSheetScaffold

FilterSheetScaffold::FilterSheetScaffold(Config config, QWidget* parent)
    : QWidget(parent), child_(config.child), onApply_(std::move(config.onApply)) {
  setObjectName(QStringLiteral("filter-sheet"));
  auto* column = new QVBoxLayout(this);
  // The safe area below keeps at least 8 under the main button.
  column->setContentsMargins(0, 0, 0, 8);
  column->setSpacing(0);
  header_ = new FilterSheetHeader({.title = config.title,
                                   .subtitle = config.subtitle,
                                   .showHandle = false,
                                   .glyph = config.glyph,
                                   .resetLabel = config.resetLabel,
                                   .onReset = std::move(config.onReset)},
                                  this);
  column->addWidget(header_);

  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  // The viewport and the body paint no background, so the card drawn in paintEvent shows through
  // behind the content.
  scroll_->viewport()->setAutoFillBackground(false);
  scroll_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  auto* body = new QWidget;
  body->setAutoFillBackground(false);
  auto* bodyLayout = new QVBoxLayout(body);
  bodyLayout->setContentsMargins(16, 8, 16, 16);
  bodyLayout->setSpacing(0);
  // The layout puts the child under body, so it is destroyed with the sheet. The stretch after it
  // holds short content at the top.
  if (child_ != nullptr) bodyLayout->addWidget(child_);
  bodyLayout->addStretch(1);
  scroll_->setWidget(body);
  // setWidget turns the background on; the scroll area stays see-through.
  body->setAutoFillBackground(false);
  // Only the scroll area has a stretch factor, so it takes up the spare height while the header
  // and the button row stay in place.
  column->addWidget(scroll_, 1);

  auto* apply = new ElidingButton(this);
  apply->setObjectName(QStringLiteral("filter-sheet-apply"));
  apply->setDefault(true);
  apply_ = apply;
  auto* applyRow = new QHBoxLayout;
  applyRow->setContentsMargins(16, 0, 16, 4);
  applyRow->addWidget(apply_);
  column->addLayout(applyRow);
  connect(apply_, &QPushButton::clicked, this, [this] {
    // onApply_ is read at the moment of the click, so an action replaced through setApply takes
    // effect without a new connection.
    if (onApply_) onApply_();
  });
  // Passes a copy of the stored action, which setApply moves back into onApply_; the call is made
  // for the label and the enabled state.
  setApply(config.applyLabel, onApply_);
}

void FilterSheetScaffold::setApply(const QString& label, std::function<void()> onApply) {
  onApply_ = std::move(onApply);
  static_cast<ElidingButton*>(apply_)->setFullText(label);
  apply_->setEnabled(static_cast<bool>(onApply_));
}

int FilterSheetScaffold::heightForWidth(int width) const {
  const QWidget* body = scroll_->widget();
  // Measured as wide as the body is with the scroll bar showing: the bar
  // may show at a height that just fits, and chips it wraps would then end
  // under the foot of the sheet.
  const int bodyWidth = width - scroll_->verticalScrollBar()->sizeHint().width();
  const int bodyHeight = body->hasHeightForWidth() ? body->heightForWidth(bodyWidth) : body->sizeHint().height();
  const int headerHeight = header_->hasHeightForWidth() ? header_->heightForWidth(width) : header_->sizeHint().height();
  // The 4 and the 8 are the bottom margins of the button row and of the column, so they must
  // change with those. For a width of 460 and a scroll bar of 14, the body is measured at 446; a
  // header of 60, a body of 400 and a button of 40 then give 512.
  return headerHeight + bodyHeight + apply_->sizeHint().height() + 4 + 8;
}

QSize FilterSheetScaffold::sizeHint() const { return {kDialogMaxWidth, heightForWidth(kDialogMaxWidth)}; }

void FilterSheetScaffold::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QuorviSurfaces::card(AppTheme::current().scheme));
  painter.drawRoundedRect(QRectF(rect()), kRadius, kRadius);
}

void FilterSheetScaffold::changeEvent(QEvent* event) {
  // The card colour is read from the theme while painting, so a palette change needs only a
  // repaint.
  if (event->type() == QEvent::PaletteChange) update();
  QWidget::changeEvent(event);
}

// ---------------------------------------------------------------------------
// showAppFilterSheet

namespace filter_sheet_detail {

AppDialogOverlay* open(QWidget* context, QWidget* content, std::function<void(const QVariant&)> finished) {
  AppDialogOverlay::Options options;
  options.placement = AppDialogOverlay::Placement::center;
  options.insets = QMargins(40, 24, 40, 24);
  options.maxWidth = kDialogMaxWidth;
  options.maxHeight = kDialogMaxHeight;
  options.fillWidth = true;
  AppDialogOverlay* overlay = AppDialogOverlay::open(context, content, options);
  // An empty function is not connected, since calling one throws. The overlay is also the context
  // object, so the connection ends with it.
  if (finished) QObject::connect(overlay, &AppDialogOverlay::finished, overlay, std::move(finished));
  return overlay;
}

bool close(const QWidget* content, const QVariant& value) {
  return AppDialogOverlay::closeEnclosing(content, value);
}

}  // namespace filter_sheet_detail

AppDialogOverlay* showAppFilterSheet(QWidget* context, const std::function<QWidget*()>& builder,
                                     std::function<void()> onClosed) {
  // The wrapper itself is never empty, so open connects it, and the check for a missing onClosed
  // has to be made inside it. The builder runs before the overlay is opened and must not be empty.
  return filter_sheet_detail::open(context, builder(), [onClosed = std::move(onClosed)](const QVariant&) {
    if (onClosed) onClosed();
  });
}

}  // namespace quorvi
