#pragma once

// One user role as the role setup's list and form exchange it: a row of userroles and the task
// names that userrole_attributes grants it.

#include "framework/vokObject.h"
#include "framework/vokString.h"

#include <vector>

class ROLEINFO : public vokObject {
public:
    ~ROLEINFO() override = default;

    vokString identityroleid; // empty or below 1 for a new role
    vokString rolename;
    std::vector<vokString> tasks; // in list order
};
