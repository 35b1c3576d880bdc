/*
 * Builds a list of mails from database cursors, lets the user edit it and sends it row by row.
 * Init picks a filler by m_modus, and the fillers append to curMail, which is the real data; the
 * grid and the two text fields only display it, and signal handlers write the user's changes back.
 * Versenden stores the outcome of a mail in its row, and versandVermerken later reads these
 * outcomes to mark invoices in rechkonr. The caller's session and the call arguments must be set
 * before the form runs, because opening the tables and filling the list depend on them.
 */
#include "forms/shell/glmailto.h"

#include "klassen/glauswahl/frmauswahl.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/startdienste.h"
#include "platform/core/clock.h"
#include "platform/core/localpath.h"
#include "platform/db/condition.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "programs/bhutil46/bhrgpdfablage.h"
#include "programs/glutil/globerflaeche.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glpfad.h"
#include "programs/glutil/glseek.h"
#include "programs/glutil/gltable.h"
#include "programs/umgebung/umgebung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSet>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {

const QString kRG = QStringLiteral("RG");
const QString kBS = QStringLiteral("BS");
const QString kFehlt = QStringLiteral("Fehlt !!!");

// The order and record of a caller's cursor, put back when the form has
// walked it.
class Stellung {
public:
    // Order and record are read at construction, so the object must be made before the first move
    // or setOrder. It holds a reference, and the cursor has to outlive it.
    explicit Stellung(vz::db::Cursor &c) : m_c(c), m_order(c.order()), m_recno(c.recno()) {}
    ~Stellung()
    {
        // The order is restored before the record, so that the cursor ends on the saved record
        // whatever the change of order does to its position.
        if (m_c.order() != m_order)
            (void)m_c.setOrder(m_order);
        // A record number of 0 means the cursor stood on no record, so there is nothing to return
        // to.
        if (m_recno != 0)
            (void)m_c.go(m_recno);
    }
    // A copy would restore the cursor a second time, perhaps in the middle of another walk.
    Stellung(const Stellung &) = delete;
    Stellung &operator=(const Stellung &) = delete;

private:
    vz::db::Cursor &m_c;
    QString m_order;
    qint64 m_recno;
};

// Tests for the ASCII digits 0 to 9 only, whereas QChar::isDigit would let digits of other scripts
// through. Accepted numbers become part of file names and seek keys. Empty text is no number.
bool nurZiffern(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar ch : text)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return true;
}

// The invoice lines of a memo `anhang`: "<number>-<date yyyymmdd>", one a line.
QList<glMailRechnung> rechnungszeilen(const QString &anhang)
{
    QString text = anhang;
    // CR LF is reduced first, so that the pair counts as one line break and not as two.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QList<glMailRechnung> out;
    for (const QString &zeile : text.split(QLatin1Char('\n'))) {
        const QString t = zeile.trimmed();
        if (t.isEmpty())
            continue;
        // A line "4711-20240131" gives the number 4711 and 31 January 2024. "4711" alone leaves
        // the date invalid, and "AB-20240131" leaves the number empty. Such entries are kept all
        // the same, because versandVermerken names them to the user by their line.
        glMailRechnung r;
        r.zeile = t;
        const qsizetype strich = t.indexOf(QLatin1Char('-'));
        const QString nummer = (strich < 0 ? t : t.left(strich)).trimmed();
        // Twenty digits is the width of the number in rechkonrSchluessel; a longer number could
        // not form a valid key.
        if (nurZiffern(nummer) && nummer.size() <= 20)
            r.nummer = nummer;
        // Exactly eight characters after the first hyphen are read, so further text in the line
        // does not spoil the date.
        if (strich >= 0)
            r.datum = QDate::fromString(t.mid(strich + 1, 8), QStringLiteral("yyyyMMdd"));
        out.append(r);
    }
    return out;
}

// The key of an invoice under tag rechkonr_1: the taken flag "1" and the
// number right-aligned in 20 characters.
QString rechkonrSchluessel(const QString &nummer)
{
    // Leading zeros go, but one digit stays: "0004711" becomes "4711" and "000" becomes "0". With
    // the flag and the padding, "4711" gives "1", sixteen blanks and "4711", 21 characters in all.
    QString ziffern = nummer;
    while (ziffern.size() > 1 && ziffern.startsWith(QLatin1Char('0')))
        ziffern.remove(0, 1);
    return QStringLiteral("1") + ziffern.rightJustified(20, QLatin1Char(' '));
}

// The addresses of a recipient by the setting rgmailinternan / rgmailexternan.
void adressenSetzen(glMailZeile &z, const QString &art, const QString &email, const QString &emailRg)
{
    const QString a = art.trimmed();
    if (a == QLatin1String("1")) {
        z.email = email.trimmed();
    } else if (a == QLatin1String("2")) {
        z.email = emailRg.trimmed();
    } else {
        // An empty setting lands here as well, and this is the only branch that fills the copy
        // address.
        z.email = email.trimmed();
        z.email_cc = emailRg.trimmed();
    }
}

// The name of a customer: both name lines, each trimmed, joined by ", ".
QString kundenname(const vz::db::Cursor &c)
{
    return c.trimmedText("name1") + QStringLiteral(", ") + c.trimmedText("name2");
}

// A key of a C 10 field for a seek that finds only that key, whatever
// setexact says: trailing blanks dropped, filled to the width. Empty when
// there is no key or it is too long for the field.
QString schluessel10(const QString &wert)
{
    // Leading blanks are kept, since they belong to the key. "42" becomes "42" and eight blanks,
    // while a text of blanks or more than ten characters gives an empty result, which
    // empfaengerFuellen treats as not found.
    QString t = wert;
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    if (t.trimmed().isEmpty() || t.size() > 10)
        return {};
    return t.leftJustified(10, QLatin1Char(' '));
}

// The values are column numbers of grdMail. Their order has to match the header labels and the
// array of texts in listeZeigen.
enum Spalte { SpalteAmt, SpalteAnsprech, SpalteAn, SpalteCc };

} // namespace

glmailto::glmailto(QWidget *parent) : frmbasisform(QStringLiteral("glmailto"), parent)
{
    setObjectName(QStringLiteral("glmailto"));
    setWindowTitle(QStringLiteral("E-Mail Versand"));
    setModal(true);

    grdMail = new getgrid(this);
    grdMail->setObjectName(QStringLiteral("grdMail"));
    grdMail->setColumnCount(4);
    grdMail->setHorizontalHeaderLabels({QStringLiteral(" Amt "), QStringLiteral(" Ansprechpartner "),
                                        QStringLiteral(" An "), QStringLiteral(" CC ")});
    grdMail->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdMail->setSelectionMode(QAbstractItemView::SingleSelection);
    grdMail->horizontalHeader()->setStretchLastSection(true);
    grdMail->setColumnWidth(SpalteAmt, 200);
    grdMail->setColumnWidth(SpalteAnsprech, 140);
    grdMail->setColumnWidth(SpalteAn, 200);

    auto *labBetreff = new labfuehrungstext(QStringLiteral("Betreff"), this);
    getBetreff = new geteingabefeld(this);
    getBetreff->setObjectName(QStringLiteral("getBetreff"));
    getBetreff->setMaxLaenge(150);
    cmdTextbausteinBetreff = new cmdbutton(this);
    cmdTextbausteinBetreff->setObjectName(QStringLiteral("cmdTextbausteinBetreff"));
    cmdTextbausteinBetreff->setCaption(QStringLiteral("..."));
    cmdTextbausteinBetreff->setToolTip(QStringLiteral("Textbaustein einfügen"));
    cmdTextbausteinBetreff->setClick([this](bool) { TextbausteinBetreff(); });

    auto *labText = new labfuehrungstext(QStringLiteral("Text"), this);
    getText = new getmemo(this);
    getText->setObjectName(QStringLiteral("getText"));
    cmdTextbausteinText = new cmdbutton(this);
    cmdTextbausteinText->setObjectName(QStringLiteral("cmdTextbausteinText"));
    cmdTextbausteinText->setCaption(QStringLiteral("..."));
    cmdTextbausteinText->setToolTip(QStringLiteral("Textbaustein einfügen"));
    cmdTextbausteinText->setClick([this](bool) { TextbausteinText(); });

    butWeiterAbbrechen = new butweiterabbrechen(this);
    butWeiterAbbrechen->setObjectName(QStringLiteral("butWeiterAbbrechen"));
    butWeiterAbbrechen->Command1->setCaption(QStringLiteral("\\<Versenden"));
    // The first button of the group gets its own click action here, so a press runs Versenden.
    butWeiterAbbrechen->Command1->setClick([this](bool) { Versenden(); });

    auto *felder = new QGridLayout;
    felder->addWidget(labBetreff, 0, 0);
    felder->addWidget(getBetreff, 0, 1);
    felder->addWidget(cmdTextbausteinBetreff, 0, 2, Qt::AlignTop);
    felder->addWidget(labText, 1, 0, Qt::AlignTop);
    felder->addWidget(getText, 1, 1);
    felder->addWidget(cmdTextbausteinText, 1, 2, Qt::AlignTop);
    felder->setColumnStretch(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grdMail, 3);
    layout->addLayout(felder, 2);
    layout->addWidget(butWeiterAbbrechen, 0, Qt::AlignRight);
    resize(760, 520);

    // The signal's first argument is the new current row. While listeZeigen rebuilds the grid, row
    // changes are ignored, because grid and list may not match yet.
    connect(grdMail, &QTableWidget::currentCellChanged, this, [this](int zeile) {
        if (!m_imFuellen)
            zeileZeigen(zeile);
    });
    // The signal also comes when code sets an item, hence the m_imFuellen test. The grid row is
    // used directly as an index into curMail, so sorting the grid on its own would write addresses
    // to the wrong mails.
    connect(grdMail, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (m_imFuellen || !item || item->row() < 0 || item->row() >= curMail.size())
            return;
        if (item->column() == SpalteAn)
            curMail[item->row()].email = item->text();
        else if (item->column() == SpalteCc)
            curMail[item->row()].email_cc = item->text();
    });
    // textEdited reports typing only, not text set by code. Showing another row therefore writes
    // nothing back, and TextbausteinBetreff has to store its result itself.
    connect(getBetreff, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (m_gezeigt >= 0 && m_gezeigt < curMail.size())
            curMail[m_gezeigt].betreff = text;
    });
    connect(getText, &getmemo::interaktivGeaendert, this, [this] {
        if (m_gezeigt >= 0 && m_gezeigt < curMail.size())
            curMail[m_gezeigt].text = getText->wert().toString();
    });
}

// Defined here and not in the header, because the unique_ptr needs the complete type QTemporaryDir
// to delete it, and the header only declares that class.
glmailto::~glmailto() = default;

void glmailto::aufrufen(const QString &pcModus, const QString &pcBetreff, const QString &pcText,
                        const QString &pcAnlagen, const QString &pcArt, const QString &pcKey, const QString &pcMailart)
{
    const QString modus = pcModus.trimmed();
    // Only "RG" is matched without regard to case and stored in its standard spelling. Other modes
    // are kept as passed apart from outer blanks, and Init compares them exactly.
    m_modus = modus.isEmpty() || modus.compare(kRG, Qt::CaseInsensitive) == 0 ? kRG : modus;
    m_betreff = pcBetreff;
    m_text = pcText;
    m_anlagen = pcAnlagen;
    m_art = pcArt.trimmed().toUpper();
    m_key = pcKey;
    // Blank text becomes a null string, the value that stands for the default mail way.
    m_mailart = pcMailart.trimmed().isEmpty() ? QString() : pcMailart.trimmed();
}

QString glmailto::tempOrdner() const
{
    return m_temp ? m_temp->path() : QString();
}

// Adds an entry to the data environment for each needed table that is neither open in the caller's
// session nor listed already. The base class does the opening, so its call has to come last.
bool glmailto::datenumgebungOeffnen()
{
    struct Tabelle {
        const char *name;
        const char *tag;
        bool nurLesen;
    };
    // Only rechkonr is opened for writing, since versandVermerken changes it. The tag is the order
    // in which the table is opened.
    static const Tabelle kTabellen[] = {{"abam", "abam_1", true},
                                        {"kund", "kund_1", true},
                                        {"rechanla", "rechanla_1", true},
                                        {"rechkonr", "rechkonr_1", false},
                                        {"teba", "teba_1", true}};
    const auto aufrufer = datensitzung();
    // Numbering goes on after the entries already there: with two of them, the first new one is
    // "Cursor3".
    int n = int(DataEnvironment().cursors().size());
    for (const Tabelle &t : kTabellen) {
        const QString name = QString::fromUtf8(t.name);
        if (aufrufer && aufrufer->cursor(name))
            continue; // the caller's table
        bool schonDa = false;
        // Compared without regard to case, so that a table listed under another spelling, or by an
        // earlier call, is not added twice.
        for (const vz::db::CursorObject &c : DataEnvironment().cursors())
            schonDa = schonDa || c.effectiveAlias().compare(name, Qt::CaseInsensitive) == 0;
        if (schonDa)
            continue;
        vz::db::CursorObject c;
        c.name = QStringLiteral("Cursor%1").arg(++n);
        c.database = vz::db::kDatabaseFile;
        c.cursorSource = name;
        c.order = QString::fromUtf8(t.tag);
        c.readOnly = t.nurLesen;
        DataEnvironment().cursors().append(c);
    }
    return frmbasisform::datenumgebungOeffnen();
}

bool glmailto::Init()
{
    if (!frmbasisform::Init())
        return false;
    // Read after the arguments were taken over and before anything uses the mode, so "BEST" wins
    // over the passed mode for the buttons as well as for the list.
    if (ProjektUmgebung().text("toawkey").trimmed() == QLatin1String("BEST"))
        m_modus = kBS;
    const bool bestellung = m_modus == kBS;
    cmdTextbausteinBetreff->setVisible(bestellung);
    cmdTextbausteinText->setVisible(bestellung);

    // glSeek, glLocate and the like are given an alias but no session, so the form's session is
    // made the current one while the list is filled.
    const vz::db::CurrentSessionScope sitzung(datensitzung());
    // Emptied first, because the fillers only append.
    curMail.clear();
    m_mitEmailHilfe = false;
    if (m_modus == kRG)
        rechnungenFuellen();
    else if (bestellung)
        bestellungenFuellen();
    else
        einzelnFuellen();
    // The grid must have its rows before one can be selected; -1 clears the fields when the list
    // is empty.
    listeZeigen();
    zeileWaehlen(curMail.isEmpty() ? -1 : 0);
    return true;
}

void glmailto::Unload()
{
    frmbasisform::Unload();
    m_temp.reset(); // the invoice PDFs hold personal data: they go with the form
}

// ------------------------------------------------------------ filling the list

void glmailto::rechnungenFuellen()
{
    QString ablage;
    const bool inAblage = ProjektUmgebung().trimmedFlag("rgpdfablage");
    if (inAblage) {
        ablage = bhMkDirRgPdfAblage();
        // m_mitEmailHilfe is still false at this point, so a later Versenden does not try to
        // record invoices.
        if (ablage.isEmpty())
            return; // reported; the list stays empty
    }
    const auto sitzung = datensitzung();
    vz::db::Cursor *hilfe = sitzung ? sitzung->cursor(QStringLiteral("curEmailHilfe")) : nullptr;
    if (!hilfe) {
        aemterFuellen();
        return;
    }
    // Set only when the rows really come from curEmailHilfe; Versenden needs it to decide whether
    // versandVermerken runs.
    m_mitEmailHilfe = true;
    const Stellung stellung(*hilfe);
    vz::db::Status s = hilfe->first();
    while (s.ok() && hilfe->onRow()) {
        glMailZeile z;
        z.rechnungen = rechnungszeilen(hilfe->text("anhang"));
        const bool kunde = hilfe->trimmedText("rgart") == QLatin1String("X");
        if (!empfaengerFuellen(z, hilfe->text("auge_nr"), kunde)) {
            // The row stays in the list with its invoices, so a typed address is enough to send
            // them.
            z.key = QStringLiteral("-----");
            z.key_bez = kFehlt;
        }
        if (inAblage)
            anhaengeAusAblage(z, ablage);
        else
            anhaengeAusRechanla(z);
        z.betreff = QStringLiteral("KORVA Vazido Rechnungen");
        z.text = QStringLiteral("Versand der Rechnungen aus KORVA Vazido");
        curMail.append(z);
        s = hilfe->skip();
    }
    // A read error ends the walk; the rows collected so far remain in the list and can be sent.
    if (!s.ok())
        glDatenfehler(s.error());
}

// Looks the recipient up by number in kund or abam and copies its data into the row. On false the
// row is untouched, and the caller fills in the placeholder.
bool glmailto::empfaengerFuellen(glMailZeile &z, const QString &augeNr, bool kunde)
{
    const QString alias = kunde ? QStringLiteral("kund") : QStringLiteral("abam");
    const QString wert = schluessel10(augeNr);
    const auto sitzung = datensitzung();
    vz::db::Cursor *c = sitzung ? sitzung->cursor(alias) : nullptr;
    // The tests run from left to right, so the seek happens only with a usable key and an open
    // cursor. The tag comes from the alias: "kund" gives "kund_1".
    if (wert.isEmpty() || !c || !glSeek(wert, alias, alias + QStringLiteral("_1")) || !c->onRow())
        return false;
    if (kunde) {
        z.key = c->text("kund_nr");
        z.key_bez = kundenname(*c);
        z.ansprech = c->trimmedText("ansprech1");
        adressenSetzen(z, ProjektUmgebung().text("rgmailexternan"), c->text("email"), c->text("email_rg"));
    } else {
        z.key = c->text("abam_nr");
        z.key_bez = c->trimmedText("bez");
        z.ansprech = c->trimmedText("ansprech");
        adressenSetzen(z, ProjektUmgebung().text("rgmailinternan"), c->text("email"), c->text("email_rg"));
    }
    return true;
}

// Collects the PDF files of the row's invoices from the folder. The name is put straight behind
// `ordner`, which must therefore end with a separator.
void glmailto::anhaengeAusAblage(glMailZeile &z, const QString &ordner)
{
    QStringList anlagen;
    for (glMailRechnung &r : z.rechnungen) {
        if (r.nummer.isEmpty())
            continue;
        for (const char *endung : {"-RG.PDF", "-RG-Anlage.PDF"}) {
            const QString datei = vz::findExisting(ordner + r.nummer + QString::fromUtf8(endung));
            if (QFileInfo(datei).isFile()) {
                // Each file is noted twice: at the invoice, where versandVermerken later checks
                // that a PDF went along, and in the row's attachment list, which is what gets
                // sent.
                r.dateien.append(datei);
                anlagen.append(datei);
            }
        }
    }
    z.anlage = anlagen.join(QLatin1Char(','));
}

void glmailto::anhaengeAusRechanla(glMailZeile &z)
{
    QString anlage;
    for (glMailRechnung &r : z.rechnungen) {
        const QString datei = rechanlaDatei(r);
        if (datei.isEmpty())
            continue;
        r.dateien.append(datei);
        // Three invoices with files A, B and C end up as "C,B,A". The order at the invoices
        // themselves is not affected.
        anlage = anlage.isEmpty() ? datei : datei + QLatin1Char(',') + anlage; // the later line in front
    }
    z.anlage = anlage;
}

// Writes the stored PDF of one invoice to a file and returns its path. Every failure gives an
// empty string, and only trouble with the temporary folder or the file is reported here; a missing
// record or an empty PDF is passed over.
QString glmailto::rechanlaDatei(const glMailRechnung &r)
{
    if (r.nummer.isEmpty() || !r.datum.isValid())
        return {};
    const auto sitzung = datensitzung();
    vz::db::Cursor *c = sitzung ? sitzung->cursor(QStringLiteral("rechanla")) : nullptr;
    if (!c)
        return {};
    // Number and date must both match, so a record with the same number but another date is not
    // attached.
    const vz::db::Condition bedingung = vz::db::Condition::eq(QStringLiteral("rg_nr"), r.nummer)
        && vz::db::Condition::eq(QStringLiteral("datum"), r.datum);
    if (!glLocate(bedingung, QStringLiteral("rechanla"), QStringLiteral("rechanla_1")) || !c->onRow())
        return {};
    const QByteArray pdf = c->value(QStringLiteral("anlage")).toByteArray();
    if (pdf.isEmpty())
        return {};

    // The folder is made when the first stored PDF turns up, so a list without any leaves nothing
    // on disk. After one failure m_tempFehlgeschlagen stops further attempts, and the message does
    // not come again for each invoice.
    if (!m_temp && !m_tempFehlgeschlagen) {
        const QString basis = glTempPfad();
        if (!basis.isEmpty()) {
            m_temp = std::make_unique<QTemporaryDir>(basis + QStringLiteral("vazido-rechnungen-XXXXXX"));
            if (!m_temp->isValid()) {
                glFehler(QStringLiteral("Im temporären Ordner '%1' kann kein Ordner für die Rechnungen angelegt "
                                        "werden: %2")
                             .arg(QDir::toNativeSeparators(basis), m_temp->errorString()));
                // Dropped at once, so that a set m_temp always means a usable folder; the test
                // below and tempOrdner rely on it.
                m_temp.reset();
            }
        }
        m_tempFehlgeschlagen = !m_temp;
    }
    if (!m_temp)
        return {};

    // The name is made of the number and the date read from the line, so
    // that nothing else of the line reaches the path.
    const QString datei = QDir(m_temp->path()).filePath(r.nummer + QLatin1Char('-')
                                                         + r.datum.toString(QStringLiteral("yyyyMMdd"))
                                                         + QStringLiteral(".pdf"));
    // Number and date fix the name, for example "4711-20240131.pdf", so a file already there was
    // written for the same invoice and is used again.
    if (QFileInfo(datei).isFile())
        return datei; // the same invoice once more
    QFile f(datei);
    // A short write or a failed flush, as on a full disk, counts as a failure too, so no truncated
    // PDF is attached.
    if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size() || !f.flush()) {
        // The error text is fetched before close, which resets it. The partial file is then
        // removed, or the isFile test above would take it for a finished PDF when the invoice
        // comes up again.
        const QString grund = f.errorString();
        f.close();
        f.remove();
        glFehler(QStringLiteral("Die Rechnung %1 kann nicht in die Datei '%2' geschrieben werden: %3")
                     .arg(r.nummer, QDir::toNativeSeparators(datei), grund));
        return {};
    }
    f.close();
    return datei;
}

void glmailto::aemterFuellen()
{
    const auto sitzung = datensitzung();
    vz::db::Cursor *c = sitzung ? sitzung->cursor(QStringLiteral("abam")) : nullptr;
    if (!c)
        return;
    // Made before setOrder, so that it remembers the caller's order and not abam_2.
    const Stellung stellung(*c);
    vz::db::Status s = c->setOrder(QStringLiteral("abam_2"));
    if (s.ok())
        s = c->first();
    while (s.ok() && c->onRow()) {
        glMailZeile z;
        z.key = c->text("abam_nr");
        z.key_bez = c->trimmedText("bez");
        z.ansprech = c->trimmedText("ansprech");
        adressenSetzen(z, ProjektUmgebung().text("rgmailinternan"), c->text("email"), c->text("email_rg"));
        // The number is padded to ten characters, so subject and text line up for all offices:
        // "12" is followed by eight blanks and then by the rest.
        const QString nr = z.key.leftJustified(10, QLatin1Char(' '));
        z.betreff = nr + QStringLiteral(" Abrechnung Vazido ");
        z.text = nr + QLatin1Char(' ');
        curMail.append(z);
        s = c->skip();
    }
    if (!s.ok())
        glDatenfehler(s.error());
}

void glmailto::bestellungenFuellen()
{
    const auto sitzung = datensitzung();
    vz::db::Cursor *doks = sitzung ? sitzung->cursor(QStringLiteral("curMailDoks")) : nullptr;
    if (!doks)
        return;
    QString archiv = ProjektUmgebung().text("archivpfad").trimmed();
    if (archiv.isEmpty())
        archiv = ProjektUmgebung().text("exportpfad").trimmed();
    // The file name is simply appended later, so a missing separator is added; either kind of
    // slash at the end is accepted. An empty path stays empty and switches attachments off.
    if (!archiv.isEmpty() && !archiv.endsWith(QLatin1Char('\\')) && !archiv.endsWith(QLatin1Char('/')))
        archiv += QLatin1Char('\\');
    const Stellung stellung(*doks);
    vz::db::Status s = doks->first();
    while (s.ok() && doks->onRow()) {
        glMailZeile z;
        z.key = doks->text("key");
        z.key_bez = doks->trimmedText("key_bez");
        z.ansprech = doks->trimmedText("ansprech");
        z.email = doks->trimmedText("email");
        const QString name = doks->trimmedText("anlage");
        if (!name.isEmpty() && !archiv.isEmpty()) {
            const QString pfad = archiv + name;
            // Two forms of the path are in use: the configured one appears in the message, and the
            // one for this machine is tested and attached.
            const QString lokal = glLokalerPfad(pfad);
            if (!lokal.isEmpty()) { // an unmapped drive has been reported
                if (QFileInfo(lokal).isFile())
                    z.anlage = lokal;
                else
                    glMeldung(QStringLiteral("Datei nicht vorhanden: ") + pfad);
            }
        }
        // The row is added with or without its file, so a missing document does not drop the
        // recipient.
        curMail.append(z);
        s = doks->skip();
    }
    if (!s.ok())
        glDatenfehler(s.error());
}

void glmailto::einzelnFuellen()
{
    const auto sitzung = datensitzung();
    // Puts the passed attachments, subject and text into a row; shared by the recipient's row and
    // the empty ones.
    auto mitAufruf = [this](glMailZeile &z) {
        z.anlage = m_anlagen;
        z.betreff = m_betreff;
        z.text = m_text;
    };
    if (m_art == QLatin1String("A") || m_art == QLatin1String("K")) {
        const bool kunde = m_art == QLatin1String("K");
        const QString alias = kunde ? QStringLiteral("kund") : QStringLiteral("abam");
        vz::db::Cursor *c = sitzung ? sitzung->cursor(alias) : nullptr;
        // No seek takes place: the recipient is the record on which the cursor stands at this
        // moment. If it stands on none, only the ten empty rows appear.
        if (c && c->onRow()) {
            glMailZeile z;
            if (kunde) {
                z.key = c->text("kund_nr");
                z.key_bez = kundenname(*c);
                z.ansprech = c->trimmedText("ansprech1");
            } else {
                z.key = c->text("abam_nr");
                z.key_bez = c->trimmedText("bez");
                z.ansprech = c->trimmedText("ansprech");
            }
            z.email = c->trimmedText("email");
            mitAufruf(z);
            curMail.append(z);
        }
    }
    // These rows are there for typing in further addresses. Versenden passes over those left
    // empty.
    for (int i = 0; i < 10; ++i) {
        glMailZeile z;
        z.key_bez = QStringLiteral("weitere E-Mail Adresse");
        mitAufruf(z);
        curMail.append(z);
    }
}

// ------------------------------------------------------------ the window

void glmailto::listeZeigen()
{
    // Setting items and the row count raises the grid's signals. The flag keeps their handlers
    // from writing half-built rows back to curMail or switching the shown mail.
    m_imFuellen = true;
    grdMail->clearContents();
    grdMail->setRowCount(int(curMail.size()));
    for (int zeile = 0; zeile < curMail.size(); ++zeile) {
        const glMailZeile &z = curMail.at(zeile);
        const QString texte[] = {z.key_bez, z.ansprech, z.email, z.email_cc};
        for (int spalte = 0; spalte < 4; ++spalte) {
            auto *item = new QTableWidgetItem(texte[spalte]);
            // Name and contact are for reading only, and the itemChanged handler has no branch for
            // them; the two address columns stay editable.
            if (spalte == SpalteAmt || spalte == SpalteAnsprech)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            grdMail->setItem(zeile, spalte, item);
        }
    }
    m_imFuellen = false;
}

int glmailto::aktuelleZeile() const
{
    return m_gezeigt;
}

void glmailto::zeileWaehlen(int zeile)
{
    if (zeile < 0 || zeile >= curMail.size()) {
        zeileZeigen(-1);
        return;
    }
    // Selecting the cell that is already current raises no signal, so in that case the row is
    // shown directly.
    if (grdMail->currentRow() == zeile)
        zeileZeigen(zeile);
    else
        grdMail->setCurrentCell(zeile, SpalteAn); // shows the row through currentCellChanged
}

void glmailto::zeileZeigen(int zeile)
{
    // An index outside the list becomes -1 and the fields are emptied from a blank row. The index
    // is changed before the fields, so that any write-back goes to the new row and not to the one
    // just left.
    m_gezeigt = zeile >= 0 && zeile < curMail.size() ? zeile : -1;
    const glMailZeile leer;
    const glMailZeile &z = m_gezeigt >= 0 ? curMail.at(m_gezeigt) : leer;
    getBetreff->setWert(z.betreff);
    getText->setWert(z.text);
}

// ------------------------------------------------------------ text modules

QString glmailto::textbausteine()
{
    // Emptied before the selection opens, so that an old value such as "BEST" is not taken for a
    // chosen key.
    ProjektUmgebung().set(QStringLiteral("toawkey"), QString());
    vz::kl::oeffneForm(QStringLiteral("totebaaw"), {2, QStringLiteral("*"), QStringLiteral("STD_BEST")});
    const QString schluessel = vz::kl::auswahlErgebnis(); // empties ToAwKey
    if (schluessel.trimmed().isEmpty())
        return {};
    const vz::db::CurrentSessionScope sitzung(datensitzung());
    vz::db::Cursor *teba = datensitzung() ? datensitzung()->cursor(QStringLiteral("teba")) : nullptr;
    if (!teba)
        return {};
    QStringList texte;
    // Several modules can be chosen: the result is cut into keys of ten characters, and their
    // texts are joined in that order. A key not found in teba is left out without a message.
    for (const QString &key : vz::kl::schluesselTeilen(schluessel, 10))
        if (glSeek(key, QStringLiteral("teba"), QStringLiteral("teba_1")) && teba->onRow())
            texte.append(teba->value(QStringLiteral("langtext")).toString());
    return texte.join(QLatin1Char('\r'));
}

void glmailto::TextbausteinBetreff()
{
    const QString baustein = textbausteine();
    if (baustein.isEmpty())
        return;
    const QString alt = getBetreff->text();
    // Existing text is kept and the module goes behind it after a carriage return; a field with
    // blanks only is replaced.
    getBetreff->setWert(alt.trimmed().isEmpty() ? baustein : alt + QLatin1Char('\r') + baustein);
    // Read back from the field instead of being built again, so the row holds exactly what the
    // field accepted.
    if (m_gezeigt >= 0)
        curMail[m_gezeigt].betreff = getBetreff->text();
}

void glmailto::TextbausteinText()
{
    const QString baustein = textbausteine();
    if (baustein.isEmpty())
        return;
    const QString alt = getText->wert().toString();
    getText->setWert(alt.trimmed().isEmpty() ? baustein : alt + QLatin1Char('\r') + baustein);
    // The row is updated here so that the inserted module is still there after the user selects
    // another row and comes back.
    if (m_gezeigt >= 0)
        curMail[m_gezeigt].text = getText->wert().toString();
}

// ------------------------------------------------------------ sending

void glmailto::Versenden()
{
    // A second click may arrive after the form has closed; it must not send the mails again.
    if (isClosed())
        return;
    if (glFrageJN(QStringLiteral("Sollen die Emails versendet werden?"))) {
        // The shown texts are read once and given to all rows before the first mail goes out.
        // Subjects and texts typed for other rows are overwritten by this.
        const QString betreff = getBetreff->text();
        const QString text = getText->wert().toString();
        for (glMailZeile &z : curMail) {
            z.betreff = betreff;
            z.text = text;
        }
        for (glMailZeile &z : curMail) {
            const QString an = z.email.trimmed();
            if (an.isEmpty())
                continue; // no address: nothing is sent, and nowhere else
            glWaitWindow(an);
            // The outcome is stored only for rows that got this far. A row without address keeps
            // an empty `ergebnis`, which versandVermerken tells apart from a failed mail.
            z.ergebnis = glMailTo(an, z.betreff, z.text, z.anlage, m_mailart, z.email_cc.trimmed());
        }
        glWaitWindow(QString());
        if (m_modus == kRG && m_mitEmailHilfe)
            versandVermerken();
    }
    Verlassen();
}

// Marks the mailed invoices in rechkonr and gathers the others with a reason. The message is built
// after the loop, because a later row may still record an invoice that an earlier row could not
// send.
void glmailto::versandVermerken()
{
    const auto sitzung = datensitzung();
    vz::db::Cursor *rechkonr = sitzung ? sitzung->cursor(QStringLiteral("rechkonr")) : nullptr;
    const vz::db::CurrentSessionScope aktuell(sitzung);
    const QString benutzer = ProjektUmgebung().text("user_nr");
    const QDate heute = vz::Clock::today();

    struct Offen {
        QString rechnung;
        QString empfaenger;
        QString grund;
    };
    QList<Offen> offen;
    QSet<QString> vermerkt;
    bool geaendert = false;
    for (const glMailZeile &z : std::as_const(curMail)) {
        const bool verschickt = z.ergebnis && glMailVerschickt(*z.ergebnis);
        // The first matching reason wins, and an empty one means that the mail went out. The
        // outcome is read only after the test that there is one.
        QString grund;
        if (z.email.trimmed().isEmpty())
            grund = QStringLiteral("keine E-Mail-Adresse");
        else if (!z.ergebnis || *z.ergebnis == MailErgebnis::NichtGesendet)
            grund = QStringLiteral("die E-Mail wurde nicht versendet");
        else if (!verschickt)
            grund = QStringLiteral("der Versand ist fehlgeschlagen");
        for (const glMailRechnung &r : z.rechnungen) {
            // A line without a usable number is named by its whole text, so the user can still
            // recognise it.
            const QString name = r.nummer.isEmpty() ? r.zeile : r.nummer;
            if (!grund.isEmpty()) {
                offen.append({name, z.key_bez, grund});
                continue;
            }
            // The mail was sent, but nothing of this invoice was attached, so it must not count as
            // mailed.
            if (r.nummer.isEmpty() || r.dateien.isEmpty()) {
                offen.append({name, z.key_bez, QStringLiteral("ohne Rechnungs-PDF versendet")});
                continue;
            }
            if (!rechkonr)
                continue;
            if (!glSeek(rechkonrSchluessel(r.nummer), QStringLiteral("rechkonr"), QStringLiteral("rechkonr_1"))
                || !rechkonr->onRow())
                continue; // not a taken number of the register
            const vz::db::Status s = rechkonr->replace(
                {{QStringLiteral("maildat"), heute}, {QStringLiteral("mailusernr"), benutzer}});
            if (!s.ok()) {
                // An error concerns only this invoice: it is reported at once and the loop goes on
                // with the next one.
                glDatenfehler(s.error());
                continue;
            }
            geaendert = true;
            vermerkt.insert(r.nummer);
        }
    }
    // Saved once after all rows, and only if at least one record was changed.
    if (geaendert)
        glTableUpdate(QStringLiteral("rechkonr"));

    QStringList zeilen;
    QSet<QString> genannt;
    for (const Offen &o : std::as_const(offen)) {
        // If an invoice stands in two rows, one without address and one mailed, it is recorded and
        // not named. If both rows failed, it is named once, with the recipient and reason of the
        // first.
        if (vermerkt.contains(o.rechnung) || genannt.contains(o.rechnung))
            continue; // mailed with another row
        genannt.insert(o.rechnung);
        zeilen.append(QStringLiteral("Rechnung %1 an %2: %3").arg(o.rechnung, o.empfaenger.trimmed(), o.grund));
    }
    if (!zeilen.isEmpty())
        glMeldung(QStringLiteral("Diese Rechnungen sind nicht als per E-Mail versendet vermerkt:") + QLatin1Char('\r')
                  + zeilen.join(QLatin1Char('\r')));
}

// ------------------------------------------------------------ starting

void glmailtoStarten(const std::shared_ptr<vz::db::Session> &sitzung)
{
    glmailto form;
    // Has to be set before the form runs, because datenumgebungOeffnen looks in this session for
    // tables that are already open.
    if (sitzung)
        form.datenumgebungImAufrufer(sitzung);
    vz::ui::formRunner().runModal(form);
}

void glmailtoStarten(const std::shared_ptr<vz::db::Session> &sitzung, const QString &pcModus, const QString &pcBetreff,
                     const QString &pcText, const QString &pcAnlagen, const QString &pcArt, const QString &pcKey,
                     const QString &pcMailart)
{
    glmailto form;
    if (sitzung)
        form.datenumgebungImAufrufer(sitzung);
    // The arguments must be in place before runModal, since the mode decides how the list is
    // filled when the form opens.
    form.aufrufen(pcModus, pcBetreff, pcText, pcAnlagen, pcArt, pcKey, pcMailart);
    vz::ui::formRunner().runModal(form);
}
