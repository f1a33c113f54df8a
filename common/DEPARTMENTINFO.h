#pragma once

// One row of table department.

#include "framework/vokString.h"

class DEPARTMENTINFO : public vokObject {
public:
    DEPARTMENTINFO();
    ~DEPARTMENTINFO() override;

    vokString departmentNumber; // identitydeptno
    vokString name; // deptdescription
    vokString manager; // manager
    vokString location; // location
    vokString remark; // description
    int reportedSeparately { 0 }; // reportedseparately
};
