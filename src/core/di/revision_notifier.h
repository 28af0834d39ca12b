#pragma once

#include <QObject>

namespace quorvi {

/// A process-wide integer that only rises; listeners connect to `changed`.
/// UI thread only.
class RevisionNotifier final : public QObject {
  Q_OBJECT
public:
  explicit RevisionNotifier(QObject* parent = nullptr) : QObject(parent) {}

  [[nodiscard]] int value() const { return value_; }
  /// Raises the value by one and tells the listeners.
  void raise();

Q_SIGNALS:
  void changed(int value);

private:
  int value_ = 0;
};

}  // namespace quorvi
