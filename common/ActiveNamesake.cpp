/*
 * Looks for an active row with the same name by filtering the table and trying to move to a first
 * row; the two overloads differ in matching two name columns or one.
 */
#include "common/ActiveNamesake.h"

#include "framework/ScopedRecordset.h"

bool hasActiveNamesake(vokDatabase* database, const vokString& table, const vokString& firstNameColumn,
    const vokString& lastNameColumn, const vokString& firstName, const vokString& lastName)
{
    ScopedRecordset namesakes(database);
    // The filters must be set before open. The chain stops at the first step that fails, so a
    // failure and an empty result both give false.
    return namesakes.created() && namesakes.addFilter(firstNameColumn, u"=", firstName)
        && namesakes.addFilter(lastNameColumn, u"=", lastName) && namesakes.addFilter(u"isActive", u"<>", u"N")
        && namesakes.open(table) && namesakes.moveFirst();
}

bool hasActiveNamesake(vokDatabase* database, const vokString& table, const vokString& nameColumn, const vokString& name)
{
    ScopedRecordset others(database);
    return others.created() && others.addFilter(nameColumn, u"=", name) && others.addFilter(u"isActive", u"<>", u"N")
        && others.open(table) && others.moveFirst();
}
