/*
 * Builds a demo window that shows the same words in four list controls so their looks can be
 * compared. The constructor sets the window's size and limits, then creates each control with the
 * window as parent and keeps it in a public member. The three lists on the right get their
 * contents at once, as one string of tab- and return-separated text. The list on the left is
 * filled row by row in its Opening handler, which reaches the grid through its member and draws a
 * picture for each plain row.
 */
#include "StyledTabulonTest.h"

#include "DesktopListBox.h"
#include "Graphics.h"
#include "TabulonStyles.h"
#include "TemplatePicture.h"

using TarvoTabulon::Tabulon;

namespace {
// The 33 lines of a right-hand list: its headings, six rows of two words, "Snow", then "a" to "z".
QString sampleWords(const QString& headings, bool snowHasSecondField)
{
    // Fields are parted by a tab, so "Snow\t" has an empty second field where "Snow" has none. The
    // count is 1 heading line + 5 pairs + "Snow" + 26 letters = 33.
    QStringList lines { headings, "Mary\tHad", "A\tLittle", "Lamb\tWhose", "Fleece\tWas", "White\tAs",
        snowHasSecondField ? "Snow\t" : "Snow" };
    for (char letter = 'a'; letter <= 'z'; ++letter)
        lines << QString(QChar(letter));
    return lines.join('\r');
}

// A list on the right: two columns under a header, filled from words.
void placeOnTheRight(Tabulon& grid, int top, int tabIndex, const QString& words)
{
    // Only the top differs between callers. The right edge falls at 183 + 397 = 580, 20 short of
    // the window's initial width of 600.
    grid.setGeometry(183, top, 397, 100);
    grid.LockRight(true);
    grid.TabIndex(tabIndex);
    grid.ColumnCount(2);
    grid.HasHeader(true);
    grid.RowSelectionType(Tabulon::RowSelectionTypes::Single);
    grid.HasHorizontalScrollbar(false);
    grid.Transparent(true);
    grid.BorderColor(Colors::Black);
    grid.LockedColumnSeparatorColor(Colors::Black);
    // The first line of the words holds the headings and each line up to two fields, matching the
    // header and the two columns set above.
    grid.InitialValue(words);
}
} // namespace

StyledTabulonTest::StyledTabulonTest()
{
    Title(QStringLiteral("StyledTabulon"));
    Width(600);
    Height(342);
    // The lists on the right keep a useful width, and the lowest stays inside.
    MinimumWidth(420);
    // The lowest list ends at 231 + 100 = 331, which leaves 11 below it at this height.
    MinimumHeight(342);
    MaximumWidth(32000);
    MaximumHeight(32000);
    Resizeable(true);
    DefaultLocation(2);
    HasBackgroundColor(false);

    auto* source = new TarvoTabulon::Tabulon_SourceListStyle(this);
    // The Opening handler and giveLetterPicture use this member, not the local pointer, so it must
    // be set before the grid opens.
    Tabulon_SourceListStyle1 = source;
    source->setGeometry(0, 0, 171, 342);
    source->LockBottom(true);
    source->TabIndex(2);
    // The designer's one column: a grid made in code starts with none, and rows added to it hold nothing.
    source->ColumnCount(1);
    source->RowSelectionType(Tabulon::RowSelectionTypes::Single);
    source->HasHorizontalScrollbar(false);
    source->AllowAutoHideScrollbars(true);
    source->UsesSystemHeaders(false);
    source->UsesSystemColors(false);
    source->UsesSystemSortIndicators(false);
    source->StaticHeader(false);
    source->HeaderHeight(0);
    source->HeadingTextPadding(0);
    source->HeadingBGAlpha(0);
    source->SortDesending(false);
    source->ScrollToFocusOnSort(false);
    source->AllowsOverflow(false);
    source->CacheColumnsDuringResize(false);
    source->DragDelay(0);
    source->EditDelay(0);
    source->FolderAnimationDuration(0.3);
    source->FontName(QStringLiteral("system"));
    source->TextWrapMode(Tabulon::TextWrapModes::Default);
    source->BackgroundColor(Colors::Black);
    source->LockedColumnSeparatorColor(Colors::Black);
    source->HeadingBGColor(Colors::Black);
    source->HeadingDisabledTextColor(Colors::Black);
    source->HeadingSelectedBGColor(Colors::Black);
    source->HeadingSelectedTextColor(Colors::Black);
    source->HeadingTextColor(Colors::Black);
    source->ListBackgroundColorA(Colors::Black);
    source->ListBackgroundColorB(Colors::Black);
    source->ListDisabledHighlightColor(Colors::Black);
    source->ListHighlightColor(Colors::Black);
    source->ListHighlightedTextColor(Colors::Black);
    // The constructor adds no rows to this grid; they appear when Opening is called.
    source->Opening = [this] { Tabulon_SourceListStyle1_Opening(); };

    auto* fileBrowser = new TarvoTabulon::TabulonFileBrowserStyle(this);
    TabulonFileBrowserStyle1 = fileBrowser;
    // Tab index 0 goes to the lowest list; the source list has 2, ListBox5 has 4 and
    // TabulonListBoxStyle2 has 5, so the indexes don't follow the order on screen.
    placeOnTheRight(*fileBrowser, 231, 0, sampleWords(QStringLiteral("Tarvo Tabulon\tFile Browser Style"), false));
    fileBrowser->AllowResizableColumns(true);
    fileBrowser->BackgroundColor(Colors::Black);

    ListBox5 = new DesktopListBox(this);
    ListBox5->setGeometry(183, 7, 397, 100);
    ListBox5->LockRight(true);
    ListBox5->TabIndex(4);
    ListBox5->ColumnCount(2);
    ListBox5->HasHeader(true);
    ListBox5->DefaultRowHeight(-1);
    ListBox5->RowSelectionType(DesktopListBox::RowSelectionTypes::Single);
    ListBox5->HasBorder(true);
    ListBox5->AllowAutoHideScrollbars(true);
    ListBox5->HasHorizontalScrollbar(false);
    ListBox5->AllowResizableColumns(false);
    ListBox5->InitialValue(sampleWords(QStringLiteral("Orvin Listbox\tDefault"), false));

    auto* listBoxStyle = new TarvoTabulon::TabulonListBoxStyle(this);
    TabulonListBoxStyle2 = listBoxStyle;
    placeOnTheRight(*listBoxStyle, 119, 5, sampleWords(QStringLiteral("Tarvo Tabulon\tListbox Style"), true));
    listBoxStyle->FlatHeader(true);
    listBoxStyle->DrawsFlatHeaderSeparators(true);
    listBoxStyle->UsesSystemHeaders(false);
}

StyledTabulonTest::~StyledTabulonTest() = default;

void StyledTabulonTest::Tabulon_SourceListStyle1_Opening()
{
    Tabulon& grid = *Tabulon_SourceListStyle1;
    grid.ChildrenPersist(true);
    const QStringList words = QStringLiteral("Mary,Had,A,Little,Lamb,Whose,Fleece,Was,White,As,Snow").split(',');
    // Both loops share this index: the first takes words 0 to 2 and leaves it at 3.
    int index = 0;
    for (; index < 3; ++index) {
        grid.AddRow(words[index]);
        // LastAddedRowIndex has to be read before another row is added, or the picture would go to
        // the wrong row.
        giveLetterPicture(grid.LastAddedRowIndex(), words[index]);
    }
    grid.AddGroup(words[index], true, QVariant(), false);
    // Kept in a variable because adding the children changes LastAddedRowIndex, while each of them
    // needs the group's own index.
    const int group = grid.LastAddedRowIndex();
    // The index still stands at 3, so "Little" names the group and is its first child too; words 3
    // to 10 make the eight children.
    for (; index < words.size(); ++index) {
        grid.AddChildRow(group, words[index]);
        giveLetterPicture(grid.LastAddedRowIndex(), words[index]);
    }
}

// The letter, 16 points, centred in a circle that touches the picture's edges; the grid draws the
// template's black in its own drawing colour.
void StyledTabulonTest::giveLetterPicture(int row, const QString& word)
{
    auto picture = Tabulon_SourceListStyle1->BitmapForTemplate(24, 24);
    Graphics& g = picture->Graphics();
    const QString letter = word.left(1);
    // Set before TextWidth is called, as the measured width depends on the font size. A letter 10
    // wide would start at x = (24 - 10) / 2 = 7, and its y is 0.75 * 24 = 18.
    g.FontSize(16);
    g.DrawText(letter, (24 - g.TextWidth(letter)) / 2, 0.75 * 24);
    g.DrawOval(0, 0, 24, 24);
    Tabulon_SourceListStyle1->RowPicture(row, picture);
}

#include "moc_StyledTabulonTest.cpp"
