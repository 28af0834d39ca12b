#pragma once

#include <QString>

namespace quorvi {

/// The illustrations of the onboarding pages, in page order.
enum class OnboardingArt { schedule, students, finance, reports };

inline constexpr int kOnboardingArtCount = 4;

/// The art's SVG document (view box 0 0 320 240) with its colour tokens
/// ("{{primary}}", ...) still in place.
[[nodiscard]] QString onboardingArtSvg(OnboardingArt art);

/// The document resolved with the light or dark illustration palette;
/// resolved once per art and brightness for the life of the process.
[[nodiscard]] const QString& resolvedOnboardingArt(OnboardingArt art, bool dark);

/// How many documents have been resolved so far (to check the cache).
[[nodiscard]] int resolvedOnboardingArtCount();

}  // namespace quorvi
