// Pictures: the whole file is read, decoded, sized at the device's resolution and drawn.
#include "framework/NativeGraphic.h"

#include "framework/NativeGraphicInternal.h"
#include "framework/vokApplication.h"
#include "framework/vokRect.h"
#include "framework/vokString.h"
#include "platform/Files.h"
#include "platform/Gdi.h"
#include "platform/GdiPicture.h"

#include <memory>
#include <vector>

using namespace plat;

namespace {

// HIMETRIC units are 0.01 mm, so 25.4 mm make 2540: a picture 1270 wide is 48 pixels at 96 dots
// per inch.
constexpr int kHimetricPerInch = 2540;

class FileHandle {
public:
    explicit FileHandle(HANDLE handle)
        : m_handle(handle)
    {
    }
    ~FileHandle()
    {
        if (m_handle != INVALID_HANDLE_VALUE)
            CloseHandle(m_handle);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    HANDLE get() const { return m_handle; }

private:
    HANDLE m_handle;
};

HANDLE openPicture(const vokString& path)
{
    return CreateFileW(path.getBuffer(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
        INVALID_HANDLE_VALUE);
}

// Takes over the handle: it is closed on each way out, before anything is drawn. The size must be
// known and above 0, and a short read counts as a failure, so the decoder gets whole files only.
std::unique_ptr<IPicture> loadPicture(HANDLE handle)
{
    FileHandle file(handle);
    DWORD size = GetFileSize(file.get(), nullptr);
    if (size == INVALID_FILE_SIZE || size == 0)
        return nullptr;
    std::vector<BYTE> bytes(size);
    DWORD read = 0;
    if (!ReadFile(file.get(), bytes.data(), size, &read, nullptr) || read != size)
        return nullptr;
    return OleLoadPicture(bytes.data(), size);
}

// The picture's extent on one axis and where it starts: centred at its own extent when it fits
// and is not stretched, else the rectangle's.
void place(int start, int extent, int pictureExtent, int stretch, LONG& placedStart, LONG& placedExtent)
{
    // Each axis is judged alone. With start 10, extent 100 and a picture of 40, it starts at 10 +
    // 60 / 2 = 40 and keeps its 40; a picture of 120 is squeezed to 10 and 100.
    if (!stretch && pictureExtent <= extent) {
        placedStart = start + (extent - pictureExtent) / 2;
        placedExtent = pictureExtent;
    } else {
        placedStart = start;
        placedExtent = extent;
    }
}

}

int NativeGraphic::drawImage(vokString path, vokRect* rect, int stretch)
{
    if (!hasDevice() || !rect)
        return 0;
    HANDLE handle = openPicture(path);
    // The default picture stands in only for a file that cannot be opened; one that opens but does
    // not decode answers 0.
    if (handle == INVALID_HANDLE_VALUE)
        handle = openPicture(theApplication.getImagesDirectory() + u"\\button_default.gif");
    if (handle == INVALID_HANDLE_VALUE)
        return 0;
    std::unique_ptr<IPicture> picture = loadPicture(handle);
    if (!picture)
        return 0;
    LONG himetricWidth = picture->get_Width();
    LONG himetricHeight = picture->get_Height();
    int width = MulDiv(himetricWidth, GetDeviceCaps(m_device, LOGPIXELSX), kHimetricPerInch);
    int height = MulDiv(himetricHeight, GetDeviceCaps(m_device, LOGPIXELSY), kHimetricPerInch);
    LONG x = 0;
    LONG y = 0;
    LONG placedWidth = 0;
    LONG placedHeight = 0;
    place(rect->x, rect->width, width, stretch, x, placedWidth);
    place(rect->y, rect->height, height, stretch, y, placedHeight);
    RECT bounds = toGdiRect(*rect);
    // HIMETRIC heights run upwards, so the source starts at the picture's full height and has a
    // negative height; otherwise the picture would come out upside down.
    picture->Render(
        m_device, x, y, placedWidth, placedHeight, 0, himetricHeight, himetricWidth, -himetricHeight, &bounds);
    return 1;
}
