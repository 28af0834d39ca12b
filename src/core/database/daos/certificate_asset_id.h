#pragma once

#include <QString>

#include <optional>

namespace quorvi {

/// Whether `id` has the form of a certificate image id: the lower-case
/// hexadecimal SHA-256 of the image (64 characters), a point and "png",
/// "jpg" or "jpeg". Anything else (a path, "..", other letters) is refused
/// before a path is built from it.
[[nodiscard]] bool isCertificateAssetId(const QString& id);

/// The file of an image id inside the asset folder, or none when the id is
/// not a well-formed image id or its file (a link, say) resolves to a place
/// outside the folder.
[[nodiscard]] std::optional<QString> certificateAssetPath(const QString& assetFolder, const QString& id);

}  // namespace quorvi
