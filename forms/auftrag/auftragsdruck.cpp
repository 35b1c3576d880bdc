/*
 * Prints the card of one order without ever showing a form. Init() does the whole job: it takes
 * the order number from the environment, reads the order into one cursor, puts the derived texts
 * into a second, joins both into a single row for the layout and closes the cursors again. The
 * registration at the end picks the layout that the constructor keeps.
 */
#include "forms/auftrag/auftragsdruck.h"

#include "forms/berichte/berichtsformen.h"
#include "klassen/glforms/frmhilfen.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/report/layout.h"
#include "programs/bhutil46/bhbezeichnungen.h"
#include "programs/bhutil46/bhfaktura.h"
#include "programs/glutil/glmeldung.h"
#include "programs/umgebung/umgebung.h"

awauftkart::awauftkart(const QString &layout, QWidget *parent)
    : frmbasisform(QStringLiteral("awauftkart"), parent), m_layout(layout.trimmed())
{
    setObjectName(QStringLiteral("awauftkart"));
    // the order, and the tables of the names its keys stand for
    DataEnvironment().cursors() << vz::kl::tabellenObjekt("auftkopf", "auftkopf", "auftkopf_1", true)
                                << vz::kl::tabellenObjekt("kost", "kost", "kost_1", true)
                                << vz::kl::tabellenObjekt("obje", "obje", "obje_1", true)
                                << vz::kl::tabellenObjekt("aart", "aart", "aart_1", true);
    InitialSelectedAlias = QStringLiteral("auftkopf");
}

// Returns false after a successful print as well, so the result says nothing about success; the
// outcome of the printing is kept in m_gedruckt.
bool awauftkart::Init()
{
    if (!frmbasisform::Init())
        return false;
    // toRepoSeek is emptied as soon as it is read, before any early return, so that a later call
    // does not print the same selection again. With "AUFT  4711" the prefix is cut and the rest
    // trimmed to "4711"; a value without the prefix is taken whole. toAwKey is only read here.
    projektumgebung &env = ProjektUmgebung();
    const QString auswahl = env.text(QStringLiteral("toRepoSeek"));
    env.set(QStringLiteral("toRepoSeek"), QString());
    // without a selection, the order a print panel hands over (its caller empties it)
    const QString nr = auswahl.trimmed().isEmpty()
        ? env.text(QStringLiteral("toAwKey")).trimmed()
        : (auswahl.startsWith(QLatin1String("AUFT")) ? auswahl.mid(4) : auswahl).trimmed();
    const auto s = datensitzung();
    if (!s || nr.isEmpty())
        return false;
    // Frees the alias if a cursor of that name is still open, for instance after a run that
    // returned before the closing loop.
    if (s->cursor(QStringLiteral("curDrucken")))
        s->close(QStringLiteral("curDrucken"));
    // The left joins keep an order whose works, cost-type or customer key finds no match; COALESCE
    // then turns the missing name into an empty text.
    const auto drucken = s->createCursorFromQuery(
        QStringLiteral("curDrucken"),
        vz::db::Query(QStringLiteral("SELECT k.\"auft_nr\", k.\"datum\", k.\"buchjahr\", k.\"status\", k.\"kz\", "
                                     "k.\"typ\", k.\"rgart\", k.\"auft_text\", k.\"akz\", k.\"ansprech\", "
                                     "k.\"fertigdat\", k.\"eilbem\", k.\"einsatzort\", k.\"ehst_nr\", k.\"uhst_nr\", "
                                     "k.\"uhst_nrmat\", k.\"kost_nr\", k.\"obje_nr\", k.\"aart_nr\", k.\"abam_nr\", "
                                     "k.\"kund_nr\", COALESCE(f.\"bez\", '') AS \"firm\", "
                                     "COALESCE(a.\"bez\", '') AS \"abam\", COALESCE(u.\"name1\", '') AS \"kund\" "
                                     "FROM {auftkopf} k LEFT JOIN {firm} f ON f.\"firm_nr\" = k.\"firm_nr\" "
                                     "LEFT JOIN {abam} a ON a.\"abam_nr\" = k.\"abam_nr\" "
                                     "LEFT JOIN {kund} u ON u.\"kund_nr\" = k.\"kund_nr\" WHERE k.\"auft_nr\" = ?"),
                      {nr}));
    if (!drucken) {
        glDatenfehler(drucken.error());
        return false;
    }
    vz::db::Cursor &c = **drucken;
    if (const vz::db::Status st = c.first(); !st || !c.onRow()) {
        glMeldung(QStringLiteral("Der Auftrag %1 ist nicht vorhanden!").arg(nr));
        return false;
    }
    // the names the keys stand for, and the kind and status as texts
    vz::db::CurrentSessionScope eigene(s);
    auto f = [&c](const char *n) { return c.value(QLatin1String(n)).toString().trimmed(); };
    const bool extern_ = c.value(QStringLiteral("typ")).toBool();
    // The order of the tests decides: invoice kind "B" wins over kz, and kz over typ. An order
    // with both kz and typ set is thus called "Dauerauftrag", yet its client below is still the
    // customer, because that choice looks at typ alone.
    const QString art = f("rgart") == QLatin1String("B") ? QStringLiteral("Vazidoauftrag")
                        : c.value(QStringLiteral("kz")).toBool() ? QStringLiteral("Dauerauftrag")
                        : extern_                                 ? QStringLiteral("Externer Auftrag")
                                                                  : QStringLiteral("Einzelauftrag");
    // The values are bound by position and must keep the order of the column list. A SELECT
    // without FROM yields exactly one row, so the unrestricted join below does not multiply the
    // order's row.
    const auto zusatz = s->createCursorFromQuery(
        QStringLiteral("curDruckenZusatz"),
        vz::db::Query(QStringLiteral("SELECT ? AS \"art\", ? AS \"statustext\", ? AS \"auftraggeber\", ? AS \"kost\", "
                                     "? AS \"obje\", ? AS \"aart\""),
                      {art, bhAuftKopfStatus(c.value(QStringLiteral("status")).toInt()),
                       extern_ ? f("kund_nr") + u' ' + f("kund") : f("abam_nr") + u' ' + f("abam"),
                       bhKostbez(f("kost_nr")), bhObjebez(f("obje_nr")), bhAartbez(f("aart_nr"))}));
    if (!zusatz) {
        glDatenfehler(zusatz.error());
        return false;
    }
    // one row with every column the layout reads
    const auto zeile = s->createCursorFromQuery(
        QStringLiteral("curDruckenZeile"),
        vz::db::Query(QStringLiteral("SELECT d.*, z.* FROM {curDrucken} d, {curDruckenZusatz} z")));
    if (!zeile) {
        glDatenfehler(zeile.error());
        return false;
    }
    // Without a layout file nothing is printed and m_gedruckt keeps its value, but the cursors are
    // still closed.
    const QString datei = listenDatei(m_layout);
    if (!datei.isEmpty())
        m_gedruckt = listeZeigen(datei, **zeile);
    // Only after printing, since listeZeigen() is handed the joined cursor. From here on c and f
    // must not be used, as they refer to curDrucken.
    for (const char *alias : {"curDruckenZeile", "curDruckenZusatz", "curDrucken"})
        s->close(QString::fromLatin1(alias));
    // the form itself is never shown
    return false;
}

void auftragsdruckAnmelden()
{
    glBerichtsformRegistrieren(QStringLiteral("awauftkart"), [](const Berichtsformaufruf &aufruf) {
        // The report entry's own layout comes first, the call's berichte text only without an
        // entry; if neither gives a name, the standard card is used.
        const QString layout = vz::report::Layout::nameOf(aufruf.bericht ? aufruf.bericht->report : aufruf.berichte);
        return std::unique_ptr<frmbasisform>(
            std::make_unique<awauftkart>(layout.isEmpty() ? QStringLiteral("std_auftragskarte") : layout));
    });
}
