#pragma once

// The texts a running program's windows show, read from the files it writes when started with
// VOKGAS_SCREEN_TEXT (see platform/ScreenText.h): each window's title, where its client area is
// on the screen and every text with its box. Texts that touch on one line (a text field draws
// character by character) are read as one.

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

struct ShownText {
    int left { 0 };
    int top { 0 };
    int right { 0 };
    int bottom { 0 };
    std::string text;

    int middleX() const { return (left + right) / 2; }
    int middleY() const { return (top + bottom) / 2; }
    // On one line with the other text: their middles are less than half a line apart.
    bool sameLine(const ShownText& other) const { return std::abs(middleY() - other.middleY()) * 2 < bottom - top; }
};

// A region of a window in client pixels; right and bottom are outside it.
struct ShownArea {
    int left { 0 };
    int top { 0 };
    int right { 1 << 20 };
    int bottom { 1 << 20 };

    bool contains(const ShownText& text) const
    {
        return text.middleX() >= left && text.middleX() < right && text.middleY() >= top && text.middleY() < bottom;
    }
};

inline std::string trimmed(const std::string& text)
{
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

struct ShownWindow {
    std::string title;
    int originX { 0 };
    int originY { 0 };
    std::vector<ShownText> texts; // top to bottom, then left to right

    // The first text that reads so once trimmed, in the area.
    std::optional<ShownText> find(const std::string& text, const ShownArea& area = {}) const
    {
        for (const ShownText& shown : texts) {
            if (trimmed(shown.text) == text && area.contains(shown))
                return shown;
        }
        return std::nullopt;
    }

    // The nearest text right of the given one on its line, trimmed; "" when there is none.
    std::string rightOf(const ShownText& label) const
    {
        const ShownText* nearest = nullptr;
        for (const ShownText& shown : texts) {
            if (shown.sameLine(label) && shown.left >= label.right && !trimmed(shown.text).empty()
                && (!nearest || shown.left < nearest->left))
                nearest = &shown;
        }
        return nearest ? trimmed(nearest->text) : std::string();
    }

    // The lines of the area, each its non-blank texts from left to right joined by " | ". Texts
    // for which skip answers true are left out.
    template <class Skip>
    std::vector<std::string> lines(const ShownArea& area, Skip skip) const
    {
        std::vector<std::vector<const ShownText*>> rows;
        for (const ShownText& shown : texts) {
            if (!area.contains(shown) || trimmed(shown.text).empty() || skip(shown))
                continue;
            if (rows.empty() || !rows.back().front()->sameLine(shown))
                rows.emplace_back();
            rows.back().push_back(&shown);
        }
        std::vector<std::string> joined;
        for (auto& row : rows) {
            std::sort(row.begin(), row.end(), [](const ShownText* a, const ShownText* b) { return a->left < b->left; });
            std::string line;
            for (const ShownText* shown : row)
                line += (line.empty() ? "" : " | ") + trimmed(shown->text);
            joined.push_back(line);
        }
        return joined;
    }
    std::vector<std::string> lines(const ShownArea& area) const
    {
        return lines(area, [](const ShownText&) { return false; });
    }
};

namespace shown_text_detail {

inline bool number(const std::string& field, int& value)
{
    auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    return error == std::errc() && end == field.data() + field.size();
}

inline std::vector<std::string> split(const std::string& line, std::size_t most)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (fields.size() + 1 < most) {
        std::size_t tab = line.find('\t', start);
        if (tab == std::string::npos)
            break;
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    fields.push_back(line.substr(start));
    return fields;
}

inline bool readWindow(const std::filesystem::path& file, ShownWindow& window)
{
    std::ifstream in(file);
    std::string line;
    std::vector<std::string> fields;
    if (!std::getline(in, line) || (fields = split(line, 2)).size() != 2 || fields[0] != "title")
        return false;
    window.title = fields[1];
    if (!std::getline(in, line) || (fields = split(line, 3)).size() != 3 || fields[0] != "origin"
        || !number(fields[1], window.originX) || !number(fields[2], window.originY))
        return false;
    while (std::getline(in, line)) {
        fields = split(line, 5);
        ShownText text;
        if (fields.size() != 5 || !number(fields[0], text.left) || !number(fields[1], text.top)
            || !number(fields[2], text.right) || !number(fields[3], text.bottom))
            return false;
        text.text = fields[4];
        ShownText* last = window.texts.empty() ? nullptr : &window.texts.back();
        if (last && last->top == text.top && last->bottom == text.bottom && last->right == text.left) {
            last->right = text.right;
            last->text += text.text;
        } else {
            window.texts.push_back(text);
        }
    }
    return true;
}

}

// Every window whose file the program has written into the folder.
inline std::vector<ShownWindow> readShownWindows(const std::filesystem::path& folder)
{
    std::vector<ShownWindow> windows;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() != ".txt")
            continue;
        ShownWindow window;
        if (shown_text_detail::readWindow(entry.path(), window))
            windows.push_back(std::move(window));
    }
    return windows;
}
