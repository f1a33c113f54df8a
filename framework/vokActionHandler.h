#pragma once

class ActionEvent;

// Receives commands: a widget's through its action handler, menu and native control commands
// through the window.
class vokActionHandler {
public:
    virtual void actionPerformed(ActionEvent& event) = 0;

protected:
    virtual ~vokActionHandler() = default;
};
