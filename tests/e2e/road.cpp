/*
 * Drives the app's real window from the test's process and reads what it left in its database.
 * start() puts the notification recorder and the hosted backend in place before it creates the
 * window; the input methods then send Qt events to widgets, mostly found by their shown text.
 * Clicks, typing and keys end in settle(), which polls whatMoves() through waitUntil() until the
 * app rests. Data checks go round the app: they open the newest account file read-only and compare
 * rows or a digest of each table. The clock, markers, lines and snapshots are files in the road's
 * folder, so a later process can go on from them.
 */
#include "road.h"

#include "busy_indicators.h"
#include "engine_host_window.h"
#include "road_clock.h"
#include "road_folders.h"
#include "stall_watchdog.h"

#include "app/engine_host.h"
#include "core/database/database_read_worker.h"
#include "core/di/async_support.h"
#include "core/di/injection_container.h"
#include "core/di/service_locator.h"
#include "core/layout/sidebar_destination.h"
#include "core/platform/desktop_local_notifications.h"
#include "core/platform/hosted_backend.h"
#include "core/platform/platform_services.h"
#include "core/router/app_router.h"
#include "core/startup/quorvi_startup_initializer.h"
#include "core/widgets/cards/styled_text.h"
#include "features/dashboard/presentation/bloc/today/today_sessions_cubit.h"
#include "features/dashboard/presentation/bloc/unrecorded/unrecorded_sessions_cubit.h"
#include "features/notifications/data/notification_engine.h"

#include <QAbstractAnimation>
#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QThreadPool>
#include <QTimer>
#include <QWindow>

#include <SQLiteCpp/SQLiteCpp.h>

#include <sstream>

namespace quorvi::e2e {

namespace {

// The constructor reads this file and saveClock() writes it, so both take the name from here.
QString clockFile(const QString& dir) { return QDir(dir).filePath(QStringLiteral("road-clock.txt")); }

// A check can't alter the file this way. The app may hold a lock on it, so a query waits up to
// five seconds before it fails as busy.
SQLite::Database openReadOnly(const QString& path) {
  SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
  db.setBusyTimeout(5000);
  return db;
}

// Binds by the variant's type, because SQLite does not treat the number 7 and the text "7" as
// equal in every comparison. SQLite counts parameters from 1, so {7, "x"} puts the integer 7 in
// the first and the text "x" in the second.
void bindAll(SQLite::Statement& q, const QVariantList& args) {
  int i = 1;
  for (const QVariant& a : args) {
    switch (a.typeId()) {
      case QMetaType::Int:
      case QMetaType::LongLong:
      case QMetaType::Bool:
        q.bind(i, static_cast<int64_t>(a.toLongLong()));
        break;
      case QMetaType::Double:
        q.bind(i, a.toDouble());
        break;
      default:
        // Other types go in by their text form; an invalid QVariant becomes SQL NULL.
        if (a.isNull()) q.bind(i);
        else q.bind(i, a.toString().toStdString());
    }
    ++i;
  }
}

// Follows the type SQLite stored for this value, not the column's declared one. Blob bytes are
// copied, since SQLite's pointer does not outlive the next step of the statement.
QVariant columnValue(const SQLite::Column& c) {
  if (c.isNull()) return {};
  if (c.isInteger()) return QVariant::fromValue<qint64>(c.getInt64());
  if (c.isFloat()) return c.getDouble();
  if (c.isBlob()) return QByteArray(static_cast<const char*>(c.getBlob()), c.getBytes());
  return QString::fromStdString(c.getString());
}

// The order matters: a button without text, such as one with only an icon, falls through to its
// "text" property and then to its accessible name, so it can still be found. A QLabel answers with
// its own text even when that is empty.
QString widgetText(QWidget* w) {
  if (auto* s = qobject_cast<StyledText*>(w)) return s->text();
  if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    if (!b->text().isEmpty()) return b->text();
  }
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  const QVariant t = w->property("text");
  if (t.isValid() && !t.toString().isEmpty()) return t.toString();
  return w->accessibleName();
}

// One key press and release; a character with no key of the US keyboard
// (Arabic letters, digits of other scripts) arrives as the text of an
// unknown key, as an input method delivers it.
void typeCharacter(QWidget* to, QChar c, int delayMs = -1) {
  // A delayMs of -1 leaves the pause between keys to QTest's default; scan() passes 0 to have
  // none.
  if (c.unicode() < 0x80 && c.isPrint()) {
    QTest::keyClicks(to, QString(c), Qt::NoModifier, delayMs);
    return;
  }
  QTest::sendKeyEvent(QTest::Press, to, Qt::Key_unknown, QString(c), Qt::NoModifier, delayMs);
  QTest::sendKeyEvent(QTest::Release, to, Qt::Key_unknown, QString(c), Qt::NoModifier, delayMs);
}

}  // namespace

// With nothing set, the road runs in Arabic with screenshots on. The two numbers then read as 0,
// which start() takes as no thread limit and no watchdog.
RoadSettings RoadSettings::fromEnvironment() {
  RoadSettings s;
  s.dir = qEnvironmentVariable("QUORVI_ROAD_DIR");
  s.arabic = qEnvironmentVariable("QUORVI_ROAD_LANG", QStringLiteral("ar")) != u"en";
  s.backendUrl = QUrl(qEnvironmentVariable("QUORVI_ROAD_BACKEND_URL"));
  s.backendAnonKey = qEnvironmentVariable("QUORVI_ROAD_BACKEND_KEY");
  // The default lies inside s.dir, so the folder has to be read first.
  s.outputDir = qEnvironmentVariable("QUORVI_ROAD_OUTPUT", QDir(s.dir).filePath(QStringLiteral("output")));
  s.screenshots = qEnvironmentVariable("QUORVI_ROAD_SHOTS") != u"0";
  s.poolThreads = qEnvironmentVariableIntValue("QUORVI_ROAD_POOL_THREADS");
  s.stallSecs = qEnvironmentVariableIntValue("QUORVI_ROAD_STALL_SECS");
  // Arguments are separated by newlines, so one argument may contain spaces; empty ones are
  // dropped.
  for (const QString& a : qEnvironmentVariable("QUORVI_ROAD_ARGS").split(u'\n', Qt::SkipEmptyParts))
    s.entryArguments.append(a.toUtf8());
  return s;
}

// Puts back the clock an earlier process saved. This happens before start() creates the window, so
// the app starts in the road's time. With no file, or a date that can't be parsed, the clock is
// left as it is.
Road::Road(RoadSettings settings) : settings_(std::move(settings)) {
  QDir().mkpath(settings_.outputDir);
  QFile f(clockFile(settings_.dir));
  if (f.open(QIODevice::ReadOnly)) {
    const QDateTime at = QDateTime::fromString(QString::fromUtf8(f.readAll()).trimmed(), Qt::ISODate);
    if (at.isValid()) RoadClock::set(at);
  }
}

// The watchdog's describe callback uses this Road, so it goes first, while the window and the
// other members still exist.
Road::~Road() { watchdog_.reset(); }

// Returns false with the reason in error_ if the window can't be created or no first frame comes.
// Thread limits and the watchdog come first, so that start-up itself already runs under them.
bool Road::start() {
  if (settings_.poolThreads > 0) testing::limitThreadPools(settings_.poolThreads);
  if (settings_.stallSecs > 0) {
    testing::StallWatchdog::Options watch;
    watch.uiLimit = std::chrono::seconds(settings_.stallSecs);
    // Lack of progress gets three times the limit of a blocked UI: 20 seconds for the UI allows 60
    // here.
    watch.progressLimit = std::chrono::seconds(3 * settings_.stallSecs);
    watch.describe = [this] { return describe(*this); };
    watch.name = "the road's process";
    watchdog_ = std::make_unique<testing::StallWatchdog>(std::move(watch));
  }
  // This machine has no desktop notification service in the road's
  // process: the in-app scheduler hands due notices to a recorder instead.
  // The other platform services stay the default ones.
  notices_ = std::make_shared<DesktopLocalNotifications>(
      std::function<QDateTime()>{}, [shown = shownNotices_](const LocalNotification& n) {
        shown->append(n);
        return true;
      });
  PlatformServices services;
  services.notifications = notices_;
  installPlatformServices(std::move(services));
  // The hosted side of this machine: the backend peer the driver runs, in
  // place of the deployment's address (start-up keeps a client made here).
  if (settings_.backendUrl.isValid() && !settings_.backendUrl.isEmpty() && !hostedBackend().isInitialized()) {
    // The callback looks up the identity service when it is called, so nothing about the account
    // is fixed here.
    hostedBackend().initialize(settings_.backendUrl, settings_.backendAnonKey, [] {
      return QuorviStartupInitializer::accessToken(platformServices().identity);
    });
  }
  // The library the build put beside the runner, loaded as the runner loads it.
  auto project = runner::EngineProject::fromFolder(QDir(appDataDir()).absolutePath());
  project.entryArguments = settings_.entryArguments;
  window_ = std::make_unique<runner::EngineHostWindow>(project);
  if (!window_->create(QStringLiteral("Quorvi"), QPoint(10, 10), QSize(1280, 720))) {
    error_ = window_->error();
    return false;
  }
  bool shown = false;
  QObject::connect(window_.get(), &runner::EngineHostWindow::firstFrameShown, window_.get(), [&shown] { shown = true; });
  if (!waitUntil([&] { return shown; }, 10000)) {
    error_ = QStringLiteral("the first frame never came");
    return false;
  }
  return true;
}

QWidget* Road::window() const { return window_.get(); }

AppRouter* Road::router() const { return appRouter(); }

// Empty while there is no router, so a wait may poll it from the very start.
QString Road::location() const { return router() ? router()->location() : QString(); }

QWidget* Road::topPage() const { return router() ? router()->topPage() : nullptr; }

// Looks once before any event runs, then again after each round of events. A timeout only returns
// false and records no failure; that is left to the caller. The limit is ms times kRoadWaitScale.
bool Road::waitUntil(const std::function<bool()>& done, int ms) {
  if (watchdog_) watchdog_->progressed();
  if (done()) return true;
  // Waiting for the app is progress, not a stall; each look follows the
  // events queued so far and those they queued in turn.
  const bool met = QTest::qWaitFor(
      [&] {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (watchdog_) watchdog_->progressed();
        return done();
      },
      ms * kRoadWaitScale);
  if (watchdog_) watchdog_->progressed();
  return met;
}

bool Road::waitForLocation(const QString& location, int ms) {
  return waitUntil([&] { return this->location() == location; }, ms);
}

// On a timeout the failure is recorded at `from`, so the report points to that place and not to
// this function. It does not stop the step.
void Road::settle(Stillness of, int limitMs, std::source_location from) {
  // Two still looks with the events queued between them run: widgets a
  // layout has just taken show on the next turn.
  int stillLooks = 0;
  // Holds what the last look found, for the failure message.
  QString moving;
  const bool still = waitUntil(
      [&] {
        moving = whatMoves(of);
        // Any movement starts the count again: still, moving, still, still counts 1, 0, 1, 2 and
        // ends at the fourth look.
        stillLooks = moving.isEmpty() ? stillLooks + 1 : 0;
        return stillLooks >= 2;
      },
      limitMs);
  if (!still)
    ADD_FAILURE_AT(from.file_name(), int(from.line()))
        << "the app did not come to rest: " << moving.toStdString() << "; " << describe(*this);
}

namespace {

// Names the widget and at most two of its parents, outermost first, as in "QDialog > QFrame#card >
// QLabel". This is only for messages.
QString widgetPath(const QWidget* w) {
  QStringList path;
  for (; w && path.size() < 3; w = w->parentWidget())
    path.prepend(QString::fromLatin1(w->metaObject()->className()) +
                 (w->objectName().isEmpty() ? QString() : u'#' + w->objectName()));
  return path.join(QStringLiteral(" > "));
}

}  // namespace

// Waits the whole time whatever the app does; waitUntil() returns as soon as its condition holds.
void Road::pause(int ms) {
  if (watchdog_) watchdog_->progressed();
  QTest::qWait(ms);
  if (watchdog_) watchdog_->progressed();
}

// An empty result means the app is at rest; otherwise it names what moves, for settle()'s message.
// Running animations, account reads and start-up maintenance count at every level. exceptBusy
// ignores busy indicators, and only `everything` also waits for pooled tasks.
QString Road::whatMoves(Stillness of) const {
  QStringList moving;
  for (QWidget* top : topLevels()) {
    // An endless one (a pulse, a busy bar) never ends, nor does a busy
    // indicator's; a hidden widget's is not seen.
    for (const QAbstractAnimation* a : top->findChildren<QAbstractAnimation*>()) {
      if (a->state() != QAbstractAnimation::Running || a->totalDuration() == -1) continue;
      // An animation may belong to a group or another plain object, so this climbs to the nearest
      // widget. One with no widget above it still counts as moving.
      const QObject* owner = a->parent();
      while (owner && !owner->isWidgetType()) owner = owner->parent();
      const auto* widget = static_cast<const QWidget*>(owner);
      if (widget && (!widget->isVisible() || testing::isBusyIndicator(widget))) continue;
      moving << QStringLiteral("an animation of ") +
                    (widget ? QString::fromLatin1(widget->metaObject()->className()) : QString());
    }
    if (of == Stillness::exceptBusy) continue;
    if (const QWidget* busy = testing::shownBusyIndicator(*top))
      moving << QString::fromLatin1(busy->metaObject()->className()) + QStringLiteral(" in ") +
                    widgetPath(busy->parentWidget());
  }
  ServiceLocator& l = sl();
  // isBuilt() is asked first, so a look never fetches a worker that has not been built yet.
  if (l.isBuilt<DatabaseReadWorker>() && l.get<DatabaseReadWorker>().readsInFlight() > 0)
    moving << QStringLiteral("reads of the account");
  if (of == Stillness::everything &&
      (QThreadPool::globalInstance()->activeThreadCount() > 0 || appWorkerPool().activeThreadCount() > 0))
    moving << QStringLiteral("a pooled task");
  // The lessons and repairs the account's start-up makes.
  if (const std::optional<QString> uid = liveAccountUid(); uid && accountMaintenanceRun(*uid))
    moving << QStringLiteral("the account's start-up maintenance");
  return moving.join(QStringLiteral(", "));
}

// Dialogs, popups and sheets that are windows of their own are included, so searches and settle()
// cover them too.
QList<QWidget*> Road::topLevels() {
  QList<QWidget*> out;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) out.append(w);
  return out;
}

// The text must match in full, and the first match wins, so a text shown in two places may give
// the other widget. Returns null when nothing visible has it.
QWidget* Road::shownWithText(const QString& text) const {
  for (QWidget* top : topLevels()) {
    if (top->isVisible() && widgetText(top) == text) return top;
    for (QWidget* w : top->findChildren<QWidget*>())
      if (w->isVisible() && widgetText(w) == text) return w;
  }
  return nullptr;
}

// Null after a timeout. The pointer is only good until events run again, as they may delete the
// widget.
QWidget* Road::waitShownWithText(const QString& text, int ms) {
  QWidget* found = nullptr;
  waitUntil([&] { return (found = shownWithText(text)) != nullptr; }, ms);
  return found;
}

QString Road::visibleTexts() const {
  QStringList out;
  for (QWidget* top : topLevels())
    for (QWidget* w : top->findChildren<QWidget*>()) {
      if (!w->isVisible()) continue;
      QString t;
      // An empty field read through widgetText() would give its accessible name, as if that had
      // been typed.
      if (auto* e = qobject_cast<QLineEdit*>(w)) t = e->text();
      else t = widgetText(w);
      if (!t.isEmpty() && !out.contains(t)) out.append(t);
    }
  return out.join(u'\n');
}

// False means no click was sent: the widget is null, hidden, disabled or never got a size. True
// says only that the click went out, not that it had an effect. A null is accepted so that
// clickText() can pass on a failed search.
bool Road::click(QWidget* widget) {
  if (widget == nullptr || !widget->isVisible() || !widget->isEnabled()) return false;
  // A person taps what is drawn: a control just shown is laid out first,
  // or the tap lands outside its empty box.
  QPointer<QWidget> target(widget);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  // Events run during this wait and may delete the widget, hence the QPointer.
  if (!waitUntil([&] { return target && !target->rect().isEmpty(); }, 5000)) return false;
  // The same events may have hidden or disabled it since the first test.
  if (!target->isVisible() || !target->isEnabled()) return false;
  QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
  // A click may start long work, so its busy indicator is not waited for here; a step that needs
  // the result waits for it itself.
  settle(Stillness::exceptBusy);
  return true;
}

bool Road::clickText(const QString& text) { return click(waitShownWithText(text)); }

// Row stays null if no entry with this label appears in time, and click() then returns false.
bool Road::openFromSidebar(const QString& label) {
  SidebarDestination* row = nullptr;
  waitUntil([&] {
    for (SidebarDestination* d : allShown<SidebarDestination>())
      if (d->label() == label) return (row = d) != nullptr;
    return false;
  });
  return click(row);
}

// Replaces what the field holds: everything is selected, so the first character overwrites it. A
// field with "12" ends as "7" after typing "7". A null field is ignored without a failure.
void Road::type(QWidget* field, const QString& text) {
  if (field == nullptr) return;
  field->setFocus(Qt::MouseFocusReason);
  // Only QLineEdit is selected by a direct call; other editors get Ctrl+A as a key.
  if (auto* e = qobject_cast<QLineEdit*>(field)) e->selectAll();
  else QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  // With no character to overwrite the selection, a Backspace has to delete it.
  if (text.isEmpty()) QTest::keyClick(field, Qt::Key_Backspace);
  for (const QChar c : text) typeCharacter(field, c);
  settle(Stillness::exceptBusy);
}

// Without a target the key goes to the focused widget, and to the window if nothing has focus.
void Road::key(QWidget* target, Qt::Key k, Qt::KeyboardModifiers modifiers) {
  QWidget* to = target ? target : QApplication::focusWidget();
  if (to == nullptr) to = window_.get();
  QTest::keyClick(to, k, modifiers);
  settle(Stillness::exceptBusy);
}

// Types as a barcode reader does: characters in quick succession, then Return. A code of 13
// characters has 13 waits of 4 ms, about 52 ms in all. settle() runs only after Return, since
// resting between characters would stretch the gaps to those of a person typing.
void Road::scan(const QString& code, QWidget* target) {
  QWidget* to = target ? target : QApplication::focusWidget();
  if (to == nullptr) to = window_.get();
  for (const QChar c : code) {
    typeCharacter(to, c, 0);
    QTest::qWait(4);
  }
  QTest::keyClick(to, Qt::Key_Return, Qt::NoModifier, 0);
  settle(Stillness::exceptBusy);
}

// The language prefix keeps Arabic and English photos apart in one output folder. An image that
// can't be saved does not fail the step.
void Road::shot(const QString& name) {
  if (!settings_.screenshots || !window_) return;
  const QString base = (arabic() ? QStringLiteral("ar_") : QStringLiteral("en_")) + name;
  // A photo of the state the step has reached, busy or not, once nothing
  // is half way through a motion.
  settle(Stillness::exceptBusy);
  (void)window_->grab().save(outputPath(base + QStringLiteral(".png")), "PNG");
  // Dialogs and sheets that are windows of their own.
  int n = 0;
  for (QWidget* top : topLevels()) {
    // The main window is already saved and tooltips come and go, so neither gets a number: the
    // first dialog is "_over1".
    if (top == window_.get() || top->windowType() == Qt::ToolTip) continue;
    (void)top->grab().save(outputPath(base + QStringLiteral("_over%1.png").arg(++n)), "PNG");
  }
}

QString Road::outputPath(const QString& name) const { return QDir(settings_.outputDir).filePath(name); }

// Takes the account file modified last, or an empty string when there is none yet. On equal times
// the first one found stays.
QString Road::databasePath() const {
  // The account's file sits in the app's data folder (~/.local/share/... on
  // this desktop), so hidden folders are looked into too.
  QDirIterator it(settings_.dir, {QStringLiteral("tavrin_*.sqlite")}, QDir::Files | QDir::Hidden,
                  QDirIterator::Subdirectories);
  QString newest;
  QDateTime when;
  while (it.hasNext()) {
    const QString p = it.next();
    // Files the steps put in the output folder are not the app's live data, however new they are.
    if (p.contains(QStringLiteral("/output/"))) continue;
    const QDateTime m = QFileInfo(p).lastModified();
    if (newest.isEmpty() || m > when) {
      newest = p;
      when = m;
    }
  }
  return newest;
}

// No row gives nullopt, while a row whose value is NULL gives an invalid QVariant inside the
// optional.
std::optional<QVariant> Road::scalar(const QString& sql, const QVariantList& args) const {
  const QList<QVariantList> r = rows(sql, args);
  if (r.isEmpty() || r.first().isEmpty()) return std::nullopt;
  return r.first().first();
}

// Gives -1 when there is no row or no database, so that case can't pass for a real count of 0. A
// NULL reads as 0, as from SUM over no rows.
qint64 Road::count(const QString& sql, const QVariantList& args) const {
  const auto v = scalar(sql, args);
  return v ? v->toLongLong() : -1;
}

// Opens the file anew for each query, so it sees what the app has committed by then. A missing
// file gives an empty list, but faulty SQL throws from SQLiteCpp.
QList<QVariantList> Road::rows(const QString& sql, const QVariantList& args) const {
  QList<QVariantList> out;
  const QString path = databasePath();
  if (path.isEmpty()) return out;
  SQLite::Database db = openReadOnly(path);
  SQLite::Statement q(db, sql.toStdString());
  bindAll(q, args);
  while (q.executeStep()) {
    QVariantList row;
    for (int i = 0; i < q.getColumnCount(); ++i) row.append(columnValue(q.getColumn(i)));
    out.append(row);
  }
  return out;
}

// Reduces each table to its row count and a SHA-256 over its values, so a change of content shows
// even when the count stays the same.
DatabaseSnapshot Road::snapshot() const {
  DatabaseSnapshot out;
  const QString path = databasePath();
  if (path.isEmpty()) return out;
  SQLite::Database db = openReadOnly(path);
  SQLite::Statement tables(db, "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY name");
  // This statement stays active through the loop, which keeps SQLite's read transaction open; all
  // the tables are therefore read as of one moment.
  while (tables.executeStep()) {
    const std::string name = tables.getColumn(0).getString();
    // The file's own record of which lesson days changed, and what is left
    // on each due, follow every write to the tables checked here; they hold
    // nothing a step writes.
    if (name == "lesson_day_versions" || name == "lesson_day_counter" || name == "due_balances") continue;
    // The digest depends on row order, so the rows are asked for by their first column.
    SQLite::Statement all(db, "SELECT * FROM \"" + name + "\" ORDER BY 1");
    QCryptographicHash hash(QCryptographicHash::Sha256);
    TableState state;
    while (all.executeStep()) {
      ++state.rows;
      for (int i = 0; i < all.getColumnCount(); ++i) {
        const SQLite::Column c = all.getColumn(i);
        // The marks keep values apart: NULL adds 01 and an empty text 02, though both have no
        // bytes. Likewise "ab", "" gives 02 ab 02 and "a", "b" gives 02 a 02 b.
        hash.addData(QByteArray(c.isNull() ? "\x01" : "\x02"));
        // SQLite hands over a number as its text here, so 12 is hashed as "12".
        hash.addData(QByteArrayView(static_cast<const char*>(c.getBlob()), c.getBytes()));
      }
      hash.addData(QByteArray("\x03"));
    }
    state.digest = hash.result();
    out.insert(QString::fromStdString(name), state);
  }
  return out;
}

// An empty list means nothing changed beyond what was allowed. A table not named in `allowed` must
// keep both its row count and its digest. For a named one only the difference in rows is checked:
// from 40 to 43 rows passes with a delta of 3 and is reported with 2, while kAny accepts any
// difference.
QStringList Road::unexpectedChanges(const DatabaseSnapshot& before, const QMap<QString, TableChange>& allowed) const {
  QStringList out;
  const DatabaseSnapshot after = snapshot();
  // Names from both sides are joined, so a table created or dropped since `before` is compared as
  // well, against a default TableState.
  QStringList names = before.keys();
  for (const QString& n : after.keys())
    if (!names.contains(n)) names.append(n);
  for (const QString& n : names) {
    const TableState a = before.value(n);
    const TableState b = after.value(n);
    const auto rule = allowed.constFind(n);
    if (rule == allowed.constEnd()) {
      if (!(a == b)) out.append(QStringLiteral("%1 changed (%2 -> %3 rows)").arg(n).arg(a.rows).arg(b.rows));
      continue;
    }
    if (rule->delta != TableChange::kAny && b.rows - a.rows != rule->delta)
      out.append(QStringLiteral("%1: %2 rows added, %3 expected").arg(n).arg(b.rows - a.rows).arg(rule->delta));
  }
  return out;
}

// NULL is written out so that it differs from an empty text: the row 3, NULL, "" becomes
// "3|<null>|".
QStringList Road::rowTexts(const QString& sql) const {
  QStringList out;
  for (const QVariantList& row : rows(sql)) {
    QStringList cells;
    for (const QVariant& v : row) cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
    out << cells.join(u'|');
  }
  return out;
}

// Lines are joined by newlines and loadLines() drops empty ones, so only non-empty lines without a
// newline inside come back as they were.
void Road::saveLines(const QString& name, const QStringList& lines) const {
  QFile f(QDir(settings_.dir).filePath(name + QStringLiteral(".lines")));
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(lines.join(u'\n').toUtf8());
}

// A missing file and a saved empty list both give an empty list.
QStringList Road::loadLines(const QString& name) const {
  QFile f(QDir(settings_.dir).filePath(name + QStringLiteral(".lines")));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// JSON can't hold raw bytes, so the digest is written as hex, which loadSnapshot() turns back.
void Road::saveSnapshot(const QString& name, const DatabaseSnapshot& snapshot) const {
  QJsonObject tables;
  for (auto it = snapshot.cbegin(); it != snapshot.cend(); ++it)
    tables.insert(it.key(), QJsonObject{{QStringLiteral("rows"), it->rows},
                                        {QStringLiteral("digest"), QString::fromLatin1(it->digest.toHex())}});
  QFile f(QDir(settings_.dir).filePath(name + QStringLiteral(".snapshot.json")));
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(QJsonDocument(tables).toJson());
}

// A missing file gives an empty snapshot, not an error.
DatabaseSnapshot Road::loadSnapshot(const QString& name) const {
  DatabaseSnapshot out;
  QFile f(QDir(settings_.dir).filePath(name + QStringLiteral(".snapshot.json")));
  if (!f.open(QIODevice::ReadOnly)) return out;
  const QJsonObject tables = QJsonDocument::fromJson(f.readAll()).object();
  for (auto it = tables.begin(); it != tables.end(); ++it) {
    const QJsonObject t = it->toObject();
    out.insert(it.key(), TableState{t.value(u"rows").toInteger(),
                                    QByteArray::fromHex(t.value(u"digest").toString().toLatin1())});
  }
  return out;
}

void Road::leaveMarker(const QString& name, const QString& text) const {
  QFile f(QDir(settings_.dir).filePath(name + QStringLiteral(".marker")));
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(text.toUtf8());
}

// A missing marker reads the same as one with no text, so a marker whose presence matters needs
// some text.
QString Road::marker(const QString& name) const {
  QFile f(QDir(settings_.dir).filePath(name + QStringLiteral(".marker")));
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Runs the app's real event loop until something quits it, and returns that exit code, or nullopt
// after ms. Unlike in waitUntil(), ms is not scaled.
std::optional<int> Road::runEventLoop(const std::function<void()>& act, int ms) {
  bool timedOut = false;
  // Queued, so that it runs once exec() has begun; a quit called before that would have no effect.
  QTimer::singleShot(0, qApp, act);
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, qApp, [&timedOut] {
    // The flag tells a timeout from an app that itself exits with -1.
    timedOut = true;
    QCoreApplication::exit(-1);
  });
  guard.start(ms);
  const int code = QApplication::exec();
  if (timedOut) return std::nullopt;
  // Set only for a real exit; a timeout leaves the earlier value.
  exitCode_ = code;
  return code;
}

// The scheduler is made in start(); before that the list is empty.
QList<PendingNotification> Road::pendingNotifications() const {
  return notices_ ? notices_->pending() : QList<PendingNotification>();
}

QDateTime Road::now() const { return QDateTime::currentDateTime(); }

// The clock moves first, since the watches read the new time. It is saved before they run, so a
// later process goes on from there even if one of them fails.
void Road::advanceClock(qint64 secs) {
  RoadClock::advanceSecs(secs);
  saveClock();
  runClockWatches();
  settle();
}

// The app notices a moved wall clock through watches that wake every minute
// (today's lessons, the unrecorded ones, the notification re-plan, the due
// notices). The road runs what they run at once instead of sitting out the
// minute; the watches' timers have tests of their own.
void Road::runClockWatches() {
  ServiceLocator& l = sl();
  // Each service is used only if registered, so the clock can also be moved while some of them are
  // absent.
  if (l.isRegistered<NotificationEngine>()) l.get<NotificationEngine>().checkClock();
  if (l.isRegistered<TodaySessionsCubit>()) l.get<TodaySessionsCubit>().loadToday();
  if (l.isRegistered<UnrecordedSessionsCubit>()) l.get<UnrecordedSessionsCubit>().refresh();
  // Last, after checkClock() has had its turn to re-plan the notices.
  if (notices_) notices_->deliverDue();
}

// A local time in ISO form carries no offset, and a process in another time zone would read it as
// a different moment. With the offset it is written like 09:00:00.000+03:00.
void Road::saveClock() const {
  QFile f(clockFile(settings_.dir));
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
    f.write(QDateTime::currentDateTime().toOffsetFromUtc(QDateTime::currentDateTime().offsetFromUtc())
                .toString(Qt::ISODateWithMs)
                .toUtf8());
}

// Only closes the window; the object stays, so key() and scan() still have it to fall back on.
void Road::closeWindow() {
  if (window_) window_->close();
  settle(Stillness::exceptBusy);
}

// Gives the location and the visible texts, for settle()'s failures and the watchdog's report.
std::string describe(const Road& road) {
  std::ostringstream s;
  s << "at " << road.location().toStdString() << "; on screen:\n" << road.visibleTexts().toStdString();
  return s.str();
}

}  // namespace quorvi::e2e
