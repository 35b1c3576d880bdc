#include "forms/stamm/stteba.h"

#include "forms/stamm/loeschpruefung.h"

#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/codecombos.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"

#include <QGridLayout>

namespace {

const QString kNummer = QStringLiteral("teba_nr");

vz::db::CursorObject cursorObjekt(const char *name, const char *tabelle, bool nurLesen)
{
    vz::db::CursorObject c;
    c.name = QString::fromLatin1(name);
    c.database = vz::db::kDatabaseFile;
    c.cursorSource = QString::fromLatin1(tabelle);
    c.order = QString::fromLatin1(tabelle) + QStringLiteral("_1");
    c.buffering = vz::db::Buffering::Table;
    c.readOnly = nurLesen;
    return c;
}

} // namespace

stteba::stteba(QWidget *parent) : frmstammdaten(QStringLiteral("stteba"), parent)
{
    setObjectName(QStringLiteral("stteba"));
    cProgrammname = QStringLiteral("stteba");
    setWindowTitle(QStringLiteral("Textbausteine"));
    DataEnvironment().cursors().append(cursorObjekt("Cursor1", "teba", false));
    DataEnvironment().cursors().append(cursorObjekt("Gruppen", "tebagrup", true));
    InitialSelectedAlias = QStringLiteral("teba");
    neuerSchluessel = vz::kl::Schluesselpruefung(kNummer, {QStringLiteral("bez")});

    auto *suche = new getcbosuch(this);
    suche->setObjectName(QStringLiteral("getcboSuch"));
    suche->setSpaltenbreiten(QStringLiteral("240,80"));
    suche->setGebundeneSpalte(2);
    suche->lSuchFeld = true;
    suche->setToolTip(QStringLiteral("Textbaustein auswählen"));
    setGetcboSuch(suche);

    getNummer = new geteingabefeld(this);
    getNummer->setObjectName(QStringLiteral("getNummer"));
    getNummer->setControlSource(QStringLiteral("teba.teba_nr"));
    getNummer->setFormat(QStringLiteral("!K"));
    getNummer->lKeyFeld = true;
    getNummer->setEnabled(false);
    getBez = new gettext50(this);
    getBez->setObjectName(QStringLiteral("getBez"));
    getBez->setControlSource(QStringLiteral("teba.bez"));
    getTebagrup = vz::kl::suchenErzeugen(QStringLiteral("suchentebagrup"), this);
    getTebagrup->setObjectName(QStringLiteral("getTebagrup"));
    getTebagrup->eigenesLostFocus = [this] { gruppeSchreiben(); };
    getTyp = new getcbotebatyp(this);
    getTyp->setObjectName(QStringLiteral("getTyp"));
    getTyp->setControlSource(QStringLiteral("teba.typ"));
    getLangtext = new getmemo(this);
    getLangtext->setObjectName(QStringLiteral("getLangtext"));
    getLangtext->setControlSource(QStringLiteral("teba.langtext"));

    auto *raster = new QGridLayout(this);
    raster->setContentsMargins(10, 10, 10, 10);
    raster->setHorizontalSpacing(10);
    raster->setVerticalSpacing(8);
    raster->addWidget(Labfuehrungstext1, 0, 0);
    raster->addWidget(getcboSuch, 0, 1, 1, 2);
    raster->addWidget(labAendernNeu, 0, 3, Qt::AlignRight);
    raster->addWidget(Lin3d1, 1, 0, 1, 4);
    int zeile = 2;
    for (auto [text, feld] : {std::pair<const char *, QWidget *>{"\\<Nummer", getNummer}, {"\\<Bezeichnung", getBez},
                              {"\\<Gruppe", getTebagrup}, {"\\<Typ", getTyp}, {"\\<Text", getLangtext}}) {
        auto *lab = new labfuehrungstext(QString::fromUtf8(text), this);
        lab->setBuddy(feld == getTebagrup ? getTebagrup->textfeld() : feld);
        raster->addWidget(lab, zeile, 0, Qt::AlignTop);
        raster->addWidget(feld, zeile, 1, 1, 3);
        ++zeile;
    }
    raster->setColumnStretch(2, 1);
    raster->setRowStretch(zeile - 1, 1);
    getTebagrup->setMinimumHeight(22);
    resize(sizeHint().expandedTo(QSize(560, 420)));
}

stteba::~stteba() = default;

getcbosuch *stteba::suchliste() const
{
    return qobject_cast<getcbosuch *>(getcboSuch);
}

bool stteba::Init()
{
    if (!frmstammdaten::Init())
        return false;
    sucheFuellen();
    CursorFuellen();
    Refresh();
    return true;
}

void stteba::sucheFuellen()
{
    getcbosuch *suche = suchliste();
    const auto sitzung = datensitzung();
    if (!suche || !sitzung)
        return;
    const auto r = sitzung->query(
        vz::db::Query(QStringLiteral("SELECT \"teba_nr\", \"bez\" FROM {teba} ORDER BY \"teba_nr\"")));
    if (!r) {
        glDatenfehler(r.error());
        return;
    }
    QList<QList<QVariant>> zeilen;
    for (const QList<QVariant> &z : r->rows)
        zeilen.append({z.value(1).toString().trimmed(), z.value(0).toString().trimmed()});
    suche->setZeilen(zeilen);
}

bool stteba::CursorFuellen()
{
    const vz::db::Cursor *c = hauptTabelle();
    const QString gruppe = c && c->onRow() ? c->value(QStringLiteral("tebagrup_nr")).toString().trimmed() : QString();
    if (gruppe.isEmpty())
        getTebagrup->leeren();
    else
        getTebagrup->setSchluessel(gruppe);
    getTebagrup->Refresh();
    return true;
}

bool stteba::CursorLoeschen()
{
    getTebagrup->leeren();
    return true;
}

void stteba::Refresh()
{
    frmstammdaten::Refresh();
    getTebagrup->setEnabled(nStatus == 2);
    if (getcbosuch *suche = suchliste()) {
        const vz::db::Cursor *c = hauptTabelle();
        suche->setWert(c && c->onRow() && !ModusNeu ? QVariant(c->value(kNummer).toString().trimmed()) : QVariant());
    }
}

void stteba::getcboSuchValid()
{
    getcbosuch *suche = suchliste();
    vz::db::Cursor *c = hauptTabelle();
    if (!suche || !c || suche->listIndex() < 1)
        return;
    tabelleWaehlen(c->alias());
    vz::db::Status s = c->setOrder(QStringLiteral("teba_1"));
    if (s.ok()) {
        const auto gefunden = c->seek(suche->liste(suche->listIndex(), 2), vz::db::SeekMode::Exact, false);
        if (!gefunden)
            s = gefunden.error();
    }
    if (!s.ok())
        glDatenfehler(s.error());
    frmstammdaten::getcboSuchValid();
    CursorFuellen();
}

bool stteba::gruppeSchreiben()
{
    vz::db::Cursor *c = hauptTabelle();
    if (!c || !c->onRow() || nStatus != 2)
        return true;
    const QString gruppe = getTebagrup->schluesselLeer() ? QString() : getTebagrup->schluesselText().trimmed();
    if (c->value(QStringLiteral("tebagrup_nr")).toString().trimmed() == gruppe)
        return true;
    if (const vz::db::Status s = c->replace(QStringLiteral("tebagrup_nr"), gruppe); !s) {
        glDatenfehler(s.error());
        return false;
    }
    return true;
}

bool stteba::testen()
{
    if (!gruppeSchreiben() || !frmstammdaten::testen())
        return false;
    const vz::db::Cursor *c = hauptTabelle();
    const auto sitzung = datensitzung();
    if (!c || !c->onRow() || !sitzung)
        return false;
    if (getBez->text().trimmed().isEmpty()) {
        glMeldung(QStringLiteral("Bitte Füllen Sie das Feld Bezeichnung aus!"));
        getBez->setFocus(Qt::OtherFocusReason);
        return false;
    }
    const QString gruppe = c->value(QStringLiteral("tebagrup_nr")).toString().trimmed();
    if (!gruppe.isEmpty()) {
        const std::optional<bool> da = vz::stamm::satzVorhanden(
            *sitzung, {QStringLiteral("tebagrup"), QStringLiteral("tebagrup_nr"), QStringLiteral("Gruppe")}, gruppe);
        if (!da)
            return false;
        if (!*da) {
            glMeldung(QStringLiteral("Gruppe „%1“ ist nicht vorhanden!").arg(gruppe));
            getTebagrup->textfeld()->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    if (!ModusNeu)
        return true;
    // the new module is not written yet: every stored row counts
    const std::optional<bool> vergeben =
        vz::stamm::satzVorhanden(*sitzung, {QStringLiteral("teba"), kNummer, QString()}, c->value(kNummer));
    if (!vergeben)
        return false;
    if (*vergeben) {
        glFehler(QStringLiteral("Diese Nummer ist bereits angelegt !"));
        getNummer->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

bool stteba::Speichern()
{
    const bool gespeichert = frmstammdaten::Speichern();
    if (gespeichert) {
        sucheFuellen();
        Refresh();
    }
    return gespeichert;
}

bool stteba::Loeschen()
{
    const bool geloescht = frmstammdaten::Loeschen();
    if (geloescht) {
        sucheFuellen();
        CursorFuellen();
        Refresh();
    }
    return geloescht;
}
