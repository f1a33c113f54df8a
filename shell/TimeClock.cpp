#include "shell/TimeClock.h"

#include "framework/ScopedRecordset.h"

PunchWrite writePunch(vokDatabase& database, const vokString& employeeNumber, const vokString& punchedIn,
    const vokString& date, const vokString& time, vokString& error)
{
    ScopedRecordset recordset(database);
    if (!recordset.created() || !recordset.addFilter(u"identityemployeeno", u"=", employeeNumber, ScopedRecordset::Compare::AsNumber)
        || !recordset.addFilter(u"isActive", u"<>", u"N") || !recordset.open(u"employee")) {
        error = recordset.lastErrorText();
        return PunchWrite::DatabaseError;
    }
    if (employeeNumber.length() == 0 || !recordset.moveFirst())
        return PunchWrite::NoEmployee;
    if (!recordset.setField(u"punchedin", punchedIn) || !recordset.setField(u"punchedinTime", time)
        || !recordset.setField(u"punchedinDate", date)) {
        error = recordset.lastErrorText();
        return PunchWrite::SetFieldFailed;
    }
    if (!recordset.update()) {
        error = recordset.lastErrorText();
        return PunchWrite::UpdateFailed;
    }
    return PunchWrite::Recorded;
}
