/*
 * Builds a window with an explanation, a grid of cell containers and three buttons, and fills the
 * grid when it opens. The constructor creates the controls, lays out the grid and binds the
 * handlers, so that the grid's opening finds them in place. Opening sets one container per column,
 * adds the rows and expands two of them, which leads into the handler that adds child rows. The
 * random source feeds both the sample values and the cell colours, so each use advances the same
 * sequence.
 */
#include "ContainerDemoWindow.h"

#include "CompoundContainers.h"
#include "Convert.h"
#include "DesktopButton.h"
#include "DesktopTabPanel.h"
#include "DesktopTextArea.h"
#include "ListColumn.h"
#include "PDF_Save_Example_Window.h"
#include "SampleState.h"
#include "SharedWindow.h"
#include "Tabulon.h"
#include "TabulonContainer.h"
#include "TarvoScrollingCanvas.h"
#include "ValueContainers.h"
#include "printDialog.h"

#include <QEvent>
#include <QStringList>

using TarvoTabulon::Tabulon;

namespace {
// Serves as the visible text of a child row and as the mark by which Tabulon2_RowExpanded
// recognises that row, so both uses must share this constant.
const QString kEmbedded = QStringLiteral("Embedded Tabulon");
} // namespace

QString ContainerDemoWindow::helpText()
{
    const QStringList paragraphs {
        QStringLiteral("Using CellContainers with Tabulon"),
        QStringLiteral("About:"),
        QStringLiteral("Tabulon includes a special functionality through the included CellContainer class. This class "
                       "allows you to create custom cell layouts using ContainerControls."),
        QStringLiteral("The CellContainer Class was originally intended as a display only feature, but was updated to "
                       "allow interacting with the container by clicking a cell. When the user clicks in a cell with a "
                       "CellContainer, the container is populated and moved into the position of the cell, allowing "
                       "the user to interact with controls in the Container. The container can also be activated "
                       "without user interaction using Tabulon.ActivateCell(row, column)"),
        QStringLiteral("General Use:"),
        QStringLiteral("To use a Container in a cell, first add a containerControl to your project and set the super "
                       "to TarvoTabulon.CellContainer.  Next, layout the container with the desired controls and "
                       "appearance."),
        QStringLiteral("The container can be added to a cell or column by assigning a value to cellContainer(row, "
                       "column) or Tabulon.ColumnAttributesAt(i).CellContainer. Using the Column version will use the "
                       "container for each cell in that column unless overriden by CellContainer."),
        QStringLiteral("Important: When setting a CellContainer, Tabulon uses only the class, and not the instance!"),
        QStringLiteral("For example:"),
        QStringLiteral("me.cellContainer(0,1)=new myCellContainer\rme.cellContainer(1,1)=new myCellContainer"),
        QStringLiteral("is the same as"),
        QStringLiteral("dim cc as new myCellContainer\rme.cellContainer(0,1)=cc\rme.cellContainer(1,1)=cc"),
        QStringLiteral("You should only access values in the container during the PopulateValues event and "
                       "DepopulateValues event or from, for example, an event of a control in the container like "
                       "valueChanged or textChanged. The Open and Close events only fire during initialization of the "
                       "container after it is added to a Tabulon, and not for the individual cells."),
        QStringLiteral("The PopulateValues event will fire when the container is being readied for use either to "
                       "render the cell, or for user interaction. When Populating the values in the Container, you "
                       "can check the destination cell in the Tabulon using me.Row and me.Column. me.view refers to "
                       "the Tabulon that owns the CellContainer. Using these values, you can access values stored in "
                       "Tabulon."),
        QStringLiteral("For example:"),
        QStringLiteral("me.label1.text=me.view.cell(me.row,me.column)"),
        QStringLiteral("The Depopulate event is called when the cell has been active and is becoming inactive. This is "
                       "a good time to save any values."),
        QStringLiteral("Example:"),
        QStringLiteral("me.view.cell(me.row,me.column)=me.textarea1.text"),
        QStringLiteral("You can set WantsEvents to false for a display-only Container that will not allow user "
                       "interaction."),
        QStringLiteral("You can check me.isActiveCell to determine if the cell is being rendered or activated for user "
                       "interaction."),
        QStringLiteral("The PrintCell event allows you to do custom drawing for printing that is different from the "
                       "UI."),
        QStringLiteral("The SetPrintHeight event allows you to modify the desired height based on a given column "
                       "width."),
    };
    QString text;
    for (int i = 0; i < paragraphs.size(); ++i) {
        // Paragraphs are set apart by two carriage returns. Index 19, the one that starts with
        // "You can set WantsEvents", gets three and so a wider gap; a paragraph inserted before it
        // shifts the index.
        if (i > 0)
            text += i == 19 ? QStringLiteral("\r\r\r") : QStringLiteral("\r\r");
        text += paragraphs[i];
    }
    return text + QLatin1Char('\r');
}

// The handlers call random when they run, not here, so a source assigned before the grid opens
// decides all the sample values.
ContainerDemoWindow::ContainerDemoWindow()
    : random(SampleState::uniformSource(3))
{
    Title(QStringLiteral("More Examples"));
    Width(938);
    Height(728);
    MinimumWidth(64);
    MinimumHeight(64);
    MaximumWidth(32000);
    MaximumHeight(32000);
    Resizeable(true);
    HasMaximizeButton(true);
    DefaultLocation(0);
    HasBackgroundColor(false);

    // The text, the grid and the buttons are children of the panel's page, so their positions
    // count from the page's corner and not from the window's.
    TabPanel1 = new DesktopTabPanel(this);
    TabPanel1->setGeometry(0, 0, 938, 716);
    TabPanel1->LockRight(true);
    TabPanel1->LockBottom(true);
    TabPanel1->AddPanel(QStringLiteral("Embedded Controls"));
    QWidget* page = TabPanel1->panel(0);

    TextArea3 = new DesktopTextArea(page);
    TextArea3->Left(0);
    TextArea3->Top(38);
    TextArea3->Width(938);
    TextArea3->Height(200);
    TextArea3->LockRight(true);
    TextArea3->ReadOnly(true);
    TextArea3->HasBorder(true);
    TextArea3->AllowTabs(false);
    TextArea3->TabIndex(4);
    TextArea3->Text(helpText());

    // The text area ends at 38 + 200 = 238 and the grid runs from 241 to 687. Only the grid is
    // locked to the bottom edge here, so it takes up the height when the window grows, while the
    // text keeps its 200.
    Tabulon2 = new Tabulon(page);
    Tabulon2->Left(0);
    Tabulon2->Top(241);
    Tabulon2->Width(937);
    Tabulon2->Height(446);
    Tabulon2->LockRight(true);
    Tabulon2->LockBottom(true);
    Tabulon2->TabIndex(0);
    layOutGrid();

    // The buttons are released from the top and locked to the bottom, so they move with the lower
    // edge instead of stretching. Their own bottom, 694 + 22 = 716, is that of the tab panel.
    const auto button = [page](const QString& caption, int left, int tabIndex) {
        auto* b = new DesktopButton(page);
        b->Left(left);
        b->Top(694);
        b->Width(119);
        b->Height(22);
        b->LockTop(false);
        b->LockBottom(true);
        b->TabIndex(tabIndex);
        b->Caption(caption);
        return b;
    };
    PushButton17 = button(QStringLiteral("Set BGColors"), 487, 1);
    PushButton15 = button(QStringLiteral("Print"), 637, 2);
    PushButton16 = button(QStringLiteral("Save PDF"), 768, 3);
    PushButton17->Pressed = [this] { PushButton17_Pressed(); };
    PushButton15->Pressed = [this] { PushButton15_Pressed(); };
    PushButton16->Pressed = [this] { PushButton16_Pressed(); };

    // Bound before the window is shown, since the rows and containers come only from this handler.
    Tabulon2->Opening = [this] { Tabulon2_Opening(); };
    Tabulon2->RowExpandedEvent = [this](int row) { Tabulon2_RowExpanded(row); };
    // Every container fills itself from its cell.
    Tabulon2->PopulateCell = [](TarvoTabulon::CellContainer*) {};
    Opening.implement([this] { Tabulon2->EnableVibrantHeader(); });
    // changeEvent reports only later changes of the palette, so the colours for the present one
    // are set once here.
    followAppearance();
}

ContainerDemoWindow::~ContainerDemoWindow() = default;

void ContainerDemoWindow::layOutGrid()
{
    Tabulon& g = *Tabulon2;
    g.ColumnCount(7);
    // Tabs separate the seven captions. Their order must agree with the column numbers used in
    // Tabulon2_Opening: "Buttons" is column 3, which receives the ButtonContainer.
    g.InitialValue(QStringLiteral("Label Test\tComboBox\tSlider\tButtons\tTextArea\tPopup\tTextField"));
    // One entry per column: columns 0, 1 and 3 have fixed widths, columns 2, 4, 5 and 6 a star.
    g.ColumnWidths(QStringLiteral("250,120,*,120,*,*,*"));
    g.DefaultColumnWidth(QStringLiteral("100"));
    g.DefaultMinColumnWidth(QStringLiteral("50"));
    g.DefaultMaxColumnWidth(QStringLiteral("-1"));
    g.DefaultRowHeight(35);
    g.HasHeader(true);
    g.AutomaticHeaderHeight(true);
    g.HeaderHeight(0);
    g.HeadingTextPadding(3);
    g.AccessColumnsByInsertionOrder(false);
    g.AllowColumnReorder(true);
    g.AllowResizableColumns(true);
    g.AllowRowReordering(true);
    g.AllowRowDragging(false);
    g.ChildrenPersist(false);
    g.AutoExpandCellEditor(false);
    g.DrawsCellRect(true);
    g.PaintEmptyRows(true);
    g.UsesAlternatingBackgroundColors(true);
    // Both alternating colours are white, so the rows show no stripes although alternation is on.
    g.ListBackgroundColorA(Colors::White);
    g.ListBackgroundColorB(Colors::White);
    g.UsesSystemColors(false);
    g.UsesThemeHighlightColor(true);
    g.BackgroundColor(Colors::White);
    g.TextColor(Colors::Black);
    g.BorderColor(Color(0x00444444u));
    g.HeadingBGColor(Colors::White);
    g.HeadingSelectedBGColor(Colors::White);
    g.HeadingTextColor(Colors::Black);
    g.HeadingSelectedTextColor(Colors::Black);
    g.HeadingDisabledTextColor(Colors::Black);
    g.ListHighlightColor(Color(0x001200FEu));
    g.ListHighlightedTextColor(Colors::White);
    g.ListDisabledHighlightColor(Color(0x00A8A8A8u));
    g.ListDisabledTextColor(Colors::Black);
    g.LockedColumnSeparatorColor(Colors::Black);
    g.UseNativeScrollers(false);
    g.ScrollBarsHaveBorder(false);
    g.ScrollbarBorderColor(Color(0x00666666u));
    g.ScrollbarColor(Colors::Black);
    g.ScrollBarSize(10);
    g.ScrollPast = false;
    g.DisableHorizontalBounce(true);
    g.ScrollwheelDuration = 0.2;
    g.MinZoom = 0.5;
    g.MaxZoom = 3.0;
    g.Transparent(true);
    g.NSVisualEffectMaterial(Tabulon::NSVisualEffectMaterials(18));
    g.LazyRendering(true);
}

void ContainerDemoWindow::Tabulon2_Opening()
{
    Tabulon& g = *Tabulon2;
    // Overrides the lazy rendering that layOutGrid switched on, before any row is added.
    g.LazyRendering(false);
    // The templates live in the window: the grid makes its own instances of their classes.
    const auto give = [this, &g](int column, TarvoTabulon::CellContainer* container) {
        // As the parent, the window deletes the template with its other children. Hiding it keeps
        // it from appearing as a control of the window itself.
        container->setParent(this);
        container->hide();
        g.ColumnAttributesAt(column)->CellContainer = container;
    };
    give(6, new TextFieldContainer);
    give(5, new PopupContainer);
    give(4, new TextAreaContainer);
    give(3, new ButtonContainer);
    give(2, new SliderContainer);
    give(1, new ComboContainer);
    give(0, new TextContainer);
    // Counts from 0 to 100 inclusive, 101 rows. While nothing is expanded yet, n is also the index
    // of the row just added, so the cells can be addressed by it.
    for (int n = 0; n <= 100; ++n) {
        g.AddExpandableRow(QString());
        g.Cell(n, 0, QStringLiteral("Row %1 Label test").arg(n));
        // A plain number and not a pair, so the ComboContainer starts with an empty text and no
        // check mark.
        g.Cell(n, 1, random() * 5);
        g.Cell(n, 2, random() * 100);
        g.Cell(n, 4, QStringLiteral("Row %1 TextArea test").arg(n));
    }
    // Row 1 goes first because expansion inserts child rows below the expanded row. Expanding row
    // 0 adds three, which would move row 1 to index 4, and index 1 would then be a child of row 0.
    g.RowExpandedAt(1, true);
    g.RowExpandedAt(0, true);
}

void ContainerDemoWindow::Tabulon2_RowExpanded(int row)
{
    Tabulon& g = *Tabulon2;
    // Child rows arrive here too when they expand. The text in column 0 tells the embedded row
    // from a sample row, so its expansion adds the nested grid instead of another set of details.
    if (textEquals(g.Cell(row, 0), kEmbedded)) {
        // LastAddedRowIndex refers to the latest AddRow, so everything meant for one row has to be
        // set before the next one is added.
        g.AddRow();
        g.CellContainerAt(g.LastAddedRowIndex(), 0, new TarvoTabulon::TabulonContainer);
        g.Cell(g.LastAddedRowIndex(), 3, QStringLiteral("<-- That's a 'TabulonContainer'"));
        // The column's ButtonContainer takes no notice of the cell's text. The null container
        // takes its place for this one cell, so that the note can be seen.
        g.CellContainerAt(g.LastAddedRowIndex(), 3, nullptr);
        // The two spans cover the row without gap or overlap: columns 0 to 2, then 3 to 6.
        g.CellColumnSpanAt(g.LastAddedRowIndex(), 0, 3);
        g.CellColumnSpanAt(g.LastAddedRowIndex(), 3, 4);
        g.RowHeightAt(g.LastAddedRowIndex(), 150);
        return;
    }
    auto* details = new DetailsContainer;
    auto* radio = new RadioContainer;

    g.AddRow();
    // The row takes the height the container was designed with, 51 for the details, so its labels
    // are not cut off. The radio row below does the same with its own container.
    g.RowHeightAt(g.LastAddedRowIndex(), details->Height());
    g.CellContainerAt(g.LastAddedRowIndex(), 0, details);
    g.Cell(g.LastAddedRowIndex(), 4, QStringLiteral("<-- That's a 'DetailsContainer'"));
    g.CellColumnSpanAt(g.LastAddedRowIndex(), 0, 4);
    g.CellColumnSpanAt(g.LastAddedRowIndex(), 4, 3);

    g.AddRow();
    g.RowHeightAt(g.LastAddedRowIndex(), radio->Height());
    g.CellContainerAt(g.LastAddedRowIndex(), 0, radio);
    g.Cell(g.LastAddedRowIndex(), 2, QStringLiteral("<-- That's a 'RadioContainer'"));
    // Column 2 carries a SliderContainer, which would stand in the place of the note.
    g.CellContainerAt(g.LastAddedRowIndex(), 2, nullptr);
    g.CellColumnSpanAt(g.LastAddedRowIndex(), 0, 2);
    g.CellColumnSpanAt(g.LastAddedRowIndex(), 2, 5);

    // Its expansion comes back to this method and takes the branch at the top, which adds no
    // expandable row, so the nesting ends there.
    g.AddExpandableRow(kEmbedded);
    g.CellColumnSpanAt(g.LastAddedRowIndex(), 0, 7);
}

void ContainerDemoWindow::PushButton17_Pressed()
{
    Tabulon& g = *Tabulon2;
    for (int i = 0; i < g.RowCount(); ++i) {
        for (int j = 0; j < g.ColumnCount(); ++j)
            g.CellBackgroundColorAt(i, j, Color::HSV(random(), 0.5, 1.0));
        // Once per row, after all its cells have their colour, rather than once for each cell.
        g.InvalidateRowAt(i);
    }
}

void ContainerDemoWindow::PushButton15_Pressed()
{
    // Shown without modality, as the main demonstration opens it: the window stays usable meanwhile.
    printDialog& dialog = sharedWindow<printDialog>();
    // The dialog is a shared instance and may still hold another grid, so it is given this one
    // before every showing.
    dialog.theView(Tabulon2);
    // Qt applies a change of modality only to a window that is hidden, so a dialog already on
    // screen is left as it is.
    if (!dialog.isVisible())
        dialog.setWindowModality(Qt::NonModal);
    dialog.Show();
}

void ContainerDemoWindow::PushButton16_Pressed()
{
    auto& dialog = sharedWindow<PDF_Save_Example_Window>();
    // Set before ShowModal, so that the dialog already has its grid when it appears; this window
    // is shared as well.
    dialog.theView(Tabulon2);
    dialog.ShowModal();
}

void ContainerDemoWindow::changeEvent(QEvent* event)
{
    DesktopWindow::changeEvent(event);
    // Qt sends one event when the widget's own palette changes and another when the application's
    // does; either may mean a switch between light and dark.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        followAppearance();
}

// The explanation's white page and black text, turned as the grid turns its colours in the dark.
void ContainerDemoWindow::followAppearance()
{
    // An event can arrive while the constructor is still at work and the text area not yet made.
    if (!TextArea3)
        return;
    // Computed from plain white and black each time, not from the current colours, so repeated
    // calls give the same result and never turn the colours back.
    TextArea3->BackgroundColor(TarvoScrollingCanvas::ColorForDarkMode(Colors::White));
    TextArea3->TextColor(TarvoScrollingCanvas::ColorForDarkMode(Colors::Black));
}

#include "moc_ContainerDemoWindow.cpp"
