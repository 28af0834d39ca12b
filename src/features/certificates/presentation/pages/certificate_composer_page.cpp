/*
 * Builds the screen on which certificates are composed, previewed, printed and issued. Four step
 * widgets push edits into one cubit, and each state it emits returns through the page's render,
 * which hands it to the steps, the preview pane and the buttons. The steps hold no draft of their
 * own: they keep widgets and a copy of the options last shown, and rebuild lists where that copy
 * differs. A redraw must not pass for a user's edit, so some handlers are guarded. relayout shows
 * all steps beside the preview or one at a time, and create issues records before exporting files.
 */
#include "features/certificates/presentation/pages/certificate_composer_page.h"

#include "core/di/async_support.h"
#include "core/widgets/buttons/output_action_button.h"

#include "core/di/service_locator.h"
#include "core/utils/app_date_formatter.h"
#include "core/widgets/app_snack_bar.h"
#include "core/theme/app_theme.h"
#include "core/widgets/icons/material_icon_mark.h"
#include "core/widgets/pickers/date_picker.h"
#include "features/certificates/certificate_screen_services.h"
#include "features/certificates/domain/entities/certificate_template_descriptor.h"
#include "features/certificates/domain/services/certificate_token_resolver.h"
#include "features/certificates/presentation/widgets/certificate_signature_pad.h"
#include "features/certificates/presentation/widgets/certificate_widgets.h"
#include "l10n/app_localizations.h"
#include "l10n/common_plural_forms.h"
#include "core/widgets/buttons/app_back_button.h"
#include "core/widgets/resize_watch.h"
#include "core/widgets/page_loading.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFutureWatcher>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QTextLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace quorvi {

/// A row of checkable chips that wraps onto a grid.
class CertificateComposerChipRow final : public QWidget {
public:
  // columns must be at least 1, since add() divides by it; the callers here pass 2 or 3.
  explicit CertificateComposerChipRow(int columns, QWidget* parent = nullptr) : QWidget(parent), columns_(columns) {
    grid_ = new QGridLayout(this);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setSpacing(8);
  }
  // The cell follows from the number of chips so far: with 2 columns the fourth chip has n = 3 and
  // lands in row 1, column 1. The row owns the returned chip and clear() deletes it, so a caller
  // must not keep the pointer across a clear(). onClick may be empty; a click then does no more
  // than toggle a checkable chip.
  QToolButton* add(const QString& label, std::function<void()> onClick, bool checkable = true) {
    auto* chip = new QToolButton(this);
    chip->setText(label);
    chip->setCheckable(checkable);
    chip->setToolButtonStyle(Qt::ToolButtonTextOnly);
    chip->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QObject::connect(chip, &QToolButton::clicked, this, [onClick = std::move(onClick)] {
      if (onClick) onClick();
    });
    const int n = static_cast<int>(chips_.size());
    grid_->addWidget(chip, n / columns_, n % columns_);
    chips_.push_back(chip);
    return chip;
  }
  void clear() {
    // Deleting a widget also takes it out of the grid. With chips_ empty, the next add() counts
    // from 0 and starts again in the first cell.
    for (QToolButton* c : chips_) delete c;
    chips_.clear();
  }
  // In the order of the add() calls; the steps rely on this to pair chip i with option i.
  [[nodiscard]] const std::vector<QToolButton*>& chips() const { return chips_; }

private:
  int columns_;
  QGridLayout* grid_ = nullptr;
  std::vector<QToolButton*> chips_;
};


namespace {

using CK = CertificateFieldKey;

bool composerEnglish(const QWidget* w) { return AppLocalizations::of(w).isEnglish(); }

// {count} is the placeholder for the number. The zero, one and two forms leave it out because
// their wording already states it. Arabic has six plural categories, so its table fills all six,
// while English gets by with fewer.
constexpr PluralForms kComposerStudentsAr{.zero = u"لا طلاب",
                                          .one = u"طالب واحد",
                                          .two = u"طالبان",
                                          .few = u"{count} طلاب",
                                          .many = u"{count} طالبًا",
                                          .other = u"{count} طالب"};
constexpr PluralForms kComposerStudentsEn{.zero = u"No students", .one = u"1 student", .other = u"{count} students"};

QString composerPick(const QWidget* w, QStringView ar, QStringView en) { return AppLocalizations::of(w).pick(ar, en); }

// Installs the vertical layout that a step starts from. It has to run before a step's constructor
// casts layout() to QVBoxLayout; the cast is valid because this function has just set that type.
QWidget* composerStepColumn(QWidget* owner) {
  auto* column = new QVBoxLayout(owner);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  return owner;
}

// certificateTypeTitle is given the opposite of the english flag used throughout these helpers,
// hence the negation.
QString composerTypeLabel(CertificateType type, bool english) { return certificateTypeTitle(type, !english); }

}  // namespace

// =====================================================================================
// Recipients step

struct CertificateRecipientsStep::Parts {
  QRadioButton* studentsMode = nullptr;
  QRadioButton* groupMode = nullptr;
  CertificateSection* groupSection = nullptr;
  QListWidget* groups = nullptr;
  QLabel* noGroups = nullptr;
  CertificateSection* studentSection = nullptr;
  QPushButton* selectButton = nullptr;
  QLineEdit* search = nullptr;
  QListWidget* students = nullptr;
  QLabel* noStudents = nullptr;
  QLabel* noMatch = nullptr;
  CertificateNotice* notice = nullptr;
  // The students now in the list widget, in row order: visible[row] is the option behind that row.
  // Both the itemChanged handler and render() index by it, so the rows and this vector must be
  // replaced together.
  std::vector<CertificateStudentOption> visible;
  // The groups the list was last built from. render() compares against it, so that an unrelated
  // state change does not rebuild the rows.
  std::vector<CertificateGroupOption> groupOptions;
  // True while render() changes the widgets, so that signals caused by the redraw are not taken
  // for a user's tick.
  bool rendering = false;
};

CertificateRecipientsStep::CertificateRecipientsStep(CertificateComposerCubit& cubit, QWidget* parent)
    : QWidget(parent), p_(std::make_unique<Parts>()), cubit_(cubit) {
  composerStepColumn(this);
  auto* column = static_cast<QVBoxLayout*>(layout());
  auto* modes = new CertificateSection(composerPick(this, u"الطلاب", u"Students"), this);
  auto* modeRow = new QHBoxLayout;
  // Both buttons have the same parent, which makes Qt treat them as one exclusive pair.
  p_->studentsMode = new QRadioButton(composerPick(this, u"طلاب محددون", u"Selected students"), modes);
  p_->groupMode = new QRadioButton(composerPick(this, u"مجموعة كاملة", u"Whole group"), modes);
  modeRow->addWidget(p_->studentsMode);
  modeRow->addWidget(p_->groupMode);
  modeRow->addStretch();
  modes->body()->addLayout(modeRow);
  // setChecked does not emit clicked, so render() can set the buttons without calling back into
  // the cubit.
  connect(p_->studentsMode, &QRadioButton::clicked, this,
          [this] { cubit_.setRecipientMode(CertificateRecipientMode::students); });
  connect(p_->groupMode, &QRadioButton::clicked, this, [this] { cubit_.setRecipientMode(CertificateRecipientMode::group); });
  column->addWidget(modes);

  p_->groupSection = new CertificateSection(composerPick(this, u"اختر المجموعة", u"Choose a group"), this);
  p_->noGroups = new QLabel(composerPick(this, u"لا توجد مجموعات\nأنشئ مجموعة لتتمكن من تكريم طلابها دفعة واحدة.",
                                         u"No groups\nCreate a group to award all of its students at once."),
                            p_->groupSection);
  p_->noGroups->setWordWrap(true);
  p_->groups = new QListWidget(p_->groupSection);
  p_->groups->setMaximumHeight(340);
  // The group's id travels with the item under UserRole, so the handler does not depend on row
  // numbers.
  connect(p_->groups, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    cubit_.selectGroup(item->data(Qt::UserRole).toString());
  });
  p_->groupSection->body()->addWidget(p_->noGroups);
  p_->groupSection->body()->addWidget(p_->groups);
  column->addWidget(p_->groupSection);

  // Created without a parent because the section that takes it as a constructor argument does not
  // exist yet.
  p_->selectButton = new QPushButton;
  p_->selectButton->setFlat(true);
  p_->studentSection = new CertificateSection(QString(), this, {}, p_->selectButton);
  // One button with two roles: it clears the recipients when the draft has some and otherwise
  // selects the visible students. The state is read at the moment of the click, not when the
  // handler is connected.
  connect(p_->selectButton, &QPushButton::clicked, this, [this] {
    if (cubit_.state().draft.hasRecipients()) cubit_.clearRecipients();
    else cubit_.selectAllVisible();
  });
  p_->noStudents = new QLabel(composerPick(this, u"لا يوجد طلاب بعد\nأضف طلابك أولًا، ثم عد لمنحهم الشهادات.",
                                           u"No students yet\nAdd your students first, then come back to award them."),
                              p_->studentSection);
  p_->noStudents->setWordWrap(true);
  p_->search = new QLineEdit(p_->studentSection);
  p_->search->setPlaceholderText(composerPick(this, u"ابحث باسم الطالب", u"Search by student name"));
  p_->search->setClearButtonEnabled(true);
  connect(p_->search, &QLineEdit::textChanged, this, [this](const QString& text) { cubit_.search(text); });
  p_->noMatch = new QLabel(composerPick(this, u"لا يوجد طالب بهذا الاسم", u"No student by that name"), p_->studentSection);
  p_->noMatch->setAlignment(Qt::AlignCenter);
  p_->students = new QListWidget(p_->studentSection);
  p_->students->setMaximumHeight(340);
  p_->students->setUniformItemSizes(true);
  connect(p_->students, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    // setFlags and setCheckState in render() emit itemChanged as well. Without this return a
    // redraw would toggle students in the cubit.
    if (p_->rendering) return;
    const int row = p_->students->row(item);
    // row() gives -1 for an item that is not in the list, and the upper bound keeps the index
    // inside visible.
    if (row >= 0 && row < static_cast<int>(p_->visible.size())) cubit_.toggleStudent(p_->visible[row]);
  });
  p_->studentSection->body()->addWidget(p_->noStudents);
  p_->studentSection->body()->addWidget(p_->search);
  p_->studentSection->body()->addWidget(p_->noMatch);
  p_->studentSection->body()->addWidget(p_->students);
  column->addWidget(p_->studentSection);
  p_->notice = new CertificateNotice(QString(), CertificateNotice::Tone::neutral, this);
  column->addWidget(p_->notice);
}

// Brings the step in line with one state. Rows are rebuilt only if the groups or visible students
// differ from those last shown; ticks and the group mark are set again on each call. A change of
// selection alone therefore keeps the rows and the scroll position.
void CertificateRecipientsStep::render(const CertificateComposerState& s) {
  // Has to come before the first widget change, and the reset after the last one.
  p_->rendering = true;
  const bool english = composerEnglish(this);
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const bool group = s.recipientMode == CertificateRecipientMode::group;
  // Qt ignores setChecked(false) on the checked button of an exclusive pair. The setChecked(true)
  // on the other button moves the mark, so these two calls work in either order.
  p_->studentsMode->setChecked(!group);
  p_->groupMode->setChecked(group);
  p_->groupSection->setVisible(group);
  p_->studentSection->setVisible(!group);
  const int count = s.draft.recipientCount();
  if (group) {
    p_->noGroups->setVisible(s.groups.empty());
    p_->groups->setVisible(!s.groups.empty());
    if (p_->groupOptions != s.groups) {
      p_->groups->clear();
      for (const CertificateGroupOption& g : s.groups) {
        auto* item = new QListWidgetItem(g.name + u"\n"_s + l10n.pickPlural(g.studentCount, kComposerStudentsAr,
                                                                             kComposerStudentsEn),
                                         p_->groups);
        item->setData(Qt::UserRole, g.id);
      }
      p_->groupOptions = s.groups;
    }
    for (int i = 0; i < p_->groups->count(); ++i) {
      QListWidgetItem* item = p_->groups->item(i);
      // Without a selectedGroupId each row ends up deselected.
      item->setSelected(s.selectedGroupId && item->data(Qt::UserRole).toString() == *s.selectedGroupId);
    }
  } else {
    const bool none = s.students.empty();
    p_->noStudents->setVisible(none);
    p_->search->setVisible(!none);
    p_->studentSection->setTitle(none ? (english ? u"Students"_s : u"الطلاب"_s)
                                      : l10n.pickPlural(count, common_plural_forms::kStudentsSelectedArabic,
                                                        common_plural_forms::kStudentsSelectedEnglish));
    p_->selectButton->setVisible(!none);
    p_->selectButton->setText(count > 0 ? (english ? u"Clear selection"_s : u"إلغاء التحديد"_s)
                                        : (english ? u"Select all"_s : u"تحديد الكل"_s));
    // Computed once, then used for the button, the note and the rows. Three cases result: with no
    // students just the noStudents label shows, with students but no match the search box and
    // noMatch show, and otherwise the search box and the list.
    std::vector<CertificateStudentOption> visible = s.visibleStudents();
    p_->selectButton->setEnabled(count > 0 || !visible.empty());
    p_->noMatch->setVisible(!none && visible.empty());
    p_->students->setVisible(!visible.empty());
    const QSet<QString> selected = s.selectedStudentIds();
    // visible is moved into p_->visible inside this block, so the lines that still read the local
    // vector have to stay above it.
    if (visible != p_->visible) {
      p_->students->clear();
      for (const CertificateStudentOption& o : visible) {
        auto* item = new QListWidgetItem(o.groupName ? o.name + u"\n"_s + *o.groupName : o.name, p_->students);
        // ItemIsSelectable is left out: a student is chosen by the check box, not by highlighting
        // the row.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
      }
      p_->visible = std::move(visible);
    }
    // Runs after p_->visible has been replaced, so index i means the same student in the widget
    // and in the vector.
    for (int i = 0; i < p_->students->count(); ++i) {
      p_->students->item(i)->setCheckState(selected.contains(p_->visible[i].id) ? Qt::Checked : Qt::Unchecked);
    }
  }
  // For one recipient or none the notice stays hidden, although its text is still set. From 2 on
  // it announces the size of the batch.
  p_->notice->setVisible(count > 1);
  p_->notice->setText(l10n.pickPlural(count,
                                      {.one = u"سيتم إنشاء شهادة واحدة",
                                       .two = u"سيتم إنشاء شهادتين",
                                       .few = u"سيتم إنشاء {count} شهادات",
                                       .many = u"سيتم إنشاء {count} شهادة",
                                       .other = u"سيتم إنشاء {count} شهادة"},
                                      {.one = u"1 certificate will be created",
                                       .other = u"{count} certificates will be created"}));
  p_->rendering = false;
}

QString CertificateRecipientsStep::pickerTitle() const {
  // front() is invalid on an empty list, so a label must have been found first.
  return p_->studentSection->findChild<QLabel*>() ? p_->studentSection->findChildren<QLabel*>().front()->text() : QString();
}
// isHidden() asks about the notice itself. isVisible() would also be false while a parent, such as
// a step not on show, is hidden.
QString CertificateRecipientsStep::noticeText() const { return p_->notice->isHidden() ? QString() : p_->notice->text(); }

// =====================================================================================
// Content step

struct CertificateContentStep::Parts {
  CertificateComposerChipRow* types = nullptr;
  CertificateSection* titleSection = nullptr;
  QLineEdit* title = nullptr;
  CertificateComposerChipRow* ready = nullptr;
  CertificateSection* recentSection = nullptr;
  CertificateComposerChipRow* recent = nullptr;
  // The reasons the recent chips were last built from, compared in render().
  std::vector<CertificateSavedReason> recentShown;
  QPushButton* saveReason = nullptr;
  QPlainTextEdit* reason = nullptr;
  CertificateNotice* validation = nullptr;
  QLabel* summary = nullptr;
  CertificateSection* examSection = nullptr;
  QComboBox* exams = nullptr;
  std::vector<CertificateExamOption> examOptions;
  CertificateSection* sharedSection = nullptr;
  CertificateFieldEditor* examName = nullptr;
  CertificateFieldEditor* maxScore = nullptr;
  CertificateFieldEditor* subject = nullptr;
  CertificateSection* perStudentSection = nullptr;
  QWidget* perStudentBody = nullptr;
  // The recipients the per-student editors were last built for. Together with the two flags below
  // it forms the key of that block: a change in one of the three rebuilds it.
  QStringList perStudentIds;
  bool perScore = false;
  bool perRank = false;
  // One flat list. For each recipient it holds the score editor, if scores are needed, and then
  // the rank editor, if ranks are. render() walks it in the same order.
  QList<CertificateFieldEditor*> perEditors;
  QList<QLabel*> perFlags;
  // Keeps the reason box from sending its text to the cubit while render() is filling it.
  bool rendering = false;
};

namespace {

// Names the known tokens found in the reason text. Labels follow the order of the table, not of
// the text, and appear once at most: a text with rank before score still yields Score and then
// Rank. Other tokens are ignored, and with none of the five the summary is empty.
QString composerReasonSummary(const QString& text, bool english) {
  const QStringList tokens = CertificateTokenResolver::tokensIn(text);
  const std::pair<QString, std::pair<QString, QString>> table[] = {
      {u"exam_name"_s, {u"الامتحان"_s, u"Exam"_s}}, {u"score"_s, {u"الدرجة"_s, u"Score"_s}},
      {u"max_score"_s, {u"الدرجة الكاملة"_s, u"Out of"_s}}, {u"rank"_s, {u"الترتيب"_s, u"Rank"_s}},
      {u"subject"_s, {u"المادة"_s, u"Subject"_s}}};
  QStringList labels;
  for (const auto& [token, label] : table) {
    if (tokens.contains(token)) labels << (english ? label.second : label.first);
  }
  if (labels.isEmpty()) return {};
  return (english ? u"Per-student values"_s : u"بيانات كل طالب"_s) + u": "_s + labels.join(u"، "_s);
}

}  // namespace

CertificateContentStep::CertificateContentStep(CertificateComposerCubit& cubit, QWidget* parent)
    : QWidget(parent), p_(std::make_unique<Parts>()), cubit_(cubit) {
  composerStepColumn(this);
  auto* column = static_cast<QVBoxLayout*>(layout());
  const bool english = composerEnglish(this);
  auto* typeSection = new CertificateSection(composerPick(this, u"نوع الشهادة", u"Certificate type"), this);
  p_->types = new CertificateComposerChipRow(2, typeSection);
  for (CertificateType t : {CertificateType::appreciation, CertificateType::excellence, CertificateType::distinction,
                            CertificateType::commitment, CertificateType::improvement, CertificateType::attendance,
                            CertificateType::participation, CertificateType::completion, CertificateType::studentOfMonth,
                            CertificateType::custom}) {
    p_->types->add(composerTypeLabel(t, english), [this, t] { cubit_.setType(t); });
  }
  typeSection->body()->addWidget(p_->types);
  column->addWidget(typeSection);

  p_->titleSection = new CertificateSection(composerPick(this, u"عنوان الشهادة", u"Certificate title"), this);
  p_->title = new QLineEdit(p_->titleSection);
  p_->title->setPlaceholderText(composerPick(this, u"اكتب عنوان الشهادة", u"Write the certificate title"));
  // textEdited is emitted for the user's edits and not for setText, so no guard is needed here.
  connect(p_->title, &QLineEdit::textEdited, this, [this](const QString& t) { cubit_.setCustomTitle(t); });
  p_->titleSection->body()->addWidget(p_->title);
  column->addWidget(p_->titleSection);

  auto* readySection = new CertificateSection(composerPick(this, u"أسباب جاهزة", u"Ready-made reasons"), this);
  p_->ready = new CertificateComposerChipRow(2, readySection);
  for (CertificateReasonPreset preset : certificateReadyReasons()) {
    // Not checkable: the chip is an action that sets the reason and has no selected state to keep.
    p_->ready->add(certificateReasonPresetLabel(preset, !english), [this, preset] { cubit_.setReasonPreset(preset); },
                   false);
  }
  readySection->body()->addWidget(p_->ready);
  column->addWidget(readySection);

  p_->recentSection = new CertificateSection(composerPick(this, u"استُخدمت مؤخرًا", u"Recently used"), this);
  p_->recent = new CertificateComposerChipRow(2, p_->recentSection);
  p_->recentSection->body()->addWidget(p_->recent);
  column->addWidget(p_->recentSection);

  p_->saveReason = new QPushButton(composerPick(this, u"حفظ كسبب جاهز", u"Save as a ready-made reason"));
  p_->saveReason->setFlat(true);
  auto* reasonSection = new CertificateSection(composerPick(this, u"سبب التكريم", u"Reason"), this,
                                               composerPick(this, u"الصياغة قابلة للتعديل بالكامل.",
                                                            u"You can edit the wording freely."),
                                               p_->saveReason);
  connect(p_->saveReason, &QPushButton::clicked, this, [this] {
    // The message needs a living parent widget, so the step is watched across the cubit call.
    QPointer<CertificateContentStep> self(this);
    cubit_.saveReasonAsPreset();
    if (self) AppSnackBar::showMessage(self, composerPick(self, u"تم حفظ السبب", u"Reason saved"));
  });
  p_->reason = new QPlainTextEdit(reasonSection);
  p_->reason->setPlaceholderText(composerPick(this, u"اكتب سبب منح الشهادة", u"Why is this certificate being awarded?"));
  // Room for four lines of the current font plus 16 pixels: a line spacing of 20 gives 96.
  p_->reason->setFixedHeight(p_->reason->fontMetrics().lineSpacing() * 4 + 16);
  connect(p_->reason, &QPlainTextEdit::textChanged, this, [this] {
    // setPlainText in render() emits textChanged too; only a change made outside a redraw goes to
    // the cubit.
    if (!p_->rendering) cubit_.setReasonText(p_->reason->toPlainText());
  });
  p_->validation = new CertificateNotice(QString(), CertificateNotice::Tone::error, reasonSection);
  p_->summary = new QLabel(reasonSection);
  p_->summary->setForegroundRole(QPalette::PlaceholderText);
  reasonSection->body()->addWidget(p_->reason);
  reasonSection->body()->addWidget(p_->validation);
  reasonSection->body()->addWidget(p_->summary);
  column->addWidget(reasonSection);

  p_->examSection = new CertificateSection(composerPick(this, u"الامتحان", u"Exam"), this,
                                           composerPick(this, u"اختر امتحانًا لتُملأ الدرجات تلقائيًا لكل طالب.",
                                                        u"Pick an exam to fill in each student's own marks."));
  p_->exams = new QComboBox(p_->examSection);
  // activated is emitted when the user picks a row, not by setCurrentIndex in render(). The first
  // row carries an empty id, which is passed on as nullopt, meaning no exam.
  connect(p_->exams, &QComboBox::activated, this, [this](int index) {
    const QString id = p_->exams->itemData(index).toString();
    cubit_.selectExam(id.isEmpty() ? std::nullopt : std::optional<QString>(id));
  });
  p_->examSection->body()->addWidget(p_->exams);
  column->addWidget(p_->examSection);

  p_->sharedSection = new CertificateSection(composerPick(this, u"سبب التكريم", u"Reason"), this);
  // The first callback passes an edit on as an override and the second resets the field, so both
  // must name the same key. The editors below follow the same pattern.
  p_->examName = new CertificateFieldEditor(
      composerPick(this, u"الامتحان", u"Exam"), [this](const QString& t) { cubit_.overrideSharedField(CK::examName, t); },
      [this] { cubit_.resetSharedField(CK::examName); }, p_->sharedSection);
  p_->maxScore = new CertificateFieldEditor(
      composerPick(this, u"الدرجة الكاملة", u"Out of"),
      [this](const QString& t) { cubit_.overrideSharedField(CK::maxScore, t); },
      [this] { cubit_.resetSharedField(CK::maxScore); }, p_->sharedSection, {}, CertificateFieldEditor::Keyboard::number);
  p_->subject = new CertificateFieldEditor(
      composerPick(this, u"المادة", u"Subject"), [this](const QString& t) { cubit_.overrideSharedField(CK::subject, t); },
      [this] { cubit_.resetSharedField(CK::subject); }, p_->sharedSection);
  p_->sharedSection->body()->addWidget(p_->examName);
  p_->sharedSection->body()->addWidget(p_->maxScore);
  p_->sharedSection->body()->addWidget(p_->subject);
  column->addWidget(p_->sharedSection);

  p_->perStudentSection = new CertificateSection(composerPick(this, u"بيانات كل طالب", u"Per-student values"), this);
  p_->perStudentBody = new QWidget(p_->perStudentSection);
  // The layout attaches itself to the widget in its constructor and is owned by it, so no pointer
  // is kept. render() gets it back through layout() and casts it to QVBoxLayout.
  new QVBoxLayout(p_->perStudentBody);
  p_->perStudentBody->layout()->setContentsMargins(0, 0, 0, 0);
  p_->perStudentSection->body()->addWidget(p_->perStudentBody);
  column->addWidget(p_->perStudentSection);
}

void CertificateContentStep::render(const CertificateComposerState& s) {
  p_->rendering = true;
  const bool english = composerEnglish(this);
  const CertificateDraft& d = s.draft;
  // The same ten types in the same order as in the constructor's loop, since chip i is compared
  // with order[i]: distinction is order[2] and must also be chip 2. A type added or moved in one
  // list has to be added or moved in the other.
  const std::vector<CertificateType> order = {
      CertificateType::appreciation, CertificateType::excellence,    CertificateType::distinction,
      CertificateType::commitment,   CertificateType::improvement,   CertificateType::attendance,
      CertificateType::participation, CertificateType::completion,   CertificateType::studentOfMonth,
      CertificateType::custom};
  for (size_t i = 0; i < order.size(); ++i) p_->types->chips()[i]->setChecked(order[i] == d.type);
  p_->titleSection->setVisible(d.type == CertificateType::custom);

  // The first eight saved reasons, saved ones first as the repository gives them.
  std::vector<CertificateSavedReason> recent(s.savedReasons.begin(),
                                             s.savedReasons.begin() + std::min<size_t>(8, s.savedReasons.size()));
  // With 12 saved reasons recent holds 8, with 3 it holds all 3, and with none the section
  // disappears.
  p_->recentSection->setVisible(!recent.empty());
  if (recent != p_->recentShown) {
    p_->recent->clear();
    for (const CertificateSavedReason& r : recent) {
      // The reason is copied into the handler because the chip outlives the state it was built
      // from.
      QToolButton* chip = p_->recent->add(r.label, [this, r] { cubit_.setSavedReason(r); }, false);
      chip->setPopupMode(QToolButton::DelayedPopup);
      // Placed by hand over the chip's corner instead of in a layout. As a child it is deleted
      // along with its chip, and it takes its own clicks, so removing a reason does not also apply
      // it.
      auto* remove = new QToolButton(chip);
      remove->setText(u"✕"_s);
      remove->setAutoRaise(true);
      remove->setFixedSize(16, 16);
      remove->move(2, 2);
      const QString id = r.id;
      connect(remove, &QToolButton::clicked, this, [this, id] { cubit_.deleteReasonPreset(id); });
    }
    p_->recentShown = recent;
  }

  // setPlainText resets the cursor and the undo history, so it runs only where the box and the
  // state differ. The cursor then goes to the end, ready for more typing.
  if (p_->reason->toPlainText() != d.reason.text) {
    p_->reason->setPlainText(d.reason.text);
    QTextCursor cursor = p_->reason->textCursor();
    cursor.movePosition(QTextCursor::End);
    p_->reason->setTextCursor(cursor);
  }
  // Text made of spaces alone counts as empty.
  p_->saveReason->setEnabled(!d.reason.text.trimmed().isEmpty());
  p_->validation->setVisible(s.validationMessage.has_value());
  p_->validation->setText(s.validationMessage.value_or(QString()));
  p_->summary->setText(composerReasonSummary(d.reason.text, english));

  p_->examSection->setVisible(!s.exams.empty());
  if (s.exams != p_->examOptions) {
    p_->exams->clear();
    // Row 0 has to stay the "No exam" row, since the choice of the current index below falls back
    // to it.
    p_->exams->addItem(english ? u"No exam"_s : u"بدون امتحان"_s, QString());
    for (const CertificateExamOption& e : s.exams) p_->exams->addItem(e.name, e.id);
    p_->examOptions = s.exams;
  }
  // findData gives -1 for an id that is not in the list. max turns that into row 0, so the box
  // shows "No exam" instead of going blank.
  p_->exams->setCurrentIndex(std::max(0, p_->exams->findData(s.selectedExamId.value_or(QString()))));

  // The tokens in the reason decide which fields are asked for. A text without max_score hides
  // that editor, yet its value is still set below, so it is up to date once the token comes back.
  const QStringList tokens = CertificateTokenResolver::tokensIn(d.reason.text);
  const bool needExam = tokens.contains(u"exam_name"_s);
  const bool needMax = tokens.contains(u"max_score"_s);
  const bool needSubject = tokens.contains(u"subject"_s);
  p_->sharedSection->setVisible(needExam || needMax || needSubject);
  p_->examName->setVisible(needExam);
  p_->maxScore->setVisible(needMax);
  p_->subject->setVisible(needSubject);
  p_->examName->setValue(d.sharedFields[CK::examName]);
  p_->maxScore->setValue(d.sharedFields[CK::maxScore]);
  p_->subject->setValue(d.sharedFields[CK::subject]);

  const bool needScore = tokens.contains(u"score"_s);
  const bool needRank = tokens.contains(u"rank"_s);
  // Scores and ranks belong to single students, so the block also needs at least one recipient.
  p_->perStudentSection->setVisible((needScore || needRank) && d.hasRecipients());
  QStringList ids;
  for (const CertificateRecipient& r : d.recipients) ids << r.studentId;
  auto* body = static_cast<QVBoxLayout*>(p_->perStudentBody->layout());
  // Rebuilt only when the recipients or the need for scores or ranks change. Doing it for each
  // state would delete the editor the user is typing in and lose the focus.
  if (ids != p_->perStudentIds || needScore != p_->perScore || needRank != p_->perRank) {
    // takeAt hands over the layout item, which does not own its widget, so both are deleted here.
    while (QLayoutItem* item = body->takeAt(0)) {
      delete item->widget();
      delete item;
    }
    // These lists point to the widgets just deleted and must be emptied before new ones are added.
    p_->perEditors.clear();
    p_->perFlags.clear();
    if (needScore || needRank) {
      for (const CertificateRecipient& r : d.recipients) {
        auto* flag = new QLabel(p_->perStudentBody);
        QFont bold = flag->font();
        bold.setBold(true);
        flag->setFont(bold);
        body->addWidget(flag);
        p_->perFlags << flag;
        // The callbacks carry the student's id instead of a position, so they still reach the
        // right student if the order of recipients changes.
        const QString id = r.studentId;
        if (needScore) {
          auto* e = new CertificateFieldEditor(
              english ? u"Score"_s : u"الدرجة"_s, [this, id](const QString& t) { cubit_.overrideRecipientField(id, CK::score, t); },
              [this, id] { cubit_.resetRecipientField(id, CK::score); }, p_->perStudentBody, {},
              CertificateFieldEditor::Keyboard::number);
          e->setObjectName(u"score_"_s + id);
          body->addWidget(e);
          p_->perEditors << e;
        }
        if (needRank) {
          auto* e = new CertificateFieldEditor(
              english ? u"Rank"_s : u"الترتيب"_s, [this, id](const QString& t) { cubit_.overrideRecipientField(id, CK::rank, t); },
              [this, id] { cubit_.resetRecipientField(id, CK::rank); }, p_->perStudentBody, {},
              CertificateFieldEditor::Keyboard::number);
          e->setObjectName(u"rank_"_s + id);
          body->addWidget(e);
          p_->perEditors << e;
        }
      }
    }
    p_->perStudentIds = ids;
    p_->perScore = needScore;
    p_->perRank = needRank;
  }
  if (needScore || needRank) {
    // Walks the flat editor list in the order it was built. With scores and ranks both needed,
    // recipient 0 uses editors 0 and 1 and recipient 1 uses 2 and 3; with just one of them needed,
    // recipient i uses editor i.
    int editor = 0;
    for (int i = 0; i < static_cast<int>(d.recipients.size()); ++i) {
      const CertificateRecipient& r = d.recipients[i];
      // A studentName value among the recipient's fields wins over the recipient's own
      // studentName.
      QString line = r.fields.valueOf(CK::studentName).value_or(r.studentName);
      auto result = s.examResults.find(r.studentId);
      const bool absent = result != s.examResults.end() && result->second.isAbsent;
      // A missing mark is reported only when an exam is selected. It covers a student with no
      // result entry as well as an entry without a score.
      const bool noScore = needScore && s.selectedExamId &&
                           (result == s.examResults.end() || !result->second.score.has_value());
      // Absence is tested first: an absent student may have no mark either and should get one
      // warning, not two.
      if (absent) line += u"   ⚠ "_s + (english ? u"Absent"_s : u"غائب"_s);
      else if (noScore) line += u"   ⚠ "_s + (english ? u"No mark recorded"_s : u"لا توجد درجة مسجلة"_s);
      p_->perFlags[i]->setText(line);
      if (needScore) p_->perEditors[editor++]->setValue(r.fields[CK::score]);
      if (needRank) p_->perEditors[editor++]->setValue(r.fields[CK::rank]);
    }
  }
  p_->rendering = false;
}

QStringList CertificateContentStep::reasonChipLabels() const {
  QStringList out;
  for (QToolButton* c : p_->recent->chips()) out << c->text();
  return out;
}
QStringList CertificateContentStep::readyReasonLabels() const {
  QStringList out;
  for (QToolButton* c : p_->ready->chips()) out << c->text();
  return out;
}
QString CertificateContentStep::reasonSummary() const { return p_->summary->text(); }
QList<CertificateFieldEditor*> CertificateContentStep::perStudentEditors() const { return p_->perEditors; }

// =====================================================================================
// Design step

struct CertificateDesignStep::Parts {
  QGridLayout* grid = nullptr;
  struct Tile {
    QString templateId;
    QToolButton* button = nullptr;
    QLabel* image = nullptr;
    QLabel* name = nullptr;
    QWidget* check = nullptr;
    QLabel* note = nullptr;
    // The whole note. The label holds a version cut to two lines, and each new tile width has to
    // cut from the full text again.
    QString noteText;
    QPixmap full;  // the thumbnail as drawn, scaled to the tile on each layout
    bool hasThumb = false;
  };
  std::vector<Tile> tiles;
  std::shared_ptr<CertificateThumbnailService> thumbnails;
  // The key of the draft for which thumbnails were last requested; an equal key means no new
  // request.
  QString draftKey;
  std::optional<CertificateRenderPayload> payload;
  CertificateSection* visibleSection = nullptr;
  CertificateComposerChipRow* visibleChips = nullptr;
  // The field keys behind the visible chips, in chip order.
  std::vector<CertificateFieldKey> offered;
  // The template id for which offered and its chips were built.
  QString offeredFor;
  // The number of the latest thumbnail request. A result that carries an older number is dropped.
  int generation = 0;
  // The column count last applied. It starts at 0, which the calculation cannot yield, so the
  // first pass places the tiles.
  int columns = 0;
  int tileWidth = 0;
};

CertificateDesignStep::CertificateDesignStep(CertificateComposerCubit& cubit,
                                             std::shared_ptr<CertificateThumbnailService> thumbnails, QWidget* parent)
    : QWidget(parent), p_(std::make_unique<Parts>()), cubit_(cubit) {
  p_->thumbnails = std::move(thumbnails);
  composerStepColumn(this);
  auto* column = static_cast<QVBoxLayout*>(layout());
  auto* section = new CertificateSection(composerPick(this, u"التصميم", u"Design"), this);
  auto* gridHost = new QWidget(section);
  p_->grid = new QGridLayout(gridHost);
  p_->grid->setContentsMargins(0, 0, 0, 0);
  p_->grid->setSpacing(10);
  const bool english = composerEnglish(this);
  const bool rtl = !english;
  // The gallery is built once from the registry. Later calls change a tile's size, selection, note
  // and picture but do not add or remove tiles.
  for (const CertificateTemplateDescriptor& desc : CertificateTemplateRegistry::descriptors()) {
    Parts::Tile tile;
    tile.templateId = desc.id;
    tile.button = new QToolButton(gridHost);
    tile.button->setCheckable(true);
    tile.button->setAccessibleName(desc.name(rtl));
    // The tile's size comes from the gallery's columns (layoutTiles), not
    // from the button's own text, which it has none of.
    tile.button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto* col = new QVBoxLayout(tile.button);
    col->setContentsMargins(8, 8, 8, 8);
    col->setSpacing(4);
    tile.image = new QLabel(tile.button);
    tile.image->setObjectName(u"templateThumbnail"_s);
    tile.image->setAlignment(Qt::AlignCenter);
    // Ignored in both directions, so that a pixmap on the label does not ask for space and stretch
    // the tile. The picture is fitted to the label, not the label to the picture.
    tile.image->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    tile.image->setStyleSheet(u"background:rgba(128,128,128,0.15);border-radius:8px;"_s);
    auto* nameRow = new QHBoxLayout;
    nameRow->setSpacing(6);
    tile.name = new QLabel(desc.name(rtl), tile.button);
    tile.name->setObjectName(u"templateName"_s);
    QFont bold = tile.name->font();
    bold.setBold(true);
    tile.name->setFont(bold);
    tile.name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    tile.check = new MaterialIconMark(MaterialIcons::checkCircleRounded, 18, [](const AppTheme& t) { return t.scheme.primary; }, {},
                                      tile.button);
    tile.check->setObjectName(u"templateSelectedMark"_s);
    tile.check->hide();
    nameRow->addWidget(tile.name, 1);
    nameRow->addWidget(tile.check);
    // Where a template has both flags, digital use wins over economical printing; the description
    // is the fallback.
    const QString note = desc.bestForDigital      ? composerPick(this, u"الأنسب للمشاركة الرقمية", u"Best for sharing digitally")
                         : desc.economicalToPrint ? composerPick(this, u"اقتصادي في الطباعة", u"Economical to print")
                                                  : desc.description(!english);
    tile.noteText = note;
    tile.note = new QLabel(note, tile.button);
    tile.note->setObjectName(u"templateNote"_s);
    tile.note->setWordWrap(true);
    tile.note->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    tile.note->setForegroundRole(QPalette::PlaceholderText);
    col->addWidget(tile.image, 1);
    col->addLayout(nameRow);
    col->addWidget(tile.note);
    // The place this tile gets from the push_back below. The handler keeps the index and not a
    // pointer, because a growing vector may move its tiles in memory.
    const size_t index = p_->tiles.size();
    tile.image->installEventFilter(new ResizeWatch([this, index] { showThumbnail(index); }, tile.image));
    const QString id = desc.id;
    connect(tile.button, &QToolButton::clicked, this, [this, id] { cubit_.setTemplate(id); });
    p_->tiles.push_back(tile);
  }
  section->body()->addWidget(gridHost);
  // The tiles follow the gallery's own width, which a layout pass can change
  // while this step keeps its size (a scroll bar coming or going).
  gridHost->installEventFilter(new ResizeWatch([this] { layoutTiles(); }, gridHost));
  column->addWidget(section);
  p_->visibleSection = new CertificateSection(composerPick(this, u"العناصر الظاهرة", u"Visible elements"), this);
  p_->visibleChips = new CertificateComposerChipRow(3, p_->visibleSection);
  p_->visibleSection->body()->addWidget(p_->visibleChips);
  column->addWidget(p_->visibleSection);
}

// Outdates the thumbnail request still under way.
CertificateDesignStep::~CertificateDesignStep() { ++p_->generation; }

namespace {

// Turns the parts of the draft that should bring new thumbnails into one string; a part left out
// cannot start a redraw by itself. The template id is left out because each tile passes its own to
// the service. previewIndex is included because the thumbnails are drawn from that recipient's
// payload.
QString composerDraftKey(const CertificateComposerState& s) {
  const CertificateDraft& d = s.draft;
  QStringList parts;
  parts << QString::number(static_cast<int>(d.type)) << d.customTitle.value_or(QString()) << d.reason.text
        << d.issueDate.toString(Qt::ISODate) << QString::number(static_cast<int>(d.signatureMode))
        << d.freshSignatureAssetId.value_or(QString()) << QString::number(s.previewIndex);
  for (const CertificateRecipient& r : d.recipients) parts << r.fields.valueOf(CK::studentName).value_or(r.studentName);
  QStringList shared;
  for (const auto& [key, value] : d.sharedFields.entries()) {
    shared << QString::number(static_cast<int>(key)) + u'=' + value.value().value_or(u"-"_s);
  }
  parts << shared.join(u';');
  QStringList vis;
  // The key's number is followed by 1 or 0: key 4 gives 41 when the field is shown and 40 when it
  // is hidden.
  for (const auto& [key, on] : d.config.visibility.flags()) vis << QString::number(static_cast<int>(key)) + (on ? u"1"_s : u"0"_s);
  parts << vis.join(u';');
  return parts.join(u'|');
}

}  // namespace

namespace {

// `text` wrapped in `width` and cut after its second line, which then ends
// with an ellipsis.
QString composerTwoLines(const QString& text, const QFont& font, int width) {
  // Without a positive width there is nothing to wrap in, so the text goes back whole.
  if (width <= 0) return text;
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  QStringList lines;
  // The position just after the last line laid out. If the two lines of a 50-character text take
  // 22 and 20 characters, rest is 42, so 8 characters are left over and the text is cut. If rest
  // reaches the end, the text is returned unchanged and the label wraps it itself.
  int rest = 0;
  while (lines.size() < 2) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    lines << text.mid(line.textStart(), line.textLength());
    rest = line.textStart() + line.textLength();
  }
  layout.endLayout();
  if (rest >= text.size()) return text;
  const QFontMetrics metrics(font);
  // The ellipsis is added first and the line is then fitted to the width. If both fit, the line
  // stays as it is; if not, elidedText drops characters until its own ellipsis fits.
  lines.last() = metrics.elidedText(lines.last().trimmed() + u'…', Qt::ElideRight, width);
  return lines.join(u'\n');
}

}  // namespace

void CertificateDesignStep::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutTiles();
}

void CertificateDesignStep::layoutTiles() {
  // Two columns of tiles 1.15 times as wide as tall from 560 pixels, else
  // one column of tiles 1.55 times as wide as tall.
  const int available = p_->grid->parentWidget()->width();
  const int columns = available >= 560 ? 2 : 1;
  // Tiles are placed anew only when the column count changes; addWidget takes a tile out of its
  // old cell. Tile 1 goes to row 0, column 1 in two columns, and to row 1, column 0 in one.
  if (columns != p_->columns) {
    for (size_t i = 0; i < p_->tiles.size(); ++i) {
      p_->grid->addWidget(p_->tiles[i].button, static_cast<int>(i) / columns, static_cast<int>(i) % columns);
    }
    // In the one-column gallery the second column gets stretch 0, so it claims no share of the
    // width.
    for (int c = 0; c < 2; ++c) p_->grid->setColumnStretch(c, c < columns ? 1 : 0);
    p_->columns = columns;
  }
  // A gallery 700 wide has two columns: (700 - 10) / 2 = 345 wide and 345 / 1.15 = 300 tall. One
  // 310 wide has a single column: 310 wide and 310 / 1.55 = 200 tall. max keeps the width at 1 or
  // more when the gallery has hardly any room.
  const int tileWidth = std::max(1, (available - p_->grid->horizontalSpacing() * (columns - 1)) / columns);
  const int tileHeight = static_cast<int>(std::lround(tileWidth / (columns == 2 ? 1.15 : 1.55)));
  // A restyle after the last pass can give a tile its layout's own minimum
  // back: the heights are checked as well as the width.
  const bool heightsHold = std::all_of(p_->tiles.begin(), p_->tiles.end(), [&](const Parts::Tile& t) {
    return t.button->minimumHeight() == tileHeight && t.button->maximumHeight() == tileHeight;
  });
  // Setting the heights below can resize the gallery and lead back here. With nothing left to
  // change the pass ends at this point, so the layout settles.
  if (tileWidth == p_->tileWidth && heightsHold) return;
  p_->tileWidth = tileWidth;
  for (auto& tile : p_->tiles) {
    tile.button->setFixedHeight(tileHeight);
    const QMargins m = tile.button->layout()->contentsMargins();
    // The button's side margins come off first: a tile 345 wide with 8 on either side leaves 329
    // for the note.
    tile.note->setText(composerTwoLines(tile.noteText, tile.note->font(), tileWidth - m.left() - m.right()));
    tile.note->setMaximumHeight(tile.note->fontMetrics().lineSpacing() * 2 + 2);
  }
  // Comes last because it fits the pictures to the new tiles. If a label gets its final size
  // later, its ResizeWatch calls showThumbnail again.
  for (size_t i = 0; i < p_->tiles.size(); ++i) showThumbnail(i);
}

void CertificateDesignStep::showThumbnail(size_t index) {
  Parts::Tile& tile = p_->tiles[index];
  // No picture has arrived yet, so whatever the label shows stays.
  if (tile.full.isNull()) return;
  // The whole certificate, as large as the thumbnail area allows.
  const int width = std::max(1, tile.image->width());
  const int height = std::max(1, tile.image->height());
  const qreal dpr = devicePixelRatioF();
  // Scaled in device pixels and then marked with the ratio, which keeps it sharp on dense screens:
  // an area of 300 x 200 at ratio 2 takes a picture of up to 600 x 400 pixels. Each call starts
  // from the full picture, so repeated resizing does not blur it further.
  QPixmap scaled = tile.full.scaled(QSize(width, height) * dpr, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  scaled.setDevicePixelRatio(dpr);
  tile.image->setPixmap(scaled);
}

void CertificateDesignStep::render(const CertificateComposerState& s) {
  const bool english = composerEnglish(this);
  layoutTiles();
  for (auto& tile : p_->tiles) {
    const bool selected = tile.templateId == s.draft.config.templateId;
    tile.button->setChecked(selected);
    tile.check->setVisible(selected);
    tile.button->setStyleSheet(selected ? u"QToolButton{border:2px solid palette(highlight);border-radius:10px;}"_s
                                        : u"QToolButton{border:1px solid palette(mid);border-radius:10px;}"_s);
  }
  // Offered elements follow the template.
  const CertificateTemplateDescriptor& desc = CertificateTemplateRegistry::descriptorFor(s.draft.config.templateId);
  const std::pair<CertificateFieldKey, std::pair<const char16_t*, const char16_t*>> candidates[] = {
      {CK::logo, {u"الشعار", u"Logo"}},          {CK::centerName, {u"اسم المركز", u"Centre name"}},
      {CK::subject, {u"المادة", u"Subject"}},     {CK::groupName, {u"المجموعة", u"Group"}},
      {CK::grade, {u"الصف", u"Grade"}},           {CK::score, {u"الدرجة", u"Score"}},
      {CK::rank, {u"الترتيب", u"Rank"}},          {CK::issueDate, {u"تاريخ الشهادة", u"Certificate date"}},
      {CK::signature, {u"التوقيع", u"Signature"}}};
  // The chips are built anew only for another template. offered and the chips are filled in the
  // same loop and so share their indexes.
  if (p_->offeredFor != desc.id) {
    p_->visibleChips->clear();
    p_->offered.clear();
    for (const auto& [key, label] : candidates) {
      if (!desc.supports(key)) continue;
      p_->offered.push_back(key);
      const CertificateFieldKey k = key;
      QToolButton* chip = p_->visibleChips->add(QString::fromUtf16(english ? label.second : label.first), {});
      // The comparison lets a real change through and stops a toggle that merely repeats what the
      // state already says.
      connect(chip, &QToolButton::toggled, this, [this, k](bool on) {
        if (cubit_.state().draft.config.visibility.isVisible(k) != on) cubit_.toggleField(k, on);
      });
    }
    p_->offeredFor = desc.id;
  }
  p_->visibleSection->setVisible(!p_->offered.empty());
  for (size_t i = 0; i < p_->offered.size(); ++i) {
    QToolButton* chip = p_->visibleChips->chips()[i];
    // setChecked emits toggled. It is blocked here because the state is driving the chip, not the
    // user.
    const QSignalBlocker block(chip);
    chip->setChecked(s.draft.config.visibility.isVisible(p_->offered[i]));
  }

  // Thumbnails: one payload per draft key, drawn by the page's service.
  const QString key = composerDraftKey(s);
  // The part above runs for each state; building payloads and drawing thumbnails waits for a new
  // key. The key is stored before that work starts.
  if (key == p_->draftKey) return;
  p_->draftKey = key;
  // Makes earlier requests stale: their results may show an older draft and are dropped on
  // arrival.
  const int generation = ++p_->generation;
  p_->payload.reset();
  if (s.draft.hasRecipients()) {
    const auto payloads = cubit_.buildAllPayloads();
    if (!payloads.empty()) {
      // The index is held inside the list: with 3 payloads, index 5 gives payload 2. The check for
      // an empty list has to come first, since size() - 1 would wrap round at zero.
      p_->payload = payloads[std::clamp<size_t>(s.previewIndex, 0, payloads.size() - 1)];
    }
  }
  for (auto& tile : p_->tiles) {
    // Without a payload or without a service there is nothing to draw, so the tile goes back to
    // blank.
    if (!p_->payload || !p_->thumbnails) {
      tile.image->setPixmap({});
      tile.image->setText({});
      tile.full = {};
      tile.hasThumb = false;
      continue;
    }
    // Dots are for a tile with no picture. One that has an older picture keeps it until the new
    // one arrives, which avoids a flicker at each edit.
    if (!tile.hasThumb) tile.image->setText(u"…"_s);
    // One watcher for each tile, so that a picture appears as soon as it is ready, in whatever
    // order the results come.
    auto* watcher = new QFutureWatcher<std::optional<QByteArray>>(this);
    QPointer<CertificateDesignStep> self(this);
    const QString id = tile.templateId;
    connect(watcher, &QFutureWatcherBase::finished, this, [self, watcher, generation, id] {
      // Stands before the checks so that the watcher is freed for a stale result too. It is the
      // sender of the running signal, so it is deleted later and result() can still be read below.
      watcher->deleteLater();
      if (!self || generation != self->p_->generation) return;
      auto png = watcher->result();
      // The tile is looked up by its template id, so the result does not depend on a position held
      // since the request.
      for (size_t i = 0; i < self->p_->tiles.size(); ++i) {
        auto& t = self->p_->tiles[i];
        if (t.templateId != id) continue;
        if (!png) {
          t.image->setText({});
          continue;
        }
        QPixmap pm;
        pm.loadFromData(*png, "PNG");
        t.full = pm;
        self->showThumbnail(i);
        t.hasThumb = true;
      }
    });
    // Set after connect, so that a future that finishes at once still finds its handler in place.
    watcher->setFuture(p_->thumbnails->thumbnail(key, *p_->payload, tile.templateId));
  }
}

int CertificateDesignStep::thumbnailsShown() const {
  int n = 0;
  for (const auto& t : p_->tiles) n += t.hasThumb ? 1 : 0;
  return n;
}

// =====================================================================================
// Identity step

struct CertificateIdentityStep::Parts {
  CertificateFieldEditor* teacher = nullptr;
  CertificateFieldEditor* center = nullptr;
  QPushButton* addLogo = nullptr;
  QCheckBox* logoSwitch = nullptr;
  QWidget* logoBody = nullptr;
  CertificateComposerChipRow* positions = nullptr;
  CertificateComposerChipRow* sizes = nullptr;
  QRadioButton* saved = nullptr;
  QLabel* savedNote = nullptr;
  QRadioButton* fresh = nullptr;
  QRadioButton* none = nullptr;
  QToolButton* redraw = nullptr;
  QPushButton* date = nullptr;
};

CertificateIdentityStep::CertificateIdentityStep(CertificateComposerCubit& cubit, std::function<void()> openSettings,
                                                 QWidget* parent)
    : QWidget(parent), p_(std::make_unique<Parts>()), cubit_(cubit) {
  composerStepColumn(this);
  auto* column = static_cast<QVBoxLayout*>(layout());
  auto* settings = new QPushButton(composerPick(this, u"إعدادات الشهادات", u"Certificate settings"));
  settings->setFlat(true);
  connect(settings, &QPushButton::clicked, this, [openSettings] {
    if (openSettings) openSettings();
  });
  auto* identity = new CertificateSection(
      composerPick(this, u"الهوية", u"Identity"), this,
      composerPick(this, u"تظهر هذه البيانات على كل شهادة جديدة، ولا تتغير الشهادات الصادرة سابقًا.",
                   u"These appear on every new certificate. Certificates already issued do not change."),
      settings);
  p_->teacher = new CertificateFieldEditor(
      composerPick(this, u"اسم المعلم", u"Teacher name"), [this](const QString& t) { cubit_.overrideSharedField(CK::teacherName, t); },
      [this] { cubit_.resetSharedField(CK::teacherName); }, identity);
  p_->center = new CertificateFieldEditor(
      composerPick(this, u"اسم المركز", u"Centre name"), [this](const QString& t) { cubit_.overrideSharedField(CK::centerName, t); },
      [this] { cubit_.resetSharedField(CK::centerName); }, identity, composerPick(this, u"اختياري", u"Optional"));
  identity->body()->addWidget(p_->teacher);
  identity->body()->addWidget(p_->center);
  column->addWidget(identity);

  // Needed as an argument for the section on the next line, so it is created before the section
  // and without a parent.
  p_->logoSwitch = new QCheckBox;
  auto* logo = new CertificateSection(composerPick(this, u"الشعار", u"Logo"), this, {}, p_->logoSwitch);
  // Uses clicked because setChecked in render() does not emit it; toggled would send the state's
  // own value back to the cubit.
  connect(p_->logoSwitch, &QCheckBox::clicked, this, [this](bool on) { cubit_.toggleField(CK::logo, on); });
  p_->addLogo = new QPushButton(composerPick(this, u"إضافة شعار", u"Add a logo"), logo);
  connect(p_->addLogo, &QPushButton::clicked, this, [openSettings] {
    if (openSettings) openSettings();
  });
  p_->logoBody = new QWidget(logo);
  auto* lb = new QVBoxLayout(p_->logoBody);
  lb->setContentsMargins(0, 0, 0, 0);
  lb->addWidget(new QLabel(composerPick(this, u"موضع الشعار", u"Logo position"), p_->logoBody));
  p_->positions = new CertificateComposerChipRow(3, p_->logoBody);
  // render() marks these chips by index, so its positions array must keep this order. The sizes
  // below follow the same rule.
  const std::pair<CertificateLogoPosition, std::pair<const char16_t*, const char16_t*>> positions[] = {
      {CertificateLogoPosition::topCenter, {u"أعلى المنتصف", u"Top centre"}},
      {CertificateLogoPosition::topStart, {u"أعلى الجانب", u"Top side"}},
      {CertificateLogoPosition::bottomCenter, {u"أسفل المنتصف", u"Bottom centre"}}};
  const bool english = composerEnglish(this);
  for (const auto& [pos, label] : positions) {
    const CertificateLogoPosition p = pos;
    p_->positions->add(QString::fromUtf16(english ? label.second : label.first), [this, p] { cubit_.setLogoPosition(p); });
  }
  lb->addWidget(p_->positions);
  lb->addWidget(new QLabel(composerPick(this, u"حجم الشعار", u"Logo size"), p_->logoBody));
  p_->sizes = new CertificateComposerChipRow(3, p_->logoBody);
  const std::pair<CertificateLogoSize, std::pair<const char16_t*, const char16_t*>> sizes[] = {
      {CertificateLogoSize::small, {u"صغير", u"Small"}},
      {CertificateLogoSize::medium, {u"متوسط", u"Medium"}},
      {CertificateLogoSize::large, {u"كبير", u"Large"}}};
  for (const auto& [size, label] : sizes) {
    const CertificateLogoSize z = size;
    p_->sizes->add(QString::fromUtf16(english ? label.second : label.first), [this, z] { cubit_.setLogoSize(z); });
  }
  lb->addWidget(p_->sizes);
  logo->body()->addWidget(p_->addLogo);
  logo->body()->addWidget(p_->logoBody);
  column->addWidget(logo);

  auto* signature = new CertificateSection(composerPick(this, u"التوقيع", u"Signature"), this);
  // The three signature choices share one parent, so Qt lets just one of them be checked.
  p_->saved = new QRadioButton(composerPick(this, u"التوقيع المحفوظ", u"Saved signature"), signature);
  p_->savedNote = new QLabel(composerPick(this, u"لا يوجد توقيع محفوظ بعد", u"No signature saved yet"), signature);
  p_->savedNote->setForegroundRole(QPalette::PlaceholderText);
  p_->fresh = new QRadioButton(composerPick(this, u"رسم توقيع الآن", u"Draw a signature now"), signature);
  p_->none = new QRadioButton(composerPick(this, u"بدون توقيع", u"No signature"), signature);
  connect(p_->saved, &QRadioButton::clicked, this, [this] { cubit_.setSignatureMode(CertificateSignatureMode::saved); });
  connect(p_->none, &QRadioButton::clicked, this, [this] { cubit_.setSignatureMode(CertificateSignatureMode::none); });
  p_->redraw = new QToolButton(signature);
  p_->redraw->setText(u"✎"_s);
  p_->redraw->setToolTip(p_->fresh->text());
  // Serves both the fresh choice and the redraw button. A clicked radio button has already checked
  // itself when this runs, so after a cancel render() is needed to move the mark back to the mode
  // held in the state.
  auto draw = [this] {
    if (auto drawn = CertificateSignaturePad::show(this)) {
      cubit_.applyDrawnSignature(drawn->bytes, drawn->saveAsDefault);
    } else {
      // Cancelled: the earlier choice stays.
      render(cubit_.state());
    }
  };
  connect(p_->fresh, &QRadioButton::clicked, this, draw);
  connect(p_->redraw, &QToolButton::clicked, this, draw);
  signature->body()->addWidget(p_->saved);
  signature->body()->addWidget(p_->savedNote);
  auto* freshRow = new QHBoxLayout;
  freshRow->addWidget(p_->fresh);
  freshRow->addWidget(p_->redraw);
  freshRow->addStretch();
  signature->body()->addLayout(freshRow);
  signature->body()->addWidget(p_->none);
  column->addWidget(signature);

  auto* dateSection = new CertificateSection(composerPick(this, u"تاريخ الشهادة", u"Certificate date"), this);
  p_->date = new QPushButton(dateSection);
  connect(p_->date, &QPushButton::clicked, this, [this] {
    // Read at the moment of the click, so the calendar opens on the draft's present date.
    const QDateTime current = cubit_.state().draft.issueDate;
    // The dialog lives on the stack and exec() blocks until it is answered, so the dialog and its
    // child widgets are gone when the handler ends.
    QDialog dialog(this);
    dialog.setLayoutDirection(layoutDirection());
    auto* l = new QVBoxLayout(&dialog);
    auto* calendar = new QCalendarWidget(&dialog);
    localizeCalendar(*calendar, AppLocalizations::of(this));
    // The range follows the draft's date. For a date in year Y it runs from 1 January of Y - 5 to
    // 1 January of Y + 5, and it moves along when another year is chosen.
    calendar->setMinimumDate(QDate(current.date().year() - 5, 1, 1));
    calendar->setMaximumDate(QDate(current.date().year() + 5, 1, 1));
    calendar->setSelectedDate(current.date());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    l->addWidget(calendar);
    l->addWidget(buttons);
    if (dialog.exec() == QDialog::Accepted) {
      // The day's own start: some zones skip midnight.
      cubit_.setIssueDate(calendar->selectedDate().startOfDay());
    }
  });
  dateSection->body()->addWidget(p_->date);
  column->addWidget(dateSection);
}

void CertificateIdentityStep::render(const CertificateComposerState& s) {
  const CertificateDraft& d = s.draft;
  p_->teacher->setValue(d.sharedFields[CK::teacherName]);
  p_->center->setValue(d.sharedFields[CK::centerName]);
  // Without a logo the button to add one shows. With a logo the switch and the position and size
  // chips take its place; switching the logo off leaves the chips in view but disabled.
  const bool hasLogo = s.settings.hasLogo();
  p_->addLogo->setVisible(!hasLogo);
  p_->logoSwitch->setVisible(hasLogo);
  p_->logoBody->setVisible(hasLogo);
  const bool shown = d.config.visibility.isVisible(CK::logo);
  p_->logoSwitch->setChecked(shown);
  p_->logoBody->setEnabled(shown);
  const CertificateLogoPosition positions[] = {CertificateLogoPosition::topCenter, CertificateLogoPosition::topStart,
                                               CertificateLogoPosition::bottomCenter};
  // Index i must mean the same position here and in the constructor's table: chip 1 is topStart in
  // both.
  for (int i = 0; i < 3; ++i) p_->positions->chips()[i]->setChecked(positions[i] == d.config.logoPosition);
  const CertificateLogoSize sizes[] = {CertificateLogoSize::small, CertificateLogoSize::medium, CertificateLogoSize::large};
  for (int i = 0; i < 3; ++i) p_->sizes->chips()[i]->setChecked(sizes[i] == d.config.logoSize);
  // Without a stored signature this choice cannot be picked, and the note below tells the user
  // why.
  p_->saved->setEnabled(s.settings.hasSignature());
  p_->savedNote->setVisible(!s.settings.hasSignature());
  // Qt does not uncheck the checked button of an exclusive set on setChecked(false). The call that
  // passes true moves the mark, so the three calls together end on the state's mode.
  p_->saved->setChecked(d.signatureMode == CertificateSignatureMode::saved);
  p_->fresh->setChecked(d.signatureMode == CertificateSignatureMode::fresh);
  p_->none->setChecked(d.signatureMode == CertificateSignatureMode::none);
  p_->redraw->setVisible(d.signatureMode == CertificateSignatureMode::fresh);
  p_->date->setText(AppDateFormatter::mediumDate(AppLocalizations::of(this).localeName(), d.issueDate));
}

// =====================================================================================
// Page

QString CertificateComposerPage::issueDateText(bool english, const QDateTime& issued) {
  // A certificate is kept for years: its date carries the year.
  return AppDateFormatter::weekdayMediumDate(english ? u"en"_s : u"ar"_s, issued);
}

// Collects the cubit's dependencies from the service locator, so the services named here have to
// be registered before the page is opened. The language is fixed at this point: formatDate
// captures english and isArabic is derived from it, which keeps the two in agreement.
std::shared_ptr<CertificateComposerCubit> CertificateComposerPage::makeCubit(const CertificateComposerArgs& args,
                                                                             bool english) {
  CertificateComposerCubit::Dependencies deps;
  deps.certificates = sl().getShared<CertificatesRepository>();
  deps.settings = sl().getShared<CertificateSettingsRepository>();
  deps.autofill = CertificateComposerSources::from(sl().getShared<CertificateAutofillService>());
  deps.exports = sl().getShared<CertificateExportService>();
  deps.formatDate = [english](const QDateTime& d) { return issueDateText(english, d); };
  deps.isArabic = !english;
  deps.args = args;
  return std::make_shared<CertificateComposerCubit>(std::move(deps));
}

CertificateComposerPage::CertificateComposerPage(std::shared_ptr<CertificateComposerCubit> cubit,
                                                 std::shared_ptr<const CertificateExportService> exports,
                                                 bool startAtPreview, Navigation navigation, QWidget* parent)
    : QWidget(parent), cubit_(std::move(cubit)), exports_(std::move(exports)), navigation_(std::move(navigation)) {
  setObjectName(u"certificateComposerPage"_s);
  setLayoutDirection(AppLocalizations::of(this).layoutDirection());
  // Steps 0 to 3 are the four forms and 4 is the preview; relayout() works with the same numbers.
  step_ = startAtPreview ? 4 : 0;
  // Without exports_ there is no thumbnail service either: the design tiles then stay blank and
  // printAll() has nothing to print with.
  if (exports_) thumbnails_ = std::make_shared<CertificateThumbnailService>(exports_);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  auto* appBar = new QWidget(this);
  auto* barRow = new QHBoxLayout(appBar);
  auto* close = new AppBackButton([this] {
    if (navigation_.close) navigation_.close();
  }, appBar);
  title_ = new QLabel(composerPick(this, u"إنشاء شهادة", u"New certificate"), appBar);
  QFont tf = title_->font();
  tf.setBold(true);
  certificateScaleFont(tf, 1.25);
  title_->setFont(tf);
  barRow->addWidget(close);
  barRow->addWidget(title_, 1);
  outer->addWidget(appBar);
  progress_ = new QProgressBar(this);
  // One unit for each of the five steps. relayout() sets step_ + 1, so the first form shows 1 of 5
  // and the preview a full bar.
  progress_->setRange(0, 5);
  progress_->setTextVisible(false);
  progress_->setFixedHeight(4);
  outer->addWidget(progress_);

  loading_ = new QLabel(composerPick(this, u"جارٍ التحميل…", u"Loading…"), this);
  static_cast<QLabel*>(loading_)->setAlignment(Qt::AlignCenter);
  // Shown only while the page reads what it shows.
  setPageLoading(loading_, true);
  outer->addWidget(loading_, 1);

  body_ = new QWidget(this);
  columns_ = new QHBoxLayout(body_);
  columns_->setContentsMargins(0, 0, 0, 0);
  columns_->setSpacing(0);
  left_ = new QScrollArea(body_);
  left_->setWidgetResizable(true);
  left_->setFrameShape(QFrame::NoFrame);
  leftContent_ = new QWidget(this);
  auto* leftColumn = new QVBoxLayout(leftContent_);
  leftColumn->setContentsMargins(20, 16, 20, 16);
  leftColumn->setSpacing(24);
  // The steps get the cubit by reference, not as shared owners. Child widgets are deleted by
  // QWidget's destructor, after this page's members are gone, so a step's destructor must not use
  // the cubit.
  recipients_ = new CertificateRecipientsStep(*cubit_, leftContent_);
  content_ = new CertificateContentStep(*cubit_, leftContent_);
  design_ = new CertificateDesignStep(*cubit_, thumbnails_, leftContent_);
  identity_ = new CertificateIdentityStep(
      *cubit_, [this] {
        if (navigation_.push) navigation_.push(u"/certificates/settings"_s);
      },
      leftContent_);
  leftColumn->addWidget(recipients_);
  leftColumn->addWidget(content_);
  leftColumn->addWidget(design_);
  leftColumn->addWidget(identity_);
  leftColumn->addStretch();
  // setWidget makes the scroll area the owner of the content, in place of the page it was created
  // under.
  left_->setWidget(leftContent_);

  right_ = new QScrollArea(body_);
  right_->setWidgetResizable(true);
  right_->setFrameShape(QFrame::NoFrame);
  previewColumn_ = new QWidget(this);
  auto* previewLayout = new QVBoxLayout(previewColumn_);
  previewLayout->setContentsMargins(20, 16, 20, 16);
  auto* previewSection = new CertificateSection(composerPick(this, u"المعاينة", u"Preview"), previewColumn_);
  pane_ = new CertificatePreviewPane(previewSection);
  previewSection->body()->addWidget(pane_);
  validation_ = new CertificateNotice(QString(), CertificateNotice::Tone::error, previewSection);
  previewSection->body()->addWidget(validation_);
  previewLayout->addWidget(previewSection);
  previewLayout->addStretch();
  right_->setWidget(previewColumn_);
  auto* divider = new QFrame(body_);
  divider->setFrameShape(QFrame::VLine);
  // relayout() finds the divider by this name and uses the result without a check, so both places
  // must use the same text.
  divider->setObjectName(u"composerDivider"_s);
  // Stretch 5 against 4: of some 900 pixels the forms get about 500 and the preview about 400.
  columns_->addWidget(left_, 5);
  columns_->addWidget(divider);
  columns_->addWidget(right_, 4);
  outer->addWidget(body_, 1);

  bottomBar_ = new QWidget(this);
  auto* bar = new QHBoxLayout(bottomBar_);
  bar->setContentsMargins(16, 10, 16, 10);
  bar->addStretch();
  back_ = new QPushButton(composerPick(this, u"السابق", u"Back"), bottomBar_);
  back_->setFlat(true);
  // The callback returns the future from printAll(), so the button receives a handle on the
  // running job.
  print_ = new OutputActionButton(composerPick(this, u"طباعة", u"Print"), [this] { return printAll(); }, bottomBar_);
  primary_ = new QPushButton(bottomBar_);
  primary_->setDefault(true);
  bar->addWidget(back_);
  bar->addWidget(print_);
  bar->addWidget(primary_);
  outer->addWidget(bottomBar_);
  connect(back_, &QPushButton::clicked, this, [this] {
    // Stops at the first step. relayout() is enough afterwards because step_ belongs to the page
    // and the cubit's state has not changed.
    if (step_ > 0) --step_;
    relayout();
  });
  connect(primary_, &QPushButton::clicked, this, [this] {
    // The same button moves forward until atFinal() holds, and from then on issues the
    // certificates.
    if (!atFinal()) {
      ++step_;
      relayout();
      return;
    }
    create();
  });

  // Listening starts before load(), so the states that load() emits are not missed. The direct
  // render() fills the widgets from the present state first.
  cubit_->listen(this, [this](const CertificateComposerState& s) { render(s); });
  render(cubit_->state());
  cubit_->load();
}

// The cubit is shared, so dropping this pointer need not end it; close() does so explicitly.
CertificateComposerPage::~CertificateComposerPage() { cubit_->close(); }

void CertificateComposerPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  relayout();
}

// Decides what is on show from the loading status, the width and step_. It runs on a resize, after
// a step change and at the end of render(), and does not change the cubit's state. The wide layout
// shows the four forms, the divider and the preview together; the narrow one shows one of the five
// steps.
void CertificateComposerPage::relayout() {
  const CertificateComposerState& s = cubit_->state();
  const bool loading = s.status == CertificateComposerStatus::loading;
  const bool wide = isWide();
  loading_->setVisible(loading);
  body_->setVisible(!loading);
  bottomBar_->setVisible(!loading);
  progress_->setVisible(!wide && !loading);
  progress_->setValue(step_ + 1);
  QWidget* steps[] = {recipients_, content_, design_, identity_};
  // In the narrow layout step 4 matches none of the forms, and left_ is hidden along with them.
  for (int i = 0; i < 4; ++i) steps[i]->setVisible(wide || step_ == i);
  left_->setVisible(wide || step_ < 4);
  right_->setVisible(wide || step_ == 4);
  body_->findChild<QFrame*>(u"composerDivider"_s)->setVisible(wide);
  const bool english = composerEnglish(this);
  back_->setVisible(!wide && step_ > 0);
  print_->setVisible(atFinal() && s.draft.hasRecipients());
  if (!atFinal()) {
    primary_->setText(english ? u"Next"_s : u"التالي"_s);
    // Moving on is allowed even without recipients; just the final action depends on them.
    primary_->setEnabled(true);
  } else if (s.status == CertificateComposerStatus::issuing) {
    primary_->setText(u"…"_s);
    // Disabled while issuing, so that a second press cannot start the same batch again.
    primary_->setEnabled(false);
  } else {
    primary_->setText(s.draft.isBatch() ? (english ? u"Create certificates"_s : u"إنشاء الشهادات"_s)
                                        : (english ? u"Create certificate"_s : u"إنشاء الشهادة"_s));
    primary_->setEnabled(s.draft.hasRecipients());
  }
  // The design step is drawn again when the page changes between narrow and wide, not on each
  // resize. wideShown_ is updated first, so a relayout() reached from that call does not come in
  // here again.
  if (wide != wideShown_) {
    wideShown_ = wide;
    design_->render(s);
  }
}

void CertificateComposerPage::render(const CertificateComposerState& s) {
  // lastError_ remembers the message already shown. States that arrive before the queued
  // clearError() still carry it, and without this test each of them would open another snack bar.
  if (s.errorMessage && s.errorMessage != lastError_) {
    lastError_ = s.errorMessage;
    AppSnackBar::showError(this, *s.errorMessage);
    QPointer<CertificateComposerPage> self(this);
    // Queued because this code runs while a state is being delivered; clearing the error at once
    // would change the state in the middle of that. The page may be gone by then, hence the
    // pointer check.
    QMetaObject::invokeMethod(this, [self] {
      if (self) self->cubit_->clearError();
    }, Qt::QueuedConnection);
  } else if (!s.errorMessage) {
    // Once the message has been cleared, the same text counts as new and is shown again.
    lastError_.reset();
  }
  recipients_->render(s);
  content_->render(s);
  design_->render(s);
  identity_->render(s);
  // Filled from scratch for each state. onPrevious, onNext and onTap stay empty where there is
  // nothing to go to or to open.
  CertificatePreviewPane::Inputs in;
  in.image = s.previewImage;
  in.isLoading = s.isPreviewLoading;
  in.errorMessage = s.previewError;
  in.onRetry = [this] { cubit_->refreshPreview(); };
  in.index = s.previewIndex;
  in.total = s.draft.recipientCount();
  // With 3 recipients, index 0 gets onNext alone, index 1 gets both and index 2 gets onPrevious
  // alone. The handlers read previewIndex when they are called, so they do not work from an old
  // index.
  if (s.previewIndex >= 1) in.onPrevious = [this] { cubit_->showRecipient(cubit_->state().previewIndex - 1); };
  if (s.previewIndex < s.draft.recipientCount() - 1) {
    in.onNext = [this] { cubit_->showRecipient(cubit_->state().previewIndex + 1); };
  }
  if (s.previewImage) {
    in.onTap = [this] {
      // Checked again because the image may have gone from the state between this render and the
      // tap.
      if (cubit_->state().previewImage) CertificateFullScreenPreview::show(this, *cubit_->state().previewImage);
    };
  }
  pane_->setInputs(std::move(in));
  validation_->setVisible(s.validationMessage.has_value());
  validation_->setText(s.validationMessage.value_or(QString()));
  // Comes last: the visible panes and the text of the main button also depend on the new state's
  // status and recipients.
  relayout();
}

// Prints the draft as it stands: the payloads are built from it and issue() is not called. A
// validation message or a missing export service ends the call early, yet a future is returned in
// those cases too, so the button gets one on each path.
QFuture<void> CertificateComposerPage::printAll() {
  if (auto message = cubit_->validate()) {
    AppSnackBar::showInfo(this, *message);
    return readyFuture();
  }
  if (!exports_) return readyFuture();
  return printSelectedCertificates(this, exports_, cubit_->buildAllPayloads());
}

// Goes through issuing, the success message, the payloads, the choice of mode and the export, in
// that order. The page may be destroyed while one of these calls is at work, so self is tested
// before the members are used again.
void CertificateComposerPage::create() {
  QPointer<CertificateComposerPage> self(this);
  auto records = cubit_->issue();
  // Without records nothing more happens: no success message appears and the page stays open.
  if (!records || !self) return;
  const bool english = composerEnglish(this);
  const int n = static_cast<int>(records->size());
  AppSnackBar::showSuccess(this, n == 1 ? (english ? u"Certificate created"_s : u"تم إنشاء الشهادة"_s)
                                        : AppLocalizations::of(this).pickPlural(
                                              n,
                                              {.one = u"تم إنشاء الشهادة",
                                               .two = u"تم إنشاء شهادتين",
                                               .few = u"تم إنشاء {count} شهادات",
                                               .many = u"تم إنشاء {count} شهادة",
                                               .other = u"تم إنشاء {count} شهادة"},
                                              {.one = u"Certificate created", .other = u"{count} certificates created"}));
  // Files are made from the stored records, so each one matches its record.
  const std::vector<CertificateRenderPayload> payloads = cubit_->buildIssuedPayloads();
  if (!self) return;
  CertificateExportMode mode = CertificateExportMode::singlePdf;
  // A single payload leaves nothing to choose, so it becomes one PDF without a question. From two
  // on the user picks the mode. Dismissing the sheet ends the method here: the records are already
  // issued, no file is made and the page stays open.
  if (payloads.size() >= 2) {
    auto chosen = CertificateExportModeSheet::show(this);
    if (!chosen || !self) return;
    mode = *chosen;
  }
  // Taken after the sheet has closed, because the state may change while it is open.
  const CertificateComposerState& s = cubit_->state();
  QFuture<void> exported = CertificateExportActions::run(this, exports_, layoutDirection() == Qt::RightToLeft,
                                                         s.draft.issueDate.date(), mode, payloads,
                                                         s.draft.batchScopeName.value_or(QString()));
  // A failed export has said so already; the page closes either way.
  whenFinished(exported, [self](QFuture<void>) {
    if (self && self->navigation_.close) self->navigation_.close();
  });
}

}  // namespace quorvi
