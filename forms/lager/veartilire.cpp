#include "forms/lager/veartilire.h"

#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/startdienste.h"
#include "platform/core/clock.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/ui/formrunner.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"
#include "programs/lagerutil/belegwerte.h"
#include "programs/lagerutil/lagerbeleg.h"
#include "programs/lagerutil/lieferscheinspeichern.h"
#include "programs/umgebung/installation.h"
#include "programs/umgebung/umgebung.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>

#include <QTableWidget>

namespace {

const QString kKopf = QStringLiteral("liefkopf");
const QString kGeloescht = QStringLiteral("!!!DELETED!!!");

QString zahl(double v, int stellen = 2)
{
    return QString::number(v, 'f', stellen).replace(u'.', u',');
}

std::optional<double> zahlLesen(const QString &text)
{
    QString t = text.trimmed();
    t.remove(u'.');
    t.replace(u',', u'.');
    if (t.isEmpty())
        return 0.0;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || std::abs(v) >= 1e10)
        return std::nullopt;
    return v;
}

void meldeFehler(const vz::db::Error &e)
{
    if (e.number == int(vz::db::errc::CheckRefused))
        glMeldung(e.text);
    else
        glDatenfehler(e);
}

} // namespace

veartilire::veartilire(const QVariantList &a, QWidget *parent) : frmstammdaten(QStringLiteral("veartilire"), parent)
{
    setObjectName(QStringLiteral("veartilire"));
    cProgrammname = QStringLiteral("veartilire");
    setWindowTitle(QStringLiteral("Lieferschein"));
    m_best_nr = a.value(1).toLongLong();
    datenumgebungImAufrufer(vz::db::currentSession());
    InitialSelectedAlias = kKopf;

    const auto beschriftung = [this](const QString &text, int x, int y, int b) {
        auto *l = new labfuehrungstext(text, this);
        l->setGeometry(x, y + 2, b, 18);
        return l;
    };
    const auto feld = [this](const char *name, int x, int y, int b) {
        auto *f = new geteingabefeld(this);
        f->setObjectName(QString::fromLatin1(name));
        f->setGeometry(x, y, b, 22);
        connect(f, &QLineEdit::textEdited, this, [this] {
            m_geaendert = true;
            summenZeigen();
        });
        return f;
    };
    beschriftung(QStringLiteral("Beleg-Nr."), 10, 10, 90);
    getNummer = feld("getNummer", 100, 10, 100);
    getNummer->setReadOnly(true);
    beschriftung(QStringLiteral("Lieferant"), 10, 40, 90);
    getLief = feld("getLief", 100, 40, 100);
    beschriftung(QStringLiteral("Lieferschein"), 210, 40, 90);
    getLsnr = feld("getLsnr", 300, 40, 150);
    beschriftung(QStringLiteral("Fracht"), 10, 70, 90);
    getFracht = feld("getFracht", 100, 70, 100);
    beschriftung(QStringLiteral("Versicherung"), 210, 70, 90);
    getVers = feld("getVers", 300, 70, 100);
    beschriftung(QStringLiteral("MwSt %"), 410, 70, 60);
    getMwst = feld("getMwst", 470, 70, 60);
    beschriftung(QStringLiteral("Skonto %"), 540, 70, 60);
    getSkonto = feld("getSkonto", 600, 70, 60);
    labGesamt = beschriftung(QString(), 10, 100, 650);
    labGesamt->setObjectName(QStringLiteral("labGesamt"));

    getgrid1 = new getgrid(this);
    getgrid1->setObjectName(QStringLiteral("getgrid1"));
    getgrid1->setColumnCount(7);
    getgrid1->setHorizontalHeaderLabels({QStringLiteral("Pos."), QStringLiteral("Artikel"),
                                         QStringLiteral("Lagerort"), QStringLiteral("Menge"),
                                         QStringLiteral("Einzelpreis"), QStringLiteral("Rabatt %"),
                                         QStringLiteral("Lagerwert")});
    getgrid1->setGeometry(10, 130, 650, 300);
    connect(getgrid1, &QTableWidget::cellChanged, this, &veartilire::zelleGeaendert);

    const auto knopf = [this](const char *name, const QString &caption, int y) {
        auto *b = new cmdbutton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setCaption(caption);
        b->setGeometry(670, y, 120, 26);
        return b;
    };
    butZeile = knopf("butZeile", QStringLiteral("Neue \\<Position"), 340);
    butZeile->setClick([this](bool) { zeileAnfuegen(); });
    butSpeichern = knopf("butSpeichern", QStringLiteral("\\<Speichern"), 372);
    butSpeichern->setClick([this](bool) {
        if (Speichern())
            Verlassen();
    });
    butAbbrechen = knopf("butAbbrechen", QStringLiteral("A\\<bbrechen"), 404);
    butAbbrechen->setClick([this](bool) { Verlassen(); });
    resize(800, 440);
}

veartilire::~veartilire() = default;

bool veartilire::Init()
{
    // the document the opener's header cursor stands on, before the base moves it
    if (const auto s = datensitzung()) {
        if (vz::db::Cursor *k = s->cursor(kKopf); k && k->onRow())
            m_nr = k->value(QStringLiteral("liefkopf_nr")).toLongLong();
    }
    if (!frmstammdaten::Init())
        return false;
    for (QWidget *w : std::initializer_list<QWidget *>{Labfuehrungstext1, getcboSuch, Lin3d1, labAendernNeu})
        if (w)
            w->hide();
    const QString modus = ProjektUmgebung().text(QStringLiteral("stammdatenmodus")).trimmed().toUpper();
    const QString schluessel = ProjektUmgebung().text(QStringLiteral("toawkey")).trimmed();
    ProjektUmgebung().set(QStringLiteral("toawkey"), QString());
    const bool lesen = nStatus < 2;
    if (modus == u"L") { // delete or cancel, never shown
        if (kopfLesen() && zeilenLesen())
            loeschen();
        return false;
    }
    if (modus == u"N") {
        if (lesen) {
            glMeldung(QStringLiteral("Sie haben nur Leserechte und können keinen Lieferschein anlegen!"));
            return false;
        }
        vz::lager::NeuerBeleg beleg;
        beleg.jahr = schluessel.toInt();
        auto nr = vz::lager::belegAnlegen(*datensitzung(), beleg);
        if (!nr) {
            meldeFehler(nr.error());
            return false;
        }
        m_nr = *nr;
        m_neu = true;
    } else {
        if (m_nr <= 0) {
            glMeldung(QStringLiteral("Sie müssen einen Datensatz auswählen!"));
            return false;
        }
        m_nurLesen = lesen || schluessel == u"STOP";
    }
    if (!kopfLesen() || !zeilenLesen())
        return false;
    getNummer->setWert(QString::number(m_nr));
    for (geteingabefeld *f : {getLief, getLsnr, getFracht, getVers, getMwst, getSkonto})
        f->setReadOnly(m_nurLesen);
    butSpeichern->setEnabled(!m_nurLesen);
    butZeile->setEnabled(!m_nurLesen);
    gridZeigen();
    m_geaendert = false;
    return true;
}

bool veartilire::kopfLesen()
{
    auto r = datensitzung()->query(vz::db::Query(
        QStringLiteral("SELECT \"lief_nr\", \"lsnr\", \"efrachtbg\", \"eversbg\", \"mwstproz\", \"skontoproz\", "
                       "\"stap_nr\", \"storno\", \"stornonr\", \"lsdatum\" FROM {liefkopf} WHERE \"liefkopf_nr\" = ?"),
        {m_nr}));
    if (!r) {
        glDatenfehler(r.error());
        return false;
    }
    if (r->rows.isEmpty()) {
        glMeldung(QStringLiteral("Der Beleg %1 ist nicht mehr vorhanden.").arg(m_nr));
        return false;
    }
    const QList<QVariant> &z = r->rows.front();
    getLief->setWert(vz::db::trimRight(z.value(0).toString()));
    getLsnr->setWert(vz::db::trimRight(z.value(1).toString()));
    getFracht->setWert(zahl(z.value(2).toDouble()));
    getVers->setWert(zahl(z.value(3).toDouble()));
    getMwst->setWert(zahl(z.value(4).toDouble()));
    getSkonto->setWert(zahl(z.value(5).toDouble()));
    m_lsdatum = z.value(9).toDate();
    if (!z.value(6).toString().trimmed().isEmpty() || z.value(7).toBool() || z.value(8).toLongLong() != 0)
        m_nurLesen = true;
    return true;
}

bool veartilire::zeilenLesen()
{
    auto r = datensitzung()->query(vz::db::Query(
        QStringLiteral("SELECT \"posnr\", \"arti_nr\", \"lort_nr\", \"auft_nr\", \"kost_nr\", \"ahst_nr\", "
                       "\"disp_nr\", \"menge\", \"epreis\", \"rabattproz\", \"mwstproz\", \"eendpreis\" "
                       "FROM {liefbewe} WHERE \"liefkopf_nr\" = ? ORDER BY \"posnr\""),
        {m_nr}));
    if (!r) {
        glDatenfehler(r.error());
        return false;
    }
    m_zeilen.clear();
    for (const auto &z : r->rows) {
        Zeile l;
        l.posnr = z.value(0).toInt();
        l.arti_nr = vz::db::trimRight(z.value(1).toString());
        l.lort_nr = vz::db::trimRight(z.value(2).toString());
        l.auft_nr = vz::db::trimRight(z.value(3).toString());
        l.kost_nr = vz::db::trimRight(z.value(4).toString());
        l.ahst_nr = vz::db::trimRight(z.value(5).toString());
        l.disp_nr = z.value(6).toLongLong();
        l.menge = z.value(7).toDouble();
        l.epreis = z.value(8).toDouble();
        l.rabattproz = z.value(9).toDouble();
        l.mwstproz = z.value(10).toDouble();
        l.eendpreis = z.value(11).toDouble();
        m_zeilen.append(l);
    }
    return true;
}

void veartilire::gridZeigen()
{
    m_imFuellen = true;
    getgrid1->setRowCount(int(m_zeilen.size()));
    for (int i = 0; i < m_zeilen.size(); ++i) {
        const Zeile &z = m_zeilen.at(i);
        const QStringList werte{QString::number(z.posnr), z.arti_nr,          z.lort_nr,       zahl(z.menge, 4),
                                zahl(z.epreis, 4),        zahl(z.rabattproz), zahl(z.eendpreis)};
        for (int s = 0; s < werte.size(); ++s) {
            auto *item = new QTableWidgetItem(werte.at(s));
            Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            if (!m_nurLesen && s != SPos && s != SWert)
                f |= Qt::ItemIsEditable;
            item->setFlags(f);
            getgrid1->setItem(i, s, item);
        }
    }
    m_imFuellen = false;
    summenZeigen();
}

QString veartilire::gitterText(int zeile, int spalte) const
{
    const QTableWidgetItem *item = getgrid1->item(zeile, spalte);
    return item ? item->text() : QString();
}

void veartilire::zelleGeaendert(int zeile, int spalte)
{
    if (m_imFuellen || zeile < 0 || zeile >= m_zeilen.size())
        return;
    Zeile &z = m_zeilen[zeile];
    const QString text = gitterText(zeile, spalte);
    if (spalte == SArtikel || spalte == SLort) {
        (spalte == SArtikel ? z.arti_nr : z.lort_nr) = text.trimmed();
    } else {
        double *ziel = spalte == SMenge ? &z.menge : spalte == SPreis ? &z.epreis : &z.rabattproz;
        const auto wert = zahlLesen(text);
        m_imFuellen = true;
        if (!wert) {
            glMeldung(QStringLiteral("\"%1\" ist keine gültige Zahl.").arg(text.trimmed()));
            getgrid1->item(zeile, spalte)->setText(zahl(*ziel, spalte == SRabatt ? 2 : 4));
            m_imFuellen = false;
            return;
        }
        *ziel = *wert;
        m_imFuellen = false;
    }
    z.geaendert = true;
    m_geaendert = true;
    summenZeigen();
}

void veartilire::zeileAnfuegen()
{
    if (m_nurLesen)
        return;
    Zeile z;
    for (const Zeile &v : std::as_const(m_zeilen))
        z.posnr = std::max(z.posnr, v.posnr);
    ++z.posnr;
    z.geaendert = true;
    m_zeilen.append(z);
    m_geaendert = true;
    gridZeigen();
}

void veartilire::summenZeigen()
{
    QList<vz::lager::Positionswert> p;
    for (const Zeile &z : std::as_const(m_zeilen))
        p.append({z.posnr, z.menge, z.epreis, z.rabattproz, 0});
    const vz::lager::Kopfwerte k{zahlLesen(getFracht->text()).value_or(0), zahlLesen(getVers->text()).value_or(0),
                                 zahlLesen(getMwst->text()).value_or(0), zahlLesen(getSkonto->text()).value_or(0)};
    const vz::lager::Belegsummen s = vz::lager::belegSummen(p, k);
    labGesamt->setText(QStringLiteral("Netto %1   MwSt %2   Gesamt %3   abzgl. Skonto %4")
                           .arg(zahl(s.netto), zahl(s.mwstbetrag), zahl(s.gesamt), zahl(s.abzglSkonto)));
}

bool veartilire::geaendert()
{
    return m_neu || m_geaendert;
}

bool veartilire::Speichern()
{
    if (m_nurLesen)
        return false;
    QList<vz::lager::Positionswert> p;
    for (const Zeile &z : std::as_const(m_zeilen)) {
        if (z.arti_nr.isEmpty()) {
            glMeldung(QStringLiteral("In Position %1 fehlt der Artikel.").arg(z.posnr));
            return false;
        }
        p.append({z.posnr, z.menge, z.epreis, z.rabattproz, 0});
    }
    std::optional<double> werte[4];
    geteingabefeld *felder[4] = {getFracht, getVers, getMwst, getSkonto};
    for (int i = 0; i < 4; ++i) {
        werte[i] = zahlLesen(felder[i]->text());
        if (!werte[i]) {
            glMeldung(QStringLiteral("\"%1\" ist keine gültige Zahl.").arg(felder[i]->text().trimmed()));
            felder[i]->setFocus();
            return false;
        }
    }
    const vz::lager::Kopfwerte kopf{*werte[0], *werte[1], *werte[2], *werte[3]};
    const vz::lager::Belegsummen summen = vz::lager::belegSummen(p, kopf);
    const QList<double> anteile = vz::lager::positionsAnteile(p);
    for (int i = 0; i < p.size(); ++i)
        p[i].anteil = anteile.value(i);
    const bool netto = ProjektUmgebung().text(QStringLiteral("LagerNettopreis")).trimmed() == u"1";
    const QList<double> lagerwerte = vz::lager::positionsWerte(
        p, vz::lager::verteilbetrag(netto, summen, kopf), vz::installation() == vz::Installation(152));

    vz::lager::Lieferscheinspeicherung beleg;
    beleg.liefkopf_nr = m_nr;
    beleg.neuerBeleg = m_neu;
    beleg.kopf = {{QStringLiteral("lief_nr"), getLief->text().trimmed()},
                  {QStringLiteral("lsnr"), getLsnr->text().trimmed()},
                  {QStringLiteral("lsdatum"), m_lsdatum.isValid() ? m_lsdatum : vz::Clock::today()},
                  {QStringLiteral("efrachtbg"), kopf.fracht},
                  {QStringLiteral("eversbg"), kopf.versicherung},
                  {QStringLiteral("mwstproz"), kopf.mwstproz},
                  {QStringLiteral("skontoproz"), kopf.skontoproz},
                  {QStringLiteral("egesamtbg"), summen.gesamt},
                  {QStringLiteral("eskontobg"), summen.skontobetrag}};
    for (int i = 0; i < m_zeilen.size(); ++i) {
        const Zeile &z = m_zeilen.at(i);
        vz::lager::Lieferscheinzeile l;
        l.posnr = z.posnr;
        // lines due for an order stay unbooked on it for now (disp_nr 0)
        l.stand = {z.arti_nr, z.lort_nr, z.auft_nr, z.disp_nr, z.menge, z.epreis, lagerwerte.value(i)};
        l.mwstproz = z.mwstproz;
        l.rabattproz = z.rabattproz;
        l.kost_nr = z.kost_nr;
        l.ahst_nr = z.ahst_nr;
        l.geaendert = z.geaendert || m_neu;
        beleg.zeilen.append(l);
    }
    if (const vz::db::Status st = vz::lager::lieferscheinSpeichern(*datensitzung(), beleg); !st) {
        meldeFehler(st.error());
        return false;
    }
    for (int i = 0; i < m_zeilen.size(); ++i) {
        m_zeilen[i].eendpreis = lagerwerte.value(i);
        m_zeilen[i].geaendert = false;
    }
    m_neu = false;
    m_geaendert = false;
    lGeaendert = false;
    gridZeigen();
    auftragsbuchungen();
    ProjektUmgebung().set(QStringLiteral("toawkey"), QString::number(m_nr));
    return true;
}

bool veartilire::Verwerfen()
{
    if (m_neu) {
        auto weg = vz::lager::leerenBelegLoeschen(*datensitzung(), m_nr);
        if (!weg) {
            meldeFehler(weg.error());
            return false;
        }
        m_neu = false;
        ProjektUmgebung().set(QStringLiteral("toawkey"), kGeloescht);
    }
    m_geaendert = false;
    lGeaendert = false;
    return frmstammdaten::Verwerfen();
}

void veartilireAnmelden()
{
    vz::kl::formAnmelden(QStringLiteral("veartilire"), [](const QVariantList &argumente) {
        veartilire form(argumente);
        vz::ui::formRunner().runModal(form);
    });
}
