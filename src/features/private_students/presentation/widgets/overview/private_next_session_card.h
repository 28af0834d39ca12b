#pragma once

#include "features/sessions/domain/session.h"

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <optional>

namespace quorvi {

class StyledText;

/// The card of the private lesson that is running now or comes next: a
/// progress bar while the lessons load, an invitation when there is none,
/// else its date, title, live status and time. A tap opens the lessons.
class PrivateNextSessionCard final : public QWidget {
  Q_OBJECT
public:
  PrivateNextSessionCard(std::optional<Session> lesson, bool loading, std::function<void()> onTap,
                         QDateTime now = QDateTime::currentDateTime(), QWidget* parent = nullptr);

  enum class Shows { progress, empty, lesson };
  [[nodiscard]] Shows shows() const { return shows_; }
  /// The title, the chip, the weekday and the caption; empty unless a lesson shows.
  [[nodiscard]] QString titleText() const;
  [[nodiscard]] QString chipText() const;
  [[nodiscard]] QString weekdayText() const;
  [[nodiscard]] QString captionText() const;
  /// The texts of the invitation; empty unless it shows.
  [[nodiscard]] QString emptyText() const;

  /// The caption: time, duration and, for a lesson still to come, the time
  /// left, digits in the language's.
  [[nodiscard]] static QString caption(QStringView languageCode, const Session& lesson, const QDateTime& now);

protected:
  void changeEvent(QEvent* event) override;

private:
  void rebuild();

  std::optional<Session> lesson_;
  bool loading_ = false;
  std::function<void()> onTap_;
  QDateTime now_;
  Shows shows_ = Shows::progress;
  QWidget* content_ = nullptr;
  StyledText* title_ = nullptr;
  StyledText* weekday_ = nullptr;
  StyledText* caption_ = nullptr;
  StyledText* empty_ = nullptr;
  QString chip_;
};

}  // namespace quorvi
