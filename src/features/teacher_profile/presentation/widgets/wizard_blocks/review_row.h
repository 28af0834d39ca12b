#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

namespace quorvi {
class AppButton;
}

namespace quorvi::wizard_blocks {

/// One line of the review card: the label in a narrow start column, the
/// value (pills for a list, the text, or "Not set"), and an "Edit" button.
/// Every row but the last draws a thin line below it.
class ReviewRow final : public QWidget {
  Q_OBJECT
public:
  struct Config {
    QString label;
    std::optional<QString> value;
    std::optional<QStringList> values;
    std::function<void()> onEdit;
    bool last = false;
  };

  /// What the value column shows.
  enum class Shows { pills, text, notSet };

  explicit ReviewRow(Config config, QWidget* parent = nullptr);

  [[nodiscard]] const Config& config() const { return config_; }
  [[nodiscard]] Shows shows() const;
  /// The texts of the value column: one per pill, the text, or "Not set".
  [[nodiscard]] QStringList shownValues() const;
  [[nodiscard]] AppButton* editButton() const { return edit_; }

  static constexpr int kLabelColumn = 110;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void build();

  Config config_;
  QWidget* valueArea_ = nullptr;
  AppButton* edit_ = nullptr;
};

}  // namespace quorvi::wizard_blocks
