/*
 * Adds nothing to the base class beyond an out-of-line constructor and destructor.
 */
#include "framework/vokGraphics.h"

vokGraphics::vokGraphics() = default;

vokGraphics::~vokGraphics() = default;
