/*
 * Runs a to-do search: the choice in a combo box decides which input boxes show and which
 * condition and order a query on the table gltodo gets. The result becomes the cursor curGltodo_Nr
 * in the session, and the window is then asked to fill itself through MaskeFuellen. A choice that
 * needs no input searches at once, the others wait for the button. m_wahl links these steps, so it
 * has to be set before felderZeigen and CursorFuellen run.
 */
#include "klassen/projekt/suchengltodo.h"

#include "klassen/glbasis/aktiveform.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/listenleser.h"
#include "platform/db/session.h"
#include "programs/glutil/gltable.h"

namespace vz::kl {
namespace {

using Wahl = suchengltodo::Wahl;
using vz::db::CompareOp;
using vz::db::Condition;

Condition enthaelt(const char *feld, const QString &text)
{
    return Condition::compare(QString::fromLatin1(feld), CompareOp::Contains, text, true);
}

// True for the choices whose query reads no input. These are also the ones for which felderZeigen
// shows no box, so a new choice has to be entered consistently in both places and in abfrage.
bool sofort(Wahl w)
{
    return w == Wahl::Alle || w == Wahl::InBearbeitung || w == Wahl::ZuPruefen || w == Wahl::Erledigt;
}

} // namespace
} // namespace vz::kl

using namespace vz::kl;

suchengltodo::suchengltodo(QWidget *parent) : QWidget(parent)
{
    getcboAuswahl = new getcombobox(this);
    getcboAuswahl->setObjectName(QStringLiteral("getcboAuswahl"));
    getcboAuswahl->setSpaltenbreiten(QStringLiteral("140"));
    getcboAuswahl->darfleersein = false;
    QList<QList<QVariant>> zeilen;
    for (const QString &t : wahltexte())
        zeilen.append({t});
    getcboAuswahl->setZeilen(zeilen);
    getcboAuswahl->setListIndex(int(m_wahl));

    getVon = new getnumerisch6(this);
    getVon->setObjectName(QStringLiteral("getVon"));
    getVon->setMaske(QStringLiteral("9999999999"));
    getVon->setMaxLaenge(10);
    labBis = new labfuehrungstext(QStringLiteral("bis"), this);
    labBis->setObjectName(QStringLiteral("labBis"));
    getBis = new getnumerisch6(this);
    getBis->setObjectName(QStringLiteral("getBis"));
    getBis->setMaske(QStringLiteral("9999999999"));
    getBis->setMaxLaenge(10);
    getText = new gettext100(this);
    getText->setObjectName(QStringLiteral("getText"));
    getUser = new gettext30(this);
    getUser->setObjectName(QStringLiteral("getUser"));
    cmdSuchen = new cmdbutton(this);
    cmdSuchen->setObjectName(QStringLiteral("cmdSuchen"));
    cmdSuchen->setCaption(QStringLiteral("\\<Suchen"));
    cmdSuchen->setClick([this](bool) { CursorFuellen(); });

    // getVon, getText and getUser share the left edge 160. They do not overlap on screen because
    // felderZeigen shows only the boxes of the current choice.
    getcboAuswahl->setGeometry(0, 0, 150, 24);
    getVon->setGeometry(160, 0, 100, 24);
    labBis->setGeometry(266, 2, 24, 20);
    getBis->setGeometry(292, 0, 100, 24);
    getText->setGeometry(160, 0, 300, 24);
    getUser->setGeometry(160, 0, 200, 24);
    cmdSuchen->setGeometry(470, 0, 80, 24);
    resize(560, 26);

    // Connected after the first setListIndex, so building the widget starts no search through
    // wahlGetroffen.
    connect(getcboAuswahl, &getcombobox::bestaetigt, this, &suchengltodo::wahlGetroffen);
    felderZeigen();
}

// The order is binding: the number of a Wahl is used as the list index, and wahlGetroffen turns
// the index back into a Wahl.
QStringList suchengltodo::wahltexte()
{
    return {QStringLiteral("Alle"),          QStringLiteral("in Bearbeitung"), QStringLiteral("zu prüfen"),
            QStringLiteral("erledigt"),      QStringLiteral("Nummer"),         QStringLiteral("Bezeichnung"),
            QStringLiteral("Gruppe/Version"), QStringLiteral("Gruppe"),        QStringLiteral("Erledigen Von")};
}

// Hiding a box keeps its content, so text typed for Bezeichnung is still there after a change to
// Gruppe.
void suchengltodo::felderZeigen()
{
    getVon->setVisible(m_wahl == Wahl::Nummer);
    labBis->setVisible(m_wahl == Wahl::Nummer);
    getBis->setVisible(m_wahl == Wahl::Nummer);
    getText->setVisible(m_wahl == Wahl::Bezeichnung || m_wahl == Wahl::GruppeVersion || m_wahl == Wahl::Gruppe);
    getUser->setVisible(m_wahl == Wahl::ErledigenVon);
}

void suchengltodo::wahlGetroffen()
{
    const int position = getcboAuswahl->listIndex();
    // A position outside the list or the choice already in force changes nothing, so confirming
    // the same entry again does not repeat the search.
    if (position < 1 || position > int(Wahl::ErledigenVon) || Wahl(position) == m_wahl)
        return;
    m_wahl = Wahl(position);
    felderZeigen();
    if (sofort(m_wahl))
        CursorFuellen();
}

// Unlike wahlGetroffen, this has no test for an unchanged choice: setting Alle twice searches
// twice.
void suchengltodo::setWahl(Wahl wahl)
{
    getcboAuswahl->setListIndex(int(wahl));
    m_wahl = wahl;
    felderZeigen();
    if (sofort(m_wahl))
        CursorFuellen();
}

vz::db::Query suchengltodo::abfrage(Wahl wahl, const QString &von, const QString &bis, const QString &text)
{
    vz::db::Query q(QStringLiteral("SELECT \"gltodo_nr\" FROM {gltodo}"));
    const QString t = text.trimmed();
    Condition bedingung;
    // Default order: latest vondatum first, rows without a date at the end, equal dates by
    // descending number.
    QString ordnung = QStringLiteral("\"vondatum\" DESC NULLS LAST, \"gltodo_nr\" DESC");
    switch (wahl) {
    case Wahl::Alle:
        break;
    case Wahl::InBearbeitung:
        // The three states split on erledigt: 98 is still in progress, 99 is to be checked, 100 is
        // done.
        bedingung = Condition::lt(QStringLiteral("erledigt"), 99);
        break;
    case Wahl::ZuPruefen:
        bedingung = Condition::eq(QStringLiteral("erledigt"), 99);
        break;
    case Wahl::Erledigt:
        bedingung = Condition::eq(QStringLiteral("erledigt"), 100);
        break;
    case Wahl::Nummer:
        // An empty getVon converts to 0, and an empty getBis leaves the range open. "100" and ""
        // give numbers from 100 upwards; "100" and "200" include both ends.
        bedingung = Condition::ge(QStringLiteral("gltodo_nr"), von.trimmed().toLongLong());
        if (!bis.trimmed().isEmpty())
            bedingung = bedingung && Condition::le(QStringLiteral("gltodo_nr"), bis.trimmed().toLongLong());
        ordnung = QStringLiteral("\"gltodo_nr\"");
        break;
    case Wahl::Bezeichnung:
        bedingung = enthaelt("betreff", t) || enthaelt("text", t);
        ordnung = QStringLiteral("\"betreff\", \"gltodo_nr\"");
        break;
    case Wahl::GruppeVersion:
        bedingung = enthaelt("gruppe", t);
        ordnung = QStringLiteral("\"gruppe\", \"betreff\", \"gltodo_nr\"");
        break;
    case Wahl::Gruppe:
        bedingung = enthaelt("gruppe2", t);
        ordnung = QStringLiteral("\"gruppe2\", \"betreff\", \"gltodo_nr\"");
        break;
    case Wahl::ErledigenVon:
        bedingung = enthaelt("anuser_nr", t);
        ordnung = QStringLiteral("\"anuser_nr\", \"gruppe2\", \"betreff\", \"gltodo_nr\"");
        break;
    }
    // For Alle the condition is still the default one, which restricts nothing, so the WHERE is
    // left out entirely.
    if (!bedingung.isTrue()) {
        q.append(QStringLiteral(" WHERE "));
        q.condition(bedingung, QStringLiteral("gltodo"));
    }
    q.append(QStringLiteral(" ORDER BY ") + ordnung);
    return q;
}

// Answers false when there is no session or the query fails; the window is told to refill only
// after success.
bool suchengltodo::CursorFuellen()
{
    const std::shared_ptr<vz::db::Session> sitzung = cursorsitzung(this);
    if (!sitzung)
        return false;
    const QString vorher = sitzung->selectedAlias();
    // The old result is closed first, so after a failed query no earlier list remains under this
    // alias.
    sitzung->close(QStringLiteral("curGltodo_Nr"));
    const QString text = m_wahl == Wahl::ErledigenVon ? getUser->text() : getText->text();
    auto c = sitzung->createCursorFromQuery(QStringLiteral("curGltodo_Nr"),
                                            abfrage(m_wahl, getVon->text(), getBis->text(), text));
    // Done before the error test, so a failure restores the selection too. The earlier alias may
    // have been curGltodo_Nr itself, which no longer exists if the query failed; hence the look-up
    // before select.
    if (!vorher.isEmpty() && sitzung->cursor(vorher))
        (void)sitzung->select(vorher);
    if (!c) {
        glDatenfehler(c.error());
        return false;
    }
    rufeVerb(window(), "MaskeFuellen", {QStringLiteral("A")});
    return true;
}
