#pragma once

#include "features/certificates/presentation/bloc/certificates_home_cubit.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLineEdit;
class QListView;
class QStackedWidget;
class QPushButton;

namespace quorvi {

/// The history of issued certificates at "/certificates": search, type
/// filter, a grid of cards, and the way to a new certificate.
class CertificatesHomePage final : public QWidget {
public:
  struct Navigation {
    std::function<void(const QString& location, std::any extra)> push;
    std::function<void()> back;
  };
  CertificatesHomePage(std::shared_ptr<CertificatesHomeCubit> cubit, Navigation navigation, QWidget* parent = nullptr);
  ~CertificatesHomePage() override;

  [[nodiscard]] CertificatesHomeCubit& cubit() const { return *cubit_; }
  [[nodiscard]] QListView* grid() const { return grid_; }
  /// 1, 2 or 3 by the body's width.
  [[nodiscard]] int columns() const;
  /// "grid", "empty", "noMatch" or "loading".
  [[nodiscard]] QString shownBody() const;
  [[nodiscard]] QPushButton* newButton() const { return newButton_; }
  void openCertificate(int row);
  void duplicateCertificate(int row);
  void confirmDelete(int row);

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void render(const CertificatesHomeState& state);
  void updateGrid();

  std::shared_ptr<CertificatesHomeCubit> cubit_;
  Navigation navigation_;
  std::optional<QString> lastError_;
  QWidget* searchBar_ = nullptr;
  QLineEdit* search_ = nullptr;
  QPushButton* clearChip_ = nullptr;
  std::vector<QPushButton*> typeChips_;
  QStackedWidget* body_ = nullptr;
  QWidget* gridHost_ = nullptr;
  QListView* grid_ = nullptr;
  class CertificateHistoryModel* model_ = nullptr;
  class CertificateHistoryCardDelegate* delegate_ = nullptr;
  QPushButton* newButton_ = nullptr;
};

}  // namespace quorvi
