#pragma once
// The preview of a card: the tape's text as the card draws it, every line, for the question before drawing.

#include <optional>
#include <string>
#include <string_view>

#include "app/tape_check.h"
#include "platform/terminal.h"
#include "tape/tape.h"
#include "tape/tape_length.h"

// Writes tape to console.out() as the card shows it: the group (when there
// is one) and both titles under the label preview's headings, then each
// side under its name, every track line in order with its time flush right
// and the side's total below when it has times; fitLine, when not empty,
// after an empty line, with no line end of its own. On a UTF-8 console the
// text is UTF-8; elsewhere each character beyond ASCII is '?'. No byte of
// the text can steer a terminal (see shownOnTerminal).
void writeCardPreview(const document::Tape& tape, Console& console, std::string_view fitLine = {});

// How every track line of tape, as the card lists them, fits length (see
// checkTape); nothing without length.
TapeCheck checkCardTape(const document::Tape& tape, const std::optional<TapeLength>& length);
