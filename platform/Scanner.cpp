#include "platform/Scanner.h"

#include "platform/Gdi.h"
#include "platform/Unicode.h"
#include "platform/User.h"

#include <sane/sane.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace plat {

struct NativeModule {
    int token { 0 };
};

namespace {

constexpr char16_t kSystemFolder[] = u"C:\\Windows";
constexpr char16_t kManagerPath[] = u"C:\\Windows\\TWAIN_32.DLL";
// Posted to the parent window when a source is enabled: the event the source answers.
constexpr UINT kSourceEventMessage = WM_USER + 0x7A1;
// A picture larger than this is refused rather than held in memory.
constexpr std::uint64_t kMaxImageBytes = 512u * 1024 * 1024;

NativeModule g_manager;

enum class SourceEvent { none,
    transferReady,
    closeRequest };

// The conversation with the scanner access library.
struct Session {
    bool managerOpen { false };
    std::string defaultSource;
    // The names of the sources handed out while the manager is open; an identity's Id is its
    // place here plus 1. A name may be longer than the identity's ProductName holds.
    std::vector<std::string> sourceNames;
    SANE_Handle device { nullptr };
    HWND parent { nullptr };
    bool started { false };
    // A picture that would be refused is not started: what the source said it would send.
    std::optional<SANE_Parameters> unstarted;
    SourceEvent pending { SourceEvent::none };
};

Session g_session;

void stopScan()
{
    if (g_session.device && g_session.started)
        sane_cancel(g_session.device);
    g_session.started = false;
    g_session.unstarted.reset();
    g_session.pending = SourceEvent::none;
}

void closeSource()
{
    stopScan();
    if (g_session.device)
        sane_close(g_session.device);
    g_session.device = nullptr;
}

// The stored default while the library still lists it, else the first device listed; empty
// without one.
std::string listedDevice(const std::string& preferred)
{
    const SANE_Device** devices = nullptr;
    if (sane_get_devices(&devices, SANE_TRUE) != SANE_STATUS_GOOD || !devices)
        return {};
    for (int i = 0; devices[i]; ++i) {
        if (devices[i]->name && preferred == devices[i]->name)
            return preferred;
    }
    return devices[0] && devices[0]->name ? devices[0]->name : "";
}

// The identity names the source by its Id; its ProductName holds as much of the name as fits.
bool fillIdentity(TW_IDENTITY* identity, const std::string& name)
{
    if (!identity || name.empty())
        return false;
    auto known = std::find(g_session.sourceNames.begin(), g_session.sourceNames.end(), name);
    if (known == g_session.sourceNames.end())
        known = g_session.sourceNames.insert(known, name);
    *identity = {};
    identity->Id = static_cast<TW_UINT32>(known - g_session.sourceNames.begin() + 1);
    std::memcpy(identity->ProductName, name.data(), std::min(name.size(), sizeof(identity->ProductName) - 1));
    std::strncpy(identity->Manufacturer, "SANE", sizeof(identity->Manufacturer) - 1);
    return true;
}

// The name of the source the identity was handed out for; one without an Id names its source by
// its ProductName; empty for any other.
std::string sourceName(const TW_IDENTITY& identity)
{
    if (identity.Id == 0)
        return std::string(identity.ProductName, strnlen(identity.ProductName, sizeof(identity.ProductName)));
    if (identity.Id > g_session.sourceNames.size())
        return {};
    return g_session.sourceNames[identity.Id - 1];
}

TW_UINT16 openManager()
{
    if (g_session.managerOpen)
        return TWRC_FAILURE;
    SANE_Int version = 0;
    if (sane_init(&version, nullptr) != SANE_STATUS_GOOD)
        return TWRC_FAILURE;
    g_session.managerOpen = true;
    g_session.sourceNames.clear();
    return TWRC_SUCCESS;
}

TW_UINT16 closeManager()
{
    if (!g_session.managerOpen)
        return TWRC_FAILURE;
    closeSource();
    sane_exit();
    g_session.managerOpen = false;
    return TWRC_SUCCESS;
}

TW_UINT16 identityCall(TW_UINT16 message, TW_IDENTITY* identity)
{
    switch (message) {
    case MSG_GETDEFAULT: {
        std::string name = listedDevice(g_session.defaultSource);
        return fillIdentity(identity, name) ? TWRC_SUCCESS : TWRC_FAILURE;
    }
    case MSG_USERSELECT: {
        // No chooser of its own: the first source listed becomes the default.
        std::string name = listedDevice({});
        if (!fillIdentity(identity, name))
            return TWRC_CANCEL;
        g_session.defaultSource = name;
        return TWRC_SUCCESS;
    }
    case MSG_OPENDS: {
        if (!identity || g_session.device)
            return TWRC_FAILURE;
        std::string name = sourceName(*identity);
        SANE_Handle device = nullptr;
        if (name.empty() || sane_open(name.c_str(), &device) != SANE_STATUS_GOOD)
            return TWRC_FAILURE;
        g_session.device = device;
        return TWRC_SUCCESS;
    }
    case MSG_CLOSEDS:
        if (!g_session.device)
            return TWRC_FAILURE;
        closeSource();
        return TWRC_SUCCESS;
    default:
        return TWRC_FAILURE;
    }
}

// One frame of grey or colour. The kind is told reliably before the scan starts; the size may
// be an estimate until then.
bool singleFrame(const SANE_Parameters& parameters)
{
    return (parameters.format == SANE_FRAME_GRAY || parameters.format == SANE_FRAME_RGB) && parameters.last_frame;
}

bool describable(const SANE_Parameters& parameters, bool sizeKnown)
{
    bool sized = parameters.lines > 0 && parameters.pixels_per_line > 0 && parameters.bytes_per_line > 0;
    return singleFrame(parameters) && (sized || !sizeKnown)
        && (parameters.depth == 1 || parameters.depth == 8 || parameters.depth == 16);
}

// The kind the native transfer takes: 8-bit samples.
bool transferableKind(const SANE_Parameters& parameters)
{
    return singleFrame(parameters) && parameters.depth == 8;
}

TW_UINT16 enableSource(const TW_USERINTERFACE* ui)
{
    if (!g_session.device || !ui || g_session.parent)
        return TWRC_FAILURE;
    g_session.parent = static_cast<HWND>(ui->hParent);
    // A scan started only to be refused would be cancelled while the backend's reader is still
    // setting up, which backends that cancel their reader thread at any point do not survive
    // (the program hangs): a picture of a kind the transfer refuses is not started.
    SANE_Parameters expected {};
    SANE_Status status = SANE_STATUS_GOOD;
    if (sane_get_parameters(g_session.device, &expected) == SANE_STATUS_GOOD && !transferableKind(expected))
        g_session.unstarted = expected;
    else
        status = sane_start(g_session.device);
    g_session.started = !g_session.unstarted && status == SANE_STATUS_GOOD;
    // A start that failed, or a picture not started, still offers the transfer, whose failure is
    // then reported; a cancelled start is the user closing the source.
    g_session.pending = status == SANE_STATUS_CANCELLED ? SourceEvent::closeRequest : SourceEvent::transferReady;
    if (!PostMessageW(g_session.parent, kSourceEventMessage, 0, 0)) {
        stopScan();
        g_session.parent = nullptr;
        return TWRC_FAILURE;
    }
    return TWRC_SUCCESS;
}

TW_UINT16 processEvent(TW_EVENT* event)
{
    if (!event || !event->pEvent)
        return TWRC_FAILURE;
    const MSG* message = static_cast<const MSG*>(event->pEvent);
    event->TWMessage = MSG_NULL;
    if (!g_session.parent || message->hwnd != g_session.parent || message->message != kSourceEventMessage)
        return TWRC_NOTDSEVENT;
    if (g_session.pending == SourceEvent::transferReady)
        event->TWMessage = MSG_XFERREADY;
    else if (g_session.pending == SourceEvent::closeRequest)
        event->TWMessage = MSG_CLOSEDSREQ;
    g_session.pending = SourceEvent::none;
    return TWRC_DSEVENT;
}

// The picture being scanned, or the one not started.
bool currentParameters(SANE_Parameters* parameters)
{
    if (g_session.unstarted) {
        *parameters = *g_session.unstarted;
        return describable(*parameters, false);
    }
    if (!g_session.started || sane_get_parameters(g_session.device, parameters) != SANE_STATUS_GOOD)
        return false;
    return describable(*parameters, true);
}

TW_UINT16 imageInfo(TW_IMAGEINFO* info)
{
    SANE_Parameters parameters {};
    if (!info || !currentParameters(&parameters))
        return TWRC_FAILURE;
    *info = {};
    int samples = parameters.format == SANE_FRAME_RGB ? 3 : 1;
    info->ImageWidth = parameters.pixels_per_line;
    info->ImageLength = parameters.lines;
    info->SamplesPerPixel = static_cast<TW_INT16>(samples);
    for (int i = 0; i < samples; ++i)
        info->BitsPerSample[i] = static_cast<TW_INT16>(parameters.depth);
    info->BitsPerPixel = static_cast<TW_INT16>(samples * parameters.depth);
    info->PixelType = static_cast<TW_INT16>(samples == 3 ? 2 : (parameters.depth == 1 ? 0 : 1));
    info->Compression = TWCP_NONE;
    return TWRC_SUCCESS;
}

// The frame's rows as the library sends them; the status that ended the reading otherwise.
SANE_Status readFrame(const SANE_Parameters& parameters, std::vector<SANE_Byte>* data)
{
    std::uint64_t total = static_cast<std::uint64_t>(parameters.bytes_per_line) * static_cast<std::uint64_t>(parameters.lines);
    if (total > kMaxImageBytes)
        return SANE_STATUS_NO_MEM;
    data->assign(static_cast<std::size_t>(total), 0);
    std::size_t filled = 0;
    // A backend that keeps answering without bytes, or with bytes past the frame, must not hang
    // the program: both are bounded and then count as a failed read.
    constexpr int kMaxEmptyReads = 100000;
    int emptyReads = 0;
    std::uint64_t drained = 0;
    while (true) {
        SANE_Int got = 0;
        SANE_Int room = static_cast<SANE_Int>(std::min<std::size_t>(data->size() - filled, 1 << 20));
        if (room == 0) {
            // Drain what the library still has until it reports the end of the frame.
            SANE_Byte spare[256];
            SANE_Status status = sane_read(g_session.device, spare, sizeof(spare), &got);
            if (status == SANE_STATUS_EOF)
                return SANE_STATUS_GOOD;
            if (status != SANE_STATUS_GOOD)
                return status;
            drained += static_cast<std::uint64_t>(std::max<SANE_Int>(got, 0));
            if (drained > total || (got <= 0 && ++emptyReads > kMaxEmptyReads))
                return SANE_STATUS_IO_ERROR;
            continue;
        }
        SANE_Status status = sane_read(g_session.device, data->data() + filled, room, &got);
        if (status == SANE_STATUS_EOF)
            return filled == data->size() ? SANE_STATUS_GOOD : SANE_STATUS_IO_ERROR;
        if (status != SANE_STATUS_GOOD)
            return status;
        if (got <= 0) {
            if (++emptyReads > kMaxEmptyReads)
                return SANE_STATUS_IO_ERROR;
            continue;
        }
        emptyReads = 0;
        filled += std::min<std::size_t>(static_cast<std::size_t>(got), data->size() - filled);
    }
}

// A bottom-up device-independent bitmap of 8 (grey) or 24 bits (colour) per pixel.
HGLOBAL makeBitmap(const SANE_Parameters& parameters, const std::vector<SANE_Byte>& data)
{
    int samples = parameters.format == SANE_FRAME_RGB ? 3 : 1;
    std::uint64_t width = static_cast<std::uint64_t>(parameters.pixels_per_line);
    std::uint64_t height = static_cast<std::uint64_t>(parameters.lines);
    std::uint64_t rowBytes = (width * 8 * samples + 31) / 32 * 4;
    std::uint64_t colours = samples == 1 ? 256 : 0;
    std::uint64_t header = sizeof(BITMAPINFOHEADER) + 4 * colours;
    if (header + rowBytes * height > kMaxImageBytes || width * samples > static_cast<std::uint64_t>(parameters.bytes_per_line))
        return nullptr;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<std::size_t>(header + rowBytes * height));
    auto* bytes = block ? static_cast<unsigned char*>(GlobalLock(block)) : nullptr;
    if (!bytes) {
        if (block)
            GlobalFree(block);
        return nullptr;
    }
    std::memset(bytes, 0, static_cast<std::size_t>(header + rowBytes * height));
    BITMAPINFOHEADER info;
    info.biWidth = static_cast<LONG>(width);
    info.biHeight = static_cast<LONG>(height);
    info.biBitCount = static_cast<WORD>(8 * samples);
    info.biSizeImage = static_cast<DWORD>(rowBytes * height);
    std::memcpy(bytes, &info, sizeof(info));
    for (std::uint64_t i = 0; i < colours; ++i) {
        unsigned char* entry = bytes + sizeof(info) + 4 * i;
        entry[0] = entry[1] = entry[2] = static_cast<unsigned char>(i);
    }
    for (std::uint64_t y = 0; y < height; ++y) {
        const SANE_Byte* source = data.data() + y * static_cast<std::uint64_t>(parameters.bytes_per_line);
        unsigned char* row = bytes + header + (height - 1 - y) * rowBytes;
        for (std::uint64_t x = 0; x < width; ++x) {
            if (samples == 1) {
                row[x] = source[x];
            } else {
                row[3 * x] = source[3 * x + 2];
                row[3 * x + 1] = source[3 * x + 1];
                row[3 * x + 2] = source[3 * x];
            }
        }
    }
    GlobalUnlock(block);
    return block;
}

TW_UINT16 nativeTransfer(HGLOBAL* image)
{
    SANE_Parameters parameters {};
    if (!image || !g_session.started || !currentParameters(&parameters) || !transferableKind(parameters))
        return TWRC_FAILURE;
    std::vector<SANE_Byte> data;
    SANE_Status status = readFrame(parameters, &data);
    if (status == SANE_STATUS_CANCELLED)
        return TWRC_CANCEL;
    if (status != SANE_STATUS_GOOD)
        return TWRC_FAILURE;
    HGLOBAL block = makeBitmap(parameters, data);
    if (!block)
        return TWRC_FAILURE;
    *image = block;
    return TWRC_XFERDONE;
}

TW_UINT16 controlCall(TW_UINT16 argumentType, TW_UINT16 message, TW_MEMREF data)
{
    if (argumentType == DAT_PARENT && message == MSG_OPENDSM)
        return openManager();
    if (argumentType == DAT_PARENT && message == MSG_CLOSEDSM)
        return closeManager();
    if (!g_session.managerOpen)
        return TWRC_FAILURE;
    if (argumentType == DAT_IDENTITY)
        return identityCall(message, static_cast<TW_IDENTITY*>(data));
    if (argumentType == DAT_USERINTERFACE && message == MSG_ENABLEDS)
        return enableSource(static_cast<const TW_USERINTERFACE*>(data));
    if (argumentType == DAT_USERINTERFACE && message == MSG_DISABLEDS) {
        stopScan();
        bool wasEnabled = g_session.parent != nullptr;
        g_session.parent = nullptr;
        return wasEnabled ? TWRC_SUCCESS : TWRC_FAILURE;
    }
    if (argumentType == DAT_EVENT && message == MSG_PROCESSEVENT)
        return processEvent(static_cast<TW_EVENT*>(data));
    if (argumentType == DAT_PENDINGXFERS && message == MSG_RESET) {
        stopScan();
        if (auto* pending = static_cast<TW_PENDINGXFERS*>(data))
            pending->Count = 0;
        return TWRC_SUCCESS;
    }
    return TWRC_FAILURE;
}

}

TW_UINT16 DSM_Entry(TW_IDENTITY* origin, TW_IDENTITY* destination, TW_UINT32 group, TW_UINT16 argumentType,
    TW_UINT16 message, TW_MEMREF data)
{
    if (!origin)
        return TWRC_FAILURE;
    if (group == DG_CONTROL)
        return controlCall(argumentType, message, data);
    if (group != DG_IMAGE || !g_session.managerOpen || !destination || !g_session.device)
        return TWRC_FAILURE;
    if (argumentType == DAT_IMAGEINFO && message == MSG_GET)
        return imageInfo(static_cast<TW_IMAGEINFO*>(data));
    if (argumentType == DAT_IMAGENATIVEXFER && message == MSG_GET)
        return nativeTransfer(static_cast<HGLOBAL*>(data));
    return TWRC_FAILURE;
}

UINT GetWindowsDirectoryW(LPWSTR buffer, UINT size)
{
    std::u16string_view folder(kSystemFolder);
    if (!buffer || size <= folder.size())
        return static_cast<UINT>(folder.size() + 1);
    std::memcpy(buffer, folder.data(), folder.size() * sizeof(char16_t));
    buffer[folder.size()] = u'\0';
    return static_cast<UINT>(folder.size());
}

HMODULE LoadLibraryW(LPCWSTR path)
{
    if (!path || !equalsIgnoringCase(path, kManagerPath))
        return nullptr;
    ++g_manager.token;
    return &g_manager;
}

FARPROC GetProcAddress(HMODULE module, const char* name)
{
    if (module != &g_manager || g_manager.token == 0 || !name || std::strcmp(name, "DSM_Entry") != 0)
        return nullptr;
    return reinterpret_cast<FARPROC>(&DSM_Entry);
}

BOOL FreeLibrary(HMODULE module)
{
    if (module != &g_manager || g_manager.token == 0)
        return 0;
    --g_manager.token;
    return 1;
}

}
