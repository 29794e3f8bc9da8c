/*
 * Fills a grid with the properties of a target control and keeps the two in step. SetTargetControl
 * collects the target's Qt properties and the XML description, groups the described ones and
 * builds a row for each, with the property's name in the tag of column 0. That tag is the key for
 * everything later: an edit or a chosen colour goes through SetTargetControlProperty, and
 * refreshValues then reads the target again. A timer runs the same refresh to catch changes made
 * elsewhere, and showsValue keeps it from touching rows that are already right.
 */
#include "PropertyGrid.h"

#include "Convert.h"
#include "DesktopUIControl.h"
#include "Exceptions.h"
#include "ListColumn.h"
#include "OptionList.h"
#include "Picture.h"

#include <QColorDialog>
#include <QDomDocument>
#include <QFontDatabase>
#include <QRegularExpression>
#include <algorithm>

using TarvoTabulon::OptionList;

namespace {

// One replaceable colour question for all inspectors; while it is empty, pressed uses Qt's own
// dialog.
TabulonInspectorSubclass::ColorDialog& colorDialog()
{
    static TabulonInspectorSubclass::ColorDialog dialog;
    return dialog;
}

// One remembered scroll position for every inspector: a new target is shown where the last one was.
double rememberedScrollY = 0;

// Compares the exact type, so a text or number that could be converted to a colour does not count
// as one.
bool isColor(const QVariant& value)
{
    return value.metaType() == QMetaType::fromType<Color>();
}

// The value as the property's type, when it converts: letters for a number, or text for a picture, do
// not; nor does nil, except for text, where it is the empty text.
std::optional<QVariant> convertedFor(const QMetaProperty& property, const QVariant& value)
{
    const QMetaType type = property.metaType();
    if (!value.isValid() || value.isNull()) {
        if (type.id() == QMetaType::QString)
            return QVariant(QString());
        return std::nullopt;
    }
    // A value of the right type passes unchanged, before the stricter rules for enumerations and
    // text.
    if (value.metaType() == type)
        return value;
    // The number must belong to a key of the enumeration: with keys 0 to 2, the value 7 is
    // refused. Option tags arrive as doubles, so 2.0 is read as 2.
    if (property.isEnumType()) {
        bool ok = false;
        const qint64 number = value.toLongLong(&ok);
        if (!ok || !property.enumerator().valueToKey(int(number)))
            return std::nullopt;
        // Goes by way of an integer, because the enumeration's own type is known here only at run
        // time.
        QVariant converted(QMetaType::fromType<qint64>(), &number);
        return converted.convert(type) ? std::optional<QVariant>(converted) : std::nullopt;
    }
    if (value.metaType().id() == QMetaType::QString) {
        // Text from an edited cell: a number must be all number.
        const QString text = value.toString().trimmed();
        bool ok = false;
        // The whole text has to parse: " 12 " gives 12, while "12px" is refused, and so is "12.5"
        // for an integer. Target types not listed fall through to the general conversion below.
        switch (type.id()) {
        case QMetaType::Int:
        case QMetaType::LongLong: {
            const qint64 n = text.toLongLong(&ok);
            return ok ? std::optional<QVariant>(QVariant::fromValue(n)) : std::nullopt;
        }
        case QMetaType::Double:
        case QMetaType::Float: {
            const double d = text.toDouble(&ok);
            return ok ? std::optional<QVariant>(QVariant(d)) : std::nullopt;
        }
        // Accepts the two words in any case; "1" or "yes" is refused.
        case QMetaType::Bool:
            if (text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
                return QVariant(true);
            if (text.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0)
                return QVariant(false);
            return std::nullopt;
        default:
            break;
        }
    }
    // Works on a copy. canConvert says whether the two types convert at all, convert whether this
    // particular value did.
    QVariant converted = value;
    if (!QMetaType::canConvert(value.metaType(), type) || !converted.convert(type))
        return std::nullopt;
    return converted;
}

} // namespace

TabulonInspectorSubclass::TabulonInspectorSubclass(QWidget* parent)
    : Tabulon(parent)
{
    // Takes over the base grid's events for the inspector's own use. Its own Opening is raised
    // after setUp, so a host's handler finds the columns in place and may change them.
    Tabulon::Opening.implement([this] {
        setUp();
        Opening();
    });
    Tabulon::CellAction.implement([this](int row, int column) { writeBack(row, column); });
    Tabulon::CellPressed.implement([this](int row, int, int, int) { return pressed(row); });
    // Settings the control changes itself (or a host does) have no signal: they are looked for.
    mRefreshTimer.setInterval(250);
    connect(&mRefreshTimer, &QTimer::timeout, this, [this] {
        // A hidden inspector does not read the target; it catches up at the first tick after it is
        // shown.
        if (isVisible())
            refreshValues();
    });
}

TabulonInspectorSubclass::~TabulonInspectorSubclass()
{
    // The three handlers below capture this object. They are detached while it is still whole, so
    // that the base class's destructor cannot call into a part that is already destroyed.
    ensureClosed();
    Tabulon::Opening.implement(nullptr);
    Tabulon::CellAction.implement(nullptr);
    Tabulon::CellPressed.implement(nullptr);
}

TabulonInspectorSubclass::ColorDialog TabulonInspectorSubclass::setColorDialog(ColorDialog dialog)
{
    // Installs the new function and hands back the old one, so the caller can restore it.
    return std::exchange(colorDialog(), std::move(dialog));
}

void TabulonInspectorSubclass::setUp()
{
    ChildrenPersist(true);
    ColumnCount(3);
    ColumnWidths(QStringLiteral("50%,50%,0"));
    HasHeader(false);
    // The attributes are fetched, changed and assigned back, and a missing column is passed over.
    if (auto column = ColumnAttributesAt(2)) {
        column->Hidden = true;
        ColumnAttributesAt(2, column);
    }
    AllowFocusRing(false);
    ScrollToDuration = 0;
    // Long captions may take several lines; AddPropRow measures the text and raises the row's
    // height to suit.
    TextWrapMode(TextWrapModes::Wrap);
    FolderAnimationDuration(0.2);
}

QString TabulonInspectorSubclass::AddSpaces(const QString& name)
{
    // Splits where a small letter meets a capital: "DefaultRowHeight" becomes "Default Row
    // Height". Runs of capitals stay together, so "UseURLField" becomes "Use URLField".
    static const QRegularExpression boundary(QStringLiteral("([a-z])([A-Z])"));
    return QString(name).replace(boundary, QStringLiteral("\\1 \\2"));
}

int TabulonInspectorSubclass::SortVariants(const QVariant& a, const QVariant& b)
{
    // Compares as text and by case: "Zoom" sorts before "alpha", and "10" before "9".
    return QString::compare(a.toString(), b.toString());
}

std::pair<QString, double> TabulonInspectorSubclass::enumerationMember(const QString& member)
{
    // "2 - Multiple" gives the text "Multiple" and the number 2. The first separator counts, so "1
    // - A - B" keeps "A - B" as its text. Without one, the whole member is the text and is also
    // read for its number.
    const qsizetype separator = member.indexOf(QStringLiteral(" - "));
    if (separator < 0)
        return { member.trimmed(), Val(member) };
    return { member.mid(separator + 3).trimmed(), Val(member.left(separator)) };
}

// Reads the live value of the first property with this name, case ignored. The answer is invalid
// both without a target and for an unknown name, which callers take as a row with no property
// behind it.
QVariant TabulonInspectorSubclass::GetControlProperty(const QString& name)
{
    DesktopUIControl* control = target();
    if (!control)
        return {};
    for (const QMetaProperty& property : mIntrospectionInfo) {
        if (QString::fromLatin1(property.name()).compare(name, Qt::CaseInsensitive) == 0)
            return property.read(control);
    }
    return {};
}

bool TabulonInspectorSubclass::SetTargetControlProperty(const QString& name, const QVariant& value)
{
    DesktopUIControl* control = target();
    if (!control)
        return false;
    bool written = false;
    // Goes on after a match, since a derived class may declare a property again under the same
    // name; each writable match is written.
    for (const QMetaProperty& property : mIntrospectionInfo) {
        if (QString::fromLatin1(property.name()).compare(name, Qt::CaseInsensitive) != 0 || !property.isWritable())
            continue;
        // A value that does not convert is skipped and leaves the property alone. The write stands
        // before written in the condition, so that an earlier success does not keep it from
        // running.
        if (const std::optional<QVariant> converted = convertedFor(property, value))
            written = property.write(control, *converted) || written;
    }
    return written;
}

void TabulonInspectorSubclass::SetTargetControl(DesktopUIControl* control, const QString& description)
{
    // The same control again changes nothing, even with another description. To rebuild the list,
    // set the target to null first.
    if (control == target())
        return;
    // Must happen before the rows are removed, while the position still belongs to the old
    // target's list.
    if (target())
        rememberedScrollY = ScrollPositionY();
    mPropDict.clear();
    RemoveAllRows();
    target(control);
    mIntrospectionInfo.clear();
    mRefreshTimer.stop();
    // A null control leaves the list empty and the timer stopped.
    if (!control)
        return;
    mRefreshTimer.start();
    // Counting from 0 includes the properties inherited from the base classes, not just those the
    // control's own class declares.
    const QMetaObject* meta = control->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i)
        mIntrospectionInfo.push_back(meta->property(i));

    QDomDocument document;
    QString error;
    // Malformed XML ends the call with an exception. At that point the new target is already set
    // and the list has no rows.
    if (!document.setContent(description, &error))
        throw XmlException(error);
    const QDomElement root = document.documentElement();
    // Another root element is no error: the list just stays empty.
    if (root.tagName() == QLatin1String("ViewBehavior")) {
        for (QDomElement node = root.firstChildElement(QStringLiteral("ViewProperty")); !node.isNull();
             node = node.nextSiblingElement(QStringLiteral("ViewProperty")))
            addProp(node);
    }

    // Sorted by the raw group names, before AddSpaces changes them for display. Within a group the
    // rows keep the order of the description.
    QStringList groups = mPropDict.keys();
    std::sort(groups.begin(), groups.end(),
        [](const QString& a, const QString& b) { return SortVariants(a, b) < 0; });
    for (const QString& group : groups) {
        AddGroup(AddSpaces(group), true, QVariant(), false);
        // Read at once, because AddPropRow adds rows and the last added row is then no longer the
        // group's.
        const int groupRow = LastAddedRowIndex();
        for (const PropertyRecord& record : mPropDict.value(group))
            AddPropRow(record, groupRow);
        // Groups start closed, and are closed after their rows have been added beneath them.
        CollapseRowAt(groupRow);
    }
    // Restored last, when the rows to scroll over exist.
    ScrollPositionY(rememberedScrollY);
}

void TabulonInspectorSubclass::addProp(const QDomElement& node)
{
    PropertyRecord record;
    // Each child element becomes an entry under its tag name. An Enumeration is kept as a list of
    // its items' texts, which AddEnumPopup later splits into text and number.
    for (QDomElement child = node.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String("Enumeration")) {
            QStringList members;
            for (QDomElement item = child.firstChildElement(); !item.isNull(); item = item.nextSiblingElement())
                members << item.text();
            record.insert(QStringLiteral("Enumeration"), members);
        } else {
            record.insert(child.tagName(), child.text());
        }
    }
    // A property without a Visible element, or with any text other than "1", gets no row.
    if (record.value(QStringLiteral("Visible")).toString().trimmed() != QLatin1String("1"))
        return;
    if (!record.contains(QStringLiteral("PropertyGroup")))
        record.insert(QStringLiteral("PropertyGroup"), QStringLiteral("Other"));
    mPropDict[record.value(QStringLiteral("PropertyGroup")).toString()].push_back(record);
}

void TabulonInspectorSubclass::AddPropRow(const PropertyRecord& record, int groupRow)
{
    const QString name = record.value(QStringLiteral("ObjName")).toString();
    const QString caption = AddSpaces(name);
    AddChildRow(groupRow, caption);
    const int row = LastAddedRowIndex();
    int height = std::max(DefaultRowHeight(), CalculateCellTextHeightAt(row, 0, -1));
    height = std::max(height, CalculateCellTextHeightAt(row, 1, -1));
    RowHeightAt(row, height);
    // The unspaced name stays in the tag because the caption is for display; refreshValues and
    // writeBack find the property by this tag.
    CellTagAt(row, 0, name);
    const QVariant value = GetControlProperty(QString(caption).remove(u' '));
    const QString type = record.value(QStringLiteral("ItemType")).toString();
    const auto is = [&type](const char* name) { return type.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };

    // The kind of cell follows the described type, and the first match wins: a property described
    // as Double with an Enumeration gets a number field, not a popup. The check box sits in column
    // 0, which spans both columns, so caption and box form one cell.
    if (is("Boolean")) {
        CellTypeAt(row, 0, CellTypes::CheckBox);
        CellColumnSpanAt(row, 0, 2);
    } else if (is("Color")) {
        CellColumnSpanAt(row, 0, 2);
        // A row without a colour (no such property) shows black and opens no dialog.
        if (!isColor(value)) {
            AddColorPicture(row, Colors::Black);
            return;
        }
    } else if (is("Double")) {
        CellTypeAt(row, 1, CellTypes::Editable);
        CellFormatStringAt(row, 1, QStringLiteral("-0.0##"));
    } else if (record.contains(QStringLiteral("Enumeration"))) {
        AddEnumPopup(row, 1, record);
    } else if (is("String") && caption.contains(QStringLiteral("font"), Qt::CaseInsensitive)) {
        AddFontPopup(row, 1, value.toString());
    } else if (!value.isValid() || writable(name)) {
        // A property the target only answers (its class's name) shows its value and takes no edit.
        CellTypeAt(row, 1, CellTypes::Editable);
    }
    // Comes after the cell types are set, since showValue chooses by them how to put the value in.
    showValue(row, value);
}

// Tells whether the row already matches the value, through the same cases as showValue. The two
// must change together, or refreshValues would miss changes or rewrite rows without need.
bool TabulonInspectorSubclass::showsValue(int row, const QVariant& value)
{
    if (CellTypeAt(row, 0) == CellTypes::CheckBox)
        return CellCheckBoxValueAt(row, 0) == value.toBool();
    // On a colour row both sides must be colours and equal; a colour on one side alone counts as a
    // difference.
    if (isColor(value) || isColor(RowTagAt(row)))
        return isColor(value) && isColor(RowTagAt(row)) && RowTagAt(row).value<Color>() == value.value<Color>();
    if (CellTypeAt(row, 1) == CellTypes::PopupMenu) {
        const std::shared_ptr<OptionList> options = CellOptionListAt(row, 1);
        // Without an option list there is nothing to correct, so the row passes as up to date.
        if (!options)
            return true;
        if (value.metaType().id() == QMetaType::QString)
            return options->StringValue() == value.toString();
        // Options are compared by their number, not their text. When no option is chosen, the row
        // matches an invalid value alone.
        const QVariant shown = options->Tag();
        return shown.isValid() ? shown.toDouble() == value.toDouble() : !value.isValid();
    }
    const QVariant shown = CellValueAt(row, 1, QVariant());
    using PicturePointer = std::shared_ptr<Picture>;
    // Pictures are compared as objects: another picture with the same content is a change, while
    // new drawing in the same picture is not noticed.
    if (value.metaType() == QMetaType::fromType<PicturePointer>() || shown.metaType() == QMetaType::fromType<PicturePointer>())
        return shown.value<PicturePointer>() == value.value<PicturePointer>();
    return shown.toString() == value.toString();
}

void TabulonInspectorSubclass::showValue(int row, const QVariant& value)
{
    if (CellTypeAt(row, 0) == CellTypes::CheckBox) {
        CellCheckBoxValueAt(row, 0, value.toBool());
    } else if (isColor(value) || isColor(RowTagAt(row))) {
        AddColorPicture(row, isColor(value) ? value.value<Color>() : Colors::Black);
        // The tag holds the colour itself, from which pressed starts its dialog and which
        // showsValue compares. Without a colour the row turns black and the tag is cleared, so it
        // no longer opens the dialog.
        RowTagAt(row, isColor(value) ? value : QVariant());
    } else if (CellTypeAt(row, 1) == CellTypes::PopupMenu && value.metaType().id() != QMetaType::QString) {
        if (const std::shared_ptr<OptionList> options = CellOptionListAt(row, 1)) {
            bool ok = false;
            const double number = value.toDouble(&ok);
            // Cleared first, so that a value which is no number or fits no option leaves the popup
            // without a choice instead of with the old one.
            options->Index = -1;
            for (qsizetype i = 0; ok && options->Tags && i < options->Tags->size(); ++i) {
                // Searches by tag because numbers and positions may differ: with tags 1 and 4, the
                // value 4 selects index 1.
                if (options->Tags->at(i).toDouble() == number) {
                    options->Index = i;
                    break;
                }
            }
        }
    } else if (CellTypeAt(row, 1) == CellTypes::PopupMenu) {
        // Reached for text values, such as a font's name, which go in as the cell's text and not
        // through the option numbers.
        Cell(row, 1, value.toString());
    } else {
        Cell(row, 1, value);
    }
    // The index above is changed on the option list directly and not through a cell of the grid,
    // so the row is redrawn explicitly.
    InvalidateRowAt(row);
}

void TabulonInspectorSubclass::refreshValues()
{
    if (!target())
        return;
    // The row being edited is left out below, since a refresh from the timer would otherwise
    // overwrite what the user is typing.
    const auto edited = editingCell();
    for (int row = 0; row < RowCount(); ++row) {
        const QString name = CellTagAt(row, 0).toString();
        // Group rows are passed over: they have no parent and carry no property name.
        if (name.isEmpty() || RowParentAt(row) < 0 || (edited && edited->Left == row))
            continue;
        // A row without a property behind it has nothing to follow.
        const QVariant value = GetControlProperty(name);
        if (value.isValid() && !showsValue(row, value))
            showValue(row, value);
    }
}

bool TabulonInspectorSubclass::writable(const QString& name) const
{
    // One writable match is enough, the same rule by which SetTargetControlProperty finds what it
    // may write.
    return std::any_of(mIntrospectionInfo.begin(), mIntrospectionInfo.end(), [&name](const QMetaProperty& p) {
        return p.isWritable() && QString::fromLatin1(p.name()).compare(name, Qt::CaseInsensitive) == 0;
    });
}

void TabulonInspectorSubclass::AddColorPicture(int row, Color color)
{
    // Four points less than the row's default height, but at least 1: a height of 22 gives a
    // square of 18.
    const int side = std::max(1, DefaultRowHeight() - 4);
    auto picture = std::make_shared<Picture>(side, side);
    Graphics& g = picture->Graphics();
    g.DrawingColor(color);
    // The fill comes first and the frames on top: the darker grey along the edge, the lighter one
    // a point further in, 16 by 16 for a side of 18.
    g.FillRectangle(0, 0, side, side);
    g.DrawingColor(Color::RGB(153, 153, 153));
    g.DrawRectangle(0, 0, side, side);
    g.DrawingColor(Color::RGB(221, 221, 221));
    g.DrawRectangle(1, 1, side - 2, side - 2);
    CellPictureAt(row, 0, picture);
}

void TabulonInspectorSubclass::AddEnumPopup(int row, int column, const PropertyRecord& record)
{
    auto options = std::make_shared<OptionList>();
    for (const QString& member : record.value(QStringLiteral("Enumeration")).toStringList()) {
        // The text is what the user sees; the number becomes the option's tag, which writeBack
        // sends to the target and showValue searches for.
        const auto [text, tag] = enumerationMember(member);
        options->AppendOption(text, tag);
    }
    CellOptionListAt(row, column, options);
    CellTypeAt(row, column, CellTypes::PopupMenu);
}

void TabulonInspectorSubclass::AddFontPopup(int row, int column, const QString&)
{
    auto options = std::make_shared<OptionList>();
    // "System" is added without a tag, whereas each family carries its own name as the tag that
    // writeBack sends on. The current font is not chosen here: showValue does it afterwards.
    options->AppendOption(QStringLiteral("System"));
    for (const QString& family : QFontDatabase::families())
        options->AppendOption(family, family);
    CellOptionListAt(row, column, options);
    CellTypeAt(row, column, CellTypes::PopupMenu);
}

void TabulonInspectorSubclass::writeBack(int row, int column)
{
    // Rows without a name in the tag, such as groups, stand for no property.
    const QString name = CellTagAt(row, 0).toString();
    if (name.isEmpty())
        return;
    QVariant value;
    // Where the new value lies depends on the cell: the box's state, the chosen option's tag (not
    // its text) or the cell's value. Conversion to the property's type is left to convertedFor.
    switch (CellTypeAt(row, column)) {
    case CellTypes::CheckBox:
        value = CellCheckBoxValueAt(row, column);
        break;
    case CellTypes::PopupMenu:
        if (auto options = CellOptionListAt(row, column))
            value = options->Tag();
        break;
    default:
        value = CellValueAt(row, column, QVariant());
        break;
    }
    // Refused, the row shows what the target holds; taken, a value may have changed others too.
    SetTargetControlProperty(name, value);
    refreshValues();
}

bool TabulonInspectorSubclass::pressed(int row)
{
    // The tag holds a colour exactly when the row shows a real colour property, so other rows
    // answer false here and open no dialog.
    const QVariant tag = RowTagAt(row);
    if (!isColor(tag))
        return false;
    const Color start = tag.value<Color>();
    std::optional<Color> chosen;
    if (colorDialog()) {
        chosen = colorDialog()(start);
    } else {
        const QColor picked = QColorDialog::getColor(start.toQColor(), this, QString(), QColorDialog::ShowAlphaChannel);
        // Qt returns an invalid colour when the user cancels; chosen then stays empty and nothing
        // is written.
        if (picked.isValid())
            chosen = Color::fromQColor(picked);
    }
    if (chosen) {
        // The row shows the new colour before the target has taken it. If the target refuses or
        // alters it, refreshValues finds the difference and puts back what the target holds.
        RowTagAt(row, QVariant::fromValue(*chosen));
        AddColorPicture(row, *chosen);
        SetTargetControlProperty(CellTagAt(row, 0).toString(), QVariant::fromValue(*chosen));
        refreshValues();
    }
    // A colour row claims the press even when the dialog was cancelled.
    return true;
}

#include "moc_PropertyGrid.cpp"
