#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QBoxLayout;

namespace quorvi {

/// The first step of the stepper: the three kinds of lesson as cards, side
/// by side from 480 pixels on, stacked and compact below that.
class SessionTypeSelectionStep final : public QWidget {
  Q_OBJECT
public:
  SessionTypeSelectionStep(QString selectedType, std::function<void(const QString&)> onTypeSelected,
                           QWidget* parent = nullptr);

  [[nodiscard]] bool isCompact() const { return compact_; }
  /// The card of a type ("regular", "emergency", "makeup"), named "session-type-<type>".
  [[nodiscard]] QWidget* card(const QString& type) const;

  static constexpr int kWideFrom = 480;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void buildCards(bool compact);

  QString selected_;
  std::function<void(const QString&)> onSelected_;
  bool compact_ = false;
  bool built_ = false;
  QWidget* cardBox_ = nullptr;
};

}  // namespace quorvi
