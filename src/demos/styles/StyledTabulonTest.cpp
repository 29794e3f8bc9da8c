#include "StyledTabulonTest.h"

#include "DesktopListBox.h"
#include "Graphics.h"
#include "Tabulon.h"
#include "TemplatePicture.h"

using TarvoTabulon::Tabulon;

namespace {
// The 33 lines of a right-hand list: its headings, six rows of two words, "Snow", then "a" to "z".
QString sampleWords(const QString& headings, bool snowHasSecondField)
{
    QStringList lines { headings, "Mary\tHad", "A\tLittle", "Lamb\tWhose", "Fleece\tWas", "White\tAs",
        snowHasSecondField ? "Snow\t" : "Snow" };
    for (char letter = 'a'; letter <= 'z'; ++letter)
        lines << QString(QChar(letter));
    return lines.join('\r');
}

// FIXME(demos): StyledTabulonTest — the grids are plain Tabulons until the style presets
// (Tabulon_SourceListStyle, TabulonListBoxStyle, TabulonFileBrowserStyle) exist; the designer settings
// the control does not offer yet are set on the engine.
Tabulon* rightHandGrid(QWidget* window, int top, int tabIndex, const QString& words)
{
    auto* grid = new Tabulon(window);
    grid->setGeometry(183, top, 397, 100);
    grid->LockRight(true);
    grid->TabIndex(tabIndex);
    grid->iColumnCount(2);
    grid->iHasHeading(true);
    grid->settings.mSelectionType = Tabulon::RowSelectionTypes::Single;
    grid->HasHorizontalScrollbar(false);
    grid->Transparent(true);
    const QStringList lines = words.split('\r');
    grid->HeaderAt(-1, lines.first());
    grid->mInitialValue(lines.mid(1).join('\r'));
    return grid;
}

// FIXME(demos): StyledTabulonTest — the grid's BitmapForTemplate and LastAddedRowIndex are not in the
// control yet: the picture is made here, at the grid's backing scale, and rows are added at the end.
std::shared_ptr<TarvoTabulon::TemplatePicture> bitmapForTemplate(const QWidget& grid, int width, int height)
{
    const double scale = grid.devicePixelRatioF();
    auto picture = std::make_shared<TarvoTabulon::TemplatePicture>(int(width * scale), int(height * scale));
    picture->HorizontalResolution(72 * scale);
    picture->VerticalResolution(72 * scale);
    picture->Graphics().DrawingColor(Colors::Black);
    return picture;
}

int lastAddedRowIndex(Tabulon& grid)
{
    return grid.RowCount() - 1;
}
} // namespace

StyledTabulonTest::StyledTabulonTest()
{
    Title(QStringLiteral("StyledTabulon"));
    Width(600);
    Height(342);
    MinimumWidth(64);
    MinimumHeight(64);
    MaximumWidth(32000);
    MaximumHeight(32000);
    Resizeable(true);
    DefaultLocation(2);
    HasBackgroundColor(false);

    auto* source = new Tabulon(this);
    Tabulon_SourceListStyle1 = source;
    source->setGeometry(0, 0, 171, 342);
    source->LockBottom(true);
    source->TabIndex(2);
    source->iColumnCount(1);
    source->settings.mSelectionType = Tabulon::RowSelectionTypes::Single;
    source->HasHorizontalScrollbar(false);
    // The preset's look would replace the designer's colours (opaque black throughout): without the
    // preset the grid keeps the system's colours, so that its rows can be read.
    source->settings.iScrollToFocusOnSort = false;
    source->settings.mDragDelay = 0;
    source->settings.mEditDelay = 0;
    source->settings.mFolderAnimationDuration = 0.3;
    source->iTextWrapMode(Tabulon::TextWrapModes::Default);
    source->Opening = [this] { Tabulon_SourceListStyle1_Opening(); };

    TabulonFileBrowserStyle1 = rightHandGrid(this, 231, 0,
        sampleWords(QStringLiteral("Tarvo Tabulon\tFile Browser Style"), false));
    TabulonFileBrowserStyle1->iColumnsResizable(true);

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

    TabulonListBoxStyle2 = rightHandGrid(this, 119, 5,
        sampleWords(QStringLiteral("Tarvo Tabulon\tListbox Style"), true));
    TabulonListBoxStyle2->iFlatHeader(true);
    TabulonListBoxStyle2->iFlatHeaderSeparators(true);
}

StyledTabulonTest::~StyledTabulonTest() = default;

void StyledTabulonTest::Tabulon_SourceListStyle1_Opening()
{
    Tabulon& grid = *Tabulon_SourceListStyle1;
    grid.iChildrenPersist(true);
    const QStringList words = QStringLiteral("Mary,Had,A,Little,Lamb,Whose,Fleece,Was,White,As,Snow").split(',');
    int index = 0;
    for (; index < 3; ++index) {
        grid.AddRow(words[index]);
        giveLetterPicture(lastAddedRowIndex(grid), words[index]);
    }
    grid.AddGroup(words[index], true, QVariant(), false);
    const int group = lastAddedRowIndex(grid);
    for (; index < words.size(); ++index) {
        grid.AddChildRow(group, words[index]);
        giveLetterPicture(lastAddedRowIndex(grid), words[index]);
    }
}

// The letter, 16 points, centred in a circle that touches the picture's edges; the grid draws the
// template's black in its own drawing colour.
void StyledTabulonTest::giveLetterPicture(int row, const QString& word)
{
    auto picture = bitmapForTemplate(*Tabulon_SourceListStyle1, 24, 24);
    Graphics& g = picture->Graphics();
    const QString letter = word.left(1);
    g.FontSize(16);
    g.DrawText(letter, (24 - g.TextWidth(letter)) / 2, 0.75 * 24);
    g.DrawOval(0, 0, 24, 24);
    Tabulon_SourceListStyle1->RowPicture(row, picture);
}
