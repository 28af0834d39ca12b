#pragma once

#include "features/sessions/domain/session.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace quorvi {

/// "This month": the attendance rate, the lessons held, the absences and
/// the average performance of the lessons recorded so far this month. The
/// title's button and a tap on the figures open the performance tab.
class PrivateMetricsStrip final : public QWidget {
  Q_OBJECT
public:
  /// The four values as shown, in the language of `languageCode`.
  struct Figures {
    QString attendanceRate;
    QString held;
    QString absences;
    QString averagePerformance;
    friend bool operator==(const Figures&, const Figures&) = default;
  };

  PrivateMetricsStrip(QList<Session> lessons, std::function<void()> openPerformance,
                      QDateTime now = QDateTime::currentDateTime(), QWidget* parent = nullptr);

  void setLessons(const QList<Session>& lessons, const QDateTime& now = QDateTime::currentDateTime());

  /// A lesson counts once it is this month, has started and was attended,
  /// late or absent; the rate rounds halves away from zero.
  [[nodiscard]] static Figures figures(const QList<Session>& lessons, const QDateTime& now, QStringView languageCode);

  [[nodiscard]] const Figures& shown() const { return shown_; }
  /// How many metrics stand in one row now.
  [[nodiscard]] int metricsPerRow() const { return perRow_; }
  /// What assistive technology reads for each metric.
  [[nodiscard]] QStringList accessibleTexts() const;

protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void rebuild();
  void placeMetrics();

  QList<Session> lessons_;
  std::function<void()> openPerformance_;
  QDateTime now_;
  Figures shown_;
  int perRow_ = 4;
  QWidget* grid_ = nullptr;
  QList<QWidget*> metrics_;
};

}  // namespace quorvi
