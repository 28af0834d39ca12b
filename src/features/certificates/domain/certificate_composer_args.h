#pragma once

#include "features/certificates/domain/certificate_reason_preset.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace quorvi {

/// The certificate composer's optional starting values, carried as the
/// extra of "/certificates/new".
struct CertificateComposerArgs {
  /// The only recipient; used only when no group is given.
  std::optional<QString> studentId;
  /// Start in group mode with this whole group.
  std::optional<QString> groupId;
  /// With a group: this exam of the group gives the marks.
  std::optional<QString> examId;
  /// With a group: keep only these students as recipients.
  std::optional<QStringList> studentIds;
  std::optional<CertificateReasonPreset> reasonPreset;
  /// Open on the preview instead of the first step.
  bool startAtPreview = false;

  friend bool operator==(const CertificateComposerArgs&, const CertificateComposerArgs&) = default;
};

}  // namespace quorvi
