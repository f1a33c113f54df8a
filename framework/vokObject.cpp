/*
 * Compares addresses: two objects with equal contents still differ, and null equals none.
 */
#include "framework/vokObject.h"

vokObject::~vokObject() = default;

vokObject* vokObject::self()
{
    return this;
}

bool vokObject::equals(const vokObject* other) const
{
    return other == this;
}

bool vokObject::isSameObject(const vokObject* other) const
{
    return other == this;
}
