#pragma once

// One record layout for every event; the kinds differ by their class, and selection and change
// events add fields. Events live on the sender's stack for the length of the call that delivers
// them; receivers get them by reference and never keep them.

#include "framework/vokString.h"
#include "platform/Win32Types.h"

class Event : public vokObject {
public:
    Event() = default;
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;
    ~Event() override;

    int sourceId { 0 }; // component id, or the command id for commands
    int secondId { -1 }; // the sender's component id where sourceId holds a command id
    int x { 0 }; // client coordinates of the window that received the message
    int y { 0 };
    int screenX { 0 };
    int screenY { 0 };
    vokString text;
    vokString secondText;
    plat::HWND window { nullptr };
    int key { 0 }; // virtual-key code, or the typed character; focus events: VK_TAB when Tab moved it
    int ctrl { 0 };
    int alt { 0 };
    int shift { 0 };
    int leftButton { 0 };
    int rightButton { 0 };
    // 1 for a press, 2 for a double click; focus events from the window procedure carry the
    // window gaining the focus here and the one losing it in wheelDelta.
    int clickCount { 0 };
    int wheelDelta { 0 }; // multiples of 120, positive away from the user
};

class MouseEvent : public Event {
public:
    ~MouseEvent() override;
};

class KeyEvent : public Event {
public:
    ~KeyEvent() override;
};

class FocusEvent : public Event {
public:
    ~FocusEvent() override;
};

class ActionEvent : public Event {
public:
    ~ActionEvent() override;
};

class WindowEvent : public Event {
public:
    ~WindowEvent() override;
};

class SelectionEvent : public Event {
public:
    ~SelectionEvent() override;

    int index { 0 }; // grids: the newly selected row
    int secondIndex { 0 }; // meaning set by the sending widget
    vokString oldText;
    vokString newText;
};

// Sent when a field loses the focus: the text it had when it gained the focus, and its text now.
class ChangeEvent : public Event {
public:
    ~ChangeEvent() override;

    vokString oldText;
    vokString newText;
};
