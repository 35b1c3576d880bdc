#include "forms/stapel/korrekturmobil.h"

#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glforms/frmhilfen.h"
#include "klassen/projekt/startdienste.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "platform/ui/transienttext.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glrechte.h"
#include "programs/stapelutil/stapelaktionen.h"
#include "programs/stapelutil/stapelbildung.h"
#include "programs/stapelutil/stapelpruefung.h"
#include "programs/stapelutil/stapelspeichern.h"
#include "programs/umgebung/umgebung.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QRegularExpression>

using vz::stap::Generation;

namespace {

// the function right to book batches
constexpr int kBuchungsrecht = 150;

const QString kGebuchtMeanwhile =
    QStringLiteral("Der Stapel wurde in der Zwischenzeit schon gebucht und kann daher nicht mehr bearbeitet werden!");

const KorrekturMobil::Profil kProfile[] = {
    {Generation::Neuer, "mobstapbe", "\\<Vor", true, true},
    {Generation::Aelter, "vemokomob", "\\<Auswahl Stapel", false, false},
};

void textfarbe(QWidget *w, QPalette::ColorRole rolle, bool rot)
{
    QPalette p = w->palette();
    p.setColor(rolle, rot ? QColor(255, 0, 0) : QColor(0, 0, 0));
    w->setPalette(p);
}

QString nr5(qint64 stapel)
{
    return QStringLiteral("%1").arg(stapel, 5);
}

} // namespace

const KorrekturMobil::Profil &KorrekturMobil::profil(Generation generation)
{
    return generation == Generation::Aelter ? kProfile[1] : kProfile[0];
}

KorrekturMobil::KorrekturMobil(Generation generation, qint64 stapel, QWidget *parent)
    : frmstammdaten(QString::fromLatin1(profil(generation).programm), parent), nStapel_nr(stapel),
      m_profil(profil(generation))
{
    const QString name = QString::fromLatin1(m_profil.programm);
    setObjectName(name);
    setWindowTitle(QStringLiteral("Buchungsstapel korrigieren"));
    cProgrammname = name;
    cToolBar = QString();
    // the form's own session: the batch heads read only; the working cursors
    // are made in it, every write goes through the batch library
    DataEnvironment().cursors() = {vz::kl::tabellenObjekt("mob_scan", "mob_scan", "mob_scan_1", true)};
    resize(1000, 700);

    const auto knopf = [this](const char *objekt, const char *text, const char *tipp, int x, int y, int breite) {
        auto *b = new cmdbutton(this);
        b->setObjectName(QString::fromLatin1(objekt));
        b->setCaption(QString::fromUtf8(text));
        if (tipp)
            b->setToolTip(QString::fromUtf8(tipp));
        b->setGeometry(x, y, breite, 26);
        return b;
    };
    const auto label = [this](const char *objekt, const char *text, int x, int y, int breite) {
        auto *l = new QLabel(QString::fromUtf8(text), this);
        l->setObjectName(QString::fromLatin1(objekt));
        l->setGeometry(x, y, breite, 18);
        return l;
    };

    LabUnit = label("LabUnit", "Gerät", 10, 8, 420);
    Labdatum = label("Labdatum", "Datum", 440, 8, 220);
    labStatus = label("labStatus", "", 670, 8, 150);
    labEdit = label("labEdit", "", 10, 30, 420);
    LabAuftrag = label("LabAuftrag", "Auftrag: ", 10, 52, 650);

    butStapelpruefen = knopf("butStapelpruefen", "\\<Prüfung Stapel",
                             "Prüfen der Eingaben auf Eingabfehler und fehlende Daten", 870, 10, 120);
    butStapelpruefen->setClick([this](bool) { pruefen(); });
    butStapelBuchen = knopf("butStapelBuchen", "B\\<uchen Stapel", "Prüfen und Buchen des Stapels", 870, 40, 120);
    butStapelBuchen->setClick([this](bool) { buchen(); });
    butStapelBuchen->setEnabled(false);
    butAuswahlStapel =
        knopf("butAuswahlStapel", m_profil.naechsterText, "Auswahl eines neuen Buchungsstapels", 870, 70, 120);
    butAuswahlStapel->setClick([this](bool) {
        if (m_profil.blaettern)
            vor();
        else
            stapelWaehlen();
    });
    Cmdbutton2 = knopf("Cmdbutton2", "\\<Zurück", "Auswahl eines neuen Buchungsstapels", 870, 100, 120);
    Cmdbutton2->setClick([this](bool) { zurueck(); });
    Cmdbutton2->setVisible(m_profil.blaettern);
    butOriginal = knopf("butOriginal", "\\<Original wiederherstellen", nullptr, 870, 130, 120);
    butOriginal->setVisible(false);
    Cmdbutton1 = knopf("Cmdbutton1", "\\<Zuschläge", nullptr, 870, 160, 120);
    butSchnellerfassung = knopf("butSchnellerfassung", "\\<Schnellerfassung", nullptr, 870, 190, 120);
    butSchnellerfassung->setClick([](bool) { vz::kl::oeffneForm(QStringLiteral("veauftff")); });
    butInfoAuftrag = new cmdinfo(this);
    butInfoAuftrag->setObjectName(QStringLiteral("butInfoAuftrag"));
    butInfoAuftrag->setToolTip(QStringLiteral("Buchungen Auftrag anzeigen"));
    butInfoAuftrag->setGeometry(870, 220, 26, 26);
    butInfoAuftrag->setEnabled(false);
    butInfoAuftrag->setFocusPolicy(Qt::NoFocus);
    butInfoAuftrag->setClick([this](bool) {
        const auto sitzung = datensitzung();
        vz::db::Cursor *zeilen = sitzung ? sitzung->cursor(QString(vz::stap::kCurStapel)) : nullptr;
        if (zeilen && zeilen->onRow())
            vz::kl::oeffneForm(QStringLiteral("veauftueau"), {zeilen->trimmedText(QStringLiteral("auft_nr")), 2});
    });
    Cmdhelp1 = new cmdhelp(this);
    Cmdhelp1->setObjectName(QStringLiteral("Cmdhelp1"));
    Cmdhelp1->setDokument(QStringLiteral("60_KorrPDA.pdf"));
    Cmdhelp1->setGeometry(905, 220, 26, 26);
    Cmdhelp1->setFocusPolicy(Qt::NoFocus);
    Butabbrechen = new butabbrechen(this);
    Butabbrechen->setObjectName(QStringLiteral("Butabbrechen"));
    Butabbrechen->setGeometry(870, 660, 120, 26);

    // the place of the four grids
    grids = new QWidget(this);
    grids->setObjectName(QStringLiteral("grids"));
    grids->setGeometry(10, 76, 850, 570);

    butLoeStapel = knopf("butLoeStapel", "\\<Löschen", "Löschen der gesamten Buchung", 10, 660, 80);
    butHinPers = knopf("butHinPers", "Hinzufügen \\<1", "Person hinzufügen", 220, 660, 90);
    butLoePers = knopf("butLoePers", "Löschen", "Löschen des markierten Mitarbeiters aus dem Buchungsstapel", 310,
                       660, 70);
    butHinFuma = knopf("butHinFuma", "Hinzufügen \\<3",
                       "Hinzufügen eines Fahrzeuges oder einer Maschine zu dieser Buchung", 430, 660, 90);
    butHinFuma->setEnabled(false);
    butLoeFuma = knopf("butLoeFuma", "Löschen ", "Löschen des markierten Fahrzeugs aus dem Buchungsstapel", 520, 660,
                       70);
    butHinArti = knopf("butHinArti", "Hinzufügen \\<5", "Hinzufügen von Material zu dieser Buchung", 640, 660, 90);
    butHinArti->setEnabled(false);
    butLoeArti = knopf("butLoeArti", "Löschen", "Löschen von Material aus der Buchung", 730, 660, 70);
    butTagesuebersicht = knopf("butTagesuebersicht", "Tagesübersicht", nullptr, 100, 660, 110);
}

KorrekturMobil::~KorrekturMobil() = default;

// ------------------------------------------------------------ opening

bool KorrekturMobil::Init()
{
    if (!frmstammdaten::Init())
        return false;
    for (QWidget *w : std::initializer_list<QWidget *>{Labfuehrungstext1, getcboSuch, Lin3d1, labAendernNeu})
        if (w)
            w->hide();
    // a batch arises only when it is formed, lines go only by the line command
    lNeuButton = false;
    lLoeschenButton = false;
    lNavButton = false;
    einstellungen = vz::stap::init_kunden(m_profil.generation);
    statustesten = false;
    butTagesuebersicht->setEnabled(ProjektUmgebung().text(QStringLiteral("zentrale")).trimmed() == u"1");
    const auto sitzung = datensitzung();
    if (!sitzung)
        return false;
    if (!sitzung->cursor(QString(vz::stap::kCurStapel)))
        if (const vz::db::Status st = vz::stap::stapelcursorAnlegen(*sitzung); !st) {
            glDatenfehler(st.error());
            return false;
        }
    const bool offen = m_profil.mitStapelnummer ? oeffnenNeuer() : oeffnenAelter();
    if (!offen)
        return false;
    if (einstellungen.speichernVerwerfenAus) {
        lSpeichernButton = false;
        lVerwerfenButton = false;
    }
    return true;
}

bool KorrekturMobil::oeffnenNeuer()
{
    const auto sitzung = datensitzung();
    // release mode: the overview set the head back to "C"
    if (ProjektUmgebung().text(QStringLiteral("ToAwKey")).trimmed() == u"FREIGABE") {
        ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
        if (const vz::db::Status st = vz::stap::stapelFreigeben(*sitzung, nStapel_nr); !st) {
            glDatenfehler(st.error());
            return false;
        }
    }
    if (!stapelAufnehmen(nStapel_nr))
        return false;
    blaetterlisteLesen();
    return true;
}

bool KorrekturMobil::oeffnenAelter()
{
    const auto sitzung = datensitzung();
    // the import program's run and the forming of the new device lines
    auto gebildet = vz::stap::neuestapel(*sitzung, m_profil.generation);
    if (!gebildet)
        glDatenfehler(gebildet.error());
    stapelWaehlen();
    return true;
}

bool KorrekturMobil::stapelWaehlen()
{
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
    vz::kl::oeffneForm(QStringLiteral("tostapkoscan"), {1, QString()});
    const QString wahl = ProjektUmgebung().text(QStringLiteral("ToAwKey")).trimmed();
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
    bool ok = false;
    const qint64 stapel = wahl.toLongLong(&ok);
    if (!ok || stapel <= 0)
        return false;
    if (!geaendertspeichern())
        return false;
    return stapelAufnehmen(stapel);
}

bool KorrekturMobil::stapelAufnehmen(qint64 stapel)
{
    const auto sitzung = datensitzung();
    textfarbe(Cmdbutton1, QPalette::ButtonText, false);
    auto l = vz::stap::init_lesenstapel(*sitzung, stapel, einstellungen, glFunktionenRechte(kBuchungsrecht, false));
    if (!l) {
        glDatenfehler(l.error());
        return false;
    }
    if (l->wernzu)
        return false;
    nStapel_nr = stapel;
    m_geprueftStand.reset();
    lesestapelZeigen(*l);
    standMerken();
    return true;
}

void KorrekturMobil::lesestapelZeigen(const vz::stap::Lesestapel &l)
{
    const vz::stap::Stapelgelesen &g = l.gelesen;
    kopfstatus = g.kopfGefunden ? g.status : QString();
    if (!g.kopfGefunden)
        return;
    unit_nr = g.unit_nr;
    username = g.username;
    datum = g.datum;
    LabUnit->setText(l.kopfText);
    Labdatum->setText(l.datumText);
    textfarbe(Labdatum, QPalette::WindowText, l.datumRot);
    scan_modus = l.scanModus;
    if (!l.buchenBeschriftung.isEmpty())
        butStapelBuchen->setCaption(l.buchenBeschriftung);
    if (!l.statusText.isEmpty())
        labStatus->setText(l.statusText);
    if (l.befehleSetzen) {
        butStapelpruefen->setEnabled(l.pruefenAn);
        butStapelBuchen->setEnabled(l.buchenAn);
        gruppenSetzen(l.zeilenbefehleAn);
    }
    butOriginal->setEnabled(l.originalAn);
    if (l.originalSichtbar)
        butOriginal->setVisible(true);
    labEdit->setText(l.bearbeitetText);
    textfarbe(Cmdbutton1, QPalette::ButtonText, g.zuschlaege);
    const auto sitzung = datensitzung();
    vz::db::Cursor *zeilen = sitzung->cursor(QString(vz::stap::kCurStapel));
    if (zeilen) {
        if (const vz::db::Status st = zeilen->first(); !st)
            glDatenfehler(st.error());
    }
    if (zeilen && zeilen->onRow()) {
        LabAuftrag->setText(QStringLiteral("Auftrag: ") + zeilen->trimmedText(QStringLiteral("auft_nr")) + u' '
                            + zeilen->trimmedText(QStringLiteral("auft_text")));
        butInfoAuftrag->setEnabled(!vz::stap::istMarker(zeilen->text(QStringLiteral("auft_text"))));
    } else {
        LabAuftrag->setText(QStringLiteral("Auftrag: "));
        butInfoAuftrag->setEnabled(false);
    }
}

void KorrekturMobil::gruppenSetzen(bool an)
{
    // the add and delete groups stay off for a user who may only read
    const bool schreiben = an && nStatus == 2;
    for (cmdbutton *b : {butLoeStapel, butHinPers, butLoePers, butHinFuma, butLoeFuma, butHinArti, butLoeArti})
        b->setEnabled(schreiben);
}

void KorrekturMobil::standMerken()
{
    if (const auto sitzung = datensitzung())
        m_stand = vz::stap::stapelcursorStand(*sitzung);
}

// ------------------------------------------------------------ the browse list

bool KorrekturMobil::blaetterlisteLesen()
{
    blaetterliste.clear();
    blaetterplatz = 0;
    const QString firmen = ProjektUmgebung().text(QStringLiteral("User_Firm_nr"));
    vz::stap::Stapellesung lesung;
    lesung.jahresbeginn = QDate(1, 1, 1);
    lesung.sortierung = 2; // by batch number
    if (!firmen.startsWith(u'*')) {
        static const QRegularExpression zeilenende(QStringLiteral("\\r\\n|\\r|\\n"));
        QStringList eigene;
        for (const QString &z : firmen.split(zeilenende))
            if (!z.trimmed().isEmpty())
                eigene.append(z.trimmed());
        if (eigene.isEmpty())
            return true; // a user without works pages to no batch
        lesung.betriebe = eigene;
    }
    auto r = vz::stap::stapelListeLesen(*datensitzung(), lesung);
    if (!r) {
        glDatenfehler(r.error());
        return false;
    }
    for (const vz::stap::Stapelzeile &z : *r)
        if (z.status == vz::stap::kStatusKorrektur || z.status == vz::stap::kStatusKorrigiert)
            blaetterliste.append(z.stapel);
    std::sort(blaetterliste.begin(), blaetterliste.end());
    return true;
}

bool KorrekturMobil::vor()
{
    return blaettern(1);
}

bool KorrekturMobil::zurueck()
{
    return blaettern(-1);
}

bool KorrekturMobil::blaettern(int richtung)
{
    if (blaetterliste.isEmpty())
        return false;
    const auto sitzung = datensitzung();
    // the next row whose head is neither booked nor gone since the list was taken
    int platz = blaetterplatz;
    qint64 ziel = 0;
    while (ziel == 0) {
        platz += richtung;
        if (platz < 0 || platz >= blaetterliste.size()) {
            glMeldung(richtung > 0 ? QStringLiteral("Dateiende erreicht!") : QStringLiteral("Dateianfang erreicht!"));
            return false;
        }
        auto status = vz::stap::stapelStatusLesen(*sitzung, {blaetterliste.at(platz)});
        if (!status) {
            glDatenfehler(status.error());
            return false;
        }
        if (!status->isEmpty() && status->front().second != vz::stap::kStatusGebucht)
            ziel = blaetterliste.at(platz);
    }
    if (!geaendertspeichern())
        return false;
    blaetterplatz = platz;
    return stapelAufnehmen(ziel);
}

// ------------------------------------------------------------ the check and the booking

bool KorrekturMobil::pruefungGilt() const
{
    const auto sitzung = datensitzung();
    return m_geprueftStand && sitzung && *m_geprueftStand == vz::stap::stapelcursorStand(*sitzung);
}

void KorrekturMobil::pruefen()
{
    const auto sitzung = datensitzung();
    vz::ui::transientText().show(QStringLiteral("Buchungsstapel wird geprüft!"));
    butStapelpruefen->setEnabled(false);
    statustesten = true;
    const bool ungeaendert = !geaendert();
    vz::db::Cursor *zeilen = sitzung->cursor(QString(vz::stap::kCurStapel));
    if (zeilen) {
        if (const vz::db::Status st = zeilen->first(); !st)
            glDatenfehler(st.error());
    }
    if (!zeilen || !zeilen->onRow()) {
        vz::ui::transientText().clear();
        glMeldung(QStringLiteral("Keine Datensätze im Stapel vorhanden!"));
    } else {
        const auto zeigen = [](const vz::db::Result<vz::stap::Pruefergebnis> &r) {
            if (!r) {
                vz::ui::transientText().clear();
                glDatenfehler(r.error());
                return false;
            }
            if (!r->ok && !r->meldung.isEmpty()) {
                vz::ui::transientText().clear();
                glMeldung(r->meldung);
            }
            return r->ok;
        };
        const Generation g = m_profil.generation;
        const bool bestanden = zeigen(vz::stap::stapeltesten(*sitzung, g))
                               && zeigen(vz::stap::personentesten(*sitzung, true))
                               && zeigen(vz::stap::fumatesten(*sitzung, true, einstellungen.zeitansicht != 0))
                               && zeigen(vz::stap::artitesten(*sitzung, g, true));
        // what the check itself writes (statuses, hours) is no correction of the clerk's
        if (ungeaendert)
            standMerken();
        if (bestanden) {
            butStapelBuchen->setCaption(QStringLiteral("Stapel buchen"));
            butStapelBuchen->setEnabled(true);
            m_geprueftStand = vz::stap::stapelcursorStand(*sitzung);
            glLogbuch(QStringLiteral("Stapel prüfen ok -> ") + nr5(nStapel_nr), QString(gllog::MOBKORR));
        }
    }
    butStapelpruefen->setEnabled(true);
    vz::ui::transientText().clear();
}

bool KorrekturMobil::sichern(bool buchenGewuenscht, bool *gebuchtMeanwhile)
{
    const auto sitzung = datensitzung();
    if (gebuchtMeanwhile)
        *gebuchtMeanwhile = false;
    if (nStatus != 2)
        return true; // read only: nothing is written
    if (kopfstatus.isEmpty()) {
        glMeldung(QStringLiteral("Sie haben keine Buchungsdaten zugeordnet!"));
        return false;
    }
    auto korrektur = vz::stap::korrekturAusCursorn(*sitzung, nStapel_nr);
    if (!korrektur) {
        glDatenfehler(korrektur.error());
        return false;
    }
    vz::stap::Speicheroptionen o;
    o.generation = m_profil.generation;
    o.buchen = buchenGewuenscht && scan_modus == 2 && pruefungGilt();
    if (o.buchen)
        vz::ui::transientText().show(QStringLiteral("Buchungsstapel werden erstellt!"));
    const vz::stap::Speicherergebnis r = vz::stap::speichern(*sitzung, *korrektur, o);
    vz::ui::transientText().clear();
    if (r.gespeichert)
        standMerken();
    if (r.gebucht)
        kopfstatus = QString(vz::stap::kStatusGebucht);
    else if (r.gespeichert)
        kopfstatus = QString(vz::stap::kStatusKorrigiert);
    if (!r.meldung.isEmpty())
        glMeldung(r.meldung);
    for (const QString &h : r.hinweise)
        glMeldung(h);
    if (gebuchtMeanwhile)
        *gebuchtMeanwhile = r.meldung == kGebuchtMeanwhile;
    return r.ok;
}

bool KorrekturMobil::Speichern()
{
    return sichern(true);
}

void KorrekturMobil::buchen()
{
    const QList<cmdbutton *> aus{butStapelBuchen, butAuswahlStapel, butStapelpruefen, butLoeStapel, butHinPers,
                                 butLoePers,      butHinFuma,       butLoeFuma,       butHinArti,   butLoeArti};
    for (cmdbutton *b : aus)
        b->setEnabled(false);
    bool meanwhile = false;
    const bool ok = sichern(true, &meanwhile);
    if (meanwhile) {
        // another workstation booked the batch: the form stays on it, with its corrections
        butStapelpruefen->setEnabled(true);
        butAuswahlStapel->setEnabled(true);
        return;
    }
    if (ok)
        butAuswahlStapel->setEnabled(true);
    else
        butStapelpruefen->setEnabled(true);
    if (m_profil.blaettern) {
        vor();
    } else if (stapelWaehlen()) {
        butAuswahlStapel->setEnabled(true);
    }
}

// ------------------------------------------------------------ discard and the save question

bool KorrekturMobil::Verwerfen()
{
    frmstammdaten::Verwerfen();
    lNeuButton = false;
    lLoeschenButton = false;
    if (kopfstatus.isEmpty())
        return true;
    const auto sitzung = datensitzung();
    auto g = vz::stap::stapelLesen(*sitzung, nStapel_nr, einstellungen);
    if (!g) {
        glDatenfehler(g.error());
        return false;
    }
    m_geprueftStand.reset();
    standMerken();
    return true;
}

bool KorrekturMobil::geaendert()
{
    const auto sitzung = datensitzung();
    return sitzung && !kopfstatus.isEmpty() && vz::stap::stapelcursorStand(*sitzung) != m_stand;
}

bool KorrekturMobil::geaendertspeichern(bool plAusWhenValid)
{
    // "Nein" drops the corrections: the next reading replaces the cursors, so
    // the form only forgets that they were changed
    return vz::kl::geaendertSpeichern(nStatus, geaendert(), plAusWhenValid, [this] { return Speichern(); },
                                      [this] { standMerken(); });
}

// ------------------------------------------------------------ the table of forms

void korrekturMobilAnmelden()
{
    vz::kl::formAnmelden(QStringLiteral("mobstapbe"), [](const QVariantList &a) {
        KorrekturMobil form(Generation::Neuer, a.value(0).toLongLong());
        vz::ui::formRunner().runModal(form);
    });
    vz::kl::formAnmelden(QStringLiteral("vemokomob"), [](const QVariantList &) {
        KorrekturMobil form(Generation::Aelter);
        vz::ui::formRunner().runModal(form);
    });
}
