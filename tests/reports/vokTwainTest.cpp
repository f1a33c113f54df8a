/*
 * Hands hand-built bitmap blocks to the scanner class and compares the file it writes byte for
 * byte with one assembled here. The expected file is a 14-byte file header, the bitmap header with
 * its image size filled in, and then the colour table and pixels as they stood in the block. The
 * failing cases check the answered code and, for a bad block, that no file stays behind.
 */
#include "reports/vokTwain.h"

#include "framework/vokString.h"
#include "platform/HeadlessDriver.h"
#include "platform/MessageBox.h"
#include "platform/Scanner.h"
#include "support/TempRoot.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A file that cannot be opened reads as an empty string, so a missing bitmap shows up as a failed
// comparison. Binary mode keeps the bytes unchanged.
std::string readAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// Puts the lowest byte first, as bitmap files store their numbers: 1086 is 0x043E and gives 3E 04
// 00 00.
std::string littleEndian(std::uint32_t value, int bytes)
{
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

// A movable block holding the header, the colour table and the pixels.
plat::HGLOBAL makeDib(const plat::BITMAPINFOHEADER& header, const std::string& rest)
{
    // The caller owns the block and frees it after the save. It has to be unlocked again here,
    // because the lock lasts only for the two copies.
    plat::HGLOBAL block = plat::GlobalAlloc(plat::GMEM_MOVEABLE, sizeof(header) + rest.size());
    auto* bytes = static_cast<char*>(plat::GlobalLock(block));
    std::memcpy(bytes, &header, sizeof(header));
    std::memcpy(bytes + sizeof(header), rest.data(), rest.size());
    plat::GlobalUnlock(block);
    return block;
}

std::string headerBytes(plat::BITMAPINFOHEADER header)
{
    return std::string(reinterpret_cast<const char*>(&header), sizeof(header));
}

// Paths on C: land in the folder "c" under the temporary root. The scripted boxes are declared
// before the driver that refers to them, so they are destroyed after it.
class TwainFileTest : public testing::Test {
protected:
    TempRoot m_root { "twain-file" };
    plat::ScriptedMessageBoxes m_boxes;
    plat::ScopedMessageBoxDriver m_installed { m_boxes };
    vokTwain m_twain;
};

TEST_F(TwainFileTest, EightBitWithoutClrUsedGetsFullColourTableAndComputedSize)
{
    plat::BITMAPINFOHEADER header;
    header.biWidth = 3;
    header.biHeight = 2;
    header.biBitCount = 8;
    // Eight bits allow 256 colours, so a header that gives no colour count means a full table of
    // 256 entries of 4 bytes, 1024 bytes in all.
    std::string table;
    for (int i = 0; i < 256; ++i)
        table += std::string { static_cast<char>(i), static_cast<char>(i), static_cast<char>(i), 0 };
    // A row of 3 one-byte pixels is padded to 4 bytes, so two rows take 8. The length is passed
    // because the text holds zero bytes that would otherwise end it.
    std::string pixels = std::string("\x01\x02\x03\x00\x04\x05\x06\x00", 8);
    plat::HGLOBAL dib = makeDib(header, table + pixels);

    ASSERT_EQ(m_twain.saveImage(dib, u"C:\\scan.bmp"), 0);

    plat::BITMAPINFOHEADER written = header;
    // The header came without an image size, and the file must carry the computed one. The file
    // size is 14 + 40 + 1024 + 8 = 1086, and the pixels start 8 bytes earlier, at 1078.
    written.biSizeImage = 8;
    std::string expected = "BM" + littleEndian(1086, 4) + littleEndian(0, 4) + littleEndian(1078, 4)
        + headerBytes(written) + table + pixels;
    EXPECT_EQ(readAll(m_root.folder() / "c" / "scan.bmp"), expected);
    plat::GlobalFree(dib);
}

TEST_F(TwainFileTest, TwentyFourBitRowsArePaddedAndClrUsedSetsTheTable)
{
    struct Case {
        plat::WORD bits;
        plat::DWORD clrUsed;
        std::string rest;
        std::uint32_t fileSize;
        std::uint32_t offset;
        std::uint32_t sizeImage;
    };
    // Three pixels of 3 bytes make 9, padded to 12. Without a table the pixels start at 14 + 40 =
    // 54 and the file ends at 66; two table entries add 8 bytes to both numbers.
    const Case cases[] = {
        { 24, 0, std::string(12, '\x7f'), 66, 54, 12 },
        { 24, 2, std::string(8, '\x11') + std::string(12, '\x22'), 74, 62, 12 },
    };
    for (const Case& c : cases) {
        plat::BITMAPINFOHEADER header;
        header.biWidth = 3;
        header.biHeight = 1;
        header.biBitCount = c.bits;
        header.biClrUsed = c.clrUsed;
        header.biSizeImage = 999; // recomputed for an uncompressed bitmap
        plat::HGLOBAL dib = makeDib(header, c.rest);
        ASSERT_EQ(m_twain.saveImage(dib, u"C:\\wide.bmp"), 0);
        plat::BITMAPINFOHEADER written = header;
        written.biSizeImage = c.sizeImage;
        std::string expected = "BM" + littleEndian(c.fileSize, 4) + littleEndian(0, 4) + littleEndian(c.offset, 4)
            + headerBytes(written) + c.rest;
        EXPECT_EQ(readAll(m_root.folder() / "c" / "wide.bmp"), expected) << "clrUsed " << c.clrUsed;
        plat::GlobalFree(dib);
    }
}

TEST_F(TwainFileTest, FailuresAreAnsweredWithTheirCodes)
{
    plat::BITMAPINFOHEADER header;
    header.biWidth = 4;
    header.biHeight = 4;
    header.biBitCount = 24;
    // Four rows of 4 * 3 = 12 bytes need exactly 48, so this block is complete and the first
    // failure comes from the folder that does not exist.
    plat::HGLOBAL whole = makeDib(header, std::string(48, '\0'));
    EXPECT_EQ(m_twain.saveImage(whole, u"C:\\missing\\folder\\x.bmp"), -2);
    EXPECT_EQ(m_twain.saveImage(nullptr, u"C:\\locked.bmp"), -3);
    EXPECT_FALSE(std::filesystem::exists(m_root.folder() / "c" / "locked.bmp"));

    // A block shorter than its header promises is not read past its end; the file is gone.
    plat::HGLOBAL shortBlock = makeDib(header, std::string(47, '\0'));
    // The block holds 47 pixel bytes where 48 are needed, the smallest shortage there can be.
    EXPECT_EQ(m_twain.saveImage(shortBlock, u"C:\\short.bmp"), -4);
    EXPECT_FALSE(std::filesystem::exists(m_root.folder() / "c" / "short.bmp"));

    // Compressed without a size: nothing is written, and no file is left.
    plat::BITMAPINFOHEADER compressed = header;
    compressed.biCompression = 1;
    plat::HGLOBAL packed = makeDib(compressed, std::string(48, '\0'));
    EXPECT_EQ(m_twain.saveImage(packed, u"C:\\packed.bmp"), -4);
    EXPECT_FALSE(std::filesystem::exists(m_root.folder() / "c" / "packed.bmp"));
    for (plat::HGLOBAL block : { whole, shortBlock, packed })
        plat::GlobalFree(block);
}

}
