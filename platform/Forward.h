#pragma once

#include "platform/Win32Types.h"
