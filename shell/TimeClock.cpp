/*
 * Records a punch by filtering the employee table to one active employee, taking the first match,
 * setting three fields and updating the row.
 */
#include "shell/TimeClock.h"

#include "framework/ScopedRecordset.h"

Status writePunch(vokDatabase& database, const vokString& employeeNumber, const vokString& punchedIn,
    const vokString& date, const vokString& time, PunchWrite& outcome)
{
    ScopedRecordset recordset(database);
    Status status;
    // Before each step outcome already holds what that step's failure would mean, so an early
    // return needs no further assignment.
    outcome = PunchWrite::DatabaseError;
    if (!(status = recordset.created())
        || !(status = recordset.addFilter(u"identityemployeeno", u"=", employeeNumber, ScopedRecordset::Compare::AsNumber))
        || !(status = recordset.addFilter(u"isActive", u"<>", u"N")) || !(status = recordset.open(u"employee")))
        return status;
    // An empty number counts as no employee whatever the filter matched; the returned Status stays
    // good.
    if (employeeNumber.length() == 0 || !recordset.moveFirst()) {
        outcome = PunchWrite::NoEmployee;
        return Status();
    }
    outcome = PunchWrite::SetFieldFailed;
    if (!(status = recordset.setField(u"punchedin", punchedIn))
        || !(status = recordset.setField(u"punchedinTime", time))
        || !(status = recordset.setField(u"punchedinDate", date)))
        return status;
    outcome = PunchWrite::UpdateFailed;
    if (!(status = recordset.update()))
        return status;
    outcome = PunchWrite::Recorded;
    return Status();
}
