// The check of a new row's key inside the save: a number another workstation
// stored after the mask was opened is refused after the rollback with the
// owner's names, and the mask keeps what was typed; two processes saving the
// same number at once store it once.
#include "klassen/glforms/schluesselpruefung.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "tests/klassen/gluebersichttest.h"
#include "tests/support/pgserver.h"
#include "tests/support/gleichzeitig.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlDatabase>
#include <QThread>

#include <cstdlib>
#include <unistd.h>

using namespace vz::test::uebersicht;
using namespace Qt::StringLiterals;

namespace {

// The text ends in a carriage return and the owner's names follow it directly, so the tests build
// the whole message as kMeldung plus, say, "Kaiser Hoch".
const QString kMeldung = u"Diese Nummer ist bereits vergeben an:\r"_s;

// ---- the child: one workstation saving a new customer 1000

int kindSpeichert(QTextStream &out)
{
    // Return code 2 means the child could not get as far as saving. A refused save is a proper
    // result: it is printed as REFUSED and the child still returns 0.
    auto db = vz::db::Database::open(vz::test::kindKonfiguration(u"VAZIDO_SCHLUESSEL"_s));
    if (!db)
        return 2;
    auto s = vz::db::Session::create(*db);
    if (!s)
        return 2;
    // With table buffering the appended row waits in the cursor until tableUpdate(). Both children
    // can therefore hold a row 1000 before either of them stores it.
    auto c = (*s)->use(u"kund"_s, {}, vz::db::CursorOptions::buffered(vz::db::Buffering::Table, u"kund_1"_s));
    if (!c)
        return 2;
    // The process number goes into name1 so that the refusal text shows which child got the
    // number.
    const QString name = u"Prozess "_s + qEnvironmentVariable("VAZIDO_SCHLUESSEL_PROZESS");
    if (!(*c)->append({{u"kund_nr"_s, u"1000"_s}, {u"name1"_s, name}, {u"name2"_s, u"Nord"_s}}))
        return 2;
    const vz::kl::Schluesselpruefung pruefung(u"kund_nr"_s, {u"name1"_s, u"name2"_s});
    // The check has to be queued before tableUpdate(), as it runs as part of that save.
    if (!pruefung.vormerken(**c))
        return 2;
    // The wait stands after the append and directly before the save, so that the two saves fall as
    // close together as possible. Moved further up, one child could finish before the other had
    // its row ready.
    vz::test::kindBereitUndWarten(u"VAZIDO_SCHLUESSEL"_s);
    const vz::db::Status st = (*s)->tableUpdate({u"kund"_s});
    if (st)
        out << "OK\n";
    else
        out << "REFUSED " << st.error().number << ' ' << QString(st.error().text).replace(u'\r', u'|') << '\n';
    // 0 means the row left the buffer when it was stored, 1 that the refused row is still there
    // and could be saved again under another number.
    out << "PENDING " << ((*c)->hasChanges() ? 1 : 0) << '\n';
    return 0;
}

// Registered during static initialisation because googletest must know its environments before the
// tests run. Googletest owns and deletes the object; the pointer only gives the call a place at
// namespace scope.
[[maybe_unused]] ::testing::Environment *const g_kindRolle =
    ::testing::AddGlobalTestEnvironment(new vz::test::KindRolle(u"VAZIDO_SCHLUESSEL"_s, kindSpeichert));

class NeuerSchluessel : public UebersichtTest {
protected:
    // Another workstation stores a row (committed at once).
    void andererArbeitsplatzSpeichert(const QString &sql) { otherWorkstationExec(sql); }
};

TEST_P(NeuerSchluessel, TheDetailRefusesANumberStoredMeanwhileWithTheOwnersNamesAndKeepsItsMask)
{
    // The first name is the key field, the list holds the fields that make up the owner's text. It
    // has to be registered before butNeu opens the mask.
    kundenDetailRegistrieren([](KundenDetail &d) { d.neuerSchluessel = {u"kund_nr"_s, {u"name1"_s, u"name2"_s}}; });
    KundenUebersicht u;
    ASSERT_TRUE(oeffnen(u));

    QString nachAblehnung, nameNachAblehnung;
    bool offenNachAblehnung = false;
    // The handler is set before the click on butNeu that opens the mask. What the mask shows is
    // copied into locals there, because the expectations run only after that click has returned.
    beimDialog<KundenDetail>([&](KundenDetail &d) {
        eintippen(d.getNr, u"K15"_s);
        eintippen(d.getBez, u"Neumann Tiefbau"_s);
        andererArbeitsplatzSpeichert(u"INSERT INTO kund (kund_nr, name1, name2) VALUES ('K15', 'Kaiser', 'Hoch')"_s);
        klicken(d.butSpeichernAbbrechen->Command1);
        offenNachAblehnung = !d.isClosed();
        nachAblehnung = d.getNr->text();
        nameNachAblehnung = d.getBez->text();
        // another number: the check queued by the refused save does nothing any more
        eintippen(d.getNr, u"K16"_s);
        klicken(d.butSpeichernAbbrechen->Command1);
    });
    klicken(u.butNeu);

    EXPECT_TRUE(offenNachAblehnung);
    EXPECT_EQ(nachAblehnung, u"K15"_s);
    EXPECT_EQ(nameNachAblehnung, u"Neumann Tiefbau"_s);
    EXPECT_EQ(boxen(), QStringList{kMeldung + u"Kaiser Hoch"_s});
    EXPECT_EQ(storedCount(u"kund"_s, u"kund_nr = 'K15'"_s), 1) << "only the other workstation's";
    EXPECT_EQ(gespeichert(u"kund"_s, u"name1"_s, u"K15"_s).toString(), u"Kaiser"_s);
    EXPECT_EQ(gespeichert(u"kund"_s, u"name1"_s, u"K16"_s).toString(), u"Neumann Tiefbau"_s);
    // The count includes two new rows: K15 from the other workstation and K16 from the second
    // save.
    EXPECT_EQ(zeilen(u"kund"_s), 5);
}

// The list editor checks the number before the save itself: here the other
// workstation stores right after that check.
class WartEditorDazwischen : public WartEditor {
public:
    // Runs the hook only after the base check has passed, which is the gap between that check and
    // the save. std::exchange empties the hook before calling it, so the later save of W16 does
    // not insert W15 a second time.
    bool testen() override
    {
        const bool ok = WartEditor::testen();
        if (ok && dazwischen)
            std::exchange(dazwischen, {})();
        return ok;
    }
    std::function<void()> dazwischen;
};

TEST_P(NeuerSchluessel, TheListEditorRefusesANumberStoredMeanwhileAndKeepsTheNewRowInEntry)
{
    WartEditorDazwischen e;
    // With a single name field the refusal carries just that text, here "Lichtprüfung".
    e.neuerSchluessel = {u"wart_nr"_s, {u"bez"_s}};
    ASSERT_TRUE(oeffnen(e));
    ASSERT_TRUE(e.Neu());
    eintippen(e.getNr, u"W15"_s);
    eintippen(e.getBez, u"Reifen wechseln"_s);
    e.dazwischen = [this] {
        andererArbeitsplatzSpeichert(u"INSERT INTO wart (wart_nr, bez) VALUES ('W15', 'Lichtprüfung')"_s);
    };

    EXPECT_FALSE(e.Speichern());
    EXPECT_EQ(boxen(), QStringList{kMeldung + u"Lichtprüfung"_s});
    EXPECT_TRUE(e.neueZeile()) << "the new row stays in entry";
    EXPECT_EQ(e.getNr->text().trimmed(), u"W15"_s);
    EXPECT_EQ(e.getBez->text().trimmed(), u"Reifen wechseln"_s);
    EXPECT_EQ(storedCount(u"wart"_s, u"wart_nr = 'W15'"_s), 1);
    EXPECT_EQ(e.oleListbox->ListCount(), 3);

    eintippen(e.getNr, u"W16"_s);
    EXPECT_TRUE(e.Speichern());
    EXPECT_EQ(gespeichert(u"wart"_s, u"bez"_s, u"W16"_s).toString(), u"Reifen wechseln"_s);
    // Still the one message from the refused save; storing W16 added none.
    EXPECT_EQ(boxen().size(), 1);
}

TEST_P(NeuerSchluessel, TwoProcessesSavingTheSameNumberAtOnceStoreItOnce)
{
    const QProcessEnvironment e = vz::test::datenbankFuerKinder(u"VAZIDO_SCHLUESSEL"_s, engine(), folder().folder());
    QStringList ausgaben = vz::test::gleichzeitigLaufen(u"VAZIDO_SCHLUESSEL"_s, 2, u"UebersichtListe.*"_s, e);
    ASSERT_EQ(ausgaben.size(), 2);
    // Either child may win. If ausgaben[0] starts with REFUSED, gespeichert is 1 and abgelehnt 0,
    // and the refusal must name "Prozess 2", since process numbers start at 1. In this test the
    // local name hides the fixture's gespeichert().
    const int gespeichert = ausgaben[0].startsWith(u"OK"_s) ? 0 : 1;
    const int abgelehnt = 1 - gespeichert;
    EXPECT_EQ(ausgaben[gespeichert], u"OK\nPENDING 0\n"_s);
    EXPECT_EQ(ausgaben[abgelehnt], u"REFUSED 1539 Diese Nummer ist bereits vergeben an:|Prozess %1 Nord\nPENDING 1\n"_s
                                        .arg(gespeichert + 1))
        << "refused after its rollback, the new row still pending";
    EXPECT_EQ(storedCount(u"kund"_s, u"kund_nr = '1000'"_s), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, NeuerSchluessel, testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
