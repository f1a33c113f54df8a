#pragma once

// Rows of the login tables for the tests of the shell and the common services: employees,
// the ADMIN row, roles with their rights, and reads of single fields.

#include "framework/vokString.h"

#include <string>
#include <utility>
#include <vector>

class vokDatabase;

struct TestEmployee {
    TestEmployee(std::string number, std::string userName, std::string legacyPassword, std::string isActive = "Y",
        std::string roleId = {}, std::string punchedIn = {})
        : number(std::move(number))
        , userName(std::move(userName))
        , legacyPassword(std::move(legacyPassword))
        , isActive(std::move(isActive))
        , roleId(std::move(roleId))
        , punchedIn(std::move(punchedIn))
    {
    }

    std::string number;
    std::string userName;
    // Stored as an older scrambled password when set.
    std::string legacyPassword;
    std::string isActive;
    std::string roleId;
    std::string punchedIn;
};

bool addEmployee(vokDatabase& database, const TestEmployee& employee);
// The first row of adminlogin, with an older scrambled password.
bool addLegacyAdmin(vokDatabase& database, const std::string& password);
// A role with its rights, as the role setup stores it.
bool addRole(vokDatabase& database, const std::string& roleId, const std::string& name,
    const std::vector<std::string>& tasks);

// The column of the first row where filterColumn equals value (as a number when asNumber);
// "(none)" when there is no such row; "(unreadable)" when the column cannot be read.
std::string fieldOf(vokDatabase& database, const char16_t* table, const char16_t* filterColumn,
    const std::string& value, const char16_t* column, int asNumber = 0);
// The same for the first row of the table.
std::string firstRowField(vokDatabase& database, const char16_t* table, const char16_t* column);
// The rows where filterColumn equals value; -1 when the table cannot be read.
int countRows(vokDatabase& database, const char16_t* table, const char16_t* filterColumn, const std::string& value,
    int asNumber = 0);
// The column of every row where filterColumn equals value, in row order.
std::vector<std::string> columnOf(vokDatabase& database, const char16_t* table, const char16_t* filterColumn,
    const std::string& value, const char16_t* column, int asNumber = 0);
