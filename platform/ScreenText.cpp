/*
 * Keeps, for each cairo surface, a list of the texts drawn on it with their boxes, and writes a
 * window's list to a text file when an environment variable names a folder. Drawing calls add
 * entries, covering calls remove them, and copies carry them from one surface to another, so the
 * list follows what the pixels show. Writing a window sorts its surface's list, formats it and
 * replaces the window's file only when the content differs from what was last written. Without the
 * variable, the noting and writing calls return early.
 */
#include "platform/ScreenText.h"

#include "platform/Environment.h"
#include "platform/Unicode.h"
#include "platform/UserInternal.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

namespace plat {

namespace {

constexpr char kVariable[] = "VOKGAS_SCREEN_TEXT";

using Texts = std::vector<ScreenTextEntry>;

// Cairo tells user data keys apart by address, so the contents of this object don't matter.
const cairo_user_data_key_t s_textsKey {};

std::optional<std::filesystem::path> folder()
{
    std::optional<std::string> value = environment().variable(kVariable);
    if (!value || value->empty())
        return std::nullopt;
    return std::filesystem::path(*value);
}

// The list belongs to the surface: cairo runs the deleter when the surface is destroyed. Without
// create, a surface that has no list yields null and gets none attached.
Texts* textsOf(cairo_surface_t* surface, bool create)
{
    if (!surface)
        return nullptr;
    auto* texts = static_cast<Texts*>(cairo_surface_get_user_data(surface, &s_textsKey));
    if (texts || !create)
        return texts;
    texts = new Texts;
    if (cairo_surface_set_user_data(surface, &s_textsKey, texts, [](void* data) { delete static_cast<Texts*>(data); })
        != CAIRO_STATUS_SUCCESS) {
        // Cairo has not taken the list over when attaching fails, so it is freed here.
        delete texts;
        return nullptr;
    }
    return texts;
}

RECT normalised(const RECT& rect)
{
    return RECT { std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
        std::max(rect.top, rect.bottom) };
}

// Left and top edges count as inside, right and bottom ones don't, so adjoining areas never both
// claim a text. A box from 10 to 15 gives x = 25; an area ending at 12 compares it with 24, which
// puts the box outside.
bool middleInside(const RECT& box, const RECT& area)
{
    // Twice the middle, so that odd sizes need no rounding.
    long long x = static_cast<long long>(box.left) + box.right;
    long long y = static_cast<long long>(box.top) + box.bottom;
    return x >= 2LL * area.left && x < 2LL * area.right && y >= 2LL * area.top && y < 2LL * area.bottom;
}

void removeInside(Texts& texts, const RECT& area)
{
    RECT region = normalised(area);
    std::erase_if(texts, [&](const ScreenTextEntry& entry) { return middleInside(entry.box, region); });
}

// One file's content: the texts whose middle lies on the surface.
std::string describe(HWND window, cairo_surface_t* surface)
{
    POINT origin;
    ClientToScreen(window, &origin);
    std::string content = "title\t" + toUtf8Lossy(windowTitle(window)) + "\norigin\t" + std::to_string(origin.x) + "\t"
        + std::to_string(origin.y) + "\n";
    // Cairo reports 0 by 0 for a surface that isn't an image surface; no text is then listed.
    RECT bounds { 0, 0, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface) };
    for (const ScreenTextEntry& entry : screenTexts(surface)) {
        if (!middleInside(entry.box, bounds))
            continue;
        std::string text = toUtf8Lossy(entry.text);
        std::string escaped;
        // Tabs separate the fields and newlines the entries, so neither may appear raw inside a
        // text.
        for (char c : text) {
            if (c == '\n')
                escaped += "\\n";
            else if (c == '\r' || c == '\t')
                escaped += ' ';
            else
                escaped += c;
        }
        content += std::to_string(entry.box.left) + "\t" + std::to_string(entry.box.top) + "\t"
            + std::to_string(entry.box.right) + "\t" + std::to_string(entry.box.bottom) + "\t" + escaped + "\n";
    }
    return content;
}

// What was last written for each window.
std::map<HWND, std::string>& written()
{
    static std::map<HWND, std::string> s_written;
    return s_written;
}

std::filesystem::path fileOf(const std::filesystem::path& folder, HWND window)
{
    char name[40];
    std::snprintf(name, sizeof name, "window-%llx.txt",
        static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(window)));
    return folder / name;
}

}

bool screenTextEnabled()
{
    return folder().has_value();
}

// New text replaces entries whose middle lies in its box, so redrawing a label doesn't pile up
// copies. Empty text only erases.
void noteTextDrawn(cairo_surface_t* surface, const RECT& box, std::u16string_view text)
{
    if (!screenTextEnabled())
        return;
    Texts* texts = textsOf(surface, true);
    if (!texts)
        return;
    RECT area = normalised(box);
    removeInside(*texts, area);
    if (!text.empty() && area.right > area.left && area.bottom > area.top)
        texts->push_back(ScreenTextEntry { area, std::u16string(text) });
}

void noteCovered(cairo_surface_t* surface, const RECT& area)
{
    if (!screenTextEnabled())
        return;
    if (Texts* texts = textsOf(surface, false))
        removeInside(*texts, area);
}

void noteCopied(cairo_surface_t* target, const RECT& to, cairo_surface_t* source, const RECT& from)
{
    if (!screenTextEnabled())
        return;
    RECT destination = normalised(to);
    RECT origin = normalised(from);
    // Read before the target changes: source and target may be one surface.
    Texts carried;
    if (Texts* texts = textsOf(source, false)) {
        long long fromWidth = origin.right - origin.left;
        long long fromHeight = origin.bottom - origin.top;
        long long toWidth = destination.right - destination.left;
        long long toHeight = destination.bottom - destination.top;
        // An empty source area carries nothing, and the mappings below would divide by its size.
        if (fromWidth > 0 && fromHeight > 0) {
            // Scales as a stretched copy does: from 0..100 to 50..250, x = 10 becomes 50 + 10 *
            // 200 / 100 = 70.
            auto mapX = [&](LONG x) {
                return static_cast<LONG>(destination.left + (x - origin.left) * toWidth / fromWidth);
            };
            auto mapY = [&](LONG y) {
                return static_cast<LONG>(destination.top + (y - origin.top) * toHeight / fromHeight);
            };
            for (const ScreenTextEntry& entry : *texts) {
                if (middleInside(entry.box, origin))
                    carried.push_back(ScreenTextEntry {
                        RECT { mapX(entry.box.left), mapY(entry.box.top), mapX(entry.box.right), mapY(entry.box.bottom) },
                        entry.text });
            }
        }
    }
    // Even when nothing is carried, an existing list must lose the entries that the copy painted
    // over.
    Texts* texts = textsOf(target, !carried.empty());
    if (!texts)
        return;
    removeInside(*texts, destination);
    texts->insert(texts->end(), carried.begin(), carried.end());
}

std::vector<ScreenTextEntry> screenTexts(cairo_surface_t* surface)
{
    Texts* texts = textsOf(surface, false);
    if (!texts)
        return {};
    Texts sorted = *texts;
    // Reading order: top to bottom, then left to right. Entries at the same corner keep their
    // drawing order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const ScreenTextEntry& a, const ScreenTextEntry& b) {
        return a.box.top != b.box.top ? a.box.top < b.box.top : a.box.left < b.box.left;
    });
    return sorted;
}

void writeScreenText(HWND window)
{
    std::optional<std::filesystem::path> target = folder();
    if (!target)
        return;
    cairo_surface_t* surface = windowSurface(window);
    if (!surface || !IsWindowVisible(window)) {
        // A hidden window's file is removed, so the folder doesn't show text that is no longer on
        // screen.
        forgetScreenText(window);
        return;
    }
    std::string content = describe(window, surface);
    auto& last = written();
    if (auto it = last.find(window); it != last.end() && it->second == content)
        return;
    std::error_code ignored;
    std::filesystem::create_directories(*target, ignored);
    std::filesystem::path file = fileOf(*target, window);
    std::filesystem::path part = file;
    part += ".part";
    {
        // The inner scope closes the stream before the rename, which then puts the new file in
        // place of the old in one step.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << content;
        if (!out)
            return;
    }
    std::error_code renamed;
    std::filesystem::rename(part, file, renamed);
    // Remembered only after the rename worked; otherwise the next call with the same content would
    // skip the retry.
    if (!renamed)
        last[window] = std::move(content);
}

void forgetScreenText(HWND window)
{
    auto& last = written();
    auto it = last.find(window);
    if (it == last.end())
        return;
    // With the record gone, a window shown again is written even if its content is unchanged.
    last.erase(it);
    if (std::optional<std::filesystem::path> target = folder()) {
        std::error_code ignored;
        std::filesystem::remove(fileOf(*target, window), ignored);
    }
}

}
