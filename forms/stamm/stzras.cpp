/*
 * Edits one time grid, a row of `zras` that holds ten intervals side by side, each with a start,
 * an end, a time account and a switch. The constructor builds the ten lines in a loop and binds
 * them to numbered fields, and testen walks the same numbers again before a save. Accounts are
 * only referred to, so their table is opened as a second cursor and each code is looked up there.
 * Loading, saving and deleting are left to the base class, with the selection list refilled around
 * them.
 */
#include "forms/stamm/stzras.h"

#include "forms/stamm/zeitstamm.h"
#include "klassen/projekt/suchenfeld.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/getzeit.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"

#include <QGridLayout>
#include <QLabel>

namespace {
// Both names are passed to the helpers, while the control sources below repeat "zras." as text; a
// change has to cover both.
const QString kTabelle = QStringLiteral("zras");
const QString kNummer = QStringLiteral("zras_nr");
} // namespace

stzras::stzras(QWidget *parent) : frmstammdaten(QStringLiteral("stzras"), parent)
{
    setObjectName(QStringLiteral("stzras"));
    cProgrammname = QStringLiteral("stzras");
    setWindowTitle(QStringLiteral("Zeitraster"));
    DataEnvironment().cursors().append(
        zeitstamm::tabellenCursor(kTabelle, QStringLiteral("zras_1"), QStringLiteral("Cursor1")));
    DataEnvironment().cursors().append(zeitstamm::verweistabelle(QStringLiteral("zkto"), QStringLiteral("Cursor2")));
    // a code another workstation stored meanwhile is refused inside the save
    neuerSchluessel = vz::kl::Schluesselpruefung(kNummer, {QStringLiteral("bez")});
    InitialSelectedAlias = kTabelle;
    zeitstamm::navigationFuellen(this, kTabelle, kNummer);

    getZras_nr = new getnummer(this);
    getZras_nr->setObjectName(QStringLiteral("getZras_nr"));
    getZras_nr->setControlSource(QStringLiteral("zras.zras_nr"));
    getBez = new gettext50(this);
    getBez->setObjectName(QStringLiteral("getBez"));
    getBez->setControlSource(QStringLiteral("zras.bez"));

    auto *raster = new QGridLayout(this);
    raster->addWidget(Labfuehrungstext1, 0, 0);
    raster->addWidget(getcboSuch, 0, 1, 1, 3);
    raster->addWidget(labAendernNeu, 0, 4, Qt::AlignRight);
    raster->addWidget(Lin3d1, 1, 0, 1, 5);
    zeitstamm::zeile(raster, 2, QStringLiteral("Nummer"), getZras_nr);
    zeitstamm::zeile(raster, 3, QStringLiteral("Bezeichnung"), getBez, 0, 4);
    const QStringList kopf{QStringLiteral("Intervall"), QStringLiteral("von"), QStringLiteral("bis"),
        QStringLiteral("Zeitkonto"), QStringLiteral("fest")};
    // The heading index is also the layout column, so the order in `kopf` must match the columns 0
    // to 4 used in the loop below.
    for (int s = 0; s < kopf.size(); ++s)
        raster->addWidget(new QLabel(kopf[s], this), 4, s);
    // Index i stands for the fields with suffix i + 1 and for layout row 5 + i. The last pass, i =
    // 9, binds vonuhr10 to fest10 in row 14, and row 15 below takes the spare height.
    for (int i = 0; i < 10; ++i) {
        const QString n = QString::number(i + 1);
        getVon[i] = zeitstamm::zeitfeld(this, kTabelle, QStringLiteral("vonuhr") + n, QStringLiteral("vonuhrfv") + n);
        getBis[i]
            = zeitstamm::zeitfeld(this, kTabelle, QStringLiteral("bisuhr") + n, QStringLiteral("bisuhrfv") + n, true);
        getZkto[i] = zeitstamm::verweissuche(this, QStringLiteral("suchenzkto"), QStringLiteral("zras.zkto_nr") + n);
        getZkto[i]->setObjectName(QStringLiteral("getZkto") + n);
        // The switch has no text of its own, because the column heading "fest" already names it.
        chkFest[i] = zeitstamm::schalter(this, QString(), QStringLiteral("zras.fest") + n);
        raster->addWidget(new QLabel(n, this), 5 + i, 0);
        raster->addWidget(getVon[i], 5 + i, 1);
        raster->addWidget(getBis[i], 5 + i, 2);
        raster->addWidget(getZkto[i], 5 + i, 3);
        raster->addWidget(chkFest[i], 5 + i, 4);
    }
    raster->setRowStretch(15, 1);
}

stzras::~stzras() = default;

void stzras::listenFuellen()
{
    zeitstamm::navigationFuellen(this, kTabelle, kNummer);
}

bool stzras::Init()
{
    if (!frmstammdaten::Init())
        return false;
    // The list is filled again after the base Init and before Refresh, which then places it on the
    // current record.
    listenFuellen();
    Refresh();
    return true;
}

void stzras::Refresh()
{
    frmstammdaten::Refresh();
    zeitstamm::navigationStellen(this, kNummer);
}

void stzras::getcboSuchValid()
{
    zeitstamm::navigationGewaehlt(this, QStringLiteral("zras_1"));
    frmstammdaten::getcboSuchValid();
}

bool stzras::testen()
{
    return frmstammdaten::testen()
        && zeitstamm::kartenregeln(this, kTabelle, kNummer, [this](vz::db::Session &sitzung, vz::db::Cursor &c) {
               // All ten intervals are checked, and the first failure ends the loop; `was` carries
               // the interval number into the messages.
               for (int i = 0; i < 10; ++i) {
                   const QString was = QStringLiteral("Intervall %1").arg(i + 1);
                   // Times come from the controls because each is spread over two fields; the
                   // account is a single field and is read from the row.
                   const QString von = zeitstamm::zeittext(getVon[i]);
                   const QString bis = zeitstamm::zeittext(getBis[i]);
                   const QString konto = c.value(QStringLiteral("zkto_nr%1").arg(i + 1)).toString();
                   // An account makes both times compulsory. With an account and a start but no
                   // end, interval 3 gives "Intervall 3: Beginn und Ende angeben.". Without an
                   // account this rule does not apply, and the times go straight to the span
                   // check.
                   if (!konto.trimmed().isEmpty() && (!zeitstamm::zeitGegeben(von) || !zeitstamm::zeitGegeben(bis))) {
                       glFehler(QStringLiteral("%1: Beginn und Ende angeben.").arg(was));
                       return false;
                   }
                   // The span is checked before the account, so the lookup in `zkto` happens only
                   // for an interval whose times are in order.
                   if (!zeitstamm::spanneGueltig(von, bis, was, true)
                       || !zeitstamm::verweisVorhanden(sitzung, QStringLiteral("zkto"), QStringLiteral("zkto_nr"),
                           konto, QStringLiteral("Das Zeitkonto")))
                       return false;
               }
               return true;
           });
}

bool stzras::LoeschenTesten()
{
    // Five fields in three tables can name a time grid, two each in `ztag` and `rtag` and one in
    // `zson`. A new field that refers to `zras` has to be added here, or a grid it names could be
    // deleted.
    return zeitstamm::kartenschutz(this, QStringLiteral("Zeitraster"), kNummer,
        {zeitstamm::inTabelle(QStringLiteral("Tagesmodelle"), QStringLiteral("ztag"),
             {QStringLiteral("zras_nr"), QStringLiteral("rbzras_nr")}),
            zeitstamm::inTabelle(QStringLiteral("Sondertage"), QStringLiteral("zson"), {QStringLiteral("zras_nr")}),
            zeitstamm::inTabelle(QStringLiteral("Rufbereitschaftstage"), QStringLiteral("rtag"),
                {QStringLiteral("zras_nr"), QStringLiteral("fezras_nr")})});
}

bool stzras::Speichern()
{
    // The base save runs first, as an argument; the refill is passed along so that the list can
    // pick up a new code or name.
    return zeitstamm::danach(this, frmstammdaten::Speichern(), [this] { listenFuellen(); });
}

bool stzras::Loeschen()
{
    // Works like Speichern, here so that the deleted grid leaves the selection list.
    return zeitstamm::danach(this, frmstammdaten::Loeschen(), [this] { listenFuellen(); });
}
