/*
 * Defines vokFont's defaulted virtual destructor outside the class body.
 */
#include "framework/vokFont.h"

vokFont::~vokFont() = default;
