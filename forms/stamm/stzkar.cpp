/*
 * Edits one row of `zkar` through fields bound straight to the table's columns. The constructor
 * sets up the cursor, the check for new keys and the navigation combo, then builds the fields for
 * the five keys from a short table of groups. Refresh lets the base class go first and then sets
 * the combo to the record. testen adds range and flag rules to the base checks. Speichern and
 * Loeschen pass the base result and a refill of the combo on to one helper.
 */
#include "forms/stamm/stzkar.h"

#include "forms/stamm/zeitstamm.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/getzeit.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"

#include <QGridLayout>
#include <QLabel>

namespace {
const QString kTabelle = QStringLiteral("zkar");
const QString kNummer = QStringLiteral("zkar_nr");
} // namespace

stzkar::stzkar(QWidget *parent) : frmstammdaten(QStringLiteral("stzkar"), parent)
{
    setObjectName(QStringLiteral("stzkar"));
    cProgrammname = QStringLiteral("stzkar");
    setWindowTitle(QStringLiteral("Stempelregeln"));
    DataEnvironment().cursors().append(
        zeitstamm::tabellenCursor(kTabelle, QStringLiteral("zkar_1"), QStringLiteral("Cursor1")));
    // a code another workstation stored meanwhile is refused inside the save
    neuerSchluessel = vz::kl::Schluesselpruefung(kNummer, {QStringLiteral("bez")});
    InitialSelectedAlias = kTabelle;
    zeitstamm::navigationFuellen(this, kTabelle, kNummer);

    getZkar_nr = new getnummer(this);
    getZkar_nr->setObjectName(QStringLiteral("getZkar_nr"));
    getZkar_nr->setControlSource(QStringLiteral("zkar.zkar_nr"));
    getBez = new gettext50(this);
    getBez->setObjectName(QStringLiteral("getBez"));
    getBez->setControlSource(QStringLiteral("zkar.bez"));

    auto *raster = new QGridLayout(this);
    raster->addWidget(Labfuehrungstext1, 0, 0);
    raster->addWidget(getcboSuch, 0, 1, 1, 4);
    raster->addWidget(labAendernNeu, 0, 5, Qt::AlignRight);
    raster->addWidget(Lin3d1, 1, 0, 1, 6);
    zeitstamm::zeile(raster, 2, QStringLiteral("Nummer"), getZkar_nr);
    zeitstamm::zeile(raster, 3, QStringLiteral("Bezeichnung"), getBez, 0, 5);
    // Row 4 holds the headings. Column 0 stays free there, because the rows below use it for the
    // group titles.
    for (int k = 1; k <= 5; ++k)
        raster->addWidget(new QLabel(QStringLiteral("Schlüssel %1").arg(k), this), 4, k);
    // the groups as the dictionary declares them: a number, or a time with its flag
    const struct {
        const char *feld;
        const char *kennfeld;
        const char *titel;
    } gruppen[] = {{"rund", nullptr, "Rundung (Min.)"}, {"karenz", nullptr, "Karenz (Min.)"},
        {"zuschl", nullptr, "Zuschlag (Min.)"}, {"fruehuhr", "fruehfv", "frühestens"},
        {"spaetuhr", "spaetfv", "spätestens"}, {"twricht", nullptr, "Tageswechsel rückwärts"},
        {"twuhr", "twfv", "Tageswechsel um"}};
    int zeile = 5;
    // Each group takes one grid row and each key one column, so the seven groups fill rows 5 to
    // 11. The column names are the group name plus the key: "rund" with key 2 gives the field
    // `zkar.rund2`, shown in row 5, column 2. A wrong name in the table above would show up only
    // at run time.
    for (const auto &g : gruppen) {
        raster->addWidget(new QLabel(QString::fromUtf8(g.titel), this), zeile, 0);
        for (int k = 1; k <= 5; ++k) {
            const QString n = QString::number(k);
            const QString feld = QLatin1String(g.feld) + n;
            QWidget *w = nullptr;
            // A group with a flag column gets one combined control for both columns, for example
            // `fruehuhr3` with `fruehfv3`. This test comes first, so a flag name in the table
            // decides the control whatever the group is called.
            if (g.kennfeld) {
                w = zeitstamm::zeitfeld(this, kTabelle, feld, QLatin1String(g.kennfeld) + n);
            } else if (QLatin1String(g.feld) == QLatin1String("twricht")) {
                w = zeitstamm::schalter(this, QString(), kTabelle + QLatin1Char('.') + feld);
            } else {
                auto *e = new gettext6(this);
                e->setObjectName(QStringLiteral("get_") + feld);
                e->setControlSource(kTabelle + QLatin1Char('.') + feld);
                w = e;
            }
            raster->addWidget(w, zeile, k);
        }
        ++zeile;
    }
    // zeile is now 12, the first row below the groups; it takes the spare height, so the fields
    // stay together at the top.
    raster->setRowStretch(zeile, 1);
}

stzkar::~stzkar() = default;

bool stzkar::Init()
{
    if (!frmstammdaten::Init())
        return false;
    zeitstamm::navigationFuellen(this, kTabelle, kNummer);
    Refresh();
    return true;
}

void stzkar::Refresh()
{
    // The base class refreshes first, so the combo is set to the record that is current
    // afterwards.
    frmstammdaten::Refresh();
    zeitstamm::navigationStellen(this, kNummer);
}

void stzkar::getcboSuchValid()
{
    zeitstamm::navigationGewaehlt(this, QStringLiteral("zkar_1"));
    frmstammdaten::getcboSuchValid();
}

bool stzkar::testen()
{
    // The base checks come first; if they fail, the rules of this card are not looked at. The
    // function passed on reads the values from the cursor row, not from the controls, and stops at
    // the first error, so the user sees one message at a time.
    return frmstammdaten::testen()
        && zeitstamm::kartenregeln(this, kTabelle, kNummer, [this](vz::db::Session &, vz::db::Cursor &c) {
               for (int k = 1; k <= 5; ++k) {
                   for (const char *feld : {"rund", "karenz"}) {
                       // A value that is not a number is read as 0 and so passes.
                       const int wert = c.value(QLatin1String(feld) + QString::number(k)).toInt();
                       // Both limits are allowed: 0 and 1440 (a full day) pass, -1 and 1441 are
                       // refused.
                       if (wert < 0 || wert > 1440) {
                           glFehler(
                               QStringLiteral("Schlüssel %1: Rundung und Karenz liegen zwischen 0 und 1440 Minuten.")
                                   .arg(k));
                           return false;
                       }
                   }
                   const QString kennung = c.value(QStringLiteral("twfv%1").arg(k)).toString().trimmed();
                   // An empty flag is accepted. The comparison is case-sensitive after trimming,
                   // so " V" passes and "v" is refused.
                   if (!kennung.isEmpty() && kennung != QLatin1String("F") && kennung != QLatin1String("V")) {
                       glFehler(QStringLiteral("Schlüssel %1: der Tageswechsel gilt für „F“ oder „V“.").arg(k));
                       return false;
                   }
               }
               return true;
           });
}

bool stzkar::LoeschenTesten()
{
    return zeitstamm::kartenschutz(this, QStringLiteral("Stempelregel"), kNummer,
        {zeitstamm::inTabelle(QStringLiteral("Tagesmodelle"), QStringLiteral("ztag"), {QStringLiteral("zkar_nr")})});
}

bool stzkar::Speichern()
{
    // The base save is an argument and has therefore finished before danach starts; the refill
    // then reads the table as the save left it.
    return zeitstamm::danach(
        this, frmstammdaten::Speichern(), [this] { zeitstamm::navigationFuellen(this, kTabelle, kNummer); });
}

bool stzkar::Loeschen()
{
    return zeitstamm::danach(
        this, frmstammdaten::Loeschen(), [this] { zeitstamm::navigationFuellen(this, kTabelle, kNummer); });
}
