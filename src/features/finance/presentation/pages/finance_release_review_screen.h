/*
 * Declares the page of waiting reviews and the card that stands for one of them. The screen holds
 * the subscription and replaces its cards when a list arrives, while a card keeps its own item and
 * calls the shared gateway itself. The accessors read the inner widgets and the current mode
 * without changing them.
 */
#pragma once

#include "core/error/result.h"
#include "features/finance/domain/entities/finance_release_review_item.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace quorvi {

class AppButton;
class FinanceFullPage;
class Subscription;
struct FinanceReleaseReviewGateway;

/// One waiting review: the student, what was held and how much, and the
/// two decisions.
class FinanceReleaseReviewCard final : public QWidget {
  Q_OBJECT
public:
  FinanceReleaseReviewCard(FinanceReleaseReviewItem item, std::shared_ptr<FinanceReleaseReviewGateway> service,
                           QWidget* parent = nullptr);

  [[nodiscard]] const FinanceReleaseReviewItem& item() const { return item_; }
  [[nodiscard]] QLabel* titleLabel() const { return title_; }
  [[nodiscard]] QLabel* detailLabel() const { return detail_; }
  [[nodiscard]] AppButton* releaseButton() const { return release_; }
  [[nodiscard]] AppButton* keepButton() const { return keep_; }

  /// "Lesson on yyyy/MM/dd - 1,500 EGP", or the monthly subscription's.
  [[nodiscard]] static QString detailText(const FinanceReleaseReviewItem& item, bool english);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  // Asks before releasing; the gateway is called on a yes.
  void askRelease();
  // Takes the result of either decision and shows a message on failure.
  void decided(const Result<bool>& result);

  // Set once in the constructor; a changed review arrives as a new card.
  FinanceReleaseReviewItem item_;
  std::shared_ptr<FinanceReleaseReviewGateway> service_;
  // These four are Qt children, made in the constructor and deleted by their parent widgets.
  QLabel* title_ = nullptr;
  QLabel* detail_ = nullptr;
  AppButton* release_ = nullptr;
  AppButton* keep_ = nullptr;
};

/// The waiting release reviews, live: a card per review, oldest first.
class FinanceReleaseReviewScreen final : public QWidget {
  Q_OBJECT
public:
  explicit FinanceReleaseReviewScreen(std::shared_ptr<FinanceReleaseReviewGateway> service,
                                      QWidget* parent = nullptr);
  ~FinanceReleaseReviewScreen() override;

  static FinanceFullPage* push(QWidget* context, std::shared_ptr<FinanceReleaseReviewGateway> service);
  [[nodiscard]] static QString title(bool english);

  /// "loading", "empty" or "list".
  [[nodiscard]] QString mode() const { return mode_; }
  [[nodiscard]] std::vector<FinanceReleaseReviewCard*> cards() const;

private:
  void showItems(const std::vector<FinanceReleaseReviewItem>& items);

  std::shared_ptr<FinanceReleaseReviewGateway> service_;
  // Holds the watch for the screen's lifetime; null when no service was given.
  std::unique_ptr<Subscription> waiting_;
  QVBoxLayout* body_ = nullptr;
  // Keeps this first value until showItems() runs for the first time.
  QString mode_ = QStringLiteral("loading");
};

}  // namespace quorvi
