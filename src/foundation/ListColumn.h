// The settings and layout state of one grid column. The data source owns the list of columns; the
// engine and the public control hand columns out and take them in, always as shared objects.
//
// A column knows its view only weakly (parent), so it never keeps a view alive; its five colour
// getters answer the stored colour as that view adapts it (ColorAdaptingView::invertcolor), or as
// stored when there is no view or the view is not one that adapts colours.
//
// New columns copy a template shared by the whole program (defaults). copyDataTo carries every setting
// but CueText, DateFormat, DefaultColumnSpan, HeadingHelpTag and HeadingType; it carries the stored
// colours, never the adapted ones, so that copying in dark mode does not change them. Widths and
// expressions are stored as given; the grid's column layout interprets them.
#pragma once

#include "Color.h"
#include "TabulonEnumerations.h"

#include <QPointer>
#include <QString>
#include <QVariant>
#include <memory>
#include <type_traits>
#include <utility>

class ColorAdaptingView;

namespace TarvoTabulon {

class CellContainer;
class ListColumn;
class OptionList;

// What holds a column (a table's column store): told when a field the views draw or lay out from is
// written on the column, whoever writes it.
class ColumnOwner {
public:
    virtual void columnWritten(ListColumn& column) = 0;

protected:
    ~ColumnOwner() = default;
};

// A field of a column that the views draw or lay out from: read as a plain field; an assignment that
// changes it tells the column's owner, so that a host may write it on the column object itself.
template <typename T> class ColumnField {
public:
    ColumnField(ListColumn* column, T value = T {})
        : mValue(std::move(value))
        , mColumn(column)
    {
    }
    ColumnField(const ColumnField&) = delete;
    ColumnField& operator=(const ColumnField& other) { return *this = other.mValue; }
    ColumnField& operator=(const T& value);
    operator const T&() const { return mValue; }
    const T& get() const { return mValue; }
    const T* operator->() const { return &mValue; }
    // An enumeration's number, as a cast of the plain field gives it.
    template <typename U>
        requires(std::is_enum_v<T> && std::is_arithmetic_v<U>)
    explicit operator U() const
    {
        return static_cast<U>(mValue);
    }
    template <typename U>
        requires(!std::is_same_v<U, ColumnField> && requires(const T& a, const U& b) { a == b; })
    friend bool operator==(const ColumnField& field, const U& value)
    {
        return field.mValue == value;
    }
    friend bool operator==(const ColumnField& a, const ColumnField& b) { return a.mValue == b.mValue; }

private:
    T mValue;
    ListColumn* mColumn;
};

class ListColumn {
public:
    using Enums = TabulonEnumerations;

    // Every setting at its initial value, no parent; the template is not consulted.
    ListColumn();
    // The template's settings, then parent = view (which may be null).
    explicit ListColumn(QObject* view);

    // A new column with this column's settings (as copyDataTo carries them) and its parent.
    std::shared_ptr<ListColumn> Clone() const;
    // Copies this column's settings into target: the same parent, container and tag; a clone of the
    // option list when this column has one (else target keeps its own).
    void copyDataTo(ListColumn& target) const;

    // The template: reading answers a new copy each time; assigning stores the given column itself,
    // and null makes the next read build a fresh one.
    static std::shared_ptr<ListColumn> defaults();
    static void defaults(std::shared_ptr<ListColumn> value);
    // Replaces the template by a column made from it, which drops what copyDataTo does not carry.
    static void resetDefaults();

    // The owning view, or null when never set, set to null or gone.
    QObject* parent() const { return mparent.data(); }
    void parent(QObject* view);

    // The fields told to the owner when written (ColumnField), and those the views draw and lay out
    // nothing from, with the reason. The shared-table walk writes each told field on a column object,
    // and fails on a field that is in neither list.
    static constexpr const char* kToldFields[] = { "Alignment", "AlignmentOffset", "AutoExpandWidth",
        "CheckAllCheckBoxState", "CueText", "DateFormat", "DefaultColumnSpan", "FontSize", "FormatString",
        "HasCheckAllCheckBox", "Heading", "HeadingAlignment", "HeadingFontSize", "HeadingTextBold",
        "HeadingTextFont", "HeadingTextItalic", "HeadingTextWrapMode", "HeadingType", "HeadingVerticalAlignment",
        "Hidden", "MaxWidthExpression", "MinWidthExpression", "SortDirection", "TextBold", "TextFont",
        "TextItalic", "TextWrapMode", "Type", "VerticalAlignment", "WidthExpression" };
    static constexpr std::pair<const char*, const char*> kFieldsDrawingNothing[] = {
        { "AutoResizable", "read when the grid's width changes, laid out from then" },
        { "CellContainer", "an object of the host's, read when a cell is clicked" },
        { "FieldName", "a name for the host, never drawn" },
        { "HeadingHelpTag", "read when the pointer rests on the heading" },
        { "ID", "the column's identity, given by the table" },
        { "Index", "the column's place in the map, kept by the table" },
        { "LeftActual", "written by the views' layout" },
        { "LeftScaled", "written by the views' layout" },
        { "MaxWidthActual", "written by the views' layout" },
        { "MinWidthActual", "written by the views' layout" },
        { "OptionList", "an object of the host's, told by the column's setter" },
        { "Tag", "the host's, never drawn" },
        { "UserResizable", "read when an edge is pressed" },
        { "VarType", "read when a value is stored" },
        { "WidthActual", "written by the views' layout" },
        { "WidthScaled", "written by the views' layout" },
    };

    // The store that holds the column, told of its writes; none while it stands in no table.
    ColumnOwner* owner() const { return mOwner.owner; }
    void owner(ColumnOwner* store) { mOwner.owner = store; }
    // A told field or a colour was written.
    void fieldWritten();

    Color BGColor() const { return adapted(mBGColor); }
    void BGColor(Color value)
    {
        if (mBGColor != value) {
            mBGColor = value;
            fieldWritten();
        }
    }
    Color HeadingBGColor() const { return adapted(mHeadingBGColor); }
    void HeadingBGColor(Color value)
    {
        if (mHeadingBGColor != value) {
            mHeadingBGColor = value;
            fieldWritten();
        }
    }
    Color HeadingSelectedTextColor() const { return adapted(mHeadingSelectedTextColor); }
    void HeadingSelectedTextColor(Color value)
    {
        if (mHeadingSelectedTextColor != value) {
            mHeadingSelectedTextColor = value;
            fieldWritten();
        }
    }
    Color HeadingTextColor() const { return adapted(mHeadingTextColor); }
    void HeadingTextColor(Color value)
    {
        if (mHeadingTextColor != value) {
            mHeadingTextColor = value;
            fieldWritten();
        }
    }
    Color TextColor() const { return adapted(mTextColor); }
    void TextColor(Color value)
    {
        if (mTextColor != value) {
            mTextColor = value;
            fieldWritten();
        }
    }

    ColumnField<Enums::Alignments> Alignment { this, Enums::Alignments::Default };
    ColumnField<qint64> AlignmentOffset { this, 0 };
    ColumnField<bool> AutoExpandWidth { this, false };
    bool AutoResizable = true;
    QPointer<TarvoTabulon::CellContainer> CellContainer;
    ColumnField<Enums::CheckboxStates> CheckAllCheckBoxState { this, Enums::CheckboxStates::Unchecked };
    ColumnField<QString> CueText { this };
    ColumnField<Enums::DateFormatStyles> DateFormat { this, Enums::DateFormatStyles::FrameworkStyle0 };
    ColumnField<qint64> DefaultColumnSpan { this, 1 };
    QString FieldName;
    ColumnField<qint64> FontSize { this, 0 };
    ColumnField<QString> FormatString { this };
    ColumnField<bool> HasCheckAllCheckBox { this, false };
    ColumnField<QString> Heading { this };
    ColumnField<Enums::Alignments> HeadingAlignment { this, Enums::Alignments::Default };
    ColumnField<qint64> HeadingFontSize { this, 0 };
    QString HeadingHelpTag;
    ColumnField<bool> HeadingTextBold { this, false };
    ColumnField<QString> HeadingTextFont { this };
    ColumnField<bool> HeadingTextItalic { this, false };
    ColumnField<Enums::TextWrapModes> HeadingTextWrapMode { this, Enums::TextWrapModes::Truncate };
    ColumnField<Enums::SortTypes> HeadingType { this, Enums::SortTypes::Sortable };
    ColumnField<Enums::Alignments> HeadingVerticalAlignment { this, Enums::Alignments::Default };
    ColumnField<bool> Hidden { this, false };
    quint32 ID = 0;
    qint64 Index = 0;
    qint64 LeftActual = 0;
    qint64 LeftScaled = 0;
    qint64 MaxWidthActual = -1;
    ColumnField<QString> MaxWidthExpression { this };
    qint64 MinWidthActual = 50;
    ColumnField<QString> MinWidthExpression { this, QStringLiteral("5") };
    std::shared_ptr<TarvoTabulon::OptionList> OptionList;
    ColumnField<Enums::SortDirections> SortDirection { this, Enums::SortDirections::None };
    QVariant Tag;
    ColumnField<bool> TextBold { this, false };
    ColumnField<QString> TextFont { this };
    ColumnField<bool> TextItalic { this, false };
    ColumnField<Enums::TextWrapModes> TextWrapMode { this, Enums::TextWrapModes::Default };
    ColumnField<Enums::CellTypes> Type { this, Enums::CellTypes::Default };
    bool UserResizable = true;
    qint64 VarType = -1;
    ColumnField<Enums::Alignments> VerticalAlignment { this, Enums::Alignments::Default };
    qint64 WidthActual = 0;
    ColumnField<QString> WidthExpression { this, QStringLiteral("*") };
    qint64 WidthScaled = 0;

private:
    // Copying is copyDataTo's business (it leaves some fields of the target alone).
    ListColumn(const ListColumn&) = default;
    ListColumn& operator=(const ListColumn&) = default;

    Color adapted(Color stored) const;

    // Not carried by a copy: the copy stands in another store, or in none.
    struct OwnerRef {
        OwnerRef() = default;
        OwnerRef(const OwnerRef&) { }
        OwnerRef& operator=(const OwnerRef&) { return *this; }
        ColumnOwner* owner = nullptr;
        // Writes made while settings are copied in, told once at the end.
        int held = 0;
        bool writtenWhileHeld = false;
    };
    OwnerRef mOwner;

    Color mBGColor = Colors::Unset;
    Color mHeadingBGColor = Colors::Unset;
    Color mHeadingSelectedTextColor = Colors::Unset;
    Color mHeadingTextColor = Colors::Unset;
    Color mTextColor = Colors::Unset;
    QPointer<QObject> mparent;
    // The interface of mparent's object, found once when parent is assigned.
    const ColorAdaptingView* mparentView = nullptr;
};

template <typename T> ColumnField<T>& ColumnField<T>::operator=(const T& value)
{
    if (mValue == value)
        return *this;
    mValue = value;
    mColumn->fieldWritten();
    return *this;
}

} // namespace TarvoTabulon
