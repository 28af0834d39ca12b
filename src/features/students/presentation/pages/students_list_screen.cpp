/*
 * Shows the roster and follows the shared students state: a change of that state runs onState,
 * which picks the header buttons, the body and the add button anew from cubit_.state(). User
 * actions go the other way, as calls on the cubit or on the callbacks in services_, and what they
 * change comes back through the same listener. Work that ends later (sync runs, pushed pages)
 * holds the page by QPointer, since the page may be gone by then. Most callbacks may be empty and
 * are tested where they are used.
 */
#include "features/students/presentation/pages/students_list_screen.h"

#include "core/router/route_segment.h"
#include "core/theme/app_theme.h"
#include "core/widgets/buttons/floating_add_button.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/empty_states/app_empty_state.h"
#include "core/widgets/error_states/app_error_state.h"
#include "core/widgets/filters/kit_buttons.h"
#include "core/widgets/help/page_help_button.h"
#include "core/widgets/icons/huge_icon.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/students/presentation/bloc/students_cubit.h"
#include "features/students/presentation/navigation/student_destination.h"
#include "features/students/presentation/pages/scanner_screen.h"
#include "features/students/presentation/widgets/list/students_list_texts.h"
#include "features/students/presentation/widgets/list/students_list_view.h"
#include "features/students/presentation/widgets/list/students_toolbar.h"
#include "features/students/presentation/widgets/list/workspace_students_status_strip.h"
#include "core/access/permission_service.h"
#include "core/access/workspace_session_service.h"
#include "core/di/injection_container.h"
#include "core/di/revision_notifier.h"
#include "features/workspace/presentation/widgets/workspace_permission_builder.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace quorvi {

namespace {

namespace tx = students_list_texts;

// A header icon button in a fixed colour.
KitIconButton* studentsHeaderButton(const KitIcon& icon, QColor colour, QWidget* parent) {
  // The colour callback ignores the theme it is given, so the red and the green of the export
  // buttons stay the same in every theme.
  auto* button = new KitIconButton(icon, 22, [colour](const AppTheme&) { return colour; }, 40, parent);
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

}  // namespace

// services.students must not be null: cubit_ is a reference bound to what it points at. It is
// taken from services_, not from the parameter, which has been moved from by then, so services_
// has to stay declared before cubit_.
StudentsListScreen::StudentsListScreen(Services services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)), cubit_(*services_.students) {
  setObjectName(QStringLiteral("StudentsListScreen"));
  // Filled in here so that both exports can call share without testing it; the other callbacks
  // stay empty when not given.
  if (!services_.share) services_.share = &ShareService::shareFile;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 16, 20, 0);
  column->setSpacing(12);

  // Header: title at the start, the help, refresh and export buttons at the end.
  auto* header = new QWidget(this);
  header->setObjectName(QStringLiteral("StudentsListHeader"));
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(0, 0, 0, 0);
  headerRow->setSpacing(4);
  title_ = new QLabel(header);
  title_->setObjectName(QStringLiteral("StudentsListTitle"));
  headerRow->addWidget(title_, 1);
  headerRow->addWidget(new PageHelpButton(HelpTopic::students, header));
  // The local variable hides the method of the same name, so the lambda has to write
  // this->refresh().
  auto* refresh = new AppIconButton(MaterialIcon{0xe5d5}, 22, QString(), [this] { this->refresh(); }, header);
  refresh->setObjectName(QStringLiteral("students-refresh"));
  refresh_ = refresh;
  headerRow->addWidget(refresh_);
  auto* pdf = studentsHeaderButton(HugeIcons::pdf01, QColor(0xD3, 0x3A, 0x3A), header);
  pdf->setObjectName(QStringLiteral("students-export-pdf"));
  pdf->setOnTap([this] { exportStudentsToPdf(); });
  pdf_ = pdf;
  auto* excel = studentsHeaderButton(HugeIcons::xls01, QColor(0x1C, 0x9A, 0x66), header);
  excel->setObjectName(QStringLiteral("students-export-excel"));
  excel->setOnTap([this] { exportStudents(); });
  excel_ = excel;
  headerRow->addWidget(pdf_);
  headerRow->addWidget(excel_);
  column->addWidget(header);

  strip_ = new WorkspaceStudentsStatusStrip(services_.session, this);
  // Gives the strip its starting values; after this the two counts follow the signals connected
  // below, and the pull error is read again at the end of refresh().
  if (services_.pendingCount) strip_->setPendingCount(services_.pendingCount());
  if (services_.pullFailedCount) strip_->setPullFailedCount(services_.pullFailedCount());
  if (services_.pullError) strip_->setPullError(services_.pullError());
  if (services_.pendingCountSource) {
    // The source is a plain QObject, so the signals are connected by their text. The names and
    // argument types are matched only at run time: a renamed signal still compiles, but Qt then
    // logs a warning and connects nothing.
    connect(services_.pendingCountSource, SIGNAL(pendingCountChanged(int)), strip_, SLOT(setPendingCount(int)));
    if (services_.pullFailedCount) {
      connect(services_.pendingCountSource, SIGNAL(pullFailedCountChanged(int)), strip_,
              SLOT(setPullFailedCount(int)));
    }
  }
  column->addWidget(strip_);

  // The groups pointer may be null here, for an account without a groups holder.
  toolbar_ = new StudentsToolbar(cubit_, services_.groups.get(), [this] { openScannerForLookup(); }, this);
  column->addWidget(toolbar_);

  // The loading view and the list live in the stack for good. The third page, message_, is added
  // and replaced by rebuildBody when there is something to say.
  body_ = new QStackedWidget(this);
  body_->setObjectName(QStringLiteral("StudentsListBody"));
  loading_ = new AppLoadingIndicator(body_);
  body_->addWidget(loading_);
  list_ = new StudentsListView([this](const Student& s) { openStudent(s); }, body_);
  body_->addWidget(list_);
  column->addWidget(body_, 1);

  // Floats over the page outside the column layout, so placeAddButton has to position it and
  // raise() has to keep it above its siblings.
  add_ = new FloatingAddButton(HugeIcons::userAdd01, QStringLiteral("add_student_fab"), this);
  connect(add_, &QAbstractButton::clicked, this, [this] { openAddStudent(); });
  if (services_.session) {
    connect(services_.session, &WorkspaceSessionService::contextChanged, this, [this] { refreshAddButton(); });
  }
  // A resolution that leaves the published context as it was still ends the
  // reliance on the cached membership.
  connect(&accountScopeRevision(), &RevisionNotifier::changed, this, [this] { refreshAddButton(); });

  // Listening starts before loadAndSync so that the states of the first load reach the page. The
  // direct onState() call below draws whatever the shared cubit holds already, which may be a
  // roster loaded earlier.
  cubit_.listen(this, [this](const StudentsState&) { onState(); });
  retranslate();
  onState();
  loadAndSync();
}

StudentsListScreen::~StudentsListScreen() = default;

// isVisibleTo asks whether the button would show if the page did, so the answer is right even
// before the page itself is on screen. The same holds for the two getters below.
QAbstractButton* StudentsListScreen::pdfButton() const { return pdf_->isVisibleTo(this) ? pdf_ : nullptr; }

QAbstractButton* StudentsListScreen::excelButton() const { return excel_->isVisibleTo(this) ? excel_ : nullptr; }

QAbstractButton* StudentsListScreen::addButton() const { return add_->isVisibleTo(this) ? add_ : nullptr; }

QWidget* StudentsListScreen::bodyView() const { return body_->currentWidget(); }

// Loads at once so the page need not wait for the network, then loads again when the sync run ends
// to pick up what it brought. Without syncNow the first load is all there is. Runs when the page
// is built and each time it is shown again.
void StudentsListScreen::loadAndSync() {
  cubit_.loadStudents();
  checkLeftOverFilters();
  if (!services_.syncNow) return;
  QPointer<StudentsListScreen> self(this);
  services_.syncNow().then(this, [self] {
    if (self) self->cubit_.loadStudents();
  });
}

// Spontaneous show events come from the window system, as when a minimised window is restored, and
// do not reload. The mark is set after the test, so the first showing finds it missing and skips
// the load the constructor has already started.
void StudentsListScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Coming back to the branch reloads; the first showing was loaded when built.
  if (!event->spontaneous() && property("studentsShownOnce").toBool()) loadAndSync();
  setProperty("studentsShownOnce", true);
}

// The cubit outlives this page, so it can still hold filters set during an earlier visit. They are
// dropped once per page, at the first loaded state seen; until then each call returns early and
// the next state tries again. Filters set after that are left alone.
void StudentsListScreen::checkLeftOverFilters() {
  if (checkedLeftOverFilters_) return;
  const StudentsLoaded* loaded = loadedStudentsOf(cubit_.state());
  if (!loaded) return;
  // Set before clearFilters, because the state change that call causes can come back here through
  // onState; with the flag still false it would clear again.
  checkedLeftOverFilters_ = true;
  if (loaded->hasActiveFilters()) cubit_.clearFilters();
}

// Left-over filters go first, so the body is not built from a filtered list that is about to
// change. The later steps read cubit_.state() afresh and so stay right even when clearing the
// filters has run onState in between.
void StudentsListScreen::onState() {
  checkLeftOverFilters();
  refreshHeader();
  rebuildBody();
  refreshAddButton();
}

// Looks at the whole roster, not at the filtered part, because the exports write the whole roster.
// With 30 students and a search that matches none, both buttons stay; with an empty roster or
// while loading they go.
void StudentsListScreen::refreshHeader() {
  const StudentsLoaded* loaded = loadedStudentsOf(cubit_.state());
  const bool exports = loaded && !loaded->students.empty();
  pdf_->setVisible(exports);
  excel_->setVisible(exports);
}

// Called for state, session and account scope changes alike, since the right to add students can
// change without the roster changing.
void StudentsListScreen::refreshAddButton() {
  // Fails closed: an assistant's cached rights count only once confirmed.
  const bool allowed = WorkspacePermissionBuilder::isAllowed(services_.session, WorkspacePermission::createStudents);
  add_->setVisible(allowed);
  add_->raise();
}

// Works in two steps: first the state is reduced to one of the names bodyState() reports, then the
// stack is switched to the page for that name. With 12 students of whom the filters leave none,
// the name is "noFilterMatch"; if no filter is active it is "notFound"; with no students at all it
// is "noStudents", whatever the filters say.
void StudentsListScreen::rebuildBody() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const StudentsState& state = cubit_.state();
  const StudentsLoaded* loaded = loadedStudentsOf(state);
  QString next;
  std::vector<Student> shown;
  if (std::holds_alternative<StudentsLoading>(state)) {
    next = QStringLiteral("loading");
  } else if (std::holds_alternative<StudentsError>(state)) {
    next = QStringLiteral("error");
  } else if (!loaded) {
    next = QStringLiteral("nothing");
  } else {
    shown = loaded->filteredStudents();
    if (!shown.empty()) {
      next = QStringLiteral("cards");
    } else if (loaded->students.empty()) {
      next = QStringLiteral("noStudents");
    } else if (loaded->hasActiveFilters()) {
      next = QStringLiteral("noFilterMatch");
    } else {
      next = QStringLiteral("notFound");
    }
  }

  if (next == u"cards") {
    list_->setStudents(std::move(shown));
    body_->setCurrentWidget(list_);
  } else {
    // Empties the hidden list, so that no cards of an earlier state are left in it.
    list_->setStudents({});
  }
  if (next == u"loading") body_->setCurrentWidget(loading_);

  const bool message = next == u"error" || next == u"nothing" || next == u"noStudents" || next == u"noFilterMatch" ||
                       next == u"notFound";
  // Names exactly what a message page shows: the state, the language and, for an error, its text.
  // In a locale named "en" the key is "notFound|en", or "error|en|Disk full" for an error with
  // that message. While the key stays the same the page is kept, so repeated states do not rebuild
  // it; another language or another error text makes a new one.
  const QString messageKey = next + u'|' + l10n.localeName() +
                             (next == u"error" ? u'|' + std::get<StudentsError>(state).message : QString());
  if (message && (!message_ || message_->property("studentsBodyKey").toString() != messageKey)) {
    QWidget* content = nullptr;
    // The buttons inside the message call back later, so they hold the page weakly.
    QPointer<StudentsListScreen> self(this);
    if (next == u"error") {
      AppErrorState::Options options;
      options.onRetry = [self] {
        if (self) self->cubit_.loadStudents();
      };
      content = new AppErrorState(std::get<StudentsError>(state).message, options);
      content->setObjectName(QStringLiteral("StudentsErrorView"));
    } else if (next == u"noStudents") {
      content = new AppEmptyState(EmptyIllustrationType::students, l10n.text(tx::noStudents));
      content->setObjectName(QStringLiteral("StudentsEmptyView"));
    } else if (next == u"noFilterMatch") {
      AppEmptyState::Options options;
      options.actionLabel = l10n.text(tx::clear);
      options.onAction = [self] {
        if (self) self->cubit_.clearFilters();
      };
      content = new AppEmptyState(EmptyIllustrationType::filter, l10n.text(tx::noFilterMatch), options);
      content->setObjectName(QStringLiteral("StudentsNoFilterMatchView"));
    } else if (next == u"notFound") {
      content = new AppEmptyState(EmptyIllustrationType::search, l10n.text(tx::studentNotFound));
      content->setObjectName(QStringLiteral("StudentsNotFoundView"));
    } else {
      // The state is neither loading, nor an error, nor loaded: an empty widget keeps the body
      // blank.
      content = new QWidget;
    }
    // A scroll area the height of the room, so the view scrolls like the list.
    auto* scroll = new QScrollArea(body_);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    auto* holder = new QWidget;
    holder->setAutoFillBackground(false);
    auto* holderColumn = new QVBoxLayout(holder);
    holderColumn->setContentsMargins(0, 24, 0, 24);
    // Top alignment and the stretch below keep the message at the upper end when the room is
    // taller than it.
    holderColumn->addWidget(content, 0, Qt::AlignHCenter | Qt::AlignTop);
    holderColumn->addStretch(1);
    scroll->setWidget(holder);
    scroll->setProperty("studentsBodyKey", messageKey);
    // The old page is deleted later, not at once: this code can be running inside a click on that
    // very page, when its retry or clear button changes the state and the change leads back here.
    if (message_) {
      body_->removeWidget(message_);
      message_->deleteLater();
    }
    message_ = scroll;
    body_->addWidget(scroll);
  }
  // message_ is set by now: it was either built above or kept because its key matched.
  if (message) body_->setCurrentWidget(message_);
  bodyState_ = next;
}

// Sets the texts and the title's look for the language and theme in use. The buttons show icons
// only, so the accessible name is the one text a screen reader gets. Run once by the constructor
// and again from changeEvent.
void StudentsListScreen::retranslate() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const AppTheme& theme = AppTheme::current();
  title_->setText(l10n.text(tx::title));
  title_->setFont(theme.textTheme.headlineSmall.withSize(26).withWeight(QFont::Bold).font());
  QPalette pal = title_->palette();
  pal.setColor(QPalette::WindowText, theme.scheme.onSurface);
  title_->setPalette(pal);
  pdf_->setToolTip(l10n.text(tx::exportPdf));
  pdf_->setAccessibleName(l10n.text(tx::exportPdf));
  excel_->setToolTip(l10n.text(tx::exportExcel));
  excel_->setAccessibleName(l10n.text(tx::exportExcel));
  refresh_->setToolTip(l10n.text(tx::refresh));
  refresh_->setAccessibleName(l10n.text(tx::refresh));
  add_->setToolTip(l10n.text(tx::addStudent));
  add_->setAccessibleName(l10n.text(tx::addStudent));
}

// Indexes the loaded groups by id, then walks each student's groupIds in order and stops at the
// first usable name. For a student in g1 and g2, where g1 has an empty name and g2 is "Algebra",
// the result is "Algebra". Students without a usable name get no entry; with groups null or not
// loaded the whole map is empty.
QHash<QString, QString> StudentsListScreen::groupNamesFor(const std::vector<Student>& students,
                                                          const GroupsCubit* groups) {
  QHash<QString, QString> out;
  const GroupsLoaded* loaded = groups ? loadedGroupsOf(groups->state()) : nullptr;
  if (!loaded) return out;
  QHash<QString, QString> names;
  for (const StudentGroup& g : loaded->groups) names.insert(g.id, g.name);
  for (const Student& s : students) {
    for (const QString& id : s.groupIds) {
      // value() gives an empty string for an id that is not in the map, so an unknown group and an
      // unnamed one are skipped by the same test.
      const QString name = names.value(id);
      if (name.isEmpty()) continue;
      out.insert(s.id, name);
      break;
    }
  }
  return out;
}

// Returns the first student in roster order for whom any of the three matches exactly, so an
// earlier student's phone wins over a later one's code. Only the scanned text is trimmed: " 1042 "
// finds the code "1042".
std::optional<Student> StudentsListScreen::lookUp(const std::vector<Student>& roster, const QString& scanned) {
  const QString wanted = scanned.trimmed();
  for (const Student& s : roster) {
    if ((s.code && *s.code == wanted) || (s.phone && *s.phone == wanted) || s.id == wanted) return s;
  }
  return std::nullopt;
}

// Writes the file, then shares it. Does nothing until a roster is loaded or when no writer was
// given.
void StudentsListScreen::exportStudents() {
  const StudentsLoaded* loaded = loadedStudentsOf(cubit_.state());
  if (!loaded || !services_.exportExcel) return;
  const AppLocalizations& l10n = AppLocalizations::of(this);
  // The whole roster in the state's order, whatever is filtered.
  const std::vector<Student> students = loaded->students;
  AppSnackBar::showInfo(this, l10n.text(tx::exportingFile));
  const ExportResult file = services_.exportExcel(students, l10n);
  // Starts out as the writer's error and is replaced by the share's result only if a file was
  // written, so the one test below covers both steps. If the writer fails with "disk full", share
  // is not called, that text goes to the log and the user sees the translated general message.
  std::expected<ShareService::Outcome, QString> shared = std::unexpected(file ? QString() : file.error());
  if (file) shared = services_.share(this, *file, l10n.text(tx::studentsFile));
  if (!shared) {
    qWarning().noquote() << "[StudentsList] excel export failed:" << shared.error();
    AppSnackBar::showInfo(this, l10n.text(tx::exportFailed));
  }
}

// Follows the same path as exportStudents, with one group name per student looked up for the
// report.
void StudentsListScreen::exportStudentsToPdf() {
  const StudentsLoaded* loaded = loadedStudentsOf(cubit_.state());
  if (!loaded || !services_.exportPdf) return;
  const AppLocalizations& l10n = AppLocalizations::of(this);
  // A copy, so the writer keeps its roster even if the state is replaced while the export is under
  // way.
  const std::vector<Student> students = loaded->students;
  AppSnackBar::showInfo(this, l10n.text(tx::preparingPdf));
  const ExportResult file = services_.exportPdf(students, l10n, groupNamesFor(students, services_.groups.get()));
  std::expected<ShareService::Outcome, QString> shared = std::unexpected(file ? QString() : file.error());
  if (file) shared = services_.share(this, *file, l10n.text(tx::studentsReport));
  if (!shared) {
    qWarning().noquote() << "[StudentsList] pdf export failed:" << shared.error();
    AppSnackBar::showInfo(this, l10n.text(tx::pdfFailed));
  }
}

// Two pushes in a row: the scanner first, then, from its result callback, the page of the student
// found. Both use services_.push, which is why it is tested up front.
void StudentsListScreen::openScannerForLookup() {
  if (!services_.push) return;
  QPointer<StudentsListScreen> self(this);
  services_.push(QStringLiteral("/students/scanner"), [self](const std::any& result) {
    const std::optional<QString> code = scannedCodeFrom(result);
    // There is no code when the scanner was left by back, and no page when this one closed
    // meanwhile.
    if (!code || !self) return;
    // The roster is read now, not when the scanner was opened, because a sync may have replaced it
    // in between.
    const StudentsLoaded* loaded = loadedStudentsOf(self->cubit_.state());
    if (!loaded) return;
    const std::optional<Student> found = lookUp(loaded->students, *code);
    if (!found) {
      AppSnackBar::showInfo(self, AppLocalizations::of(self).text(tx::studentNotFound));
      return;
    }
    // Every student found this way opens its plain page.
    self->services_.push(QStringLiteral("/students/") + routeSegment(found->id), {});
  });
}

// A tapped card goes where studentDestination sends it. The empty callback means that no result is
// awaited.
void StudentsListScreen::openStudent(const Student& student) {
  if (services_.push) services_.push(studentDestination(student), {});
}

// Reloads whenever the form closes, without looking at its result, so a new student shows up and a
// cancelled form costs one extra load.
void StudentsListScreen::openAddStudent() {
  if (!services_.push) return;
  QPointer<StudentsListScreen> self(this);
  services_.push(QStringLiteral("/students/add"), [self](const std::any&) {
    if (self) self->cubit_.loadStudents();
  });
}

// Prefers syncManually and falls back to syncNow. Without syncNow it only reloads, even if
// syncManually was given, because that test comes first.
void StudentsListScreen::refresh() {
  QPointer<StudentsListScreen> self(this);
  if (!services_.syncNow) {
    cubit_.loadStudents();
    return;
  }
  refresh_->setEnabled(false);
  const auto run = services_.syncManually ? services_.syncManually : services_.syncNow;
  run().then(this, [self] {
    if (!self) return;
    self->cubit_.loadStudents();
    // No signal connected by this page carries the reason of a failed pull, so it is fetched here
    // after the run.
    if (self->services_.pullError) self->strip_->setPullError(self->services_.pullError());
    self->refresh_->setEnabled(true);
  });
}

// Keeps the button's centre 90 above the bottom edge and its side 24 from the trailing edge. On a
// page of 400 by 800 with a button of 56 by 56, x is 400 - 24 - 56 = 320, or 24 from right to
// left, and y is 800 - 90 - 28 = 682, which puts the centre at 710.
void StudentsListScreen::placeAddButton() {
  const int margin = 24;
  const int raised = 90;
  const int x = layoutDirection() == Qt::RightToLeft ? margin : width() - margin - add_->width();
  add_->move(x, height() - raised - add_->height() / 2);
  add_->raise();
}

void StudentsListScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeAddButton();
}

// A new language or palette renews the texts and the body. A new layout direction moves the add
// button by hand, since Qt mirrors only what sits in a layout.
void StudentsListScreen::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) {
    retranslate();
    rebuildBody();
  }
  if (event->type() == QEvent::LayoutDirectionChange) placeAddButton();
  QWidget::changeEvent(event);
}

// Returning without calling the base keeps F5 here; the base passes other keys on to the parent.
void StudentsListScreen::keyPressEvent(QKeyEvent* event) {
  // F5 stands for pulling the list down.
  if (event->key() == Qt::Key_F5) {
    refresh();
    return;
  }
  QWidget::keyPressEvent(event);
}

// Reads the theme at each paint, so a repaint is enough to take on a new background colour.
void StudentsListScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), AppTheme::current().scaffoldBackground);
}

}  // namespace quorvi
