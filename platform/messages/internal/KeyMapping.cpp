/*
 * Turns a Qt key code into the Windows virtual-key code of the physical key behind it.
 * VirtualKeyOf tries the letter, digit and function-key ranges first, then the two helper tables
 * for characters typed with or without Shift, and last a switch over named keys. In every step 0
 * means "no match", and it is also the final answer for a key with no mapping. Nothing is stored,
 * so the result depends on the argument alone.
 */
#include "platform/messages/KeyMapping.h"

#include "platform/messages/WindowMessages.h"

#include <Qt>

namespace plat::internal {

namespace {

// A punctuation key is one virtual key whether Shift is held or not: Qt names the character
// typed (Key_Colon for Shift+;), Windows the key.
UINT PunctuationKeyOf(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
        return VK_OEM_1;
    case Qt::Key_Equal:
    case Qt::Key_Plus:
        return VK_OEM_PLUS;
    case Qt::Key_Comma:
    case Qt::Key_Less:
        return VK_OEM_COMMA;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        return VK_OEM_MINUS;
    case Qt::Key_Period:
    case Qt::Key_Greater:
        return VK_OEM_PERIOD;
    case Qt::Key_Slash:
    case Qt::Key_Question:
        return VK_OEM_2;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
        return VK_OEM_3;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
        return VK_OEM_4;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
        return VK_OEM_5;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
        return VK_OEM_6;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
        return VK_OEM_7;
    default:
        return 0;
    }
}

// The shifted digits of a US keyboard: Shift+1 is still the key '1'.
UINT ShiftedDigitKeyOf(int qtKey) {
    // The digit characters serve as results because Windows numbers the digit keys by their ASCII
    // codes.
    switch (qtKey) {
    case Qt::Key_Exclam:
        return '1';
    case Qt::Key_At:
        return '2';
    case Qt::Key_NumberSign:
        return '3';
    case Qt::Key_Dollar:
        return '4';
    case Qt::Key_Percent:
        return '5';
    case Qt::Key_AsciiCircum:
        return '6';
    case Qt::Key_Ampersand:
        return '7';
    case Qt::Key_Asterisk:
        return '8';
    case Qt::Key_ParenLeft:
        return '9';
    case Qt::Key_ParenRight:
        return '0';
    default:
        return 0;
    }
}

} // namespace

UINT VirtualKeyOf(int qtKey) {
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) {
        return static_cast<UINT>(qtKey); // the same codes
    }
    // Both sides number the function keys consecutively, so the offset carries over: Key_F5 lies 4
    // above Key_F1 and gives VK_F1 + 4, which is VK_F5. Keys above F12 match nothing further down
    // and end as 0.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) {
        return VK_F1 + static_cast<UINT>(qtKey - Qt::Key_F1);
    }
    // Testing the result as a condition works because 0 is not a valid virtual key.
    if (const UINT vk = PunctuationKeyOf(qtKey)) {
        return vk;
    }
    if (const UINT vk = ShiftedDigitKeyOf(qtKey)) {
        return vk;
    }
    switch (qtKey) {
    case Qt::Key_Backspace:
        return VK_BACK;
    // Qt reports Shift+Tab as Key_Backtab, but it is the same key on the keyboard.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    // Qt tells the main Return key from the keypad's Enter; Windows gives both the same virtual
    // key.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
        return VK_MENU;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    default:
        return 0;
    }
}

} // namespace plat::internal
