#pragma once

#include <QWidget>

class geteingabefeld;
class getcombobox;
class getnumerisch6;
class gettext6;
class gettext10;
class gettext20;
class gettext30;
class gettext50;
class labfuehrungstext;
class labrahmentext;

// Small composite blocks: containers without border and without code of
// their own; the form binds their members to fields. The members carry the
// names the forms use (objectName as well).

// Street, postal code and town, district.
class getanschrift : public QWidget {
    Q_OBJECT
public:
    explicit getanschrift(QWidget *parent = nullptr);
    gettext30 *getStrasse = nullptr;   // "Straße"
    gettext6 *getPlz = nullptr;        // "PLZ / Ort": five digits, leading zeros
    gettext30 *getOrt = nullptr;
    gettext30 *getOrtsteil = nullptr;  // "Ortsteil"
};

class getname1name2 : public QWidget {
    Q_OBJECT
public:
    explicit getname1name2(QWidget *parent = nullptr);
    gettext30 *getName1 = nullptr; // "Name 1"
    gettext30 *getName2 = nullptr; // "Name 2"
};

class gettelfax : public QWidget {
    Q_OBJECT
public:
    explicit gettelfax(QWidget *parent = nullptr);
    gettext20 *getTel1 = nullptr; // "Tel. dienstl."
    gettext20 *getTel2 = nullptr; // "Tel. privat"
    gettext20 *getFax = nullptr;  // "Fax dienstl."

protected:
    gettelfax(QWidget *parent, bool erweitert);
};

// The telephone block with mobile number, e-mail (150 characters) and web
// address (pre-filled "http://www.").
class gettelfaxneu : public gettelfax {
    Q_OBJECT
public:
    explicit gettelfaxneu(QWidget *parent = nullptr);
    labrahmentext *labMobil = nullptr; // "Mobil"
    gettext20 *getTelMobil = nullptr;
    gettext50 *getEMail = nullptr;    // "eMail"
    gettext50 *getInternet = nullptr; // "Internet"
};

class getinternet : public QWidget {
    Q_OBJECT
public:
    explicit getinternet(QWidget *parent = nullptr);
    gettext50 *getInternet = nullptr; // "Internet", pre-filled "http://www."
    gettext50 *getEMail = nullptr;    // "eMail"
};

// Number and text of the same list; the form keeps them in step.
class getcbocbo : public QWidget {
    Q_OBJECT
public:
    explicit getcbocbo(QWidget *parent = nullptr);
    getcombobox *getKey_nr = nullptr;
    getcombobox *getBez = nullptr;
};

// A number field of ten characters beside a combo over a query.
class getnumcbo : public QWidget {
    Q_OBJECT
public:
    explicit getnumcbo(QWidget *parent = nullptr);
    getnumerisch6 *GetEingabe = nullptr;
    getcombobox *GetAuswahl = nullptr;
};

// A combo over a query beside a text field of six characters.
class gettextcbo : public QWidget {
    Q_OBJECT
public:
    explicit gettextcbo(QWidget *parent = nullptr);
    getcombobox *GetAuswahl = nullptr;
    gettext6 *GetEingabe = nullptr;
};

// Bank code and bank name as two combos over queries, and the account number.
class getblzkto : public QWidget {
    Q_OBJECT
public:
    explicit getblzkto(QWidget *parent = nullptr);
    getcombobox *GetBLZ = nullptr;     // "Bank", widths "100,200"
    getcombobox *GetBankBez = nullptr; // widths "200,100", bound column 2
    gettext10 *getKto_Nr = nullptr;    // "Kontonummer"
};

namespace vz::kl {
// The web address a new entry starts with.
inline constexpr const char *internetVorgabe = "http://www.";
} // namespace vz::kl
