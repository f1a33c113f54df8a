#pragma once

class MouseEvent;

// Receives clicks in a grid's rows; receivers act when the click count is above 1.
class vokMouseHandler {
public:
    virtual void mouseClicked(MouseEvent& event) = 0;

protected:
    virtual ~vokMouseHandler() = default;
};
