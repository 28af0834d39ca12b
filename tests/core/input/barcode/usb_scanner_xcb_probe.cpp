// A window with a UsbScannerListener on a real X display: prints "ready" once
// the listener holds the keyboard focus, then "code:<code>" for each code,
// and quits after the first code or after ten seconds.
#include "core/input/barcode/usb_scanner_listener.h"

#include <QApplication>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* listener = new quorvi::UsbScannerListener({}, {}, &window);
  layout->addWidget(listener);
  listener->setOnScanned([&app](const QString& code) {
    std::printf("code:%s\n", code.toUtf8().constData());
    std::fflush(stdout);
    app.quit();
  });
  QObject::connect(listener, &quorvi::UsbScannerListener::readerFocusChanged, [](bool hasFocus) {
    if (!hasFocus) return;
    std::printf("ready\n");
    std::fflush(stdout);
  });
  window.setGeometry(0, 0, 400, 300);
  window.show();
  window.activateWindow();
  QTimer::singleShot(10000, &app, &QApplication::quit);
  return app.exec();
}
