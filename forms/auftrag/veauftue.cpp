#include "forms/auftrag/veauftue.h"

#include "forms/auftrag/veauftueab.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/druckpanels.h"
#include "klassen/projekt/filterpanel.h"
#include "klassen/projekt/gettxtrecherche.h"
#include "klassen/projekt/kleinsteuerelemente.h"
#include "klassen/projekt/projektlabels.h"
#include "klassen/projekt/startdienste.h"
#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/olelistbox.h"
#include "platform/uiwidgets/olescheduler.h"
#include "programs/bhutil46/bhfaktura.h"
#include "programs/bhutil46/bhhelfer.h"
#include "programs/bhutil46/bhkosten.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/globerflaeche.h"
#include "programs/glutil/gltext.h"
#include "programs/mtutil/mtzeit.h"
#include "programs/umgebung/umgebung.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>
#include <QTabWidget>

namespace {

constexpr int kBildAnlage = 1;
const QString kAuftkopf = QStringLiteral("curAuftkopf");
// More keys than this are read by one statement over the whole table.
constexpr int kHoechstensGebunden = 900;

vz::db::CursorObject tabelle(const char *alias, const char *quelle, const char *tag,
                             vz::db::Buffering puffer = vz::db::Buffering::Table)
{
    vz::db::CursorObject c;
    c.name = QString::fromLatin1(alias);
    c.alias = QString::fromLatin1(alias);
    c.database = QStringLiteral("vazido.dbc");
    c.cursorSource = QString::fromLatin1(quelle);
    c.order = QString::fromLatin1(tag);
    c.buffering = puffer;
    return c;
}

QString trimmt(const QVariant &v)
{
    return v.toString().trimmed();
}

// The rows of `sql` for the keys: "%1" stands for the key condition
// (`spalte` IN the bound keys), or for TRUE when there are more keys than
// one statement binds, which then reads the whole table. None without keys.
QList<QList<QVariant>> schluesselLesen(vz::db::Session &s, const QString &sql, const QString &spalte,
                                       const QVariantList &schluessel)
{
    QList<QList<QVariant>> out;
    if (schluessel.isEmpty())
        return out;
    QString bedingung = QStringLiteral("1 = 1");
    QVariantList werte;
    if (schluessel.size() <= kHoechstensGebunden) {
        QStringList marken;
        marken.fill(QStringLiteral("?"), schluessel.size());
        bedingung = spalte + QStringLiteral(" IN (") + marken.join(QLatin1Char(',')) + QLatin1Char(')');
        werte = schluessel;
    }
    const auto r = s.query(vz::db::Query(sql.arg(bedingung), werte));
    if (!r)
        return out;
    for (const auto &z : r->rows) {
        QList<QVariant> zeile;
        for (int i = 0; i < z.size(); ++i)
            zeile.append(z.value(i));
        out.append(zeile);
    }
    return out;
}

QString geldbild()
{
    const QString bild = ProjektUmgebung().text(QStringLiteral("pictWährung"));
    return bild.trimmed().isEmpty() ? QStringLiteral("##,###,###.## €") : bild;
}

} // namespace

veauftue::veauftue(QWidget *parent) : frmbasisform(QStringLiteral("veauftue"), parent)
{
    setObjectName(QStringLiteral("veauftue"));
    cProgrammname = QStringLiteral("veauftue");
    setWindowTitle(QStringLiteral("Auftragsübersicht"));
    setModal(true);
    regrkey = QStringLiteral("ABF");
    curue = kAuftkopf;
    using vz::db::Buffering;
    DataEnvironment().cursors() = {
        tabelle("auftkopf", "auftkopf", "auftkopf_1"),
        tabelle("abam", "abam", ""),
        tabelle("kund", "kund", ""),
        tabelle("auftarti", "auftarti", "auftarti_1"),
        tabelle("auftrech", "auftrech", "auftrech_1"),
        tabelle("auftdisp", "auftdisp", "auftdisp_1"),
        tabelle("auft", "auft", "auft_1"),
        tabelle("auftplan", "auftplan", "auftplan_1"),
        tabelle("hhst", "hhst", "hhst_1"),
        tabelle("firm", "firm", "firm_1"),
        tabelle("obje", "obje", ""),
        tabelle("orts", "ortsteil", ""),
        tabelle("kost", "kost", ""),
        tabelle("stra", "strasse", ""),
        tabelle("pers", "pers", "pers_1"),
        tabelle("auftplar", "auftplar", "auftplar_1"),
        tabelle("auftanla", "auftanla", "", Buffering::None),
        tabelle("aart", "aart", "", Buffering::None),
        tabelle("ortsteil", "ortsteil", "", Buffering::None),
        tabelle("strasse", "strasse", "", Buffering::None),
        tabelle("info", "info", "", Buffering::None),
    };

    auto *labAuswahl = new labfuehrungstext(this);
    labAuswahl->setText(QStringLiteral("Auswahl"));
    labAuswahl->setGeometry(10, 12, 50, 20);
    getOrgForm = vz::kl::panelErzeugen(QStringLiteral("suchenorgformauft"), this);
    getOrgForm->setObjectName(QStringLiteral("getOrgForm"));
    getOrgForm->move(62, 10);
    getOrgForm->eigenesCursorfuellen = [this] { return auftraegeFuellen(); };

    getRecherche = new vz::kl::gettxtrecherche(this);
    getRecherche->setObjectName(QStringLiteral("getRecherche"));
    getRecherche->cursorname = kAuftkopf;
    getRecherche->suchenklasse = QStringLiteral("getOrgForm");
    getRecherche->methodelistboxfuellen = QStringLiteral("rechercheFuellen");
    getRecherche->keyspalte = QStringLiteral("auft_nr");
    getRecherche->minkeylength = 20;
    getRecherche->setGeometry(760, 12, 226, 22);

    imgMailon = new QLabel(this);
    imgMailon->setObjectName(QStringLiteral("imgMailon"));
    imgMailon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(22, 22));
    imgMailon->setGeometry(1000, 12, 24, 24);
    imgMailon->hide();

    Cmdinfovj = new cmdinfovj(this);
    Cmdinfovj->setObjectName(QStringLiteral("Cmdinfovj"));
    Cmdinfovj->setToolTip(QStringLiteral("Vorjahresinformationen zu markiertem Auftrrag anzeigen"));
    Cmdinfovj->setGeometry(1030, 8, 32, 32);
    Cmdinfovj->hide();
    Cmdinfovj->setEnabled(false);

    Cmdhelp = new cmdhelp(this);
    Cmdhelp->setObjectName(QStringLiteral("Cmdhelp"));
    Cmdhelp->setToolTip(QStringLiteral("PDF Hilfe für dieses Programm"));
    Cmdhelp->setDokument(QStringLiteral("04_Auftrag.pdf"));
    Cmdhelp->setGeometry(1078, 8, 32, 32);

    Pageframe1 = new QTabWidget(this);
    Pageframe1->setObjectName(QStringLiteral("Pageframe1"));
    Pageframe1->setGeometry(10, 100, 1100, 520);
    Page1 = new QWidget;
    Page1->setObjectName(QStringLiteral("Page1"));
    Page2 = new QWidget;
    Page2->setObjectName(QStringLiteral("Page2"));
    Pageframe1->addTab(Page1, QStringLiteral("Aufträge"));
    Pageframe1->addTab(Page2, QStringLiteral("Leistungen"));

    oleListbox = new olelistbox(Page1);
    oleListbox->setObjectName(QStringLiteral("oleListbox"));
    oleListbox->setColumnCount(ZAnlageSort);
    const char *const koepfe[] = {"",        "",        "Art",     "Auftrag", "Text", "Status",  "Gedruckt",
                                  "Betrieb", "",        "Auftraggeber", "Anfrage", "",   ""};
    for (int i = 0; i < ZAnlageSort; ++i)
        oleListbox->setColumnText(i + 1, QString::fromUtf8(koepfe[i]));
    oleListbox->setColumnWidths(QStringLiteral("22,22,30,110,260,90,75,60,90,220,60,0,0"));
    oleListbox->setColumnType(ZNummer, olelistbox::Spaltenart::Text);
    oleListbox->setColumnType(ZAnfrage, olelistbox::Spaltenart::Text);
    oleListbox->setColumnType(ZGedrucktSort, olelistbox::Spaltenart::Text);
    oleListbox->setTipstextinhalt({ZNummer, ZText});
    oleListbox->setPicture(kBildAnlage, QApplication::style()->standardIcon(QStyle::SP_FileIcon));
    oleListbox->setGeometry(5, 5, 1085, 420);
    connect(oleListbox, &olelistbox::PreSort, this, [this](int spalte) {
        if (spalte == ZAnlage)
            oleListbox->SortNewColumn(ZAnlageSort);
        else if (spalte == ZGedruckt)
            oleListbox->SortNewColumn(ZGedrucktSort);
    });
    connect(oleListbox, &olelistbox::CheckClick, this,
            [this](int zeile, int spalte, int wert) { oleListbox->setCellCheck(zeile, spalte, wert ? 0 : 1); });

    getctrlMarkieren = new getkontroll(Page1);
    getctrlMarkieren->setObjectName(QStringLiteral("getctrlMarkieren"));
    getctrlMarkieren->setCaption(QStringLiteral("Alle markieren"));
    getctrlMarkieren->setToolTip(QStringLiteral("Setzt oder entfernt alle Markierungen aus der Listbox"));
    getctrlMarkieren->setGeometry(5, 432, 130, 22);
    connect(getctrlMarkieren, &QCheckBox::clicked, this, [this](bool an) { alleMarkieren(an); });

    auto *labZeilen = new labfuehrungstext(Page1);
    labZeilen->setText(QStringLiteral("Textzeilen"));
    labZeilen->setGeometry(150, 434, 70, 20);
    GetcboSubText = new getcombobox(Page1);
    GetcboSubText->setObjectName(QStringLiteral("GetcboSubText"));
    GetcboSubText->setSpaltenbreiten(QStringLiteral("80,0"));
    GetcboSubText->setWertAlsZahl(true);
    GetcboSubText->setGebundeneSpalte(2);
    GetcboSubText->setWerteliste(QStringLiteral("1 Zeilig,1,2 Zeilen,2,3 Zeilen,3,4 Zeilen,4"));
    GetcboSubText->darfleersein = false;
    GetcboSubText->setToolTip(QStringLiteral("Anzahl Zeilen für Textanzeige einstellen"));
    GetcboSubText->setGeometry(222, 432, 90, 22);
    connect(GetcboSubText, &QComboBox::activated, this, [this](int) { listboxfuellen(); });

    Lbsizer1 = new lbsizer(Page1);
    Lbsizer1->setObjectName(QStringLiteral("Lbsizer1"));
    Lbsizer1->setGeometry(330, 432, 72, 22);

    butprint = new cmddrucken(Page1);
    butprint->setObjectName(QStringLiteral("butprint"));
    butprint->setToolTip(QStringLiteral("Ausgabe auf den Drucker"));
    butprint->setGeometry(420, 428, 32, 32);
    butExcel = new cmdexcel(Page1);
    butExcel->setObjectName(QStringLiteral("butExcel"));
    butExcel->setToolTip(QStringLiteral("Export nach Excel"));
    butExcel->setGeometry(456, 428, 32, 32);

    Druckenregr = new druckenregr(Page1);
    Druckenregr->setObjectName(QStringLiteral("Druckenregr"));
    Druckenregr->getcboglRegr->setToolTip(QStringLiteral("Auswahl Listen zu dieser Gruppe"));
    Druckenregr->ckey = [this] {
        const int z = oleListbox->ListIndex();
        return z < 0 ? QString() : oleListbox->CellText(z, ZNummer);
    };
    Druckenregr->setGeometry(500, 428, 420, 32);

    oleSched = new olescheduler(Page2);
    oleSched->setObjectName(QStringLiteral("oleSched"));
    oleSched->setGeometry(5, 5, 1085, 480);

    resize(1120, 630);
}

veauftue::~veauftue() = default;

bool veauftue::Init()
{
    if (!frmbasisform::Init())
        return false;
    projektumgebung &env = ProjektUmgebung();
    if (regrkey.trimmed().isEmpty())
        regrkey = QStringLiteral("ABF");
    oleListbox->setColumnText(ZUhst, vz::kl::installationsWort("labUhst", "Ausgabe-Hhst."));
    GetcboSubText->setWert(qBound(1, lbzeilen, 4));
    // mail: the setting's kind, none for "0"
    EMail = env.text(QStringLiteral("EMail")).trimmed();
    if (EMail == u"0")
        EMail.clear();
    const QString tip = EMail.isEmpty() ? QString() : mailTip(EMail);
    imgMailon->setToolTip(tip);
    imgMailon->setVisible(!tip.isEmpty());
    // the attachment file's size
    const QString groesse = glFileSize(QStringLiteral("AUFTANLA"));
    if (groesse.contains(QLatin1String("reorg"), Qt::CaseInsensitive)) {
        const QStringList zeilen{QStringLiteral("INFO:"),
                                 QString(),
                                 groesse,
                                 QString(),
                                 QStringLiteral("Die Anlagendatei hat eine kritische Größe erreicht."),
                                 QString(),
                                 QStringLiteral("Bitte starten Sie das Programm "),
                                 QStringLiteral("'Anlagen kompromieren'"),
                                 QStringLiteral("im Bereich Einstellungen, Administration in der nächsten Zeit"),
                                 QStringLiteral("um die Datei zu verkleinern."),
                                 QString(),
                                 QStringLiteral("Um das Programm durchzuführen benötigt man die entsprechenden "
                                                "Berechtigungen!")};
        glMeldung(zeilen.join(QLatin1Char('\r')), true);
    }
    const bool vorjahre = env.text(QStringLiteral("plz")).trimmed() == u"144";
    Cmdinfovj->setVisible(vorjahre);
    Cmdinfovj->setEnabled(vorjahre);
    Druckenregr->Init();
    return true;
}

void veauftue::firstShown()
{
    frmbasisform::firstShown();
    getOrgForm->cursorfuellen();
}

QString veauftue::mailTip(const QString &art)
{
    projektumgebung &env = ProjektUmgebung();
    struct Stufe {
        const char *einstellung, *wort;
    } const stufen[] = {{"MAIL_ANFRAGEN_UEBER", " -ANF Uebern"},
                        {"MAIL_ARB_ERLEDIGT", " -ARB erl."},
                        {"MAIL_AUFTRAG_ABGELEHNT", " -ANF abgel."},
                        {"MAIL_AUFTRAG_ABGESCHLOSSEN", " -AUFTR abgeschl."}};
    QString stati;
    for (const Stufe &s : stufen)
        if (env.text(QString::fromLatin1(s.einstellung)).trimmed() == u"1")
            stati += QString::fromLatin1(s.wort);
    if (stati.isEmpty())
        return QString();
    return QStringLiteral("Mail EIN - ") + QStringLiteral(" - Art: ") + bhMailArt(art) + QStringLiteral(" (") + art
           + QStringLiteral(")") + QStringLiteral("Stati: ") + stati;
}

QString veauftue::artBuchstabe(bool kz, bool typ, const QString &rgart)
{
    if (kz)
        return rgart.trimmed() == u"B" ? QStringLiteral("B") : QStringLiteral("D");
    return typ ? QStringLiteral("X") : QStringLiteral("E");
}

QString veauftue::statusText(int status)
{
    const QString t = status >= 1 && status <= 5 ? bhAuftKopfStatus(status) : QString();
    return t.isEmpty() ? QStringLiteral(" ") : t;
}

QString veauftue::titel(qint64 zeilen, qint64 gesamt)
{
    return QStringLiteral("Aufträge ") + QString::number(zeilen).rightJustified(6) + QStringLiteral(" von ")
           + QString::number(gesamt).rightJustified(6);
}

QString veauftue::betragsZeile(double pers, double fuma, double mat, double fre, double zus)
{
    const QString bild = geldbild();
    const auto b = [&bild](double v) { return mtZahlbild(v, bild); };
    return QStringLiteral("Personalkosten: ") + b(pers) + QStringLiteral("  Materialkosten: ") + b(mat)
           + QStringLiteral(" Zuschläge: ") + b(zus) + QLatin1Char('\r') + QStringLiteral("Fahrzeugkosten: ") + b(fuma)
           + QStringLiteral("     Fremdkosten: ") + b(fre) + QStringLiteral("    Gesamt: ") + b(pers + fuma + mat + fre);
}

// ------------------------------------------------------------ selection and list

bool veauftue::auftraegeFuellen()
{
    const bool fuellen = getOrgForm->lbfuellen;
    if (!getOrgForm->klassenCursorfuellen())
        return false;
    m_gesamt = getOrgForm->zeilenDerWahl();
    if (vz::db::Cursor *c = getOrgForm->ergebnis()) {
        const auto n = c->count();
        m_nachPanel = n ? *n : 0;
    }
    AuswahlGeaendert = true;
    if (fuellen) {
        m_ausRecherche = false;
        listboxfuellen();
    }
    return true;
}

void veauftue::rechercheFuellen()
{
    m_ausRecherche = true;
    listboxfuellen();
    m_ausRecherche = false;
}

void veauftue::zusatzLesen(vz::db::Session &s, vz::db::Cursor &c)
{
    m_kunden.clear();
    m_aemter.clear();
    m_anfrager.clear();
    m_anlagenAuftrag.clear();
    m_anlagenAnfrage.clear();
    QSet<QString> kunden, aemter, auftraege;
    QSet<qint64> anfragen;
    for ((void)c.first(); !c.eof(); (void)c.skip()) {
        auftraege.insert(trimmt(c.value(QStringLiteral("auft_nr"))));
        if (c.value(QStringLiteral("typ")).toBool())
            kunden.insert(trimmt(c.value(QStringLiteral("kund_nr"))));
        else
            aemter.insert(trimmt(c.value(QStringLiteral("abam_nr"))));
        const qint64 anfrage = c.value(QStringLiteral("anfrage_nr")).toLongLong();
        if (anfrage != 0)
            anfragen.insert(anfrage);
    }
    const auto liste = [](const auto &menge) {
        QVariantList out;
        for (const auto &v : menge)
            out.append(QVariant::fromValue(v));
        return out;
    };
    for (const auto &z : schluesselLesen(s,
                                         QStringLiteral("SELECT \"kund_nr\", \"name1\", \"name2\", \"ansprech1\" "
                                                        "FROM {kund} WHERE %1"),
                                         QStringLiteral("\"kund_nr\""), liste(kunden)))
        m_kunden.insert(trimmt(z.value(0)), trimmt(z.value(1)) + QStringLiteral(", ") + trimmt(z.value(2))
                                                 + QStringLiteral(" - ") + trimmt(z.value(3)));
    for (const auto &z : schluesselLesen(
             s, QStringLiteral("SELECT \"abam_nr\", \"bez\", \"ansprech\" FROM {abam} WHERE %1"),
             QStringLiteral("\"abam_nr\""), liste(aemter)))
        m_aemter.insert(trimmt(z.value(0)), trimmt(z.value(1)) + QChar(0x1F) + trimmt(z.value(2)));
    for (const auto &z : schluesselLesen(
             s, QStringLiteral("SELECT \"anfrage_nr\", \"auser_name\" FROM {auft} WHERE %1"),
             QStringLiteral("\"anfrage_nr\""), liste(anfragen)))
        m_anfrager.insert(QString::number(z.value(0).toLongLong()), trimmt(z.value(1)));
    for (const auto &z : schluesselLesen(
             s, QStringLiteral("SELECT DISTINCT \"auft_nr\" FROM {auftanla} WHERE \"plan_nr\" = 0 AND %1"),
             QStringLiteral("\"auft_nr\""), liste(auftraege)))
        m_anlagenAuftrag.insert(trimmt(z.value(0)));
    for (const auto &z : schluesselLesen(
             s, QStringLiteral("SELECT DISTINCT \"anfrage_nr\" FROM {anlage} WHERE %1"),
             QStringLiteral("\"anfrage_nr\""), liste(anfragen)))
        m_anlagenAnfrage.insert(QString::number(z.value(0).toLongLong()));
}

void veauftue::zeileHinzufuegen(const vz::db::Cursor &c)
{
    const QString nr = trimmt(c.value(QStringLiteral("auft_nr")));
    const bool typ = c.value(QStringLiteral("typ")).toBool();
    const qint64 anfrage = c.value(QStringLiteral("anfrage_nr")).toLongLong();
    const QString anfrageText = anfrage != 0 ? QString::number(anfrage) : QString();
    QString auftraggeber;
    if (typ) {
        auftraggeber = m_kunden.value(trimmt(c.value(QStringLiteral("kund_nr"))), QStringLiteral("FEHLT !!!"));
    } else {
        const QString amt = trimmt(c.value(QStringLiteral("abam_nr")));
        const auto a = m_aemter.constFind(amt);
        if (a == m_aemter.cend()) {
            auftraggeber = QStringLiteral("FEHLT !!!");
        } else {
            const QStringList teile = a->split(QChar(0x1F));
            const auto anfrager = m_anfrager.constFind(anfrageText);
            const QString wer = anfrage != 0 && anfrager != m_anfrager.cend() ? *anfrager : teile.value(1);
            auftraggeber = amt + QLatin1Char(' ') + teile.value(0) + QStringLiteral(" - ") + wer;
        }
    }
    const bool anlagen = m_anlagenAuftrag.contains(nr) || (anfrage != 0 && m_anlagenAnfrage.contains(anfrageText));
    const QDate gedruckt = c.value(QStringLiteral("datdruck")).toDate();
    const int status = c.value(QStringLiteral("status")).toInt();
    const QString text = glMemofilter(c.value(QStringLiteral("auft_text")).toString());
    const QStringList zellen{QString(),
                             QString(),
                             artBuchstabe(c.value(QStringLiteral("kz")).toBool(), typ,
                                          c.value(QStringLiteral("rgart")).toString()),
                             nr,
                             text.left(100),
                             statusText(status),
                             gedruckt.isValid() ? gedruckt.toString(QStringLiteral("dd.MM.yyyy")) : QString(),
                             trimmt(c.value(QStringLiteral("firm_nr"))),
                             trimmt(c.value(QStringLiteral("uhst_nr"))),
                             auftraggeber,
                             anfrage != 0 ? QString::number(anfrage).rightJustified(6) + QStringLiteral("  ") : QString(),
                             gedruckt.isValid() ? gedruckt.toString(QStringLiteral("yyyyMMdd")) : QString(),
                             anlagen ? QStringLiteral("1") : QStringLiteral("0")};
    const int zeile = oleListbox->AddItem(zellen.join(QLatin1Char('\n')));
    oleListbox->setCellCheck(zeile, ZMarke, 0);
    if (anlagen)
        oleListbox->setCellPicture(zeile, ZAnlage, kBildAnlage);
    if (status == 3)
        oleListbox->setListBackColor(zeile, QColor(255, 200, 200));
    else if (status == 5)
        oleListbox->setListBackColor(zeile, QColor(185, 255, 185));
    const int zeilen = GetcboSubText->wert().toInt();
    static const int hoehen[] = {UKeine, UKeine, UZwei, UDrei, UVier};
    if (zeilen >= 2 && zeilen <= 4) {
        oleListbox->setListSubText(zeile, text);
        oleListbox->setListSubHeight(zeile, hoehen[zeilen]);
    }
}

bool veauftue::listboxfuellen()
{
    oleListbox->ClearList();
    nAnz = 0;
    // a confirmed search stays applied when the selection is refreshed
    if (!m_ausRecherche) {
        const QString t = getRecherche->suchtext();
        if (!t.isEmpty() && (getRecherche->lastkeyenter || t.size() > 20)) {
            getRecherche->returncursor(true);
            m_ausRecherche = true;
            const bool ok = listboxfuellen();
            m_ausRecherche = false;
            return ok;
        }
    }
    const auto sitzung = datensitzung();
    vz::db::Cursor *c = sitzung ? sitzung->cursor(kAuftkopf) : nullptr;
    if (!c)
        return false;
    zusatzLesen(*sitzung, *c);
    projektumgebung &env = ProjektUmgebung();
    const QString gemerkt = env.text(QStringLiteral("Auft_Nr")).trimmed();
    int merkzeile = -1;
    for ((void)c->first(); !c->eof(); (void)c->skip()) {
        zeileHinzufuegen(*c);
        if (!gemerkt.isEmpty() && trimmt(c->value(QStringLiteral("auft_nr"))) == gemerkt)
            merkzeile = oleListbox->ListCount() - 1;
    }
    (void)c->first();
    nAnz = oleListbox->ListCount();
    oleListbox->setTitleText(titel(nAnz, m_ausRecherche ? m_nachPanel : m_gesamt));
    if (merkzeile >= 0)
        betraegeeinausblenden(merkzeile);
    env.set(QStringLiteral("Auft_Nr"), QString());
    if (nAnz > 0)
        oleListbox->setListIndex(0);
    AuswahlGeaendert = true;
    return true;
}

void veauftue::betraegeeinausblenden(int zeile)
{
    if (zeile < 0 || zeile >= oleListbox->ListCount())
        return;
    if (oleListbox->ListSubHeight(zeile) == UBetraege) {
        oleListbox->setListSubText(zeile, QString());
        oleListbox->setListSubHeight(zeile, UKeine);
        return;
    }
    const QString nr = oleListbox->CellText(zeile, ZNummer).trimmed();
    const auto sitzung = datensitzung();
    if (!sitzung)
        return;
    // the sums read the position tables of the current session
    const auto vorher = vz::db::currentSession();
    vz::db::setCurrentSession(sitzung);
    const QString auswahl = sitzung->selectedAlias();
    (void)sitzung->use(QStringLiteral("auftpers"), {}, vz::db::CursorOptions::ordered(QStringLiteral("auftpers_3")));
    (void)sitzung->use(QStringLiteral("auftfuma"), {}, vz::db::CursorOptions::ordered(QStringLiteral("auftfuma_2")));
    const double pers = bhPersKostBg(nr);
    const double fuma = bhFumaKostBg(nr);
    sitzung->close(QStringLiteral("auftpers"));
    sitzung->close(QStringLiteral("auftfuma"));
    const double mat = bhMatKostBg(nr);
    const double fre = bhFreKostBg(nr);
    const double zus = bhZusKostBg(nr);
    if (!auswahl.isEmpty() && sitzung->cursor(auswahl))
        (void)sitzung->select(auswahl);
    vz::db::setCurrentSession(vorher);
    oleListbox->setListSubText(zeile, betragsZeile(pers, fuma, mat, fre, zus));
    oleListbox->setListSubHeight(zeile, UBetraege);
}

void veauftue::auftragstexteinausblenden(int zeile)
{
    if (zeile < 0 || zeile >= oleListbox->ListCount())
        return;
    if (oleListbox->ListSubHeight(zeile) == UText) {
        oleListbox->setListSubText(zeile, QString());
        oleListbox->setListSubHeight(zeile, UKeine);
        return;
    }
    const auto sitzung = datensitzung();
    if (!sitzung)
        return;
    const auto r = sitzung->query(vz::db::Query(
        QStringLiteral("SELECT \"auft_text\" FROM {auftkopf} WHERE \"auft_nr\" = ?"),
        {oleListbox->CellText(zeile, ZNummer).trimmed()}));
    if (!r || r->rows.isEmpty())
        return;
    oleListbox->setListSubText(zeile, r->rows.front().value(0).toString());
    oleListbox->setListSubHeight(zeile, UText);
}

void veauftue::alleMarkieren(bool an)
{
    for (int i = 0; i < oleListbox->ListCount(); ++i)
        oleListbox->setCellCheck(i, ZMarke, an ? 1 : 0);
    getctrlMarkieren->setCaption(an ? QStringLiteral("Keine markieren") : QStringLiteral("Alle markieren"));
}

// ------------------------------------------------------------ the table of forms

void veauftueAnmelden()
{
    vz::kl::formAnmelden(QStringLiteral("veauftue"), [](const QVariantList &) {
        veauftue form;
        vz::ui::formRunner().runModal(form);
    });
    veauftueDialogeAnmelden();
}
