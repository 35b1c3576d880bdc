/*
 * Edits six pairs of surcharge account and hours that belong to the batch held in the caller's
 * cursor `curStapel`. Init checks that the cursor is there and stands on a row, and notes that
 * row's record number. MaskeFuellen reads the pairs for that record into the fields, eingabe
 * collects them again, and MaskeSpeichern hands them with the same record number to
 * zeitkontenSpeichern. Speichern wraps this and reports success through the setting `ToAwKey`. The
 * index 0 to 5 links getZkto, getZS and the pairs, so their order must stay the same everywhere.
 */
#include "forms/stapel/korrekturzeitkonten.h"

#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glgetlab/dekorationen.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"
#include "programs/stapelutil/scankorrektur.h"
#include "programs/umgebung/umgebung.h"

#include <QGroupBox>

using vz::kl::suchenfeld;

KorrekturZeitkonten::KorrekturZeitkonten(QWidget *parent) : frmstammdatendetail(QStringLiteral("vemokoscanzkto"), parent)
{
    cProgrammname = QStringLiteral("vemokoscanzkto");
    lWebSpiegeln = false;
    setModal(true);
    setWindowTitle(QStringLiteral("Korrektur Zeitkonten"));
    datenumgebungImAufrufer(vz::db::currentSession());
    for (QWidget *w : std::initializer_list<QWidget *>{getNr, getBez, Labfuehrungstext2, Labfuehrungstext3})
        w->hide();
    labAendernNeu->setGeometry(330, 6, 100, 20);

    rahmenKonten = new QGroupBox(QStringLiteral(" Zeitenkonten  "), this);
    rahmenKonten->setObjectName(QStringLiteral("rahmenKonten"));
    rahmenKonten->setGeometry(5, 36, 430, 250);
    rahmenAuftrag = new QGroupBox(QStringLiteral("Auftrag"), rahmenKonten);
    rahmenAuftrag->setObjectName(QStringLiteral("rahmenAuftrag"));
    rahmenAuftrag->setGeometry(5, 18, 420, 76);
    rahmenTag = new QGroupBox(QStringLiteral("Tag"), rahmenKonten);
    rahmenTag->setObjectName(QStringLiteral("rahmenTag"));
    rahmenTag->setGeometry(5, 98, 420, 140);
    // The first kAuftragspaare pairs go into the order frame, the rest into the day frame, and the
    // numbering restarts there. With two order pairs, i = 1 is "2." in rahmenAuftrag at y = 46,
    // and i = 2 is "1." in rahmenTag at y = 18.
    for (int i = 0; i < 6; ++i) {
        QGroupBox *rahmen = i < vz::stap::Zeitkonten::kAuftragspaare ? rahmenAuftrag : rahmenTag;
        const int nr = i < vz::stap::Zeitkonten::kAuftragspaare ? i : i - vz::stap::Zeitkonten::kAuftragspaare;
        const int y = 18 + 28 * nr;
        auto *l = new labfuehrungstext(QStringLiteral("%1.").arg(nr + 1), rahmen);
        l->setGeometry(8, y + 2, 20, 18);
        suchenfeld *konto = vz::kl::suchenErzeugen(QStringLiteral("suchenzkto"), rahmen);
        konto->setObjectName(QStringLiteral("getZkto%1").arg(i + 1));
        // the selection offers the surcharge accounts; a typed account of any
        // type that exists is taken
        konto->setEigenschaft(QStringLiteral("typ"), vz::stap::kZuschlagskontoTyp);
        // In mode 1 a typed number that exists is taken directly, so the account type set above
        // does not restrict it. The key is searched at its full width of ten characters: "4711"
        // becomes "4711" plus six spaces. An empty or unknown number, or another mode, falls
        // through to the lookup's normal click.
        konto->eigenesKlicken = [konto](int modus) {
            if (modus == 1) {
                const QString nr = konto->text().trimmed().left(10);
                if (!nr.isEmpty() && konto->suchen(nr.leftJustified(10, u' '))) {
                    konto->treffer(nr.leftJustified(10, u' '), true);
                    konto->initialAliasWaehlen();
                    return true;
                }
            }
            return konto->klassenKlicken(modus);
        };
        konto->setGeometry(30, y, 290, 22);
        getZkto[size_t(i)] = konto;
        auto *stunden = new getbetrag(rahmen);
        stunden->setObjectName(QStringLiteral("getZS%1").arg(i + 1));
        stunden->setMaske(QStringLiteral("###.## Std"));
        stunden->setWert(0.0);
        stunden->setGeometry(325, y, 90, 22);
        // rounded to whole minutes; above 24 hours a warning only
        stunden->zusatzValid = [stunden] {
            const double wert = vz::stap::zeitkontoStunden(stunden->wert().toDouble());
            stunden->setWert(wert);
            // The warning judges the rounded value, the one the field now shows. Returning true
            // afterwards lets the user leave the field even above the limit.
            if (vz::stap::zeitkontoWarnen(wert))
                glMeldung(vz::stap::kZeitkontoUeber24.toString());
            return true;
        };
        getZS[size_t(i)] = stunden;
    }
    Lin3d1->setGeometry(5, 32, 430, 2);
    Lin3d2->setGeometry(5, 292, 430, 2);
    butSpeichernAbbrechen->setGeometry(225, 300, 210, 30);
    resize(440, 338);
}

KorrekturZeitkonten::~KorrekturZeitkonten() = default;

bool KorrekturZeitkonten::Init()
{
    const auto sitzung = datensitzung();
    if (!korrekturzeileAufrufer(sitzung, QString(vz::stap::kCurScanStapel),
                                {QStringLiteral("zk1"), QStringLiteral("zktstd4"), QStringLiteral("zktobuch")})) {
        glMeldung(QStringLiteral("Korrektur Zeitkonten: Es ist kein Stapel der Belegleser-Korrektur geöffnet."));
        return false;
    }
    // The pointer needs no null check because korrekturzeileAufrufer has just confirmed the
    // cursor.
    const vz::db::Cursor *c = sitzung->cursor(QString(vz::stap::kCurScanStapel));
    if (!c->onRow()) {
        glMeldung(QStringLiteral("Korrektur Zeitkonten: Im Stapel ist keine Zeile markiert."));
        return false;
    }
    // Reading and saving both address the line by this record number and not by the cursor's
    // current row, so it has to be set before either runs.
    markiert = c->recno();
    if (!m_tabellen.oeffnen(sitzung, {QStringLiteral("zkto")}))
        return false;
    // opened without a mode: the fields show the marked line
    ProjektUmgebung().set(QStringLiteral("StammdatenModus"), QStringLiteral("B"));
    return frmstammdatendetail::Init();
}

bool KorrekturZeitkonten::MaskeFuellen()
{
    auto k = vz::stap::zeitkontenLesen(*datensitzung(), markiert);
    if (!k) {
        glDatenfehler(k.error());
        return false;
    }
    for (size_t i = 0; i < k->paare.size(); ++i) {
        const QString nr = k->paare[i].zkto_nr;
        // An unused pair has its key cleared as well as its text, because eingabe reads the key
        // and would otherwise return the previous account.
        if (nr.isEmpty()) {
            getZkto[i]->setText(QString());
            getZkto[i]->schluesselLeeren();
        } else {
            getZkto[i]->setSchluessel(nr);
            getZkto[i]->Refresh();
        }
        getZS[i]->setWert(k->paare[i].stunden);
    }
    return true;
}

vz::stap::Zeitkonten KorrekturZeitkonten::eingabe() const
{
    vz::stap::Zeitkonten k;
    for (size_t i = 0; i < k.paare.size(); ++i)
        k.paare[i] = {getZkto[i]->schluesselText().trimmed(), getZS[i]->wert().toDouble()};
    return k;
}

bool KorrekturZeitkonten::Speichern()
{
    // "OK" only after a save; a refused check keeps the form open
    if (nStatus != 2)
        return frmstammdatendetail::Speichern();
    // A refused or failed save returns before `ToAwKey` is set and before the form closes, so the
    // input stays on screen.
    if (!MaskeSpeichern())
        return false;
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), QStringLiteral("OK"));
    Verlassen();
    return true;
}

bool KorrekturZeitkonten::MaskeSpeichern()
{
    auto ok = vz::stap::zeitkontenSpeichern(*datensitzung(), eingabe(), markiert);
    // Two outcomes are kept apart: an error in the result is a data error, while a result of false
    // means the check refused the pairs. Either way lGeaendert stays as it was.
    if (!ok) {
        glDatenfehler(ok.error());
        return false;
    }
    if (!*ok) {
        glMeldung(vz::stap::zeitkontenFehlenMeldung());
        return false;
    }
    lGeaendert = false;
    return true;
}
