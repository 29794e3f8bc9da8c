// ContactCard: a cell container that shows one contact: an avatar with the contact's initials and four
// text fields (first and last name, e-mail address, phone number) that the user edits in place.
//
// The card keeps no contact of its own. The contact is its row's tag, a ContactDictionary shared by
// reference with the grid: every populate reads it again into the fields, and the live card writes the
// four field texts back into that same object when the grid takes it from its cell, all four keys each
// time, touched or not. A row whose tag is not a contact shows empty fields and an avatar without
// initials, and its tag is left alone.
//
// The accessors of its controls are named like the controls: Image, FirstName, LastName, Email, Phone.
#pragma once

#include "editing/CellContainer.h"

#include <QHash>
#include <QMetaType>
#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

class DesktopCanvas;
class DesktopTextField;
class Graphics;
class QVariant;
class Rect;

// A contact: "FirstName", "LastName", "Email" and "Phone" to their texts. A type of its own, so that a
// row tag holding it is never taken for another demo's dictionary.
struct ContactDictionary : QHash<QString, QString> {
    using QHash::QHash;
};
Q_DECLARE_METATYPE(std::shared_ptr<ContactDictionary>)

// The contact a row tag holds; null for any other tag.
std::shared_ptr<ContactDictionary> contactOfTag(const QVariant& tag);
// The tag that holds the contact.
QVariant contactTag(const std::shared_ptr<ContactDictionary>& contact);

// The first letters of the two names, as typed; "?" when both names are empty.
QString contactInitials(const QString& firstName, const QString& lastName);

// The avatar on a canvas of width x height points: the background, a filled ellipse inscribed in it at 20 %
// opacity (light grey on a dark appearance, dark grey on a light one), and the initials in white, 60
// points, centred with their baseline at 70. Empty initials draw only the ellipse.
void drawAvatar(Graphics& g, double width, double height, Color background, bool dark, const QString& initials);

class ContactCard : public TarvoTabulon::CellContainer {
    Q_OBJECT
public:
    Q_INVOKABLE explicit ContactCard(QWidget* parent = nullptr);
    ~ContactCard() override;

    DesktopCanvas* Image() const;
    DesktopTextField* FirstName() const;
    DesktopTextField* LastName() const;
    DesktopTextField* Email() const;
    DesktopTextField* Phone() const;

    bool Event_PopulateValues();
    void Event_DepopulateValues();
    void Image_Paint(DesktopCanvas& canvas, Graphics& g, const std::vector<Rect>& areas);

private:
    // The contact of the row the card stands for; null without a grid, a row or a contact.
    std::shared_ptr<ContactDictionary> contact() const;
    // The background the selection look gave the card.
    Color currentBackground() const;
    // The four fields with the contact's keys they show, in order.
    std::vector<std::pair<DesktopTextField*, QString>> fields() const;

    QPointer<DesktopCanvas> mImage;
    QPointer<DesktopTextField> mFirstName;
    QPointer<DesktopTextField> mLastName;
    QPointer<DesktopTextField> mEmail;
    QPointer<DesktopTextField> mPhone;
};
