#pragma once

#include <QWidget>

#include <functional>
#include <vector>

class QVBoxLayout;

namespace quorvi {

/// The privacy policy in four sections, in Arabic in both languages.
class PrivacyPolicyScreen final : public QWidget {
  Q_OBJECT
public:
  struct Section {
    QString title;
    QString body;
  };

  /// `onBack` goes back (the app bar's button, Escape).
  explicit PrivacyPolicyScreen(std::function<void()> onBack, QWidget* parent = nullptr);

  /// The four sections, in order.
  [[nodiscard]] static std::vector<Section> sections();

protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void build();
  QWidget* buildPolicySection(const Section& section, QWidget* parent);

  std::function<void()> onBack_;
  QVBoxLayout* root_ = nullptr;
};

}  // namespace quorvi
