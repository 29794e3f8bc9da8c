// The style presets window: the source list's twelve rows with their letter pictures, the three lists
// on the right, and one window however often it is asked for.
#include "StyledTabulonTest.h"
#include "TestSupport.h"

#include "DesktopListBox.h"
#include "Picture.h"
#include "SharedWindow.h"
#include "Tabulon.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {
// Hidden rows are included, because the loop runs over RowCount and does not ask about visibility.
QStringList rowTexts(TarvoTabulon::Tabulon& grid)
{
    QStringList texts;
    for (int row = 0; row < grid.RowCount(); ++row)
        texts << grid.CellTextAt(row, 0);
    return texts;
}

StyledTabulonTest& shownWindow()
{
    auto& window = sharedWindow<StyledTabulonTest>();
    window.Show();
    // The grid must report that it is open before its rows are read. The rounds of event
    // processing after that let work queued during opening run.
    processEventsUntil([&] { return window.Tabulon_SourceListStyle1->isOpen; });
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    return window;
}
} // namespace

TEST(StyledTabulon, TheSourceListHoldsTwelveRowsWithLetterPictures)
{
    StyledTabulonTest& window = shownWindow();
    TarvoTabulon::Tabulon& source = *window.Tabulon_SourceListStyle1;
    // "Little" stands twice: row 3 is the group and row 4 its first child.
    const QStringList words { "Mary", "Had", "A", "Little", "Little", "Lamb", "Whose", "Fleece", "Was", "White",
        "As", "Snow" };
    EXPECT_EQ(rowTexts(source), words);
    EXPECT_EQ(source.RowPicture(3), nullptr) << "the group has no picture";
    // One row above the group, then its first and last child.
    for (int row : { 0, 4, 11 }) {
        auto picture = source.RowPicture(row);
        ASSERT_NE(picture, nullptr) << row;
        // Width counts pixels and pointWidth counts points: at a ratio of 2 the picture is 48
        // pixels wide but still 24 points.
        EXPECT_EQ(picture->Width(), qRound(24 * source.devicePixelRatioF()));
        EXPECT_DOUBLE_EQ(picture->pointWidth(), 24);
    }
    for (int row = 4; row < 12; ++row)
        EXPECT_EQ(source.RowParentAt(row), 3);

    source.iCollapseRow(3);
    // The count stays at 12, so expanding again only has to show the rows, and their texts and
    // pictures must have survived.
    EXPECT_EQ(source.RowCount(), 12) << "collapsed children stay, hidden";
    source.iRowExpanded(3, true);
    EXPECT_EQ(rowTexts(source), words);
    EXPECT_NE(source.RowPicture(11), nullptr);

    // The right-hand lists: headings and 32 rows each.
    EXPECT_EQ(window.ListBox5->RowCount(), 32);
    EXPECT_EQ(window.TabulonListBoxStyle2->RowCount(), 32);
    EXPECT_EQ(window.TabulonFileBrowserStyle1->RowCount(), 32);
    EXPECT_EQ(window.TabulonListBoxStyle2->HeaderAt(1), "Listbox Style");
    EXPECT_EQ(window.TabulonFileBrowserStyle1->CellTextAt(5, 0), "Snow");
    // Row 31 is the last of the 32, so this also checks the end of the list.
    EXPECT_EQ(window.TabulonFileBrowserStyle1->CellTextAt(31, 0), "z");

    QImage shot(window.size(), QImage::Format_ARGB32);
    shot.fill(Qt::white);
    {
        // The inner scope ends the painter before the image is kept, since an image should not be
        // used elsewhere while it is being painted on.
        QPainter painter(&shot);
        window.render(&painter);
    }
    keepTestImage(shot);
    window.Close();
    // Deferred deletions normally wait for an event loop, so any that closing queued are carried
    // out here, before the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(StyledTabulon, AskedTwiceItIsOneWindow)
{
    StyledTabulonTest& first = shownWindow();
    StyledTabulonTest& second = shownWindow();
    // Addresses are compared: the second request must return the same object, not an equal one.
    EXPECT_EQ(&first, &second);
    // Showing the window again must not fill the list a second time, which would give more than
    // twelve rows.
    EXPECT_EQ(second.Tabulon_SourceListStyle1->RowCount(), 12);
    second.Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
