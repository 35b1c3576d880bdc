/*
 * Lists the banks of `bank` and narrows the list while the user types in the search field. Each
 * row carries a hidden key built by schluessel from bank code and id, since neither alone
 * identifies a bank. Init and every change in the search field fill the list through MaskeFuellen,
 * which decides by passt which rows to show. Editing is left to the detail form that
 * detailErzeugen supplies.
 */
#include "forms/stamm/stbank.h"

#include "forms/stamm/loeschpruefung.h"
#include "forms/stamm/stbankbe.h"
#include "klassen/glforms/frmhilfen.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/gluebersicht/olelistboxstammdaten9.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"

stbank::stbank(QWidget *parent) : frmstammdaten9(QStringLiteral("stbank"), parent)
{
    setObjectName(QStringLiteral("stbank"));
    cProgrammname = QStringLiteral("stbank");
    setWindowTitle(QStringLiteral("Banken"));
    KeyTyp = QStringLiteral("C");
    // This key expression and schluessel must give the same text, 8 places and then 6, so a change
    // to one needs the same change to the other.
    KeyFeld = QStringLiteral("STR(blz,8)+STR(blzid,6)");
    // the web database keeps no banks
    lWebSpiegeln = false;
    DataEnvironment().cursors().append(vz::kl::tabellenObjekt("Cursor1", "bank", "bank_1", false));
    InitialSelectedAlias = QStringLiteral("bank");

    getSuche = new gettext30(this);
    getSuche->setObjectName(QStringLiteral("getSuche"));
    getSuche->setToolTip(QStringLiteral("Suche nach Bankleitzahl, BIC oder Bezeichnung"));
    getSuche->setGeometry(10, 12, 200, 22);
    connect(getSuche, &geteingabefeld::interaktivGeaendert, this, [this] { MaskeFuellen(QStringLiteral("A")); });

    // the last column, hidden, holds the key
    oleListbox = listeAnlegen(
        {.spalten = {{.kopf = QStringLiteral("BLZ"), .breite = 70, .feld = QStringLiteral("blz"), .format = Spalte::Format::Zahl},
                     {.kopf = QStringLiteral("ID"), .breite = 40, .feld = QStringLiteral("blzid"), .format = Spalte::Format::Zahl},
                     {.kopf = QStringLiteral("BIC"), .breite = 90, .feld = QStringLiteral("bic")},
                     {.kopf = QStringLiteral("Bezeichnung"), .breite = 180, .feld = QStringLiteral("bez")},
                     {.kopf = QStringLiteral("Ort"), .breite = 80, .feld = QStringLiteral("ort")},
                     {.kopf = {}, .breite = 0, .text = [](const vz::db::Cursor &c) {
                          // This is column 6, counted from 1, the one keySpalte names; inserting a
                          // column before it means raising keySpalte too.
                          return schluessel(c.value(QStringLiteral("blz")), c.value(QStringLiteral("blzid")));
                      }}},
         .keySpalte = 6,
         .tag = QStringLiteral("bank_1"),
         .zeigen = [this](const vz::db::Cursor &c) { return passt(c); }});
    oleListbox->setGeometry(10, 40, 470, 340);
}

stbank::~stbank() = default;

// Both parts are padded on the left with blanks to a fixed width, so they cannot run into each
// other: code 12345678 with id 1 gives "12345678", five blanks and "1", 14 characters in all.
QString stbank::schluessel(const QVariant &blz, const QVariant &blzid)
{
    return QString::number(blz.toLongLong()).rightJustified(8, u' ')
        + QString::number(blzid.toLongLong()).rightJustified(6, u' ');
}

bool stbank::Init()
{
    if (!frmstammdaten9::Init())
        return false;
    return MaskeFuellen(QStringLiteral("A"));
}

// An empty or blank search text lets every bank through. The code is compared as decimal text, so
// "123" keeps 12345678 but not 41230000; upper and lower case are alike for BIC and name.
bool stbank::passt(const vz::db::Cursor &c) const
{
    const QString text = getSuche->text().trimmed();
    if (text.isEmpty())
        return true;
    return QString::number(c.value(QStringLiteral("blz")).toLongLong()).startsWith(text)
        || c.trimmedText("bic").startsWith(text, Qt::CaseInsensitive) || c.trimmedText("bez").contains(text, Qt::CaseInsensitive);
}

bool stbank::LoeschenTesten()
{
    // This has to succeed before the cursor is used: the lines below read code and id from its
    // current row without testing the pointer again.
    if (!schluesselSuchen())
        return false;
    const vz::db::Cursor *c = hauptTabelle();
    const QVariant blz = c->value(QStringLiteral("blz"));
    const QVariant id = c->value(QStringLiteral("blzid"));
    // Each place is matched on code and id together, so a customer at another bank with the same
    // code does not block the deletion.
    const auto stelle = [&id](const char *tabelle, const char *ort) {
        return vz::stamm::Fundstelle{QString::fromLatin1(tabelle), QStringLiteral("blz"), QString::fromUtf8(ort),
                                     QStringLiteral("blzid"), id};
    };
    return vz::stamm::loeschenErlaubt(datensitzung().get(), QStringLiteral("Bank"), blz,
                                      {stelle("kund", "Kunden"), stelle("lief", "Lieferanten"),
                                       stelle("pers", "Personal")});
}

// The name is compared without regard to case; other names go to the base class.
std::unique_ptr<frmstammdatendetail> stbank::detailErzeugen(const QString &name)
{
    if (name.compare(QLatin1String("stbankbe"), Qt::CaseInsensitive) == 0)
        return std::make_unique<stbankbe>();
    return frmstammdaten9::detailErzeugen(name);
}
