#pragma once

#include "framework/vokObject.h"

// Receives the ticks of a timer started through the application's timer manager.
class vokTimerHandler : public vokObject {
public:
    ~vokTimerHandler() override = default;
    virtual void onTimer(unsigned int timerId) = 0;
};
