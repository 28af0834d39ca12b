#include "test_support.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QLayout>
#include <QPixmap>
#include <QWidget>

namespace quorvi::testing {

TempDir::TempDir() : dir_(QDir::temp().filePath(QStringLiteral("quorvi-test-XXXXXX"))) {}

bool renderToPng(QWidget& widget, const QString& path, QSize size) {
  if (size.isValid()) widget.resize(size);
  widget.ensurePolished();
  if (auto* l = widget.layout()) l->activate();
  widget.setAttribute(Qt::WA_DontShowOnScreen, true);
  widget.show();
  processEvents();
  const QPixmap pixmap = widget.grab();
  QDir().mkpath(QFileInfo(path).absolutePath());
  return pixmap.save(path, "PNG");
}

QString screenshotPath(const QString& name) {
  QString dir = qEnvironmentVariable("QUORVI_SCREENSHOT_DIR");
  if (dir.isEmpty()) dir = QDir::current().filePath(QStringLiteral("screenshots"));
  QDir().mkpath(dir);
  return QDir(dir).filePath(name);
}

void processEvents(int rounds) {
  for (int i = 0; i < rounds; ++i) {
    QApplication::processEvents(QEventLoop::AllEvents);
    QApplication::sendPostedEvents();
  }
}

}  // namespace quorvi::testing
