#pragma once

#include "features/certificates/domain/certificate_composer_args.h"
#include "features/certificates/presentation/bloc/certificate_composer_cubit.h"

#include <QDateTime>
#include <QFuture>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QHBoxLayout;

namespace quorvi {

class CertificateThumbnailService;
class CertificatePreviewPane;
class CertificateRecipientsStep;
class CertificateContentStep;
class CertificateDesignStep;
class CertificateIdentityStep;

/// The screen of "/certificates/new": four steps beside the live preview on
/// a wide window, one at a time on a narrow one, and the create action.
class CertificateComposerPage final : public QWidget {
public:
  struct Navigation {
    std::function<void()> close;
    std::function<void(const QString&)> push;
  };
  static constexpr int kWideWidth = 900;

  CertificateComposerPage(std::shared_ptr<CertificateComposerCubit> cubit,
                          std::shared_ptr<const CertificateExportService> exports, bool startAtPreview,
                          Navigation navigation, QWidget* parent = nullptr);
  ~CertificateComposerPage() override;

  [[nodiscard]] CertificateComposerCubit& cubit() const { return *cubit_; }
  [[nodiscard]] bool isWide() const { return width() >= kWideWidth; }
  [[nodiscard]] int step() const { return step_; }
  [[nodiscard]] QPushButton* primaryButton() const { return primary_; }
  [[nodiscard]] QPushButton* backButton() const { return back_; }
  [[nodiscard]] QPushButton* printButton() const { return print_; }
  [[nodiscard]] QProgressBar* progressBar() const { return progress_; }
  [[nodiscard]] CertificatePreviewPane* previewPane() const { return pane_; }
  [[nodiscard]] CertificateRecipientsStep* recipientsStep() const { return recipients_; }
  [[nodiscard]] CertificateContentStep* contentStep() const { return content_; }
  [[nodiscard]] CertificateDesignStep* designStep() const { return design_; }
  [[nodiscard]] CertificateIdentityStep* identityStep() const { return identity_; }
  /// The create flow: issue, say so, export, close.
  void create();

  /// Makes the composer's state holder from the dependency container.
  /// The issue date as printed on a certificate and offered as its date token.
  [[nodiscard]] static QString issueDateText(bool english, const QDateTime& issued);
  [[nodiscard]] static std::shared_ptr<CertificateComposerCubit> makeCubit(const CertificateComposerArgs& args,
                                                                           bool english);

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void render(const CertificateComposerState& state);
  void relayout();
  [[nodiscard]] bool atFinal() const { return isWide() || step_ == 4; }
  QFuture<void> printAll();

  std::shared_ptr<CertificateComposerCubit> cubit_;
  std::shared_ptr<const CertificateExportService> exports_;
  std::shared_ptr<CertificateThumbnailService> thumbnails_;
  Navigation navigation_;
  int step_ = 0;
  std::optional<QString> lastError_;
  bool wideShown_ = false;

  QLabel* title_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QWidget* loading_ = nullptr;
  QWidget* body_ = nullptr;
  QHBoxLayout* columns_ = nullptr;
  QScrollArea* left_ = nullptr;
  QScrollArea* right_ = nullptr;
  QWidget* leftContent_ = nullptr;
  QWidget* previewColumn_ = nullptr;
  QLabel* validation_ = nullptr;
  CertificatePreviewPane* pane_ = nullptr;
  CertificateRecipientsStep* recipients_ = nullptr;
  CertificateContentStep* content_ = nullptr;
  CertificateDesignStep* design_ = nullptr;
  CertificateIdentityStep* identity_ = nullptr;
  QWidget* bottomBar_ = nullptr;
  QPushButton* back_ = nullptr;
  QPushButton* print_ = nullptr;
  QPushButton* primary_ = nullptr;
};

/// Who receives the certificates: students one by one or a whole group.
class CertificateRecipientsStep final : public QWidget {
public:
  CertificateRecipientsStep(CertificateComposerCubit& cubit, QWidget* parent = nullptr);
  void render(const CertificateComposerState& state);
  [[nodiscard]] QString pickerTitle() const;
  [[nodiscard]] QString noticeText() const;

private:
  struct Parts;
  std::unique_ptr<Parts> p_;
  CertificateComposerCubit& cubit_;
};

/// Type, title, reason, exam and the values the reason needs.
class CertificateContentStep final : public QWidget {
public:
  CertificateContentStep(CertificateComposerCubit& cubit, QWidget* parent = nullptr);
  void render(const CertificateComposerState& state);
  /// The recently used reasons' chips.
  [[nodiscard]] QStringList reasonChipLabels() const;
  [[nodiscard]] QStringList readyReasonLabels() const;
  /// The line naming the per-student values the reason needs.
  [[nodiscard]] QString reasonSummary() const;
  [[nodiscard]] QList<class CertificateFieldEditor*> perStudentEditors() const;

private:
  struct Parts;
  std::unique_ptr<Parts> p_;
  CertificateComposerCubit& cubit_;
};

/// The template gallery with live thumbnails and the visible elements.
class CertificateDesignStep final : public QWidget {
public:
  CertificateDesignStep(CertificateComposerCubit& cubit, std::shared_ptr<CertificateThumbnailService> thumbnails,
                        QWidget* parent = nullptr);
  ~CertificateDesignStep() override;
  void render(const CertificateComposerState& state);
  /// Tiles whose thumbnail has arrived.
  [[nodiscard]] int thumbnailsShown() const;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  struct Parts;
  void layoutTiles();
  void showThumbnail(size_t index);
  std::unique_ptr<Parts> p_;
  CertificateComposerCubit& cubit_;
};

/// Names, logo, signature and date of this issue.
class CertificateIdentityStep final : public QWidget {
public:
  CertificateIdentityStep(CertificateComposerCubit& cubit, std::function<void()> openSettings,
                          QWidget* parent = nullptr);
  void render(const CertificateComposerState& state);

private:
  struct Parts;
  std::unique_ptr<Parts> p_;
  CertificateComposerCubit& cubit_;
};

}  // namespace quorvi
