// The e-mail dialog glmailto over a caller's open tables on both engines: the
// invoice mails with their PDFs reach the loopback SMTP server, the mailing
// is recorded only for invoices that went out, the temporary PDFs go with
// the form, and the purchase-order and single-mail lists.

#include "forms/shell/glmailto.h"

#include "forms/shell/rechnungpdf.h"
#include "forms/stamm/stammauswahl.h"
#include "klassen/glauswahl/frmauswahl.h"
#include "klassen/glbasis/aktiveform.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "platform/ui/transienttext.h"
#include "platform/uiwidgets/olelistbox.h"
#include "tests/programs/gldatentest.h"
#include "tests/support/smtptestserver.h"
#include "tests/support/tempdir.h"
#include "tests/support/tools.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QTableWidgetItem>
#include <QTest>

#include <gtest/gtest.h>

using namespace vz;
using vz::test::SmtpEmpfangen;
using vz::test::SmtpTestServer;

namespace {

// Joins the dictionary files of the eight tables these tests use into one text. The static string
// is built on the first call and not changed afterwards, so the pointer handed out stays valid and
// the files are read only once.
const char *tabellen()
{
    static const std::string text = [] {
        std::string out;
        for (const char *name : {"glprog", "abam", "kund", "rechanla", "rechkonr", "rechposi", "teba", "tebagrup"}) {
            QFile f(vz::test::sourceRoot() + QStringLiteral("/programs/dictionary/tables/%1.tbl").arg(QLatin1String(name)));
            // An ASSERT cannot be used in a lambda that returns a value. The failure is recorded
            // and the loop goes on to the next table.
            if (!f.open(QIODevice::ReadOnly))
                ADD_FAILURE() << "dictionary file missing: " << name;
            out += f.readAll().toStdString();
            out += '\n';
        }
        return out;
    }();
    return text.c_str();
}

// An office has two addresses: email for the contact and emailRg for invoices. Which of them a
// mail uses depends on the address settings, so the tests vary which ones are filled.
db::RowValues amt(const char *nr, const char *bez, const char *ansprech, const char *email, const char *emailRg)
{
    return {{QStringLiteral("abam_nr"), QString::fromUtf8(nr)}, {QStringLiteral("bez"), QString::fromUtf8(bez)},
            {QStringLiteral("ansprech"), QString::fromUtf8(ansprech)},
            {QStringLiteral("email"), QString::fromUtf8(email)}, {QStringLiteral("email_rg"), QString::fromUtf8(emailRg)}};
}

// A row of the invoice register. The columns for the mailing are left out, so an invoice starts
// without a recorded mailing and a valid maildat later can only come from the dialog.
db::RowValues registerZeile(const char *rgnr, int belegt)
{
    return {{QStringLiteral("rgnr"), QString::fromUtf8(rgnr)}, {QStringLiteral("belegt"), belegt}};
}

// One position, number 1, is enough for an invoice to be printed as a PDF; an invoice without
// positions is refused by rechnungPdfAblegen. The order number follows from the invoice, as in
// A-4711.
db::RowValues position(const char *rgnr, const QDate &datum, const char *empfaenger, double betrag)
{
    return {{QStringLiteral("rgnr"), QString::fromUtf8(rgnr)}, {QStringLiteral("rgdatum"), datum},
            {QStringLiteral("abam_bez"), QString::fromUtf8(empfaenger)}, {QStringLiteral("posi_nr"), 1},
            {QStringLiteral("auft_nr"), QStringLiteral("A-") + QString::fromUtf8(rgnr)},
            {QStringLiteral("aart_bez"), QStringLiteral("Winterdienst")}, {QStringLiteral("betrag"), betrag}};
}

// The group decides whether a module is offered: the selection for purchase orders lists STD_BEST
// only.
db::RowValues baustein(const char *nr, const char *gruppe, const char *bez, const char *text)
{
    return {{QStringLiteral("teba_nr"), QString::fromUtf8(nr)}, {QStringLiteral("tebagrup_nr"), QString::fromUtf8(gruppe)},
            {QStringLiteral("bez"), QString::fromUtf8(bez)}, {QStringLiteral("langtext"), QString::fromUtf8(text)}};
}

// The invoices of the tests: number, date, recipient.
struct Rechnung {
    const char *nr;
    QDate datum;
    const char *empfaenger;
};
// The date belongs to the key of an invoice here: it goes into the line of the cursor, the name of
// the PDF and the call that files it. Changing one means changing the file names expected in the
// tests.
const Rechnung kRechnungen[] = {{"4711", QDate(2024, 3, 15), "Tiefbauamt"},
                                {"4712", QDate(2024, 3, 16), "Tiefbauamt"},
                                {"4713", QDate(2024, 3, 20), "Müller Bau"},
                                {"4714", QDate(2024, 3, 21), "Tiefbauamt"}};

// Builds the line by which the caller names an invoice, the number and the date without
// separators: 4711 becomes 4711-20240315. The dialog's temporary PDF bears the same name. A number
// not in the table gets 20240101 as its date.
QString zeile(const char *nr)
{
    for (const Rechnung &r : kRechnungen)
        if (qstrcmp(r.nr, nr) == 0)
            return QString::fromUtf8(nr) + u'-' + r.datum.toString(QStringLiteral("yyyyMMdd"));
    return QString::fromUtf8(nr) + QStringLiteral("-20240101");
}

// Characters typed on `w`, one key each (QTest types ASCII only).
void tippen(QWidget *w, const QString &text)
{
    for (const QChar c : text) {
        // Qt's key codes for Latin letters equal the Unicode value of the capital letter, so ä is
        // sent as the key 0xC4. The character that arrives in the field is the text of the event,
        // not the key.
        const int taste = c.toUpper().unicode();
        const Qt::KeyboardModifiers mod = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        QKeyEvent druck(QEvent::KeyPress, taste, mod, QString(c));
        QApplication::sendEvent(w, &druck);
        QKeyEvent los(QEvent::KeyRelease, taste, mod, QString(c));
        QApplication::sendEvent(w, &los);
    }
}

// Sets up what a calling program would hand to the dialog: a session with open tables, settings,
// and a cursor that names the recipients. The usual order in a test is to start the SMTP server,
// enter it with smtp(), file the PDFs, fill the cursor and then call starten, whose step drives
// the form. What was mailed and recorded is checked after the form is gone.
class Mailversand : public vz::test::GlDatenTest {
protected:
    const char *dictionary() const override { return tabellen(); }
    QList<db::SeedRows> seeds() const override
    {
        QList<db::SeedRows> out;
        // The offices cover the three cases of addresses: 10 has both, 20 has none, and 30 has
        // only the contact address.
        out.append({QStringLiteral("abam"),
                    {amt("10", "Tiefbauamt", "Frau Weiß", "tiefbau@stadt.example", "rechnung.tiefbau@stadt.example"),
                     amt("20", "Gartenamt", "Herr Groß", "", ""),
                     amt("30", "Schulamt", "Frau Jung", "schule@stadt.example", "")}});
        // The customer has a two-part name, which the dialog joins to one with a comma, and two
        // addresses like office 10.
        out.append({QStringLiteral("kund"),
                    {{{QStringLiteral("kund_nr"), QStringLiteral("K1")}, {QStringLiteral("name1"), QStringLiteral("Müller Bau")},
                      {QStringLiteral("name2"), QStringLiteral("GmbH")}, {QStringLiteral("ansprech1"), QStringLiteral("Herr Müller")},
                      {QStringLiteral("email"), QStringLiteral("info@mueller.example")},
                      {QStringLiteral("email_rg"), QStringLiteral("buchhaltung@mueller.example")}}}});
        QList<db::RowValues> register_, positionen;
        for (const Rechnung &r : kRechnungen) {
            register_.append(registerZeile(r.nr, 1));
            // The last digit of the number makes the amounts differ: 4711 gets 101, 4712 gets 102.
            positionen.append(position(r.nr, r.datum, r.empfaenger, 100.0 + QString::fromUtf8(r.nr).toInt() % 10));
        }
        // In the register but not in use and without a position. vermerkte asks for it too, so a
        // mailing recorded on the wrong row would be noticed.
        register_.append(registerZeile("4799", 0));
        out.append({QStringLiteral("rechkonr"), register_});
        out.append({QStringLiteral("rechposi"), positionen});
        // By name, B2 (Gruss) sorts before B1 (Liefertermin), so a test can tell the order of the
        // list from the order of the numbers. X1 is in another group and must not be offered.
        out.append({QStringLiteral("teba"),
                    {baustein("B1", "STD_BEST", "Liefertermin", "Bitte liefern Sie bis Freitag."),
                     baustein("B2", "STD_BEST", "Gruss", "Mit freundlichen Grüßen"),
                     baustein("X1", "ANGEBOT", "Angebot", "Unser Angebot")}});
        return out;
    }

    void SetUp() override
    {
        GlDatenTest::SetUp();
        // The base may have skipped or failed, for instance without a database. That ends only its
        // own SetUp, and the session used below would not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The user number that the dialog stores with a recorded mailing; vermerk reads it back as
        // mailusernr.
        env.set(QStringLiteral("user_nr"), QStringLiteral("U1"));
        env.set(QStringLiteral("kennwort"), QStringLiteral("MUELLER"));
        env.set(QStringLiteral("keinpasswort"), QStringLiteral("0"));
        env.set(QStringLiteral("rechteprog"), QString(254, QLatin1Char('2')));
        env.set(QStringLiteral("resize"), QStringLiteral("0"));
        // Empty means no purchase orders. The test for those sets the key to BEST before it starts
        // the dialog.
        env.set(QStringLiteral("toawkey"), QString());
        env.set(QStringLiteral("listenpfad"), vz::test::sourceRoot() + QStringLiteral("/listen/"));
        // The dialog puts its folder for the invoice PDFs here, which lets tempReste find whatever
        // was not removed.
        env.set(QStringLiteral("tvtemppfad"), temp.path() + u'/');
        env.set(QStringLiteral("aktujahr"), QDate(2024, 12, 31));
        env.set(QStringLiteral("email"), QStringLiteral("11"));
        frmbasisform::setMaskenPause(0);
        runner.install();
        transient.install();
        stammAuswahlAnmelden();

        db::Session &s = current();
        programm = sessionPtr(s);
        // The dialog works on the tables its caller has open. Each gets its first index as order,
        // such as kund_1, which the test of a single mail uses to seek the customer by number.
        for (const char *t : {"abam", "kund", "rechanla", "rechkonr"}) {
            db::CursorOptions o;
            o.order = QString::fromLatin1(t) + QStringLiteral("_1");
            use(s, QString::fromLatin1(t), o);
        }
    }
    void TearDown() override
    {
        kl::setAktiveForm(nullptr);
        // The fixture's share in the session has to go before the base takes down what lies under
        // it.
        programm.reset();
        GlDatenTest::TearDown();
    }

    // The invoice PDFs as the invoice print files them in rechanla.
    void pdfsAblegen(std::initializer_list<const char *> nummern)
    {
        for (const char *nr : nummern) {
            // The date is looked up because the PDF is filed under number and date. A number that
            // is not in kRechnungen files nothing and raises no failure here.
            for (const Rechnung &r : kRechnungen) {
                if (qstrcmp(r.nr, nr) == 0) {
                    ASSERT_TRUE(rechnungPdfAblegen(*programm, QString::fromUtf8(nr), r.datum))
                        << boxes().join(u'\n').toStdString();
                }
            }
        }
        // Removes what the filing may have left in the boxes, so that a test sees only the
        // messages of the dialog.
        interaction().clear();
    }

    // The caller's cursor curEmailHilfe: recipient, kind, invoice lines.
    void emailHilfe(const QList<std::tuple<const char *, const char *, QStringList>> &zeilen)
    {
        // The cursor belongs to the session the dialog is given, which is how the dialog finds it.
        // Without it the dialog lists every office instead of the invoice recipients. To fill it a
        // second time it has to be closed first.
        auto c = programm->createCursor(QStringLiteral("curEmailHilfe"),
                                        QStringLiteral("auge_nr C (10),RgArt C (1),anhang M"));
        ASSERT_TRUE(c.ok()) << c.error().text.toStdString();
        // The kind tells where the recipient is looked up: E goes with the number of an office, X
        // with that of a customer. Each invoice line ends with CR LF, the last one included, so
        // two invoices give two ended lines in one memo.
        for (const auto &[auge, art, anhang] : zeilen)
            VZ_ASSERT_OK((*c)->append({{QStringLiteral("auge_nr"), QString::fromUtf8(auge)},
                                       {QStringLiteral("rgart"), QString::fromUtf8(art)},
                                       {QStringLiteral("anhang"), anhang.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")}}));
    }

    // The server must be running before this is called, since its port is known only then.
    void smtp(const SmtpTestServer &server)
    {
        env.set(QStringLiteral("smtp_serveraddress"), QStringLiteral("127.0.0.1"));
        env.set(QStringLiteral("smtp_serverport"), QString::number(server.port()));
        env.set(QStringLiteral("smtp_sendmail"), QStringLiteral("bauhof@stadt.example"));
        env.set(QStringLiteral("smtp_sendname"), QStringLiteral("Bauhof"));
    }

    // Runs the dialog without arguments; `schritt` drives it (the form is left
    // with Escape when the step leaves it open).
    void starten(std::function<void(glmailto &)> schritt)
    {
        // The step is copied into the runner, but what it captures by reference stays with the
        // test. That is sound because glmailtoStarten runs the step before it returns. Another
        // form under this name would make the cast throw.
        runner.onForm(QStringLiteral("glmailto"), [schritt](ui::Form &f) { schritt(dynamic_cast<glmailto &>(f)); });
        glmailtoStarten(programm);
    }

    // Sending first asks whether the mails shall go out, so a test has to queue the answer before
    // it calls this.
    static void senden(glmailto &f) { QTest::mouseClick(f.butWeiterAbbrechen->Command1, Qt::LeftButton); }

    // The mailing recorded for an invoice: date and user, as stored.
    std::pair<QDate, QString> vermerk(const char *rgnr)
    {
        // Reads the row from the database and not from the dialog's cursor, so it proves that the
        // mailing was written. The user is trimmed so that blanks filling up the column do not
        // matter.
        auto r = programm->query(db::Query(
            QStringLiteral("SELECT \"maildat\", \"mailusernr\" FROM {rechkonr} WHERE \"rgnr\" = ?"), {QString::fromUtf8(rgnr)}));
        if (!r || r->rows.isEmpty()) {
            ADD_FAILURE() << "invoice " << rgnr << " not in the register";
            return {};
        }
        return {r->rows.front().at(0).toDate(), r->rows.front().at(1).toString().trimmed()};
    }
    // A valid date is what counts as recorded. The result follows the order of the numbers in this
    // list, not the order of mailing, so the expected lists can be written in rising order.
    QStringList vermerkte()
    {
        QStringList out;
        for (const char *nr : {"4711", "4712", "4713", "4714", "4799"})
            if (vermerk(nr).first.isValid())
                out << QString::fromUtf8(nr);
        return out;
    }

    // The text of a PDF attachment.
    QString pdfText(const QByteArray &pdf)
    {
        // The attachment is written into the same folder the dialog uses for its own. A test that
        // expects no files there must not call this before that check.
        const QString datei = temp.write(QStringLiteral("anhang.pdf"), pdf);
        const test::ToolRun r = test::runTool(QStringLiteral("pdftotext"), {datei, QStringLiteral("-")}, temp.path());
        // Without the tool the output would be empty and the checks on the text would fail with no
        // hint at the cause.
        EXPECT_TRUE(r.found) << "pdftotext is needed";
        return QString::fromUtf8(r.output);
    }
    // Keeps the order in which the files hang on the mail, which the tests compare as well.
    static QStringList namen(const SmtpEmpfangen &m)
    {
        QStringList out;
        for (const auto &a : m.anhaenge)
            out << a.dateiname;
        return out;
    }
    // What is left of the dialog's temporary folders in the temporary path.
    QStringList tempReste() const
    {
        // Looks for folders by the start of their name, so it also finds one that a test did not
        // learn about through tempOrdner.
        return QDir(temp.path()).entryList({QStringLiteral("vazido-rechnungen-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    }

    vz::test::TempDir temp;
    ui::ScriptedFormRunner runner;
    ui::RecordingTransientText transient;
    std::shared_ptr<db::Session> programm;
};

} // namespace

TEST_P(Mailversand, InvoicePdfsFromTheInvoiceTableAreMailedAndTheMailingIsRecorded)
{
    SmtpTestServer server;
    VAZIDO_START_SMTP(server, SmtpTestServer::Optionen{});
    smtp(server);
    // With 3 a customer gets the mail at the contact address and a copy at the invoice address.
    // Only the setting for customers is changed, which is why the office below gets no copy.
    env.set(QStringLiteral("rgmailexternan"), QStringLiteral("3"));
    pdfsAblegen({"4711", "4712", "4713"});
    // Two rows for three invoices: the office gets one mail with two PDFs, the customer one mail
    // with a single PDF.
    emailHilfe({{"10", "E", {zeile("4711"), zeile("4712")}}, {"K1", "X", {zeile("4713")}}});

    // Kept outside the step, as the folder is checked again when the form no longer exists to be
    // asked.
    QString tempOrdner;
    starten([&](glmailto &f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("E-Mail Versand"));
        EXPECT_EQ(f.butWeiterAbbrechen->Command1->Caption(), QStringLiteral("\\<Versenden"));
        EXPECT_TRUE(f.cmdTextbausteinBetreff->isHidden()) << "text modules only for purchase orders";
        QStringList kopf;
        for (int c = 0; c < f.grdMail->columnCount(); ++c)
            kopf << f.grdMail->horizontalHeaderItem(c)->text();
        EXPECT_EQ(kopf, (QStringList{" Amt ", " Ansprechpartner ", " An ", " CC "}));
        ASSERT_EQ(f.curMail.size(), 2);
        EXPECT_EQ(f.grdMail->item(0, 0)->text(), QStringLiteral("Tiefbauamt"));
        EXPECT_EQ(f.grdMail->item(1, 0)->text(), QStringLiteral("Müller Bau, GmbH"));
        EXPECT_EQ(f.grdMail->item(1, 1)->text(), QStringLiteral("Herr Müller"));
        // Only the addresses can be corrected in the grid; the name comes from the tables and is
        // locked.
        EXPECT_FALSE(f.grdMail->item(0, 0)->flags() & Qt::ItemIsEditable);
        EXPECT_TRUE(f.grdMail->item(0, 2)->flags() & Qt::ItemIsEditable);
        tempOrdner = f.tempOrdner();
        EXPECT_FALSE(tempOrdner.isEmpty());
        EXPECT_TRUE(tempOrdner.startsWith(temp.path())) << "in the temporary path of the settings";
        // The attachments are one text with commas between the paths. Each further line is put in
        // front, so 4711 followed by 4712 gives 4712 first.
        const QStringList anlagen = f.curMail.at(0).anlage.split(u',');
        ASSERT_EQ(anlagen.size(), 2);
        EXPECT_EQ(QFileInfo(anlagen.at(0)).fileName(), QStringLiteral("4712-20240316.pdf")) << "the later line first";
        EXPECT_EQ(QFileInfo(anlagen.at(1)).fileName(), QStringLiteral("4711-20240315.pdf"));
        for (const QString &a : anlagen)
            EXPECT_TRUE(QFileInfo(a).isFile() && QFileInfo(a).absolutePath() == QDir(tempOrdner).absolutePath());
        EXPECT_EQ(f.getBetreff->text(), QStringLiteral("KORVA Vazido Rechnungen"));
        EXPECT_EQ(f.getText->wert().toString(), QStringLiteral("Versand der Rechnungen aus KORVA Vazido"));
        interaction().answer(ui::Answer::Yes);
        senden(f);
        EXPECT_TRUE(f.isClosed());
    });

    EXPECT_EQ(boxes(), QStringList{QStringLiteral("Sollen die Emails versendet werden?")});
    const QList<SmtpEmpfangen> mails = server.empfangen();
    ASSERT_EQ(mails.size(), 2);
    EXPECT_EQ(mails[0].umschlagAn, QStringList{QStringLiteral("tiefbau@stadt.example")}) << "setting 1: contact address only";
    EXPECT_EQ(mails[0].betreff, QStringLiteral("KORVA Vazido Rechnungen"));
    EXPECT_EQ(namen(mails[0]), (QStringList{"4712-20240316.pdf", "4711-20240315.pdf"}));
    // The names alone could be right with the contents swapped, so the text in each PDF is
    // compared with the number in its name.
    EXPECT_TRUE(pdfText(mails[0].anhaenge[0].daten).contains(QStringLiteral("Rechnungsnummer: 4712")));
    EXPECT_TRUE(pdfText(mails[0].anhaenge[1].daten).contains(QStringLiteral("Rechnungsnummer: 4711")));
    // The envelope names everybody who gets the mail, so the address of the copy appears here as
    // well as in the CC line.
    EXPECT_EQ(mails[1].umschlagAn,
              (QStringList{QStringLiteral("info@mueller.example"), QStringLiteral("buchhaltung@mueller.example")}));
    EXPECT_EQ(mails[1].cc, QStringLiteral("buchhaltung@mueller.example")) << "setting 3: a copy to the invoice address";
    ASSERT_EQ(namen(mails[1]), QStringList{QStringLiteral("4713-20240320.pdf")});
    EXPECT_TRUE(pdfText(mails[1].anhaenge[0].daten).contains(QStringLiteral("Rechnungsnummer: 4713")));

    // The invoices 4714 and 4799 were in no mail and stay without a date.
    EXPECT_EQ(vermerkte(), (QStringList{"4711", "4712", "4713"}));
    EXPECT_EQ(vermerk("4712"), std::make_pair(Clock::today(), QStringLiteral("U1")));
    EXPECT_FALSE(QFileInfo::exists(tempOrdner)) << "the PDFs go with the form";
    EXPECT_TRUE(tempReste().isEmpty());
    // Only the texts put up are collected, not the clearing ones. There is one for each mail, with
    // the main address and without the copy.
    QStringList gezeigt;
    for (const auto &e : transient.entries())
        if (e.kind == ui::RecordingTransientText::Kind::Show)
            gezeigt << e.text;
    EXPECT_EQ(gezeigt, (QStringList{"tiefbau@stadt.example", "info@mueller.example"}));
    EXPECT_TRUE(transient.current().isEmpty()) << "the wait window is cleared";
}

// An invoice counts as mailed only if its PDF really left with a mail. The three rows fail in
// different ways, and what could not be recorded is reported in one message after the sending.
TEST_P(Mailversand, InvoicesWithoutAddressOrPdfAreReportedAndNotRecorded)
{
    SmtpTestServer server;
    VAZIDO_START_SMTP(server, SmtpTestServer::Optionen{});
    smtp(server);
    pdfsAblegen({"4711", "4712", "4713"});
    // 20 has no address, 99 is no office, 4714 has no stored PDF, and a line
    // that names no invoice number must not reach a path.
    emailHilfe({{"20", "E", {zeile("4711")}},
                {"99", "E", {zeile("4712")}},
                {"10", "E", {zeile("4713"), zeile("4714"), QStringLiteral("../4711-20240315")}}});

    QString tempOrdner;
    starten([&](glmailto &f) {
        ASSERT_EQ(f.curMail.size(), 3);
        EXPECT_EQ(f.curMail[0].key_bez, QStringLiteral("Gartenamt"));
        EXPECT_EQ(f.curMail[0].email, QString());
        // A recipient number that is not found still gets a row with a placeholder, so its
        // invoices are not lost from sight and an address can be typed in.
        EXPECT_EQ(f.curMail[1].key, QStringLiteral("-----"));
        EXPECT_EQ(f.curMail[1].key_bez, QStringLiteral("Fehlt !!!"));
        // The joined text is empty only if all three fields are. This would show data carried over
        // from another recipient.
        EXPECT_EQ(f.curMail[1].email + f.curMail[1].email_cc + f.curMail[1].ansprech, QString());
        EXPECT_EQ(QFileInfo(f.curMail[1].anlage).fileName(), QStringLiteral("4712-20240316.pdf"))
            << "the missing office's row has its own invoices";
        EXPECT_EQ(QFileInfo(f.curMail[2].anlage).fileName(), QStringLiteral("4713-20240320.pdf"))
            << "the invoice without PDF is left out without a word";
        EXPECT_TRUE(boxes().isEmpty());
        tempOrdner = f.tempOrdner();
        interaction().answer(ui::Answer::Yes);
        senden(f);
    });

    const QList<SmtpEmpfangen> mails = server.empfangen();
    ASSERT_EQ(mails.size(), 1) << "rows without address are sent nowhere";
    EXPECT_EQ(mails[0].umschlagAn, QStringList{QStringLiteral("tiefbau@stadt.example")});
    // The mail to office 10 went out, yet 4714 is not recorded, because it had no PDF to send
    // along. 4713 in the same mail is.
    EXPECT_EQ(vermerkte(), QStringList{QStringLiteral("4713")});
    // The first box is the question before sending, the second the report. The size is asserted
    // because the report is then read by its index.
    ASSERT_EQ(boxes().size(), 2);
    EXPECT_EQ(boxes().at(1), QStringLiteral("Diese Rechnungen sind nicht als per E-Mail versendet vermerkt:\r"
                                            "Rechnung 4711 an Gartenamt: keine E-Mail-Adresse\r"
                                            "Rechnung 4712 an Fehlt !!!: keine E-Mail-Adresse\r"
                                            "Rechnung 4714 an Tiefbauamt: ohne Rechnungs-PDF versendet\r"
                                            "Rechnung ../4711-20240315 an Tiefbauamt: ohne Rechnungs-PDF versendet"));
    EXPECT_FALSE(QFileInfo::exists(tempOrdner));
    EXPECT_TRUE(tempReste().isEmpty());
    // Looks for plain files beside the folder. The line with ../ would have put one there if it
    // had been used as a path.
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files), QStringList{}) << "nothing written beside the folder";
}

TEST_P(Mailversand, AFailedMailIsNotRecordedAndATypedAddressIsUsed)
{
    SmtpTestServer server;
    SmtpTestServer::Optionen optionen;
    // The server turns down this one recipient, the contact address of office 30, which is in the
    // first row. The rows after it show whether the run goes on.
    optionen.abgelehnt = {QStringLiteral("schule@stadt.example")};
    VAZIDO_START_SMTP(server, optionen);
    smtp(server);
    pdfsAblegen({"4711", "4712", "4713"});
    emailHilfe({{"30", "E", {zeile("4711")}}, {"99", "E", {zeile("4712")}}, {"10", "E", {zeile("4713")}}});

    QString tempOrdner;
    starten([&](glmailto &f) {
        tempOrdner = f.tempOrdner();
        // Row 1 is the office that was not found. The address is entered in the column An after
        // the form has been filled, so the mail can only get it from the grid.
        f.grdMail->item(1, 2)->setText(QStringLiteral("neu@amt.example")); // the user types the missing address
        interaction().answer(ui::Answer::Yes);
        senden(f);
    });

    const QList<SmtpEmpfangen> mails = server.empfangen();
    ASSERT_EQ(mails.size(), 2);
    EXPECT_EQ(mails[0].umschlagAn, QStringList{QStringLiteral("neu@amt.example")});
    EXPECT_EQ(namen(mails[0]), QStringList{QStringLiteral("4712-20240316.pdf")});
    EXPECT_EQ(mails[1].umschlagAn, QStringList{QStringLiteral("tiefbau@stadt.example")}) << "the next row goes on";
    // 4712 is recorded although its office is unknown: what counts is that the mail went out, not
    // where the address came from.
    EXPECT_EQ(vermerkte(), (QStringList{"4712", "4713"}));
    const QStringList b = boxes();
    // The question, the refusal by the server and the report, in this order. The report names only
    // the refused invoice, as the other two were delivered.
    ASSERT_EQ(b.size(), 3) << b.join(u'\n').toStdString();
    EXPECT_TRUE(b.at(1).contains(QStringLiteral("schule@stadt.example"))) << "glMailTo reports the refusal: "
                                                                          << b.at(1).toStdString();
    EXPECT_EQ(b.at(2), QStringLiteral("Diese Rechnungen sind nicht als per E-Mail versendet vermerkt:\r"
                                      "Rechnung 4711 an Schulamt: der Versand ist fehlgeschlagen"));
    EXPECT_FALSE(QFileInfo::exists(tempOrdner));
}

TEST_P(Mailversand, NoAnswerOrAbbrechenSendsNothingAndRecordsNothing)
{
    env.set(QStringLiteral("smtp_serveraddress"), QStringLiteral("127.0.0.1"));
    env.set(QStringLiteral("smtp_serverport"), QStringLiteral("1")); // a mail would fail loudly
    pdfsAblegen({"4711"});
    // Two ways out without sending: the first pass answers the question with No, the second does
    // not get as far as the question.
    for (const bool nein : {true, false}) {
        SCOPED_TRACE(nein ? "Nein" : "Abbrechen");
        interaction().clear();
        // The cursor of the first pass is still open, and emailHilfe is about to create one of the
        // same name.
        programm->close(QStringLiteral("curEmailHilfe"));
        emailHilfe({{"10", "E", {zeile("4711")}}});
        QString tempOrdner;
        starten([&](glmailto &f) {
            tempOrdner = f.tempOrdner();
            EXPECT_TRUE(QFileInfo(tempOrdner).isDir());
            if (nein) {
                interaction().answer(ui::Answer::No);
                senden(f);
            } else {
                QTest::mouseClick(f.butWeiterAbbrechen->Command2, Qt::LeftButton);
            }
            EXPECT_TRUE(f.isClosed());
        });
        // Abbrechen closes the form without asking anything, so no box may appear in that pass.
        EXPECT_EQ(boxes(), nein ? QStringList{QStringLiteral("Sollen die Emails versendet werden?")} : QStringList{});
        EXPECT_TRUE(vermerkte().isEmpty());
        EXPECT_FALSE(QFileInfo::exists(tempOrdner));
        ASSERT_FALSE(runner.runs().isEmpty());
        // The form must have closed by itself. Had the step left it open, the runner would have
        // closed it with Escape and the folder would be gone all the same.
        EXPECT_FALSE(runner.runs().last().leftOpen);
    }
}

TEST_P(Mailversand, WithThePdfFolderTheFilesOfTheInvoicesAreAttached)
{
    // With these two settings the invoices are filed as files under the export folder, in one
    // subfolder for the year, and the dialog attaches them from there.
    env.set(QStringLiteral("rgpdfablage"), QStringLiteral("1"));
    env.set(QStringLiteral("exportrgpfad"), temp.path() + QStringLiteral("/Rechnungen"));
    pdfsAblegen({"4711"});
    const QString ordner = temp.path() + QStringLiteral("/Rechnungen/RG-2024/");
    ASSERT_TRUE(QFileInfo(ordner + QStringLiteral("4711-RG.PDF")).isFile());
    // A second file may lie beside the invoice. 4711 now has both files, 4712 has only this one
    // and 4714 has neither, which gives every combination but the invoice file alone.
    temp.write(QStringLiteral("Rechnungen/RG-2024/4711-RG-Anlage.PDF"), "%PDF-1.4 Anlage");
    temp.write(QStringLiteral("Rechnungen/RG-2024/4712-RG-Anlage.PDF"), "%PDF-1.4 Anlage");
    emailHilfe({{"10", "E", {zeile("4711"), zeile("4712"), zeile("4714")}}, {"30", "E", {zeile("4712")}}});
    // an invoice without positions is not filed
    EXPECT_FALSE(rechnungPdfAblegen(*programm, QStringLiteral("4798"), QDate(2024, 3, 1)));
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("Zur Rechnung 4798 gibt es keine Rechnungspositionen.")});
    EXPECT_FALSE(QFileInfo::exists(ordner + QStringLiteral("4798-RG.PDF")));
    interaction().clear();

    starten([&](glmailto &f) {
        ASSERT_EQ(f.curMail.size(), 2);
        // Here the files follow the order of the lines, and the invoice comes before its second
        // file. 4714 adds nothing to the text, not even a comma.
        EXPECT_EQ(f.curMail[0].anlage, ordner + QStringLiteral("4711-RG.PDF,") + ordner
                                           + QStringLiteral("4711-RG-Anlage.PDF,") + ordner
                                           + QStringLiteral("4712-RG-Anlage.PDF"));
        EXPECT_EQ(f.curMail[1].anlage, ordner + QStringLiteral("4712-RG-Anlage.PDF")) << "only the file there is";
        // The files are attached from where they lie, so there is no temporary folder to remove
        // and the filed invoices stay when the form closes.
        EXPECT_EQ(f.tempOrdner(), QString()) << "nothing copied";
        f.escape();
    });
    EXPECT_TRUE(vermerkte().isEmpty());
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(u'\n').toStdString();
}

TEST_P(Mailversand, TheAddressSettingsChooseRecipientAndCopy)
{
    // The settings for office and customer, and the address and copy expected for each. extern_
    // has its underscore because extern is a word of the language.
    struct Fall {
        const char *intern;
        const char *extern_;
        const char *amtAn, *amtCc, *kundeAn, *kundeCc;
    };
    // With 1 only the contact address is used, with 2 only the invoice address, with 3 the contact
    // address and a copy to the other. For the customer, 0 gives the same as 3 in the last case.
    const Fall faelle[] = {
        {"1", "1", "tiefbau@stadt.example", "", "info@mueller.example", ""},
        {"2", "2", "rechnung.tiefbau@stadt.example", "", "buchhaltung@mueller.example", ""},
        {"3", "0", "tiefbau@stadt.example", "rechnung.tiefbau@stadt.example", "info@mueller.example",
         "buchhaltung@mueller.example"},
    };
    // Filled once for all three passes; each start of the dialog reads the same cursor again and
    // works out the addresses by the settings then in force.
    emailHilfe({{"10", "E", {zeile("4711")}}, {"K1", "X", {zeile("4713")}}, {"30", "E", {zeile("4712")}}});
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.intern);
        env.set(QStringLiteral("rgmailinternan"), QString::fromUtf8(fall.intern));
        env.set(QStringLiteral("rgmailexternan"), QString::fromUtf8(fall.extern_));
        starten([&](glmailto &f) {
            ASSERT_EQ(f.curMail.size(), 3);
            EXPECT_EQ(f.curMail[0].email, QString::fromUtf8(fall.amtAn));
            EXPECT_EQ(f.curMail[0].email_cc, QString::fromUtf8(fall.amtCc));
            EXPECT_EQ(f.grdMail->item(0, 3)->text(), QString::fromUtf8(fall.amtCc));
            EXPECT_EQ(f.curMail[1].email, QString::fromUtf8(fall.kundeAn));
            EXPECT_EQ(f.curMail[1].email_cc, QString::fromUtf8(fall.kundeCc));
            // Setting 2 does not fall back on the contact address, so office 30 is left without
            // one and would get no mail.
            EXPECT_EQ(f.curMail[2].email, QString::fromUtf8(qstrcmp(fall.intern, "2") == 0 ? "" : "schule@stadt.example"))
                << "an office without invoice address has none by setting 2";
            f.escape();
        });
    }
}

TEST_P(Mailversand, TheSubjectAndTextShownGoWithEveryMail)
{
    SmtpTestServer server;
    VAZIDO_START_SMTP(server, SmtpTestServer::Optionen{});
    smtp(server);
    starten([&](glmailto &f) {
        // without curEmailHilfe: every office by name
        ASSERT_EQ(f.curMail.size(), 3);
        EXPECT_EQ(f.curMail[0].key_bez, QStringLiteral("Gartenamt"));
        EXPECT_EQ(f.curMail[1].key_bez, QStringLiteral("Schulamt"));
        EXPECT_EQ(f.curMail[2].key_bez, QStringLiteral("Tiefbauamt"));
        // Without an invoice run the subject and text are made from the number of the office,
        // which keeps its trailing blanks. That is why the field is compared trimmed further down.
        EXPECT_EQ(f.curMail[1].betreff, QStringLiteral("30         Abrechnung Vazido "));
        EXPECT_EQ(f.curMail[1].text, QStringLiteral("30         "));
        EXPECT_EQ(f.curMail[1].anlage, QString());
        EXPECT_EQ(f.aktuelleZeile(), 0);
        EXPECT_EQ(f.getBetreff->text().trimmed(), QStringLiteral("20         Abrechnung Vazido"));

        f.grdMail->setCurrentCell(2, 2);
        EXPECT_EQ(f.getBetreff->text().trimmed(), QStringLiteral("10         Abrechnung Vazido"))
            << "the fields follow the row";
        // The whole text is selected first, so the first key typed replaces the proposed subject
        // and does not add to it.
        f.getBetreff->setFocus();
        f.getBetreff->selectAll();
        tippen(f.getBetreff, QStringLiteral("Abrechnung März"));
        f.getText->setWert(QStringLiteral("Guten Tag,\r\nanbei die Abrechnung."));
        // Going to another row and back loads the fields anew from the row. The typed subject can
        // only reappear if it was stored on leaving.
        f.grdMail->setCurrentCell(0, 2);
        f.grdMail->setCurrentCell(2, 2);
        EXPECT_EQ(f.getBetreff->text(), QStringLiteral("Abrechnung März")) << "the row keeps what was typed";
        // Entered once more just before sending, so that the field holds this text whatever the
        // row changes have loaded into it.
        f.getText->setWert(QStringLiteral("Guten Tag,\r\nanbei die Abrechnung."));
        interaction().answer(ui::Answer::Yes);
        senden(f);
    });
    const QList<SmtpEmpfangen> mails = server.empfangen();
    ASSERT_EQ(mails.size(), 2) << "the Gartenamt has no address";
    for (const SmtpEmpfangen &m : mails) {
        // The mail to the Schulamt carries the typed subject too, although its own row was
        // proposed a different one: the fields as they stand at sending go to every recipient.
        EXPECT_EQ(m.betreff, QStringLiteral("Abrechnung März"));
        EXPECT_EQ(m.text.trimmed(), QStringLiteral("Guten Tag,\nanbei die Abrechnung."));
        EXPECT_TRUE(m.anhaenge.isEmpty());
    }
    EXPECT_EQ(mails[0].umschlagAn, QStringList{QStringLiteral("schule@stadt.example")});
    EXPECT_TRUE(vermerkte().isEmpty()) << "only an invoice run is recorded";
}

TEST_P(Mailversand, PurchaseOrdersComeWithTheirDocumentAndTextModules)
{
    // This key makes the dialog take its rows from the cursor curMailDoks and offer the text
    // modules.
    env.set(QStringLiteral("toawkey"), QStringLiteral("BEST"));
    env.set(QStringLiteral("archivpfad"), temp.path() + QStringLiteral("/archiv"));
    ASSERT_TRUE(QDir(temp.path()).mkpath(QStringLiteral("archiv")));
    const QString beleg = temp.write(QStringLiteral("archiv/best_0815.pdf"), "%PDF-1.4 Bestellung");
    auto doks = programm->createCursor(QStringLiteral("curMailDoks"),
                                       QStringLiteral("key C (10),key_bez C (100),ansprech C (50),email C (100),anlage C (100)"));
    ASSERT_TRUE(doks.ok()) << doks.error().text.toStdString();
    // ansprech is left out, so it stays empty. anlage is a bare file name that the dialog looks
    // for in the archive folder.
    auto dok = [&](const char *key, const char *bez, const char *email, const char *anlage) {
        VZ_EXPECT_OK((*doks)->append({{QStringLiteral("key"), QString::fromUtf8(key)},
                                      {QStringLiteral("key_bez"), QString::fromUtf8(bez)},
                                      {QStringLiteral("email"), QString::fromUtf8(email)},
                                      {QStringLiteral("anlage"), QString::fromUtf8(anlage)}}));
    };
    // The three cases of a document: L1 names a file that exists, L2 one that does not, and L3
    // none at all.
    dok("L1", "Baustoffe Nord", "nord@baustoffe.example", "best_0815.pdf");
    dok("L2", "Holz Süd", "sued@holz.example", "best_0816.pdf");
    dok("L3", "Farben West", "west@farben.example", "");

    // the selection of text modules: the modules chosen by number
    auto waehlen = [&](QStringList nummern) {
        // Each step serves one opening of the selection, so waehlen has to be called before every
        // use of a text module.
        runner.onForm(QStringLiteral("totebaaw"), [nummern](ui::Form &form) {
            auto &a = dynamic_cast<kl::Auswahlform &>(form);
            EXPECT_EQ(a.windowTitle(), QStringLiteral("Auswahl Textbausteine"));
            olelistbox *liste = a.auswahlListe();
            ASSERT_EQ(liste->ListCount(), 2) << "only the group STD_BEST";
            // Every row is set, to chosen or not chosen, so nothing selected beforehand can slip
            // into the result.
            for (int z = 0; z < liste->ListCount(); ++z)
                liste->setListSelect(z, nummern.contains(liste->CellText(z, 1).trimmed()));
            a.Weiter();
        });
    };
    starten([&](glmailto &f) {
        EXPECT_EQ(f.modus(), QStringLiteral("BS"));
        EXPECT_FALSE(f.cmdTextbausteinBetreff->isHidden());
        EXPECT_FALSE(f.cmdTextbausteinText->isHidden());
        ASSERT_EQ(f.curMail.size(), 3);
        EXPECT_EQ(f.curMail[0].anlage, QFileInfo(beleg).absoluteFilePath());
        EXPECT_EQ(f.curMail[1].anlage, QString());
        EXPECT_EQ(f.curMail[2].anlage, QString()) << "no file named, none attached";
        EXPECT_EQ(f.curMail[0].email_cc + f.curMail[0].betreff + f.curMail[0].text, QString());
        // Only L2 brings a message. An empty file name is no error, so L3 stays silent.
        EXPECT_EQ(boxes(), QStringList{QStringLiteral("Datei nicht vorhanden: ") + temp.path()
                                       + QStringLiteral("/archiv\\best_0816.pdf")});

        waehlen({"B1"});
        // Called directly the first time and through the button the second time; both ways must
        // add to the same field.
        f.TextbausteinBetreff();
        EXPECT_EQ(f.getBetreff->text(), QStringLiteral("Bitte liefern Sie bis Freitag."));
        waehlen({"B2"});
        QTest::mouseClick(f.cmdTextbausteinBetreff, Qt::LeftButton);
        // A further module is added after what is there, parted by a carriage return, and does not
        // replace it.
        EXPECT_EQ(f.getBetreff->text(), QStringLiteral("Bitte liefern Sie bis Freitag.\rMit freundlichen Grüßen"));
        waehlen({"B1", "B2"});
        QTest::mouseClick(f.cmdTextbausteinText, Qt::LeftButton);
        EXPECT_EQ(f.getText->wert().toString(), QStringLiteral("Mit freundlichen Grüßen\rBitte liefern Sie bis Freitag."))
            << "the modules in the order of the list (by name)";
        EXPECT_EQ(env.text(QStringLiteral("toawkey")), QString());
        // The subject has reached the current row as well, without the row being left first.
        EXPECT_EQ(f.curMail[0].betreff, f.getBetreff->text());
        f.escape();
    });
    // Every prepared step was used up, so the selection opened once for each of the three calls.
    EXPECT_EQ(runner.pendingSteps(), 0);
}

TEST_P(Mailversand, ASingleMailToACustomerOffersTenFurtherAddresses)
{
    SmtpTestServer server;
    VAZIDO_START_SMTP(server, SmtpTestServer::Optionen{});
    smtp(server);
    // The setting is changed from the 11 of SetUp to 0, and the call below passes 11 as its last
    // argument. That the mails still go out shows that the argument has precedence.
    env.set(QStringLiteral("email"), QStringLiteral("0")); // the call names the way
    const QString datei = temp.write(QStringLiteral("angebot.pdf"), "%PDF-1.4 Angebot");
    // Puts the caller's cursor on the customer the mail is for, as a calling program would have
    // it.
    ASSERT_TRUE(programm->cursor(QStringLiteral("kund"))->seek(QStringLiteral("K1")).value());

    // Registered by hand instead of through starten, because that helper calls the dialog without
    // arguments.
    runner.onForm(QStringLiteral("glmailto"), [&](ui::Form &form) {
        auto &f = dynamic_cast<glmailto &>(form);
        // One row for the customer and ten empty ones for addresses typed by the user, hence the
        // loop from 1 to 10.
        ASSERT_EQ(f.curMail.size(), 11);
        EXPECT_EQ(f.curMail[0].key_bez, QStringLiteral("Müller Bau, GmbH"));
        EXPECT_EQ(f.curMail[0].email, QStringLiteral("info@mueller.example"));
        EXPECT_EQ(f.curMail[0].email_cc, QString()) << "no copy for single mails";
        for (int i = 1; i < 11; ++i) {
            EXPECT_EQ(f.curMail[i].key_bez, QStringLiteral("weitere E-Mail Adresse"));
            EXPECT_EQ(f.curMail[i].email, QString());
        }
        for (const glMailZeile &z : f.curMail)
            EXPECT_EQ(z.anlage, datei);
        EXPECT_EQ(f.getBetreff->text(), QStringLiteral("Angebot Winterdienst"));
        // Only row 4 gets an address. The empty rows before and after it must be passed over
        // without ending the run.
        f.grdMail->item(4, 2)->setText(QStringLiteral("kopie@stadt.example"));
        interaction().answer(ui::Answer::Yes);
        senden(f);
    });
    glmailtoStarten(programm, QStringLiteral("EINZEL"), QStringLiteral("Angebot Winterdienst"),
                    QStringLiteral("Anbei unser Angebot."), datei, QStringLiteral("K"), QStringLiteral("K1"),
                    QStringLiteral("11"));

    const QList<SmtpEmpfangen> mails = server.empfangen();
    // The typed address gets a mail of its own with the same subject and file; it is not added to
    // the customer's mail as a second recipient.
    ASSERT_EQ(mails.size(), 2);
    EXPECT_EQ(mails[0].umschlagAn, QStringList{QStringLiteral("info@mueller.example")});
    EXPECT_EQ(mails[1].umschlagAn, QStringList{QStringLiteral("kopie@stadt.example")});
    for (const SmtpEmpfangen &m : mails) {
        EXPECT_EQ(m.betreff, QStringLiteral("Angebot Winterdienst"));
        EXPECT_EQ(namen(m), QStringList{QStringLiteral("angebot.pdf")});
    }
    // This file belongs to the caller. Closing the form may remove only the PDFs the dialog has
    // made itself.
    EXPECT_TRUE(QFileInfo::exists(datei)) << "the caller's attachment stays";
}

// These tests run on both engines, as the dialog reads and writes the invoice tables and the
// recorded mailing is read back with a query.
INSTANTIATE_TEST_SUITE_P(Engines, Mailversand, ::testing::Values(db::Engine::Sqlite, db::Engine::Postgres),
                         vz::test::engineName);
