/*
 * Turns a screen dump into pixels that a test can probe or save. readScreen checks the header and
 * copies the rows into a ScreenImage without their padding; at and savePng then work on that copy,
 * so later changes of the screen do not reach them.
 */
#pragma once

// The screen that an Xvfb server keeps as an XWD file (32 bits per pixel): read as pixels, saved
// as a PNG.

#include "platform/Win32Types.h"

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

inline std::uint32_t bigEndian(const unsigned char* p)
{
    // The bytes 00 00 05 00 give 1280. The casts come before the shifts, since a byte of 0x80 or
    // more shifted by 24 would not fit a signed int.
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// The screen that Xvfb keeps as an XWD file (32 bits per pixel), as rows of 0x00RRGGBB pixels.
struct ScreenImage {
    std::uint32_t width { 0 };
    std::uint32_t height { 0 };
    std::vector<std::uint32_t> pixels;

    plat::COLORREF at(int x, int y) const
    {
        // A point outside the image reads as black, the same as a black pixel inside it.
        if (x < 0 || y < 0 || static_cast<std::uint32_t>(x) >= width || static_cast<std::uint32_t>(y) >= height)
            return plat::RGB(0, 0, 0);
        std::uint32_t value = pixels[static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)];
        // For example 0x00FF8000 becomes RGB(255, 128, 0).
        return plat::RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
    }
};

inline bool readScreen(const std::filesystem::path& xwd, ScreenImage& image)
{
    std::ifstream in(xwd, std::ios::binary);
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The last header field read below ends at byte 80, so this check keeps those reads inside the
    // data.
    if (data.size() < 100)
        return false;
    std::uint32_t headerSize = bigEndian(&data[0]);
    std::uint32_t width = bigEndian(&data[16]);
    std::uint32_t height = bigEndian(&data[20]);
    std::uint32_t byteOrder = bigEndian(&data[28]);
    std::uint32_t bitsPerPixel = bigEndian(&data[44]);
    std::uint32_t bytesPerLine = bigEndian(&data[48]);
    std::uint32_t colours = bigEndian(&data[76]);
    // The pixels follow the header and a colour table of 12 bytes an entry: a header of 160 bytes
    // and 256 colours put them at 3232.
    std::size_t offset = headerSize + std::size_t(colours) * 12;
    // Byte order 0 means least significant byte first, which lets a little-endian machine copy the
    // pixels unchanged.
    if (bitsPerPixel != 32 || byteOrder != 0 || bytesPerLine < width * 4
        || offset + std::size_t(bytesPerLine) * height > data.size())
        return false;
    image.width = width;
    image.height = height;
    image.pixels.resize(std::size_t(width) * height);
    // Copied row by row because a row in the file may be longer than its pixels.
    for (std::uint32_t y = 0; y < height; ++y)
        std::memcpy(&image.pixels[std::size_t(y) * width], &data[offset + std::size_t(y) * bytesPerLine], width * 4);
    return true;
}

inline bool savePng(const ScreenImage& image, const std::string& png)
{
    // RGB24 keeps each pixel in 32 bits with the top byte unused, the layout of ScreenImage, so
    // rows need no conversion.
    cairo_surface_t* surface
        = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(image.width), static_cast<int>(image.height));
    unsigned char* pixels = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (std::uint32_t y = 0; y < image.height; ++y)
        std::memcpy(pixels + y * stride, &image.pixels[std::size_t(y) * image.width], image.width * 4);
    // Cairo must be told that its pixels were written directly.
    cairo_surface_mark_dirty(surface);
    bool saved = cairo_surface_write_to_png(surface, png.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return saved;
}

// Saves the screen as a PNG and reads one pixel of it.
inline bool saveScreen(const std::filesystem::path& xwd, const std::string& png, plat::COLORREF* probe, int probeX, int probeY)
{
    ScreenImage image;
    if (!readScreen(xwd, image))
        return false;
    *probe = image.at(probeX, probeY);
    return savePng(image, png);
}
