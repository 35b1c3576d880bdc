/*
 * Shows the rows of table budg in a list that can be narrowed to one year, and opens the detail
 * form for a single row. Init fills the year combo before the list, because the row filter of the
 * list reads the combo for each row. A change of year by the user refills the list. The same
 * choice is handed to a new detail as its starting year.
 */
#include "forms/stamm/stbudg.h"

#include "forms/stamm/stbudgbe.h"
#include "forms/stamm/loeschpruefung.h"
#include "klassen/projekt/projektlabels.h"
#include "klassen/glforms/frmhilfen.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/gluebersicht/olelistboxstammdaten9.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"


using namespace vz::stamm;
using vz::kl::installationsWort;

stbudg::stbudg(const QString &art, QWidget *parent) : frmstammdaten9(QStringLiteral("stbudg"), parent), cArt(art)
{
    setObjectName(QStringLiteral("stbudg"));
    cProgrammname = QStringLiteral("stbudg");
    setWindowTitle(QStringLiteral("Budget"));
    KeyTyp = QStringLiteral("C");
    KeyFeld = QStringLiteral("STR(jahr,4)+ehst_nr+uhst_nr");
    lWebSpiegeln = false;
    DataEnvironment().cursors().append(vz::kl::tabellenObjekt("Cursor1", "budg", "budg_1", false));
    InitialSelectedAlias = QStringLiteral("budg");

    auto *labJahr = new labfuehrungstext(QStringLiteral("Jahr"), this);
    labJahr->setGeometry(10, 12, 40, 20);
    cboJahr = new getcombobox(this);
    cboJahr->setObjectName(QStringLiteral("cboJahr"));
    cboJahr->setSpaltenbreiten(QStringLiteral("80"));
    cboJahr->setGeometry(60, 10, 100, 22);
    connect(cboJahr, &getcombobox::interaktivGeaendert, this, [this] { MaskeFuellen(QStringLiteral("A")); });

    // the last column, hidden, holds the key: year, revenue and expense post
    oleListbox = listeAnlegen(
        {.spalten = {{.kopf = QStringLiteral("Jahr"), .breite = 50, .feld = QStringLiteral("jahr"), .format = Spalte::Format::Zahl},
                     {.kopf = installationsWort("labEhst", "Einnahme-Hhst."), .breite = 160, .feld = QStringLiteral("ehst_nr")},
                     {.kopf = installationsWort("labUhst", "Ausgabe-Hhst."), .breite = 160, .feld = QStringLiteral("uhst_nr")},
                     {.kopf = QStringLiteral("Betrag"),
                      .breite = 110,
                      .feld = QStringLiteral("ebetrag"),
                      .format = Spalte::Format::Betrag,
                      .ausrichtung = Qt::AlignRight | Qt::AlignVCenter},
                     {.kopf = {}, .breite = 0, .text = [](const vz::db::Cursor &c) {
                          // Has to build the same text as KeyFeld: the year right-justified to 4
                          // characters, then each post padded to 20. Year 2024 with posts "1.100"
                          // and "2.200" gives 44 characters, the posts starting at offsets 4 and
                          // 24.
                          return QString::number(c.value(QStringLiteral("jahr")).toLongLong()).rightJustified(4)
                              + c.text("ehst_nr").leftJustified(20)
                              + c.text("uhst_nr").leftJustified(20);
                      }}},
         .keySpalte = 5,
         .tag = QStringLiteral("budg_1"),
         // the year the combo shows, or every year
         .zeigen = [this](const vz::db::Cursor &c) {
             // Entry 1 is "Alle", so only an index above 1 stands for a year. Otherwise the text
             // stays empty and every row passes.
             const QString jahr = cboJahr->listIndex() > 1 ? cboJahr->wert().toString() : QString();
             return jahr.isEmpty() || QString::number(c.value(QStringLiteral("jahr")).toLongLong()) == jahr;
         }});
    oleListbox->setGeometry(10, 40, 500, 340);
}

stbudg::~stbudg() = default;

bool stbudg::Init()
{
    // Nothing is filled when the base fails; the years come next, since MaskeFuellen depends on
    // the combo.
    if (!frmstammdaten9::Init())
        return false;
    jahreFuellen();
    return MaskeFuellen(QStringLiteral("A"));
}

void stbudg::jahreFuellen()
{
    // "Alle" is entered before the query, so the combo has a valid first entry even without a
    // session or after a read error, which is only reported.
    QList<QList<QVariant>> zeilen{{QStringLiteral("Alle")}};
    if (const auto sitzung = datensitzung()) {
        const auto r = sitzung->query(
            vz::db::Query(QStringLiteral("SELECT DISTINCT \"jahr\" FROM {budg} ORDER BY \"jahr\"")));
        if (!r)
            glDatenfehler(r.error());
        else
            for (const auto &z : r->rows)
                zeilen.append({QString::number(z.value(0).toLongLong())});
    }
    cboJahr->setZeilen(zeilen);
    cboJahr->setListIndex(1);
}

std::unique_ptr<frmstammdatendetail> stbudg::detailErzeugen(const QString &name)
{
    if (name.compare(QLatin1String("stbudgbe"), Qt::CaseInsensitive) == 0) {
        auto d = std::make_unique<stbudgbe>();
        // With "Alle" chosen vorgabeJahr stays 0, and the detail then starts with the current
        // year.
        if (cboJahr->listIndex() > 1)
            d->vorgabeJahr = cboJahr->wert().toInt();
        return d;
    }
    // Any other name is left to the base class.
    return frmstammdaten9::detailErzeugen(name);
}
