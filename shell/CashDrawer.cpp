/*
 * Sends the stored device string to the stored port as raw bytes, which kicks the drawer open.
 * openCashDrawer reads both texts and leaves the recordset's scope before it touches the port,
 * then writes what parseCashDrawerString makes of the string. That parser accepts any text, while
 * isByteList is the strict test for a string that is sent exactly as written.
 */
#include "shell/CashDrawer.h"

#include "framework/ScopedRecordset.h"
#include "framework/vokApplication.h"
#include "reports/vokSerialPort.h"

#include <algorithm>

namespace {

constexpr long long kLargestNumber = 2147483647;

}

std::vector<unsigned char> parseCashDrawerString(const vokString& deviceString)
{
    std::vector<unsigned char> bytes;
    long long number = 0;
    bool digits = false;
    // The flag tells a written 0, which is a byte, from an empty run between separators: "7,,0"
    // gives the bytes 7 and 0.
    auto send = [&] {
        if (digits)
            bytes.push_back(static_cast<unsigned char>(number % 256));
        number = 0;
        digits = false;
    };
    for (int i = 0; i < deviceString.length(); ++i) {
        char16_t c = deviceString.charAt(i);
        if (c >= u'0' && c <= u'9') {
            // The cap after each digit keeps a long run of digits from overflowing; a capped
            // number goes out as 255.
            number = std::min(number * 10 + (c - u'0'), kLargestNumber);
            digits = true;
        } else {
            send();
        }
    }
    // The last number has no separator after it to send it.
    send();
    return bytes;
}

// An empty string passes.
bool isByteList(const vokString& deviceString)
{
    int number = 0;
    for (int i = 0; i < deviceString.length(); ++i) {
        char16_t c = deviceString.charAt(i);
        if (c >= u'0' && c <= u'9') {
            number = number * 10 + (c - u'0');
            if (number > 255)
                return false;
        } else if (c == u',' || c == u';' || c == u' ') {
            number = 0;
        } else {
            return false;
        }
    }
    return true;
}

void openCashDrawer()
{
    vokString portNumber;
    vokString deviceString;
    bool found = false;
    // The port type and device type do not take part in the kick.
    if (vokDatabase* database = theApplication.getDatabase()) {
        ScopedRecordset recordset(database);
        if (recordset.created() && recordset.open(u"cashdrawer") && recordset.moveFirst()) {
            portNumber = recordset.field(u"portno");
            deviceString = recordset.field(u"devicestring");
            // An empty device string counts as no setup at all.
            found = deviceString.length() > 0;
        }
    }
    if (!found) {
        vokApplication::showMessage(u"Unable to retrieve Cash Drawer Setup information from the database, please "
                                          u"make sure the cash drawer is already setup.",
            u"Database Error.");
        return;
    }
    vokSerialPort port;
    if (!port.open(portNumber)) {
        vokApplication::showMessage(
            u"Unable to open the specified cash drawer/printer port.", u"Invalid Cash Drawer/Printer port.");
        return;
    }
    // A failed write does not stop the kick.
    for (unsigned char byte : parseCashDrawerString(deviceString))
        port.writeByte(byte);
    port.close();
}
