/*
 * Builds a student's tools as a list of id, glyph, label and action, and shows that list in two
 * places: four tiles in a row on the block, the others in a bottom sheet. tools() makes the list
 * afresh for each use from the current inputs, finance state and rights, so no stored list can go
 * stale. The row is remade by rebuild() on new inputs, a finance change or a language change; the
 * sheet's tiles are made when it opens. An action that reports a change comes back through
 * reportedChange(), which tells the page.
 */
#include "features/private_students/presentation/widgets/overview/private_student_tools.h"

#include "core/theme/app_theme.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/clear_layout.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/icons/material_icon.h"
#include "features/finance/presentation/bloc/student_finance/student_finance_cubit.h"
#include "features/private_students/presentation/actions/private_student_actions.h"
#include "features/private_students/presentation/widgets/private_student_kit.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_glyph_tile.h"
#include "l10n/app_localizations.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace quorvi {

namespace {

constexpr MaterialIcon kPrivateToolsGridIcon{0xe9b0, MaterialIconStyle::filled};
constexpr int kPrivateToolsFourInRowWidth = 330;

// One tool: the glyph tile over the label; a disabled one is faded and
// does nothing.
class PrivateStudentToolTile final : public QAbstractButton {
public:
  PrivateStudentToolTile(QuorviGlyph glyph, const QString& label, bool enabled, QWidget* parent)
      : QAbstractButton(parent) {
    // Not painted by the button, whose paintEvent() is empty; the caption child below shows the
    // label.
    setText(label);
    setAccessibleName(label);
    setEnabled(enabled);
    setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // A button's height is fixed to its hint, which holds the label on one
    // line; a tile grows to the lines its label wraps onto.
    QSizePolicy policy = sizePolicy();
    policy.setVerticalPolicy(QSizePolicy::Minimum);
    setSizePolicy(policy);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(1, 6, 1, 6);
    column->setSpacing(6);
    auto* tile = new StudentDetailGlyphTile(glyph, 44, this);
    // The picture and the caption let the mouse through, so a click on either lands on the button
    // under them.
    tile->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (!enabled) {
      auto* fade = new QGraphicsOpacityEffect(tile);
      fade->setOpacity(0.4);
      tile->setGraphicsEffect(fade);
    }
    column->addWidget(tile, 0, Qt::AlignHCenter);
    auto* caption = new StyledText(label, themetext::font(&AppTextTheme::labelSmall, std::nullopt, 700),
                                   enabled ? themetext::color(&AppColorScheme::onSurface)
                                           : themetext::color(&AppColorScheme::onSurfaceVariant),
                                   this);
    caption->setMaxLines(2);
    caption->setHorizontalAlignment(Qt::AlignHCenter);
    caption->setMinimumWidth(0);
    // Only its width is the row's: a new policy would drop the height it
    // takes for its width, and a wrapped label would lie over the picture.
    QSizePolicy captionPolicy = caption->sizePolicy();
    captionPolicy.setHorizontalPolicy(QSizePolicy::Ignored);
    caption->setSizePolicy(captionPolicy);
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(caption);
    column->addStretch(1);
  }
  [[nodiscard]] QSize sizeHint() const override { return layout()->sizeHint(); }
  // Tiles share the row's width: the label wraps rather than widening it.
  [[nodiscard]] QSize minimumSizeHint() const override { return {64, layout()->minimumSize().height()}; }

protected:
  // QAbstractButton leaves this pure virtual; the children do all the drawing.
  void paintEvent(QPaintEvent*) override {}
};

// The sheet's tools, four to a row from 330 of inner width, else three.
class PrivateToolsSheetGrid final : public QWidget {
public:
  explicit PrivateToolsSheetGrid(QList<QWidget*> tiles) : tiles_(std::move(tiles)) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(8);
    for (QWidget* tile : tiles_) tile->setParent(this);
    // Comes after the layout is set, since place() casts layout() to the grid.
    place();
  }

protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    place();
  }

private:
  void place() {
    // A width of 0 means there is no size yet and counts as wide. At 330 the tile with index 5
    // goes to row 1, column 1; at 329 there are three to a row and it goes to row 1, column 2.
    const int perRow = width() >= kPrivateToolsFourInRowWidth || width() == 0 ? 4 : 3;
    // Tiles move only when the count per row changes, not on every resize. perRow_ starts at 0, so
    // the first call always places them.
    if (perRow == perRow_) return;
    perRow_ = perRow;
    auto* grid = static_cast<QGridLayout*>(layout());
    for (QWidget* tile : tiles_) grid->removeWidget(tile);
    for (int i = 0; i < tiles_.size(); ++i) grid->addWidget(tiles_[i], i / perRow, i % perRow);
    // All four columns are set each time, so that going from four to three takes the stretch off
    // the last one and it claims no share of the width.
    for (int c = 0; c < 4; ++c) grid->setColumnStretch(c, c < perRow ? 1 : 0);
  }

  QList<QWidget*> tiles_;
  int perRow_ = 0;
};

}  // namespace

// The id is also the object name of the tool's tile, which is how tile() finds it. The action owns
// copies of what it needs and can outlive the list it came from.
struct PrivateStudentTools::Tool {
  QString id;
  QuorviGlyph glyph;
  QString label;
  /// None: disabled.
  std::function<void()> action;
};

// tools() takes its ids from here by position, 0 to 10, so a new or moved id has to be matched
// there. The edit id is listed even when the member may not edit and no such tool is made.
const QStringList& PrivateStudentTools::toolIds() {
  static const QStringList ids = {
      QStringLiteral("private_student_attendance_action"),  QStringLiteral("private_student_payment_action"),
      QStringLiteral("private_student_add_session_action"), QStringLiteral("private_student_exam_action"),
      QStringLiteral("private_student_report_action"),      QStringLiteral("private_student_pdf_action"),
      QStringLiteral("private_student_extra_due_action"),   QStringLiteral("private_student_card_action"),
      QStringLiteral("private_student_certificate_action"), QStringLiteral("private_student_profile_action"),
      QStringLiteral("private_student_edit_action"),
  };
  return ids;
}

// Decides only which tools go in the row; their order there is that of tools(). An id here must be
// spelled as in toolIds(), or its tool moves to the sheet.
const QStringList& PrivateStudentTools::mainToolIds() {
  static const QStringList ids = {
      QStringLiteral("private_student_attendance_action"), QStringLiteral("private_student_payment_action"),
      QStringLiteral("private_student_add_session_action"), QStringLiteral("private_student_report_action")};
  return ids;
}

PrivateStudentTools::PrivateStudentTools(Student student, QHash<QString, QString> groupNames,
                                         std::optional<Session> currentOrNext, std::function<void()> onChanged,
                                         std::function<void()> openSessions, Services services, QWidget* parent)
    : QWidget(parent),
      student_(std::move(student)),
      groupNames_(std::move(groupNames)),
      lesson_(std::move(currentOrNext)),
      onChanged_(std::move(onChanged)),
      openSessions_(std::move(openSessions)),
      services_(std::move(services)) {
  setObjectName(QStringLiteral("private-student-tools"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  QPointer<PrivateStudentTools> self(this);
  // The payment tool follows the finance.
  if (services_.finance) services_.finance->listen(this, [self](const StudentFinanceState&) {
    if (self) self->rebuild();
  });
  rebuild();
}

// The tiles' actions hold copies of the student, the lesson and the names, so storing new inputs
// is not enough: the row has to be made again.
void PrivateStudentTools::setInputs(const Student& student, const QHash<QString, QString>& groupNames,
                                    const std::optional<Session>& currentOrNext) {
  student_ = student;
  groupNames_ = groupNames;
  lesson_ = currentOrNext;
  rebuild();
}

void PrivateStudentTools::reportedChange(bool changed, bool reloads) {
  if (changed && reloads && onChanged_) onChanged_();
}

// Each action copies the student and shares ownership of the actions object. The block is held
// through a QPointer, because an action or its answer may run after the block is gone; those that
// need it as a parent then do nothing. The const_cast is there because they need a non-const
// widget, while this method itself changes nothing.
std::vector<PrivateStudentTools::Tool> PrivateStudentTools::tools() const {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  std::shared_ptr<PrivateStudentActions> actions = services_.actions;
  QPointer<PrivateStudentTools> self(const_cast<PrivateStudentTools*>(this));
  const Student student = student_;
  // A tool's answer: a change reloads when its row says so.
  const auto answer = [self](bool reloads) {
    return [self, reloads](bool changed) {
      if (self) self->reportedChange(changed, reloads);
    };
  };
  std::vector<Tool> list;
  // Without an actions object there are no tools at all: the row stays empty and so does the
  // sheet's list.
  if (!actions) return list;

  const std::optional<Session> lesson = lesson_;
  std::function<void()> openSessions = openSessions_;
  list.push_back({toolIds()[0], QuorviGlyph::attendance, l10n.pick(u"تسجيل حضور", u"Record attendance"),
                  [self, actions, student, lesson, openSessions, answer] {
                    if (!self) return;
                    // Asked on the click, not when the tile is made, so the tile stays enabled and
                    // falls back to opening the sessions. Reading *lesson relies on
                    // canRecordAttendance() being false when there is no lesson.
                    if (actions->canRecordAttendance(lesson)) {
                      actions->recordAttendance(self, student, *lesson, answer(true));
                    } else if (openSessions) {
                      openSessions();
                    }
                  }});
  // Stays empty, which disables the tile, unless the finance has loaded and a payment can be
  // recorded. This is settled at build time, hence the rebuild on each finance change. The action
  // takes a copy of the loaded state, since the pointer is into the cubit's current state.
  std::function<void()> pay;
  const StudentFinanceLoaded* finance =
      services_.finance ? std::get_if<StudentFinanceLoaded>(&services_.finance->state()) : nullptr;
  if (finance && PrivateStudentActions::canRecordPayment(student, *finance)) {
    const StudentFinanceLoaded loaded = *finance;
    const QHash<QString, QString> names = groupNames_;
    pay = [self, actions, student, loaded, names, answer] {
      if (self) actions->recordPayment(self, names, loaded, student, answer(true));
    };
  }
  list.push_back({toolIds()[1], QuorviGlyph::coins, l10n.pick(u"تسجيل دفعة", u"Record Payment"), pay});
  list.push_back({toolIds()[2], QuorviGlyph::newSession, l10n.pick(u"إضافة حصة", u"Add Session"),
                  [self, actions, student, answer] {
                    if (self) actions->addSession(self, student, answer(true));
                  }});
  list.push_back({toolIds()[3], QuorviGlyph::exams, l10n.pick(u"إضافة امتحان", u"Add exam"), [self, actions, student] {
                    if (self) actions->addExam(self, student);
                  }});
  list.push_back({toolIds()[4], QuorviGlyph::send, l10n.pick(u"إرسال تقرير", u"Send report"), [self, actions, student] {
                    if (self) actions->sendParentReport(self, student);
                  }});
  list.push_back({toolIds()[5], QuorviGlyph::pdf, l10n.pick(u"تقرير PDF", u"PDF report"), [self, actions, student] {
                    if (self) actions->sharePdfReport(self, student);
                  }});
  list.push_back({toolIds()[6], QuorviGlyph::receipt, l10n.pick(u"مستحق إضافي", u"Additional due"),
                  [self, actions, student, answer] {
                    if (self) actions->addAdditionalDue(self, student, answer(true));
                  }});
  list.push_back({toolIds()[7], QuorviGlyph::idCard, l10n.pick(u"بطاقة الطالب", u"Student Card"),
                  [self, actions, student] {
                    if (self) actions->showStudentCard(self, student);
                  }});
  // This tool and the next need no parent widget, so they run without checking the block.
  list.push_back({toolIds()[8], QuorviGlyph::certificate, l10n.pick(u"إنشاء شهادة", u"Create certificate"),
                  [actions, student] { actions->createCertificate(student); }});
  list.push_back({toolIds()[9], QuorviGlyph::student, l10n.pick(u"الملف الكامل", u"Full file"),
                  [actions, student] { actions->openProfile(student); }});
  // Read on every build: the member's rights may have changed meanwhile.
  if (actions->mayEditStudents()) {
    list.push_back({toolIds()[10], QuorviGlyph::notes, l10n.pick(u"تعديل البيانات", u"Edit details"),
                    [self, actions, student, answer] {
                      if (self) actions->editStudent(self, student, answer(true));
                    }});
  }
  return list;
}

// Also replaces row_, so tile pointers got from tile() before this call must not be kept.
void PrivateStudentTools::rebuild() {
  auto* column = static_cast<QVBoxLayout*>(layout());
  clearLayoutWidgets(column);
  const AppLocalizations& l10n = AppLocalizations::of(this);
  auto* all = new AppButton(l10n.pick(u"كل الأدوات", u"All tools"), AppButtonVariant::text, AppButtonSize::sm);
  all->setObjectName(QStringLiteral("private_student_all_tools"));
  all->setButtonIcon(kPrivateToolsGridIcon);
  QPointer<PrivateStudentTools> self(this);
  all->setOnPressed([self] {
    if (self) self->openAllTools();
  });
  column->addWidget(new PrivateSectionTitle(l10n.pick(u"أدوات الطالب", u"Student tools"), all, QuorviGlyph::checklist, this));
  row_ = new QWidget;
  auto* line = new QHBoxLayout(row_);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(0);
  for (Tool& tool : tools()) {
    if (!mainToolIds().contains(tool.id)) continue;
    auto* tile = new PrivateStudentToolTile(tool.glyph, tool.label, bool(tool.action), row_);
    tile->setObjectName(tool.id);
    // The connection holds its own copy of the action, so it does not depend on the list, which
    // ends with the loop. A tool without an action is not connected.
    if (tool.action) connect(tile, &QAbstractButton::clicked, this, tool.action);
    line->addWidget(tile, 1);
  }
  column->addWidget(new PrivateSurface(row_, {}, QMargins(4, 10, 4, 10), this));
}

// An id is either in the row or in the sheet. sheet_ is a QPointer and turns null when the sheet
// is deleted, so a sheet tool is found only while its sheet exists.
QAbstractButton* PrivateStudentTools::tile(const QString& id) const {
  if (row_)
    if (auto* found = row_->findChild<QAbstractButton*>(id)) return found;
  if (sheet_) return sheet_->findChild<QAbstractButton*>(id);
  return nullptr;
}

// Seven ids when the member may edit students, six when not, and none without an actions object.
QStringList PrivateStudentTools::sheetToolIds() const {
  QStringList ids;
  for (const Tool& tool : tools())
    if (!mainToolIds().contains(tool.id)) ids << tool.id;
  return ids;
}

// Works from a fresh list that lives until the loop ends, so an action that leads to rebuild()
// does not take it away. An unknown id does nothing.
void PrivateStudentTools::runTool(const QString& id) {
  for (const Tool& tool : tools())
    if (tool.id == id && tool.action) tool.action();
}

AppBottomSheet* PrivateStudentTools::openAllTools() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("private-student-tools-sheet"));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(20, 8, 20, 24);
  column->setSpacing(14);
  column->addWidget(PrivateText::make(l10n.pick(u"أدوات الطالب", u"Student tools"), PrivateText::sectionTitle(), content));
  QList<QWidget*> tiles;
  for (Tool& tool : tools()) {
    if (mainToolIds().contains(tool.id)) continue;
    auto* tile = new PrivateStudentToolTile(tool.glyph, tool.label, bool(tool.action), content);
    tile->setObjectName(tool.id);
    if (tool.action) {
      // Each tool closes the sheet first, then runs.
      std::function<void()> action = tool.action;
      // The action works from the block and not from the tile, so it can run once the sheet has
      // been told to close.
      connect(tile, &QAbstractButton::clicked, this, [tile, action] {
        AppBottomSheet::closeEnclosing(tile);
        action();
      });
    }
    tiles << tile;
  }
  column->addWidget(new PrivateToolsSheetGrid(std::move(tiles)));
  QWidget* host = window() ? window() : this;
  sheet_ = AppBottomSheet::show(host, content, {.showDragHandle = true, .maxWidth = 640});
  return sheet_;
}

void PrivateStudentTools::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The labels are plain strings picked when the tiles are made, so another language needs new
  // tiles.
  if (event->type() == QEvent::LocaleChange || event->type() == QEvent::LanguageChange) rebuild();
}

}  // namespace quorvi
