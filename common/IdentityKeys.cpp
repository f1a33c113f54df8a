#include "common/IdentityKeys.h"

#include "common/DatabaseErrorText.h"
#include "framework/FileHelpers.h"
#include "framework/PathSeparator.h"
#include "framework/PlainDecimal.h"
#include "framework/SaveOutcome.h"
#include "framework/ScopedRecordset.h"
#include "framework/vokApplication.h"
#include "framework/vokDatabase.h"
#include "reports/FileTidying.h"
#include "widgets/chooseFiles.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr char16_t kIdentityKeysTable[] = u"identitykeys";
constexpr char16_t kCustomerCounter[] = u"IDENTITYCUSTOMERNO";
constexpr long long kReservedCustomerNumber = 99999999;
constexpr std::size_t kMaxPictureExtension = 5;
// keyvalue is a number column of 15 characters: a longer number would be cut when it is stored.
constexpr long long kLargestCounter = 999'999'999'999'999;

// The number a counter holds: an empty value is a counter that has handed out nothing yet. A
// value that is no whole number is a damaged counter: starting it again from 0 would hand out
// numbers already in use, so it gives none; nor does a counter whose next number its column
// cannot hold.
std::optional<long long> counterValue(const vokString& text)
{
    long long value = 0;
    if (!readPlainWholeNumber(text, { 0, kLargestCounter - 1, 0 }, value))
        return std::nullopt;
    return value;
}

}

int getNextIdentityKey(vokDatabase* database, const vokString& keyName, vokString& number)
{
    // The counter's row stays locked from the read to the write, so that two stations never
    // hand out one number; the lock and the recordset go on every way out. A document that draws
    // its number inside its unit holds the lock until the unit ends, so another station's draw
    // waits a while for it.
    ScopedRecordset recordset(database);
    if (!recordset.addFilter(u"keyname", u"=", keyName) || !recordset.open(kIdentityKeysTable)
        || !recordset.moveFirst() || !recordset.lockCurrentRow())
        return 0;
    vokString stored;
    if (!recordset.getField(u"keyvalue", stored))
        return 0;
    std::optional<long long> value = counterValue(stored);
    if (!value)
        return 0;
    long long next = *value + 1;
    if (keyName.compare(kCustomerCounter) == 0 && next == kReservedCustomerNumber)
        ++next;
    vokString text = vokString::fromUtf8(std::to_string(next));
    Status status;
    if (!(status = recordset.setField(u"keyvalue", text, 0)) || !(status = recordset.update(0))) {
        // A draw whose commit lost its answer may have used the number up, which leaves a gap and
        // nothing more: what the number was drawn for is not saved, so its outcome is known.
        if (saysOutcomeNotKnown(status.text()))
            database->SetLastError(u"The connection to the database server broke while the number was being drawn.");
        return 0;
    }
    number = text;
    return 1;
}

Status drawDocumentNumber(vokDatabase* database, const vokString& keyName, vokString& pendingNumber, vokString& number)
{
    if (pendingNumber.length() == 0 && getNextIdentityKey(database, keyName, pendingNumber) != 1)
        return databaseError(database);
    number = pendingNumber;
    return Status();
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
    const double count = static_cast<double>(payments);
    // The annuity rate * principal / (1 - (1 + rate)^-payments), its denominator taken through
    // log1p and expm1 so that a tiny rate keeps its digits and a huge count cannot overflow.
    const double share = rate > -1.0 ? -std::expm1(-count * std::log1p(rate)) : 1.0 - std::pow(1.0 + rate, -count);
    if (share == 0.0)
        payment = principal / count; // a rate of 0, or one too small to change the power
    else
        payment = principal * (rate / share);
    return payment;
}

vokString pictureExtension(const vokString& path)
{
    std::u16string text(path.getBuffer());
    std::size_t nameStart = text.find_last_of(u"\\/");
    std::u16string name = nameStart == std::u16string::npos ? text : text.substr(nameStart + 1);
    std::size_t dot = name.rfind(u'.');
    if (dot == std::u16string::npos)
        return vokString();
    std::u16string extension = name.substr(dot + 1);
    if (extension.empty() || extension.size() > kMaxPictureExtension)
        return vokString();
    for (char16_t c : extension) {
        bool letterOrDigit = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
        if (!letterOrDigit)
            return vokString();
    }
    return vokString(extension.c_str());
}

vokString copyPictureToImages(const vokString& source, const vokString& baseName)
{
    vokString target = theApplication.getImagesDirectory() + getPathSeparator() + baseName;
    vokString extension = pictureExtension(source);
    if (extension.length() > 0)
        target += vokString(u".") + extension;
    // Creates the folders up to the file name (a name without a "." is taken for a folder).
    createDirectoryPath(theApplication.getImagesDirectory() + getPathSeparator() + vokString(u"x.x"));
    // The copy goes beside the target first and replaces it only once it is whole: a copy that
    // fails leaves the earlier picture as it was.
    vokString staged = target + u".new";
    removeScratchFile(staged);
    if (copyFile(source, staged) != 1 || moveFile(staged, target, 0) != 1) {
        removeScratchFile(staged);
        return vokString();
    }
    return target;
}

vokString importPictureFile(const vokString& baseName)
{
    std::vector<vokString> paths;
    if (chooseFiles(paths, 0, u"JPG", 0, 0, 0, 0) != 1 || paths.empty())
        return vokString();
    return copyPictureToImages(paths.front(), baseName);
}
