#pragma once

#include "framework/vokString.h"

// An entry of one of the payroll screens' choices: the text shown and the number it stands for.
struct PayrollChoice {
    vokString text;
    vokString number;
};
