// Arbitrary bytes as the printers file: load what it holds, save it, load again. A damaged
// count or record fails cleanly; what a save writes loads back unchanged.

#include "FuzzSupport.h"

#include "framework/vokApplication.h"
#include "framework/vokPrinterRecord.h"
#include "framework/vokPrinterRecordManager.h"
#include "platform/MessageBox.h"

#include <vector>

using fuzz_support::check;

namespace {

std::filesystem::path s_file;

bool samePrinters(const std::vector<vokPrinterRecord>& left, const std::vector<vokPrinterRecord>& right)
{
    if (left.size() != right.size())
        return false;
    for (std::size_t i = 0; i < left.size(); ++i) {
        const vokPrinterRecord& a = left[i];
        const vokPrinterRecord& b = right[i];
        if (!(std::u16string_view(a.name.getBuffer()) == b.name.getBuffer()) || a.active != b.active
            || a.receipt != b.receipt || a.type != b.type || !(std::u16string_view(a.port.getBuffer()) == b.port.getBuffer()))
            return false;
    }
    return true;
}

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::filesystem::path root = fuzz_support::makeRoot();
    theApplication.init(u"GASSTATION", u"c:\\fuzz", u"c:\\fuzz\\images");
    s_file = root / "c" / "fuzz" / "vokprinters.dat";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    plat::ScriptedMessageBoxes boxes;
    plat::ScopedMessageBoxDriver guard(boxes);
    fuzz_support::writeFile(s_file, data, size);
    vokPrinterRecordManager manager;
    std::vector<vokPrinterRecord> printers;
    int loaded = manager.loadPrinters(printers);
    check(size >= 4 || (loaded == 0 && printers.empty()), "a file without a count loads nothing");
    check(printers.size() <= size / 1096, "no more printers than whole records");
    if (printers.empty())
        return 0;
    // A saved list loads back as it was saved; names and ports are cut to what a record holds
    // by the first save.
    check(manager.savePrinters(printers) == 1, "a list saves");
    std::vector<vokPrinterRecord> first;
    check(manager.loadPrinters(first) == 1, "a saved list loads");
    check(manager.savePrinters(first) == 1, "a loaded list saves");
    std::vector<vokPrinterRecord> second;
    check(manager.loadPrinters(second) == 1 && samePrinters(first, second), "a saved list loads back unchanged");
    check(boxes.asked().empty(), "no save shows an error");
    return 0;
}
