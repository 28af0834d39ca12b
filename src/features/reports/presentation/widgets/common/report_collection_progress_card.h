#pragma once

#include <QString>
#include <QWidget>

namespace quorvi {

class StyledText;

/// What a collection card shows, computed from its inputs alone.
struct ReportCollectionProgressModel {
  /// The rate as given (unclamped), as a percent text.
  QString rateText;
  /// How full the bar is, 0..1.
  double fill = 0;
  QString remainingText;
  QString collectedText;
  QString requiredText;

  [[nodiscard]] static ReportCollectionProgressModel of(double rate, qint64 required, qint64 collected,
                                                        qint64 remaining, const QString& currency,
                                                        const QString& languageCode);
};

/// How much of what is due has been collected, on its own card: the title
/// and rate, a progress bar, and the remaining, collected and required
/// amounts in three columns.
class ReportCollectionProgressCard final : public QWidget {
  Q_OBJECT
public:
  struct Config {
    QString title;
    /// Percent, normally 0 to 100.
    double rate = 0;
    qint64 required = 0;
    qint64 collected = 0;
    qint64 remaining = 0;
    QString currency;
    QString requiredLabel;
    QString collectedLabel;
    QString remainingLabel;
  };

  explicit ReportCollectionProgressCard(Config config, QWidget* parent = nullptr);

  [[nodiscard]] const ReportCollectionProgressModel& model() const { return model_; }
  [[nodiscard]] StyledText* rateText() const { return rate_; }
  /// The amount texts in reading order: remaining, collected, required.
  [[nodiscard]] StyledText* amountText(int column) const { return amounts_[column]; }

private:
  ReportCollectionProgressModel model_;
  StyledText* rate_ = nullptr;
  StyledText* amounts_[3] = {};
};

}  // namespace quorvi
