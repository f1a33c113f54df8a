#pragma once

// Helpers that many screens share: the named counters of table identitykeys, the reserved
// customer number, the loan payment of the loan calculator and the import of pictures.

#include "framework/Status.h"
#include "framework/vokString.h"

class vokDatabase;

// The next number of a counter, taken under a row lock: 1 and the number as decimal text, or 0
// with the out text unchanged (the caller reports the failure). An empty counter starts at 1; one
// whose value is no whole number is damaged and gives no number.
int getNextIdentityKey(vokDatabase* database, const vokString& keyName, vokString& number);

// The number of a new document: the one an earlier save of it drew and then failed (pending),
// else the counter's next, which becomes the pending one, so that retries leave no gap in the
// numbers. Ok, or the database's failure with both texts unchanged when no number could be drawn.
// A save that succeeds clears the pending number.
[[nodiscard]] Status drawDocumentNumber(
    vokDatabase* database, const vokString& keyName, vokString& pendingNumber, vokString& number);

// "99999999", the customer number the customer counter never hands out.
int getReservedCustomerNumber(vokString& number);

// The monthly payment of a loan of the principal at the annual rate in percent over the number
// of payments; also stored in the out argument. A rate of 0 gives the principal shared equally,
// and fewer than one payment gives 0.
double computeLoanPayment(double principal, double annualRatePercent, int payments, double& payment);

// Lets the user pick a picture file and copies it into the images folder as the base name with
// the chosen file's extension, replacing an earlier copy. The copy's path, or "" when nothing was
// copied.
//
// The extension comes from the file name alone, never from a folder of the path, and counts only
// when it is 1 to 5 letters or digits; a name without one is copied under the bare base name.
vokString importPictureFile(const vokString& baseName);
// The copying step of importPictureFile, for a file already chosen (a scanned picture too). An
// earlier copy is replaced only once the new one is whole; when the copy fails it stays.
vokString copyPictureToImages(const vokString& source, const vokString& baseName);
// The extension that a picture is copied with, by the rule above; "" when it has none.
vokString pictureExtension(const vokString& path);
