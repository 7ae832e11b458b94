// Key, button and shift codes of the grid's events, in the values the
// program's handlers test (the Windows virtual-key codes and the control
// events' shift bits).
#pragma once

#include <Qt>

namespace tarvo::grid {

// Shift-state bits of key and mouse events.
inline constexpr int kShiftBit = 1;
inline constexpr int kCtrlBit = 2;
inline constexpr int kAltBit = 4;

// Mouse button codes.
inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;
inline constexpr int kMiddleButton = 4;

// Key codes the program tests by number.
inline constexpr int kKeyDelete = 46;
inline constexpr int kKeyControl = 17;
inline constexpr int kKeyK = 75;

// The key code of a Qt key; 0 for keys without one.
int windowsKeyCode(int qtKey);

// The shift bits of Qt modifiers. For the release of a modifier key itself,
// pass that key: its own bit is dropped, as the key is no longer held.
int shiftState(Qt::KeyboardModifiers modifiers, int releasedQtKey = 0);

// The button code of a Qt mouse button; 0 for other buttons.
int mouseButtonCode(Qt::MouseButton button);

}  // namespace tarvo::grid
