// Printers on CUPS and cairo PDF documents. A document is built in memory; its file, for the
// file printer or for the CUPS queue, is written through the file seam.
#include "platform/Print.h"

#include "platform/Environment.h"
#include "platform/FileDriver.h"
#include "platform/GdiInternal.h"
#include "platform/Unicode.h"

#include <cairo-pdf.h>
#include <cups/cups.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace plat {

namespace {

// Letter paper, and the unprintable edge a printer reports, at kPrinterDpi.
constexpr int kLetterWidth = 2550;
// Letter is 8.5 by 11 inches, so 2550 by 3300 dots means 300 per inch; the pair has to change
// together with kPrinterDpi.
constexpr int kLetterHeight = 3300;
constexpr int kPhysicalOffset = 50;
constexpr int kHundredthsMmPerInch = 2540;
constexpr std::uint32_t kFolderPermissions = 0700;
constexpr std::uint32_t kPrintoutPermissions = 0644;
constexpr std::uint32_t kSpoolPermissions = 0600;
// Names tried before a printout or a spool file gives up.
constexpr int kNameAttempts = 1000;

// Owns the array that CUPS allocates. Copying is deleted because two owners would free it twice,
// and a pointer taken into destinations is good only while this object lives.
struct CupsDestinations {
    CupsDestinations() { count = cupsGetDests2(CUPS_HTTP_DEFAULT, &destinations); }
    ~CupsDestinations() { cupsFreeDests(count, destinations); }
    CupsDestinations(const CupsDestinations&) = delete;
    CupsDestinations& operator=(const CupsDestinations&) = delete;

    cups_dest_t* destinations { nullptr };
    int count { 0 };
};

std::string narrow(LPCWSTR text)
{
    if (!text)
        return {};
    return utf8FromWide(text, static_cast<int>(std::char_traits<char16_t>::length(text)));
}

std::filesystem::path printFolder()
{
    // A variable set to nothing counts as unset. With no root folder either, the result is an
    // empty path, which writeToFolder turns into a failure.
    if (auto folder = environment().variable("VOKGAS_PRINT_DIR"); folder && !folder->empty())
        return *folder;
    std::filesystem::path root = rootFolder();
    return root.empty() ? root : root / "printouts";
}

// The cairo stream callback: closure is the address of the job's pdf vector, so that vector must
// outlive the surface that writes to it.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    auto* bytes = static_cast<std::vector<unsigned char>*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// Members are destroyed in reverse order, so document goes before pdf. Keep that order: cairo can
// still push bytes through appendBytes while a surface is being destroyed.
struct PrinterJob final : DeviceExtension {
    std::string printer; // UTF-8
    bool toFile { false };
    std::string documentName;
    std::vector<unsigned char> pdf;
    CairoSurfacePtr document;
    bool pageOpen { false };
    int pagesEnded { 0 };
    std::filesystem::path written; // the file printer's last printout
};

PrinterJob* jobOf(HDC dc)
{
    // The kind check is what makes the static_cast below valid; callers treat null as "not a
    // printer" and return their failure value.
    if (!dc || dc->kind != DeviceKind::Printer)
        return nullptr;
    return static_cast<PrinterJob*>(dc->extension.get());
}

// A device without a document still measures text; what it draws goes nowhere.
void detachDocument(HDC dc)
{
    CairoSurfacePtr idle(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1));
    setDeviceSurface(dc, idle.get());
}

// The paper of a CUPS queue from its "media" option; Letter when it names none we know.
void paperOf(const cups_dest_t& destination, int& width, int& height)
{
    // Set first, so that every early return below leaves a usable Letter size.
    width = kLetterWidth;
    height = kLetterHeight;
    const char* media = cupsGetOption("media", destination.num_options, destination.options);
    if (!media)
        return;
    // The self-describing PWG name, such as iso_a4_210x297mm, is tried before the older short
    // form, such as A4.
    pwg_media_t* paper = pwgMediaForPWG(media);
    if (!paper)
        paper = pwgMediaForLegacy(media);
    if (!paper || paper->width <= 0 || paper->length <= 0)
        return;
    // CUPS gives sizes in hundredths of a millimetre. A4 is 21000 by 29700, which at 300 dots per
    // inch becomes 21000 * 300 / 2540 = 2480 and 29700 * 300 / 2540 = 3508, since MulDiv rounds to
    // nearest.
    width = MulDiv(paper->width, kPrinterDpi, kHundredthsMmPerInch);
    height = MulDiv(paper->length, kPrinterDpi, kHundredthsMmPerInch);
}

// Gives "name" or "name/instance". The printer list and the lookup in CreateDCW both build names
// here, so a listed name matches when it is opened.
std::string queueName(const cups_dest_t& destination)
{
    std::string name = destination.name ? destination.name : "";
    if (destination.instance)
        name += std::string("/") + destination.instance;
    return name;
}

// The document's name made safe as a file name: anything that could leave the folder is replaced.
std::string fileBaseName(const std::string& documentName)
{
    // Works byte by byte, so a UTF-8 letter of two bytes becomes two underscores. "../a/b" turns
    // into ".._a_b" and, with its leading dots dropped below, "_a_b".
    std::string base;
    for (char c : documentName) {
        bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'
            || c == '_' || c == ' ' || c == '.';
        base += safe ? c : '_';
    }
    while (!base.empty() && base.front() == '.')
        base.erase(base.begin());
    return base.empty() ? std::string("document") : base;
}

bool pathExists(const std::filesystem::path& path)
{
    // Any status error reads as "not there". That is enough for writeToFolder, whose rename
    // refuses a taken name anyway.
    FileStatus status;
    return fileDriver().status(path, status) == 0;
}

// Every folder of the path that is missing, made for the user only.
bool makeFolders(const std::filesystem::path& folder)
{
    std::filesystem::path prefix;
    for (const auto& part : folder) {
        // The prefix grows one part at a time: "/a/b" is checked as "/", then "/a", then "/a/b",
        // so a parent exists before its child is made.
        prefix /= part;
        FileStatus status;
        if (fileDriver().status(prefix, status) == 0) {
            if (!status.isDirectory)
                return false;
            continue;
        }
        int made = fileDriver().makeDirectory(prefix, kFolderPermissions);
        // -EEXIST is accepted because another process may have made the folder since the status
        // call.
        if (made != 0 && made != -EEXIST)
            return false;
    }
    return true;
}

// Writes the bytes into the file, created or emptied, and has them on the disk: 0, or the
// driver's negative result (-EIO for a short write). A file left incomplete is removed.
int writeWhole(const std::filesystem::path& path, FileCreation creation, std::uint32_t permissions,
    const std::vector<unsigned char>& bytes)
{
    FileDriver& driver = fileDriver();
    FileOpenRequest request;
    request.access = FileAccess::Write;
    request.creation = creation;
    request.permissions = permissions;
    OpenedFile opened;
    // Returns without removing anything: with CreateNew, a failed open can mean that the name
    // belongs to someone else's file.
    if (int result = driver.open(path, request, opened); result != 0)
        return result;
    // OpenOrCreate may open a leftover longer than the new bytes, whose tail would otherwise stay
    // after them.
    int result = driver.truncate(opened.descriptor, 0);
    if (result == 0) {
        std::int64_t written = driver.write(opened.descriptor, bytes.data(), bytes.size());
        if (written < 0)
            result = static_cast<int>(written);
        else if (written != static_cast<std::int64_t>(bytes.size()))
            result = -EIO;
    }
    // Syncing before the caller renames the file keeps a printout's final name from appearing
    // ahead of its contents on the disk.
    if (result == 0)
        result = driver.sync(opened.descriptor);
    // The close runs whatever happened before, but its error counts only when there is no earlier
    // one to report.
    if (int closed = driver.close(opened.descriptor); result == 0)
        result = closed;
    if (result != 0)
        driver.remove(path);
    return result;
}

// Rule: a printout shows under its name whole or not at all. It is written as "<name>.part"
// and renamed without replacing anything; a name taken meanwhile sends it to the next one.
bool writeToFolder(PrinterJob& job)
{
    std::filesystem::path folder = printFolder();
    if (folder.empty() || !makeFolders(folder))
        return false;
    std::string base = fileBaseName(job.documentName);
    for (int n = 1; n <= kNameAttempts; ++n) {
        // The first try is "report.pdf", the next "report-2.pdf", then "report-3.pdf".
        std::filesystem::path target = folder / (n == 1 ? base + ".pdf" : base + "-" + std::to_string(n) + ".pdf");
        if (pathExists(target))
            continue;
        std::filesystem::path partial = target;
        partial += ".part";
        if (writeWhole(partial, FileCreation::OpenOrCreate, kPrintoutPermissions, job.pdf) != 0)
            return false;
        // The pathExists test above only saves a needless write; this rename is what decides who
        // gets the name. Only -EEXIST moves on to the next number, any other error ends the
        // attempt.
        int renamed = fileDriver().rename(partial, target, RenameMode::FailIfExists);
        if (renamed == 0) {
            job.written = target;
            return true;
        }
        fileDriver().remove(partial);
        if (renamed != -EEXIST)
            return false;
    }
    return false;
}

// CUPS reads the document from a file of the user's own, removed once the job is queued.
bool sendToQueue(const PrinterJob& job)
{
    // The process id keeps names apart between processes, the atomic counter between threads and
    // successive jobs of this one.
    static std::atomic<unsigned> s_spoolNumber { 0 };
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    if (error)
        return false;
    std::filesystem::path spool;
    // Starting from -EEXIST lets the loop run its first pass; afterwards only that same result
    // asks for another name.
    int written = -EEXIST;
    // A new file only: a name someone else holds is passed over, never written into.
    for (int attempt = 0; attempt < kNameAttempts && written == -EEXIST; ++attempt) {
        spool = folder / ("vokgas-print-" + std::to_string(::getpid()) + "-" + std::to_string(++s_spoolNumber) + ".pdf");
        written = writeWhole(spool, FileCreation::CreateNew, kSpoolPermissions, job.pdf);
    }
    if (written != 0)
        return false;
    // The return value is the job id, or 0 on failure. The spool file is removed in both cases.
    int id = cupsPrintFile2(CUPS_HTTP_DEFAULT, job.printer.c_str(), spool.c_str(), job.documentName.c_str(), 0, nullptr);
    fileDriver().remove(spool);
    return id > 0;
}

// Scripted answers are used up in order before the handler is asked. An entry without a value
// stands for a cancelled dialog.
struct DialogState {
    std::deque<std::optional<std::u16string>> script;
    PrintDialogHandler handler;
    int shown { 0 };
};

DialogState& dialogState()
{
    static DialogState s_state;
    return s_state;
}

}

void resetPrintServer()
{
    cupsSetServer(nullptr);
}

std::vector<std::u16string> printerNames()
{
    std::vector<std::u16string> names;
    CupsDestinations cups;
    for (int i = 0; i < cups.count; ++i)
        names.push_back(fromUtf8Lossy(queueName(cups.destinations[i])));
    // The file printer is added last and unconditionally, so the list is never empty even when
    // CUPS reports no queues.
    names.emplace_back(kFilePrinterName);
    return names;
}

BOOL EnumPrintersW(DWORD flags, LPWSTR name, DWORD level, BYTE* buffer, DWORD bufferSize, DWORD* needed,
    DWORD* returned)
{
    if (!needed || !returned || level != 2 || !(flags & PRINTER_ENUM_LOCAL))
        return FALSE;
    *returned = 0;
    std::vector<std::u16string> names = printerNames();
    // The buffer holds the records first, then the terminated names. Two printers with names of 3
    // and 5 characters need two records plus (4 + 6) * 2 = 20 bytes.
    std::size_t size = names.size() * sizeof(PRINTER_INFO_2W);
    for (const auto& printer : names)
        size += (printer.size() + 1) * sizeof(char16_t);
    if (size > 0xFFFFFFFFu)
        return FALSE;
    *needed = static_cast<DWORD>(size);
    // By now needed is filled in and returned is 0, so a caller can ask with no buffer, allocate
    // that size and call again. The list is rebuilt on each call, so the size can differ the
    // second time.
    if (!buffer || bufferSize < size)
        return FALSE;
    auto* records = reinterpret_cast<PRINTER_INFO_2W*>(buffer);
    auto* text = reinterpret_cast<char16_t*>(buffer + names.size() * sizeof(PRINTER_INFO_2W));
    for (std::size_t i = 0; i < names.size(); ++i) {
        records[i] = PRINTER_INFO_2W {};
        // The name points into the caller's own buffer and lasts only as long as that buffer does.
        records[i].pPrinterName = text;
        std::memcpy(text, names[i].c_str(), (names[i].size() + 1) * sizeof(char16_t));
        text += names[i].size() + 1;
    }
    *returned = static_cast<DWORD>(names.size());
    return TRUE;
}

HDC CreateDCW(LPCWSTR driver, LPCWSTR device, LPCWSTR output, const void* initData)
{
    if (!device || !*device)
        return nullptr;
    auto job = std::make_unique<PrinterJob>();
    job->printer = narrow(device);
    int width = kLetterWidth;
    int height = kLetterHeight;
    if (std::u16string_view(device) == kFilePrinterName) {
        job->toFile = true;
    } else {
        // The destination found below points into this object, so the paper size must be read
        // before the block ends.
        CupsDestinations cups;
        cups_dest_t* destination = nullptr;
        for (int i = 0; i < cups.count && !destination; ++i) {
            if (queueName(cups.destinations[i]) == job->printer)
                destination = &cups.destinations[i];
        }
        if (!destination)
            return nullptr;
        paperOf(*destination, width, height);
    }
    HDC dc = createPrinterDC(kPrinterDpi, std::move(job));
    dc->pageWidth = width;
    dc->pageHeight = height;
    dc->offsetX = kPhysicalOffset;
    dc->offsetY = kPhysicalOffset;
    // Lets callers measure text on the device before StartDocW gives it a document.
    detachDocument(dc);
    return dc;
}

int StartDocW(HDC dc, const DOCINFOW* info)
{
    PrinterJob* job = jobOf(dc);
    // One document at a time: a second start fails until EndDoc or AbortDoc has released the
    // first.
    if (!job || job->document)
        return 0;
    job->documentName = info && info->lpszDocName ? narrow(info->lpszDocName) : std::string("document");
    job->pdf.clear();
    job->pagesEnded = 0;
    job->pageOpen = false;
    job->written.clear();
    // PDF sizes are in points, 72 to the inch: a Letter page of 2550 by 3300 dots at 300 per inch
    // becomes 612 by 792.
    double points = 72.0 / kPrinterDpi;
    job->document.reset(
        cairo_pdf_surface_create_for_stream(appendBytes, &job->pdf, dc->pageWidth * points, dc->pageHeight * points));
    // On failure cairo returns a surface in an error state, not null, so the status has to be
    // asked for.
    if (cairo_surface_status(job->document.get()) != CAIRO_STATUS_SUCCESS) {
        job->document.reset();
        return 0;
    }
    cairo_pdf_surface_set_metadata(job->document.get(), CAIRO_PDF_METADATA_TITLE, job->documentName.c_str());
    setDeviceSurface(dc, job->document.get());
    return 1;
}

int StartPage(HDC dc)
{
    PrinterJob* job = jobOf(dc);
    if (!job || !job->document || job->pageOpen)
        return 0;
    job->pageOpen = true;
    return 1;
}

int EndPage(HDC dc)
{
    PrinterJob* job = jobOf(dc);
    if (!job || !job->document || !job->pageOpen)
        return 0;
    // Emits the page drawn so far and leaves a blank one. StartPage makes no cairo call; it only
    // records that a page is open.
    cairo_show_page(dc->cairo.get());
    job->pageOpen = false;
    ++job->pagesEnded;
    return 1;
}

int EndDoc(HDC dc)
{
    PrinterJob* job = jobOf(dc);
    if (!job || !job->document)
        return 0;
    if (job->pageOpen)
        EndPage(dc);
    // The device must leave the document before it is finished, since a finished surface accepts
    // no more drawing.
    detachDocument(dc);
    // Finishing writes the remaining PDF bytes into job->pdf, so it has to come before the
    // delivery below, and the status is read after it to catch late errors.
    cairo_surface_finish(job->document.get());
    bool finished = cairo_surface_status(job->document.get()) == CAIRO_STATUS_SUCCESS;
    job->document.reset();
    // A document without a single ended page is not delivered, yet still counts as success.
    bool sent = true;
    if (finished && job->pagesEnded > 0)
        sent = job->toFile ? writeToFolder(*job) : sendToQueue(*job);
    job->pdf.clear();
    return finished && sent ? 1 : 0;
}

int AbortDoc(HDC dc)
{
    PrinterJob* job = jobOf(dc);
    if (!job || !job->document)
        return 0;
    detachDocument(dc);
    // Released before pdf is cleared, because destroying the surface may append bytes that would
    // otherwise be left behind.
    job->document.reset();
    job->pdf.clear();
    job->pageOpen = false;
    return 1;
}

std::u16string printoutFile(HDC dc)
{
    // The path stays available after EndDoc and is emptied by the next StartDocW; a job sent to a
    // queue never sets it.
    PrinterJob* job = jobOf(dc);
    if (!job || job->written.empty())
        return {};
    return fromUtf8Lossy(job->written.string());
}

BOOL PrintDlgW(PRINTDLGW* dialog)
{
    if (!dialog)
        return FALSE;
    DialogState& state = dialogState();
    // Counted before an answer is sought, so cancelled dialogs count too.
    ++state.shown;
    std::optional<std::u16string> answer;
    if (!state.script.empty()) {
        answer = std::move(state.script.front());
        state.script.pop_front();
    } else if (state.handler) {
        answer = state.handler(dialog->hwndOwner, printerNames());
    }
    // No answer means cancelled, which is also the outcome when there is neither a script entry
    // nor a handler.
    if (!answer)
        return FALSE;
    // Without this flag the chosen name is not looked up and the call just succeeds. With it, a
    // name that CreateDCW cannot open makes the dialog fail.
    if (dialog->Flags & PD_RETURNDC) {
        dialog->hDC = CreateDCW(nullptr, answer->c_str(), nullptr, nullptr);
        if (!dialog->hDC)
            return FALSE;
    }
    return TRUE;
}

PrintDialogHandler setPrintDialogHandler(PrintDialogHandler handler)
{
    // The old handler is handed back so that a caller can put it in place again later.
    PrintDialogHandler previous = std::move(dialogState().handler);
    dialogState().handler = std::move(handler);
    return previous;
}

void scriptPrintDialogAnswer(std::optional<std::u16string> printer)
{
    dialogState().script.push_back(std::move(printer));
}

void clearPrintDialogScript()
{
    // Drops only the answers still waiting; the handler and the count of dialogs shown stay as
    // they are.
    dialogState().script.clear();
}

int printDialogShowCount()
{
    return dialogState().shown;
}

}
