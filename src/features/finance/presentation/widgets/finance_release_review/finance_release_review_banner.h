#pragma once

// Offered for reuse by other features.

#include <QWidget>

#include <memory>

class QLabel;

namespace quorvi {

struct FinanceReleaseReviewGateway;
class FinanceFullPage;
class Subscription;

/// A band shown while payments wait for the teacher's decision after a
/// change from another device, with their number; a tap opens the review
/// screen. Hidden outside an account and while nothing waits.
class FinanceReleaseReviewBanner final : public QWidget {
  Q_OBJECT
public:
  /// Over the open account's reviews.
  explicit FinanceReleaseReviewBanner(QWidget* parent = nullptr);
  /// Over the given service; none shows nothing.
  FinanceReleaseReviewBanner(std::shared_ptr<FinanceReleaseReviewGateway> service, QWidget* parent);
  ~FinanceReleaseReviewBanner() override;

  /// The waiting reviews of the latest list; 0 before one arrived.
  [[nodiscard]] int count() const { return count_; }
  [[nodiscard]] QLabel* textLabel() const { return text_; }
  /// As a tap does; null without a service.
  FinanceFullPage* open();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void show(int count);

  std::shared_ptr<FinanceReleaseReviewGateway> service_;
  std::unique_ptr<Subscription> waiting_;
  QLabel* text_ = nullptr;
  int count_ = 0;
};

}  // namespace quorvi
