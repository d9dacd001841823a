/*
 * Tells whether a string is a key name that a window could deliver, without calling SDL. A
 * one-character name is judged by its character code alone, and any other name is looked up in a
 * fixed table without regard to case. Nothing is kept between calls, so the answer depends only on
 * the name. A longer SDL name that is not in the table is refused, so a newly supported key needs
 * an entry there.
 */
#include "platform/engine/KeyNames.h"

#include <cctype>

namespace od {

namespace {

// SDL's names of the keys that are not one printable character, as SDL_GetScancodeName gives
// them.
// clang-format off
constexpr std::string_view kNamed[] = {
    "Return", "Escape", "Backspace", "Tab", "Space", "CapsLock", "F1", "F2", "F3", "F4", "F5", "F6",
    "F7", "F8", "F9", "F10", "F11", "F12", "PrintScreen", "ScrollLock", "Pause", "Insert", "Home",
    "PageUp", "Delete", "End", "PageDown", "Right", "Left", "Down", "Up", "Numlock", "Keypad /",
    "Keypad *", "Keypad -", "Keypad +", "Keypad Enter", "Keypad 1", "Keypad 2", "Keypad 3",
    "Keypad 4", "Keypad 5", "Keypad 6", "Keypad 7", "Keypad 8", "Keypad 9", "Keypad 0", "Keypad .",
    "Application", "Power", "Keypad =", "F13", "F14", "F15", "F16", "F17", "F18", "F19", "F20",
    "F21", "F22", "F23", "F24", "Execute", "Help", "Menu", "Select", "Stop", "Again", "Undo", "Cut",
    "Copy", "Paste", "Find", "Mute", "VolumeUp", "VolumeDown", "Keypad ,", "Keypad = (AS400)",
    "AltErase", "SysReq", "Cancel", "Clear", "Prior", "Separator", "Out", "Oper", "Clear / Again",
    "CrSel", "ExSel", "Keypad 00", "Keypad 000", "ThousandsSeparator", "DecimalSeparator",
    "CurrencyUnit", "CurrencySubUnit", "Keypad (", "Keypad )", "Keypad {", "Keypad }", "Keypad Tab",
    "Keypad Backspace", "Keypad A", "Keypad B", "Keypad C", "Keypad D", "Keypad E", "Keypad F",
    "Keypad XOR", "Keypad ^", "Keypad %", "Keypad <", "Keypad >", "Keypad &", "Keypad &&",
    "Keypad |", "Keypad ||", "Keypad :", "Keypad #", "Keypad Space", "Keypad @", "Keypad !",
    "Keypad MemStore", "Keypad MemRecall", "Keypad MemClear", "Keypad MemAdd", "Keypad MemSubtract",
    "Keypad MemMultiply", "Keypad MemDivide", "Keypad +/-", "Keypad Clear", "Keypad ClearEntry",
    "Keypad Binary", "Keypad Octal", "Keypad Decimal", "Keypad Hexadecimal", "Left Ctrl",
    "Left Shift", "Left Alt", "Left GUI", "Right Ctrl", "Right Shift", "Right Alt", "Right GUI",
    "ModeSwitch", "AudioNext", "AudioPrev", "AudioStop", "AudioPlay", "AudioMute", "MediaSelect",
    "WWW", "Mail", "Calculator", "Computer", "AC Search", "AC Home", "AC Back", "AC Forward",
    "AC Stop", "AC Refresh", "AC Bookmarks", "BrightnessDown", "BrightnessUp", "DisplaySwitch",
    "KBDIllumToggle", "KBDIllumDown", "KBDIllumUp", "Eject", "Sleep", "App1", "App2", "AudioRewind",
    "AudioFastForward", "SoftLeft", "SoftRight", "Call", "EndCall"
};
// clang-format on

bool sameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // tolower is undefined for negative values, which bytes from 0x80 up become where char is
  // signed, hence the casts.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

bool KeyNames::isKnown(std::string_view name) {
  // Keys that type a character are named by it ("W", "1", "/").
  if (name.size() == 1) {
    unsigned char c = static_cast<unsigned char>(name[0]);
    // Space (0x20), the control characters and DEL (0x7f) are refused here: the space bar goes by
    // "Space", never by " ".
    return c > 0x20 && c < 0x7f;
  }
  // The whole name must match: "left shift" is found, "LeftShift" is not, being 9 characters
  // against 10. An empty name ends up here too and is refused, since no entry is empty.
  for (std::string_view known : kNamed)
    if (sameNoCase(name, known)) return true;
  return false;
}

}  // namespace od
