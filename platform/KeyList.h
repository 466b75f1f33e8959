#pragma once

// The eight hardware keys, the desktop's ninth that asks for a hint, undo
// and redo (Ctrl+Z, Ctrl+Y) of the level editor, and the next and previous
// block (Tab and Shift+Tab, the controller's shoulder buttons). keyDown and
// keyUp receive a virtual key code; the key list says which code each key
// sends, in the order up, down, left, right, A, B, C, start, hint, undo,
// redo, next block, previous block. The cursor keys use the desktop's arrow
// codes.
enum VirtualKey : int {
    VirtualKeyLeft = 0x25,
    VirtualKeyUp = 0x26,
    VirtualKeyRight = 0x27,
    VirtualKeyDown = 0x28,
    VirtualKeyA = 0xc1,
    VirtualKeyB = 0xc2,
    VirtualKeyC = 0xc3,
    VirtualKeyStart = 0xc4,
    VirtualKeyHint = 0xc5,
    VirtualKeyUndo = 0xc6,
    VirtualKeyRedo = 0xc7,
    VirtualKeyNextBlock = 0xc8,
    VirtualKeyPreviousBlock = 0xc9,
};

struct KeyList {
    int up { VirtualKeyUp };
    int down { VirtualKeyDown };
    int left { VirtualKeyLeft };
    int right { VirtualKeyRight };
    int a { VirtualKeyA };
    int b { VirtualKeyB };
    int c { VirtualKeyC };
    int start { VirtualKeyStart };
    int hint { VirtualKeyHint };
    int undo { VirtualKeyUndo };
    int redo { VirtualKeyRedo };
    int nextBlock { VirtualKeyNextBlock };
    int previousBlock { VirtualKeyPreviousBlock };

    static constexpr int keyCount = 13;

    // The code of key `index` (0 up, 1 down, 2 left, 3 right, 4 A, 5 B, 6 C,
    // 7 start, 8 hint, 9 undo, 10 redo, 11 next block, 12 previous block);
    // 0 for an index outside 0..12.
    constexpr int code(int index) const
    {
        switch (index) {
        case 0: return up;
        case 1: return down;
        case 2: return left;
        case 3: return right;
        case 4: return a;
        case 5: return b;
        case 6: return c;
        case 7: return start;
        case 8: return hint;
        case 9: return undo;
        case 10: return redo;
        case 11: return nextBlock;
        case 12: return previousBlock;
        default: return 0;
        }
    }
};
