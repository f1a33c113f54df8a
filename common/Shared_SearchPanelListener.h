#pragma once

#include "framework/vokString.h"

// What the filter bar of a search dialog tells its owner.
class Shared_SearchPanelListener {
public:
    // The user asked to list the rows whose column compares with the value by the operator.
    virtual void onFind(vokString columnName, vokString comparisonOperator, vokString value) = 0;
    // The user asked to list every row again.
    virtual void onShowAll() = 0;

protected:
    ~Shared_SearchPanelListener() = default;
};
