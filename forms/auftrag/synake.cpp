/*
 * Two modal dialogs that settle where a new order number comes from and leave the outcome in the
 * environment for the opener. The first offers the years and catalogues handed to its constructor
 * and writes the chosen pair. The second reads the years from the number pool, builds a prefix
 * from the entries and claims a matching pool row. In both, Init fills the boxes and enables the
 * continue button only while nStatus is 2, and the environment value is written before Verlassen
 * closes the form.
 */
#include "forms/auftrag/synake.h"

#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glforms/frmhilfen.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/projektlabels.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/condition.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/numbers.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"
#include "programs/umgebung/installation.h"
#include "programs/umgebung/umgebung.h"

#include <QEvent>
#include <QLineEdit>

namespace {

const QString kToAwKey = QStringLiteral("toawkey");

// Takes the y of the field beside it and sets the label 3 pixels lower, so a field at 12 gets its
// label at 15. Callers can therefore pass the same row value to both.
labfuehrungstext *beschriftung(QWidget *form, const QString &text, int x, int y)
{
    auto *l = new labfuehrungstext(text, form);
    l->setGeometry(x, y + 3, 110, 18);
    return l;
}

cmdbutton *knopf(QWidget *form, const char *name, const QString &caption)
{
    auto *b = new cmdbutton(form);
    b->setObjectName(QString::fromLatin1(name));
    b->setCaption(caption);
    return b;
}

getcombobox *combo(QWidget *form, const char *name, const char *breiten)
{
    auto *c = new getcombobox(form);
    c->setObjectName(QString::fromLatin1(name));
    c->setSpaltenbreiten(QString::fromLatin1(breiten));
    return c;
}

} // namespace

// ------------------------------------------------------------ synake

synake::synake(const QStringList &pmcJahr, const QStringList &pmcKatalog, QWidget *parent)
    : frmbasisform(QStringLiteral("synake"), parent), m_jahre(pmcJahr), m_kataloge(pmcKatalog)
{
    setWindowTitle(QStringLiteral("Auftragsnummernkatalog"));
    setModal(true);
    cProgrammname = QStringLiteral("synake");
    DataEnvironment().cursors().append(vz::kl::tabellenObjekt("Cursor1", "firm", "firm_1", true));

    beschriftung(this, QStringLiteral("Jahr"), 10, 12);
    getcboJahr = combo(this, "getcboJahr", "60");
    getcboJahr->setGeometry(125, 12, 80, 22);
    beschriftung(this, QStringLiteral("Betrieb"), 10, 42);
    // The second column has width 0 and is the bound one: the user sees the name, while wert()
    // supplies the key that Weiter writes.
    getcboKatalog = combo(this, "getcboKatalog", "200,0");
    getcboKatalog->setGebundeneSpalte(2);
    getcboKatalog->setGeometry(125, 42, 220, 22);
    butWeiter = knopf(this, "butWeiter", QStringLiteral("\\<Weiter"));
    butWeiter->setClick([this](bool) { Weiter(); });
    butWeiter->setGeometry(125, 80, 100, 28);
    butAbbrechen = knopf(this, "butAbbrechen", QStringLiteral("\\<Abbrechen"));
    butAbbrechen->setClick([this](bool) { Abbrechen(); });
    butAbbrechen->setGeometry(235, 80, 100, 28);
    resize(360, 120);
}

synake::~synake() = default;

bool synake::Init()
{
    if (!frmbasisform::Init())
        return false;
    QList<QList<QVariant>> jahre;
    for (const QString &j : std::as_const(m_jahre))
        jahre.append({j});
    getcboJahr->setZeilen(jahre);
    // List positions count from 1 and 0 means no choice. With one year there is nothing to choose,
    // so the box is preselected and disabled.
    getcboJahr->setListIndex(jahre.isEmpty() ? 0 : 1);
    getcboJahr->setEnabled(jahre.size() > 1);

    // the works of a catalogue: its first ten characters as works number
    vz::db::Cursor *firm = cursor(QStringLiteral("firm"));
    // Turns a catalogue into the row of name and works number. The key is cut or padded with
    // blanks to exactly ten characters, so "12" is sought as 12 and eight blanks. The result is
    // empty when the table is not open, the seek fails or no works matches.
    auto betrieb = [firm](const QString &katalog) -> std::optional<QList<QVariant>> {
        if (!firm)
            return std::nullopt;
        const QString nr = katalog.left(10).leftJustified(10, u' ');
        const auto r = firm->seek(nr);
        if (!r || !*r)
            return std::nullopt;
        return QList<QVariant>{firm->value(QStringLiteral("bez")).toString().trimmed(),
                               firm->value(QStringLiteral("firm_nr")).toString()};
    };
    const QList<QVariant> standard{QStringLiteral("Standard"), QStringLiteral("STANDARD")};
    QList<QList<QVariant>> kataloge;
    // A single catalogue that is neither STANDARD nor a known works leaves the list empty. With
    // several, one that cannot be resolved is shown as the standard row, so the list keeps one row
    // for each catalogue.
    if (m_kataloge.size() == 1) {
        const QString k = m_kataloge.front();
        if (k.left(8).toUpper() == QLatin1String("STANDARD"))
            kataloge.append(standard);
        else if (auto b = betrieb(k))
            kataloge.append(*b);
    } else {
        for (const QString &k : std::as_const(m_kataloge))
            kataloge.append(betrieb(k).value_or(standard));
    }
    getcboKatalog->setZeilen(kataloge);
    getcboKatalog->setListIndex(kataloge.isEmpty() ? 0 : 1);
    getcboKatalog->setEnabled(m_kataloge.size() > 1);
    butWeiter->setEnabled(nStatus == 2);
    return true;
}

void synake::Weiter()
{
    if (nStatus != 2)
        return;
    // The year is brought to four characters so that the catalogue always starts at the fifth:
    // 2024 and STANDARD give "2024STANDARD".
    const QString jahr = getcboJahr->wert().toString().trimmed().rightJustified(4, u'0');
    // Without a selected row the catalogue part stays empty and the key holds the year alone.
    const QString katalog = getcboKatalog->listIndex() > 0 ? getcboKatalog->wert().toString() : QString();
    ProjektUmgebung().set(kToAwKey, jahr + katalog);
    Verlassen();
}

void synake::Abbrechen()
{
    // Overwrites whatever the environment held before, so an older key cannot be taken for a
    // choice made here.
    ProjektUmgebung().set(kToAwKey, QString());
    Verlassen();
}

// ------------------------------------------------------------ synakeMolvaren

synakeMolvaren::synakeMolvaren(const QString &pcArt, const QString &pcUhst_nr, QWidget *parent)
    : frmbasisform(QStringLiteral("synakeMolvaren"), parent), m_art(pcArt.trimmed().toUpper()),
      m_uhst(pcUhst_nr)
{
    setModal(true);
    cProgrammname = QStringLiteral("synakeMolvaren");
    // The current session is taken at construction, so the dialog has to be built while the
    // opener's session is the current one.
    datenumgebungImAufrufer(vz::db::currentSession());
    const QString tip = QStringLiteral("Auswahl einer Auftragsart");

    auto *labArt = beschriftung(this, QStringLiteral("Auftragsart"), 10, 12);
    labArt->setToolTip(tip);
    getcboArt = combo(this, "getcboArt", "120");
    // Init selects Einzel by position 1 and Dauer by position 2, so the order of these rows must
    // not change without it.
    getcboArt->setZeilen({{QStringLiteral("Einzel")}, {QStringLiteral("Dauer")}, {QStringLiteral("Extern")},
                          {QStringLiteral("Vazido")}});
    getcboArt->setGeometry(125, 12, 140, 22);
    beschriftung(this, QStringLiteral("Jahr"), 10, 42);
    getcboJahr = combo(this, "getcboJahr", "60");
    getcboJahr->setGeometry(125, 42, 80, 22);
    labUhst = beschriftung(this, vz::kl::installationsWort("labUhst", "Ausgabe-Hhst."), 10, 72);
    labUhst->setToolTip(tip);
    getUhst = vz::kl::suchenErzeugen(QStringLiteral("suchenhhst"), this);
    getUhst->setObjectName(QStringLiteral("getUhst"));
    getUhst->setEigenschaft(QStringLiteral("typ"), QStringLiteral("U"));
    getUhst->setGeometry(125, 72, 360, 22);
    auto *labNr = beschriftung(this, QStringLiteral("Auftragsnummer"), 10, 102);
    labNr->setToolTip(tip);
    txtAuft_nr = new QLineEdit(this);
    txtAuft_nr->setObjectName(QStringLiteral("txtAuft_nr"));
    txtAuft_nr->setMaxLength(20);
    // Display only: it shows the key as a preview and, after a successful draw, the number itself.
    txtAuft_nr->setEnabled(false);
    txtAuft_nr->setGeometry(125, 102, 180, 22);
    butWeiter = knopf(this, "butWeiter", QStringLiteral("\\<Weiter"));
    butWeiter->setClick([this](bool) { Weiter(); });
    butWeiter->setGeometry(275, 140, 100, 28);
    // Routes the button's focus through eventFilter, which checks the entries and shows the
    // preview before the button is pressed.
    butWeiter->installEventFilter(this);
    butAbbrechen = knopf(this, "butAbbrechen", QStringLiteral("\\<Abbrechen"));
    butAbbrechen->setClick([this](bool) { Abbrechen(); });
    butAbbrechen->setGeometry(385, 140, 100, 28);
    resize(500, 180);
}

synakeMolvaren::~synakeMolvaren() = default;

bool synakeMolvaren::Init()
{
    if (!frmbasisform::Init())
        return false;
    if (m_art == QLatin1String("E"))
        getcboArt->setListIndex(1);
    else if (m_art == QLatin1String("D"))
        getcboArt->setListIndex(2);
    else
        return false;
    // Kept in a member because schluessel and Weiter depend on it for the form and length of the
    // key. An installation other than these two ends the opening here.
    m_installation = vz::installation();
    if (m_installation == vz::Installation::Wexlingen) {
        setWindowTitle(QStringLiteral("Auftragsnummern Wexlingen"));
    } else if (m_installation == vz::Installation::Molvaren) {
        setWindowTitle(QStringLiteral("Auftragsnummern Molvaren"));
    } else {
        glMeldung(QStringLiteral("Keine Verarbeitung hinterlegt"));
        return false;
    }

    QList<QList<QVariant>> jahre;
    if (auto s = datensitzung()) {
        // Lists only years that still have a free number of this kind. With none, or without a
        // session, the list stays empty, no year is selected and fehlendeAngaben asks for one.
        auto r = s->query(vz::db::Query(QStringLiteral("SELECT DISTINCT \"jahr\" FROM {auftkonr} WHERE \"typ\" = ? "
                                                       "AND \"belegt\" = 0 ORDER BY \"jahr\""),
                                        {m_art}));
        if (!r) {
            glDatenfehler(r.error());
            return false;
        }
        for (const auto &row : std::as_const(r->rows))
            jahre.append({QString::number(row.value(0).toInt()).rightJustified(4, u'0')});
    }
    getcboJahr->setZeilen(jahre);
    getcboJahr->setListIndex(jahre.isEmpty() ? 0 : 1);
    butWeiter->setEnabled(nStatus == 2);

    // A given budget post is checked at once, so the preview already stands and the user can
    // confirm from the button. Without one, the focus starts in the lookup.
    if (!m_uhst.trimmed().isEmpty()) {
        getUhst->setSchluessel(m_uhst);
        getUhst->Refresh();
        pruefen();
        butWeiter->setFocus(Qt::OtherFocusReason);
    } else if (getUhst->textfeld()) {
        getUhst->textfeld()->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

QString synakeMolvaren::schluessel() const
{
    // In Molvaren, Dauer with year 2024 and post 12345 gives "D2412345". In Wexlingen the same
    // post gives "1234", and kind and year do not enter the key.
    const QString post = getUhst->schluesselText().trimmed();
    if (m_installation == vz::Installation::Wexlingen)
        return post.left(4);
    const QString art = getcboArt->wert().toString().trimmed();
    // The first letter serves for Einzel (E) and Dauer (D). Extern shares the E with Einzel, and
    // Vazido gets B instead of its own initial.
    QString buchstabe = art.left(1).toUpper();
    if (art == QLatin1String("Vazido"))
        buchstabe = QStringLiteral("B");
    else if (art == QLatin1String("Extern"))
        buchstabe = QStringLiteral("E");
    return buchstabe + getcboJahr->wert().toString().trimmed().right(2) + post;
}

QString synakeMolvaren::fehlendeAngaben() const
{
    // Collects every missing entry instead of stopping at the first; an empty string means
    // complete. Kind and year are demanded in Wexlingen too, although its key uses only the post.
    QString fehlt;
    if (getcboArt->listIndex() == 0)
        fehlt += QStringLiteral("Bitte legen Sie eine Auftragsart fest!");
    if (getcboJahr->listIndex() == 0)
        fehlt += QStringLiteral("Bitte legen Sie das Buchungsjahr fest!");
    if (getUhst->schluesselLeer())
        fehlt += QStringLiteral("Bitte wählen Sie ein Produkt aus!");
    return fehlt;
}

bool synakeMolvaren::pruefen()
{
    // Init and Weiter check through here. eventFilter repeats the steps itself because it has to
    // move the focus between the check and the message.
    const QString fehlt = fehlendeAngaben();
    if (!fehlt.isEmpty()) {
        glMeldung(fehlt);
        return false;
    }
    txtAuft_nr->setText(schluessel());
    return true;
}

bool synakeMolvaren::eventFilter(QObject *watched, QEvent *event)
{
    // the button refuses the focus while the check fails; the focus leaves
    // before the message, so that closing the box does not bring it back
    if (watched == butWeiter && event->type() == QEvent::FocusIn) {
        const QString fehlt = fehlendeAngaben();
        if (fehlt.isEmpty()) {
            txtAuft_nr->setText(schluessel());
        } else {
            if (getUhst->textfeld())
                getUhst->textfeld()->setFocus(Qt::OtherFocusReason);
            glMeldung(fehlt);
            // Consumes the event, so the button does not handle the focus it was about to gain.
            // When the check succeeds, the event goes on to the base class as usual.
            return true;
        }
    }
    return frmbasisform::eventFilter(watched, event);
}

bool synakeMolvaren::Weiter()
{
    if (nStatus != 2 || !pruefen())
        return false;
    // Disabled while the number is drawn, so that a second click cannot claim another one. Every
    // path below enables it again.
    butWeiter->setEnabled(false);
    const QString key = schluessel();
    // Removes the preview that pruefen has just written, so a failed draw does not leave a key
    // looking like a number.
    txtAuft_nr->clear();
    // the key's whole length must match: Molvaren eight characters, Wexlingen four
    const int laenge = m_installation == vz::Installation::Wexlingen ? 4 : 8;
    QString nummer;
    // A shorter key would match as a prefix of other posts' numbers: post 123 gives "E24123",
    // which also begins "E2412345". Such a key draws nothing and ends in the same message as an
    // exhausted pool.
    if (key.size() == laenge) {
        auto s = datensitzung();
        // Three outcomes are possible: an error, no free row, or the claimed row, already marked
        // as taken. Without a session the result counts as no free row.
        auto row = s ? vz::db::claimPoolRow(*s, QStringLiteral("auftkonr"),
                                            vz::db::Condition::beginsWith(QStringLiteral("auft_nr"), key)
                                                && vz::db::Condition::eq(QStringLiteral("belegt"), 0),
                                            QStringLiteral("auft_nr"), {{QStringLiteral("belegt"), 1}})
                     : vz::db::Result<std::optional<vz::db::RowValues>>(std::optional<vz::db::RowValues>());
        if (!row) {
            butWeiter->setEnabled(true);
            glDatenfehler(row.error());
            return false;
        }
        if (row->has_value())
            nummer = (**row).value(QStringLiteral("auft_nr")).toString();
    }
    butWeiter->setEnabled(true);
    if (nummer.isEmpty()) {
        glMeldung(QStringLiteral("Es sind keine Auftragsnummer für dieses Produkt mehr frei!"));
        return false;
    }
    // The field shows the trimmed number, while the environment receives it exactly as the pool
    // row holds it.
    txtAuft_nr->setText(nummer.trimmed());
    ProjektUmgebung().set(kToAwKey, nummer);
    Verlassen();
    return true;
}

void synakeMolvaren::Abbrechen()
{
    ProjektUmgebung().set(kToAwKey, QString());
    Verlassen();
}
