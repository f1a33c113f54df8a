#include "reports/vokTwain.h"

#include "framework/FileHelpers.h"
#include "platform/MessageBox.h"
#include "platform/Scanner.h"
#include "platform/User.h"
#include "reports/FileTidying.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

constexpr std::uint64_t kFileHeaderSize = 14;
constexpr std::uint64_t kInfoHeaderSize = 40;

struct BitmapLayout {
    std::uint32_t sizeImage { 0 };
    std::uint32_t pixelOffset { 0 };
    std::uint32_t fileSize { 0 };
};

// The sizes the file is written with; none when the bitmap cannot be written.
std::optional<BitmapLayout> bitmapLayout(const plat::BITMAPINFOHEADER& dib)
{
    std::uint64_t colours = dib.biClrUsed;
    if (colours == 0 && dib.biBitCount <= 8)
        colours = std::uint64_t { 1 } << dib.biBitCount;
    std::uint64_t sizeImage = dib.biSizeImage;
    if (dib.biCompression == plat::BI_RGB) {
        std::uint64_t width = static_cast<std::uint64_t>(std::llabs(dib.biWidth));
        std::uint64_t height = static_cast<std::uint64_t>(std::llabs(dib.biHeight));
        sizeImage = (width * dib.biBitCount + 31) / 32 * height * 4;
    }
    if (sizeImage == 0)
        return std::nullopt;
    std::uint64_t pixelOffset = kFileHeaderSize + kInfoHeaderSize + 4 * colours;
    std::uint64_t fileSize = pixelOffset + sizeImage;
    if (fileSize > INT_MAX)
        return std::nullopt;
    return BitmapLayout { static_cast<std::uint32_t>(sizeImage), static_cast<std::uint32_t>(pixelOffset),
        static_cast<std::uint32_t>(fileSize) };
}

void putLittleEndian(unsigned char* at, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        at[i] = static_cast<unsigned char>(value >> (8 * i));
}

// Frees nothing but unlocks the block when it ends.
class LockedGlobal {
public:
    explicit LockedGlobal(plat::HGLOBAL block)
        : m_block(block)
        , m_data(block ? plat::GlobalLock(block) : nullptr)
    {
    }
    ~LockedGlobal()
    {
        if (m_data)
            plat::GlobalUnlock(m_block);
    }
    LockedGlobal(const LockedGlobal&) = delete;
    LockedGlobal& operator=(const LockedGlobal&) = delete;

    void* data() const { return m_data; }

private:
    plat::HGLOBAL m_block;
    void* m_data;
};

// The manager's state, one per process.
struct SourceManager {
    plat::HMODULE library { nullptr };
    plat::DSMENTRYPROC entry { nullptr };
    plat::HINSTANCE instance { nullptr };
    plat::TW_IDENTITY application {};
};

SourceManager& sourceManager()
{
    static SourceManager manager;
    return manager;
}

void copyName(plat::TW_STR32& target, const char* text) { std::strncpy(target, text, sizeof(target) - 1); }

void showBox(const char16_t* text, const char16_t* caption) { plat::MessageBoxW(nullptr, text, caption, 0); }

constexpr char16_t kAcquireCaption[] = u"DARORE";
constexpr char16_t kSelectCaption[] = u"selectSourceAsDefault";
constexpr char16_t kPrivateWindowClass[] = u"STATIC";
constexpr plat::DWORD kBorderStyle = 0x00800000;

plat::TW_UINT16 callManager(plat::TW_IDENTITY* destination, plat::TW_UINT32 group, plat::TW_UINT16 argumentType,
    plat::TW_UINT16 message, plat::TW_MEMREF data)
{
    SourceManager& manager = sourceManager();
    return manager.entry(&manager.application, destination, group, argumentType, message, data);
}

// The hidden window handed to the manager as parent; destroyed when the guard ends.
class PrivateWindow {
public:
    PrivateWindow()
    {
        plat::HINSTANCE instance = sourceManager().instance;
        plat::WNDCLASSEXW windowClass {};
        if (!plat::GetClassInfoExW(instance, kPrivateWindowClass, &windowClass)) {
            windowClass.cbSize = sizeof(windowClass);
            windowClass.lpfnWndProc = plat::DefWindowProcW;
            windowClass.hInstance = instance;
            windowClass.lpszClassName = kPrivateWindowClass;
            plat::RegisterClassExW(&windowClass);
        }
        m_window = plat::CreateWindowExW(0, kPrivateWindowClass, u"", plat::WS_POPUP | kBorderStyle | plat::WS_SYSMENU,
            plat::CW_USEDEFAULT, plat::CW_USEDEFAULT, plat::CW_USEDEFAULT, plat::CW_USEDEFAULT, nullptr, nullptr, instance,
            nullptr);
        plat::RECT rect {};
        if (m_window && plat::GetWindowRect(m_window, &rect))
            plat::MoveWindow(m_window, 0, 0, rect.right - rect.left, rect.bottom - rect.top, 0);
    }
    ~PrivateWindow()
    {
        if (m_window)
            plat::DestroyWindow(m_window);
    }
    PrivateWindow(const PrivateWindow&) = delete;
    PrivateWindow& operator=(const PrivateWindow&) = delete;

    plat::HWND handle() const { return m_window; }

private:
    plat::HWND m_window { nullptr };
};

void resetTransfers(plat::TW_IDENTITY* source)
{
    plat::TW_PENDINGXFERS pending {};
    callManager(source, plat::DG_CONTROL, plat::DAT_PENDINGXFERS, plat::MSG_RESET, &pending);
}

void transferImage(plat::TW_IDENTITY* source, vokTwain& twain, const vokString& path)
{
    plat::TW_IMAGEINFO info {};
    if (callManager(source, plat::DG_IMAGE, plat::DAT_IMAGEINFO, plat::MSG_GET, &info) == plat::TWRC_FAILURE) {
        resetTransfers(source);
        showBox(u"Unable to obtain image information (acquire)", kAcquireCaption);
        return;
    }
    if (info.Compression != plat::TWCP_NONE || (info.BitsPerPixel != 8 && info.BitsPerPixel != 24)) {
        resetTransfers(source);
        showBox(u"Image compressed or not 8-bit/24-bit (acquire)", kAcquireCaption);
        return;
    }
    plat::HGLOBAL image = nullptr;
    if (callManager(source, plat::DG_IMAGE, plat::DAT_IMAGENATIVEXFER, plat::MSG_GET, &image) != plat::TWRC_XFERDONE) {
        resetTransfers(source);
        showBox(u"User aborted transfer or failure (acquire)", kAcquireCaption);
        return;
    }
    if (twain.saveImage(image, path) != 0)
        showBox(u"Unable to save the scanned image (acquire)", kAcquireCaption);
    plat::GlobalFree(image);
    resetTransfers(source);
}

// Passes messages to the source until it asks to close, a transfer was tried or the queue ends.
void runEventLoop(plat::TW_IDENTITY* source, vokTwain& twain, const vokString& path)
{
    plat::MSG message {};
    while (plat::GetMessageW(&message, nullptr, 0, 0) > 0) {
        plat::TW_EVENT event { &message, plat::MSG_NULL };
        plat::TW_UINT16 result = callManager(source, plat::DG_CONTROL, plat::DAT_EVENT, plat::MSG_PROCESSEVENT, &event);
        if (result == plat::TWRC_NOTDSEVENT) {
            plat::TranslateMessage(&message);
            plat::DispatchMessageW(&message);
            continue;
        }
        if (event.TWMessage == plat::MSG_CLOSEDSREQ)
            return;
        if (event.TWMessage == plat::MSG_XFERREADY) {
            transferImage(source, twain, path);
            return;
        }
    }
}

}

vokTwain::vokTwain() { loadSourceManager(); }

vokTwain::~vokTwain()
{
    SourceManager& manager = sourceManager();
    if (manager.library) {
        plat::FreeLibrary(manager.library);
        manager.library = nullptr;
        manager.entry = nullptr;
    }
}

int vokTwain::loadSourceManager()
{
    SourceManager& manager = sourceManager();
    if (manager.library)
        return 1;
    manager.instance = plat::GetModuleHandleW(nullptr);
    char16_t folder[128] {};
    plat::UINT length = plat::GetWindowsDirectoryW(folder, 128);
    vokString path(length < 128 ? folder : u"");
    if (!path.endsWith(u"\\", true))
        path += vokString(u"\\");
    path += vokString(u"TWAIN_32.DLL");
    manager.library = plat::LoadLibraryW(path.getBuffer());
    if (!manager.library) {
        showBox(u"Unable to open TWAIN_32.DLL", kAcquireCaption);
        return 0;
    }
    manager.entry = reinterpret_cast<plat::DSMENTRYPROC>(plat::GetProcAddress(manager.library, "DSM_Entry"));
    if (!manager.entry) {
        plat::FreeLibrary(manager.library);
        manager.library = nullptr;
        showBox(u"Unable to fetch DSM_Entry address", kAcquireCaption);
        return 0;
    }
    plat::TW_IDENTITY& identity = manager.application;
    identity = {};
    identity.Id = 0;
    identity.Version.MajorNum = 1;
    identity.Version.MinorNum = 0;
    identity.Version.Language = plat::TWLG_USA;
    identity.Version.Country = plat::TWCY_USA;
    copyName(identity.Version.Info, "vokTwain 1.0");
    identity.ProtocolMajor = 1;
    identity.ProtocolMinor = 8;
    identity.SupportedGroups = plat::DG_CONTROL | plat::DG_IMAGE;
    copyName(identity.Manufacturer, "Morvane");
    copyName(identity.ProductFamily, "Twain Image Capture");
    copyName(identity.ProductName, "Morvane");
    return 1;
}

void vokTwain::selectSource()
{
    if (!sourceManager().library)
        return;
    PrivateWindow window;
    if (!window.handle()) {
        showBox(u"Unable to create private window", kSelectCaption);
        return;
    }
    plat::HWND parent = window.handle();
    if (callManager(nullptr, plat::DG_CONTROL, plat::DAT_PARENT, plat::MSG_OPENDSM, &parent) != plat::TWRC_SUCCESS) {
        showBox(u"Unable to open data source manager", kSelectCaption);
        return;
    }
    plat::TW_IDENTITY source {};
    if (callManager(nullptr, plat::DG_CONTROL, plat::DAT_IDENTITY, plat::MSG_USERSELECT, &source) == plat::TWRC_FAILURE)
        showBox(u"Unable to display user interface", kSelectCaption);
    callManager(nullptr, plat::DG_CONTROL, plat::DAT_PARENT, plat::MSG_CLOSEDSM, &parent);
}

int vokTwain::acquire(const vokString& path)
{
    if (!sourceManager().library)
        return 0;
    PrivateWindow window;
    if (!window.handle())
        return 0;
    plat::HWND parent = window.handle();
    if (callManager(nullptr, plat::DG_CONTROL, plat::DAT_PARENT, plat::MSG_OPENDSM, &parent) != plat::TWRC_SUCCESS) {
        showBox(u"Unable to open data source manager (acquire)", kAcquireCaption);
        return 1;
    }
    plat::TW_IDENTITY source {};
    if (callManager(nullptr, plat::DG_CONTROL, plat::DAT_IDENTITY, plat::MSG_GETDEFAULT, &source) == plat::TWRC_FAILURE) {
        showBox(u"Unable to obtain default data source name (acquire)", kAcquireCaption);
    } else if (callManager(nullptr, plat::DG_CONTROL, plat::DAT_IDENTITY, plat::MSG_OPENDS, &source)
        != plat::TWRC_SUCCESS) {
        showBox(u"Unable to open default data source (acquire)", kAcquireCaption);
    } else {
        plat::TW_USERINTERFACE ui { 1, 0, parent };
        if (callManager(&source, plat::DG_CONTROL, plat::DAT_USERINTERFACE, plat::MSG_ENABLEDS, &ui) != plat::TWRC_SUCCESS) {
            showBox(u"Unable to enable default data source (acquire)", kAcquireCaption);
        } else {
            runEventLoop(&source, *this, path);
            callManager(&source, plat::DG_CONTROL, plat::DAT_USERINTERFACE, plat::MSG_DISABLEDS, &ui);
        }
        callManager(nullptr, plat::DG_CONTROL, plat::DAT_IDENTITY, plat::MSG_CLOSEDS, &source);
    }
    callManager(nullptr, plat::DG_CONTROL, plat::DAT_PARENT, plat::MSG_CLOSEDSM, &parent);
    return 1;
}

int writeBitmapFile(const plat::BITMAPINFOHEADER* dib, plat::HANDLE file)
{
    if (!dib)
        return 0;
    std::optional<BitmapLayout> layout = bitmapLayout(*dib);
    if (!layout)
        return 0;
    unsigned char fileHeader[kFileHeaderSize] {};
    putLittleEndian(fileHeader, 19778, 2);
    putLittleEndian(fileHeader + 2, layout->fileSize, 4);
    putLittleEndian(fileHeader + 10, layout->pixelOffset, 4);
    plat::BITMAPINFOHEADER header = *dib;
    header.biSizeImage = layout->sizeImage;
    const auto* rest = reinterpret_cast<const unsigned char*>(dib) + kInfoHeaderSize;
    int restSize = static_cast<int>(layout->fileSize - kFileHeaderSize - kInfoHeaderSize);
    static_assert(sizeof(plat::BITMAPINFOHEADER) == kInfoHeaderSize);
    return writeFile(file, fileHeader, kFileHeaderSize) && writeFile(file, &header, kInfoHeaderSize)
        && writeFile(file, rest, restSize);
}

int vokTwain::saveImage(plat::HGLOBAL image, const vokString& path)
{
    plat::HANDLE file = plat::INVALID_HANDLE_VALUE;
    if (!createFile(&file, path, 0))
        return -2;
    int result = -4;
    {
        LockedGlobal locked(image);
        if (!locked.data()) {
            result = -3;
        } else {
            // The block must hold all the header promises: a short one is not read past its end.
            std::size_t blockSize = plat::GlobalSize(image);
            const auto* dib = static_cast<const plat::BITMAPINFOHEADER*>(locked.data());
            std::optional<BitmapLayout> layout;
            if (blockSize >= kInfoHeaderSize)
                layout = bitmapLayout(*dib);
            if (layout && blockSize >= layout->fileSize - kFileHeaderSize && writeBitmapFile(dib, file))
                result = 0;
        }
    }
    // A picture whose file did not close may not have reached the disk whole.
    if (closeFile(file) != 1 && result == 0)
        result = -4;
    // A picture that was not written whole is not left behind to be taken for a scan.
    if (result != 0)
        removeScratchFile(path);
    return result;
}
