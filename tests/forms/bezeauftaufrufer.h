#pragma once

// A test caller of the quick order entry bezeauft, as a booking form that
// books a team would be: in its session the order headers `auftkopf`
// (table-buffered on `auftkopf_1`), the working row `curTempAuft`, the team
// `curTempTePers` and the time values `curTempZeitwert` (tags `curAuze_1`,
// `curAuze_2`), and an object with the properties the dialog reads and
// writes (cZpau_nr1, cZpau_nr2, nPlan_nr, nPlanStatus). It opens the dialog
// by name and answers its result.

#include "klassen/projekt/startdienste.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"

#include <QDate>
#include <QObject>

#include <gtest/gtest.h>

namespace vz::test {

class BezeauftAufrufer {
public:
    explicit BezeauftAufrufer(db::Session &s) : m_s(s)
    {
        haupt.setProperty("cZpau_nr1", QString());
        haupt.setProperty("cZpau_nr2", QString());
        haupt.setProperty("nPlan_nr", 0);
        haupt.setProperty("nPlanStatus", 0);
        auto k = s.use(QStringLiteral("auftkopf"), QStringLiteral("auftkopf"),
                             db::CursorOptions::ordered(QStringLiteral("auftkopf_1"), db::Buffering::Table));
        EXPECT_TRUE(k) << (k ? "" : k.error().text.toStdString());
        kopf = k ? *k : nullptr;
        // the master tables the dialog reads through the domain procedures
        for (const char *t : {"lobe", "zkto", "aart"})
            EXPECT_TRUE(s.use(QString::fromLatin1(t)));
        auto a = s.createCursor(
            QStringLiteral("curTempAuft"),
            QStringLiteral("AUFT_NR C (20),KZ L,TYP L,STATUS N (1,0),DISPSTATUS N (1,0),DATUM D,DISPDATUM D,"
                           "DISP_NR N (6,0),VON C (5),VONFV C (1),BIS C (5),BISFV C (1),ANZSTD N (8,2),TEXT1 M,"
                           "AUFT_TEXT M,EINSATZORT M,DFIRM_NR C (10),DAART_NR C (10),DOBJE_NR C (20),"
                           "DSTRA_NR C (10),DORTS_NR N (10,0),DKOST_NR C (20),ABAM_NR C (10),UHST_NR C (20),"
                           "UHST_NRMAT C (20),EHST_NR C (20),KUND_NR C (10),AKZ C (20),ANSPRECH C (50),"
                           "USER_NR C (10),USER_NAME C (30),KARB_NR C (10),MENGE N (15,4),EINHEIT N (3,0),"
                           "ZKTO_NR1 C (10),ZKTO_NR2 C (10),ZKTO_NR3 C (10),ZKTO_NR4 C (10),ZKTO_NR5 C (10),"
                           "ZS1 N (8,2),ZS2 N (8,2),ZS3 N (8,2),ZS4 N (8,2),ZS5 N (8,2),ZSBG1 N (10,2),"
                           "ZSBG2 N (10,2),ZSBG3 N (10,2),ZSBG4 N (10,2),ZSBG5 N (10,2),TOUR_NR C (10),"
                           "ANZEIGE C (1),LKOPFNEU L,LDISPNEU L,ERLEDIGT L,AUFT M,VONBIS C (13),GEAENDERT L,"
                           "FUMABUCH L,SATZART C (1),FUMA_NR C (20),RGART C (1),WIESATZ N (1,0)"));
        EXPECT_TRUE(a);
        auft = a ? *a : nullptr;
        auto t = s.createCursor(QStringLiteral("curTempTePers"), QStringLiteral("PERS_NR C (10),BUCHEN L"));
        EXPECT_TRUE(t);
        team = t ? *t : nullptr;
        auto z = s.createCursor(QStringLiteral("curTempZeitwert"),
                                QStringLiteral("PERS_NR C (10),AUFT_NR C (20),DISP_NR N (6,0),ZKTO_NR C (10),"
                                               "WERT N (10,2),STATUS N (1,0),SCHUTZ N (1,0),ZKTOTYP N (2,0),"
                                               "LOBETYP N (1,0)"),
                                {{QStringLiteral("curAuze_1"), QStringLiteral("pers_nr+zkto_nr")},
                                 {QStringLiteral("curAuze_2"),
                                  QStringLiteral("pers_nr+zkto_nr+auft_nr+STR(disp_nr,6)")}});
        EXPECT_TRUE(z) << (z ? "" : z.error().text.toStdString());
        zeitwert = z ? *z : nullptr;
    }

    // A team member.
    void person(const char *nr, bool buchen)
    {
        EXPECT_TRUE(team->append({{QStringLiteral("pers_nr"), QString::fromLatin1(nr)},
                                  {QStringLiteral("buchen"), buchen}}));
    }
    // A booking line, made the current row.
    void zeile(const db::RowValues &werte) { EXPECT_TRUE(auft->append(werte)); }

    // Opens the dialog: its result, or none when it did not open.
    std::optional<bool> oeffnen(bool neu, const QDate &datum = QDate(2026, 3, 2), bool aendern = false)
    {
        const auto r = kl::oeffneFormWert(QStringLiteral("bezeauft"),
                                          {QVariant::fromValue<QObject *>(&haupt), 1, neu, datum, true, aendern});
        if (!r)
            return std::nullopt;
        return r->toBool();
    }

    QObject haupt;
    db::Cursor *kopf = nullptr;
    db::Cursor *auft = nullptr;
    db::Cursor *team = nullptr;
    db::Cursor *zeitwert = nullptr;

private:
    db::Session &m_s;
};

} // namespace vz::test
