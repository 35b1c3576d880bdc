/*
 * Offers the deletion of captured scan data up to a chosen day. Opening by name checks the mode
 * and then runs the form modally; Init shows the file concerned and a warning, and Loeschen asks,
 * logs and hands the work to DeleteScan. While that runs, its messages take the place of the
 * warning in the same label.
 */
#include "forms/berichte/vedelpack.h"

#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/getzeitraum.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/startdienste.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "programs/glutil/glmeldung.h"
#include "programs/syreorg/erfassungloeschen.h"

namespace {

const QString kWarnung =
    QStringLiteral("Zum Löschen und Kompriemieren der Tabellen ist ein exclusiver Zurgriff notwendig!\r\rEs darf kein "
                   "anderer Benutzer die Tabllen im Zugriff haben!");

// The message texts separate lines with CR, while the label breaks at LF.
QString anzeige(const QString &text)
{
    QString t = text;
    return t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

} // namespace

void vedelpackAnmelden()
{
    vz::kl::formAnmelden(QStringLiteral("vedelpack"), [](const QVariantList &argumente) {
        const QString modus = argumente.value(0).toString();
        // Case and surrounding blanks do not matter, so " scan " is accepted. A missing argument
        // gives an empty text and ends with the message. The constructor normalizes the mode
        // again, because it gets the raw text.
        if (modus.trimmed().toUpper() != QLatin1String("SCAN")) {
            glMeldung(QStringLiteral("Es ist keine Parameter eingetragen.\r\rDas Programm wird beendet!"));
            return;
        }
        LoeschenTabellen form(modus);
        vz::ui::formRunner().runModal(form);
    });
}

LoeschenTabellen::LoeschenTabellen(const QString &pcWas, QWidget *parent)
    : frmbasisform(QStringLiteral("vedelpack"), parent), cWas(pcWas.trimmed().toUpper())
{
    setWindowTitle(QStringLiteral("Tabellen löschen / Komprimieren"));
    setModal(true);
    cProgrammname = QStringLiteral("vedelpack");
    // the form's own set of open tables: the batch heads it clears, read only
    vz::db::CursorObject koepfe;
    koepfe.name = QStringLiteral("mob_scan");
    koepfe.cursorSource = QStringLiteral("mob_scan");
    koepfe.database = vz::db::kDatabaseFile;
    koepfe.readOnly = true;
    DataEnvironment().cursors().append(koepfe);

    auto *labTabelle = new labfuehrungstext(QStringLiteral("Tabelle:"), this);
    SayScanFile = new saytext(this);
    SayScanFile->setObjectName(QStringLiteral("SayScanFile"));
    getVonBis = new getzeitraum(this, QStringLiteral("M"));
    getVonBis->setObjectName(QStringLiteral("getVonBis"));
    auto *labAchtung = new labfuehrungstext(QStringLiteral("Achtung:"), this);
    sayAchtung = new labfuehrungstext(this);
    sayAchtung->setObjectName(QStringLiteral("sayAchtung"));
    sayAchtung->setWordWrap(true);
    sayAchtung->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Butweiterabbrechen1 = new butweiterabbrechen(this);
    Butweiterabbrechen1->setObjectName(QStringLiteral("Butweiterabbrechen1"));
    Butweiterabbrechen1->Command1->setCaption(QStringLiteral("\\<Löschen"));
    Butweiterabbrechen1->Command1->setClick([this](bool) { Loeschen(); });

    resize(520, 300);
    labTabelle->setGeometry(10, 14, 70, 20);
    SayScanFile->setGeometry(84, 10, 420, 24);
    getVonBis->setGeometry(10, 44, 494, 60);
    labAchtung->setGeometry(10, 114, 70, 20);
    sayAchtung->setGeometry(84, 114, 420, 130);
    Butweiterabbrechen1->setGeometry(294, 256, 210, 32);
}

LoeschenTabellen::~LoeschenTabellen() = default;

bool LoeschenTabellen::Init()
{
    if (!frmbasisform::Init())
        return false;
    setWindowTitle(QStringLiteral("Löschen Tabellen KORVA Mobil/SCAN "));
    const QString datei = scanDateiText();
    SayScanFile->setWert(datei);
    // Keeps the folder including its last backslash and exchanges the file name:
    // "C:\DATEN\SCAN.DBF" gives "C:\DATEN\MOB_KORR.DBF". Without a backslash lastIndexOf returns
    // -1, the folder part is empty and only "MOB_KORR.DBF" remains.
    ScanKorrFile = datei.left(datei.lastIndexOf(QLatin1Char('\\')) + 1) + QStringLiteral("MOB_KORR.DBF");
    sayAchtung->setCaption(anzeige(kWarnung));
    return true;
}

void LoeschenTabellen::Loeschen()
{
    // Only the end of the period is used; its beginning has no influence on what is deleted.
    // Without a valid end day nothing is asked or logged.
    const QDate grenze = getVonBis->bis();
    if (!grenze.isValid()) {
        glMeldung(QStringLiteral("Bitte geben Sie das Ende des Zeitraums an."));
        return;
    }
    const QString tag = grenze.toString(u"dd.MM.yyyy");
    if (!glFrageJN(QStringLiteral("Sollen die Daten bis zum \r\r") + tag + QStringLiteral("\r\rgelöscht werden?")))
        return;
    // Written only after the question was answered with yes, and before the deletion starts.
    glLogbuch(QStringLiteral("Löschen ") + cWas + QStringLiteral(" bis ") + tag + QStringLiteral(" Eingabe  JA"));
    QString zeilen;
    Erfassungsloeschung auftrag;
    // Taken from the field on the form, so the path passed on is the one the user had in view when
    // confirming.
    auftrag.scanDatei = SayScanFile->wert().toString();
    auftrag.grenze = grenze;
    // The local shared pointer keeps the session alive until the deletion has returned.
    const std::shared_ptr<vz::db::Session> sitzung = datensitzung();
    if (!sitzung) {
        glFehler(QStringLiteral("Die Tabellen der Maske sind nicht geöffnet."));
        return;
    }
    // The callback refers to the local text zeilen and is therefore valid only during this call.
    // Each message is added to the earlier ones, and the whole text is shown anew.
    DeleteScan(*sitzung, auftrag, [&](const QString &zeile) {
        zeilen += zeile + QLatin1Char('\n');
        sayAchtung->setCaption(zeilen);
    });
    Verlassen();
}
