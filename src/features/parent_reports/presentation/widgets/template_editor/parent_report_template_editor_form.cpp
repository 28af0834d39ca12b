/*
 * Builds the scrolling editor form and connects its controls to callbacks supplied by the owner.
 * The constructor creates the controls once; after that, setValues brings in the kind, the
 * sections, the preview and the revert action, while the name and body text live in their own
 * fields, which setValues does not write. User actions go out through the operations, each of
 * which may be empty and is tested before the call. Texts are filled in by retranslate, and the
 * body's height is recalculated from its laid-out lines.
 */
#include "features/parent_reports/presentation/widgets/template_editor/parent_report_template_editor_form.h"

#include "core/theme/app_theme.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "features/parent_reports/domain/messages/parent_report_template_token.h"
#include "features/parent_reports/presentation/widgets/parent_report_labels.h"
#include "features/parent_reports/presentation/widgets/template_editor/parent_report_template_icons.h"
#include "features/parent_reports/presentation/widgets/template_editor/parent_report_template_preview.h"
#include "features/parent_reports/presentation/widgets/template_editor/parent_report_template_sections_editor.h"
#include "features/parent_reports/presentation/widgets/template_editor/parent_report_template_segments.h"
#include "features/parent_reports/presentation/widgets/template_editor/parent_report_template_token_picker.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextOption>
#include <QVBoxLayout>

#include <algorithm>

namespace quorvi {

namespace {

// The label starts empty; retranslate supplies its text, so the wording is kept in one place.
StyledText* templateFormFieldLabel(QWidget* parent) {
  return new StyledText({}, themetext::font(&AppTextTheme::labelLarge, std::nullopt, 600),
                        themetext::color(&AppColorScheme::onSurfaceVariant), parent);
}

}  // namespace

ParentReportTemplateEditorForm::ParentReportTemplateEditorForm(Operations operations, QWidget* parent)
    : QScrollArea(parent), ops_(std::move(operations)) {
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The form sits on the sheet's own surface.
  setStyleSheet(QStringLiteral("QScrollArea { background: transparent; border: none; }"
                               " QScrollArea > QWidget > QWidget { background: transparent; }"));
  auto* content = new QWidget();
  content->setAutoFillBackground(false);
  viewport()->setAutoFillBackground(false);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(20, 8, 20, 24);
  column->setSpacing(0);

  nameLabel_ = templateFormFieldLabel(content);
  column->addWidget(nameLabel_);
  column->addSpacing(6);
  name_ = new QLineEdit(content);
  name_->setObjectName(QStringLiteral("parentReportTemplateEditorNameField"));
  name_->installEventFilter(this);
  column->addWidget(name_);
  column->addSpacing(16);

  // The pressed index is looked up in values_.kinds at the time of the press, so it follows the
  // latest values. Until setValues has run that list is empty, and the range check ignores the
  // press.
  kinds_ = new ParentReportTemplateSegments(3, [this](int index) {
    if (index >= 0 && index < int(values_.kinds.size()) && ops_.setKind) ops_.setKind(values_.kinds[size_t(index)]);
  }, content);
  column->addWidget(kinds_);
  column->addSpacing(8);

  auto* tools = new QHBoxLayout();
  tools->setSpacing(0);
  tools->addStretch(1);
  bold_ = new AppIconButton(TemplateEditorIcons::formatBold, 22, {}, [this] {
    if (ops_.bold) ops_.bold();
  }, content);
  // Created without an action; setValues installs or removes it as the body changes.
  revert_ = new AppIconButton(TemplateEditorIcons::restore, 22, {}, {}, content);
  tools->addWidget(bold_);
  tools->addWidget(revert_);
  column->addLayout(tools);
  column->addSpacing(4);

  bodyLabel_ = templateFormFieldLabel(content);
  column->addWidget(bodyLabel_);
  column->addSpacing(6);
  body_ = new QTextEdit(content);
  body_->setObjectName(QStringLiteral("parentReportTemplateEditorBodyField"));
  body_->setAcceptRichText(false);  // a template is plain text; pasted formatting is dropped
  // Tab leaves the body for the next control instead of typing a tab character, so the form can be
  // walked through by keyboard.
  body_->setTabChangesFocus(true);
  body_->setLineWrapMode(QTextEdit::WidgetWidth);
  body_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  body_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  body_->installEventFilter(this);
  connect(body_, &QTextEdit::textChanged, this, &ParentReportTemplateEditorForm::fitBodyHeight);
  column->addWidget(body_);
  column->addSpacing(20);

  picker_ = new ParentReportTemplateTokenPicker([this](ParentReportTemplateToken token) {
    if (ops_.insertToken) ops_.insertToken(token);
  }, content);
  column->addWidget(picker_);
  column->addSpacing(16);

  sections_ = new ParentReportTemplateSectionsEditor(
      [this](int from, int to) { if (ops_.reorder) ops_.reorder(from, to); },
      [this](ParentReportSection section, bool on) { if (ops_.setVisibility) ops_.setVisibility(section, on); },
      content);
  column->addWidget(sections_);
  column->addSpacing(8);

  preview_ = new ParentReportTemplatePreview(content);
  column->addWidget(preview_);
  column->addStretch(1);

  setWidget(content);
  // Both this call and the next one use the child widgets without null checks, so they have to
  // come after all of them are created. The first height is therefore set even if the text never
  // changes.
  retranslate();
  fitBodyHeight();
}

ParentReportTemplateEditorForm::~ParentReportTemplateEditorForm() = default;

void ParentReportTemplateEditorForm::setValues(Values values) {
  // Has to be compared before the move below overwrites the old kinds.
  const bool kindsChanged = values.kinds != values_.kinds;
  values_ = std::move(values);
  const auto kindAt = std::find(values_.kinds.begin(), values_.kinds.end(), values_.kind);
  // Turns the kind into its position: with daily, weekly, monthly and kind weekly the index is 1.
  // A kind missing from the list gives -1, meaning no segment is current.
  kinds_->setCurrentIndex(kindAt == values_.kinds.end() ? -1 : int(kindAt - values_.kinds.begin()));
  revert_->setOnPressed(values_.revert);
  sections_->setSections(values_.sectionOrder, values_.visibleSections);
  preview_->setReport(values_.previewReport);
  // The owner may call setValues on every keystroke, so the texts are only rebuilt if the kinds,
  // which name the segments, differ. The first call with a non-empty list always counts as a
  // change.
  if (kindsChanged) retranslate();
}

void ParentReportTemplateEditorForm::fitBodyHeight() {
  // The body grows with its text from 7 to 12 lines, then scrolls.
  const QFontMetricsF fm(body_->font());
  const qreal line = fm.lineSpacing();
  int lines = 0;
  // Adds up displayed lines, not paragraphs: blocks wrapped to 2, 1 and 5 lines give 8. A block
  // that has no layout lines yet still counts as one, so empty paragraphs take up room.
  for (QTextBlock block = body_->document()->begin(); block.isValid(); block = block.next()) {
    lines += qMax(1, block.layout() != nullptr ? block.layout()->lineCount() : 1);
  }
  lines = std::clamp(lines, kMinBodyLines, kMaxBodyLines);
  const QMargins m = body_->contentsMargins();
  const int frame = 2 * body_->frameWidth() + m.top() + m.bottom() +
                    int(2 * body_->document()->documentMargin());
  // With 7 lines of 18.5 pixels and a frame sum of 10, this is int(139.5) + 8 = 147. Changing the
  // height sends the body a resize event, which leads back here through eventFilter; once the
  // result is the same height, no further resize follows.
  body_->setFixedHeight(int(lines * line + frame) + 8);
}

void ParentReportTemplateEditorForm::retranslate() {
  const AppLocalizations& l = AppLocalizations::of(this);
  nameLabel_->setText(l.pick(u"اسم القالب", u"Template name"));
  name_->setAccessibleName(nameLabel_->text());
  QStringList kindLabels;
  for (ParentReportKind kind : values_.kinds) kindLabels << parentReportKindLabel(l, kind);
  // The constructor calls this before any values have arrived, yet there are already three
  // segments to name, so the three standard kinds stand in.
  if (kindLabels.isEmpty()) {
    kindLabels = {parentReportKindLabel(l, ParentReportKind::daily), parentReportKindLabel(l, ParentReportKind::weekly),
                  parentReportKindLabel(l, ParentReportKind::monthly)};
  }
  kinds_->setLabels(kindLabels);
  bold_->setToolTip(l.pick(u"خط عريض", u"Bold"));
  bold_->setAccessibleName(bold_->toolTip());
  revert_->setToolTip(l.pick(u"رجوع للنص الأصلي", u"Revert to original"));
  revert_->setAccessibleName(revert_->toolTip());
  bodyLabel_->setText(l.pick(u"نص الرسالة", u"Message body"));
  // The body is written in the page's direction, whatever its first letter.
  QTextOption option = body_->document()->defaultTextOption();
  // The option is a copy of the document's own, so it must be set back after the change; its other
  // settings carry over untouched.
  option.setTextDirection(layoutDirection());
  body_->document()->setDefaultTextOption(option);
  body_->setAccessibleName(bodyLabel_->text());
  body_->setPlaceholderText(l.pick(u"اكتب رسالتك هنا، ثم أضف بيانات الطالب في المكان المناسب",
                                   u"Write your message here, then add student data where needed"));
}

bool ParentReportTemplateEditorForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == name_ && event->type() == QEvent::KeyPress) {
    // The name's Enter moves on to the body; it never submits the sheet.
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      body_->setFocus(Qt::TabFocusReason);
      // Returning true stops the key here, so neither the field nor its parents see it. All other
      // keys fall through to the base class.
      return true;
    }
  }
  if (watched == body_ && event->type() == QEvent::Resize) fitBodyHeight();
  return QScrollArea::eventFilter(watched, event);
}

void ParentReportTemplateEditorForm::changeEvent(QEvent* event) {
  // Layout direction is included because retranslate also sets the body's text direction from it.
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange ||
      event->type() == QEvent::LayoutDirectionChange)
    retranslate();
  QScrollArea::changeEvent(event);
}

}  // namespace quorvi
