/*
 * Builds the cards of a bulk-add page: a group summary, a collapsible box for a pasted list, and
 * an editable card per draft row with a badge and an issue message. User input leaves through the
 * callbacks in each Actions struct, and the owner's decisions come back through setExpanded and
 * show, so the cards do not validate rows or parse the pasted text. rowIssueColor gives a row's
 * badge and message the same colour. The painted parts read theme and layout direction while
 * painting, whereas label texts are set in retranslate, which runs at the end of construction and
 * again on a language change.
 */
#include "features/groups/presentation/widgets/bulk_add/bulk_add_cards.h"

#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/utils/arabic_numerals.h"
#include "core/utils/text_side.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/motion/reduce_motion.h"
#include "features/groups/presentation/widgets/bulk_add/bulk_add_texts.h"
#include "features/groups/presentation/widgets/group_billing_summary_line.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QVariantAnimation>

namespace quorvi::bulk_add {

namespace {

constexpr int kBulkPasteAnimationMs = 200;

// The tappable header of the paste card: tile, title and a turning chevron.
class BulkPasteHeader final : public QAbstractButton {
public:
  explicit BulkPasteHeader(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("bulk-paste-header"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // The fixed vertical policy holds the header at the 40 pixels of sizeHint while it stretches
    // sideways.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }
  // Takes 1 for expanded and 0 for collapsed, and the values between during the animation.
  // Painting multiplies it by 180 degrees, so 0.5 draws the chevron a quarter turn round.
  void setTurn(qreal turn) {
    turn_ = turn;
    update();
  }
  [[nodiscard]] QSize sizeHint() const override { return {280, 40}; }

protected:
  void paintEvent(QPaintEvent*) override {
    const AppColorScheme& scheme = AppTheme::current().scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // A scheme without a tertiary colour falls back to its secondary one.
    const QColor tint = scheme.tertiary.isValid() ? scheme.tertiary : scheme.secondary;
    // The tile sits at the reading start. At 280 by 40 its left edge is 0 from left to right and
    // 244 from right to left, with 2 pixels above and below.
    const QRectF tile(rtl ? width() - 36 : 0, (height() - 36) / 2.0, 36, 36);
    p.setPen(Qt::NoPen);
    p.setBrush(AppColorScheme::withOpacity(tint, 0.12));
    p.drawRoundedRect(tile, 10, 10);
    MaterialIconPainter::paint(p, tile.adjusted(7, 7, -7, -7), bulk_icons::contentPaste, tint, layoutDirection());
    const QRectF chevron(rtl ? 0 : width() - 24, (height() - 24) / 2.0, 24, 24);
    // Rotation acts about the painter's origin, so the origin moves to the chevron's centre and
    // back around it. Without the restore, the title and focus ring below would be turned too.
    p.save();
    p.translate(chevron.center());
    p.rotate(180.0 * turn_);
    p.translate(-chevron.center());
    MaterialIconPainter::paint(p, chevron, bulk_icons::expandMore, scheme.onSurfaceVariant, layoutDirection());
    p.restore();
    p.setFont(themetext::roleFont(&AppTextTheme::titleSmall, 15, 700));
    p.setPen(scheme.onSurface);
    // The title keeps 48 pixels free for the tile and its gap and 32 for the chevron and its gap,
    // which makes the 80. At width 280 from left to right it spans 48 to 248 and the chevron
    // starts at 256.
    const QRectF textRect = rtl ? QRectF(32, 0, width() - 80, height()) : QRectF(48, 0, width() - 80, height());
    p.drawText(textRect, Qt::AlignVCenter | startSide(rtl), text());
    if (hasFocus()) {
      p.setPen(QPen(scheme.primary, 1));
      p.setBrush(Qt::NoBrush);
      p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }
  }

private:
  // Starts turned because the card itself starts with expanded_ true; the two must agree before
  // the first setExpanded.
  qreal turn_ = 1;
};

// The round badge of a draft row: its number, or a check mark when ready.
// Its colour is the row's issue in the theme current at paint time.
class BulkRowBadge final : public QWidget {
public:
  explicit BulkRowBadge(QWidget* parent) : QWidget(parent) { setFixedSize(30, 30); }
  // An empty text is the signal for the check mark, so a numbered badge needs a non-empty string.
  void setValues(QString text, RowIssue issue) {
    text_ = std::move(text);
    issue_ = issue;
    update();
  }
  [[nodiscard]] const QString& text() const { return text_; }

protected:
  void paintEvent(QPaintEvent*) override {
    const QColor color = rowIssueColor(issue_, AppTheme::current().scheme);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AppColorScheme::withOpacity(color, 0.14));
    p.drawEllipse(QRectF(rect()));
    if (text_.isEmpty()) {
      MaterialIconPainter::paint(p, QRectF(rect()).adjusted(6, 6, -6, -6), bulk_icons::check, color,
                                 layoutDirection());
      return;
    }
    p.setFont(themetext::roleFont(&AppTextTheme::labelLarge, 13, 700));
    p.setPen(color);
    p.drawText(rect(), Qt::AlignCenter, text_);
  }

private:
  QString text_;
  RowIssue issue_ = RowIssue::empty;
};

// Strips the field's own frame and background so that the card's surface shows through and the
// field does not look like a box inside a box.
void styleBulkField(QLineEdit* field) {
  field->setFrame(false);
  field->setMinimumHeight(36);
  field->setFont(themetext::roleFont(&AppTextTheme::bodyLarge, 15));
  field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; }"));
}

}  // namespace

// Maps an issue to grey, green, amber or the scheme's error colour. The last three cases leave the
// switch and share the final return, which also covers a value outside the enumeration. With no
// default label, compilers can warn when a new issue is added without a colour.
QColor rowIssueColor(RowIssue issue, const AppColorScheme& scheme) {
  switch (issue) {
    case RowIssue::empty:
      return scheme.onSurfaceVariant;
    case RowIssue::none:
      return kReadyGreen;
    case RowIssue::nameOnlyWarning:
    case RowIssue::phoneTooShort:
      return kWarningAmber;
    case RowIssue::missingName:
    case RowIssue::duplicatePhoneInBatch:
    case RowIssue::existingStudentPhone:
      break;
  }
  return scheme.error;
}

// --- GroupHeaderCard

GroupHeaderCard::GroupHeaderCard(const StudentGroup& group, QWidget* parent) : Panel(parent) {
  setObjectName(QStringLiteral("bulk-group-header"));
  auto* row = new QHBoxLayout;
  row->setSpacing(12);
  // Top alignment keeps the tile beside the group name when the lines next to it grow taller.
  row->addWidget(new IconTile(MaterialIcons::groupsRounded, [](const AppColorScheme& s) { return s.primary; }, this),
                 0, Qt::AlignTop);
  auto* lines = new QVBoxLayout;
  lines->setSpacing(2);
  auto* name = new StyledText(group.name, themetext::font(&AppTextTheme::titleMedium, 16, 700),
                              themetext::color(&AppColorScheme::onSurface), this);
  name->setObjectName(QStringLiteral("bulk-group-name"));
  lines->addWidget(name);
  lines->addWidget(new GroupBillingSummaryLine(group.paymentType, group.sessionPrice, group.currency, this));
  note_ = new StyledText({}, themetext::font(&AppTextTheme::bodySmall, 12),
                         themetext::color(&AppColorScheme::onSurfaceVariant), this);
  note_->setMaxLines(0);
  lines->addWidget(note_);
  row->addLayout(lines, 1);
  body()->addLayout(row);
  // Has to come after note_ is created: the member has no default value and retranslate
  // dereferences it.
  retranslate();
}

void GroupHeaderCard::retranslate() { note_->setText(AppLocalizations::of(this).text(bulk_add_texts::billingNote)); }

void GroupHeaderCard::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  Panel::changeEvent(event);
}

// --- PasteListCard

PasteListCard::PasteListCard(Actions actions, QWidget* parent) : Panel(parent), actions_(std::move(actions)) {
  setObjectName(QStringLiteral("bulk-paste-card"));
  auto* header = new BulkPasteHeader(this);
  // Kept as a plain button pointer because the concrete class is local to this source file.
  // setExpanded casts it back, which holds only while this is the object stored here.
  header_ = header;
  // A click only reports the wish to toggle. expanded_ changes in setExpanded alone, so the owner
  // has to call that for the card to move.
  connect(header_, &QAbstractButton::clicked, this, [this] {
    if (actions_.toggle) actions_.toggle();
  });
  body()->addWidget(header_);

  content_ = new QWidget(this);
  content_->setObjectName(QStringLiteral("bulk-paste-content"));
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  help_ = new StyledText({}, themetext::font(&AppTextTheme::bodySmall, 12.5),
                         themetext::color(&AppColorScheme::onSurfaceVariant), content_);
  help_->setMaxLines(0);
  column->addWidget(help_);
  box_ = new QPlainTextEdit(content_);
  box_->setObjectName(QStringLiteral("bulk-paste-box"));
  // Tab leaves the box for the next control instead of inserting a tab character, so keyboard
  // users are not caught in it.
  box_->setTabChangesFocus(true);
  box_->setFrameShape(QFrame::NoFrame);
  // The box may be three to six text lines high plus 16 pixels. With a line spacing of 17 that is
  // 67 to 118 pixels.
  const int line = QFontMetrics(box_->font()).lineSpacing();
  box_->setMinimumHeight(line * 3 + 16);
  box_->setMaximumHeight(line * 6 + 16);
  column->addWidget(box_);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(8);
  paste_ = new AppButton({}, AppButtonVariant::outlined, AppButtonSize::md, content_);
  paste_->setObjectName(QStringLiteral("bulk-paste-button"));
  paste_->setButtonIcon(bulk_icons::contentPaste);
  paste_->setOnPressed([this] {
    if (actions_.paste) actions_.paste();
  });
  import_ = new AppButton({}, AppButtonVariant::primary, AppButtonSize::md, content_);
  import_->setObjectName(QStringLiteral("bulk-import-button"));
  import_->setButtonIcon(bulk_icons::playlistAdd);
  import_->setFullWidth(true);
  buttons->addWidget(paste_);
  buttons->addWidget(import_, 1);
  column->addLayout(buttons);
  body()->addWidget(content_);
  // textChanged also fires for text set from code, so the import button stays right when the box
  // is filled through pasteBox().
  connect(box_, &QPlainTextEdit::textChanged, this, [this] { refreshImport(); });

  animation_ = new QVariantAnimation(this);
  animation_->setDuration(kBulkPasteAnimationMs);
  animation_->setEasingCurve(QEasingCurve::OutCubic);
  // One value drives the chevron, the height cap and the visibility, so they cannot drift apart.
  // With a size hint of 200, t = 0.5 caps the content at 100 pixels. At 0 the content is hidden,
  // which takes it out of the layout and the tab order.
  connect(animation_, &QVariantAnimation::valueChanged, this, [this, header](const QVariant& value) {
    const qreal t = value.toReal();
    header->setTurn(t);
    content_->setMaximumHeight(int(t * content_->sizeHint().height()));
    content_->setVisible(t > 0);
  });
  // The cap left by the last step is the height measured then. Lifting it lets the open content
  // grow later, for example when the help text wraps onto more lines.
  connect(animation_, &QVariantAnimation::finished, this, [this] {
    if (expanded_) content_->setMaximumHeight(QWIDGETSIZE_MAX);
  });
  retranslate();
  // Nothing has been typed yet, so textChanged has not run; this call sets the import button's
  // first state.
  refreshImport();
}

// Applies the state the owner decided, either at once or by animating. Asking for the current
// state does nothing, so it can be called on every rebuild.
void PasteListCard::setExpanded(bool expanded) {
  if (expanded == expanded_) return;
  expanded_ = expanded;
  // An earlier run must end first, or its next step would overwrite the state set below.
  animation_->stop();
  // isVisible is also false while a parent is hidden, as before the page is first shown. Nobody
  // would see the movement then, so the end state is set directly.
  if (ReduceMotion::enabled() || !isVisible()) {
    static_cast<BulkPasteHeader*>(header_)->setTurn(expanded ? 1 : 0);
    // Lifted in both directions, because a run that was stopped halfway may have left a smaller
    // cap behind.
    content_->setMaximumHeight(QWIDGETSIZE_MAX);
    content_->setVisible(expanded);
    return;
  }
  // The values must be doubles: QVariantAnimation would interpolate two ints as ints and lose the
  // steps between 0 and 1.
  animation_->setStartValue(expanded ? 0.0 : 1.0);
  animation_->setEndValue(expanded ? 1.0 : 0.0);
  animation_->start();
}

// Gives the import button a handler only while the box holds something other than whitespace; a
// box with just spaces and line breaks counts as blank. Runs on every text change. The callback
// itself is checked at press time.
void PasteListCard::refreshImport() {
  const bool blank = box_->toPlainText().trimmed().isEmpty();
  if (blank) {
    import_->setOnPressed({});
  } else {
    import_->setOnPressed([this] {
      if (actions_.import) actions_.import();
    });
  }
}

void PasteListCard::retranslate() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  header_->setText(l10n.text(bulk_add_texts::pasteTitle));
  help_->setText(l10n.text(bulk_add_texts::pasteHelp));
  box_->setPlaceholderText(l10n.text(bulk_add_texts::pasteHint));
  // The title doubles as the accessible name, since the placeholder is no longer shown once text
  // is entered.
  box_->setAccessibleName(l10n.text(bulk_add_texts::pasteTitle));
  paste_->setLabel(l10n.text(bulk_add_texts::paste));
  import_->setLabel(l10n.text(bulk_add_texts::importList));
}

void PasteListCard::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  Panel::changeEvent(event);
}

// --- IssueLabel

IssueLabel::IssueLabel(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("bulk-issue-label")); }

// The message's width depends on the issue, so the layout is told to measure again as well as to
// repaint.
void IssueLabel::setIssue(RowIssue issue) {
  if (issue == issue_) return;
  issue_ = issue;
  updateGeometry();
  update();
}

// Looked up on each call and not stored, so after a language change a repaint is enough to show
// the new wording.
QString IssueLabel::text() const { return rowIssueText(issue_, AppLocalizations::of(this)); }

// The 26 is the 24 pixels that painting reserves for the icon and its gap, plus 2 spare for the
// fraction cut off by the int cast. A text 100 wide asks for 126 and is painted into 102, so it is
// not elided at its own hint. The minimum height of 20 leaves room for the 18 pixel icon.
QSize IssueLabel::sizeHint() const {
  const QFontMetricsF metrics(themetext::roleFont(&AppTextTheme::bodySmall, 12.5, 600));
  return {int(metrics.horizontalAdvance(text())) + 26, qMax(20, int(metrics.height()) + 4)};
}

void IssueLabel::paintEvent(QPaintEvent*) {
  const QColor color = rowIssueColor(issue_, AppTheme::current().scheme);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  const QRectF icon(rtl ? width() - 18 : 0, (height() - 18) / 2.0, 18, 18);
  // Blocking issues get the error icon and the others the info icon, so the difference does not
  // rest on colour alone.
  MaterialIconPainter::paint(p, icon, isBlocking(issue_) ? MaterialIcons::errorOutlineRounded : bulk_icons::infoOutline,
                             color, layoutDirection());
  p.setFont(themetext::roleFont(&AppTextTheme::bodySmall, 12.5, 600));
  p.setPen(color);
  const QRectF textRect = rtl ? QRectF(0, 0, width() - 24, height()) : QRectF(24, 0, width() - 24, height());
  // Shortens the message when the layout gives the label less than its size hint.
  p.drawText(textRect, Qt::AlignVCenter | startSide(rtl),
             p.fontMetrics().elidedText(text(), Qt::ElideRight, int(textRect.width())));
}

// --- StudentDraftCard

StudentDraftCard::StudentDraftCard(const DraftRow& row, Actions actions, QWidget* parent)
    : Panel(parent, 12), actions_(std::move(actions)) {
  // The row's id is part of the name, so a card can be found by its row even after its position
  // changes.
  setObjectName(QStringLiteral("bulk-draft-") + row.id);
  body()->setSpacing(6);
  auto* first = new QHBoxLayout;
  first->setSpacing(10);
  auto* badge = new BulkRowBadge(this);
  badge_ = badge;
  first->addWidget(badge_);
  name_ = new QLineEdit(row.nameText, this);
  name_->setObjectName(QStringLiteral("bulk-row-name"));
  styleBulkField(name_);
  first->addWidget(name_, 1);
  remove_ = new AppIconButton(MaterialIcons::close, 20, {}, [this] {
    if (actions_.remove) actions_.remove();
  }, this);
  remove_->setObjectName(QStringLiteral("bulk-row-remove"));
  first->addWidget(remove_);
  body()->addLayout(first);

  auto* divider = new QFrame(this);
  divider->setFrameShape(QFrame::HLine);
  divider->setFixedHeight(1);
  divider->setStyleSheet(QStringLiteral("background: palette(mid); border: none;"));
  body()->addWidget(divider);

  auto* second = new QHBoxLayout;
  second->setSpacing(10);
  auto* phoneIcon = new IconTile(bulk_icons::phone, [](const AppColorScheme& s) { return s.onSurfaceVariant; }, this);
  second->addWidget(phoneIcon);
  phone_ = new QLineEdit(row.phoneText, this);
  phone_->setObjectName(QStringLiteral("bulk-row-phone"));
  styleBulkField(phone_);
  // Phone numbers are typed left to right in both languages.
  phone_->setLayoutDirection(Qt::LeftToRight);
  // A hint for on-screen keyboards only; what the field accepts is decided by the validator below.
  phone_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  // Accepts Western, Arabic-Indic and Persian digits, plus, whitespace, hyphen and parentheses; an
  // edit that adds anything else is refused. The star allows an empty field, and length is not
  // checked here. The field owns the validator as its parent.
  phone_->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("[0-9٠-٩۰-۹+\\s\\-()]*")), phone_));
  second->addWidget(phone_, 1);
  body()->addLayout(second);

  issueLabel_ = new IssueLabel(this);
  // Stays hidden until show() delivers an issue that has a message.
  issueLabel_->hide();
  body()->addWidget(issueLabel_);

  // Reads both fields whichever one was edited, so the callback gets a complete pair.
  const auto report = [this] {
    if (actions_.changed) actions_.changed(name_->text(), phone_->text());
  };
  // textEdited fires for the user's edits but not for setText, so text written from code is not
  // reported back as a change.
  connect(name_, &QLineEdit::textEdited, this, report);
  connect(phone_, &QLineEdit::textEdited, this, report);
  // Alignment depends on whether the field is empty, however the text got there, so this one
  // listens to textChanged.
  connect(phone_, &QLineEdit::textChanged, this, [this] { alignPhone(); });
  // Enter walks from name to phone and then to whatever the owner does in next. With a validator,
  // returnPressed needs acceptable text; an empty phone qualifies, so Enter works there too.
  connect(name_, &QLineEdit::returnPressed, this, [this] { phone_->setFocus(Qt::TabFocusReason); });
  connect(phone_, &QLineEdit::returnPressed, this, [this] {
    if (actions_.next) actions_.next();
  });
  // Also sets the first phone alignment, because the initial text was in place before textChanged
  // was connected.
  retranslate();
}

// Applies the owner's verdict without touching the field texts, so the cursor stays where the user
// is typing. It hides QWidget::show() for callers holding this type, and it does not make the card
// visible.
void StudentDraftCard::show(int position, RowIssue issue, bool removable) {
  position_ = position;
  issue_ = issue;
  const AppColorScheme& scheme = AppTheme::current().scheme;
  // Positions count from zero and badges from one: position 4 shows 5 in the locale's digits. A
  // row without an issue passes an empty text, which the badge draws as a check mark.
  static_cast<BulkRowBadge*>(badge_)->setValues(issue == RowIssue::none ? QString()
                                                : ArabicNumerals::localize(QString::number(position + 1),
                                                                           AppLocalizations::of(this).localeName()),
                                               issue);
  // Only blocking issues colour the border. Passing no value puts the panel's default outline back
  // once the issue is solved.
  setBorderColor(isBlocking(issue) ? std::optional<QColor>(scheme.error) : std::nullopt);
  remove_->setVisible(removable);
  issueLabel_->setIssue(issue);
  // Ready and untouched rows have nothing to report, so their label gives up its space.
  issueLabel_->setVisible(issue != RowIssue::none && issue != RowIssue::empty);
}

QString StudentDraftCard::badgeText() const { return static_cast<BulkRowBadge*>(badge_)->text(); }

// The field's own direction is fixed to left to right, so the page's direction is read from the
// parent. visualSide gets true only for an empty field on a right-to-left page; after the first
// digit it gets false.
void StudentDraftCard::alignPhone() {
  // The hint follows the page's direction; a typed number stays left aligned.
  const bool rtlPage = parentWidget() ? parentWidget()->layoutDirection() == Qt::RightToLeft
                                      : layoutDirection() == Qt::RightToLeft;
  // Absolute: the Arabic hint would otherwise flip the alignment back.
  phone_->setAlignment(visualSide(phone_->text().isEmpty() && rtlPage) | Qt::AlignVCenter);
}

void StudentDraftCard::retranslate() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  name_->setPlaceholderText(l10n.text(bulk_add_texts::nameHint));
  phone_->setPlaceholderText(l10n.text(bulk_add_texts::phoneHint));
  // No labels above the two fields: their hints name them.
  name_->setAccessibleName(l10n.text(bulk_add_texts::nameHint));
  phone_->setAccessibleName(l10n.text(bulk_add_texts::phoneHint));
  remove_->setToolTip(l10n.text(bulk_add_texts::remove));
  remove_->setAccessibleName(l10n.text(bulk_add_texts::remove));
  alignPhone();
  // The label looks its message up while painting, so it only needs a repaint.
  issueLabel_->update();
}

void StudentDraftCard::changeEvent(QEvent* event) {
  // A direction change needs this as well, because retranslate ends by aligning the phone hint to
  // the page.
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LayoutDirectionChange) retranslate();
  Panel::changeEvent(event);
}

}  // namespace quorvi::bulk_add
