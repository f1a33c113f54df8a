/*
 * Defines the record's defaulted constructor and destructor outside its header.
 */
#include "common/STATEINFO.h"

STATEINFO::STATEINFO() = default;

STATEINFO::~STATEINFO() = default;
