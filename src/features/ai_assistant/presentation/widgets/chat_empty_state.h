#pragma once

#include <QWidget>

#include <functional>

class QLabel;

namespace quorvi {

/// One row of quick suggestions that scrolls sideways; the first chip sits
/// at the end side of the reading direction.
class QuickSuggestionsRow final : public QWidget {
  Q_OBJECT
public:
  explicit QuickSuggestionsRow(std::function<void(const QString&)> onSuggestionTap, QWidget* parent = nullptr);
  /// The five labels, in their order.
  [[nodiscard]] static QStringList labels();
};

/// The empty conversation: the support illustration, a greeting, a hint and
/// the suggestions; without a hosted assistant, the notice instead of them.
class ChatEmptyState final : public QWidget {
  Q_OBJECT
public:
  ChatEmptyState(std::function<void(const QString&)> onSuggestionTap, bool assistantAvailable,
                 QWidget* parent = nullptr);
  [[nodiscard]] QuickSuggestionsRow* suggestions() const { return suggestions_; }

private:
  void restyle();
  QLabel* title_ = nullptr;
  QLabel* text_ = nullptr;
  QLabel* hint_ = nullptr;
  QuickSuggestionsRow* suggestions_ = nullptr;
};

}  // namespace quorvi
