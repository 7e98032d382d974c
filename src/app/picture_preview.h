#pragma once
// The picture preview: the rendered label or card drawn in the terminal after the text preview.

#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "output/picture_module.h"
#include "platform/terminal.h"
#include "text/choices.h"

// When the picture is drawn (--preview).
enum class PreviewMode {
    automatic,  // on a terminal that answers a graphics query
    picture,    // on any terminal: half blocks where no graphics protocol answers
    text,       // never
};
constexpr Choice<PreviewMode> kPreviewModes[] = {
    {"auto", PreviewMode::automatic}, {"picture", PreviewMode::picture}, {"text", PreviewMode::text}};

// The kitty graphics protocol's query: a one-pixel image the terminal is
// asked to check, not to show.
constexpr std::string_view kKittyQuery = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";

// What is asked of the terminal besides its attributes: the kitty query
// where the environment names a terminal of the kitty protocol (TERM
// holds "kitty", or KITTY_WINDOW_ID is set), else nothing, since other
// terminals may take the query for something else (tmux for a title).
std::string_view graphicsQuery(const char* term, const char* kittyWindow);
// How long the terminal has to answer: a terminal answers at once, a slow
// link in a few tens of milliseconds.
constexpr int kQueryTimeoutMilliseconds = 250;
// The cell a terminal that does not give its pixels is taken to have.
constexpr int kAssumedCellWidth = 8;
constexpr int kAssumedCellHeight = 16;

// What the terminal's answer to kKittyQuery and the attributes request says
// it can draw: kitty graphics when it answered the query "OK", sixels when
// its attributes hold 4; none otherwise.
std::optional<PictureProtocol> protocolOfAnswer(std::string_view answer);

// Makes the PNG to draw, or says why not.
using PictureRender = std::function<std::expected<std::string, std::string>()>;

// Draws the picture as mode asks on console, after the text preview: off a
// terminal, and with PreviewMode::text, nothing is sent or drawn. On a
// terminal the query goes out; with a protocol (or in picture mode, half
// blocks) render makes the PNG and the picture module draws it across the
// terminal's width. A picture that cannot be made (no module, no renderer)
// is one warning on console.err(), and the dialogue goes on.
void showPicture(PreviewMode mode, Console& console, const PictureRender& render, std::string_view query = kKittyQuery);
