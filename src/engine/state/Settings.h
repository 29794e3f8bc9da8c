// The grid-wide settings, the colour settings with the platform's colours, and the heading and
// group-row settings: what the host sets and the painters read.
// tbTabulonInternals holds each by value, under the same name (its State section).
#pragma once

#include "Color.h"
#include "TabulonEnumerations.h"
#include "TarvoScrollingCanvas.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <memory>
#include <vector>

namespace TarvoTabulon {
class ListColumn;
}

namespace enginestate {

using Alignments = TarvoTabulon::TabulonEnumerations::Alignments;
using BorderStyles = TarvoTabulon::TabulonEnumerations::BorderStyles;
using ColumnResizingModes = TarvoTabulon::TabulonEnumerations::ColumnResizingModes;
using ColumnUserResizingModes = TarvoTabulon::TabulonEnumerations::ColumnUserResizingModes;
using FolderAnimationStyles = TarvoTabulon::TabulonEnumerations::FolderAnimationStyles;
using NSVisualEffectMaterials = TarvoScrollingCanvas::NSVisualEffectMaterials; // the heading's material
using RowSelectionTypes = TarvoTabulon::TabulonEnumerations::RowSelectionTypes;
using TextWrapModes = TarvoTabulon::TabulonEnumerations::TextWrapModes;
using ListColumn = TarvoTabulon::ListColumn;

// Grid-wide settings. Those with an i... accessor are changed through it (it asks for the redraw the
// change needs); the others are plain settings that the public control reads and assigns directly.
struct Settings {
    // Cell text and cell spacing.
    int miCellPadding = 0;
    double mFontSize = 0; // points; 0: the system size
    QString mTextFont; // empty: the platform font ("System")
    bool mTextBold = false;
    bool mTextItalic = false;
    TextWrapModes miTextWrapMode = TextWrapModes::Truncate;
    Alignments mVerticalAlignment = Alignments::Middle;
    bool mControlCellsUseSystemFont = true;
    // The font name the system-colour refresh gives iTextFont; nothing else assigns it.
    QString mSystemFont;
    // Grid lines and row backgrounds.
    BorderStyles miGridLinesHorizontal = BorderStyles::Default;
    BorderStyles miGridLinesVertical = BorderStyles::Default;
    bool mGridlinePaintEnabled = true; // grid lines are offered to GridlinePaint
    bool miUsesAlternatingRowColors = false;
    bool mPaintEmptyRows = false;
    bool miEraseBackground = false;
    bool iDrawsCellRect = true; // DrawCellRect is raised for cells
    bool iLazyRendering = false; // the scrolling-layer pass is time-boxed
    int mRowPictureScreens = 1; // screens of row pictures kept around the view; 0: no such bound
    bool iFloatGroupRows = true;
    FolderAnimationStyles iFolderAnimationStyle = FolderAnimationStyles::Standard;
    Color iLockedColumnSeparatorColor { 0x66000000u };
    // Columns.
    bool iAccessColumnsByInsertionOrder = false; // public column numbers are insertion order
    bool iAllowColumnReorder = false;
    bool mColumnsResizable = false; // column edges in the heading can be dragged
    bool mmColumnsResizable = true; // the iColumnsResizable value as last set
    // The template column new columns copy; made on first read of iColumnDefaults.
    std::shared_ptr<ListColumn> miColumnDefaults;
    ColumnResizingModes mColumnResizingMode = ColumnResizingModes::None;
    ColumnUserResizingModes mColumnUserResizingMode = ColumnUserResizingModes::Share;
    bool mAllowsOverflow = false;
    bool mAllowsUnderflow = false;
    bool mZoomScalesColumnWidths = false;
    bool mUseTempDataSourceForColumnResize = false;
    bool iCacheColumnsDuringResize = true; // column pictures are cached while columns resize
    int miInset = 0; // content pixels around the grid's content
    int mLockedColumnCount = 0;
    // The text last assigned to iColumnWidths, exactly as given.
    QString inspectorColumnWidths;
    // Selection, navigation and scrolling.
    RowSelectionTypes mSelectionType = RowSelectionTypes::Single;
    bool mCellSelectionMode = false;
    bool IRequiresSelection = false;
    bool iTabToEditableCellsOnly = false;
    bool iScrollToFocusOnSort = true;
    bool iSnapToRowTops = false;
    bool iPageScrollToColumnBounds = true;
    // Delays, dragging and editing.
    double mDragDelay = 0.8; // seconds a press is held before rows lift
    double mEditDelay = 0; // seconds between a release and the start of editing; 0 or less: none
    bool mEnableDrag = false; // rows may be dragged out
    bool mEnableDragReorder = false; // rows may be reordered by dragging
    double manimationDuration = 0; // seconds: column slides and the drag gap
    double mFolderAnimationDuration = 0; // seconds
    bool mAutoExpandCellEditor = false;
    bool iCellEditorAllowsFocusRing = false;
    // Text exchange: separators of copied cells and rows, given defaults at opening when empty.
    QString mCopyDelimiter;
    QString mCopyLineBreak;
    // The stored initial value, in normalised form once loaded.
    QString mmInitialValue;
};

// Colour settings, the three switches and the platform colours. A stored colour is read through
// the canvas's invertcolor; a switched-on setting answers the platform colour instead.
struct ColourSettings {
    bool mUsesSystemColors = true;
    bool mUsesThemeHighlightColor = true;
    Color miTextColor;
    Color miListBackgroundColorA;
    Color miListBackgroundColorB;
    Color miListDisabledTextColor;
    Color miListHighlightColor;
    Color miListHighlightedTextColor;
    Color miListDisabledHighlightColor;
    Color miGridLinesHorizontalColor;
    Color miGridLinesVerticalColor;
    Color miHeadingTextColor;
    Color miHeadingDisabledTextColor;
    Color miHeadingBGColor;
    Color miHeadingSelectedBGColor;
    Color miHeadingSelectedTextColor;
    Color miGroupHeadingTextColor;
    // The platform's colours by name ("TextColor", "ListHighlightColor" ...), replaced whole by
    // every refresh; a missing key makes its reader use the default it passes.
    QHash<QString, Color> SystemColorsDict;
    // The platform's alternating row backgrounds, in its order; the first and the last of them.
    std::vector<Color> SystemAlternatingRowsColors;
    Color miListBackgroundColorASYS;
    Color miListBackgroundColorBSYS;
    Color migridlinesHorizontalCOlorSYS;
    Color miGridLinesVerticalColorSYS;
    // The same platform colours as the painters fill with them: the alternating row backgrounds,
    // the selection with and without the focus, and the control background.
    std::vector<QColor> mojaveAlternatingContentColor;
    QColor MojaveSelectedRowColor;
    QColor MojaveSelectedRowColorDisabled;
    QColor mojaveControlBackgroundColor;
};

// Heading and group-row settings.
struct HeaderSettings {
    bool miHasHeading = false;
    bool mUsesSystemHeaders = true;
    bool mUsesSystemSortIndicators = true;
    bool miAutomaticHeaderHeight = true; // at least as tall as the heading font needs
    int miHeadingHeight = 0; // content pixels; -1: the default 20
    int systemHeadingHeight = -1; // the platform header's height when system headers last set it
    int miHeaderOffset = 0; // content pixels above the heading
    bool mColorIzedHeader = false;
    bool miFlatHeader = false;
    bool miFlatHeaderSeparators = false;
    QString mHeadingFont; // empty: the platform font
    int mHeadingFontSize = 0; // 0: the system size
    bool miHeadingTextBold = false;
    int mHeadingTextPadding = 0; // -1: the cell padding
    int iHeadingBGAlpha = 0; // transparency of the heading's gradient fills
    bool iStaticHeader = false; // the heading stays at the top while the content is pulled down
    NSVisualEffectMaterials mNSVisualEffectMaterialHeader = NSVisualEffectMaterials::None;
    bool miGroupHeadingBold = false;
    int mGroupHeadingFontSize = 0;
    QString miGroupHideText; // empty: the localized default
    QString miGroupShowText;
    // True once a heading was assigned: the initial value no longer sets headings.
    bool HeadingWasSet = false;
};

} // namespace enginestate
