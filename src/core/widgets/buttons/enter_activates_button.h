#pragma once

#include <QObject>

namespace quorvi {

/// Enter or Return on a focused button clicks it, as Space does, the way
/// desktop users expect. Qt only does so inside its own dialogs; installed
/// once on the application, this covers every button of the app (the kit's
/// and the features' own). A disabled or hidden button does nothing.
class EnterActivatesButton final : public QObject {
  Q_OBJECT
public:
  /// Installs the one filter on the application; later calls do nothing.
  static void install();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  using QObject::QObject;
};

}  // namespace quorvi
