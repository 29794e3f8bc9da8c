// TabulonInspectorSubclass: a grid that lists the properties of one target control and edits them in
// place. SetTargetControl(control, description) reads the description (ViewBehavior.h) and shows one
// collapsed group row per property group, sorted by name, with a row per listed property: its name with
// spaces as the caption, its value as a check box, a colour swatch, a number, a popup of the
// enumeration's members or of the installed fonts, or text. The values come from the target's Qt
// properties, matched by name ignoring case; an edit is written back at once.
//
// Every row stays live: after each edit, and four times a second while it shows, the inspector reads its
// target again and updates the rows whose values have changed (another row's edit, or the control
// itself, may change them); the row being edited keeps what the user types.
//
// The target is held weakly: the inspector keeps no control alive, and once the target is gone edits
// write nothing. A property the target can only be asked (its class's name, Super) shows its value as
// plain text, not to be edited. A value the property cannot take (letters for a number, text for a picture) is not
// written, and the row then shows what the target holds.
#pragma once

#include "Tabulon.h"

#include <QHash>
#include <QMetaProperty>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

class DesktopUIControl;
class QDomElement;

class TabulonInspectorSubclass : public TarvoTabulon::Tabulon {
    Q_OBJECT
public:
    explicit TabulonInspectorSubclass(QWidget* parent = nullptr);
    ~TabulonInspectorSubclass() override;

    // One ViewProperty element: each child element's text under its name, "Enumeration" as the list of
    // its members' texts.
    using PropertyRecord = QHash<QString, QVariant>;

    DesktopUIControl* target() const { return mtarget.data(); }
    void target(DesktopUIControl* control) { mtarget = control; }

    // Raised once, at the end of the set-up when the grid opens.
    Event<void()> Opening;

    virtual void AddColorPicture(int row, Color color);
    virtual void AddEnumPopup(int row, int column, const PropertyRecord& record);
    virtual void AddFontPopup(int row, int column, const QString& fontName);
    virtual void AddPropRow(const PropertyRecord& record, int groupRow);
    // "HasHeader" -> "Has Header": a space between a lower-case letter and a capital that follows it.
    static QString AddSpaces(const QString& name);
    // The target's value of the property (name matched ignoring case); nil when there is none.
    virtual QVariant GetControlProperty(const QString& name);
    // Points the inspector at the control (nil empties it) and rebuilds every row from the description,
    // an XML text; the same control again changes nothing.
    virtual void SetTargetControl(DesktopUIControl* control, const QString& description);
    // Writes the value to every property of that name (ignoring case); False when none took it.
    virtual bool SetTargetControlProperty(const QString& name, const QVariant& value);
    static int SortVariants(const QVariant& a, const QVariant& b);

    // The groups and their records, as the last description filed them.
    const QHash<QString, std::vector<PropertyRecord>>& PropDict() const { return mPropDict; }
    const std::vector<QMetaProperty>& IntrospectionInfo() const { return mIntrospectionInfo; }

    // The colour dialog: starts from the colour and answers the one chosen, none when cancelled. Tests
    // replace it; answers the one replaced (an empty function puts back QColorDialog).
    using ColorDialog = std::function<std::optional<Color>(Color start)>;
    static ColorDialog setColorDialog(ColorDialog dialog);

    // A member "value - name" of an enumeration: the option's text and its tag.
    static std::pair<QString, double> enumerationMember(const QString& member);

private:
    void setUp();
    void addProp(const QDomElement& node);
    void writeBack(int row, int column);
    // The property rows read again from the target, each changed one shown anew.
    void refreshValues();
    // Whether the property row shows the value, and showing it there, as its kind of row does.
    bool showsValue(int row, const QVariant& value);
    void showValue(int row, const QVariant& value);
    // Whether the target has a property of that name (case ignored) that takes a value.
    bool writable(const QString& name) const;
    bool pressed(int row);

    QPointer<DesktopUIControl> mtarget;
    std::vector<QMetaProperty> mIntrospectionInfo;
    QHash<QString, std::vector<PropertyRecord>> mPropDict;
    QTimer mRefreshTimer;
};
