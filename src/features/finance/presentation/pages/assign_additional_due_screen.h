#pragma once

#include <QFuture>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace quorvi {

class AssignAdditionalDueCubit;
struct AdditionalDueType;

/// Pushes the assign screen for `type` with a new state holder from the
/// container. Result: true after an issue, false from the first step's
/// back arrow, nothing when the page closed otherwise.
QFuture<std::optional<bool>> pushAssignAdditionalDueScreen(QWidget* context, const AdditionalDueType& type);

/// The two steps of issuing a saved type: choose the recipients, then
/// confirm the preview. It owns its state holder and closes it.
class AssignAdditionalDueScreen final : public QWidget {
  Q_OBJECT
public:
  struct Pickers {
    std::function<QFuture<std::optional<QStringList>>(QWidget*, const QStringList&, bool singleSelection)> students;
    std::function<QFuture<std::optional<QString>>(QWidget*, const std::optional<QString>&)> group;
  };

  AssignAdditionalDueScreen(std::unique_ptr<AssignAdditionalDueCubit> cubit, Pickers pickers = {},
                            QWidget* parent = nullptr);
  ~AssignAdditionalDueScreen() override;

  [[nodiscard]] AssignAdditionalDueCubit* cubit() const { return cubit_.get(); }
  [[nodiscard]] bool showsConfirmation() const { return showConfirmation_; }
  /// The back arrow: the confirmation step goes back; the first step leaves.
  void back();
  void showConfirmation();

  /// Told once: true after an issue, false when left from the first step.
  std::function<void(bool)> onFinished;

private:
  void render();
  void buildSelectionStep(QVBoxLayout* column);
  void buildConfirmationStep(QVBoxLayout* column);
  QWidget* summaryCard(QWidget* parent);
  QWidget* previewCard(QWidget* parent);
  void pickStudents();
  void pickGroup();

  std::unique_ptr<AssignAdditionalDueCubit> cubit_;
  Pickers pickers_;
  QVBoxLayout* column_ = nullptr;
  bool showConfirmation_ = false;
};

}  // namespace quorvi
