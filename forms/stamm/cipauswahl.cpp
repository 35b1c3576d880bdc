/*
 * Asks the address component for the search text, stores the answer in two working cursors of the
 * session and fills the list box from the second. The constructor describes the list and takes
 * over the session that is current at that moment, so a session has to be open before the form is
 * built. ListboxFuellen then runs query, storing and listing in that order and stops at the first
 * step that fails. The flag m_fehler carries such a failure to nichtGefunden.
 */
#include "forms/stamm/cipauswahl.h"

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glregistry.h"

using vz::kl::Auswahlbeschreibung;

namespace {

const QString kXml = QStringLiteral("curCIPAdrs");
const QString kAdressen = QStringLiteral("curAdressenCIP");

// A field of an address, its name read without regard to case, trimmed.
QString feld(const CipAdresse &adresse, const char *name)
{
    // The first key that matches without regard to case wins.
    for (auto it = adresse.cbegin(); it != adresse.cend(); ++it)
        if (it.key().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return it.value().trimmed();
    // A missing name counts as an empty text, which the numeric plz column later stores as 0.
    return {};
}

// The answer into the working cursors of the session (the former ones
// replaced); all or nothing.
vz::db::Status ablegen(vz::db::Session &sitzung, const CipAntwort &antwort)
{
    // Closes whichever of the two cursors is open, so it serves both for clearing the former
    // answer and for undoing a half-finished one.
    auto schliessen = [&sitzung] {
        for (const QString &alias : {kXml, kAdressen})
            if (sitzung.cursor(alias))
                sitzung.close(alias);
    };
    schliessen();
    auto fehler = [&schliessen](const vz::db::Error &e) {
        schliessen();
        return vz::db::Status(e);
    };
    const auto gepuffert = vz::db::CursorOptions::buffered(vz::db::Buffering::Table);
    auto xml = sitzung.createCursor(kXml, QStringLiteral("adrs M"), {}, gepuffert);
    if (!xml)
        return fehler(xml.error());
    // The status of the append is replaced by that of the save only when the append succeeded, so
    // the branch reports whichever step failed first.
    if (vz::db::Status s = (*xml)->append({{QStringLiteral("adrs"), antwort.xml}}); !s.ok() || !(s = (*xml)->save()).ok())
        return fehler(s.error());
    auto adressen = sitzung.createCursor(
        kAdressen, QStringLiteral("vorname C (50),zuname C (50),strasse C (60),plz N (5,0),ort C (50)"), {}, gepuffert);
    if (!adressen)
        return fehler(adressen.error());
    vz::db::Cursor &c = **adressen;
    for (const CipAdresse &a : antwort.adressen)
        if (const vz::db::Status s = c.append({{QStringLiteral("vorname"), feld(a, "vorname")},
                                                {QStringLiteral("zuname"), feld(a, "zuname")},
                                                {QStringLiteral("strasse"), feld(a, "strasse")},
                                                {QStringLiteral("plz"), feld(a, "plz").toInt()},
                                                {QStringLiteral("ort"), feld(a, "ort")}});
            !s.ok())
            return fehler(s.error());
    // Going back to the first row matters to ListboxFuellen, whose loop starts at the current row
    // and does not rewind.
    if (vz::db::Status s = c.save(); !s.ok() || !(s = c.first()).ok())
        return fehler(s.error());
    return vz::db::Status();
}

} // namespace

tocipaw::tocipaw() : frmauswahl(QStringLiteral("tocipaw"))
{
    Auswahlbeschreibung b;
    b.name = QStringLiteral("tocipaw");
    b.titel = QStringLiteral("CIP Stammdaten");
    // One width for each heading in kopf, in the order in which ListboxFuellen joins the fields of
    // a row.
    b.breiten = QStringLiteral("120,150,200,60,150");
    b.kopf = {QStringLiteral("Vorname"), QStringLiteral("Nachname"), QStringLiteral("Straße"), QStringLiteral("PLZ"),
              QStringLiteral("Ort")};
    b.nichtGefunden = QStringLiteral("Es wurden keine Stammdaten gefunden !");
    b.musterNie = true;
    b.startGetrimmt = true;
    beschreibungSetzen(b);
    // the caller's open tables, where the answer stays
    if (auto aufrufer = vz::db::currentSession())
        datenumgebungImAufrufer(aufrufer);
}

// After a failure the text is empty, since "nothing found" would be a wrong statement about a
// search that did not complete.
QString tocipaw::nichtGefunden() const
{
    return m_fehler ? QString() : frmauswahl::nichtGefunden();
}

int tocipaw::ListboxFuellen()
{
    oleListbox->ClearList();
    // Reset on every fill, otherwise one failed search would also silence the text of a later
    // search that finds nothing.
    m_fehler = false;
    const std::optional<CipAntwort> antwort = glCipAbfrage(suchtext().trimmed());
    if (!antwort) {
        m_fehler = true;
        return 0;
    }
    const auto sitzung = datensitzung();
    if (!sitzung) {
        m_fehler = true;
        glFehler(QStringLiteral("Die Auswahl „%1“ hat keine geöffnete Datenbank.").arg(windowTitle()));
        return 0;
    }
    if (const vz::db::Status s = ablegen(*sitzung, *antwort); !s.ok()) {
        m_fehler = true;
        glDatenfehler(s.error());
        return 0;
    }
    // No null check is needed, because ablegen succeeded and so created this cursor.
    vz::db::Cursor *c = sitzung->cursor(kAdressen);
    const QString brk = olelistbox::breakchar();
    int n = 0;
    vz::db::Status s;
    while (s.ok() && !c->eof()) {
        auto text = [c](const char *name) { return c->value(QLatin1String(name)).toString().trimmed(); };
        // The rounding turns the numeric column into a text without decimals, 50667.0 into
        // "50667".
        oleListbox->AddItem(QStringList{text("vorname"), text("zuname"), text("strasse"),
                                        QString::number(qRound64(c->value(QStringLiteral("plz")).toDouble())),
                                        text("ort")}
                                .join(brk));
        ++n;
        s = c->skip();
    }
    // The loop also ends on a failed skip, so only the status tells a complete list from a broken
    // one.
    if (!s.ok()) {
        // never a part of the addresses
        oleListbox->ClearList();
        m_fehler = true;
        glDatenfehler(s.error());
        return 0;
    }
    return n;
}
