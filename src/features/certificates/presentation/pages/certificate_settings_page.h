#pragma once

#include "features/certificates/presentation/bloc/certificate_settings_cubit.h"
#include "features/certificates/presentation/widgets/certificate_signature_pad.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace quorvi {

class ImagePicker;

/// The certificate settings at "/certificates/settings": names, logo,
/// signature and preferred design, each saved as soon as it is committed.
class CertificateSettingsPage final : public QWidget {
public:
  struct Dependencies {
    std::shared_ptr<CertificateSettingsCubit> cubit;
    /// Picks the logo file; the desktop's file dialog by default.
    std::shared_ptr<ImagePicker> imagePicker;
    /// Opens the signature pad; none when it was closed without a drawing.
    std::function<std::optional<SignatureResult>(QWidget* context)> drawSignature;
    std::function<void()> back;

    /// The state holder from the account scope and the desktop's pickers.
    [[nodiscard]] static Dependencies defaults();
  };

  explicit CertificateSettingsPage(Dependencies deps, QWidget* parent = nullptr);
  ~CertificateSettingsPage() override;

  [[nodiscard]] CertificateSettingsCubit& cubit() const { return *deps_.cubit; }
  [[nodiscard]] bool isLoadingShown() const;
  [[nodiscard]] QLineEdit* teacherField() const { return teacher_; }
  [[nodiscard]] QLineEdit* centerField() const { return center_; }
  [[nodiscard]] QLineEdit* signedAsField() const { return signedAs_; }
  [[nodiscard]] QPushButton* logoButton() const { return logoButton_; }
  [[nodiscard]] QPushButton* removeLogoButton() const { return removeLogo_; }
  [[nodiscard]] QPushButton* drawButton() const { return draw_; }
  [[nodiscard]] QPushButton* clearSignatureButton() const { return clearSignature_; }
  [[nodiscard]] const std::vector<QPushButton*>& templateChips() const { return templateChips_; }
  [[nodiscard]] QWidget* sections() const { return sections_; }
  /// Whether the logo and signature pictures are shown.
  [[nodiscard]] bool showsLogo() const;
  [[nodiscard]] bool showsSignature() const;

  void pickLogo();
  void drawSignature();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void render(const CertificateSettingsState& state);
  QLineEdit* addField(QVBoxLayout* column, const QString& label, const QString& hint,
                      std::function<void(const QString&)> commit);

  Dependencies deps_;
  std::optional<QString> lastError_;
  bool fieldsFilled_ = false;
  std::vector<std::pair<QLineEdit*, std::function<void(const QString&)>>> commits_;

  QLabel* loading_ = nullptr;
  QWidget* scroll_ = nullptr;
  QWidget* sections_ = nullptr;
  QLineEdit* teacher_ = nullptr;
  QLineEdit* center_ = nullptr;
  QLineEdit* signedAs_ = nullptr;
  QLabel* logoImage_ = nullptr;
  QPushButton* logoButton_ = nullptr;
  QPushButton* removeLogo_ = nullptr;
  QLabel* noSignature_ = nullptr;
  QLabel* signatureImage_ = nullptr;
  QPushButton* draw_ = nullptr;
  QPushButton* clearSignature_ = nullptr;
  std::vector<QPushButton*> templateChips_;
};

}  // namespace quorvi
