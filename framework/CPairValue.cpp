#include "framework/CPairValue.h"

CPairValue::~CPairValue() = default;
