/*
 * Gives the account record its out-of-line destructor, with default behaviour.
 */
#include "bank/BANKPROFILE.h"

BANKPROFILE::~BANKPROFILE() = default;
