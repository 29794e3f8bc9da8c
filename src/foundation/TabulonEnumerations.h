// The thirteen public enumerations of the grid control, defined once. The control and its engine
// derive from TabulonEnumerations, so that Tabulon::CellTypes::Password and the like name these very
// types; code below the control (columns, the data source) names them through TabulonEnumerations.
//
// Values travel as plain 64-bit integers (storage, events, the XML table format): only the values are
// fixed, never the member names. A stored value outside the listed members stays as it is.
#pragma once

#include <QtGlobal>

namespace TarvoTabulon {

struct TabulonEnumerations {
    // One enumeration serves both axes: the vertical members share the values of the horizontal ones.
    enum class Alignments : qint64 {
        Default = 0,
        Left = 1,
        Center = 2,
        Right = 3,
        Decimal = 4,
        Top = 1,
        Middle = 2,
        Bottom = 3,
    };

    enum class BorderStyles : qint64 {
        Default = 0,
        None = 1,
        ThinDotted = 2,
        ThinSolid = 3,
        ThickSolid = 4,
        DoubleThinSolid = 5,
        Raised = 6,
    };

    enum class CellTypes : qint64 {
        Default = 0,
        Normal = 1,
        CheckBox = 2,
        Editable = 3,
        Progress = 4,
        PopupMenu = 5,
        DateChooser = 6,
        Index = 7,
        Password = 8,
        DateText = 9,
    };

    // Any value other than 0 and 1 is drawn as Mixed.
    enum class CheckboxStates : qint64 {
        Unchecked = 0,
        Checked = 1,
        Mixed = 2,
    };

    enum class ColumnResizingModes : qint64 {
        None = 0,
        Distributed = 1,
        LeftToRight = 2,
        RightToLeft = 3,
    };

    enum class ColumnUserResizingModes : qint64 {
        Share = 0,
        Push = 1,
    };

    enum class DateFormatStyles : qint64 {
        FrameworkStyle0 = 0,
        FrameworkStyle1 = 1,
        FrameworkStyle2 = 2,
        FrameworkStyle3 = 3,
        SQLDate = 4,
    };

    enum class EditorActions : qint64 {
        ReturnKey = 0,
        TabKey = 1,
        FocusLost = 2,
        EscapeKey = 3,
    };

    enum class FolderAnimationStyles : qint64 {
        Standard = 0,
        DropIn = 1,
    };

    enum class RowSelectionTypes : qint64 {
        Single = 0,
        Multiple = 1,
    };

    enum class SortDirections : qint64 {
        Descending = -1,
        None = 0,
        Ascending = 1,
    };

    enum class SortTypes : qint64 {
        Sortable = 0,
        NotSortable = 1,
    };

    enum class TextWrapModes : qint64 {
        Default = -1,
        Truncate = 0,
        Wrap = 1,
        Character = 2,
    };
};

} // namespace TarvoTabulon
