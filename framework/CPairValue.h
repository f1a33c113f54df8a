#pragma once

#include "framework/vokRect.h"
#include "framework/vokString.h"

// One entry of a choice list: the text the user sees and the value stored when it is chosen.
class CPairValue : public vokObject {
public:
    CPairValue() = default;
    CPairValue(const CPairValue&) = default;
    CPairValue& operator=(const CPairValue&) = default;
    ~CPairValue() override;

    vokRect rectangle; // where the entry was last drawn
    vokString text;
    vokString value;
    double number { 0.0 };
};
