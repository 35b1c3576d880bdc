/*
 * Works out the values of one material line and checks its quantity against the stock. Choosing an
 * article gathers unit, VAT code, price and storage place in one result through the smaller rules
 * here. Codes are padded to ten characters, so they can be compared as plain texts.
 */
#include "programs/buchutil/materialregeln.h"

#include "platform/db/valuetext.h"
#include "programs/bhutil46/bhlager.h"
#include "programs/glutil/gltext.h"
#include "programs/umgebung/umgebung.h"

#include <algorithm>

namespace vz::buch {

QString ohneMwst()
{
    return QStringLiteral("0") + QString(9, u' ');
}

double einzelpreis(int wiesatz, const Artikelpreise &p)
{
    switch (wiesatz) {
    case 2:
        return p.evkpreisex != 0 ? p.evkpreisex : p.evkpreis;
    case 4:
        return p.evkpreis2;
    default:
        return p.evkpreis;
    }
}

int materialart(bool freierArtikel, const QString &lortNr)
{
    if (freierArtikel)
        return 1;
    return lortNr.trimmed().isEmpty() ? 2 : 3;
}

int naechsteLfdNr(const QList<int> &lfdNrn)
{
    return lfdNrn.isEmpty() ? 1 : *std::max_element(lfdNrn.cbegin(), lfdNrn.cend()) + 1;
}

QString mwstCode(bool auftragMitMwst, const QString &comboCode)
{
    return auftragMitMwst ? vz::db::padText(comboCode, 10) : ohneMwst();
}

QString lagerortVorschlag(const QString &artiNr, bool lager, const QString &ersterLagerort)
{
    if (!lager)
        return QString(10, u' ');
    const QString lort = bhLortermitteln(artiNr);
    return vz::db::padText(lort.trimmed().isEmpty() ? ersterLagerort : lort, 10);
}

Artikelwahl artikelGewaehlt(int wiesatz, const QString &auftragUstc, const Artikelstamm &arti,
                            const QString &ersterLagerort)
{
    Artikelwahl w;
    w.einheit = arti.einheit;
    // Padding the order's code first lets a bare "0" match the ten-character code as well.
    w.ustc_nr = vz::db::padText(auftragUstc, 10) == ohneMwst() ? ohneMwst() : vz::db::padText(arti.ustc_nr, 10);
    w.einzelpreis = einzelpreis(wiesatz, arti.preise);
    w.lort_nr = lagerortVorschlag(arti.arti_nr, arti.lager, ersterLagerort);
    w.lortAktiv = arti.lager;
    return w;
}

bool mengeErlaubt(const QString &artiNr, bool lager, double menge)
{
    if (artiNr.trimmed().isEmpty() || !lager)
        return true;
    // The setting is read first, so the stock is looked up only when it is "0"; an empty setting
    // allows the quantity.
    return ProjektUmgebung().text(QStringLiteral("ArtikelMinusBestand")).trimmed() != QLatin1String("0")
           || bhMinusbestandPruefen(artiNr, menge);
}

bool mengePruefen(const QString &artiNr, bool lager, double menge, double minbest)
{
    if (artiNr.trimmed().isEmpty() || !lager)
        return true;
    if (!mengeErlaubt(artiNr, lager, menge))
        return false;
    // Reached only by an accepted quantity; the warning does not change the answer.
    bhMindestbestandPruefen(artiNr, menge, minbest);
    return true;
}

double gesamtpreis(double menge, double einzelpreis)
{
    // 3 × 0.333 gives 0.999 and so 1.00.
    return glRound(menge * einzelpreis, 2);
}

} // namespace vz::buch
