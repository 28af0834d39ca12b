/*
 * Builds the form in which a note is written or edited, and hands the result to the cubit. The
 * constructor lays out the fields and the colour strip and copies an existing note into them; from
 * then on the input widgets and selectedColor_ hold the draft, while note_ keeps the original.
 * saveNote checks the draft, turns it into a TeacherNote, closes the sheet through finish and then
 * calls the cubit. finished_ makes closing a one-time step, after which further saves are ignored.
 * The cubit is held weakly, so an open sheet does not keep it alive.
 */
#include "features/notes/presentation/widgets/add_edit_note_bottom_sheet.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/icons/material_icon.h"
#include "features/notes/presentation/bloc/teacher_notes_cubit.h"
#include "features/notes/presentation/widgets/teacher_note_card.h"
#include "l10n/app_localizations.h"

#include <QAbstractButton>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>

namespace quorvi {

namespace {

constexpr MaterialIcon kNoteSwatchCheck{0xe5ca, MaterialIconStyle::filled};  // check

// One round palette entry; selected, it wears a ring in the primary colour
// and a check mark.
class NoteColorSwatch final : public QAbstractButton {
public:
  // The swatch stores no selected flag but asks the callback at each paint, so a call to update()
  // is enough to bring its ring and check mark in line with the sheet.
  NoteColorSwatch(QString entry, std::function<bool()> selected, QWidget* parent)
      : QAbstractButton(parent), entry_(std::move(entry)), selected_(std::move(selected)) {
    setFixedSize(kSize, kSize);
    setCursor(Qt::PointingHandCursor);
    // Focus comes by the Tab key and not by a click, so picking a colour with the mouse leaves the
    // cursor in the text field.
    setFocusPolicy(Qt::TabFocus);
  }
  [[nodiscard]] const QString& entry() const { return entry_; }

protected:
  void paintEvent(QPaintEvent*) override {
    const AppColorScheme& scheme = AppTheme::current().scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // An entry for which noteColor gives no colour is filled from the theme: the highest surface
    // container, or the plain surface where that role is not set.
    const QColor fill = TeacherNoteCard::noteColor(entry_).value_or(
        scheme.surfaceContainerHighest.isValid() ? scheme.surfaceContainerHighest : scheme.surface);
    const bool on = selected_ && selected_();
    // The margin of 4 makes the disc 36 across in the 44 pixel square and leaves room around it
    // for the dotted focus ring, which is 42 across.
    const QRectF disc = QRectF(rect()).adjusted(4, 4, -4, -4);
    p.setPen(on ? QPen(scheme.primary, 3) : QPen(AppColorScheme::withOpacity(scheme.outline, 0.5), 1));
    p.setBrush(fill);
    p.drawEllipse(disc);
    if (hasFocus()) {
      p.setPen(QPen(AppColorScheme::withOpacity(scheme.primary, 0.6), 1.5, Qt::DotLine));
      // Without this the ring would be filled too and would cover the disc just drawn.
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    if (on) {
      // The mark has to stand out from the fill: white on a dark one, the primary colour on a
      // light one.
      const QColor mark = TeacherNoteCard::isDark(fill) ? QColor(Qt::white) : scheme.primary;
      MaterialIconPainter::paint(p, disc.adjusted(6, 6, -6, -6), kNoteSwatchCheck, mark, layoutDirection());
    }
  }

private:
  static constexpr int kSize = 44;
  QString entry_;
  std::function<bool()> selected_;
};

// The id has 36 characters, hyphens included; QUuid would otherwise add braces around it.
QString noteNewId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

}  // namespace

// The order is shared with colourNames in the constructor and with swatches_: index 3, #E1BEE7, is
// named "Purple" there. A new entry needs its name at the same index.
const QStringList& AddEditNoteBottomSheet::palette() {
  static const QStringList entries{
      QString(),          QStringLiteral("#FFCDD2"), QStringLiteral("#F8BBD0"), QStringLiteral("#E1BEE7"),
      QStringLiteral("#D1C4E9"), QStringLiteral("#C5CAE9"), QStringLiteral("#BBDEFB"), QStringLiteral("#B2EBF2"),
      QStringLiteral("#B2DFDB"), QStringLiteral("#C8E6C9"), QStringLiteral("#F0F4C3"), QStringLiteral("#FFF9C4"),
      QStringLiteral("#FFECB3"), QStringLiteral("#FFE0B2"), QStringLiteral("#FFCCBC")};
  return entries;
}

AddEditNoteBottomSheet::AddEditNoteBottomSheet(std::weak_ptr<TeacherNotesCubit> cubit, std::optional<TeacherNote> note,
                                               Dependencies dependencies, QWidget* parent)
    : QWidget(parent), cubit_(std::move(cubit)), note_(std::move(note)), deps_(std::move(dependencies)) {
  setObjectName(QStringLiteral("AddEditNoteBottomSheet"));
  // An empty function would throw when called, so both are filled in before saveNote can use them.
  // newId has no default in the struct, so this is where it normally gets one.
  if (!deps_.newId) deps_.newId = noteNewId;
  if (!deps_.clock) deps_.clock = [] { return QDateTime::currentDateTime(); };
  const AppLocalizations& l10n = AppLocalizations::of(parent ? parent : this);
  const AppTheme& theme = AppTheme::current();
  const bool editing = note_.has_value();

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 8, 20, 20);
  column->setSpacing(12);

  auto* header = new QHBoxLayout;
  auto* heading = new StyledText(editing ? l10n.pick(u"تعديل الملاحظة", u"Edit Note")
                                         : l10n.pick(u"إضافة ملاحظة", u"Add Note"),
                                 themetext::font(&AppTextTheme::titleLarge, std::nullopt, 700),
                                 themetext::color(&AppColorScheme::onSurface), this);
  heading->setObjectName(QStringLiteral("NoteSheetHeading"));
  header->addWidget(heading, 1);
  // Closing this way skips saveNote, so whatever was typed is dropped without a question.
  auto* close = new AppIconButton(MaterialIcons::close, 22, l10n.pick(u"إغلاق", u"Close"), [this] { finish(); }, this);
  close->setObjectName(QStringLiteral("NoteSheetClose"));
  header->addWidget(close);
  column->addLayout(header);

  titleController_ = new QLineEdit(this);
  titleController_->setObjectName(QStringLiteral("NoteTitleInput"));
  titleController_->setPlaceholderText(l10n.pick(u"العنوان (اختياري)", u"Title (Optional)"));
  // No label above the two fields: their hints name them.
  titleController_->setAccessibleName(l10n.pick(u"العنوان", u"Title"));
  titleController_->setFrame(false);
  titleController_->setFont(theme.textTheme.titleMedium.withWeight(700).font());
  titleController_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; padding: 4px 0; }"));
  column->addWidget(titleController_);

  auto* divider = new QFrame(this);
  divider->setFrameShape(QFrame::HLine);
  divider->setFixedHeight(1);
  // The colour is read inside the callback, so each run takes it from the theme that is current at
  // that moment. HexArgb keeps the alpha part, which the default colour name would lose.
  ThemeApplier::restyleOnApply(divider, [divider] {
    divider->setStyleSheet(QStringLiteral("QFrame { background: %1; border: none; }")
                               .arg(AppTheme::current().dividerColor.name(QColor::HexArgb)));
  });
  column->addWidget(divider);

  contentController_ = new QPlainTextEdit(this);
  contentController_->setObjectName(QStringLiteral("NoteContentInput"));
  contentController_->setPlaceholderText(l10n.pick(u"اكتب ملاحظاتك هنا...", u"Type your notes here..."));
  contentController_->setAccessibleName(l10n.pick(u"الملاحظة", u"Note"));
  contentController_->setFrameShape(QFrame::NoFrame);
  contentController_->setFont(theme.textTheme.bodyLarge.font());
  contentController_->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; border: none; }"));
  contentController_->setMinimumHeight(180);
  // Tab moves on to the colour swatches and does not type a tab character, so the keyboard can
  // leave the field.
  contentController_->setTabChangesFocus(true);
  column->addWidget(contentController_, 1);

  // Created without a parent because setWidget below gives it to the scroll area, which then owns
  // it.
  auto* strip = new QWidget;
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  // Each colour by its name, as the eye sees it, not its code.
  const QStringList colourNames = {
      l10n.pick(u"بدون لون", u"No colour"),     l10n.pick(u"أحمر", u"Red"),
      l10n.pick(u"وردي", u"Pink"),              l10n.pick(u"بنفسجي", u"Purple"),
      l10n.pick(u"بنفسجي داكن", u"Deep purple"), l10n.pick(u"نيلي", u"Indigo"),
      l10n.pick(u"أزرق", u"Blue"),              l10n.pick(u"سماوي", u"Cyan"),
      l10n.pick(u"أخضر مزرق", u"Teal"),         l10n.pick(u"أخضر", u"Green"),
      l10n.pick(u"ليموني", u"Lime"),            l10n.pick(u"أصفر", u"Yellow"),
      l10n.pick(u"كهرماني", u"Amber"),          l10n.pick(u"برتقالي", u"Orange"),
      l10n.pick(u"برتقالي داكن", u"Deep orange")};
  for (int i = 0; i < palette().size(); ++i) {
    const QString entry = palette()[i];
    // The entry is captured by value, as the loop variable is gone by the time of painting. An
    // empty selectedColor_ equals no entry, so before a choice no swatch is marked, not even the
    // plain one.
    auto* s = new NoteColorSwatch(entry, [this, entry] { return selectedColor_ == entry; }, strip);
    // mid(1) drops the leading #, so #FFCDD2 gives the name NoteSwatchFFCDD2.
    s->setObjectName(entry.isEmpty() ? QStringLiteral("NoteSwatchPlain") : QStringLiteral("NoteSwatch") + entry.mid(1));
    // Should the names be fewer than the entries, the entry itself serves as the tooltip.
    s->setToolTip(colourNames.value(i, entry));
    s->setAccessibleName(s->toolTip());
    connect(s, &QAbstractButton::clicked, this, [this, entry] { selectColor(entry); });
    row->addWidget(s);
    swatches_.append(s);
  }
  row->addStretch(1);
  auto* scroller = new QScrollArea(this);
  scroller->setObjectName(QStringLiteral("NoteColorStrip"));
  scroller->setWidget(strip);
  // In a wide sheet the strip grows to the full width and the stretch takes the surplus; in a
  // narrow one it keeps its minimum width and scrolls.
  scroller->setWidgetResizable(true);
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // The swatches are 44 high, so the strip gets 56, which leaves 12 pixels for the horizontal
  // scroll bar when it appears.
  scroller->setFixedHeight(strip->sizeHint().height() + 12);
  scroller->viewport()->setAutoFillBackground(false);
  // This has to come after setWidget, which switches the fill on for the widget it receives; set
  // earlier, it would be undone and a block of background colour would show.
  strip->setAutoFillBackground(false);
  column->addWidget(scroller);

  auto* save = new AppButton(l10n.pick(u"حفظ", u"Save"), AppButtonVariant::primary, AppButtonSize::lg, this);
  save->setObjectName(QStringLiteral("NoteSaveButton"));
  save->setFullWidth(true);
  save->setOnPressed([this] { saveNote(); });
  column->addWidget(save);

  // selectedColor_ takes the stored value even if the palette does not contain it: no swatch is
  // marked then, and saving without a new choice keeps that colour.
  if (editing) {
    titleController_->setText(note_->title.value_or(QString()));
    contentController_->setPlainText(note_->content);
    selectedColor_ = note_->color;
  }
  connect(titleController_, &QLineEdit::returnPressed, contentController_, [this] { contentController_->setFocus(); });
  // The focus is set from the event loop, after the caller has had the chance to show the sheet.
  // An existing note opens in its content, a new one in its title. With this as the context the
  // call is dropped if the sheet is deleted first.
  QTimer::singleShot(0, this, [this] { (note_ ? static_cast<QWidget*>(contentController_) : titleController_)->setFocus(); });
}

AppBottomSheet* AddEditNoteBottomSheet::show(QWidget* context, std::weak_ptr<TeacherNotesCubit> cubit,
                                             std::optional<TeacherNote> note, Dependencies dependencies) {
  // The context is the first parent, so the constructor can look up the language through it.
  auto* sheet = new AddEditNoteBottomSheet(std::move(cubit), std::move(note), std::move(dependencies), context);
  AppBottomSheet::Options options;
  options.showDragHandle = true;
  options.maxHeightFactor = 0.9;
  options.maxWidth = 720;
  return AppBottomSheet::show(context, sheet, options);
}

AppBottomSheet* AddEditNoteBottomSheet::show(QWidget* context, std::weak_ptr<TeacherNotesCubit> cubit,
                                             std::optional<TeacherNote> note) {
  // The empty Dependencies leave newId unset, and the constructor supplies it.
  return show(context, std::move(cubit), std::move(note), Dependencies{});
}

// Relies on swatches_ having been filled in palette order. An entry outside the palette gives
// null.
QWidget* AddEditNoteBottomSheet::swatch(const QString& entry) const {
  const qsizetype at = palette().indexOf(entry);
  return at < 0 ? nullptr : swatches_.value(at);
}

void AddEditNoteBottomSheet::selectColor(const QString& entry) {
  selectedColor_ = entry;
  // All are repainted, because the swatch chosen before has to lose its ring as well. Choosing the
  // same entry twice keeps it chosen.
  for (QWidget* s : swatches_) s->update();
}

void AddEditNoteBottomSheet::saveNote() {
  // A second press while the sheet is closing would otherwise add the same text again under
  // another id.
  if (finished_) return;
  const QString content = contentController_->toPlainText().trimmed();
  // Text made of blanks alone counts as empty after trimming. The sheet stays open and finished_
  // stays false, so the user can go on and save again.
  if (content.isEmpty()) {
    AppSnackBar::showError(this, QStringLiteral("محتوى الملاحظة مطلوب"));
    return;
  }
  const QString titleText = titleController_->text().trimmed();
  // A blank title is stored as no title, not as an empty text: "  " gives nullopt, " Trip " gives
  // "Trip".
  const std::optional<QString> title = titleText.isEmpty() ? std::nullopt : std::optional<QString>(titleText);
  // The clock is read once, so a new note has exactly the same creation and change time.
  const QDateTime now = deps_.clock();
  TeacherNote saved;
  if (note_) {
    // Starting from a copy keeps what the form does not show, such as the id, the pin and the
    // creation time.
    saved = *note_;
    saved.title = title;
    saved.content = content;
    saved.color = selectedColor_;
    saved.updatedAt = now;
  } else {
    saved = TeacherNote{.id = deps_.newId(),
                        .teacherId = QStringLiteral("1"),
                        .title = title,
                        .content = content,
                        .color = selectedColor_,
                        .isPinned = false,
                        .createdAt = now,
                        .updatedAt = now,
                        .isDeleted = false,
                        .deletedAt = std::nullopt,
                        .isSynced = false};
  }
  // The sheet closes at once; the live list brings the note, or the
  // screen shows the write's failure.
  const std::shared_ptr<TeacherNotesCubit> cubit = cubit_.lock();
  // The cubit was locked before closing, and the local shared_ptr keeps it alive for the write
  // even if its owner lets go of it now. note_ is still read below, so closing must not destroy
  // this widget before saveNote returns.
  finish();
  // The lock gives null once the screen that owned the cubit is gone; the sheet has closed, and
  // there is nothing left to write to.
  if (!cubit) return;
  if (note_) {
    cubit->updateNote(saved);
  } else {
    cubit->addNote(saved);
  }
}

void AddEditNoteBottomSheet::finish() {
  if (finished_) return;
  // Set before closing, so that a call coming back here during the close returns at once.
  finished_ = true;
  // Outside an AppBottomSheet there is nothing to close, and the widget just hides itself.
  if (!AppBottomSheet::closeEnclosing(this)) hide();
}

}  // namespace quorvi
