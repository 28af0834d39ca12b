#include "core/input/barcode/scanner_key_map.h"

#include <QKeyEvent>

#include <array>

namespace quorvi {

namespace {

// Set-1 scan codes (which are also the Linux evdev codes below 0x54) to HID
// usages; built once, looked up by index.
constexpr std::size_t kScannerSet1Size = 0x54;

constexpr std::array<quint8, kScannerSet1Size> scannerBuildSet1Table() {
  std::array<quint8, kScannerSet1Size> t{};
  // Digit row: 1..9 are set-1 0x02..0x0A, 0 is 0x0B.
  for (int i = 0; i < 9; ++i) t[0x02 + i] = static_cast<quint8>(hid_usage::kDigit1 + i);
  t[0x0B] = hid_usage::kDigit0;
  t[0x0C] = 0x2D;  // minus
  t[0x0D] = 0x2E;  // equal
  t[0x0F] = hid_usage::kTab;
  constexpr const char* letterRows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  constexpr int rowStarts[] = {0x10, 0x1E, 0x2C};
  for (int row = 0; row < 3; ++row) {
    for (int i = 0; letterRows[row][i] != '\0'; ++i) {
      t[rowStarts[row] + i] = static_cast<quint8>(hid_usage::kA + (letterRows[row][i] - 'a'));
    }
  }
  t[0x1A] = hid_usage::kLeftBracket;
  t[0x1B] = 0x30;  // ]
  t[0x1C] = hid_usage::kEnter;
  t[0x27] = 0x33;  // semicolon
  t[0x28] = 0x34;  // apostrophe
  t[0x29] = 0x35;  // grave
  t[0x2B] = 0x31;  // backslash
  t[0x33] = 0x36;  // comma
  t[0x34] = 0x37;  // period
  t[0x35] = 0x38;  // slash
  t[0x37] = 0x55;  // numpad multiply
  t[0x39] = hid_usage::kSpace;
  t[0x47] = 0x5F;  // numpad 7
  t[0x48] = 0x60;  // numpad 8
  t[0x49] = 0x61;  // numpad 9
  t[0x4A] = 0x56;  // numpad subtract
  t[0x4B] = 0x5C;  // numpad 4
  t[0x4C] = 0x5D;  // numpad 5
  t[0x4D] = 0x5E;  // numpad 6
  t[0x4E] = 0x57;  // numpad add
  t[0x4F] = 0x59;  // numpad 1
  t[0x50] = 0x5A;  // numpad 2
  t[0x51] = 0x5B;  // numpad 3
  t[0x52] = 0x62;  // numpad 0
  t[0x53] = 0x63;  // numpad decimal
  return t;
}

constexpr std::array<quint8, kScannerSet1Size> kScannerSet1ToHid = scannerBuildSet1Table();

constexpr quint32 kHidNumpadDivide = 0x54;

quint32 scannerHidFromSet1(quint32 code) {
  return code < kScannerSet1Size ? kScannerSet1ToHid[code] : 0;
}

struct ScannerShiftPair {
  char plain;
  char shifted;
};

// HID usages 0x1E..0x38 of the digit row and the symbol keys the reader uses;
// zero where the key is outside the map.
constexpr std::array<ScannerShiftPair, 0x38 - 0x1E + 1> kScannerSymbolKeys = {{
    {'1', '!'}, {'2', '@'}, {'3', '#'}, {'4', '$'}, {'5', '%'}, {'6', '^'}, {'7', '&'}, {'8', '*'},
    {'9', '('}, {'0', ')'}, {0, 0},     {0, 0},     {0, 0},     {0, 0},     {' ', ' '}, {'-', '_'},
    {'=', '+'}, {0, 0},     {0, 0},     {0, 0},     {0, 0},     {';', ':'}, {0, 0},     {0, 0},
    {',', '<'}, {'.', '>'}, {'/', '?'},
}};

std::optional<QChar> scannerNumpadCharacter(quint32 usage) {
  switch (usage) {
    case 0x54: return QChar(u'/');
    case 0x55: return QChar(u'*');
    case 0x56: return QChar(u'-');
    case 0x57: return QChar(u'+');
    case 0x62: return QChar(u'0');
    case 0x63: return QChar(u'.');
    default: break;
  }
  if (usage >= 0x59 && usage <= 0x61) return QChar(char16_t(u'1' + (usage - 0x59)));
  return std::nullopt;
}

}  // namespace

quint32 hidUsageFromX11Keycode(quint32 keycode) {
  switch (keycode) {
    case 104: return hid_usage::kNumpadEnter;
    case 106: return kHidNumpadDivide;
    default: break;
  }
  return keycode >= 8 ? scannerHidFromSet1(keycode - 8) : 0;
}

quint32 hidUsageFromWindowsScanCode(quint32 scanCode) {
  switch (scanCode) {
    case 0x11C: return hid_usage::kNumpadEnter;
    case 0x135: return kHidNumpadDivide;
    default: break;
  }
  // Other extended keys (arrows, navigation block) never come from a reader.
  return scanCode < 0x100 ? scannerHidFromSet1(scanCode) : 0;
}

quint32 hidUsageOf(const QKeyEvent& event) {
  // Events made by the program itself carry no scan code; their terminators
  // still count by their key.
  if (event.nativeScanCode() == 0) {
    switch (event.key()) {
      case Qt::Key_Return: return hid_usage::kEnter;
      case Qt::Key_Enter: return hid_usage::kNumpadEnter;
      case Qt::Key_Tab: return hid_usage::kTab;
      default: return 0;
    }
  }
#ifdef Q_OS_WIN
  return hidUsageFromWindowsScanCode(event.nativeScanCode());
#else
  return hidUsageFromX11Keycode(event.nativeScanCode());
#endif
}

std::optional<QChar> scannerCharacterFor(quint32 hidUsage, QStringView eventText, bool shift) {
  if (hidUsage >= hid_usage::kA && hidUsage <= hid_usage::kZ) {
    const char16_t base = shift ? u'A' : u'a';
    return QChar(char16_t(base + (hidUsage - hid_usage::kA)));
  }
  if (hidUsage >= hid_usage::kDigit1 && hidUsage < hid_usage::kDigit1 + kScannerSymbolKeys.size()) {
    const ScannerShiftPair pair = kScannerSymbolKeys[hidUsage - hid_usage::kDigit1];
    if (pair.plain != 0) return QChar::fromLatin1(shift ? pair.shifted : pair.plain);
  }
  if (const std::optional<QChar> numpad = scannerNumpadCharacter(hidUsage)) return numpad;
  if (eventText.size() == 1 && eventText[0].unicode() >= 33 && eventText[0].unicode() <= 126) return eventText[0];
  return std::nullopt;
}

bool isScannerTerminator(quint32 hidUsage) {
  return hidUsage == hid_usage::kEnter || hidUsage == hid_usage::kNumpadEnter || hidUsage == hid_usage::kTab;
}

}  // namespace quorvi
