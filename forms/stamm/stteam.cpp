#include "forms/stamm/stteam.h"

#include "forms/stamm/loeschpruefung.h"
#include "forms/stamm/zeitstamm.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/ui/formrunner.h"
#include "programs/glutil/glmeldung.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

namespace {

const QString kNummer = QStringLiteral("team_nr");
constexpr int kArtRolle = Qt::UserRole;
constexpr int kNummerRolle = Qt::UserRole + 1;

// A lookup's key written into a field of the current row; false after the
// message of a refused write.
bool schluesselSchreiben(vz::db::Cursor &c, const QString &feld, const vz::kl::suchenfeld *s)
{
    const QString wert = zeitstamm::suchschluessel(s);
    if (vz::db::trimRight(c.value(feld).toString()) == wert)
        return true;
    if (const vz::db::Status st = c.replace(feld, wert); !st) {
        glDatenfehler(st.error());
        return false;
    }
    return true;
}


} // namespace

stteam::Teamart stteam::personal()
{
    return {QStringLiteral("sttepe"), QStringLiteral("tepekopf"), QStringLiteral("tepe"), QStringLiteral("Team"), true};
}

stteam::Teamart stteam::fahrzeuge()
{
    return {QStringLiteral("sttefm"), QStringLiteral("tefmkopf"), QStringLiteral("tefm"),
            QStringLiteral("Fahrzeugteam"), false};
}

stteam::stteam(const Teamart &art, QWidget *parent) : frmstammdaten(art.form, parent), m_art(art)
{
    setObjectName(art.form);
    cProgrammname = art.form;
    setWindowTitle(QStringLiteral("Teams"));
    DataEnvironment().cursors().append(
        zeitstamm::tabellenCursor(art.kopf, art.kopf + QStringLiteral("_1"), QStringLiteral("Cursor1")));
    DataEnvironment().cursors().append(
        zeitstamm::tabellenCursor(art.mitglieder, art.mitglieder + QStringLiteral("_1"), QStringLiteral("Cursor2")));
    // the tables the lookups read
    const QStringList lesen = art.personen
        ? QStringList{QStringLiteral("pers"), QStringLiteral("tefmkopf"), QStringLiteral("grup")}
        : QStringList{QStringLiteral("fuma")};
    int n = 3;
    for (const QString &tabelle : lesen)
        DataEnvironment().cursors().append(zeitstamm::verweistabelle(tabelle, QStringLiteral("Cursor%1").arg(n++)));
    neuerSchluessel = vz::kl::Schluesselpruefung(kNummer, {QStringLiteral("bez")});
    InitialSelectedAlias = art.kopf;
    zeitstamm::navigationFuellen(this, art.kopf, kNummer);

    const QString q = art.kopf + u'.';
    getTeam_nr = new getnummer(this);
    getTeam_nr->setObjectName(QStringLiteral("getTeam_nr"));
    getTeam_nr->setControlSource(q + kNummer);
    getTeam_nr->setFormat(QStringLiteral("!K"));
    getTeam_nr->setMaxLaenge(10);
    getBez = new gettext100(this);
    getBez->setObjectName(QStringLiteral("getBez"));
    getBez->setControlSource(q + QStringLiteral("bez"));
    getMitglied = vz::kl::suchenErzeugen(art.personen ? QStringLiteral("suchenpers") : QStringLiteral("suchenfuma"), this);
    getMitglied->setObjectName(QStringLiteral("getMitglied"));
    grdMitglieder = new getgrid(this);
    grdMitglieder->setObjectName(QStringLiteral("grdMitglieder"));
    grdMitglieder->setColumnCount(3);
    grdMitglieder->setHorizontalHeaderLabels(
        art.personen ? QStringList{QStringLiteral("Person"), QStringLiteral("Name"), QStringLiteral("Teamleiter")}
                     : QStringList{QStringLiteral("Art"), QStringLiteral("Nummer"), QStringLiteral("Bezeichnung")});
    grdMitglieder->horizontalHeader()->setStretchLastSection(true);
    grdMitglieder->verticalHeader()->setDefaultSectionSize(22);
    grdMitglieder->setColumnWidth(0, art.personen ? 100 : 50);
    grdMitglieder->setColumnWidth(1, art.personen ? 260 : 160);
    grdMitglieder->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdMitglieder->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(grdMitglieder, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *) { lGeaendert = true; });
    cmdHinzufuegen = new QPushButton(QStringLiteral("\u0026Hinzufügen"), this);
    cmdHinzufuegen->setObjectName(QStringLiteral("cmdHinzufuegen"));
    connect(cmdHinzufuegen, &QPushButton::clicked, this, [this] { mitgliedHinzufuegen(); });
    cmdEntfernen = new QPushButton(QStringLiteral("\u0026Entfernen"), this);
    cmdEntfernen->setObjectName(QStringLiteral("cmdEntfernen"));
    connect(cmdEntfernen, &QPushButton::clicked, this, [this] { mitgliedEntfernen(grdMitglieder->currentRow()); });

    auto *raster = new QGridLayout(this);
    raster->addWidget(Labfuehrungstext1, 0, 0);
    raster->addWidget(getcboSuch, 0, 1, 1, 2);
    raster->addWidget(labAendernNeu, 0, 3, Qt::AlignRight);
    raster->addWidget(Lin3d1, 1, 0, 1, 4);
    zeitstamm::zeile(raster, 2, QStringLiteral("Nummer"), getTeam_nr);
    zeitstamm::zeile(raster, 3, QStringLiteral("Bezeichnung"), getBez, 0, 3);
    int z = 4;
    if (art.personen) {
        getTefm = vz::kl::suchenErzeugen(QStringLiteral("suchentefmkopf"), this);
        getTefm->setObjectName(QStringLiteral("getTefm"));
        getGrup = vz::kl::suchenErzeugen(QStringLiteral("suchengrup"), this);
        getGrup->setObjectName(QStringLiteral("getGrup"));
        getGrup->setEigenschaft(QStringLiteral("typ"), QStringLiteral("T"));
        for (vz::kl::suchenfeld *s : {getTefm, getGrup})
            s->eigenesLostFocus = [this] { lGeaendert = true; };
        zeitstamm::zeile(raster, z++, QStringLiteral("Fahrzeugteam"), getTefm, 0, 3);
        zeitstamm::zeile(raster, z++, QStringLiteral("Tätigkeitsgruppe"), getGrup, 0, 3);
    }
    zeitstamm::zeile(raster, z, art.personen ? QStringLiteral("Person") : QStringLiteral("Fahrzeug"), getMitglied, 0, 2);
    raster->addWidget(cmdHinzufuegen, z++, 3);
    raster->addWidget(grdMitglieder, z, 0, 1, 4);
    raster->setRowStretch(z++, 1);
    raster->addWidget(cmdEntfernen, z, 3);
    resize(620, 520);
}

stteam::~stteam() = default;

vz::db::Cursor *stteam::mitgliedtabelle() const
{
    return cursor(m_art.mitglieder);
}

void stteam::zeileAnhaengen(const QString &art, const QString &nummer, const QString &name, bool leiter)
{
    const QSignalBlocker still(grdMitglieder);
    const int z = grdMitglieder->rowCount();
    grdMitglieder->setRowCount(z + 1);
    auto *erste = new QTableWidgetItem(m_art.personen ? nummer : art);
    erste->setData(kArtRolle, art);
    erste->setData(kNummerRolle, nummer);
    grdMitglieder->setItem(z, 0, erste);
    grdMitglieder->setItem(z, 1, new QTableWidgetItem(m_art.personen ? name : nummer));
    if (m_art.personen) {
        auto *marke = new QTableWidgetItem;
        marke->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        marke->setCheckState(leiter ? Qt::Checked : Qt::Unchecked);
        grdMitglieder->setItem(z, 2, marke);
    } else {
        grdMitglieder->setItem(z, 2, new QTableWidgetItem(name));
    }
}

QStringList stteam::mitglieder() const
{
    QStringList out;
    for (int z = 0; z < grdMitglieder->rowCount(); ++z)
        if (const QTableWidgetItem *i = grdMitglieder->item(z, 0))
            out.append(i->data(kArtRolle).toString() + vz::db::trimRight(i->data(kNummerRolle).toString()));
    return out;
}

void stteam::setTeamleiter(int zeile, bool leiter)
{
    if (QTableWidgetItem *i = grdMitglieder->item(zeile, 2); i && m_art.personen && nStatus == 2)
        i->setCheckState(leiter ? Qt::Checked : Qt::Unchecked);
}

void stteam::mitgliedHinzufuegen()
{
    const vz::db::Cursor *c = hauptTabelle();
    const auto sitzung = datensitzung();
    if (nStatus != 2 || !c || !c->onRow() || !sitzung || getMitglied->schluesselLeer())
        return;
    const QString nr = vz::db::trimRight(getMitglied->schluesselText());
    const QString art = m_art.personen ? QString() : getMitglied->artfeld()->wert().toString().trimmed();
    if (nr.trimmed().isEmpty())
        return;
    if (mitglieder().contains(art + nr)) {
        glFehler(m_art.personen ? QStringLiteral("Die Person %1 gehört dem Team bereits an.").arg(nr.trimmed())
                                : QStringLiteral("%1 gehört dem Team bereits an.").arg(nr.trimmed()));
        return;
    }
    const auto r = m_art.personen
        ? sitzung->query(vz::db::Query(
              QStringLiteral("SELECT \"name1\", \"name2\" FROM {pers} WHERE \"pers_nr\" = ? LIMIT 1"), {nr}))
        : sitzung->query(vz::db::Query(
              QStringLiteral("SELECT \"bez1\", '' FROM {fuma} WHERE \"satzart\" = ? AND \"fuma_nr\" = ? LIMIT 1"),
              {art, nr}));
    if (!r) {
        glDatenfehler(r.error());
        return;
    }
    if (r->rows.isEmpty() || (!m_art.personen && art != QLatin1String("F") && art != QLatin1String("M"))) {
        glFehler(QStringLiteral("%1 ist nicht vorhanden!").arg(nr.trimmed()));
        return;
    }
    QString name = vz::db::trimRight(r->rows.front().value(0).toString());
    if (m_art.personen && !r->rows.front().value(1).toString().trimmed().isEmpty())
        name += QStringLiteral(", ") + r->rows.front().value(1).toString().trimmed();
    zeileAnhaengen(art, nr, name, false);
    getMitglied->leeren();
    lGeaendert = true;
}

void stteam::mitgliedEntfernen(int zeile)
{
    if (nStatus != 2 || zeile < 0 || zeile >= grdMitglieder->rowCount())
        return;
    grdMitglieder->removeRow(zeile);
    lGeaendert = true;
}

bool stteam::CursorFuellen()
{
    {
        const QSignalBlocker still(grdMitglieder);
        grdMitglieder->setRowCount(0);
    }
    const vz::db::Cursor *c = hauptTabelle();
    const auto sitzung = datensitzung();
    if (m_art.personen) {
        const bool zeile = c && c->onRow();
        zeitstamm::suchschluesselZeigen(getTefm, zeile ? vz::db::trimRight(c->value(QStringLiteral("tefm_nr")).toString()) : QString());
        zeitstamm::suchschluesselZeigen(getGrup, zeile ? vz::db::trimRight(c->value(QStringLiteral("grup_nr")).toString()) : QString());
    }
    getMitglied->leeren();
    if (c && c->onRow() && sitzung && c->recno() >= 0) {
        const QString sql = m_art.personen
            ? QStringLiteral("SELECT m.\"pers_nr\", '', m.\"teamleiter\", p.\"name1\", p.\"name2\" FROM {tepe} m LEFT "
                             "JOIN {pers} p ON p.\"pers_nr\" = m.\"pers_nr\" WHERE m.\"team_nr\" = ? ORDER BY "
                             "m.\"pers_nr\"")
            : QStringLiteral("SELECT m.\"fuma_nr\", m.\"satzart\", NULL, f.\"bez1\", '' FROM {tefm} m LEFT JOIN "
                             "{fuma} f ON f.\"satzart\" = m.\"satzart\" AND f.\"fuma_nr\" = m.\"fuma_nr\" WHERE "
                             "m.\"team_nr\" = ? ORDER BY m.\"satzart\", m.\"fuma_nr\"");
        const auto r = sitzung->query(vz::db::Query(sql, {vz::db::trimRight(c->value(kNummer).toString())}));
        if (!r) {
            glDatenfehler(r.error());
        } else {
            for (const QList<QVariant> &z : r->rows) {
                QString name = vz::db::trimRight(z.value(3).toString());
                if (!z.value(4).toString().trimmed().isEmpty())
                    name += QStringLiteral(", ") + z.value(4).toString().trimmed();
                zeileAnhaengen(z.value(1).toString().trimmed(), vz::db::trimRight(z.value(0).toString()), name,
                               z.value(2).toBool());
            }
        }
    }
    lGeaendert = false;
    return true;
}

bool stteam::Init()
{
    if (!frmstammdaten::Init())
        return false;
    zeitstamm::navigationFuellen(this, m_art.kopf, kNummer);
    if (nStatus != 2)
        for (QWidget *w : std::initializer_list<QWidget *>{getMitglied, cmdHinzufuegen, cmdEntfernen})
            w->setEnabled(false);
    CursorFuellen();
    Refresh();
    return true;
}

void stteam::Refresh()
{
    frmstammdaten::Refresh();
    zeitstamm::navigationStellen(this, kNummer);
}

void stteam::getcboSuchValid()
{
    zeitstamm::navigationGewaehlt(this, m_art.kopf + QStringLiteral("_1"));
    frmstammdaten::getcboSuchValid();
}

bool stteam::Neu()
{
    if (!frmstammdaten::Neu())
        return false;
    const QSignalBlocker still(grdMitglieder);
    grdMitglieder->setRowCount(0);
    lGeaendert = true;
    return true;
}

bool stteam::Verwerfen()
{
    const bool ok = frmstammdaten::Verwerfen(); // reverts the member table too
    CursorFuellen();
    return ok;
}

bool stteam::mitgliederEntfernen(const QString &code)
{
    vz::db::Cursor *t = mitgliedtabelle();
    return t && zeitstamm::zeilenEntfernen(*t, m_art.mitglieder + QStringLiteral("_1"), kNummer, code);
}

bool stteam::mitgliederSchreiben()
{
    const vz::db::Cursor *c = hauptTabelle();
    vz::db::Cursor *t = mitgliedtabelle();
    if (!c || !t)
        return false;
    const QString code = vz::db::trimRight(c->value(kNummer).toString());
    if (!mitgliederEntfernen(code))
        return false;
    for (int z = 0; z < grdMitglieder->rowCount(); ++z) {
        const QTableWidgetItem *i = grdMitglieder->item(z, 0);
        vz::db::RowValues werte{{kNummer, code}};
        if (m_art.personen) {
            werte.insert(QStringLiteral("pers_nr"), i->data(kNummerRolle));
            werte.insert(QStringLiteral("teamleiter"), grdMitglieder->item(z, 2)->checkState() == Qt::Checked);
        } else {
            werte.insert(QStringLiteral("satzart"), i->data(kArtRolle));
            werte.insert(QStringLiteral("fuma_nr"), i->data(kNummerRolle));
        }
        if (const vz::db::Status s = t->append(werte); !s) {
            glDatenfehler(s.error());
            return false;
        }
    }
    tabelleWaehlen(m_art.kopf);
    return true;
}

bool stteam::testen()
{
    return frmstammdaten::testen()
        && zeitstamm::kartenregeln(this, m_art.kopf, kNummer, [this](vz::db::Session &sitzung, vz::db::Cursor &c) {
               if (m_art.personen) {
                   if (!schluesselSchreiben(c, QStringLiteral("tefm_nr"), getTefm)
                       || !schluesselSchreiben(c, QStringLiteral("grup_nr"), getGrup))
                       return false;
                   if (!vz::stamm::verweisPruefen(sitzung, QStringLiteral("Das Fahrzeugteam"),
                                                  QStringLiteral("tefmkopf"), kNummer,
                                                  vz::db::trimRight(c.value(QStringLiteral("tefm_nr")).toString())))
                       return false;
                   const QString grup = vz::db::trimRight(c.value(QStringLiteral("grup_nr")).toString());
                   if (!grup.trimmed().isEmpty()) {
                       const auto da = vz::stamm::satzVorhanden(sitzung, QStringLiteral("grup"),
                                                                {QStringLiteral("typ"), QStringLiteral("grup_nr")},
                                                                {QStringLiteral("T"), grup});
                       if (!da)
                           return false;
                       if (!*da) {
                           glFehler(QStringLiteral("Die Tätigkeitsgruppe %1 ist nicht vorhanden!").arg(grup.trimmed()));
                           return false;
                       }
                   }
               }
               return mitgliederSchreiben();
           });
}

bool stteam::LoeschenTesten()
{
    const vz::db::Cursor *c = hauptTabelle();
    if (!c || !c->onRow())
        return false;
    using vz::stamm::Fundstelle;
    QList<Fundstelle> stellen;
    if (m_art.personen)
        stellen = {Fundstelle{QStringLiteral("tourkopf"), QStringLiteral("tepe_nr"), QStringLiteral("Touren")}};
    else
        stellen = {Fundstelle{QStringLiteral("tepekopf"), QStringLiteral("tefm_nr"), QStringLiteral("Teams")},
                   Fundstelle{QStringLiteral("tourkopf"), QStringLiteral("tefm_nr"), QStringLiteral("Touren")}};
    const QString code = vz::db::trimRight(c->value(kNummer).toString());
    // the members go with the team, in the same save
    return vz::stamm::loeschenErlaubt(datensitzung().get(), m_art.wort, code, stellen) && mitgliederEntfernen(code);
}

bool stteam::Speichern()
{
    return zeitstamm::danach(this, frmstammdaten::Speichern(), [this] {
        zeitstamm::navigationFuellen(this, m_art.kopf, kNummer);
        CursorFuellen();
    });
}

bool stteam::Loeschen()
{
    const bool ok = frmstammdaten::Loeschen();
    if (!ok) {
        // refused, not confirmed or not saved: the members stay as stored
        if (vz::db::Cursor *t = mitgliedtabelle())
            t->revert();
        CursorFuellen();
        return false;
    }
    zeitstamm::navigationFuellen(this, m_art.kopf, kNummer);
    CursorFuellen();
    Refresh();
    return true;
}

void stteamAnmelden()
{
    for (const stteam::Teamart &art : {stteam::personal(), stteam::fahrzeuge()})
        vz::kl::formAnmelden(art.form, [art](const QVariantList &) {
            stteam form(art);
            vz::ui::formRunner().runModal(form);
        });
}
