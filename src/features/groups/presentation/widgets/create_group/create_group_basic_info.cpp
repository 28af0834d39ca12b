/*
 * Builds the name field, grade box and type tiles of the group form, and the picker that the grade
 * box opens in a bottom sheet. Choices flow outwards through callbacks, and the display changes
 * when the owner hands the new values back through setValues. Grades and types are compared by
 * their stored strings, while translated labels are used for display only. A language change
 * rebuilds the type label and tiles, and a palette or direction change redraws the grade text. The
 * picker is made afresh for each opening and reports a grade before it closes its sheet.
 */
#include "features/groups/presentation/widgets/create_group/create_group_basic_info.h"

#include "core/utils/school_grade_names.h"

#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/theme/theme_applier.h"
#include "core/utils/text_side.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/forms/form_kit.h"
#include "core/widgets/icons/huge_icon.h"
#include "core/widgets/illustrations/quorvi_icon.h"
#include "features/groups/presentation/create_group_texts.h"
#include "features/groups/presentation/widgets/create_group/create_group_settings_styles.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace quorvi {

namespace texts = create_group_texts;

namespace {

// Pairs the stored type value with what is drawn for it; label is a text id, so it is looked up
// again for each language.
struct GroupTypeOption {
  QuorviGlyph glyph;
  TextId label;
  QString value;
};

// The order here is the order of the tiles, and setValues matches typeTiles_[i] with entry i, so
// tiles must be built from this list without skipping or sorting.
const std::vector<GroupTypeOption>& groupTypeOptions() {
  static const std::vector<GroupTypeOption> options{
      {QuorviGlyph::groups, texts::typeCenter, QStringLiteral("center")},
      {QuorviGlyph::globe, texts::typeOnline, QStringLiteral("online")},
      {QuorviGlyph::students, texts::typePrivateGroup, QStringLiteral("private_group")},
      {QuorviGlyph::student, texts::typePrivateStudent, QStringLiteral("private_student")},
  };
  return options;
}

// The tappable box of the grade: glyph, small label, value or placeholder,
// and a chevron at the end.
class CreateGroupGradeField final : public CreateGroupFieldButton {
public:
  explicit CreateGroupGradeField(QWidget* parent) : CreateGroupFieldButton(parent) {
    setObjectName(QStringLiteral("group-grade-picker"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(12);
    row->addWidget(new QuorviIcon(QuorviGlyph::grade, 26, std::nullopt, {}, this));
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    label_ = new QLabel(this);
    value_ = new QLabel(this);
    value_->setObjectName(QStringLiteral("GroupGradeValue"));
    column->addWidget(label_);
    column->addWidget(value_);
    row->addLayout(column, 1);
    row->addWidget(new CreateGroupIconView(KitLine::chevronDown, 20,
                                           [](const AppTheme& t) { return t.scheme.onSurfaceVariant; }, this));
    // The button's icons and labels would otherwise receive the mouse themselves. This has to come
    // after the last child is made, because findChildren sees only those that exist now.
    for (QWidget* child : findChildren<QWidget*>()) child->setAttribute(Qt::WA_TransparentForMouseEvents);
  }

  // Takes finished display texts and hides QWidget::show() for callers that hold this type. The
  // fonts, alignment and value colour are read once per call, so the section calls it again
  // through showGrade when the theme or direction changes.
  void show(const QString& label, const QString& value, bool placeholder) {
    const AppTheme& theme = AppTheme::current();
    label_->setText(label);
    label_->setFont(theme.textTheme.labelSmall.font());
    value_->setText(value);
    // Grades are Arabic in both languages: they still start at the start edge.
    const Qt::Alignment start = startSide(layoutDirection());
    value_->setAlignment(start | Qt::AlignVCenter);
    label_->setAlignment(start | Qt::AlignVCenter);
    // A placeholder is drawn in normal weight and the muted colour, a real grade in semi-bold and
    // the main text colour.
    value_->setFont(theme.textTheme.bodyLarge.withWeight(placeholder ? QFont::Normal : QFont::DemiBold).font());
    ThemeApplier::followColor(label_, QPalette::WindowText, [](const AppTheme& t) { return QColor(t.scheme.onSurfaceVariant); });
    QPalette vp = value_->palette();
    // The colour depends on placeholder as well as on the theme, so it is set directly here
    // instead of through followColor as for the label above.
    vp.setColor(QPalette::WindowText, placeholder ? theme.scheme.onSurfaceVariant : theme.scheme.onSurface);
    value_->setPalette(vp);
    // The child labels are separate widgets, so the button's own name joins both, in the form
    // "label: value".
    setAccessibleName(label + QStringLiteral(": ") + value);
    update();
  }
  [[nodiscard]] QString valueText() const { return value_->text(); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    paintCreateGroupFieldBox(p, *this, 14);
  }

private:
  QLabel* label_ = nullptr;
  QLabel* value_ = nullptr;
};

// One grade of the picker; highlighted when it is the selected grade.
class CreateGroupGradeRow final : public QAbstractButton {
public:
  CreateGroupGradeRow(const QString& grade, bool selected, QWidget* parent) : QAbstractButton(parent), selected_(selected) {
    setObjectName(QStringLiteral("GroupGradeRow"));
    // The untranslated grade is kept as the button text because row() and highlighted() in the
    // picker compare and return it; paintEvent translates it when drawing.
    setText(grade);
    // The text is the stored grade; a reader hears the label drawn for it.
    setAccessibleName(schoolGradeLabel(grade, AppLocalizations::of(parent ? parent : this).isEnglish()));
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(48);
  }
  [[nodiscard]] bool isHighlighted() const { return selected_; }

protected:
  // Draws the whole row by hand, since QAbstractButton has no look of its own. Selection wins over
  // hover, so a selected row looks the same with the mouse over it.
  void paintEvent(QPaintEvent*) override {
    const AppTheme& theme = AppTheme::current();
    const AppColorScheme& s = theme.scheme;
    QPainter p(this);
    // Two pixels are left free above and below, so the 48 pixel row gets a 44 pixel highlight.
    const QRectF box = QRectF(rect()).adjusted(0, 2, 0, -2);
    if (selected_) {
      paintCreateGroupBox(p, box, 12, s.primaryContainer);
    } else if (underMouse()) {
      paintCreateGroupBox(p, box, 12, AppColorScheme::withOpacity(s.onSurface, 0.05));
    }
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    QRectF textRect = QRectF(rect()).adjusted(16, 0, -16, 0);
    if (selected_) {
      // The 22 pixel check mark sits 16 pixels from the end edge. In a row 400 wide it spans 362
      // to 384 left to right, or 16 to 38 right to left, and starts at y 13 in both.
      const QRectF check = rtl ? QRectF(16, (height() - 22) / 2.0, 22, 22)
                               : QRectF(width() - 38, (height() - 22) / 2.0, 22, 22);
      HugeIconPainter::paint(p, check, HugeIcons::checkmarkCircle02, s.primary);
      // Makes room for the check mark plus a gap of 8. At width 400 the text ends at 354 left to
      // right, and starts at 46 right to left.
      textRect.adjust(rtl ? 30 : 0, 0, rtl ? 0 : -30, 0);
    }
    p.setFont(theme.textTheme.bodyLarge.withWeight(selected_ ? QFont::Bold : QFont::Normal).font());
    p.setPen(selected_ ? s.onPrimaryContainer : s.onSurface);
    p.drawText(textRect, int(Qt::AlignVCenter | startSide(rtl)),
               schoolGradeLabel(text(), AppLocalizations::of(this).isEnglish()));
  }
  // paintEvent reads underMouse(), so entering and leaving must each ask for a repaint or the
  // hover tint would appear and vanish late.
  void enterEvent(QEnterEvent*) override { update(); }
  void leaveEvent(QEvent*) override { update(); }

private:
  bool selected_;
};

}  // namespace

// Four stages with 6, 3, 3 and 2 grades, built on the first call and kept until the program ends.
// Selection is an exact string match, so changing a grade's spelling here means that a grade
// stored with the old spelling no longer highlights a row. The last stage title is also the text
// of one of its grades, which causes no clash because titles are never matched.
const std::vector<CreateGroupBasicInfo::GradeStage>& CreateGroupBasicInfo::gradeStages() {
  static const std::vector<GradeStage> stages{
      {QStringLiteral("المرحلة الابتدائية"),
       {QStringLiteral("الصف الأول الابتدائي"), QStringLiteral("الصف الثاني الابتدائي"),
        QStringLiteral("الصف الثالث الابتدائي"), QStringLiteral("الصف الرابع الابتدائي"),
        QStringLiteral("الصف الخامس الابتدائي"), QStringLiteral("الصف السادس الابتدائي")}},
      {QStringLiteral("المرحلة الإعدادية"),
       {QStringLiteral("الصف الأول الإعدادي"), QStringLiteral("الصف الثاني الإعدادي"),
        QStringLiteral("الصف الثالث الإعدادي")}},
      {QStringLiteral("المرحلة الثانوية"),
       {QStringLiteral("الصف الأول الثانوي"), QStringLiteral("الصف الثاني الثانوي"),
        QStringLiteral("الصف الثالث الثانوي")}},
      {QStringLiteral("أخرى"), {QStringLiteral("جامعي"), QStringLiteral("أخرى")}},
  };
  return stages;
}

// Derived from the tile options once, so the values and the tiles cannot differ in content or
// order.
const QStringList& CreateGroupBasicInfo::groupTypeValues() {
  static const QStringList values = [] {
    QStringList out;
    for (const GroupTypeOption& o : groupTypeOptions()) out << o.value;
    return out;
  }();
  return values;
}

// The name edit comes from the caller and must not be null, as it is used at once. The selected
// values are stored before any child is built because retranslate, called at the end, reads them.
CreateGroupBasicInfo::CreateGroupBasicInfo(QLineEdit* nameController, std::optional<QString> selectedGrade,
                                           std::function<void(const QString&)> onGradeChanged, QString selectedType,
                                           std::function<void(const std::optional<QString>&)> onTypeChanged,
                                           QWidget* parent)
    : QWidget(parent),
      selectedGrade_(std::move(selectedGrade)),
      onGradeChanged_(std::move(onGradeChanged)),
      selectedType_(std::move(selectedType)),
      onTypeChanged_(std::move(onTypeChanged)) {
  setObjectName(QStringLiteral("CreateGroupBasicInfo"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  nameController->setObjectName(QStringLiteral("group-name-field"));
  // Enter moves on to the next field, as the "next" action does.
  connect(nameController, &QLineEdit::returnPressed, this, [this] {
    // The grade box is created after this connection, so the member is read when Enter is pressed
    // and not captured now.
    if (gradeField_) gradeField_->setFocus(Qt::TabFocusReason);
  });
  nameField_ = new CreateGroupTextField(nameController, HugeIcons::userMultiple, this);
  column->addWidget(nameField_);
  gradeField_ = new CreateGroupGradeField(this);
  connect(gradeField_, &QAbstractButton::clicked, this, [this] { showGradePicker(); });
  column->addWidget(gradeField_);
  // The empty label here and the empty grid below hold places in the column; retranslate swaps
  // them for filled ones, and its replaceWidget calls need something to replace.
  typeLabel_ = new FormFieldLabel(QString(), this);
  column->addWidget(typeLabel_);
  typeGrid_ = new FormChoiceGrid({}, 2, 140, this);
  column->addWidget(typeGrid_);
  // Must stay last: it uses the name field, the grade box, the label and the grid.
  retranslate();
}

// Updates the existing tiles in place and calls neither callback, so the owner can call it from
// inside one without a loop. With "online" the second tile is selected and the other three are
// cleared; a value outside the list leaves all four cleared.
void CreateGroupBasicInfo::setValues(const std::optional<QString>& selectedGrade, const QString& selectedType) {
  selectedGrade_ = selectedGrade;
  selectedType_ = selectedType;
  for (std::size_t i = 0; i < typeTiles_.size(); ++i) {
    typeTiles_[i]->setSelected(groupTypeOptions()[i].value == selectedType_);
  }
  showGrade();
}

void CreateGroupBasicInfo::showGrade() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  // A missing grade and an empty string are treated alike, and both show the placeholder.
  const bool none = !selectedGrade_ || selectedGrade_->isEmpty();
  // gradeField_ is declared as a plain button because the concrete class is local to this source;
  // the cast holds as the constructor assigns nothing else to it.
  static_cast<CreateGroupGradeField*>(gradeField_)
      ->show(l10n.text(texts::gradeLabel), none ? l10n.text(texts::selectGrade) : schoolGradeLabel(*selectedGrade_, l10n.isEnglish()), none);
}

// Finds the tile by the object name given in retranslate, so "online" looks for
// "group-type-online". The prefix must stay the same in both places.
FormChoiceTile* CreateGroupBasicInfo::typeTile(const QString& value) const {
  for (FormChoiceTile* tile : typeTiles_) {
    if (tile->objectName() == QStringLiteral("group-type-") + value) return tile;
  }
  return nullptr;
}

QString CreateGroupBasicInfo::gradeFieldText() const {
  return static_cast<CreateGroupGradeField*>(gradeField_)->valueText();
}

// Runs at construction and on each language change. The grade box and name field only get new
// texts, while the label and the tiles are replaced, with the selection restored from
// selectedType_.
void CreateGroupBasicInfo::retranslate() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  nameField_->setTexts(l10n.text(texts::nameLabel), l10n.text(texts::nameHint));
  showGrade();
  // The kit's label and tiles take their texts when made: a new language
  // makes them anew.
  auto* column = static_cast<QVBoxLayout*>(layout());
  auto* label = new FormFieldLabel(l10n.text(texts::groupType), this);
  // replaceWidget hands back the old layout item, which the caller must delete; the old widget is
  // not deleted with it and is released separately.
  delete column->replaceWidget(typeLabel_, label);
  typeLabel_->deleteLater();
  typeLabel_ = label;
  QList<QWidget*> tiles;
  // The old tiles go away with the language change, so their pointers are dropped before the new
  // ones are collected.
  typeTiles_.clear();
  for (const GroupTypeOption& option : groupTypeOptions()) {
    FormChoiceTile::Config config;
    config.glyph = option.glyph;
    config.title = l10n.text(option.label);
    config.selected = option.value == selectedType_;
    const QString value = option.value;
    // The tile keeps this handler, so it holds a guarded pointer that turns null if the section is
    // destroyed first.
    QPointer<CreateGroupBasicInfo> self(this);
    // A tap only reports the value. selectedType_ stays as it was until the owner calls setValues.
    config.onTap = [self, value] {
      if (self && self->onTypeChanged_) self->onTypeChanged_(value);
    };
    auto* tile = new FormChoiceTile(config);
    tile->setObjectName(QStringLiteral("group-type-") + option.value);
    typeTiles_.push_back(tile);
    tiles << tile;
  }
  auto* grid = new FormChoiceGrid(tiles, 2, 140, this);
  delete column->replaceWidget(typeGrid_, grid);
  // deleteLater waits for the event loop, so the old grid is hidden now and does not show through
  // the new one in the meantime.
  typeGrid_->hide();
  typeGrid_->deleteLater();
  typeGrid_ = grid;
}

// The picker gets a copy of the current grade, so a later setValues does not move the highlight in
// a sheet that is already open. The guarded pointer covers the section being destroyed while the
// sheet is up.
void CreateGroupBasicInfo::showGradePicker() {
  QPointer<CreateGroupBasicInfo> self(this);
  auto* picker = new CreateGroupGradePicker(selectedGrade_, [self](const QString& grade) {
    if (self && self->onGradeChanged_) self->onGradeChanged_(grade);
  });
  AppBottomSheet::Options options;
  options.showDragHandle = true;
  options.maxHeightFactor = 0.78;
  options.maxWidth = 640;
  AppBottomSheet::show(this, picker, options);
}

// The value's colour and the alignment of both grade labels are computed once in show(), so a new
// palette or direction needs showGrade; a new language needs the full rebuild, which includes it.
void CreateGroupBasicInfo::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LayoutDirectionChange) showGrade();
  QWidget::changeEvent(event);
}

// Builds all rows up front. Texts, fonts and alignment are taken once, which suits a widget made
// anew for each opening.
CreateGroupGradePicker::CreateGroupGradePicker(std::optional<QString> selectedGrade,
                                               std::function<void(const QString&)> onPicked, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("CreateGroupGradePicker"));
  const AppLocalizations& l10n = AppLocalizations::current();
  const AppTheme& theme = AppTheme::current();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 8, 20, 16);
  column->setSpacing(8);

  auto* header = new QHBoxLayout;
  header->setSpacing(10);
  header->addWidget(new CreateGroupIconView(HugeIcons::mortarboard01, 24,
                                            [](const AppTheme& t) { return t.scheme.primary; }, this));
  auto* title = new QLabel(l10n.text(texts::selectGrade), this);
  title->setFont(theme.textTheme.titleMedium.withWeight(QFont::Bold).font());
  header->addWidget(title, 1);
  auto* close = new QToolButton(this);
  close->setObjectName(QStringLiteral("GroupGradePickerClose"));
  close->setToolTip(l10n.text(texts::close));
  close->setAccessibleName(l10n.text(texts::close));
  close->setText(QStringLiteral("✕"));
  close_ = close;
  // Closing this way reports no grade, so the current choice stays.
  connect(close, &QToolButton::clicked, this, [this] { AppBottomSheet::closeEnclosing(this); });
  header->addWidget(close);
  column->addLayout(header);

  auto* divider = new QFrame(this);
  divider->setFrameShape(QFrame::HLine);
  divider->setFixedHeight(1);
  ThemeApplier::followColor(divider, QPalette::WindowText, [](const AppTheme& t) { return QColor(t.dividerColor); });
  column->addWidget(divider);

  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  // The list follows the viewport's width, so rows span it fully and place their check marks from
  // that width.
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* list = new QWidget;
  list->setAutoFillBackground(false);
  auto* rows = new QVBoxLayout(list);
  rows->setContentsMargins(0, 4, 0, 4);
  rows->setSpacing(2);
  // One callback object is shared by the handlers of all rows, which keep it alive, instead of
  // each row holding its own copy.
  auto pick = std::make_shared<std::function<void(const QString&)>>(std::move(onPicked));
  bool first = true;
  for (const CreateGroupBasicInfo::GradeStage& stage : CreateGroupBasicInfo::gradeStages()) {
    // The gap separates stages, so none is added above the first one.
    if (!first) rows->addSpacing(14);
    first = false;
    auto* stageTitle = new QLabel(schoolGradeLabel(stage.title, AppLocalizations::of(this).isEnglish()), list);
    stageTitle->setObjectName(QStringLiteral("GroupGradeStageTitle"));
    stageTitle->setAlignment(startSide(layoutDirection()) | Qt::AlignVCenter);
    stageTitle->setFont(theme.textTheme.labelLarge.withWeight(QFont::Bold).font());
    ThemeApplier::followColor(stageTitle, QPalette::WindowText, [](const AppTheme& t) { return QColor(t.scheme.primary); });
    rows->addWidget(stageTitle);
    rows->addSpacing(4);
    for (const QString& grade : stage.grades) {
      // The comparison uses the stored grade. With no grade selected, or one outside the list, no
      // row is highlighted.
      auto* row = new CreateGroupGradeRow(grade, selectedGrade && *selectedGrade == grade, list);
      // The grade is reported before the sheet is closed, while this picker still exists. Clicking
      // the row that is already highlighted reports it again and closes too.
      connect(row, &QAbstractButton::clicked, this, [this, pick, grade] {
        (*pick)(grade);
        AppBottomSheet::closeEnclosing(this);
      });
      rows_.push_back(row);
      rows->addWidget(row);
    }
  }
  // Spare height collects under the last row instead of spreading the rows apart.
  rows->addStretch(1);
  scroll->setWidget(list);
  scroll->viewport()->setAutoFillBackground(false);
  // The scroll area takes the height left over, so the header and divider stay in view while the
  // grades scroll.
  column->addWidget(scroll, 1);
  setMinimumHeight(420);
}

// Takes the stored grade, not its translated label, because that is what the row's text holds.
QAbstractButton* CreateGroupGradePicker::row(const QString& grade) const {
  for (QAbstractButton* r : rows_) {
    if (r->text() == grade) return r;
  }
  return nullptr;
}

QStringList CreateGroupGradePicker::highlighted() const {
  QStringList out;
  for (QAbstractButton* r : rows_) {
    // The cast holds because the constructor is the only place that fills rows_, and it adds only
    // CreateGroupGradeRow objects.
    if (static_cast<CreateGroupGradeRow*>(r)->isHighlighted()) out << r->text();
  }
  return out;
}

}  // namespace quorvi
