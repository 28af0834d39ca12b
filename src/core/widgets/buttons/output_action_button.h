#pragma once

#include "core/bloc/cubit.h"

#include <QFuture>
#include <QPushButton>

#include <functional>
#include <memory>

namespace quorvi {

/// The busy flag of one output button. `run` starts the action only while
/// idle, and clears the flag when the action ends (unless the holder was
/// closed meanwhile); the returned future carries the action's failure.
class OutputCubit final : public Cubit<bool> {
public:
  /// An output: prints, shares or saves; a failure is an exception stored in
  /// the future (or thrown by the call).
  using Action = std::function<QFuture<void>()>;

  OutputCubit() : Cubit<bool>(false) {}
  ~OutputCubit() override;

  [[nodiscard]] bool isBusy() const { return state(); }

  /// Runs `action` unless busy (then nothing happens and a finished future
  /// is returned). Completes on the UI thread once the action has ended.
  QFuture<void> run(const Action& action);

  void close() override;

private:
  // Outlives the holder in the continuation, which checks it first.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

/// The button that starts an output and stays disabled until it has
/// finished, so the output cannot run twice. A failure shows the fixed error
/// notice (the action's own text is not shown) while the button is still on
/// screen.
class OutputActionButton : public QPushButton {
  Q_OBJECT
public:
  OutputActionButton(const QString& label, OutputCubit::Action action, QWidget* parent = nullptr);
  ~OutputActionButton() override;

  [[nodiscard]] bool isBusy() const { return cubit_->isBusy(); }
  [[nodiscard]] OutputCubit& cubit() const { return *cubit_; }

  /// The notice shown for a failed output, in the page's language.
  [[nodiscard]] static QString failureMessage(bool english);

private:
  void press();

  OutputCubit::Action action_;
  std::unique_ptr<OutputCubit> cubit_;
};

}  // namespace quorvi
