/*
 * Builds the scrollable list of report presets, grouped by cadence under a row of filter chips,
 * and a card for each listed preset. The panel holds the presets and the filter; a change to
 * either rebuilds the rows, which discards the old cards and makes new ones from copies of the
 * data. A click on a card runs a callback from its config, which leads through the panel to one of
 * the host's operations, after a dialog in the case of duplicate and delete. The panel never edits
 * its presets itself, so a new default, copy or deletion shows only once the host calls
 * setPresets.
 */
#include "features/parent_reports/presentation/widgets/settings/parent_report_presets_panel.h"

#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/theme/theme_applier.h"
#include "core/theme/theme_properties.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/cards/elided_label.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "core/widgets/filters/filter_choice_chip.h"
#include "core/widgets/forms/form_kit.h"
#include "core/widgets/forms/kit_flow_layout.h"
#include "core/widgets/icons/material_icon.h"
#include "features/parent_reports/presentation/widgets/parent_report_labels.h"
#include "features/parent_reports/presentation/widgets/settings/parent_report_settings_kit.h"
#include "features/parent_reports/presentation/widgets/template_editor/parent_report_template_icons.h"
#include "l10n/app_localizations.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPromise>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace quorvi {

namespace {

using enum MaterialIconStyle;
constexpr MaterialIcon kDocumentIcon{0xe873, rounded};
constexpr MaterialIcon kCalendarIcon{0xe935, rounded};
constexpr MaterialIcon kSectionsIcon{0xe8e9, rounded};
constexpr MaterialIcon kMoreIcon{0xe5d4, rounded};
constexpr MaterialIcon kEyeIcon{0xe8f4, rounded};
constexpr MaterialIcon kCheckIcon{0xe86c, rounded};
constexpr MaterialIcon kAddIcon{0xe145, rounded};
constexpr MaterialIcon kEditIcon{0xe3c9, rounded};

// Shared by the fill, the tint and the outline of a card, so that their corners coincide.
constexpr int kCardRadius = 16;

// The card's document mark: the icon on a filled circle, both in colours of
// the current theme picked at every paint.
class PresetDocumentMark final : public QWidget {
public:
  // Mouse events pass through the mark to the card beneath, so a tap on the icon counts as a tap
  // on the card.
  PresetDocumentMark(bool isDefault, QWidget* parent) : QWidget(parent), isDefault_(isDefault) {
    setFixedSize(40, 40);
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const AppColorScheme& scheme = AppTheme::current().scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    p.setPen(Qt::NoPen);
    p.setBrush(isDefault_ ? scheme.primary : scheme.primaryContainer);
    p.drawEllipse(box);
    // The icon takes three fifths of the circle: 40 * 3 / 5 = 24, drawn from 20 - 12 = 8 on both
    // axes, which centres it.
    const qreal inner = box.width() * 3 / 5;
    MaterialIconPainter::paint(p, QRectF(box.center().x() - inner / 2, box.center().y() - inner / 2, inner, inner),
                               kDocumentIcon, isDefault_ ? scheme.onPrimary : scheme.primary, layoutDirection());
  }

private:
  // Fixed for the life of the mark. A preset that becomes the default gets a new card, and with it
  // a new mark.
  bool isDefault_;
};

// Daily is the fallback branch. That is enough for the headings of the list, because groupPresets
// yields only daily, weekly and monthly groups.
QString headingFor(const AppLocalizations& l, ParentReportKind cadence) {
  switch (cadence) {
    case ParentReportKind::weekly: return l.pick(u"التقارير الأسبوعية", u"Weekly reports");
    case ParentReportKind::monthly: return l.pick(u"التقارير الشهرية", u"Monthly reports");
    default: return l.pick(u"التقارير اليومية", u"Daily reports");
  }
}

QWidget* metaChip(const MaterialIcon& icon, const QString& text, QWidget* parent) {
  const AppTheme& theme = AppTheme::current();
  auto* chip = new QWidget(parent);
  auto* row = new QHBoxLayout(chip);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  // The colour goes in as a function that reads the current theme, not as a value fixed when the
  // chip is built.
  row->addWidget(new TemplateEditorIcon(icon, 14, [] { return AppTheme::current().scheme.onSurfaceVariant; }, chip));
  QLabel* label = prsettings::text(text, theme.textTheme.labelMedium, &AppColorScheme::onSurfaceVariant, chip);
  // The text stays on one line; when space is short, the flow layout around the badges moves whole
  // chips to the next line instead.
  label->setWordWrap(false);
  row->addWidget(label);
  return chip;
}

// A small rounded label in a muted colour.
class PresetTag final : public QLabel {
public:
  PresetTag(const QString& text, QWidget* parent) : QLabel(text, parent) {
    const AppTheme& theme = AppTheme::current();
    setFont(theme.textTheme.labelSmall.withWeight(QFont::DemiBold).font());
    setContentsMargins(8, 2, 8, 2);
    // The text colour is set in a callback registered with the theme applier, while the background
    // reads the theme at each paint. The font is taken once, here.
    ThemeApplier::restyleOnApply(this, [this] {
      QPalette pal = palette();
      pal.setColor(QPalette::WindowText, AppTheme::current().scheme.onSurfaceVariant);
      setPalette(pal);
    });
  }

protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AppTheme::current().scheme.surfaceContainerHighest);
    p.drawRoundedRect(QRectF(rect()), 8, 8);
    // The first painter has to end before QLabel paints, since a widget can have only one active
    // painter at a time. The background comes first so that the text lands on top of it.
    p.end();
    QLabel::paintEvent(event);
  }
};

// The style name travels as a dynamic property on the button, so a caller picks the look by
// passing one of the themeprop::button names.
QPushButton* compactButton(const QString& label, const char* style, QWidget* parent) {
  auto* button = new QPushButton(label, parent);
  button->setProperty(themeprop::kButtonStyle, QString::fromLatin1(style));
  button->setCursor(Qt::PointingHandCursor);
  button->setMinimumHeight(34);
  return button;
}

// The name dialog of a duplicate: answers the field's text as typed, or
// nothing when cancelled or dismissed.
QFuture<std::optional<QString>> requestName(QWidget* context, const QString& initial) {
  const AppLocalizations& l = AppLocalizations::of(context);
  const AppTheme& theme = AppTheme::current();
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  const QString label = l.pick(u"اسم القالب الجاهز", u"Preset name");
  column->addWidget(new FormFieldLabel(label, content));
  auto* field = new QLineEdit(initial, content);
  field->setObjectName(QStringLiteral("PresetNameField"));
  field->setAccessibleName(label);
  column->addWidget(field);

  auto* cancel = new QPushButton(l.pick(u"إلغاء", u"Cancel"));
  cancel->setObjectName(QStringLiteral("PresetNameCancel"));
  cancel->setProperty(themeprop::kButtonStyle, QString::fromLatin1(themeprop::button::kText));
  // Cancel closes with an invalid QVariant, while confirm always closes with a string. An emptied
  // field that is confirmed is therefore still an answer, and the caller decides what an empty
  // name means.
  QObject::connect(cancel, &QPushButton::clicked, cancel, [cancel] { AppDialog::closeWith(cancel, QVariant()); });
  auto* confirm = new QPushButton(l.pick(u"تأكيد", u"Confirm"));
  confirm->setObjectName(QStringLiteral("PresetNameConfirm"));
  confirm->setProperty(themeprop::kButtonStyle, QString::fromLatin1(themeprop::button::kFilled));
  confirm->setDefault(true);
  QObject::connect(confirm, &QPushButton::clicked, confirm,
                   [confirm, field] { AppDialog::closeWith(confirm, QVariant(field->text())); });
  // Enter in the field goes through the confirm button's click, so both ways of confirming share
  // one path.
  QObject::connect(field, &QLineEdit::returnPressed, confirm, &QPushButton::click);

  auto* dialog = new AppDialog(kEditIcon, theme.scheme.primary, label, content, {cancel, confirm});
  dialog->setObjectName(QStringLiteral("PresetNameDialog"));
  dialog->setLayoutDirection(l.layoutDirection());
  // Shared because QPromise can only be moved, while both handlers below need to hold it.
  auto promise = std::make_shared<QPromise<std::optional<QString>>>();
  promise->start();
  QFuture<std::optional<QString>> answer = promise->future();
  AppDialogOverlay* overlay = AppDialog::show(context, dialog);
  auto answerOnce = [promise](std::optional<QString> value) {
    // The overlay can report twice, once when it finishes and again when it is destroyed. The
    // first report wins: if "Copy" was confirmed, the later nullopt from the destruction is
    // dropped.
    if (promise->future().isFinished()) return;
    promise->addResult(std::move(value));
    promise->finish();
  };
  QObject::connect(overlay, &AppDialogOverlay::finished, overlay, [answerOnce](const QVariant& value) {
    // The type of the value is tested, not its content: an empty string gives an optional holding
    // "", and a value of another type, such as the invalid one from cancel, gives nullopt.
    answerOnce(value.typeId() == QMetaType::QString ? std::optional(value.toString()) : std::nullopt);
  });
  // Makes sure the future finishes even if the overlay goes away without having reported, for
  // example together with its parent. Otherwise the caller's continuation would stay pending.
  QObject::connect(overlay, &QObject::destroyed, [answerOnce] { answerOnce(std::nullopt); });
  // Put off until control returns to the event loop, after the dialog has been shown. With the
  // field as context, the call is dropped if the field is gone by then. Selecting the text lets
  // the first key typed replace the suggested name.
  QTimer::singleShot(0, field, [field] {
    field->setFocus();
    field->selectAll();
  });
  return answer;
}

}  // namespace

// ---- Card -------------------------------------------------------------------

ParentReportPresetCard::ParentReportPresetCard(Config config, QWidget* parent)
    : QWidget(parent), config_(std::move(config)) {
  // Everything below is built once from the config and has no setter. To show a changed preset or
  // a changed default, the panel replaces the whole card.
  setObjectName(QStringLiteral("ParentReportPresetCard"));
  setCursor(Qt::PointingHandCursor);
  const AppLocalizations& l = AppLocalizations::current();
  const AppTheme& theme = AppTheme::current();
  // Refers to the member, since the constructor's parameter has already been moved from.
  const ParentReportPreset& preset = config_.preset;
  const bool isDefault = config_.isDefault;

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(14, 12, 14, 10);
  column->setSpacing(8);

  auto* top = new QHBoxLayout;
  top->setSpacing(12);
  top->addWidget(new PresetDocumentMark(isDefault, this), 0, Qt::AlignTop);

  auto* text = new QVBoxLayout;
  text->setSpacing(6);
  const QString titleText = parentReportPresetLabel(l, preset);
  title_ = new ElidedLabel(titleText, this);
  title_->setObjectName(QStringLiteral("PresetTitle"));
  title_->setFont(theme.textTheme.titleMedium.withWeight(QFont::Bold).font());
  ThemeApplier::restyleOnApply(title_, [title = title_] {
    QPalette titlePalette = title->palette();
    titlePalette.setColor(QPalette::WindowText, AppTheme::current().scheme.onSurface);
    title->setPalette(titlePalette);
  });
  // Gives the whole label on hover, for when the title is too long to be shown in full.
  title_->setToolTip(titleText);
  text->addWidget(title_);

  auto* badges = new QWidget(this);
  auto* flow = new KitFlowLayout(8, 6, badges);
  flow->setContentsMargins(0, 0, 0, 0);
  // Each text is appended to badges_ just before its widget is made from back(), so the list
  // returned by badges() matches the widgets in order. A custom preset with seven sections has two
  // entries in English, its kind and "7 sections"; a built-in one has "Built-in" in front of them.
  if (preset.isBuiltIn) {
    badges_ << l.pick(u"مدمج", u"Built-in");
    flow->addWidget(new PresetTag(badges_.back(), badges));
  }
  badges_ << parentReportKindLabel(l, preset.kind);
  flow->addWidget(metaChip(kCalendarIcon, badges_.back(), badges));
  // The count stays in Western digits in both languages.
  badges_ << l.pickPluralWestern(int(preset.sections.size()),
                                 {.one = u"{count} قسم",
                                  .two = u"{count} قسمان",
                                  .few = u"{count} أقسام",
                                  .many = u"{count} قسمًا",
                                  .other = u"{count} قسم"},
                                 {.one = u"{count} section", .other = u"{count} sections"});
  flow->addWidget(metaChip(kSectionsIcon, badges_.back(), badges));
  text->addWidget(badges);
  top->addLayout(text, 1);

  menu_ = new QMenu(this);
  menu_->setObjectName(QStringLiteral("PresetMenu"));
  auto addAction = [this](const QString& label, Action action) {
    QAction* item = menu_->addAction(label);
    // The action's number is stored on the item so that an entry can be found without depending on
    // its translated label: 0 for edit, 1 for duplicate, 2 for remove. The handler below uses the
    // captured action instead, so the two must stay the same.
    item->setData(static_cast<int>(action));
    connect(item, &QAction::triggered, this, [this, action] {
      if (config_.onAction) config_.onAction(action);
    });
  };
  addAction(l.pick(u"تعديل القالب", u"Edit template"), Action::editTemplate);
  addAction(l.pick(u"إنشاء نسخة مخصصة", u"Duplicate as custom preset"), Action::duplicate);
  // Built-in presets get no delete entry. This is the place where that rule is kept: requestDelete
  // does not look at isBuiltIn again.
  if (!preset.isBuiltIn) addAction(l.pick(u"حذف", u"Delete"), Action::remove);
  menuButton_ = new QToolButton(this);
  menuButton_->setObjectName(QStringLiteral("PresetMenuButton"));
  // The glyph is a single character in the icon font set on the next line. One QChar holds 16
  // bits, so this works for code points up to 0xFFFF.
  menuButton_->setText(QString(QChar(kMoreIcon.codePoint)));
  menuButton_->setFont(MaterialIconPainter::font(22));
  menuButton_->setAutoRaise(true);
  // A click opens the menu at once; the button has no action of its own.
  menuButton_->setPopupMode(QToolButton::InstantPopup);
  menuButton_->setMenu(menu_);
  menuButton_->setCursor(Qt::PointingHandCursor);
  const QString menuTip = l.pick(u"المزيد من خيارات القالب", u"More preset options");
  menuButton_->setToolTip(menuTip);
  menuButton_->setAccessibleName(menuTip);
  ThemeApplier::restyleOnApply(menuButton_, [button = menuButton_] {
    // HexArgb writes the colour's alpha into the style sheet as well, so a translucent theme
    // colour stays translucent.
    button->setStyleSheet(QStringLiteral("QToolButton { color: %1; border: none; background: transparent; }")
                              .arg(AppTheme::current().scheme.onSurfaceVariant.name(QColor::HexArgb)));
  });
  top->addWidget(menuButton_, 0, Qt::AlignTop);
  column->addLayout(top);

  auto* bottom = new QHBoxLayout;
  bottom->setSpacing(8);
  // The default card shows a mark where other cards have the button, and use_ stays null there.
  // Code that reaches for useButton() has to allow for that.
  if (isDefault) {
    bottom->addWidget(new TemplateEditorIcon(kCheckIcon, 18, [] { return AppTheme::current().scheme.primary; }, this));
    QLabel* mark = prsettings::text(l.pick(u"الافتراضي", u"Default"), theme.textTheme.labelLarge.withWeight(QFont::Bold),
                                    &AppColorScheme::primary, this);
    mark->setObjectName(QStringLiteral("DefaultMark"));
    mark->setWordWrap(false);
    bottom->addWidget(mark);
  } else {
    use_ = compactButton(l.pick(u"استخدام", u"Use"), themeprop::button::kOutlined, this);
    use_->setObjectName(QStringLiteral("UsePreset"));
    // Runs the same callback as a tap on the card itself.
    connect(use_, &QPushButton::clicked, this, [this] {
      if (config_.onUse) config_.onUse();
    });
    bottom->addWidget(use_);
  }
  bottom->addStretch(1);
  preview_ = compactButton(l.pick(u"معاينة", u"Preview"), themeprop::button::kText, this);
  preview_->setObjectName(QStringLiteral("PreviewPreset"));
  connect(preview_, &QPushButton::clicked, this, [this] {
    if (config_.onPreview) config_.onPreview();
  });
  bottom->addWidget(new TemplateEditorIcon(kEyeIcon, 18, [] { return AppTheme::current().scheme.primary; }, this));
  bottom->addWidget(preview_);
  column->addLayout(bottom);

  setAccessibleName(titleText);
  if (isDefault) {
    // Read out as the selected, default preset.
    setAccessibleDescription(l.pick(u"الافتراضي", u"Default"));
    setProperty("selected", true);
  }
}

QString ParentReportPresetCard::title() const { return title_->text(); }

QStringList ParentReportPresetCard::badges() const { return badges_; }

void ParentReportPresetCard::paintEvent(QPaintEvent*) {
  const AppColorScheme& scheme = AppTheme::current().scheme;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal border = config_.isDefault ? 2.0 : 1.0;
  // A pen paints half its width on either side of the path, so the box is inset by half the border
  // to keep the outline from being clipped. With a border of 2 on a card 100 wide, the path runs
  // from 1 to 99 and the stroke covers 0 to 2 and 98 to 100.
  const QRectF box = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
  p.setPen(Qt::NoPen);
  p.setBrush(QuorviSurfaces::card(scheme));
  p.drawRoundedRect(box, kCardRadius, kCardRadius);
  if (config_.isDefault) {
    // The default card is tinted with the primary colour over the card fill.
    p.setBrush(AppColorScheme::withOpacity(scheme.primary, scheme.isDark() ? 0.16 : 0.07));
    p.drawRoundedRect(box, kCardRadius, kCardRadius);
  }
  // The outline comes last, so that neither the fill nor the tint covers its inner half. The brush
  // is cleared first, or this call would fill the card again.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(config_.isDefault ? scheme.primary : scheme.outlineVariant, border));
  p.drawRoundedRect(box, kCardRadius, kCardRadius);
}

void ParentReportPresetCard::mousePressEvent(QMouseEvent* event) {
  // Taken, so that the release comes back here as a tap.
  if (event->button() == Qt::LeftButton) {
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

void ParentReportPresetCard::mouseReleaseEvent(QMouseEvent* event) {
  // The card that took the press also receives the release when the pointer has left it, so the
  // position check lets the user cancel a tap by dragging off. The default card is not excluded:
  // tapping it calls onUse again.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && config_.onUse) {
    config_.onUse();
    // The callback may lead the host to replace the presets, which schedules this card for
    // deletion, so no member is touched after it.
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

// ---- Panel ------------------------------------------------------------------

ParentReportPresetsPanel::ParentReportPresetsPanel(std::vector<ParentReportPreset> presets, Operations operations,
                                                   QWidget* parent)
    : QWidget(parent), presets_(std::move(presets)), ops_(std::move(operations)) {
  setObjectName(QStringLiteral("ParentReportPresetsPanel"));
  const AppLocalizations& l = AppLocalizations::current();
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  auto* bar = new QWidget(this);
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(16, 8, 8, 8);
  barRow->setSpacing(8);
  // The chips sit in a horizontal scroll area, so a narrow panel scrolls them while the create
  // button beside it stays in view.
  auto* chipsScroll = new QScrollArea(bar);
  chipsScroll->setFrameShape(QFrame::NoFrame);
  chipsScroll->setWidgetResizable(true);
  chipsScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  chipsScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  chipsScroll->viewport()->setAutoFillBackground(false);
  auto* chipsBox = new QWidget(chipsScroll);
  chipsBox->setAutoFillBackground(false);
  auto* chipsRow = new QHBoxLayout(chipsBox);
  chipsRow->setContentsMargins(0, 0, 0, 0);
  chipsRow->setSpacing(8);
  // The order must be that of CadenceFilter, because setFilter compares a chip's position with the
  // enum's number: all 0, daily 1, weekly 2, monthly 3. A new filter has to be inserted at the
  // same place in both.
  const std::pair<CadenceFilter, QString> kinds[] = {
      {CadenceFilter::all, l.pick(u"الكل", u"All")},
      {CadenceFilter::daily, l.pick(u"يومي", u"Daily")},
      {CadenceFilter::weekly, l.pick(u"التقارير الأسبوعية", u"Weekly reports")},
      {CadenceFilter::monthly, l.pick(u"التقارير الشهرية", u"Monthly reports")},
  };
  for (const auto& [kind, label] : kinds) {
    auto* chip = new FilterChoiceChip({.label = label, .selected = kind == filter_, .onTap = [this, kind] {
                                         setFilter(kind);
                                       }},
                                      chipsBox);
    chips_ << chip;
    chipsRow->addWidget(chip);
  }
  chipsRow->addStretch(1);
  chipsScroll->setWidget(chipsBox);
  // With the vertical bar turned off, the height has to be set to fit a whole chip. It is measured
  // on the first chip, so the loop above must have run: a chip 32 high gives an area of 38.
  chipsScroll->setFixedHeight(chips_.front()->sizeHint().height() + 6);
  barRow->addWidget(chipsScroll, 1);
  const QString createTip = l.pick(u"إنشاء قالب", u"Create template");
  auto* create = new AppIconButton(kAddIcon, 24, createTip, [this] { createTemplate(); }, bar);
  create->setObjectName(QStringLiteral("CreateTemplate"));
  create->setAccessibleName(createTip);
  create_ = create;
  barRow->addWidget(create);
  outer->addWidget(bar);
  outer->addWidget(prsettings::divider(this));

  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  // Makes list_ follow the width of the viewport, so the cards stretch and shrink with the panel.
  scroll->setWidgetResizable(true);
  scroll->viewport()->setAutoFillBackground(false);
  list_ = new QWidget(scroll);
  list_->setAutoFillBackground(false);
  rows_ = new QVBoxLayout(list_);
  rows_->setContentsMargins(16, 12, 16, 24);
  rows_->setSpacing(10);
  scroll->setWidget(list_);
  outer->addWidget(scroll, 1);
  // Has to come last, since it fills rows_ and parents the cards to list_.
  rebuild();
}

void ParentReportPresetsPanel::setPresets(std::vector<ParentReportPreset> presets) {
  presets_ = std::move(presets);
  // Worth calling even with unchanged presets: a card learns whether it is the default only when
  // it is built, so this is how a new default becomes visible.
  rebuild();
}

void ParentReportPresetsPanel::setFilter(CadenceFilter filter) {
  filter_ = filter;
  // Exactly one chip ends up selected. For weekly, whose number is 2, that is the third chip.
  for (int i = 0; i < chips_.size(); ++i) chips_[i]->setSelected(static_cast<int>(filter_) == i);
  rebuild();
}

std::vector<ParentReportPresetsPanel::Group> ParentReportPresetsPanel::groupPresets(
    const std::vector<ParentReportPreset>& presets, CadenceFilter filter) {
  std::vector<Group> groups;
  // This table sets the order of the groups and decides which kinds are listed; a preset of a kind
  // that is missing here is left out under every filter, including "all".
  const std::pair<ParentReportKind, CadenceFilter> order[] = {{ParentReportKind::daily, CadenceFilter::daily},
                                                             {ParentReportKind::weekly, CadenceFilter::weekly},
                                                             {ParentReportKind::monthly, CadenceFilter::monthly}};
  for (const auto& [kind, own] : order) {
    if (filter != CadenceFilter::all && filter != own) continue;
    Group group{.cadence = kind, .presets = {}};
    // Presets keep their given order within a group. With weekly A, daily B and weekly C, the
    // filter "all" gives daily {B}, then weekly {A, C}.
    for (const ParentReportPreset& preset : presets) {
      if (preset.kind == kind) group.presets.push_back(preset);
    }
    // Groups without presets are dropped, so no heading stands alone. The result is empty when
    // nothing passes the filter.
    if (!group.presets.empty()) groups.push_back(std::move(group));
  }
  return groups;
}

ParentReportPreset ParentReportPresetsPanel::blankPreset(ParentReportKind kind) {
  using S = ParentReportSection;
  ParentReportPreset blank;
  // The same id for every blank preset, so it cannot tell two of them apart.
  blank.id = QStringLiteral("new");
  blank.kind = kind;
  // Only daily has a list of its own, with exams and the next session. Every other kind gets the
  // second list, which starts with the summary.
  blank.sections = kind == ParentReportKind::daily
                       ? std::vector<S>{S::attendance, S::homework, S::recitation, S::performance, S::exams,
                                        S::teacherNote, S::nextSession}
                       : std::vector<S>{S::summary, S::attendance, S::homework, S::recitation, S::performance,
                                        S::teacherNote};
  blank.reportTemplate = ParentReportTemplate::cleanModern;
  // Marked built-in so that the editor opens it unnamed and saving it makes
  // a new custom preset.
  blank.isBuiltIn = true;
  blank.includeFinance = false;
  return blank;
}

void ParentReportPresetsPanel::createTemplate() {
  // Both "daily" and "all" lead to a daily template. Only the kind is handed to the host, not a
  // preset.
  const ParentReportKind kind = filter_ == CadenceFilter::weekly    ? ParentReportKind::weekly
                                : filter_ == CadenceFilter::monthly ? ParentReportKind::monthly
                                                                    : ParentReportKind::daily;
  if (ops_.onCreateTemplate) ops_.onCreateTemplate(kind);
}

void ParentReportPresetsPanel::requestDuplicate(const ParentReportPreset& preset) {
  QPointer<ParentReportPresetsPanel> self(this);
  // The answer comes after this method has returned, so the preset is captured by value: the
  // caller's reference may belong to a card that a rebuild has since deleted. The guarded pointer
  // covers the panel itself.
  requestName(this, preset.name).then(this, [self, preset](const std::optional<QString>& name) {
    // Trimming serves only this test, and the name is passed on as typed: "   " is dropped, while
    // " Copy " keeps its spaces.
    if (!self || !name || name->trimmed().isEmpty()) return;
    if (self->ops_.onDuplicate) self->ops_.onDuplicate(preset, *name);
  });
}

void ParentReportPresetsPanel::requestDelete(const ParentReportPreset& preset) {
  const AppLocalizations& l = AppLocalizations::of(this);
  QPointer<ParentReportPresetsPanel> self(this);
  ConfirmationDialog::show(this, l.pick(u"حذف القالب الجاهز؟", u"Delete preset?"),
                           l.pick(u"سيتم حذف هذا القالب المخصص، ولن تتغير التقارير النهائية السابقة.",
                                  u"This custom preset will be removed. Finalized reports will not change."),
                           l.pick(u"إلغاء", u"Cancel"), l.pick(u"حذف", u"Delete"), /*isDestructive=*/true)
      .then(this, [self, id = preset.id](bool yes) {
        // Only the id is kept while the question is open. The card stays in the list until the
        // host supplies presets without it.
        if (self && yes && self->ops_.onDelete) self->ops_.onDelete(id);
      });
}

void ParentReportPresetsPanel::rebuild() {
  // Empties the whole layout, including the gaps and the closing stretch, whose items have no
  // widget. The loop ends when takeAt returns null.
  while (QLayoutItem* item = rows_->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      // Hidden at once because the deletion comes later; until then the old card would remain
      // visible among the new ones.
      w->hide();
      // Deferred because a rebuild can be triggered from inside a card's own click, through
      // onSetDefault and setPresets. Deleting the card immediately would destroy the callback and
      // the widget while they are still running.
      w->deleteLater();
    }
    // A layout item does not own its widget, and takeAt hands the item to the caller, so it is
    // freed separately.
    delete item;
  }
  const AppLocalizations& l = AppLocalizations::of(this);
  const AppTheme& theme = AppTheme::current();
  bool first = true;
  for (const Group& group : groupPresets(presets_, filter_)) {
    // Extra space goes between groups only, not above the first.
    if (!first) rows_->addSpacing(14);
    first = false;
    QLabel* heading = prsettings::text(headingFor(l, group.cadence), theme.textTheme.titleSmall.withWeight(QFont::Bold),
                                       &AppColorScheme::primary, list_);
    heading->setObjectName(QStringLiteral("CadenceHeading"));
    rows_->addWidget(heading);
    for (const ParentReportPreset& preset : group.presets) {
      QPointer<ParentReportPresetsPanel> self(this);
      ParentReportPresetCard::Config config;
      config.preset = preset;
      // Without an isDefault operation no card is marked as the default, and each one offers
      // "Use".
      config.isDefault = ops_.isDefault && ops_.isDefault(preset);
      // The callbacks hold their own copies of the preset, since the groups exist only for the
      // duration of this loop.
      config.onUse = [self, preset] {
        if (self && self->ops_.onSetDefault) self->ops_.onSetDefault(preset);
      };
      config.onPreview = [self, preset] {
        if (self && self->ops_.onPreview) self->ops_.onPreview(preset);
      };
      config.onAction = [self, preset](ParentReportPresetCard::Action action) {
        if (!self) return;
        switch (action) {
          case ParentReportPresetCard::Action::editTemplate:
            if (self->ops_.onEditTemplate) self->ops_.onEditTemplate(preset);
            break;
          case ParentReportPresetCard::Action::duplicate: self->requestDuplicate(preset); break;
          case ParentReportPresetCard::Action::remove: self->requestDelete(preset); break;
        }
      };
      rows_->addWidget(new ParentReportPresetCard(std::move(config), list_));
    }
  }
  // Takes up the height left over, so a short list stays at the top instead of spreading out. It
  // was removed with the other items above and has to be added anew.
  rows_->addStretch(1);
}

QList<ParentReportPresetCard*> ParentReportPresetsPanel::cards() const {
  QList<ParentReportPresetCard*> shown;
  // Reads the layout rather than the children of list_, because replaced cards remain children
  // until their deferred deletion. Headings, gaps and the stretch fail the cast and are skipped.
  for (int i = 0; i < rows_->count(); ++i) {
    if (auto* card = qobject_cast<ParentReportPresetCard*>(rows_->itemAt(i)->widget())) shown << card;
  }
  return shown;
}

QStringList ParentReportPresetsPanel::rowTexts() const {
  QStringList texts;
  for (int i = 0; i < rows_->count(); ++i) {
    // Null for gaps and the stretch; both casts below then give null and the item adds nothing. A
    // daily preset A and a weekly preset B yield, in English, "Daily reports", A, "Weekly
    // reports", B.
    QWidget* w = rows_->itemAt(i)->widget();
    if (auto* card = qobject_cast<ParentReportPresetCard*>(w)) texts << card->title();
    else if (auto* label = qobject_cast<QLabel*>(w)) texts << label->text();
  }
  return texts;
}

}  // namespace quorvi
