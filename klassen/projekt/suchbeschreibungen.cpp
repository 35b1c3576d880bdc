// The helpers the descriptions of the lookup classes share.
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/projekt/suchbeschreibungen_p.h"
#include "platform/db/cursor.h"
#include "platform/db/valuetext.h"
#include "programs/umgebung/umgebung.h"

namespace vz::kl {

QString nrUndBez(const vz::db::Cursor &c, const char *nr, const char *bez)
{
    return c.text(nr) + u' ' + c.text(bez);
}

QVariant textOderSchluessel(int modus, const QString &text, const QVariant &schluessel)
{
    return modus == 1 || modus == 2 ? QVariant(text) : schluessel;
}

QVariantList modusUndWert(const suchenfeld &, int modus, const QString &text, const QVariant &schluessel)
{
    return {modus, textOderSchluessel(modus, text, schluessel)};
}

Direktsuche zahlDirekt(suchenfeld &feld, const QString &textN)
{
    if (!feld.suchen(zahlAmAnfang(textN)))
        return {};
    return {Direktsuche::Treffer, textN};
}

bool zahlErgebnis(suchenfeld &feld, const QString &ergebnis)
{
    return feld.suchen(zahlAmAnfang(ergebnis));
}

void zahlUebernehmen(suchenfeld &feld, const QString &ergebnis)
{
    feld.setSchluessel(double(zahlAmAnfang(ergebnis)));
}

qint64 zahlAmAnfang(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negativ = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negativ = text[i] == u'-';
        ++i;
    }
    qint64 zahl = 0;
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
        if (zahl < (qint64(1) << 58))
            zahl = zahl * 10 + (text[i].unicode() - u'0');
        ++i;
    }
    return negativ ? -zahl : zahl;
}

QString rechtsbuendig(double zahl, int breite)
{
    return vz::db::xStr(zahl, breite);
}

QString ersterBuchstabe(const QString &text)
{
    return vz::db::foldUpper(text.trimmed().left(1));
}

QString taetigkeitVornullen(const QString &nummer)
{
    const int n = static_cast<int>(ProjektUmgebung().number(QStringLiteral("VornullenAart")));
    const QString getrimmt = nummer.trimmed();
    if (n == 0)
        return nummer;
    return getrimmt.size() > n ? getrimmt.right(n) : getrimmt.rightJustified(n, u'0');
}

void vornullenTaetigkeit(suchenfeld &feld)
{
    if (ProjektUmgebung().number(QStringLiteral("VornullenAart")) == 0 || feld.text() == feld.tag())
        return;
    const QString tag = feld.tag(); // the filled text still counts as typed
    feld.setText(taetigkeitVornullen(feld.text()));
    feld.setTag(tag);
}

void freienArtikelText(suchenfeld &feld)
{
    if (auto *bez = qobject_cast<geteingabefeld *>(feld.member(QStringLiteral("getBez"))))
        bez->setWert(feld.text());
}

} // namespace vz::kl
