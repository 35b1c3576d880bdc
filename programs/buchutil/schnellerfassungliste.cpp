#include "programs/buchutil/schnellerfassungliste.h"

#include "platform/core/xbild.h"
#include "programs/glutil/gltext.h"
#include "programs/mtutil/mtzeit.h"

#include <algorithm>

namespace vz::buch {

namespace {

QString zelle(const QString &haupt, const QString &zweite)
{
    return zweite.isEmpty() ? haupt : haupt + QLatin1Char('\r') + zweite;
}

bool uhrGefuellt(const QString &zeit)
{
    QString t = zeit;
    t.remove(QLatin1Char(':'));
    return !t.trimmed().isEmpty();
}

QTime uhrzeit(const QString &zeit)
{
    return QTime::fromString(zeit.trimmed(), QStringLiteral("HH:mm"));
}

} // namespace

QString tageskopf(const QDate &datum)
{
    static const char *const tage[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    if (!datum.isValid())
        return QString();
    return datum.toString(QStringLiteral("dd.MM.yyyy ")) + QString::fromLatin1(tage[datum.dayOfWeek() - 1]);
}

QString satzidText(int satzid)
{
    return QString::number(satzid).rightJustified(10, QLatin1Char(' '));
}

QString stundenText(double stunden, const char *bild, bool stundenMinuten)
{
    const double wert = stundenMinuten ? mtDezInStdMin(stunden) : stunden;
    return vz::xbildNumber([wert](int d) { return vz::xbildRounded(wert, d); },
                           vz::splitXbild(QString::fromLatin1(bild)));
}

QString sortierschluessel(const Listenbuchung &b, const QTime &jetzt)
{
    QTime zeit;
    if (uhrGefuellt(b.vonuhr) && uhrzeit(b.vonuhr).isValid())
        zeit = uhrzeit(b.vonuhr);
    else if (b.ts.isValid())
        zeit = b.ts.time();
    else
        zeit = jetzt.addSecs(b.satzid);
    return b.datum.toString(QStringLiteral("yyyyMMdd")) + zeit.toString(QStringLiteral("HHmmss"));
}

QStringList listenzeile(const Listenbuchung &b, const Listenoptionen &o)
{
    QStringList z;
    z.reserve(kListenSpalten);
    z << QString();
    const QString mehr = b.mehr != 0 ? QStringLiteral("(m)   ") : QString();
    const QString zeiten = uhrGefuellt(b.vonuhr) ? b.vonuhr + QLatin1Char('-') + b.bisuhr + QLatin1Char(' ') : QString();
    z << zelle(mehr + stundenText(b.anzstd, "99999.99", o.stundenMinuten) + QLatin1Char(' '), zeiten);
    z << zelle(b.auft_nr, o.planNrAnzeigen && b.plan_nr != 0 ? QString::number(b.plan_nr) : QString());
    z << glMemofilter(b.text.left(300));
    z << zelle(b.aart_nr.trimmed(), b.aart_bez.trimmed());
    z << zelle(QLatin1Char(' ') + b.obje_nr.trimmed(), QLatin1Char(' ') + b.obje_bez.trimmed());
    for (int i = 0; i < 6; ++i) {
        if (i >= b.fahrzeuge.size()) {
            z << QString() << QString();
            continue;
        }
        const Listenfahrzeug &f = b.fahrzeuge.at(i);
        QStringList namen;
        for (const QString &n : {f.bez1, f.bez2, f.bez3})
            namen << n.trimmed();
        z << zelle(f.fuma_nr.trimmed(), namen.join(QLatin1Char(' ')));
        const QString km = f.km != 0 ? vz::xbildNumber([&f](int d) { return vz::xbildRounded(f.km, d); },
                                                        vz::splitXbild(u"999 KM"))
                                     : QString();
        z << zelle(stundenText(f.anzstd, "9999.99", o.stundenMinuten), km);
    }
    z << satzidText(b.satzid);
    z << sortierschluessel(b, o.jetzt);
    return z;
}

void zeilenSortieren(QList<QStringList> &zeilen)
{
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const QStringList &a, const QStringList &b) {
        return a.value(kSpalteSortierung - 1) < b.value(kSpalteSortierung - 1);
    });
}

void tageskoepfeSetzen(QList<QStringList> &zeilen)
{
    QString vorher;
    for (QStringList &z : zeilen) {
        const QString tag = z.value(kSpalteSortierung - 1).left(8);
        z[0] = tag != vorher ? tageskopf(QDate::fromString(tag, QStringLiteral("yyyyMMdd"))) : QString();
        vorher = tag;
    }
}

bool tagVoll(const QList<Tagesstunden> &buchungen, const QDate &datum, double stundenProTag)
{
    double summe = 0;
    for (const Tagesstunden &b : buchungen)
        if (b.datum == datum)
            summe += b.anzstd;
    return summe >= stundenProTag;
}

QDate fortsetzungsdatum(const QList<Tagesstunden> &buchungen, double stundenProTag, const QDate &suchenVon)
{
    if (buchungen.isEmpty())
        return suchenVon;
    const QDate letzter = buchungen.last().datum;
    return tagVoll(buchungen, letzter, stundenProTag) ? letzter.addDays(1) : letzter;
}

double einstellungsZahl(const QString &text)
{
    bool ok = false;
    const double wert = text.trimmed().toDouble(&ok);
    return ok ? wert : 0;
}

} // namespace vz::buch
