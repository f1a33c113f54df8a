#include "common/IdentityKeys.h"

#include "framework/FileHelpers.h"
#include "framework/PathSeparator.h"
#include "framework/vokApplication.h"
#include "framework/vokDatabase.h"
#include "widgets/chooseFiles.h"

#include <charconv>
#include <string>
#include <vector>

namespace {

constexpr char16_t kIdentityKeysTable[] = u"identitykeys";
constexpr char16_t kCustomerCounter[] = u"IDENTITYCUSTOMERNO";
constexpr long long kReservedCustomerNumber = 99999999;

// An empty or non-numeric value counts as 0.
long long counterValue(const vokString& text)
{
    std::string digits = text.toUtf8();
    long long value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size())
        return 0;
    return value;
}

// A recordset that unlocks its row and closes on every way out.
class CounterRecordset {
public:
    explicit CounterRecordset(vokDatabase& database)
        : m_database(database)
        , m_created(database.CreateRecordset(&m_id) == 1)
    {
    }
    ~CounterRecordset()
    {
        if (m_locked)
            (void)m_database.RecordsetUnlockCurrentRecord(m_id);
        if (m_created)
            (void)m_database.RecordsetClose(m_id);
    }
    CounterRecordset(const CounterRecordset&) = delete;
    CounterRecordset& operator=(const CounterRecordset&) = delete;

    bool created() const { return m_created; }
    bool openAndLock(const vokString& keyName)
    {
        if (m_database.RecordsetAddFilterColumn(m_id, u"keyname", u"=", keyName, 0, 0) != 1)
            return false;
        if (m_database.RecordsetOpen(m_id, kIdentityKeysTable) != 1 || m_database.RecordsetMoveFirst(m_id) != 1)
            return false;
        m_locked = m_database.RecordsetLockCurrentRecord(m_id) == 1;
        return m_locked;
    }
    bool read(vokString& value) { return m_database.RecordsetGetFieldValue(m_id, u"keyvalue", &value) == 1; }
    bool write(const vokString& value)
    {
        return m_database.RecordsetSetFieldValue(m_id, u"keyvalue", value, 0) == 1
            && m_database.RecordsetUpdate(m_id, 0) == 1;
    }

private:
    vokDatabase& m_database;
    int m_id { 0 };
    bool m_created { false };
    bool m_locked { false };
};

}

int getNextIdentityKey(vokDatabase* database, const vokString& keyName, vokString& number)
{
    if (!database)
        return 0;
    CounterRecordset recordset(*database);
    if (!recordset.created() || !recordset.openAndLock(keyName))
        return 0;
    vokString stored;
    if (!recordset.read(stored))
        return 0;
    long long next = counterValue(stored) + 1;
    if (keyName.compare(kCustomerCounter) == 0 && next == kReservedCustomerNumber)
        ++next;
    vokString text = vokString::fromUtf8(std::to_string(next));
    if (!recordset.write(text))
        return 0;
    number = text;
    return 1;
}

int getReservedCustomerNumber(vokString& number)
{
    number = vokString::fromUtf8(std::to_string(kReservedCustomerNumber));
    return 1;
}

double computeLoanPayment(double principal, double annualRatePercent, int payments, double& payment)
{
    if (payments < 1) {
        payment = 0.0;
        return payment;
    }
    const double rate = annualRatePercent / 100.0 / 12.0;
    double factor = 1.0;
    for (int month = 0; month < payments; ++month)
        factor *= (1.0 + rate);
    if (factor == 1.0)
        payment = principal / payments;
    else
        payment = rate * (principal * factor) / (factor - 1.0);
    return payment;
}

vokString copyPictureToImages(const vokString& source, const vokString& baseName)
{
    vokString target = theApplication.getImagesDirectory() + getPathSeparator() + baseName + vokString(u".")
        + getFileExtension(source);
    // Creates the folders up to the file name, which always holds the ".".
    (void)createDirectoryPath(target);
    (void)deleteFile(target);
    if (copyFile(source, target) != 1)
        return vokString();
    return target;
}

vokString importPictureFile(const vokString& baseName)
{
    std::vector<vokString> paths;
    if (chooseFiles(paths, 0, u"JPG", 0, 0, 0, 0) != 1 || paths.empty())
        return vokString();
    return copyPictureToImages(paths.front(), baseName);
}
