#pragma once

// The application's database object: the SQL back end of the dialect when sqlDatabase is set,
// else the file engine. Installed into the application object at start-up.

#include "framework/vokDatabase.h"

#include <memory>

std::unique_ptr<vokDatabase> createBackend(int sqlDatabase, const vokString& sqlDialect);
