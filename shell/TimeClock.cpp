#include "shell/TimeClock.h"

#include "framework/ScopedRecordset.h"

PunchWrite writePunch(vokDatabase& database, const vokString& employeeNumber, const vokString& punchedIn,
    const vokString& date, const vokString& time, vokString& error)
{
    ScopedRecordset recordset(database);
    Status status;
    if (!(status = recordset.created())
        || !(status = recordset.addFilter(u"identityemployeeno", u"=", employeeNumber, ScopedRecordset::Compare::AsNumber))
        || !(status = recordset.addFilter(u"isActive", u"<>", u"N")) || !(status = recordset.open(u"employee"))) {
        error = status.text();
        return PunchWrite::DatabaseError;
    }
    if (employeeNumber.length() == 0 || !recordset.moveFirst())
        return PunchWrite::NoEmployee;
    if (!(status = recordset.setField(u"punchedin", punchedIn))
        || !(status = recordset.setField(u"punchedinTime", time))
        || !(status = recordset.setField(u"punchedinDate", date))) {
        error = status.text();
        return PunchWrite::SetFieldFailed;
    }
    if (!(status = recordset.update())) {
        error = status.text();
        return PunchWrite::UpdateFailed;
    }
    return PunchWrite::Recorded;
}
