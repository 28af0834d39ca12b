/*
 * Shows a form that adds or edits one follow-up field and answers through a future. The form keeps
 * one draft per option row, and changes to the name, the type or the options end in refresh(),
 * which shows or hides the options and arms Confirm when canConfirm() agrees. Confirm closes the
 * enclosing bottom sheet with true; the handler set in show() then reads result() from the still
 * living form, and another outcome answers with no value. An existing field keeps its type and the
 * values of its options, so only names and labels are edited.
 */
#include "features/daily_followup/presentation/widgets/follow_up_field_editor_sheet.h"

#include "core/theme/app_theme.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/transparent_scroll_area.h"
#include "l10n/app_localizations.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPromise>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace quorvi {

namespace {

constexpr MaterialIcon kRemoveOption{0xe15d};  // remove_circle_outline
constexpr MaterialIcon kCheck{0xe5ca};

// The guarded pointer turns null by itself when the form is deleted, so no code has to clear it on
// closing.
QPointer<FollowUpFieldEditorSheet>& editorLastShown() {
  static QPointer<FollowUpFieldEditorSheet> sheet;
  return sheet;
}

// One half of the kind selector; the two halves share one outline.
class FieldTypeSegment final : public QAbstractButton {
public:
  FieldTypeSegment(const QString& label, bool leading, QWidget* parent) : QAbstractButton(parent), leading_(leading) {
    setText(label);
    setCheckable(true);
    // Qt applies this among buttons with the same parent, so both halves must be created in the
    // same container for one to release the other.
    setAutoExclusive(true);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(40);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }
  [[nodiscard]] QSize sizeHint() const override {
    // The 56 covers the 18 + 6 pixels of the check mark plus 16 on both sides. They are counted
    // while unchecked too, so the width hint stays the same when the choice changes.
    return {fontMetrics().horizontalAdvance(text()) + 56, 40};
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppColorScheme& s = AppTheme::current().scheme;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Round only the outer side: the start side of the first half.
    const bool roundLeft = leading_ != rtl;
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = r.height() / 2;
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    QPainterPath square;
    // Starts as a full pill and squares off the inner side by uniting it with a rectangle over
    // that half. With a width of 200 and the left side round, the rectangle runs from 100 to
    // 199.5. One united path avoids a line through the middle.
    square.addRect(roundLeft ? QRectF(r.center().x(), r.top(), r.width() / 2, r.height())
                             : QRectF(r.left(), r.top(), r.width() / 2, r.height()));
    path = path.united(square);
    p.setPen(QPen(s.outline, 1));
    p.setBrush(isChecked() ? s.secondaryContainer : Qt::transparent);
    p.drawPath(path);
    QFont f = AppTheme::current().textTheme.labelLarge.font();
    p.setFont(f);
    p.setPen(isChecked() ? s.onSecondaryContainer : s.onSurface);
    const QFontMetrics m(f);
    const int textWidth = m.horizontalAdvance(text());
    const int iconWidth = isChecked() ? 18 + 6 : 0;
    const int start = (width() - textWidth - iconWidth) / 2;
    QRect icon(start, (height() - 18) / 2, 18, 18);
    QRect label(start + iconWidth, 0, textWidth + 1, height());
    if (rtl) {
      // Mirrors the finished positions. At width 200 with 60 of text, the icon starts at 58 and
      // the label at 82; mirrored, the icon starts at 124 and the label at 57, which keeps the
      // icon before the text in reading order.
      icon.moveLeft(width() - icon.right() - 1);
      label.moveLeft(width() - label.right() - 1);
    }
    if (isChecked()) MaterialIconPainter::paint(p, icon, kCheck, s.onSecondaryContainer, layoutDirection());
    p.drawText(label, Qt::AlignCenter, text());
  }

private:
  bool leading_;
};

StyledText* sectionLabel(const QString& text, QWidget* parent) {
  return new StyledText(text, themetext::font(&AppTextTheme::titleSmall, std::nullopt, 600),
                        themetext::color(&AppColorScheme::onSurface), parent);
}

}  // namespace

// Takes the highest number in use plus one, not the count, so gaps are left alone: opt_2, opt_7
// and "good" give 8, and no options give 1. At most nine digits are accepted, so both the parsed
// number and the increment fit an int; longer ones are ignored.
int FollowUpFieldEditorSheet::nextOptionNumber(const std::vector<FollowUpFieldOption>& options) {
  static const QRegularExpression numbered(QStringLiteral("^opt_([0-9]{1,9})$"));
  int highest = 0;
  for (const FollowUpFieldOption& option : options) {
    const QRegularExpressionMatch m = numbered.match(option.value);
    if (m.hasMatch()) highest = std::max(highest, m.captured(1).toInt());
  }
  return highest + 1;
}

// The order of construction matters: refresh() needs the options section and the Confirm button,
// and appendOption() needs the Add and Confirm buttons for the tab order, so existing options are
// loaded and refresh() is called at the end.
FollowUpFieldEditorSheet::FollowUpFieldEditorSheet(std::optional<FollowUpFieldConfig> existing, QWidget* parent)
    : QWidget(parent), existing_(std::move(existing)) {
  setObjectName(QStringLiteral("FollowUpFieldEditorSheet"));
  const AppLocalizations& text = AppLocalizations::of(parent);
  if (existing_) valueType_ = existing_->valueType;

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* body = new QWidget;
  body_ = body;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(20, 4, 20, 12);
  column->setSpacing(0);

  title_ = new StyledText(existing_ ? text.pick(u"تعديل الحقل", u"Edit field")
                                    : text.pick(u"إضافة حقل متابعة", u"Add follow-up field"),
                          themetext::font(&AppTextTheme::titleLarge, std::nullopt, 700),
                          themetext::color(&AppColorScheme::onSurface), body);
  title_->setObjectName(QStringLiteral("followUpFieldEditorTitle"));
  column->addWidget(title_);
  column->addSpacing(16);

  column->addWidget(sectionLabel(text.pick(u"اسم الحقل", u"Field name"), body));
  column->addSpacing(6);
  name_ = new QLineEdit(body);
  name_->setObjectName(QStringLiteral("followUpFieldName"));
  name_->setAccessibleName(text.pick(u"اسم الحقل", u"Field name"));
  if (existing_) name_->setText(existing_->name);
  column->addWidget(name_);
  // Connected after the existing name is set, since that change would otherwise call refresh()
  // before the widgets it uses exist.
  connect(name_, &QLineEdit::textChanged, this, [this] { refresh(); });

  // The type can be chosen only for a new field; an existing one has no selector, and
  // setValueType() refuses to change it.
  if (!existing_) {
    column->addSpacing(16);
    column->addWidget(sectionLabel(text.pick(u"نوع الحقل", u"Field type"), body));
    column->addSpacing(6);
    auto* segments = new QWidget(body);
    auto* row = new QHBoxLayout(segments);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    selectType_ = new FieldTypeSegment(text.pick(u"اختيار من قائمة", u"Choice list"), true, segments);
    selectType_->setObjectName(QStringLiteral("followUpFieldTypeSelect"));
    textType_ = new FieldTypeSegment(text.pick(u"نص حر", u"Free text"), false, segments);
    textType_->setObjectName(QStringLiteral("followUpFieldTypeText"));
    selectType_->setChecked(true);
    row->addWidget(selectType_);
    row->addWidget(textType_);
    column->addWidget(segments);
    connect(selectType_, &QAbstractButton::clicked, this, [this] { setValueType(FollowUpFieldValueType::select); });
    connect(textType_, &QAbstractButton::clicked, this, [this] { setValueType(FollowUpFieldValueType::text); });
  }

  optionsSection_ = new QWidget(body);
  auto* options = new QVBoxLayout(optionsSection_);
  options->setContentsMargins(0, 16, 0, 0);
  options->setSpacing(8);
  options->addWidget(sectionLabel(text.pick(u"الخيارات", u"Options"), optionsSection_));
  optionRows_ = new QVBoxLayout;
  optionRows_->setSpacing(8);
  options->addLayout(optionRows_);
  addOption_ = new AppButton(text.pick(u"إضافة خيار", u"Add option"), AppButtonVariant::outlined, AppButtonSize::md,
                             optionsSection_);
  addOption_->setObjectName(QStringLiteral("followUpFieldAddOption"));
  addOption_->setButtonIcon(MaterialIcons::add);
  addOption_->setOnPressed([this] { addOption(); });
  options->addWidget(addOption_, 0, Qt::AlignLeading);
  column->addWidget(optionsSection_);

  // Confirm sits in a footer below the scrolling form, so a low window
  // never hides it behind a scroll.
  footer_ = new QWidget(this);
  footer_->setObjectName(QStringLiteral("followUpFieldEditorFooter"));
  auto* footerLine = new QVBoxLayout(footer_);
  footerLine->setContentsMargins(20, 12, 20, 20);
  confirm_ = new AppButton(text.pick(u"تأكيد", u"Confirm"), AppButtonVariant::primary, AppButtonSize::lg, footer_);
  confirm_->setObjectName(QStringLiteral("followUpFieldConfirm"));
  confirm_->setFullWidth(true);
  footerLine->addWidget(confirm_);

  outer->addWidget(transparentScrollArea(body, this), 1);
  outer->addWidget(footer_);

  if (existing_) {
    for (const FollowUpFieldOption& option : existing_->options) appendOption(option.value, option.label);
    // New options never repeat a value the field already has.
    nextNumber_ = nextOptionNumber(existing_->options);
  } else {
    // The form is not yet in its sheet while the constructor runs, so focus waits for the event
    // loop. The guard covers a form that is deleted before then.
    QTimer::singleShot(0, name_, [name = QPointer<QLineEdit>(name_)] {
      if (name) name->setFocus(Qt::OtherFocusReason);
    });
  }
  refresh();
}

// Changing the type hides the option rows but keeps their drafts, so going back to the choice list
// brings the typed labels back.
void FollowUpFieldEditorSheet::setValueType(FollowUpFieldValueType type) {
  if (existing_) return;
  valueType_ = type;
  // Qt ignores unchecking the checked button of an exclusive pair, so it is the setChecked(true)
  // on the other half that moves the mark. setChecked emits no clicked signal, so this does not
  // call itself again.
  if (selectType_) selectType_->setChecked(type == FollowUpFieldValueType::select);
  if (textType_) textType_->setChecked(type == FollowUpFieldValueType::text);
  refresh();
}

// The value is the option's lasting key and is shown nowhere in the form; the user edits only the
// label. Rows and drafts are both added at the end, which keeps the two in the same order.
void FollowUpFieldEditorSheet::appendOption(const QString& value, const QString& label) {
  const AppLocalizations& l = AppLocalizations::of(this);
  auto* row = new QWidget(optionsSection_);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(8);
  auto* field = new QLineEdit(label, row);
  field->setObjectName(QStringLiteral("followUpFieldOption-") + value);
  line->addWidget(field, 1);
  auto* remove = new AppIconButton(kRemoveOption, 22, l.pick(u"حذف", u"Remove"), {}, row);
  remove->setObjectName(QStringLiteral("followUpFieldRemoveOption-") + value);
  line->addWidget(remove);
  optionRows_->addWidget(row);
  // Tab goes through the options in reading order, then "Add option", then
  // Confirm, however late an option was added.
  QWidget::setTabOrder(field, remove);
  // setTabOrder moves its second widget behind its first, so these two calls take Add and Confirm
  // from behind the previous row and put them behind the new one.
  QWidget::setTabOrder(remove, addOption_);
  QWidget::setTabOrder(addOption_, confirm_);
  drafts_.push_back({value, row, field});
  connect(field, &QLineEdit::textChanged, this, [this] { refresh(); });
  // Looks the draft up by its row at the time of the click, since an index stored now would go
  // stale: with the first of three options removed, the third is at index 1. The return also ends
  // the loop before it goes on over the changed vector.
  connect(remove, &QAbstractButton::clicked, this, [this, row] {
    for (std::size_t i = 0; i < drafts_.size(); ++i) {
      if (drafts_[i].row == row) return removeOption(static_cast<int>(i));
    }
  });
}

void FollowUpFieldEditorSheet::addOption() {
  // The counter goes up even if the option is removed later, so a value is not used twice within
  // one editing session.
  const QString value = QStringLiteral("opt_%1").arg(nextNumber_++);
  appendOption(value, {});
  drafts_.back().label->setFocus(Qt::OtherFocusReason);
  // An empty new field sends no textChanged, so the form has to be refreshed by hand.
  refresh();
}

// Runs from the click of a button inside the row, so the row is deleted later rather than under
// its own signal. The draft goes first, so canConfirm() and result() no longer see the label, and
// hiding takes the row out of the layout at once.
void FollowUpFieldEditorSheet::removeOption(int index) {
  if (index < 0 || index >= static_cast<int>(drafts_.size())) return;
  QWidget* row = drafts_[static_cast<std::size_t>(index)].row;
  drafts_.erase(drafts_.begin() + index);
  row->hide();
  row->deleteLater();
  refresh();
}

QList<QLineEdit*> FollowUpFieldEditorSheet::optionFields() const {
  QList<QLineEdit*> fields;
  for (const OptionDraft& d : drafts_) fields << d.label;
  return fields;
}

// Lists the drafts in the same order as optionFields(), blank ones included, so equal positions in
// both lists mean the same option.
QStringList FollowUpFieldEditorSheet::optionValues() const {
  QStringList values;
  for (const OptionDraft& d : drafts_) values << d.value;
  return values;
}

// A name of spaces counts as empty. A text field needs only a name, while a choice list also needs
// one label that is not blank; other blank rows do not block it.
bool FollowUpFieldEditorSheet::canConfirm() const {
  if (name_->text().trimmed().isEmpty()) return false;
  if (valueType_ != FollowUpFieldValueType::select) return true;
  for (const OptionDraft& d : drafts_) {
    if (!d.label->text().trimmed().isEmpty()) return true;
  }
  return false;
}

FollowUpFieldEditorResult FollowUpFieldEditorSheet::result() const {
  FollowUpFieldEditorResult r;
  r.name = name_->text().trimmed();
  r.valueType = valueType_;
  for (const OptionDraft& d : drafts_) {
    // Blank options are dropped and the rest keep their values: opt_1 "Good", opt_2 of spaces and
    // opt_3 "Weak" give opt_1 and opt_3, with no renumbering.
    const QString label = d.label->text().trimmed();
    if (!label.isEmpty()) r.options.push_back({d.value, label});
  }
  return r;
}

QSize FollowUpFieldEditorSheet::sizeHint() const {
  // Only the width has a floor here, 360; the height is what the form needs.
  const QSize form = body_->sizeHint().expandedTo(QSize(360, 0));
  // The form, the footer and the layout's gap between them: with less,
  // the form would scroll by that gap over its blank foot.
  const int gap = std::max(0, layout()->spacing());
  // A form 300 high with a gap of 6 and a footer of 80 asks for 386. The size is built from the
  // body because a scroll area's own hint need not match its content.
  return {std::max(form.width(), footer_->sizeHint().width()), form.height() + gap + footer_->sizeHint().height()};
}

void FollowUpFieldEditorSheet::refresh() {
  optionsSection_->setVisible(valueType_ == FollowUpFieldValueType::select);
  updateGeometry();
  // Without a callback the button shows and acts disabled.
  if (!canConfirm()) return confirm_->setOnPressed({});
  // refresh() runs on each keystroke, so the callback is set only when it is missing. The true
  // given here is what the handler in show() tests.
  if (!confirm_->hasOnPressed()) confirm_->setOnPressed([this] { AppBottomSheet::closeEnclosing(this, true); });
}

QFuture<std::optional<FollowUpFieldEditorResult>> FollowUpFieldEditorSheet::show(
    QWidget* context, const std::optional<FollowUpFieldConfig>& existing) {
  // Shared so that the handler keeps the promise alive after show() returns. If the sheet is
  // destroyed without finishing, the last reference goes with the connection and the future is
  // cancelled.
  auto promise = std::make_shared<QPromise<std::optional<FollowUpFieldEditorResult>>>();
  promise->start();
  QFuture<std::optional<FollowUpFieldEditorResult>> answer = promise->future();
  // Without a context the future is already finished when it is returned, holding no value, just
  // as for a dismissed sheet.
  if (!context) {
    promise->addResult(std::nullopt);
    promise->finish();
    return answer;
  }
  auto* content = new FollowUpFieldEditorSheet(existing);
  editorLastShown() = content;
  AppBottomSheet::Options options;
  options.showDragHandle = true;
  options.maxWidth = 640;
  options.maxHeightFactor = 0.9;
  AppBottomSheet* sheet = AppBottomSheet::show(context, content, options);
  const QPointer<FollowUpFieldEditorSheet> guarded(content);
  QObject::connect(sheet, &AppBottomSheet::finished, sheet, [promise, guarded](const QVariant& result) {
    std::optional<FollowUpFieldEditorResult> answered;
    // An invalid or false result means the user did not confirm. The guard is checked because the
    // answer is read from the form's widgets, which must still exist at this point.
    if (result.toBool() && guarded) answered = guarded->result();
    promise->addResult(std::move(answered));
    promise->finish();
  });
  return answer;
}

// Null before the first call of show() and again once that form is deleted, so callers have to
// test it.
FollowUpFieldEditorSheet* FollowUpFieldEditorSheet::lastShown() { return editorLastShown(); }

}  // namespace quorvi
