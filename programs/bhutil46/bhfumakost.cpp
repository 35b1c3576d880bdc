#include "programs/bhutil46/bhfumakost.h"

#include "programs/bhutil46/bhtabellen_p.h"

#include "platform/db/cursor.h"
#include "platform/db/valuetext.h"
#include "programs/glutil/gltext.h"

double bhFumaKostNetto(double pnBrutto, double pnUstProz)
{
    if (pnUstProz == 0)
        return glRound(pnBrutto, 2);
    return glRound(pnBrutto / (100 + pnUstProz) * 100, 2);
}

double bhFumaKostBrutto(double pnNetto, double pnUstProz)
{
    return glRound(pnNetto * (pnUstProz / 100 + 1), 2);
}

namespace {

bool kostenart(const QString &kz)
{
    static const QString arten = QStringLiteral("FVEMXAZS");
    return kz.size() == 1 && arten.contains(kz.at(0));
}

} // namespace

bool bhFumaKostSchreiben(const bhFumaKostBuchung &b)
{
    vz::db::Cursor *c = bh::tabelle(QStringLiteral("fumakost"));
    if (!c)
        return false;
    const QString schluessel = vz::db::xDtos(b.datum) + bh::dispSchluessel(b.auft_nr, b.disp_nr);
    const bool gefunden = bh::suchen(*c, QStringLiteral("fumakost_2"), schluessel);
    const bool mitFahrzeug = !vz::ohneRandBlanks(b.fuma_nr).isEmpty();
    auto pruefen = [](const vz::db::Status &st) {
        if (!st)
            bh::datenfehler(st.error());
        return st.ok();
    };
    if (gefunden && !mitFahrzeug)
        return pruefen(c->remove());
    if (!gefunden && !mitFahrzeug)
        return true;
    if (!gefunden && !kostenart(b.kz))
        return true;

    vz::db::RowValues werte{{QStringLiteral("satzart"), bh::breit(b.satzart, 1)},
                            {QStringLiteral("fuma_nr"), bh::breit(b.fuma_nr, 20)},
                            {QStringLiteral("datum"), b.datum},
                            {QStringLiteral("text"), b.text}};
    double brutto = b.ebrutto;
    if (gefunden && b.vorherBrutto)
        brutto = glRound(c->number("ebrutto") - *b.vorherBrutto + b.ebrutto, 2);
    werte.insert(QStringLiteral("ebrutto"), brutto);
    if (b.spritt)
        werte.insert(QStringLiteral("spritt"), *b.spritt);
    if (b.oel)
        werte.insert(QStringLiteral("oel"), *b.oel);
    if (b.rechnung) {
        werte.insert(QStringLiteral("enetto"), b.rechnung->enetto);
        werte.insert(QStringLiteral("ustproz"), b.rechnung->ustproz);
        werte.insert(QStringLiteral("rgnr"), b.rechnung->rgnr);
        werte.insert(QStringLiteral("rgdat"), b.rechnung->rgdat);
        werte.insert(QStringLiteral("lief_nr"), b.rechnung->lief_nr);
    }
    if (gefunden) {
        if (b.kzSetzen && kostenart(b.kz))
            werte.insert(QStringLiteral("kz"), b.kz);
        return pruefen(c->replace(werte));
    }
    werte.insert(QStringLiteral("kz"), b.kz);
    werte.insert(QStringLiteral("auft_nr"), bh::breit(b.auft_nr, 20));
    werte.insert(QStringLiteral("disp_nr"), b.disp_nr);
    return pruefen(c->append(werte));
}
