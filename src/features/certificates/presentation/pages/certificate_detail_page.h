#pragma once

#include "features/certificates/presentation/bloc/certificate_detail_cubit.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace quorvi {

class CertificateNotice;
class CertificatePreviewPane;
class CertificateSection;
class OutputActionButton;

/// One issued certificate at "/certificates/:id": its picture as it prints
/// today, the details it was issued with, and share, save and print.
class CertificateDetailPage final : public QWidget {
public:
  struct Navigation {
    std::function<void()> back;
  };

  /// With a record handed over it is drawn at once, without reading it again;
  /// without one the record of `id` is read.
  CertificateDetailPage(std::shared_ptr<CertificateDetailCubit> cubit, const QString& id,
                        std::optional<CertificateRecord> record, Navigation navigation, QWidget* parent = nullptr);
  ~CertificateDetailPage() override;

  /// The state holder over the account's services, dating in the page's language.
  [[nodiscard]] static std::shared_ptr<CertificateDetailCubit> makeCubit(bool english);

  [[nodiscard]] CertificateDetailCubit& cubit() const { return *cubit_; }
  /// "loading", "failed" or "details".
  [[nodiscard]] QString shownBody() const;
  [[nodiscard]] CertificatePreviewPane* previewPane() const { return pane_; }
  [[nodiscard]] bool showsReplacedNotice() const;
  [[nodiscard]] bool showsStudentGoneNotice() const;
  [[nodiscard]] bool showsGroupRow() const;
  [[nodiscard]] QPushButton* shareButton() const { return share_; }
  [[nodiscard]] QPushButton* savePdfButton() const { return savePdf_; }
  [[nodiscard]] QPushButton* saveImageButton() const { return saveImage_; }
  [[nodiscard]] OutputActionButton* printButton() const { return print_; }

  /// Writes the certificate in `mode` (and shares it when asked).
  QFuture<void> exportWith(CertificateExportMode mode, bool share = false);

private:
  void render(const CertificateDetailState& state);

  std::shared_ptr<CertificateDetailCubit> cubit_;
  Navigation navigation_;
  std::optional<QString> lastError_;
  bool exporting_ = false;

  QStackedWidget* body_ = nullptr;
  CertificateNotice* replaced_ = nullptr;
  CertificatePreviewPane* pane_ = nullptr;
  CertificateSection* section_ = nullptr;
  QLabel* issuedOn_ = nullptr;
  QLabel* typeValue_ = nullptr;
  QWidget* groupRow_ = nullptr;
  QLabel* groupValue_ = nullptr;
  QLabel* reasonValue_ = nullptr;
  CertificateNotice* studentGone_ = nullptr;
  QWidget* actions_ = nullptr;
  QPushButton* share_ = nullptr;
  QPushButton* savePdf_ = nullptr;
  QPushButton* saveImage_ = nullptr;
  OutputActionButton* print_ = nullptr;
};

}  // namespace quorvi
