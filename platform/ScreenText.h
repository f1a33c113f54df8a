#pragma once

// A readback of the texts the windows show, for tests that drive the real program from outside.
// Off unless VOKGAS_SCREEN_TEXT names a folder; then every surface keeps, beside its pixels, where
// each text was drawn on it. A fill or a picture covers the texts whose middle it paints over, a
// copy between surfaces carries them along with the pixels, so a window's texts are those its
// pixels show. Whenever the program waits for input, each visible window whose texts changed is
// written (whole, by a rename) to "<folder>/window-<handle>.txt":
//
//     title<TAB><window title>
//     origin<TAB><x><TAB><y>                       screen position of the client area
//     <left><TAB><top><TAB><right><TAB><bottom><TAB><text>     one line per text
//
// Texts are in client pixels, top to bottom and then left to right; a line break in a text is
// written as "\n". The file goes when the window is hidden or destroyed. Internal to platform/.

#include "platform/Win32Types.h"

#include <cairo.h>

#include <string>
#include <string_view>
#include <vector>

namespace plat {

struct ScreenTextEntry {
    RECT box;
    std::u16string text;
};

// True while VOKGAS_SCREEN_TEXT names a folder.
bool screenTextEnabled();

// A text drawn inside box; it replaces the texts whose middle lies in the box.
void noteTextDrawn(cairo_surface_t* surface, const RECT& box, std::u16string_view text);
// Pixels of the area painted over.
void noteCovered(cairo_surface_t* surface, const RECT& area);
// Pixels of from on source copied onto to on target, scaled when the sizes differ.
void noteCopied(cairo_surface_t* target, const RECT& to, cairo_surface_t* source, const RECT& from);

// The texts kept for the surface, in the order of the file.
std::vector<ScreenTextEntry> screenTexts(cairo_surface_t* surface);

// Writes the window's file when its texts, title or place changed; removes it for a window
// that is not visible.
void writeScreenText(HWND window);
// Removes the window's file (the window goes).
void forgetScreenText(HWND window);

}
