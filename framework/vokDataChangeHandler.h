#pragma once

class ChangeEvent;

class vokDataChangeHandler {
public:
    virtual void dataChanged(ChangeEvent& event) = 0;

protected:
    virtual ~vokDataChangeHandler() = default;
};
