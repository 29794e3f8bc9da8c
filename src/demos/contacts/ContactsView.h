// ContactsView: a list of contact cards. One grid fills the window; its only column shows a ContactCard
// in every row, and each of its 101 rows carries a generated contact as its tag, which the cards read
// and write back. Its one instance: sharedWindow<ContactsView>().
#pragma once

#include "ContactCard.h"
#include "DesktopWindow.h"

#include <functional>

namespace TarvoTabulon {
class Tabulon;
}

// A contact drawn from the sample names: a first and a last name, then "Email" and "Phone" each with a
// chance of 70 %. random answers uniform numbers in [0, 1), drawn in the order first name, last name,
// e-mail, phone, and the phone's three groups.
std::shared_ptr<ContactDictionary> makeSampleContact(const std::function<double()>& random);

class ContactsView : public DesktopWindow {
    Q_OBJECT
public:
    ContactsView();
    ~ContactsView() override;

    TarvoTabulon::Tabulon* TabulonCardView = nullptr;
    // Where the contacts' random numbers come from when the grid opens: 0 <= r < 1.
    std::function<double()> random;

private:
    void TabulonCardView_Opening();

    QPointer<ContactCard> mTemplate; // the column's card, until the grid embeds it
};
