#pragma once
// The paper's form: its length, margins, vertical tabs and the feeds within it.

#include <array>
#include <vector>

#include "render/page_builder.h"

namespace render {

// The most vertical tab stops in one channel, and the channels ESC b and ESC / know.
constexpr std::size_t kMostVerticalTabs = 16;
constexpr int kVerticalTabChannels = 8;

// The paper's movement through the printer: the print position down the
// page, the form length and its top and bottom margins, the skip over the
// perforation and the vertical tab channels. Pages are ejected through the
// PageBuilder. Positions are in units from the top of the page.
class Form {
public:
    Form(PageBuilder& builder, const Paper& paper);

    // The top of the current line.
    Units y() const { return y_; }
    // Whether the paper has not moved since the page began: the first line of the page.
    bool firstLine() const { return firstLine_; }

    // LF and ESC J: on by distance. Past the bottom (the form's end, its
    // bottom margin or the perforation skip) sheets and skipping paper go to
    // the next page's top; other continuous paper carries on onto the next page.
    void feed(Units distance);
    // ESC j: back by distance, no higher than the top of the page.
    void reverse(Units distance);
    // FF: to the top of the next page.
    void formFeed();
    // Before a line of height is printed: on sheets a line that would cross
    // the bottom goes to the next sheet; on continuous paper it stays.
    void fitLine(Units height);
    // VT: to the next stop of the selected channel; one line of lineSpacing
    // when the channel has none, the next page when none is left below.
    void verticalTab(Units lineSpacing);

    // ESC C, ESC ( C: the form length, from the current line, which becomes
    // the top of form; cancels the margins and the skip. A length of 0 or
    // more than kMostFormLength is ignored.
    void setLength(Units length);
    // ESC N distance, ESC O (0): the skip over the perforation at the bottom of each page.
    void setSkip(Units distance);
    // ESC ( c: top and bottom margins from the top of the page; ignored
    // unless top < bottom <= the form length.
    void setMargins(Units top, Units bottom);
    // ESC ( V: to fromTop below the top margin; ESC ( v: by a signed
    // distance. Ignored when it leaves the margins or goes up by more than
    // kMostUpwardMove.
    void moveTo(Units fromTop);
    void moveBy(Units distance);
    // ESC B, ESC b, ESC e 1: the stops of channel, from the top of form; stops
    // end at the first one not below the one before, 16 at most.
    void setTabs(int channel, const std::vector<Units>& stops);
    // ESC e 1: the stops of channel 0 every distance down the whole form; 0 leaves none.
    void setTabIncrement(Units distance);
    // ESC /: the channel VT uses; an unknown channel is ignored.
    void selectChannel(int channel);
    // ESC @: the power-on form length, no margins, skip or tabs; the paper stays.
    void reset();

private:
    // The lowest place a line may start: the bottom margin, or the skip.
    Units bottom() const;
    // Ejects and moves to the top of the next page's form.
    void nextPage();
    // Moves to place on this page, where the paper really is now.
    void place(Units at);

    PageBuilder& builder_;
    PaperFeed feed_;
    Units powerOnLength_;
    Units length_;
    Units top_ = 0;
    Units bottomMargin_ = 0;  // 0: none
    Units skip_ = 0;
    Units y_ = 0;
    bool firstLine_ = true;
    std::array<std::vector<Units>, kVerticalTabChannels> tabs_;
    Units increment_ = 0;  // ESC e 1: channel 0 has a stop every so far instead of its list
    int channel_ = 0;
};

// The longest form: 22 inches, as ESC C 0 n takes.
constexpr Units kMostFormLength = 22 * kUnitsPerInch;
// The farthest ESC ( V and ESC ( v move the paper back: 179/360 inch.
constexpr Units kMostUpwardMove = 179 * kUnitsPerInch / 360;

}  // namespace render
