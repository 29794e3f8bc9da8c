// The thirteen public enumerations of the grid control, defined once. The control and its engine
// derive from TabulonEnumerations, so that Tabulon::CellTypes::Password and the like name these very
// types; code below the control (columns, the data source) names them through TabulonEnumerations.
//
// Values travel as plain 64-bit integers (storage, events, the XML table format): only the values are
// fixed, never the member names. A stored value outside the listed members stays as it is. Each is
// also known to Qt's meta-object system, so that an inspector can name a value
// (QMetaEnum::fromType<Tabulon::CellTypes>().valueToKey(8) is "Password"); where two members share a
// value (Alignments), the first listed is its name.
#pragma once

#include <QObject>

namespace TarvoTabulon {

struct TabulonEnumerations {
    Q_GADGET

public:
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
    Q_ENUM(Alignments)

    enum class BorderStyles : qint64 {
        Default = 0,
        None = 1,
        ThinDotted = 2,
        ThinSolid = 3,
        ThickSolid = 4,
        DoubleThinSolid = 5,
        Raised = 6,
    };
    Q_ENUM(BorderStyles)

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
    Q_ENUM(CellTypes)

    // Any value other than 0 and 1 is drawn as Mixed.
    enum class CheckboxStates : qint64 {
        Unchecked = 0,
        Checked = 1,
        Mixed = 2,
    };
    Q_ENUM(CheckboxStates)

    enum class ColumnResizingModes : qint64 {
        None = 0,
        Distributed = 1,
        LeftToRight = 2,
        RightToLeft = 3,
    };
    Q_ENUM(ColumnResizingModes)

    enum class ColumnUserResizingModes : qint64 {
        Share = 0,
        Push = 1,
    };
    Q_ENUM(ColumnUserResizingModes)

    enum class DateFormatStyles : qint64 {
        FrameworkStyle0 = 0,
        FrameworkStyle1 = 1,
        FrameworkStyle2 = 2,
        FrameworkStyle3 = 3,
        SQLDate = 4,
    };
    Q_ENUM(DateFormatStyles)

    enum class EditorActions : qint64 {
        ReturnKey = 0,
        TabKey = 1,
        FocusLost = 2,
        EscapeKey = 3,
    };
    Q_ENUM(EditorActions)

    enum class FolderAnimationStyles : qint64 {
        Standard = 0,
        DropIn = 1,
    };
    Q_ENUM(FolderAnimationStyles)

    enum class RowSelectionTypes : qint64 {
        Single = 0,
        Multiple = 1,
    };
    Q_ENUM(RowSelectionTypes)

    enum class SortDirections : qint64 {
        Descending = -1,
        None = 0,
        Ascending = 1,
    };
    Q_ENUM(SortDirections)

    enum class SortTypes : qint64 {
        Sortable = 0,
        NotSortable = 1,
    };
    Q_ENUM(SortTypes)

    enum class TextWrapModes : qint64 {
        Default = -1,
        Truncate = 0,
        Wrap = 1,
        Character = 2,
    };
    Q_ENUM(TextWrapModes)
};

} // namespace TarvoTabulon
