#include "forms/buchen/buchungsauswahl.h"

#include "klassen/projekt/auswahlanmelden.h"
#include "platform/core/clock.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltext.h"

#include <QSet>

using vz::kl::Auswahlbeschreibung;
using vz::kl::Suchmuster;

namespace {

constexpr int kHoechstzahl = 32000;

QString einzeilig(const QVariant &memo, int laenge)
{
    return glMemofilter(memo.toString().left(laenge)).trimmed();
}

QDate alsDatum(const QVariant &wert)
{
    if (wert.typeId() == QMetaType::QDate)
        return wert.toDate();
    return QDate::fromString(wert.toString().trimmed(), QStringLiteral("dd.MM.yyyy"));
}

} // namespace

toauftdispaw::toauftdispaw() : frmauswahl(QStringLiteral("toauftdispaw"))
{
    Auswahlbeschreibung b;
    b.name = QStringLiteral("toauftdispaw");
    b.titel = QStringLiteral("Auswahl Buchungen");
    b.programmname = QStringLiteral("toauftdispaw");
    b.tabellen = {QStringLiteral("auftdisp"), QStringLiteral("aart"), QStringLiteral("auftkopf"),
                  QStringLiteral("auftarti")};
    b.breiten = QStringLiteral("110,50,75,250,150,150,0,0");
    b.kopf = {QStringLiteral("Auftrag"), QStringLiteral("Disp."), QStringLiteral("Datum"), QStringLiteral("Text"),
              QStringLiteral("Einsatzort"), QStringLiteral("Tätigkeit"), QString(), QString()};
    b.nichtGefunden = QStringLiteral("Es wurden keine Dispositionen gefunden !");
    b.einzelZeigen = true;
    beschreibungSetzen(b);
    oleListbox->setTipstextinhalt({1, 2});
    connect(oleListbox, &olelistbox::PreSort, this, [this](int spalte) {
        if (spalte == 2)
            oleListbox->SortNewColumn(8);
        else if (spalte == 3)
            oleListbox->SortNewColumn(7);
    });
}

Suchmuster toauftdispaw::musterBilden() const
{
    const int anzahl = int(argumente().size());
    if (anzahl >= 3 && (modus == 1 || modus == 2))
        return Suchmuster::ausSuchtext(modus, suchtext(), true);
    if (suchtext().isEmpty())
        return {};
    QString muster = suchtext();
    if (modus == 2 && !muster.startsWith(u'*'))
        muster.prepend(u'*');
    return modus >= 5 ? Suchmuster() : Suchmuster(muster);
}

bool toauftdispaw::Init()
{
    Miete = argument(4).toBool();
    lAbDatum = argument(5).toBool();
    DispArt = argument(2).isValid() ? argument(2).toInt() : 1;
    dDatum = argumente().size() > 3 ? alsDatum(argument(3)) : QDate();
    if (argumente().size() <= 3 && modus >= 5)
        dDatum = alsDatum(suchtext());
    if (modus >= 5 && suchtext().trimmed().isEmpty() && !dDatum.isValid()) {
        const QDate heute = vz::Clock::today();
        dDatum = QDate(heute.year(), heute.month(), 1);
    }
    return frmauswahl::Init();
}

int toauftdispaw::ListboxFuellen()
{
    oleListbox->ClearList();
    oleListbox->setSortColumn(modus == 1 || modus == 3 ? 1 : 4);
    QStringList bedingungen;
    QVariantList binds;
    if (dDatum.isValid()) {
        bedingungen << (lAbDatum ? QStringLiteral("d.\"dispdat\" >= ?") : QStringLiteral("d.\"dispdat\" = ?"));
        binds << dDatum;
    }
    if (Miete) {
        bedingungen << QStringLiteral("d.\"miete\" = ?");
        binds << true;
    } else {
        bedingungen << QStringLiteral("(d.\"miete\" IS NULL OR d.\"miete\" = ?)");
        binds << false;
    }
    static const char *const kosten[] = {nullptr, "efuhrkostbg", "emaskostbg", "ematkostbg", nullptr, "efrekostbg",
                                         "eperskostbg"};
    if (DispArt == 0)
        bedingungen << QStringLiteral("d.\"auftstatus\" <= 2");
    else if (DispArt == 4)
        bedingungen << QStringLiteral("k.\"wiesatz\" = 3");
    else if (DispArt >= 1 && DispArt <= 6)
        bedingungen << QStringLiteral("d.\"%1\" <> 0").arg(QLatin1String(kosten[DispArt]));
    // mode 1: the order number in the statement (bound, its LIKE characters escaped)
    if (modus == 1 && !suchmuster().leer()) {
        const auto sitzung = datensitzung();
        const auto def = sitzung ? sitzung->tableDef(QStringLiteral("auftdisp")) : nullptr;
        if (!def)
            return 0;
        auto b = suchmuster().sqlBedingung(sitzung->database().driver(), *def,
                                           {vz::kl::Vergleichsfeld::text(QStringLiteral("auft_nr"))}, binds,
                                           QStringLiteral("d"));
        if (!b) {
            glDatenfehler(b.error());
            return 0;
        }
        bedingungen << *b;
    }
    const auto zeilen = abfragen(QStringLiteral("SELECT d.\"auft_nr\", d.\"disp_nr\", d.\"dispdat\", d.\"text\", d.\"einsatzort\", a.\"bez\" "
                       "FROM {auftdisp} d LEFT JOIN {aart} a ON a.\"aart_nr\" = d.\"aart_nr\" "
                       "LEFT JOIN {auftkopf} k ON k.\"auft_nr\" = d.\"auft_nr\" WHERE %1 ORDER BY %2")
            .arg(bedingungen.join(QStringLiteral(" AND ")),
                 dDatum.isValid() ? QStringLiteral("d.\"dispdat\", d.\"auft_nr\", d.\"disp_nr\"")
                                  : QStringLiteral("d.\"auft_nr\", d.\"disp_nr\"")),
        binds);
    // material mode, mode 2: the dispositions with a matching material line
    QSet<QString> mitArtikel;
    if (modus == 2 && DispArt == 3 && !suchmuster().leer())
        for (const auto &z : abfragen(QStringLiteral("SELECT \"auft_nr\", \"disp_nr\", \"arti_nr\", \"bez\" FROM {auftarti}")))
            if (suchmuster().passt(z.value(2).toString().trimmed() + z.value(3).toString().trimmed()))
                mitArtikel.insert(vz::db::trimRight(z.value(0).toString()) + u'|'
                                  + QString::number(qRound64(z.value(1).toDouble())));
    const QString brk = olelistbox::breakchar();
    int n = 0;
    for (const auto &z : zeilen) {
        if (n == kHoechstzahl) {
            glMeldung(QStringLiteral("Ihre Suchabfrage ergab zuviele Treffer!\nEs können nur die ersten 32000 "
                                     "Buchungen angezeigt werden."));
            break;
        }
        const QString text = einzeilig(z.value(3), 300);
        const QString ort = einzeilig(z.value(4), 300);
        const QString taetigkeit = z.value(5).toString().trimmed();
        const QString auftrag = z.value(0).toString().leftJustified(20, u' ');
        const qlonglong disp = qRound64(z.value(1).toDouble());
        if (modus == 2 && !suchmuster().passt(text + taetigkeit + ort)
            && !mitArtikel.contains(vz::db::trimRight(auftrag) + u'|' + QString::number(disp)))
            continue;
        const QString nr = QString::number(disp).rightJustified(6, u' ');
        const QDate datum = z.value(2).toDate();
        oleListbox->AddItem(QStringList{auftrag, nr, datum.toString(QStringLiteral("dd.MM.yyyy")), text, ort,
                                        taetigkeit, datum.toString(QStringLiteral("yyyyMMdd")), auftrag + nr}
                                .join(brk));
        ++n;
    }
    return n;
}

QString toauftdispaw::zeilenErgebnis(int zeile) const
{
    return oleListbox->CellText(zeile, 1) + oleListbox->CellText(zeile, 2);
}

void buchungAuswahlAnmelden()
{
    vz::kl::auswahlAnmelden<toauftdispaw>(QStringLiteral("toauftdispaw"));
}
