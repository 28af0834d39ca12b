#pragma once

#include "core/bloc/cubit.h"

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace quorvi {

class ChatCubit;

/// The stored conversations, newest first, under a "محادثة جديدة" button;
/// reads the state holder and closes itself (through `onClose`) after a pick.
class ChatHistoryDrawer final : public QWidget {
  Q_OBJECT
public:
  ChatHistoryDrawer(ChatCubit& cubit, std::function<void()> onClose, QWidget* parent = nullptr);
  ~ChatHistoryDrawer() override;

  /// The titles of the listed sessions, in order (empty: the no-sessions text).
  [[nodiscard]] QStringList rowTitles() const;
  /// Presses the row of that session.
  void pick(const QString& sessionId);
  void startNew();

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void rebuild();

  ChatCubit& cubit_;
  std::function<void()> onClose_;
  QVBoxLayout* list_ = nullptr;
  QStringList titles_;
  Subscription subscription_;
};

}  // namespace quorvi
