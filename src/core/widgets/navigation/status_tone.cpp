#include "core/widgets/navigation/status_tone.h"

namespace quorvi {

namespace {
QColor either(const QColor& first, const QColor& fallback) { return first.isValid() ? first : fallback; }
}  // namespace

StatusToneColorPair StatusToneColors::colors(StatusTone tone, const AppColorScheme& s) {
  switch (tone) {
    case StatusTone::success:
      return {either(s.primaryContainer, s.primary), either(s.onPrimaryContainer, s.onPrimary)};
    case StatusTone::warning:
      return {s.tertiaryContainer, s.onTertiaryContainer};
    case StatusTone::error:
      return {either(s.errorContainer, s.error), either(s.onErrorContainer, s.onError)};
    case StatusTone::neutral:
      return {either(s.surfaceContainerHigh, s.surface), either(s.onSurfaceVariant, s.onSurface)};
  }
  return {s.surface, s.onSurface};
}

}  // namespace quorvi
