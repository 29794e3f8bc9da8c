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

class ColorAdaptingView;

namespace TarvoTabulon {

class CellContainer;
class OptionList;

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

    Color BGColor() const { return adapted(mBGColor); }
    void BGColor(Color value) { mBGColor = value; }
    Color HeadingBGColor() const { return adapted(mHeadingBGColor); }
    void HeadingBGColor(Color value) { mHeadingBGColor = value; }
    Color HeadingSelectedTextColor() const { return adapted(mHeadingSelectedTextColor); }
    void HeadingSelectedTextColor(Color value) { mHeadingSelectedTextColor = value; }
    Color HeadingTextColor() const { return adapted(mHeadingTextColor); }
    void HeadingTextColor(Color value) { mHeadingTextColor = value; }
    Color TextColor() const { return adapted(mTextColor); }
    void TextColor(Color value) { mTextColor = value; }

    Enums::Alignments Alignment = Enums::Alignments::Default;
    qint64 AlignmentOffset = 0;
    bool AutoExpandWidth = false;
    bool AutoResizable = true;
    QPointer<TarvoTabulon::CellContainer> CellContainer;
    Enums::CheckboxStates CheckAllCheckBoxState = Enums::CheckboxStates::Unchecked;
    QString CueText;
    Enums::DateFormatStyles DateFormat = Enums::DateFormatStyles::FrameworkStyle0;
    qint64 DefaultColumnSpan = 1;
    QString FieldName;
    qint64 FontSize = 0;
    QString FormatString;
    bool HasCheckAllCheckBox = false;
    QString Heading;
    Enums::Alignments HeadingAlignment = Enums::Alignments::Default;
    qint64 HeadingFontSize = 0;
    QString HeadingHelpTag;
    bool HeadingTextBold = false;
    QString HeadingTextFont;
    bool HeadingTextItalic = false;
    Enums::TextWrapModes HeadingTextWrapMode = Enums::TextWrapModes::Truncate;
    Enums::SortTypes HeadingType = Enums::SortTypes::Sortable;
    Enums::Alignments HeadingVerticalAlignment = Enums::Alignments::Default;
    bool Hidden = false;
    quint32 ID = 0;
    qint64 Index = 0;
    qint64 LeftActual = 0;
    qint64 LeftScaled = 0;
    qint64 MaxWidthActual = -1;
    QString MaxWidthExpression;
    qint64 MinWidthActual = 50;
    QString MinWidthExpression = QStringLiteral("5");
    std::shared_ptr<TarvoTabulon::OptionList> OptionList;
    Enums::SortDirections SortDirection = Enums::SortDirections::None;
    QVariant Tag;
    bool TextBold = false;
    QString TextFont;
    bool TextItalic = false;
    Enums::TextWrapModes TextWrapMode = Enums::TextWrapModes::Default;
    Enums::CellTypes Type = Enums::CellTypes::Default;
    bool UserResizable = true;
    qint64 VarType = -1;
    Enums::Alignments VerticalAlignment = Enums::Alignments::Default;
    qint64 WidthActual = 0;
    QString WidthExpression = QStringLiteral("*");
    qint64 WidthScaled = 0;

private:
    // Copying is copyDataTo's business (it leaves some fields of the target alone).
    ListColumn(const ListColumn&) = default;
    ListColumn& operator=(const ListColumn&) = default;

    Color adapted(Color stored) const;

    Color mBGColor = Colors::Unset;
    Color mHeadingBGColor = Colors::Unset;
    Color mHeadingSelectedTextColor = Colors::Unset;
    Color mHeadingTextColor = Colors::Unset;
    Color mTextColor = Colors::Unset;
    QPointer<QObject> mparent;
    // The interface of mparent's object, found once when parent is assigned.
    const ColorAdaptingView* mparentView = nullptr;
};

} // namespace TarvoTabulon
