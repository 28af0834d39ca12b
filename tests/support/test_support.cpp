/*
 * Helpers that draw widgets into PNG files, read their accessible names, collect log lines and run
 * pending events. The log lines lie in one record for the whole process, not in the LogCapture
 * object, so one capture should live at a time.
 */
#include "test_support.h"

#include <algorithm>

#include <QAccessible>
#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QLayout>
#include <QMutex>
#include <QMutexLocker>
#include <QPixmap>
#include <QWidget>

namespace quorvi::testing {

// The X's are a template that QTemporaryDir replaces to get a unique name.
TempDir::TempDir() : dir_(QDir::temp().filePath(QStringLiteral("quorvi-test-XXXXXX"))) {}

bool renderToPng(QWidget& widget, const QString& path, QSize size) {
  // The default QSize is invalid, which keeps the widget's present size.
  if (size.isValid()) widget.resize(size);
  widget.ensurePolished();
  if (auto* l = widget.layout()) l->activate();
  // Must precede show(), so that the widget counts as visible and is laid out without a window
  // appearing.
  widget.setAttribute(Qt::WA_DontShowOnScreen, true);
  widget.show();
  processEvents();
  const QPixmap pixmap = widget.grab();
  QDir().mkpath(QFileInfo(path).absolutePath());
  // A lighter compression than the default: a third less time encoding the
  // thousands of screenshots a test run writes, for files a seventh larger.
  return pixmap.save(path, "PNG", 80);
}

QString screenshotPath(const QString& name) {
  QString dir = qEnvironmentVariable("QUORVI_SCREENSHOT_DIR");
  if (dir.isEmpty()) dir = QDir::current().filePath(QStringLiteral("screenshots"));
  QDir().mkpath(dir);
  return QDir(dir).filePath(name);
}

QString spokenName(QWidget& widget) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&widget);
  return iface ? iface->text(QAccessible::Name) : QString();
}

namespace {

struct CapturedLogLines {
  QMutex mutex;
  QStringList lines;
  QtMessageHandler previous = nullptr;
};

CapturedLogLines& capturedLogLines() {
  static CapturedLogLines captured;
  return captured;
}

}  // namespace

LogCapture::LogCapture() {
  CapturedLogLines& c = capturedLogLines();
  {
    QMutexLocker lock(&c.mutex);
    c.lines.clear();
  }
  // A plain function pointer can carry no captures, so the handler reaches the record through the
  // function. It does not pass lines on to the previous handler.
  c.previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
    CapturedLogLines& captured = capturedLogLines();
    QMutexLocker lock(&captured.mutex);
    captured.lines.append(m);
  });
}

// The lines stay readable afterwards, until the next capture clears them.
LogCapture::~LogCapture() { qInstallMessageHandler(capturedLogLines().previous); }

QStringList LogCapture::lines() {
  CapturedLogLines& c = capturedLogLines();
  QMutexLocker lock(&c.mutex);
  // The copy is made under the lock, so callers can walk it while other threads log.
  return c.lines;
}

bool LogCapture::contains(const QString& part) const {
  const QStringList all = lines();
  return std::any_of(all.begin(), all.end(), [&](const QString& l) { return l.contains(part); });
}

// Repeated because handling one event may queue another; zero rounds do nothing.
void processEvents(int rounds) {
  for (int i = 0; i < rounds; ++i) {
    QApplication::processEvents(QEventLoop::AllEvents);
    QApplication::sendPostedEvents();
  }
}

}  // namespace quorvi::testing
