#pragma once

#include "features/sessions/domain/session.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace quorvi {

class AppButton;

/// "Recent sessions": the last lessons that have started, newest first,
/// each opening its attendance; "View All" opens the lessons tab.
class PrivateRecentSessionsList final : public QWidget {
  Q_OBJECT
public:
  static constexpr int kDefaultLimit = 5;

  PrivateRecentSessionsList(QList<Session> lessons, std::function<void(const Session&)> openLesson,
                            std::function<void()> viewAll, int limit = kDefaultLimit,
                            QDateTime now = QDateTime::currentDateTime(), QWidget* parent = nullptr);

  void setLessons(const QList<Session>& lessons, const QDateTime& now = QDateTime::currentDateTime());

  /// The lessons started strictly before `now`, newest first, at most `limit`.
  [[nodiscard]] static QList<Session> recent(const QList<Session>& lessons, const QDateTime& now, int limit);

  /// The ids of the rows shown, top to bottom.
  [[nodiscard]] QStringList rowIds() const { return rowIds_; }
  /// "date | chip" of each row.
  [[nodiscard]] QStringList rowTexts() const { return rowTexts_; }
  /// Null with no lesson shown.
  [[nodiscard]] AppButton* viewAllButton() const { return viewAll_; }
  /// Runs a row's tap.
  void openRow(int index);

protected:
  void changeEvent(QEvent* event) override;

private:
  void rebuild();

  QList<Session> lessons_;
  std::function<void(const Session&)> openLesson_;
  std::function<void()> viewAllAction_;
  int limit_;
  QDateTime now_;
  QList<Session> shownLessons_;
  QStringList rowIds_;
  QStringList rowTexts_;
  AppButton* viewAll_ = nullptr;
};

}  // namespace quorvi
