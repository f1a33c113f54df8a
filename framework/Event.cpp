#include "framework/Event.h"

Event::~Event() = default;
MouseEvent::~MouseEvent() = default;
KeyEvent::~KeyEvent() = default;
FocusEvent::~FocusEvent() = default;
ActionEvent::~ActionEvent() = default;
WindowEvent::~WindowEvent() = default;
SelectionEvent::~SelectionEvent() = default;
ChangeEvent::~ChangeEvent() = default;
