/*
 * Holds two integer coordinates, zero by default; the inherited equals compares identity, not x
 * and y.
 */
#pragma once

#include "framework/vokObject.h"

class vokPoint : public vokObject {
public:
    vokPoint() = default;
    vokPoint(int xValue, int yValue);
    vokPoint(const vokPoint&) = default;
    vokPoint& operator=(const vokPoint&) = default;
    ~vokPoint() override;

    int x { 0 };
    int y { 0 };
};
