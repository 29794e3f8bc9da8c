// The renderer of one cell's content, shared by the files that draw its parts: CellContent.cpp (the
// pass, the text and its look, the border frame), CellHierarchy.cpp (the hierarchy column's indent,
// triangle and row picture, group headings and their link, the drop-target highlight) and
// CellControls.cpp (check boxes, progress bars, pop-up and date looks, the cell's picture, container
// snapshots). Only those files include it.
#pragma once

#include "Convert.h"
#include "DataSource.h"
#include "EngineMaps.h"
#include "FormatDictionary.h"
#include "Graphics.h"
#include "ListColumn.h"
#include "Object2D.h"
#include "Picture.h"
#include "TarvoGeometry.h"
#include "TarvoScrollerClass.h"
#include "TemplatePicture.h"
#include "TimerTVK.h"
#include "VariantValues.h"
#include "editing/CellContainer.h"
#include "tbTabulonInternals.h"

#include <algorithm>
#include <cmath>

namespace cellcontent {
using Engine = tbTabulonInternals;
using Alignments = Engine::Alignments;
using CellTypes = Engine::CellTypes;
using TextWrapModes = Engine::TextWrapModes;
using TarvoGeometry::MaxInt;
using TarvoGeometry::MinD;

// Point measures, multiplied by the zoom where they are used.
constexpr double kIndentPerLevel = 15;
constexpr double kTriangleSide = 8;
constexpr double kCheckBoxGap = 3;
constexpr double kPopupRoom = 15;
constexpr double kDateRoom = 30;
// Cue text is the text colour at this transparency.
constexpr int kCueTransparency = 150;
// The disclosure triangle's rotation for an open folder, and its end while the folder animates.
constexpr double kOpenRotation = 1.57;
constexpr double kAnimatedRotation = 1.62;

// The arguments of one call.
struct CellRequest {
    int x, y, row, column, width, height;
    double zoom;
    Color backColor;
    bool isDropTarget, isGroupRow, printing, opaque;
    int printOffsetX, printOffsetY;
    bool wrapText;
};

// What the renderer reads of a cell container: its size and how it sits in its cell.
struct ContainerBox {
    double width = 0;
    double height = 0;
    bool fillWidth = true;
    bool fillHeight = true;
    bool printable = true;
};

inline ContainerBox containerBox(const QPointer<TarvoTabulon::CellContainer>& container)
{
    return { double(container->Width()), double(container->Height()), container->FillCellWidth,
        container->FillCellHeight, container->Printable };
}

// The canvas's nested clip of g for a scope; nothing while printing.
class ScopedClip {
public:
    ScopedClip(Engine& e, Graphics& g, bool printing, int x, int y, int width, int height)
        : mEngine(printing ? nullptr : &e)
        , mGraphics(g)
    {
        if (mEngine)
            mEngine->ClipGraphics(g, x, y, 0, 0, width, height, true);
    }
    ~ScopedClip()
    {
        if (mEngine)
            mEngine->ClipGraphics(mGraphics, 0, 0, 0, 0, 0, 0, false);
    }
    ScopedClip(const ScopedClip&) = delete;
    ScopedClip& operator=(const ScopedClip&) = delete;

private:
    Engine* mEngine;
    Graphics& mGraphics;
};

// ---------------------------------------------------------------------------------------------------
// Drawing helpers: each draws one thing from plain values.

// A picture stretched into a rectangle.
inline void drawPicture(Graphics& g, const Picture& picture, double x, double y, double width, double height)
{
    g.DrawPicture(picture, x, y, width, height, 0, 0, picture.Width(), picture.Height());
}

// A picture stretched into a rectangle, tinted in g's DrawingColor when it is a TemplatePicture.
inline void drawTemplate(Graphics& g, const Picture& picture, double x, double y, double width, double height)
{
    TarvoTabulon::Drawtemplate(g, picture, x, y, width, height, 0, 0, picture.Width(), picture.Height());
}

// The disclosure triangle, made once for the program: pointing right, centred on its origin.
inline FigureShape& disclosureFigure()
{
    static FigureShape figure;
    static const bool made = [] {
        figure.AddLine(-3, -4, 4, 0);
        figure.AddLine(4, 0, -3, 4);
        figure.AddLine(-3, 4, -3, -4);
        figure.BorderOpacity(0);
        figure.FillOpacity(100);
        return true;
    }();
    Q_UNUSED(made);
    return figure;
}

// The triangle centred on x, y; rotation 0 points right, about 1.57 down.
inline void drawDisclosureTriangle(Graphics& g, double x, double y, double scale, double rotation, Color fill)
{
    FigureShape& figure = disclosureFigure();
    figure.FillColor(fill);
    figure.Scale(scale);
    figure.Rotation(rotation);
    g.DrawObject(figure, x, y);
}

// A rounded rectangle filled with g's DrawingColor; the arcs are the corners' diameters.
inline void mFillRoundRectangle(Graphics& g, int x, int y, int width, int height, int arcWidth, int arcHeight)
{
    g.FillRoundRectangle(x, y, width, height, arcWidth, arcHeight);
}

// A one-point frame on the cell's rectangle.
inline void drawBorderFrame(Graphics& g, int x, int y, int width, int height, Color color)
{
    g.DrawingColor(color);
    g.PenSize(1);
    g.DrawRectangle(x, y, width, height);
}

// One "•" per character.
inline QString maskedText(const QString& text)
{
    qsizetype characters = 0;
    for (const QChar c : text)
        characters += c.isLowSurrogate() ? 0 : 1;
    return QString(characters, QChar(0x2022));
}

// Places a length of size within start ... start + extent by an alignment, horizontal (Left, Center,
// Right) or vertical (Top, Middle, Bottom, the same values); other alignments keep the whole extent.
inline void alignWithin(Alignments alignment, double& start, double& extent, double size)
{
    switch (alignment) {
    case Alignments::Left:
        break;
    case Alignments::Center:
        start += (extent - size) / 2;
        break;
    case Alignments::Right:
        start += extent - size;
        break;
    default:
        return;
    }
    extent = size;
}

// ---------------------------------------------------------------------------------------------------
// The renderer of one call: the working values of the cell and the steps that resolve and draw them.

class CellContentRenderer {
public:
    CellContentRenderer(Engine& engine, Graphics& g, const CellRequest& request)
        : e(engine)
        , g(g)
        , r(request)
        , source(engine.requireDataSource())
        , z(request.zoom)
        , padding(engine.settings.miCellPadding)
    {
    }

    void run();

private:
    void resolveStyle();
    void resolveText();
    void locateHierarchyColumn();
    bool drawContainerCell();
    void prepareCheckBox();
    void applySelectionColor();
    void applyCueText();
    void applyDisabledColor();
    void layOutHierarchyColumn();
    void drawDropTargetHighlight();
    void drawCellPicture();
    void drawProgressBar();
    void drawDisclosure();
    void forgetMovedDisclosure();
    void drawGroupHeading();
    void drawGroupLink();
    void drawRowPicture();
    void drawControlLook();
    void prepareTextStyle();
    Alignments resolveAlignment();
    void placeCheckBox(Alignments alignment);
    bool raiseTextPaint(int clipWidth, int clipHeight, bool heading);
    void drawCellText(Alignments alignment);
    void drawBorder();
    void askToFitColumn();

    Engine& e;
    Graphics& g;
    const CellRequest& r;
    tbDataSource& source;
    const double z;
    const int padding;
    int publicColumn = 0;

    // The text and its look.
    QString text;
    CellTypes type = CellTypes::Default;
    bool selected = false;
    QString fontName;
    double fontSize = 0;
    bool bold = false;
    bool italic = false;
    Color textColor;
    double textLeft = 0;
    double textWidth = 0;
    TextWrapModes wrap = TextWrapModes::Default;
    bool useVerticalAlignment = true;

    // The hierarchy column.
    bool hierarchyColumn = false;
    bool folderRow = false;
    int scrollerSpace = 0;
    int leftScrollerRoom = 0; // the vertical scroller shown on the left
    int indent = 0;
    int triangleRoom = 0;
    std::shared_ptr<Picture> rowPicture;
    double rowPictureScale = 0;

    // Check boxes.
    std::shared_ptr<Picture> checkBox;
    int checkBoxLeft = 0;
};
} // namespace cellcontent
