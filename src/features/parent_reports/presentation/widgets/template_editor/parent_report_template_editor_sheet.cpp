/*
 * Edits one report preset in a bottom sheet made of a header, a form and a save bar. The sheet
 * widget owns the working state: kind, section order and visible sections are members, while name
 * and body are read from the form's fields. Each change ends in refresh, which derives the
 * preview, the revert action and the save button from that state. Copies of the starting values
 * decide whether closing needs a confirmation. Saving passes the edited values to a callback and
 * closes the sheet only if that succeeds; closed_ keeps it from closing twice.
 */
#include "features/parent_reports/presentation/widgets/template_editor/parent_report_template_editor_sheet.h"

#include "core/theme/app_theme.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "core/widgets/motion/circular_spinner.h"
#include "features/parent_reports/domain/messages/parent_report_template_token.h"
#include "features/parent_reports/domain/parent_report_preview_factory.h"
#include "features/parent_reports/presentation/widgets/template_editor/parent_report_template_editor_form.h"
#include "features/parent_reports/presentation/widgets/template_editor/parent_report_template_icons.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTextEdit>
#include <QPromise>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace quorvi {

namespace {

// Holds the latest sheet without owning it: the QPointer turns null when the sheet is destroyed,
// and the reference lets show replace it.
QPointer<ParentReportTemplateEditorSheet>& templateEditorLastShown() {
  static QPointer<ParentReportTemplateEditorSheet> sheet;
  return sheet;
}

bool templateEditorKindEditable(ParentReportKind kind) {
  const auto& kinds = ParentReportTemplateEditorSheet::editableKinds();
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

bool templateEditorSectionEditable(ParentReportSection section) {
  const auto& sections = ParentReportTemplateEditorSheet::editableSections();
  return std::find(sections.begin(), sections.end(), section) != sections.end();
}

// Picks the sample period for the preview. Daily and any kind without a case of its own use today.
ParentReportPeriodType templateEditorPeriodType(ParentReportKind kind) {
  switch (kind) {
    case ParentReportKind::weekly: return ParentReportPeriodType::thisWeek;
    case ParentReportKind::monthly: return ParentReportPeriodType::thisMonth;
    default: return ParentReportPeriodType::today;
  }
}

}  // namespace

// ---------------------------------------------------------------------------

ParentReportTemplateEditorHeader::ParentReportTemplateEditorHeader(std::function<void()> onClose, QWidget* parent)
    : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(20, 8, 12, 8);
  row->setSpacing(8);
  auto* texts = new QVBoxLayout();
  texts->setSpacing(4);
  title_ = new StyledText({}, themetext::font(&AppTextTheme::titleLarge, std::nullopt, 700),
                          themetext::color(&AppColorScheme::onSurface), this);
  hint_ = new StyledText({}, themetext::font(&AppTextTheme::bodySmall),
                         themetext::color(&AppColorScheme::onSurfaceVariant), this);
  hint_->setMaxLines(3);
  texts->addWidget(title_);
  texts->addWidget(hint_);
  // The stretch factor gives spare width to the texts, which leaves the close button at its own
  // size in the top corner.
  row->addLayout(texts, 1);
  close_ = new AppIconButton(TemplateEditorIcons::close, 22, {}, std::move(onClose), this);
  row->addWidget(close_, 0, Qt::AlignTop);
  retranslate();
}

QString ParentReportTemplateEditorHeader::title() const { return title_->text(); }

void ParentReportTemplateEditorHeader::retranslate() {
  const AppLocalizations& l = AppLocalizations::of(this);
  title_->setText(l.pick(u"محرر القالب", u"Template editor"));
  hint_->setText(l.pick(u"اكتب الرسالة بالشكل الذي سيصل لولي الأمر، وسيتم ملء بيانات الطالب تلقائيًا.",
                        u"Write the message as you want parents to receive it. Student details will be filled in "
                        u"automatically."));
  close_->setToolTip(l.pick(u"إلغاء", u"Cancel"));
  close_->setAccessibleName(close_->toolTip());
}

void ParentReportTemplateEditorHeader::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) retranslate();
  QWidget::changeEvent(event);
}

// ---------------------------------------------------------------------------

ParentReportTemplateSaveBar::ParentReportTemplateSaveBar(std::function<void()> onSave, QWidget* parent)
    : QWidget(parent), onSave_(std::move(onSave)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(20, 8, 20, 16);
  save_ = new AppButton({}, AppButtonVariant::primary, AppButtonSize::lg, this);
  save_->setObjectName(QStringLiteral("parentReportTemplateSaveButton"));
  save_->setFullWidth(true);
  row->addWidget(save_);
  // The spinner is a child of the button and sits in no layout, so setState has to position it by
  // hand.
  spinner_ = new CircularSpinner(18, 2, save_);
  spinner_->hide();
  retranslate();
  setState(false, false);
}

void ParentReportTemplateSaveBar::setState(bool canSave, bool saving) {
  // Must be set before retranslate runs, because that function blanks the label according to this
  // flag.
  saving_ = saving;
  // When saving is not possible the button gets an empty function, so a press cannot reach
  // onSave_.
  save_->setOnPressed(canSave ? onSave_ : std::function<void()>());
  retranslate();
  spinner_->setVisible(saving);
  if (saving) {
    const AppColorScheme& s = AppTheme::current().scheme;
    spinner_->setColors(s.onSurfaceVariant, QColor());
    // Centres the 18-pixel spinner: in a button of 300 by 48 it lands at x = 141, y = 15.
    spinner_->move((save_->width() - 18) / 2, (save_->height() - 18) / 2);
    spinner_->raise();
  }
}

// isHidden reflects the spinner's own show or hide call, so this can be true even while the
// surrounding window is not on screen; isVisible would be false then.
bool ParentReportTemplateSaveBar::showsProgress() const { return saving_ && !spinner_->isHidden(); }

void ParentReportTemplateSaveBar::retranslate() {
  const AppLocalizations& l = AppLocalizations::of(this);
  save_->setLabel(saving_ ? QString() : l.pick(u"حفظ", u"Save"));
  // The accessible name stays even while the visible label is blank, so assistive tools can still
  // name the button during a save.
  save_->setAccessibleName(l.pick(u"حفظ", u"Save"));
}

void ParentReportTemplateSaveBar::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) retranslate();
  QWidget::changeEvent(event);
}

// ---------------------------------------------------------------------------

const std::vector<ParentReportSection>& ParentReportTemplateEditorSheet::editableSections() {
  using S = ParentReportSection;
  // This order matters: the constructor appends the sections a preset does not list in exactly
  // this sequence.
  static const std::vector<S> sections = {S::summary,     S::attendance, S::homework,    S::recitation,
                                          S::exams,       S::performance, S::finance,    S::nextSession,
                                          S::teacherNote, S::parentNote};
  return sections;
}

const std::vector<ParentReportKind>& ParentReportTemplateEditorSheet::editableKinds() {
  // The form creates its segment control with exactly three segments, so adding or removing a kind
  // here needs the same change there.
  static const std::vector<ParentReportKind> kinds = {ParentReportKind::daily, ParentReportKind::weekly,
                                                      ParentReportKind::monthly};
  return kinds;
}

ParentReportTemplateEditorSheet::ParentReportTemplateEditorSheet(ParentReportPreset preset,
                                                                 ParentReportSettings settings, SaveCallback onSave,
                                                                 std::function<QDateTime()> clock, QWidget* parent)
    : QWidget(parent),
      preset_(std::move(preset)),
      settings_(std::move(settings)),
      onSave_(std::move(onSave)),
      clock_(std::move(clock)) {
  setObjectName(QStringLiteral("ParentReportTemplateEditorSheet"));
  // A preset of a kind the editor does not offer opens as daily, so kind_ always matches one of
  // the segments.
  kind_ = templateEditorKindEditable(preset_.kind) ? preset_.kind : ParentReportKind::daily;
  // Takes the preset's own order first, dropping repeats and sections that cannot be edited; the
  // next loop appends the rest. A list of homework, homework, summary becomes homework, summary,
  // attendance, recitation and so on. In the end each editable section appears exactly once,
  // hidden ones included, so a hidden section has a place to return to.
  for (ParentReportSection section : preset_.sections) {
    if (templateEditorSectionEditable(section) && std::find(sectionOrder_.begin(), sectionOrder_.end(), section) == sectionOrder_.end())
      sectionOrder_.push_back(section);
  }
  for (ParentReportSection section : editableSections()) {
    if (std::find(sectionOrder_.begin(), sectionOrder_.end(), section) == sectionOrder_.end())
      sectionOrder_.push_back(section);
  }
  // An empty section list means that nothing was restricted, so every editable section starts
  // visible.
  if (preset_.sections.empty()) {
    visibleSections_.insert(editableSections().begin(), editableSections().end());
  } else {
    for (ParentReportSection section : preset_.sections) {
      if (templateEditorSectionEditable(section)) visibleSections_.insert(section);
    }
  }
  // A custom preset keeps its own finance choice; a built-in one also
  // follows the teacher's default.
  const bool finance =
      preset_.isBuiltIn ? (preset_.includeFinance || settings_.includeFinanceByDefault) : preset_.includeFinance;
  // Finance is decided last and overrides the section list. A custom preset that lists finance but
  // has includeFinance off loses it; a built-in one without it gains it when the settings include
  // finance by default.
  if (finance) visibleSections_.insert(ParentReportSection::finance);
  else visibleSections_.erase(ParentReportSection::finance);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  header_ = new ParentReportTemplateEditorHeader([this] { requestClose(); }, this);
  column->addWidget(header_);
  // The form must exist before nameField() or bodyField() is used, since both simply forward to
  // it.
  form_ = new ParentReportTemplateEditorForm(
      {.setKind = [this](ParentReportKind kind) { setKind(kind); },
       .insertToken = [this](ParentReportTemplateToken token) { insertToken(token); },
       .reorder = [this](int from, int to) { reorder(from, to); },
       .setVisibility = [this](ParentReportSection section, bool on) { setVisibility(section, on); },
       .bold = [this] { wrapSelectionInBold(); }},
      this);
  column->addWidget(form_, 1);
  saveBar_ = new ParentReportTemplateSaveBar([this] { save(); }, this);
  column->addWidget(saveBar_);

  // A built-in preset opens with an empty name, and canSave then holds Save back until the user
  // types one.
  if (!preset_.isBuiltIn) nameField()->setText(preset_.name);
  // The starting values are taken once all the adjustments above are done, so that adding missing
  // sections or applying the finance rule does not count as an unsaved change.
  initialName_ = nameField()->text();
  initialKind_ = kind_;
  initialSectionOrder_ = sectionOrder_;
  initialVisibleSections_ = visibleSections_;
  initializeBody();

  // Every keystroke re-derives Save, the revert button and the preview.
  connect(nameField(), &QLineEdit::textChanged, this, &ParentReportTemplateEditorSheet::refresh);
  // Connected only after the fields are filled, so refresh does not run on half-prepared state.
  // The explicit call that follows does the first pass.
  connect(bodyField(), &QTextEdit::textChanged, this, &ParentReportTemplateEditorSheet::refresh);
  refresh();
}

ParentReportTemplateEditorSheet::~ParentReportTemplateEditorSheet() = default;

// Runs once only, since a second run would overwrite typed text. The converted text is also kept
// as initialBody_, which serves as the reference for both reverting and detecting changes.
void ParentReportTemplateEditorSheet::initializeBody() {
  if (bodyInitialized_) return;
  bodyInitialized_ = true;
  const QString body = templateForEditing(preset_.messageTemplate.value_or(QString()), AppLocalizations::of(this));
  setBodyText(body);
  initialBody_ = body;
}

QLineEdit* ParentReportTemplateEditorSheet::nameField() const { return form_->nameField(); }
QTextEdit* ParentReportTemplateEditorSheet::bodyField() const { return form_->bodyField(); }

// Order comes from sectionOrder_ and membership from visibleSections_. With order A, B, C and only
// C and A visible, the result is A, C.
std::vector<ParentReportSection> ParentReportTemplateEditorSheet::orderedVisibleSections() const {
  std::vector<ParentReportSection> out;
  for (ParentReportSection section : sectionOrder_) {
    if (visibleSections_.contains(section)) out.push_back(section);
  }
  return out;
}

bool ParentReportTemplateEditorSheet::includeFinance() const {
  return visibleSections_.contains(ParentReportSection::finance);
}

// Text made up only of spaces counts as empty, and a running save blocks another one.
bool ParentReportTemplateEditorSheet::canSave() const {
  return !saving_ && !nameField()->text().trimmed().isEmpty() && !bodyField()->toPlainText().trimmed().isEmpty();
}

// Compares with the starting values rather than recording edits, so typing something and deleting
// it again leaves nothing unsaved. The texts are not trimmed here: one added trailing space
// already counts as a change.
bool ParentReportTemplateEditorSheet::hasUnsavedChanges() const {
  return nameField()->text() != initialName_ || kind_ != initialKind_ ||
         bodyField()->toPlainText() != initialBody_.value_or(QString()) || sectionOrder_ != initialSectionOrder_ ||
         visibleSections_ != initialVisibleSections_;
}

// Works on a copy carrying the edited kind, sections and finance choice, so preset_ keeps its
// loaded state.
ParentDailyReport ParentReportTemplateEditorSheet::previewReport() const {
  ParentReportPreset copy = preset_.copyWith({.kind = kind_, .sections = orderedVisibleSections(),
                                              .includeFinance = includeFinance()});
  const ParentReportPreviewFactory factory(clock_);
  ParentDailyReport sample = factory.buildSample(copy, settings_, templateEditorPeriodType(kind_));
  // The body is converted with the same function that save uses, so the sample is based on the
  // text as it would be stored. A sample without a resolved configuration is returned unchanged.
  if (sample.resolvedConfig) {
    const QString stored = templateForStorage(bodyField()->toPlainText(), AppLocalizations::of(this));
    sample.resolvedConfig = sample.resolvedConfig->copyWith(stored);
  }
  return sample;
}

void ParentReportTemplateEditorSheet::refresh() {
  const bool bodyChanged = bodyField()->toPlainText() != initialBody_.value_or(QString());
  // The form does not write the name or body field in setValues, so calling this from their
  // textChanged signals does not loop. Revert is only supplied while the body differs from its
  // starting text.
  form_->setValues({.kind = kind_,
                    .kinds = editableKinds(),
                    .sectionOrder = sectionOrder_,
                    .visibleSections = visibleSections_,
                    .previewReport = previewReport(),
                    .revert = bodyChanged ? std::function<void()>([this] { revertBody(); }) : std::function<void()>()});
  saveBar_->setState(canSave(), saving_);
}

void ParentReportTemplateEditorSheet::setKind(ParentReportKind kind) {
  if (!templateEditorKindEditable(kind)) return;
  kind_ = kind;
  refresh();
}

void ParentReportTemplateEditorSheet::setBodyText(const QString& text) {
  QTextEdit* body = bodyField();
  // Replaces the whole document and, unlike replaceBodyRange, clears the undo history.
  body->setPlainText(text);
  body->moveCursor(QTextCursor::End);
}

void ParentReportTemplateEditorSheet::replaceBodyRange(int start, int end, const QString& text, int cursorAt) {
  QTextEdit* body = bodyField();
  // Through the document's cursor, so the change can be undone like typing.
  QTextCursor cursor(body->document());
  // The first call sets the anchor and the second extends the selection to the end, so insertText
  // replaces that range. With start equal to end it is a plain insertion.
  cursor.setPosition(start);
  cursor.setPosition(end, QTextCursor::KeepAnchor);
  cursor.insertText(text);
  // The widget's cursor is fetched after the edit because the insertion may have shifted it.
  // cursorAt therefore counts positions in the changed text.
  QTextCursor placed = body->textCursor();
  placed.setPosition(cursorAt);
  body->setTextCursor(placed);
}

// Replaces the selection with the token's label in guillemets and leaves the cursor behind it.
// With the text Hello, the cursor at 5 and the label Name, the piece is a newline plus «Name», 7
// characters, so the cursor ends at 12.
void ParentReportTemplateEditorSheet::insertToken(ParentReportTemplateToken token) {
  const QTextCursor cursor = bodyField()->textCursor();
  const int start = cursor.selectionStart();
  const int end = cursor.selectionEnd();
  const QString text = bodyField()->toPlainText();
  QString piece = u'\u00AB' + parentReportTemplateTokenLabel(token, AppLocalizations::of(this)) + u'\u00BB';
  // Each token starts its own line unless it already does.
  if (start > 0 && text.at(start - 1) != u'\n') piece.prepend(u'\n');
  replaceBodyRange(start, end, piece, start + int(piece.size()));
}

// Selecting the first 4 characters of "good work" gives "*good* work" with the cursor at 6, just
// after the closing asterisk. With nothing selected at position 4, two asterisks are inserted and
// the cursor goes to 5, between them, ready for typing.
void ParentReportTemplateEditorSheet::wrapSelectionInBold() {
  const QTextCursor cursor = bodyField()->textCursor();
  const int start = cursor.selectionStart();
  const int end = cursor.selectionEnd();
  const QString selected = bodyField()->toPlainText().mid(start, end - start);
  const QString wrapped = u'*' + selected + u'*';
  replaceBodyRange(start, end, wrapped, selected.isEmpty() ? start + 1 : start + int(wrapped.size()));
}

void ParentReportTemplateEditorSheet::reorder(int oldIndex, int newIndex) {
  const int count = int(sectionOrder_.size());
  // Both indexes must lie inside the current list; anything else is ignored without a refresh.
  if (oldIndex < 0 || oldIndex >= count || newIndex < 0 || newIndex >= count) return;
  const ParentReportSection moved = sectionOrder_[size_t(oldIndex)];
  sectionOrder_.erase(sectionOrder_.begin() + oldIndex);
  // newIndex is the position after the removal. Moving 0 to 2 in A, B, C, D first leaves B, C, D
  // and then gives B, C, A, D. The largest allowed index equals the shortened list's size, which
  // is still a valid place to insert.
  sectionOrder_.insert(sectionOrder_.begin() + newIndex, moved);
  refresh();
}

void ParentReportTemplateEditorSheet::setVisibility(ParentReportSection section, bool visible) {
  // Only membership changes; the section keeps its place in sectionOrder_ and reappears there when
  // shown again.
  if (visible) visibleSections_.insert(section);
  else visibleSections_.erase(section);
  refresh();
}

void ParentReportTemplateEditorSheet::revertBody() {
  // No refresh call is needed, because setting the text emits textChanged, which is connected to
  // it.
  setBodyText(initialBody_.value_or(QString()));
}

void ParentReportTemplateEditorSheet::save() {
  // Checked again here, so the method is harmless when called while the button has no action.
  if (!canSave()) return;
  saving_ = true;
  // Puts the save bar into its busy state before the callback runs; saving_ has to be set first
  // for that.
  refresh();
  const AppLocalizations& l = AppLocalizations::of(this);
  const QString name = nameField()->text().trimmed();
  const QString stored = templateForStorage(bodyField()->toPlainText().trimmed(), l);
  // The callback is outside code and may lead to this widget being destroyed, so no member may be
  // touched after it until self has been checked.
  const QPointer<ParentReportTemplateEditorSheet> self(this);
  // Without a callback the save counts as successful and the sheet closes.
  const Result<Unit> stored_ = onSave_ ? onSave_(name, kind_, stored, orderedVisibleSections(), includeFinance())
                                       : Result<Unit>(Unit{});
  if (!self || closed_) return;
  if (!stored_) {
    // Nothing was stored: the sheet stays with every edit, ready to retry.
    saving_ = false;
    refresh();
    AppSnackBar::showError(this, stored_.error().message());
    return;
  }
  // The window is looked up before closing and used for the notice, so the message does not depend
  // on the sheet that is being dismissed. saving_ stays set on this path, which rules out a second
  // save while the sheet goes away.
  QWidget* window = this->window();
  closeSheet();
  AppSnackBar::showSuccess(window, l.pick(u"تم حفظ القالب", u"Template saved"));
}

void ParentReportTemplateEditorSheet::requestClose() {
  // Both the header's close button and the bottom sheet's dismiss request end up here, so a
  // repeated request must not open a second dialog over the first.
  if (closed_ || confirming_) return;
  if (!hasUnsavedChanges()) {
    closeSheet();
    return;
  }
  confirming_ = true;
  const AppLocalizations& l = AppLocalizations::of(this);
  const QPointer<ParentReportTemplateEditorSheet> self(this);
  auto* dialog = new ConfirmationDialog(l.pick(u"لديك تغييرات غير محفوظة", u"You have unsaved changes"), QString(),
                                        l.pick(u"متابعة التعديل", u"Continue editing"),
                                        l.pick(u"خروج بدون حفظ", u"Exit without saving"));
  if (dialog->content() != nullptr) dialog->content()->hide();  // a title and two answers, no text
  // The answer arrives later, when the sheet may already be gone, hence the check on self.
  // Clearing confirming_ before acting on the answer lets the user be asked again after choosing
  // to continue editing.
  AppDialog::showForAnswer(this, dialog).then(this, [self](bool leave) {
        if (!self) return;
        self->confirming_ = false;
        if (leave) self->closeSheet();
      });
}

void ParentReportTemplateEditorSheet::closeSheet() {
  if (closed_) return;
  // Set before dismissing, so a close request that arrives during the dismissal returns at once.
  closed_ = true;
  // Outside a bottom sheet there is nothing to dismiss, and only the flag changes.
  if (AppBottomSheet* sheet = AppBottomSheet::enclosing(this)) sheet->dismiss();
}

// Opens the editor and returns a future that finishes when the bottom sheet does, whether or not
// anything was saved. The future carries no value, so the edited values reach the caller through
// onSave alone.
QFuture<void> ParentReportTemplateEditorSheet::show(QWidget* context, SaveCallback onSave,
                                                    const ParentReportSettings& settings,
                                                    const ParentReportPreset& preset) {
  // Shared because QPromise cannot be copied and has to live on in the finished handler after this
  // function returns.
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  QFuture<void> done = promise->future();
  auto* content = new ParentReportTemplateEditorSheet(preset, settings, std::move(onSave));
  templateEditorLastShown() = content;
  // The dismiss callback is held by the bottom sheet, not by the content, so it must not assume
  // that the content still exists.
  const QPointer<ParentReportTemplateEditorSheet> guarded(content);
  AppBottomSheet* sheet = AppBottomSheet::show(
      context, content,
      {.showDragHandle = true,
       .maxHeightFactor = kHeightFactor,
       .fillHeight = true,
       .onDismissRequest = [guarded] {
         // A dismiss request is routed through requestClose instead of closing directly, so
         // unsaved edits are asked about here too.
         if (guarded) guarded->requestClose();
       }});
  QObject::connect(sheet, &AppBottomSheet::finished, sheet, [promise] { promise->finish(); });
  return done;
}

ParentReportTemplateEditorSheet* ParentReportTemplateEditorSheet::lastShown() { return templateEditorLastShown(); }

}  // namespace quorvi
