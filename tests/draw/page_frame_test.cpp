/*
 * Tests the frame that draw::frameFor works out from a page, the document it belongs to and a crop
 * flag. The tests share one sheet size, built afresh by letterPaper(), so a difference in the
 * result comes from the page or the flag. Without a crop the frame is the sheet at the origin with
 * no cut marks, and a page's own height replaces the document's. With a crop the frame is built
 * outwards from the printed extent: first the cut rectangle, then a margin around it.
 */
#include <gtest/gtest.h>

#include "draw/page_frame.h"

namespace {

// In points, 72 to the inch: 612 / 72 = 8.5 inches wide and 792 / 72 = 11 inches tall, with one
// blank page.
render::Document letterPaper() {
    render::Document document;
    document.width = 612;
    document.height = 792;
    document.pages.resize(1);
    return document;
}

TEST(PageFrame, WholeSheetUnlessCroppedAndPrinted) {
    render::Document document = letterPaper();
    render::Page printed;
    printed.extent.add(100, 50, 300, 150);
    struct FrameCase {
        const char* name;
        // A reference, so document.pages must not be resized while the table is in use.
        const render::Page& page;
        bool crop;
    };
    const FrameCase cases[] = {
        {"blank page, not cropped", document.pages[0], false},
        {"blank page, cropped", document.pages[0], true},
        {"printed page, not cropped", printed, false},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        const draw::PageFrame frame = draw::frameFor(c.page, document, c.crop);
        EXPECT_EQ(frame.width, 612);
        EXPECT_EQ(frame.height, 792);
        EXPECT_EQ(frame.left, 0);
        EXPECT_EQ(frame.top, 0);
        EXPECT_FALSE(frame.cutMarks);
    }
}

// A page printed with a form length of its own is that tall; the rest are the document's height.
TEST(PageFrame, PageOfItsOwnFormLength) {
    const render::Document document = letterPaper();
    render::Page form;
    form.height = 432;  // a 6-inch form
    EXPECT_EQ(draw::frameFor(form, document, false).height, 432);
    EXPECT_EQ(draw::frameFor(document.pages[0], document, false).height, 792);
}

TEST(PageFrame, CroppedToTheExtentWithPaddingAndMargin) {
    const render::Document document = letterPaper();
    render::Page page;
    page.extent.add(100, 50, 300, 150);
    const draw::PageFrame frame = draw::frameFor(page, document, true);
    // The distance from the extent to the frame's edge on one side. Both sides add it, so the
    // width is 300 - 100 = 200 plus twice this.
    const double around = draw::kCutPadding + draw::kCropMargin;
    EXPECT_TRUE(frame.cutMarks);
    EXPECT_DOUBLE_EQ(frame.cut.left, 100 - draw::kCutPadding);
    EXPECT_DOUBLE_EQ(frame.cut.top, 50 - draw::kCutPadding);
    EXPECT_DOUBLE_EQ(frame.cut.right, 300 + draw::kCutPadding);
    EXPECT_DOUBLE_EQ(frame.cut.bottom, 150 + draw::kCutPadding);
    EXPECT_DOUBLE_EQ(frame.left, 100 - around);
    EXPECT_DOUBLE_EQ(frame.top, 50 - around);
    EXPECT_DOUBLE_EQ(frame.width, 200 + 2 * around);
    EXPECT_DOUBLE_EQ(frame.height, 100 + 2 * around);
}

}  // namespace
