#pragma once

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "app/engine_host.h"

class QLibrary;

namespace quorvi::runner {

/// What the application is started with: where its library lies and the
/// arguments its entry point receives.
struct EngineProject {
  QString applicationLibrary;       // <folder>/app.so
  QList<QByteArray> entryArguments; // UTF-8, program path excluded

  static EngineProject fromFolder(const QString& folder);
};

/// The one top-level window. It loads the application library, lets its entry
/// point mount the root view, and stays hidden until that view has produced
/// its first frame.
class EngineHostWindow final : public QWidget {
  Q_OBJECT
public:
  explicit EngineHostWindow(EngineProject project);
  ~EngineHostWindow() override;

  /// Creates the window (hidden) with a title, origin and size in logical
  /// pixels. Returns false with `error()` set when the application library or
  /// its view cannot be created.
  bool create(const QString& title, QPoint origin, QSize size);
  [[nodiscard]] const QString& error() const { return error_; }

  /// Ends the application in the library (its exit point, when it has
  /// one): its view, its account and its threads go while Qt still exists.
  /// The destructor does it too; later calls do nothing.
  void shutDownApplication();

Q_SIGNALS:
  void firstFrameShown();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  bool onCreate();
  void onFirstFrame();

  EngineProject project_;
  QLibrary* library_ = nullptr;
  QPointer<QWidget> view_;
  engine_host::EntryPoint exit_ = nullptr;
  bool frameSeen_ = false;
  QString error_;
};

}  // namespace quorvi::runner
