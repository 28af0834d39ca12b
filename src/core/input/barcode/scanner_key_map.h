#pragma once

#include <QChar>
#include <QStringView>
#include <QtGlobal>

#include <optional>

class QKeyEvent;

namespace quorvi {

/// Physical keys as USB HID keyboard-page usages, so a reader's keys are read
/// by their position whatever keyboard layout is active. 0 is "unknown".
namespace hid_usage {
inline constexpr quint32 kA = 0x04;
inline constexpr quint32 kZ = 0x1D;
inline constexpr quint32 kDigit1 = 0x1E;
inline constexpr quint32 kDigit0 = 0x27;
inline constexpr quint32 kEnter = 0x28;
inline constexpr quint32 kTab = 0x2B;
inline constexpr quint32 kSpace = 0x2C;
inline constexpr quint32 kLeftBracket = 0x2F;
inline constexpr quint32 kNumpadEnter = 0x58;
}  // namespace hid_usage

/// The HID usage of an X11 (xkb) keycode: the evdev code plus 8, as Qt's
/// xcb and Wayland back ends report it. 0 for keys the reader never types.
[[nodiscard]] quint32 hidUsageFromX11Keycode(quint32 keycode);
/// The HID usage of a Windows scan code (set 1, 0x100 marking the extended
/// keys, as Qt's Windows back end reports it). 0 for other keys.
[[nodiscard]] quint32 hidUsageFromWindowsScanCode(quint32 scanCode);
/// The HID usage of a key event's physical key on this platform; for an
/// event without a scan code, Enter, Numpad Enter and Tab by their key.
[[nodiscard]] quint32 hidUsageOf(const QKeyEvent& event);

/// The character a reader means by pressing the key `hidUsage` with Shift
/// held or not; `eventText` (the event's own text) counts only for keys
/// outside the maps and only when it is one printable ASCII character.
[[nodiscard]] std::optional<QChar> scannerCharacterFor(quint32 hidUsage, QStringView eventText, bool shift);
/// True for Enter, Numpad Enter and Tab.
[[nodiscard]] bool isScannerTerminator(quint32 hidUsage);

}  // namespace quorvi
