#pragma once

// One row of table states: the state code and name, with the code of the stored row being
// edited (empty for a new state).

#include "framework/vokString.h"

class STATEINFO : public vokObject {
public:
    STATEINFO();
    ~STATEINFO() override;

    vokString storedKey;
    vokString abbreviation;
    vokString statename;
};
