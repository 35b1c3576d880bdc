#include "forms/zeit/vepevove.h"

#include "klassen/projekt/startdienste.h"
#include "platform/core/clock.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/globerflaeche.h"
#include "programs/glutil/glpfad.h"
#include "programs/mtutil/mtvorverarbeitungslauf.h"

bool vepevoveAutomatisch(const QDate &heute)
{
    const QString ordner = glDBCPfad1();
    auto db = vz::db::databaseOfFolder(ordner);
    if (!db) {
        glFehler(db.error().text);
        return false;
    }
    auto sitzung = vz::db::Session::create(*db);
    if (!sitzung) {
        glFehler(sitzung.error().text);
        return false;
    }
    const auto vorher = vz::db::currentSession();
    vz::db::setCurrentSession(*sitzung);
    MtAutomatischerLauf a;
    {
        vz::mt::Kontext k(**sitzung);
        a = mtVorverarbeitungAutomatisch(k, heute, glLokalerOrdner(ordner),
                                         [](qint64 position, qint64 gesamt, const QString &titel) {
                                             glFortschritt(double(gesamt), double(position), titel);
                                         });
        glFortschrittAus();
    }
    vz::db::setCurrentSession(vorher);
    return a.ausgang == MtAutomatischerLauf::Ausgang::Fertig || a.ausgang == MtAutomatischerLauf::Ausgang::Aktuell;
}

void vepevoveAnmelden()
{
    vz::kl::formAnmelden(QStringLiteral("vepevove"), [](const QVariantList &argumente) {
        if (argumente.size() >= 3 && argumente.at(2).toBool())
            vepevoveAutomatisch(vz::Clock::today());
        else
            glMeldung(vz::kl::formFehltText(QStringLiteral("vepevove")));
    });
}
