/*
 * Edits one catalogue entry in a dialog whose fields are built once in the constructor and then
 * filled either from the list's current row (MaskeFuellen) or with blanks and a proposed number
 * (MaskeInit). The kind in lvArt decides which fields show and which columns are saved, so it must
 * be set before Init runs. Interactive changes raise lGeaendert, and both filling methods lower it
 * again at their end. On saving, testen checks the input and MaskeSpeichern collects the values
 * and hands them to zeileSpeichern together with the key.
 */
#include "forms/stamm/stkarbuebe.h"

#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glforms/frmhilfen.h"
#include "klassen/glgetlab/dekorationen.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/codecombos.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"

#include <QRegularExpression>

namespace {

// The key column, shared by KeyFeld, the duplicate check and the save, so that all three mean the
// same column.
const QString kNummer = QStringLiteral("karb_nr");

// Reads a column as text without surrounding blanks, so that padding in the table does not end up
// in a field and from there in the next save.
QString textWert(const vz::db::Cursor &c, const char *feld)
{
    return c.value(QString::fromLatin1(feld)).toString().trimmed();
}

} // namespace

// Creates the fields from top to bottom, then moves the controls inherited from the base form to
// fit this layout, and connects the change signals last. The lists of the combo boxes are not read
// here but in Init, when the dialog has its data session.
stkarbuebe::stkarbuebe(QWidget *parent) : frmstammdatendetail(QStringLiteral("stkarbuebe"), parent)
{
    setObjectName(QStringLiteral("stkarbuebe"));
    setWindowTitle(QStringLiteral("Leistungsverzeichnis"));
    KeyFeld = kNummer;
    // the web database keeps no catalogue entries of the mask
    lWebSpiegeln = false;
    // the catalogue keeps duplicates: a new number is checked again inside the
    // save's transaction
    neuerSchluessel = vz::kl::Schluesselpruefung(kNummer, {QStringLiteral("bez")});
    getBez->setMaxLaenge(100);

    // Puts a label at the left and its field beside it on the same line, and names both, the label
    // as "lab" plus the field's name. The label is returned so that the caller can collect those
    // that Init hides.
    auto feld = [this](const char *beschriftung, QWidget *w, const char *name, int oben, int breite) {
        auto *lab = new labfuehrungstext(QString::fromUtf8(beschriftung), this);
        lab->setObjectName(QStringLiteral("lab") + QString::fromLatin1(name));
        lab->setGeometry(10, oben, 100, 20);
        w->setObjectName(QString::fromLatin1(name));
        w->setGeometry(120, oben, breite, 22);
        return lab;
    };
    edtText = new getmemo(this);
    feld("Text", edtText, "edtText", 105, 420);
    // The helper gives each field a height of 22, so the taller memo has to be sized again after
    // the call; set before it, the 80 would be lost.
    edtText->setGeometry(120, 105, 420, 80);
    getcboEinheit = new getcboeinheit(this);
    feld("Einheit", getcboEinheit, "getcboEinheit", 195, 160);
    getEpreis = new getbetrag(this);
    getEpreis->setMaske(QStringLiteral("###,###.####"));
    feld("Einzelpreis", getEpreis, "getEpreis", 225, 120);
    getcboUstc_Nr = new getcboustc_nr(this);
    feld("MwSt", getcboUstc_Nr, "getcboUstc_Nr", 255, 160);
    getcboGruppe = new getcombobox(this);
    // The rows hold name and number. The number column is 0 wide and so stays out of sight, but it
    // is the bound one: wert() and setWert() work with the group's number, not with its name.
    getcboGruppe->setSpaltenbreiten(QStringLiteral("200,0"));
    getcboGruppe->setGebundeneSpalte(2);
    feld("Gruppe", getcboGruppe, "getcboGruppe", 285, 200);
    getAart = vz::kl::suchenErzeugen(QStringLiteral("suchenaart"), this);
    feld("Tätigkeit", getAart, "Suchenaart1", 315, 420);
    getAuft_Nr = new gettext20(this);
    m_verzeichnisLabels << feld("Auftrag", getAuft_Nr, "getAuft_Nr", 345, 180);
    getObje_Nr = new gettext20(this);
    m_verzeichnisLabels << feld("Objekt", getObje_Nr, "getObje_Nr", 375, 180);
    getPos = new gettext10(this);
    m_verzeichnisLabels << feld("Position", getPos, "getPos", 405, 100);
    getAngebot = new saytext(this);
    m_verzeichnisLabels << feld("Angebot", getAngebot, "getAngebot", 405, 120);
    // The offer shares the line of the position, so label and field are moved to the right half.
    // back() is the offer's label only directly after the append above; another label added in
    // between would be moved instead.
    m_verzeichnisLabels.back()->setGeometry(310, 405, 100, 20);
    getAngebot->setGeometry(420, 405, 120, 22);
    // For display only: MaskeFuellen composes the text from two columns, and MaskeSpeichern does
    // not write it back.
    getAngebot->setEnabled(false);

    labAendernNeu->setGeometry(440, 8, 100, 18);
    getBez->setGeometry(120, 75, 420, 22);
    Lin3d1->setGeometry(5, 30, 550, 2);
    Lin3d2->setGeometry(5, 440, 550, 2);
    butSpeichernAbbrechen->setGeometry(330, 450, 210, 30);
    resize(560, 490);

    // Typing in one of these fields marks the mask as changed. The braced list names the base type
    // explicitly because the fields are of different classes. The offer is left out, as it cannot
    // be edited.
    for (geteingabefeld *f : std::initializer_list<geteingabefeld *>{getNr, getBez, getEpreis, getAuft_Nr, getObje_Nr,
                                                                      getPos})
        connect(f, &geteingabefeld::interaktivGeaendert, this, [this] { lGeaendert = true; });
    for (getcombobox *c : std::initializer_list<getcombobox *>{getcboEinheit, getcboUstc_Nr, getcboGruppe})
        connect(c, &getcombobox::interaktivGeaendert, this, [this] { lGeaendert = true; });
    connect(edtText, &getmemo::interaktivGeaendert, this, [this] { lGeaendert = true; });
}

stkarbuebe::~stkarbuebe() = default;

// Tells the kinds that belong to an order or object from the plain catalogue. Init uses it for the
// visible fields and MaskeSpeichern for the written columns, so a new kind added here changes both
// together. The default "F" gives false.
bool stkarbuebe::verzeichnisArt() const
{
    return lvArt == QLatin1String("V") || lvArt == QLatin1String("A") || lvArt == QLatin1String("L");
}

// Shows or hides the directory fields by lvArt and loads the three lists before the base class
// takes over, so that the combo boxes already have their rows when a stored value is set in them.
// A kind changed after this call would no longer alter what is shown.
bool stkarbuebe::Init()
{
    const bool verzeichnis = verzeichnisArt();
    for (QWidget *w : std::initializer_list<QWidget *>{getAuft_Nr, getObje_Nr, getPos, getAngebot})
        w->setVisible(verzeichnis);
    // as_const keeps the loop from detaching, and so copying, the shared list.
    for (labfuehrungstext *l : std::as_const(m_verzeichnisLabels))
        l->setVisible(verzeichnis);
    // the lists of the overview's database
    getcboEinheit->listeLesen();
    getcboUstc_Nr->listeLesen();
    gruppenLesen();
    return frmstammdatendetail::Init();
}

// Fills the group list with one empty row and the rows of the group table. Without a session, or
// when the query fails, it returns early and the combo box keeps the rows it had.
void stkarbuebe::gruppenLesen()
{
    const auto sitzung = datensitzung();
    if (!sitzung)
        return;
    // The number as second sort key gives groups of the same name a fixed order.
    const auto r = sitzung->query(
        vz::db::Query(QStringLiteral("SELECT \"bez\", \"karbgrup_nr\" FROM {karbgrup} ORDER BY \"bez\", \"karbgrup_nr\"")));
    if (!r) {
        glDatenfehler(r.error());
        return;
    }
    // the first row: no group
    QList<QList<QVariant>> zeilen{{QString(), QString()}};
    // The order name, number must match the column widths and the bound column set in the
    // constructor.
    for (const auto &z : r->rows)
        zeilen.append({z.value(0).toString().trimmed(), z.value(1).toString().trimmed()});
    getcboGruppe->setZeilen(zeilen);
}

// Proposes the next number from the leading digits of the stored ones. With "0100", "12a" and "X7"
// the values are 100, 12 and 0, so the result is "101"; leading zeros are not kept. An empty
// result means failure, since success gives at least "1", and MaskeInit relies on that.
QString stkarbuebe::neuenummer()
{
    const auto sitzung = datensitzung();
    if (!sitzung)
        return {};
    // There is no condition on `lv`: the numbers of every kind count, not just those of lvArt.
    const auto r = sitzung->query(vz::db::Query(QStringLiteral("SELECT \"karb_nr\" FROM {karb}")));
    if (!r) {
        glDatenfehler(r.error());
        return {};
    }
    // every stored number by its leading digits; one without counts as 0
    static const QRegularExpression ziffern(QStringLiteral("^[0-9]+"));
    qlonglong hoechste = 0;
    for (const auto &z : r->rows) {
        // Without a match captured(0) is an empty string, which toLongLong turns into 0, so such a
        // number never raises the maximum.
        const QString anfang = ziffern.match(z.value(0).toString().trimmed()).captured(0);
        // Eighteen digits always fit a qlonglong, and adding 1 later cannot overflow. Uncut, a
        // longer run of digits could fail to convert and would then count as 0.
        hoechste = qMax(hoechste, anfang.left(18).toLongLong());
    }
    return QString::number(hoechste + 1);
}

// Shows the row the list stands on. Text columns go through textWert, while the long text is taken
// as stored, with its blanks and line ends.
bool stkarbuebe::MaskeFuellen()
{
    const vz::db::Cursor *c = hauptTabelle();
    if (c && c->onRow()) {
        getNr->setWert(textWert(*c, "karb_nr"));
        getBez->setWert(textWert(*c, "bez"));
        edtText->setWert(c->value(QStringLiteral("text")).toString());
        getcboEinheit->setWert(c->value(QStringLiteral("einheit")).toInt());
        getEpreis->setWert(c->value(QStringLiteral("epreis")).toDouble());
        getcboUstc_Nr->setWert(textWert(*c, "ustc_nr"));
        getcboGruppe->setWert(textWert(*c, "karbgrup_nr"));
        // The lookup is given the key first and refreshed afterwards, so that the refresh works
        // with the new key and not with that of the entry shown before.
        getAart->setSchluessel(c->value(QStringLiteral("aart_nr")));
        getAart->Refresh();
        getAuft_Nr->setWert(textWert(*c, "auft_nr"));
        getObje_Nr->setWert(textWert(*c, "obje_nr"));
        getPos->setWert(textWert(*c, "pos"));
        // An offer number of 0 means that there is no offer and leaves the field blank. Otherwise
        // both numbers are padded with zeros to 7 and 6 places: 42 and 3 show as "0000042/000003".
        const qlonglong angebot = c->value(QStringLiteral("angekopf_nr")).toLongLong();
        getAngebot->setWert(angebot == 0 ? QString()
                                         : QStringLiteral("%1/%2")
                                               .arg(angebot, 7, 10, QLatin1Char('0'))
                                               .arg(c->value(QStringLiteral("angedisp_nr")).toLongLong(), 6, 10,
                                                    QLatin1Char('0')));
    }
    // The number is the key under which the entry is saved, so it stays closed for a stored entry.
    getNr->setEnabled(false);
    // Has to follow the setting of the fields, so that filling the mask does not count as a change
    // by the user.
    lGeaendert = false;
    return frmstammdatendetail::MaskeFuellen();
}

// Prepares the mask for a new entry: proposed number, other fields blank or zero, cursor in the
// number field so that the proposal can be typed over.
bool stkarbuebe::MaskeInit()
{
    // Fetched before a field is touched: if the catalogue cannot be read, the mask stays as it was
    // and no new entry is begun.
    const QString vorschlag = neuenummer();
    if (vorschlag.isEmpty())
        return false; // the catalogue cannot be read: reported
    getNr->setWert(vorschlag);
    for (geteingabefeld *f : std::initializer_list<geteingabefeld *>{getBez, getAuft_Nr, getObje_Nr, getPos, getAngebot})
        f->setWert(QString());
    edtText->setWert(QString());
    getcboEinheit->setWert(0);
    getEpreis->setWert(0.0);
    getcboUstc_Nr->setWert(QString());
    getcboGruppe->setWert(QString());
    getAart->schluesselLeeren();
    getAart->Refresh();
    // Opens the number that MaskeFuellen closes. This comes before setFocus, because a disabled
    // widget does not take the focus.
    getNr->setEnabled(true);
    getNr->setFocus(Qt::OtherFocusReason);
    lGeaendert = false;
    return true;
}

// Checks in a fixed order: the field being typed in is written first, so that the later checks see
// its value, then the base class checks, then the description. The first failure ends the method
// with false.
bool stkarbuebe::testen()
{
    // what is being typed counts
    if (!vz::kl::fokusFeldSchreiben(this))
        return false;
    if (!frmstammdatendetail::testen())
        return false;
    // A description of blanks only counts as empty, since MaskeSpeichern would trim it to nothing.
    if (getBez->text().trimmed().isEmpty()) {
        glMeldung(QStringLiteral("Bitte Füllen Sie das Feld Bezeichnung aus!"));
        getBez->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // a number another entry holds is refused inside the save (neuerSchluessel)
    return true;
}

// Gathers the values of the mask and passes them on with the key. It does no checking of its own
// and expects testen to have succeeded.
bool stkarbuebe::MaskeSpeichern()
{
    vz::db::Cursor *c = hauptTabelle();
    if (!c)
        return false;
    // Selects the main table by its alias before zeileSpeichern is called, whichever table was
    // selected last.
    tabelleWaehlen(c->alias());
    vz::db::RowValues werte{{QStringLiteral("bez"), getBez->text().trimmed()},
                            {QStringLiteral("text"), edtText->wert()},
                            {QStringLiteral("einheit"), getcboEinheit->wert().toInt()},
                            {QStringLiteral("epreis"), getEpreis->wert().toDouble()},
                            {QStringLiteral("ustc_nr"), getcboUstc_Nr->wert().toString()},
                            {QStringLiteral("karbgrup_nr"), getcboGruppe->wert().toString()},
                            {QStringLiteral("aart_nr"), getAart->schluesselText().trimmed()}};
    // For the other kinds these fields are hidden, so their columns are left out of the values
    // altogether instead of being sent as blanks.
    if (verzeichnisArt()) {
        werte.insert(QStringLiteral("auft_nr"), getAuft_Nr->text().trimmed());
        werte.insert(QStringLiteral("obje_nr"), getObje_Nr->text().trimmed());
        werte.insert(QStringLiteral("pos"), getPos->text().trimmed());
        // The unit's text is stored beside its number. An index of -1 means that nothing is
        // selected, and the text is then written empty.
        werte.insert(QStringLiteral("einheitbez"), getcboEinheit->currentIndex() >= 0 ? getcboEinheit->currentText()
                                                                                       : QString());
    }
    // The number is trimmed and put in upper case here, whatever was typed: " ab12" is saved as
    // "AB12". The kind goes along with the key, so that a new entry belongs to the list it was
    // made from.
    return zeileSpeichern(werte, {{kNummer, getNr->text().trimmed().toUpper()}, {QStringLiteral("lv"), lvArt}});
}
