/*
 * Translates Qt key, modifier and mouse-button values into the numeric codes the grid's handlers
 * test. Letters, digits and F1 to F24 are mapped by range, other keys through a lookup table, and
 * anything unmatched gives 0.
 */
#include "platform/grid/key_codes.h"

#include <iterator>

namespace tarvo::grid {
namespace {

struct KeyCode {
    int qtKey;
    int code;
};

// Keys whose code is not their character; letters and digits are mapped by
// range below.
constexpr KeyCode kKeyCodes[] = {
    {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},          {Qt::Key_Backtab, 9},  {Qt::Key_Return, 13},
    {Qt::Key_Enter, 13},    {Qt::Key_Shift, 16},       {Qt::Key_Control, 17}, {Qt::Key_Alt, 18},
    {Qt::Key_Pause, 19},    {Qt::Key_CapsLock, 20},    {Qt::Key_Escape, 27},  {Qt::Key_Space, 32},
    {Qt::Key_PageUp, 33},   {Qt::Key_PageDown, 34},    {Qt::Key_End, 35},     {Qt::Key_Home, 36},
    {Qt::Key_Left, 37},     {Qt::Key_Up, 38},          {Qt::Key_Right, 39},   {Qt::Key_Down, 40},
    {Qt::Key_Print, 44},    {Qt::Key_Insert, 45},      {Qt::Key_Delete, 46},  {Qt::Key_Menu, 93},
    {Qt::Key_NumLock, 144}, {Qt::Key_ScrollLock, 145},
};

// F1 is 112, F2 113, ... F24 135.
constexpr int kF1Code = 112;
// Bounds the function-key range, so keys past F24 fall through to the table and then to 0.
constexpr int kFunctionKeys = 24;

}  // namespace

// Qt's letter, digit and function-key values are contiguous, so an offset from the first key gives
// the code. For example, Key_C gives 'A' + 2 = 67, and Key_F5 gives 112 + 4 = 116.
int windowsKeyCode(int qtKey) {
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return '0' + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey < Qt::Key_F1 + kFunctionKeys)
        return kF1Code + (qtKey - Qt::Key_F1);
    // Linear search over the table. Tab and Backtab both give 9, and Return and Enter both give
    // 13.
    for (const KeyCode& k : kKeyCodes)
        if (k.qtKey == qtKey) return k.code;
    return 0;
}

// Example: with Shift and Ctrl both in modifiers, the bits are 1 | 2 = 3. Passing Key_Control as
// the released key drops the Ctrl bit and leaves 1.
int shiftState(Qt::KeyboardModifiers modifiers, int releasedQtKey) {
    int bits = 0;
    if (modifiers & Qt::ShiftModifier) bits |= kShiftBit;
    if (modifiers & Qt::ControlModifier) bits |= kCtrlBit;
    if (modifiers & Qt::AltModifier) bits |= kAltBit;
    // Only a released Shift, Control or Alt key changes the bits. Any other key, or the default 0,
    // leaves them as the modifiers give them.
    switch (releasedQtKey) {
        case Qt::Key_Shift:
            bits &= ~kShiftBit;
            break;
        case Qt::Key_Control:
            bits &= ~kCtrlBit;
            break;
        case Qt::Key_Alt:
            bits &= ~kAltBit;
            break;
        default:
            break;
    }
    return bits;
}

// Any button other than left, right or middle, such as an extra side button, gives 0.
int mouseButtonCode(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return kLeftButton;
        case Qt::RightButton:
            return kRightButton;
        case Qt::MiddleButton:
            return kMiddleButton;
        default:
            return 0;
    }
}

}  // namespace tarvo::grid
