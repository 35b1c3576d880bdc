#include "klassen/glforms/frmbasisform.h"

#include "klassen/glbasis/aktiveform.h"
#include "klassen/glbasis/gebundenesfeld.h"
#include "klassen/glbasis/tastenpuffer.h"
#include "klassen/glbasis/toolbardienst.h"
#include "klassen/gltoolba/toolbarklassen.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/report/cursorsource.h"
#include "platform/report/engine.h"
#include "platform/report/layout.h"
#include "platform/ui/desktop.h"
#include "platform/ui/transienttext.h"
#include "platform/uiwidgets/olelistbox.h"
#include "platform/uiwidgets/reportpreview.h"
#include "platform/uiwidgets/bildschirmflaeche.h"
#include "platform/uiwidgets/sizer.h"
#include "programs/glutil/gldataenv.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glpfad.h"
#include "programs/glutil/glrechte.h"
#include "programs/umgebung/umgebung.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QTabWidget>
#include <QUrl>

namespace {

frmbasisform::HilfeAnzeige &hilfeAnzeige()
{
    static frmbasisform::HilfeAnzeige anzeige;
    return anzeige;
}

frmbasisform::Berichtsvorschau &berichtsvorschau()
{
    static frmbasisform::Berichtsvorschau vorschau;
    return vorschau;
}

double &maskenPauseWert()
{
    static double sekunden = 0.2;
    return sekunden;
}

// The help file of setting `sethelp` handed to the desktop. The topic cannot
// be passed on to a help viewer of this platform; the file opens at its start.
void hilfeDateiOeffnen(const QString &)
{
    const QString datei = ProjektUmgebung().text("sethelp").trimmed();
    if (datei.isEmpty())
        return;
    const QString pfad = glLokalerPfad(datei);
    if (pfad.isEmpty())
        return;
    if (!QFileInfo::exists(pfad)) {
        glFehler(QStringLiteral("Die Hilfedatei '%1' ist nicht vorhanden!").arg(datei));
        return;
    }
    const vz::ui::Uebergabe u = vz::ui::desktop().oeffneUrl(QUrl::fromLocalFile(pfad));
    if (!u.ok)
        glFehler(u.fehler);
}

// A list control as unmodal sets its fonts: class olelistbox or a class
// derived directly from it.
bool istListe(const QWidget *w)
{
    const QMetaObject *mo = w->metaObject();
    return mo == &olelistbox::staticMetaObject
        || (mo->superClass() == &olelistbox::staticMetaObject);
}

QFont listenSchrift(double groesse)
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(groesse > 0 ? groesse : 8.25);
    f.setBold(false);
    f.setUnderline(false);
    f.setItalic(false);
    f.setStrikeOut(false);
    return f;
}

void listeEinrichten(olelistbox *liste, double groesse)
{
    liste->setReadyToFill(true);
    const QFont f = listenSchrift(groesse);
    liste->setListFont(f);
    liste->setHeaderFont(f);
    liste->setSubTextFont(f);
}

// The forms that have been active and have not unloaded yet, the one active
// last at the end.
QList<frmbasisform *> &aktivierte()
{
    static QList<frmbasisform *> formen;
    return formen;
}

QList<QWidget *> direkteKinder(const QWidget *eltern)
{
    QList<QWidget *> out;
    for (QObject *o : eltern->children())
        if (auto *w = qobject_cast<QWidget *>(o); w && !w->isWindow())
            out.append(w);
    return out;
}

} // namespace

frmbasisform::frmbasisform(const QString &formName, QWidget *parent)
    : vz::ui::DialogForm(formName, parent), m_datenumgebung(std::make_unique<vz::db::DataEnvironment>())
{
    setWindowTitle(QStringLiteral("Form"));
    setWindowIcon(QApplication::windowIcon());
    setSizeGripEnabled(false);

    nogetDummy = new QLineEdit(this);
    nogetDummy->setObjectName(QStringLiteral("nogetDummy"));
    nogetDummy->setGeometry(0, 0, 0, 0);
    nogetDummy->setFrame(false);

    F10 = [] { vz::kl::keyboard(QKeyCombination(Qt::ControlModifier, Qt::Key_S)); };

    // The hot keys: each calls the form that is active when it is pressed.
    const struct {
        Qt::Key taste;
        std::function<void()> tun;
    } tasten[5] = {
        {Qt::Key_F1,
         [this] {
             auto *form = qobject_cast<frmbasisform *>(vz::kl::aktiveForm());
             (form ? form : this)->hilfeAnzeigen();
         }},
        {Qt::Key_Escape, [] { vz::kl::rufeVerb(vz::kl::aktiveForm(), "Verlassen"); }},
        {Qt::Key_F10, [] { vz::kl::rufeVerb(vz::kl::aktiveForm(), "TasteF10"); }},
        {Qt::Key_PageUp, [] { vz::kl::rufeVerb(vz::kl::aktiveForm(), "PageframeSeitewechseln", {1}); }},
        {Qt::Key_PageDown, [] { vz::kl::rufeVerb(vz::kl::aktiveForm(), "PageframeSeitewechseln", {2}); }},
    };
    for (int i = 0; i < 5; ++i) {
        auto *a = new QAction(this);
        a->setShortcut(QKeySequence(tasten[i].taste));
        a->setShortcutContext(Qt::WindowShortcut);
        a->setEnabled(false);
        connect(a, &QAction::triggered, this, tasten[i].tun);
        addAction(a);
        m_tasten[i] = a;
    }
}

frmbasisform::~frmbasisform()
{
    if (m_geladen && !m_entladen)
        Unload();
    aktivierte().removeAll(this);
}

sizer *frmbasisform::formSizer() const
{
    return m_sizer;
}

// ------------------------------------------------------------ data environment

vz::db::DataEnvironment &frmbasisform::DataEnvironment()
{
    return *m_datenumgebung;
}

const vz::db::DataEnvironment &frmbasisform::DataEnvironment() const
{
    return *m_datenumgebung;
}

void frmbasisform::datenumgebungImAufrufer(std::shared_ptr<vz::db::Session> session)
{
    auto neu = std::make_unique<vz::db::DataEnvironment>(std::move(session));
    neu->cursors() = m_datenumgebung->cursors();
    neu->setAutoOpenTables(m_datenumgebung->autoOpenTables());
    m_datenumgebung = std::move(neu);
}

vz::db::Cursor *frmbasisform::cursor(const QString &alias) const
{
    const auto s = datensitzung();
    return s ? s->cursor(alias) : nullptr;
}

bool frmbasisform::tabelleWaehlen(const QString &alias)
{
    const auto s = datensitzung();
    if (!s || alias.trimmed().isEmpty() || !s->cursor(alias))
        return false;
    return s->select(alias).ok();
}

std::shared_ptr<vz::db::Session> frmbasisform::datensitzung() const
{
    return m_datenumgebung->session();
}

QList<glCursorObjekt> frmbasisform::cursorObjekte() const
{
    QList<glCursorObjekt> out;
    for (const vz::db::CursorObject &c : m_datenumgebung->cursors())
        out.append(glCursorObjekt{c.name, c.effectiveAlias()});
    return out;
}

std::optional<QStringList> frmbasisform::updateTables() const
{
    return std::nullopt;
}

// ------------------------------------------------------------ the runner's steps

bool frmbasisform::prepare()
{
    if (m_geladen)
        return !m_entladen;
    if (!Load())
        return false;
    m_geladen = true;
    if (!datenumgebungOeffnen()) {
        Unload();
        return false;
    }
    if (ProjektUmgebung().text("resize").trimmed() != QLatin1String("0"))
        m_sizer = sizer::anlegen(this, ProjektUmgebung().text("resize").trimmed());
    if (!Init()) {
        Unload();
        return false;
    }
    return true;
}

void frmbasisform::firstShown()
{
    if (m_entladen)
        return;
    if (!m_aktiv)
        Activate();
    // the controls show their fields as the form first draws them
    Refresh();
    if (m_ersteFokus) {
        // the first stop of the tab order runs unmodal once and leaves
        m_ersteFokus = false;
        unmodal();
        nogetDummy->setEnabled(false);
        nogetDummy->hide();
        // the form as designed, on the screen: shrunk (its sizer scales it) and moved where it must
        vz::ui::inFlaecheEinpassen(*this, vz::ui::verfuegbareFlaeche(*this));
    }
}

void frmbasisform::escape()
{
    Verlassen();
}

// ------------------------------------------------------------ Load and the rights check

bool frmbasisform::vorlauf()
{
    const QString programm = glProgName(cProgrammname);
    nStatus = 0;
    if (ProjektUmgebung().text("user_nr").trimmed().isEmpty())
        return false;
    if (ProjektUmgebung().trimmedFlag("keinpasswort")) {
        nStatus = 2;
        return true;
    }
    QString gesucht = programm;
    while (gesucht.endsWith(QLatin1Char(' ')))
        gesucht.chop(1);
    if (gesucht.isEmpty()) {
        // no program name: no catalogue row to find, full rights
        nStatus = 2;
        return true;
    }

    const auto sitzung = vz::db::currentSession();
    if (!sitzung) {
        // without the catalogue the right cannot be known: no access
        glFehler(QStringLiteral("Die Berechtigung für diesen Programmteil kann nicht geprüft werden: "
                                "es ist keine Datenbank geöffnet."));
        return false;
    }
    const auto def = sitzung->tableDef(QStringLiteral("glprog"));
    const bool mitOrderbybez = def && def->field(QStringLiteral("orderbybez"));
    QString spalten = QStringLiteral("\"byte\", \"bericht\", \"regrkey\", \"lbfontsize\", \"lbzeilen\"");
    if (mitOrderbybez)
        spalten += QStringLiteral(", \"orderbybez\"");
    const vz::db::Query q(QStringLiteral("SELECT %1 FROM {glprog} WHERE \"typ\" = ? AND \"name\" = ? "
                                         "ORDER BY \"vz_recno\"")
                              .arg(spalten),
                          {QStringLiteral("PROG"), gesucht});
    const auto r = sitzung->query(q);
    if (!r) {
        // a catalogue that cannot be read grants nothing
        glDatenfehler(r.error());
        return false;
    }
    if (r->rows.isEmpty()) {
        nStatus = 2;
        if (!InitialSelectedAlias.isEmpty())
            tabelleWaehlen(InitialSelectedAlias);
        return true;
    }
    const QList<QVariant> &zeile = r->rows.front();
    const int byte = static_cast<int>(zeile.at(0).toDouble());
    // an entry without a rights position restricts no one (as one not listed)
    switch (byte <= 0 ? Programmrecht::Voll : glProgrammrechtAus(ProjektUmgebung().text(QStringLiteral("rechteprog")), byte)) {
    case Programmrecht::Kein:
        glMeldung(QStringLiteral("Sie haben keine Berechtigung für diesen Programmteil !"));
        return false;
    case Programmrecht::Lesen:
        nStatus = 1;
        lNeuButton = false;
        lSpeichernButton = false;
        lVerwerfenButton = false;
        lLoeschenButton = false;
        lKopierenButton = false;
        lDruckenButton = false;
        break;
    case Programmrecht::Voll:
        nStatus = 2;
        break;
    }
    if (mitOrderbybez)
        orderbybez = zeile.at(5).toBool();
    bericht = zeile.at(1).toString().trimmed();
    const QString gruppe = zeile.at(2).toString();
    if (!gruppe.trimmed().isEmpty()) {
        regrkey = gruppe;
        if (const double groesse = zeile.at(3).toDouble(); groesse != 0)
            listboxfontsize = groesse;
    }
    if (const int zeilen = zeile.at(4).toInt(); zeilen != 0)
        lbzeilen = zeilen;
    if (!InitialSelectedAlias.isEmpty())
        tabelleWaehlen(InitialSelectedAlias);
    return true;
}

bool frmbasisform::Load()
{
    // no screen updates until the form is activated
    setUpdatesEnabled(false);
    if (!vorlauf())
        return false;
    if (ProjektUmgebung().trimmedFlag("maskemodalstarten"))
        setModal(true);
    if (ProjektUmgebung().trimmedFlag("terminalserver16farben")) {
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(192, 192, 192));
        setPalette(p);
        setAutoFillBackground(true);
    }
    if (!cToolBar.trimmed().isEmpty()) {
        vz::kl::toolbarDienst().showToolBar(cToolBar.trimmed());
        // the entries of the toolbar's menu pad reach the form while it is
        // modal (the main window is blocked then)
        for (QAction *a : vz::kl::formAktionen(cToolBar.trimmed()))
            addAction(a);
    }
    return true;
}

bool frmbasisform::datenumgebungOeffnen()
{
    if (!glSetDataEnv(m_datenumgebung.get(), nStatus))
        return false;
    if (!InitialSelectedAlias.isEmpty())
        tabelleWaehlen(InitialSelectedAlias);
    return true;
}

bool frmbasisform::Init()
{
    return true;
}

// ------------------------------------------------------------ unmodal

void frmbasisform::listenSchriften()
{
    for (QWidget *w : direkteKinder(this)) {
        auto *liste = qobject_cast<olelistbox *>(w);
        if (liste && (istListe(w) || w->objectName() == QLatin1String("oleListbox")))
            listeEinrichten(liste, listboxfontsize);
        if (w->metaObject() == &QTabWidget::staticMetaObject) {
            auto *rahmen = static_cast<QTabWidget *>(w);
            for (int i = 0; i < rahmen->count(); ++i)
                for (QWidget *k : direkteKinder(rahmen->widget(i)))
                    if (istListe(k))
                        listeEinrichten(static_cast<olelistbox *>(k), listboxfontsize);
        }
        if (w->objectName().compare(QLatin1String("oleTips"), Qt::CaseInsensitive) == 0) {
            w->setFont(listenSchrift(listboxfontsize));
            if (w->metaObject()->indexOfProperty("TipFont") >= 0)
                w->setProperty("TipFont", listenSchrift(8.25));
        }
    }
}

void frmbasisform::spaeteListeEinrichten(olelistbox *liste) const
{
    listeEinrichten(liste, listboxfontsize);
}

bool frmbasisform::unmodal()
{
    if (const double pause = maskenPause(); pause > 0)
        vz::ui::transientText().pause(QString(), static_cast<int>(pause * 1000));
    listenSchriften();
    // the form defines its toolbar's menu pad again, a modal one as a
    // modeless one: it is the active form now, whose layout the pad shows
    if (!cToolBar.trimmed().isEmpty())
        vz::kl::toolbarDienst().addMenu(cToolBar.trimmed());
    bool maximieren = ProjektUmgebung().trimmedFlag("allemaskenmaximiert");
    if (!maximieren && ProjektUmgebung().trimmedFlag("resize")) {
        QWidget *haupt = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<QMainWindow *>(w)) {
                haupt = w;
                break;
            }
        if (haupt && (width() > haupt->width() || height() > haupt->height()))
            maximieren = true;
    }
    if (maximieren)
        setWindowState(windowState() | Qt::WindowMaximized);
    return true;
}

// ------------------------------------------------------------ verbs of every form

bool frmbasisform::Verlassen()
{
    if (m_entladen)
        return true;
    if (!QueryUnload())
        return false;
    ProjektUmgebung().set(QStringLiteral("stammdatenmodus"), QString());
    freigeben();
    return true;
}

void frmbasisform::TasteF10()
{
    if (!F10)
        return;
    if (vz::kl::hatVerb(this, "feldspeichern"))
        vz::kl::rufeVerb(this, "feldspeichern");
    F10();
}

void frmbasisform::PageframeSeitewechseln(int richtung)
{
    QTabWidget *rahmen = pageframe();
    if (!rahmen || rahmen->count() == 0)
        return;
    const int n = rahmen->count();
    const int jetzt = rahmen->currentIndex();
    if (richtung == 1)
        rahmen->setCurrentIndex(jetzt <= 0 ? n - 1 : jetzt - 1);
    else
        rahmen->setCurrentIndex(jetzt >= n - 1 ? 0 : jetzt + 1);
}

QString frmbasisform::listenDatei(const QString &name)
{
    if (!vz::report::Layout::isPlainName(name)) {
        glFehler(vz::report::Layout::notPlainNameMessage(name));
        return {};
    }
    QString ordner = ProjektUmgebung().text(QStringLiteral("listenpfad")).trimmed();
    if (!ordner.endsWith(QLatin1Char('\\')) && !ordner.endsWith(QLatin1Char('/')))
        ordner += QLatin1Char('\\');
    const QString lokalOrdner = glLokalerOrdner(ordner);
    const QString datei = lokalOrdner.isEmpty() ? QString() : vz::report::Layout::find(lokalOrdner, name);
    if (datei.isEmpty() || !QFileInfo(datei).isFile()) {
        glFehler(QStringLiteral("Die Liste '") + ordner + name + QStringLiteral("' ist nicht vorhanden!"));
        return {};
    }
    return datei;
}

bool frmbasisform::listeZeigen(const QString &datei, vz::db::Cursor &drucken, const QList<vz::db::Cursor *> &weitere)
{
    const auto sitzung = datensitzung() ? datensitzung() : vz::db::currentSession();
    const auto layout = vz::report::Layout::load(datei);
    if (!layout) {
        glFehler(layout.error());
        return false;
    }
    const auto zeilen = vz::report::CursorRowSource::read(drucken);
    if (!zeilen) {
        glDatenfehler(zeilen.error());
        return false;
    }
    std::vector<vz::report::CursorRowSource> andere;
    andere.reserve(weitere.size());
    for (vz::db::Cursor *c : weitere) {
        auto q = vz::report::CursorRowSource::read(*c);
        if (!q) {
            glDatenfehler(q.error());
            return false;
        }
        andere.push_back(std::move(*q));
    }
    QList<const vz::report::RowSource *> quellen;
    for (const vz::report::CursorRowSource &q : andere)
        quellen.append(&q);
    vz::report::EvalSettings eval;
    if (sitzung) {
        eval.numbers.point = sitzung->settings().point;
        eval.numbers.separator = sitzung->settings().separator;
    }
    const auto bericht = vz::report::Report::prepare(*layout, *zeilen, {}, quellen, eval);
    if (!bericht) {
        glFehler(bericht.error());
        return false;
    }
    const auto dokument = bericht->run();
    if (!dokument) {
        glFehler(dokument.error());
        return false;
    }
    if (berichtsvorschau())
        berichtsvorschau()(*dokument, this);
    else if (const vz::report::Outcome gezeigt = vz::ui::showReportPreview(*dokument, this);
             gezeigt.state == vz::report::Outcome::State::Failed)
        glFehler(gezeigt.message);
    return true;
}

bool frmbasisform::uebersichtdrucken()
{
    const QString name = bericht.trimmed();
    if (name.isEmpty()) {
        glFehler(QStringLiteral("Es ist kein Standard Ausdruck für diese Übersicht hinterlegt!"));
        return false;
    }
    if (!vz::report::Layout::isPlainName(name)) {
        glFehler(vz::report::Layout::notPlainNameMessage(name));
        return false;
    }
    if (curue.trimmed().isEmpty()) {
        glFehler(QStringLiteral("Eigenschaft 'curUE' enthältkeine Daten!"));
        return false;
    }
    const auto sitzung = datensitzung() ? datensitzung() : vz::db::currentSession();
    vz::db::Cursor *quelle = sitzung ? sitzung->cursor(curue.trimmed()) : nullptr;
    if (!quelle) {
        glFehler(QStringLiteral("Die Übersicht '%1' ist nicht geöffnet!").arg(curue.trimmed()));
        return false;
    }

    // curDrucken: a copy of every row of the overview's cursor
    QStringList felder;
    for (const vz::db::FieldDef &f : quelle->table().fields)
        felder.append(QLatin1Char('"') + f.name + QLatin1Char('"'));
    const QString quellAlias = quelle->alias();
    const QString selektierte = sitzung->selectedAlias();
    if (sitzung->cursor(QStringLiteral("curDrucken")) && quellAlias.compare(QLatin1String("curDrucken"), Qt::CaseInsensitive) != 0)
        sitzung->close(QStringLiteral("curDrucken"));
    vz::db::Cursor *drucken = nullptr;
    if (quellAlias.compare(QLatin1String("curDrucken"), Qt::CaseInsensitive) == 0) {
        drucken = quelle;
    } else {
        const auto kopie = sitzung->createCursorFromQuery(
            QStringLiteral("curDrucken"),
            vz::db::Query(QStringLiteral("SELECT %1 FROM {%2}").arg(felder.join(QStringLiteral(", ")), quellAlias)),
            quelle->table().fields);
        if (!selektierte.isEmpty() && sitzung->cursor(selektierte))
            (void)sitzung->select(selektierte);
        if (!kopie) {
            glDatenfehler(kopie.error());
            return false;
        }
        drucken = *kopie;
    }

    const QString datei = listenDatei(name);
    if (datei.isEmpty())
        return false;
    return listeZeigen(datei, *drucken);
}

bool frmbasisform::berichtDrucken(const QString &layout)
{
    const auto sitzung = datensitzung() ? datensitzung() : vz::db::currentSession();
    vz::db::Cursor *drucken = sitzung ? sitzung->cursor(QStringLiteral("curDrucken")) : nullptr;
    if (!drucken) {
        glFehler(QStringLiteral("Die Übersicht '%1' ist nicht geöffnet!").arg(QStringLiteral("curDrucken")));
        return false;
    }
    const QString datei = listenDatei(layout.trimmed());
    if (datei.isEmpty())
        return false;
    return listeZeigen(datei, *drucken);
}

// ------------------------------------------------------------ activation and closing

void frmbasisform::aktivWerden()
{
    if (!m_vorherGemerkt) {
        m_vorherGemerkt = true;
        m_vorherAktiv = vz::kl::aktiveForm();
        m_vorherSitzung = vz::db::currentSession();
    }
    vz::kl::setAktiveForm(this);
    glSetAktiveForm(this);
    if (const auto s = datensitzung())
        vz::db::setCurrentSession(s);
    aktivierte().removeAll(this);
    aktivierte().append(this);
}

void frmbasisform::Activate()
{
    if (m_entladen)
        return;
    // the form active until now loses the activation first, also when the
    // window system told it nothing (the main window came between them) or
    // tells it only after this form (its toolbar is hidden before this form
    // shows its own)
    if (auto *vorige = qobject_cast<frmbasisform *>(vz::kl::aktiveForm()); vorige && vorige != this && vorige->m_aktiv)
        vorige->Deactivate();
    m_aktiv = true;
    setUpdatesEnabled(true);
    aktivWerden();
    tastenBinden(AlleTasten);
    if (ProjektUmgebung().text("hilfetest").trimmed() == QLatin1String("J")) {
        const QString thema = cTopic.trimmed().isEmpty() ? windowTitle() : cTopic.trimmed();
        glMeldung(QStringLiteral("help ") + thema);
    }
}

void frmbasisform::Deactivate()
{
    m_aktiv = false;
    if (!cToolBar.trimmed().isEmpty())
        vz::kl::toolbarDienst().deactivateToolBar(cToolBar.trimmed());
    tastenLoesen(TasteEsc | TasteBildAuf | TasteBildAb);
}

bool frmbasisform::QueryUnload()
{
    tastenLoesen(TasteEsc | TasteF10Bit | TasteBildAuf | TasteBildAb);
    return true;
}

void frmbasisform::Refresh()
{
    const QList<vz::kl::GebundenesFeld *> felder = vz::kl::gebundeneFelder(this);
    for (vz::kl::GebundenesFeld *f : felder) {
        auto *w = dynamic_cast<QWidget *>(f);
        if (w && w->window() == this)
            f->ausFeldLesen();
    }
    update();
    if (!cToolBar.trimmed().isEmpty())
        vz::kl::toolbarDienst().refreshToolBar(cToolBar.trimmed());
}

void frmbasisform::Unload()
{
    if (m_entladen)
        return;
    m_entladen = true;
    m_aktiv = false;
    tastenLoesen(AlleTasten);
    zusatztastenLoesen();
    if (m_geladen && !cToolBar.trimmed().isEmpty())
        vz::kl::toolbarDienst().releaseToolBar(cToolBar.trimmed());
    const auto eigene = datensitzung();
    // Forms open side by side close in any order: a form that became active
    // after this one and would hand back to it hands back to what this one
    // would have (its form and session), so nothing names a closed form.
    aktivierte().removeAll(this);
    for (frmbasisform *f : std::as_const(aktivierte())) {
        if (f->m_vorherAktiv.data() != this)
            continue;
        f->m_vorherAktiv = m_vorherAktiv;
        if (eigene && f->m_vorherSitzung == eigene)
            f->m_vorherSitzung = m_vorherSitzung;
    }
    // the form that was active before this one is the active form again
    QWidget *vorher = m_vorherAktiv.data();
    std::shared_ptr<vz::db::Session> vorherSitzung = m_vorherSitzung;
    if (vorher == this)
        vorher = nullptr;
    const bool warAktiv = vz::kl::aktiveForm() == this;
    if (!vorher && warAktiv && !aktivierte().isEmpty()) {
        // nothing was active before it, but forms opened after it are still
        // open: the one active last of them takes over
        frmbasisform *naechste = aktivierte().constLast();
        vorher = naechste;
        if (const auto s = naechste->datensitzung())
            vorherSitzung = s;
    }
    if (warAktiv)
        vz::kl::setAktiveForm(vorher);
    if (glAktiveForm() == static_cast<glFormDaten *>(this))
        glSetAktiveForm(dynamic_cast<glFormDaten *>(vorher));
    // only a form that was activated made its session current; one refused
    // before (Init false) leaves the current session alone, also when it
    // shares its caller's session
    if (m_vorherGemerkt && eigene && vz::db::currentSession() == eigene)
        vz::db::setCurrentSession(vorherSitzung);
    m_vorherSitzung.reset();
    m_datenumgebung->closeTables();
    // a modeless form hands the activation on itself: the window system may
    // give it to the main window instead of the form that is active now
    if (warAktiv && !isModal() && isVisible())
        if (auto *naechste = qobject_cast<frmbasisform *>(vorher); naechste && naechste->isVisible())
            naechste->activateWindow();
}

void frmbasisform::freigeben()
{
    done(QDialog::Rejected);
}

void frmbasisform::done(int result)
{
    // however the form closes (Verlassen, a button, a choice), it unloads
    if (m_geladen && !m_entladen)
        Unload();
    vz::ui::DialogForm::done(result);
}

QTabWidget *frmbasisform::pageframe() const
{
    return findChild<QTabWidget *>(QStringLiteral("Pageframe1"));
}

bool frmbasisform::istAktiv() const
{
    return m_aktiv && vz::kl::aktiveForm() == this;
}

// ------------------------------------------------------------ hot keys

void frmbasisform::tastenBinden(int tasten)
{
    for (int i = 0; i < 5; ++i)
        if (tasten & (1 << i))
            m_tasten[i]->setEnabled(true);
    m_gebunden |= tasten;
}

void frmbasisform::tastenLoesen(int tasten)
{
    for (int i = 0; i < 5; ++i)
        if (tasten & (1 << i))
            m_tasten[i]->setEnabled(false);
    m_gebunden &= ~tasten;
}

bool frmbasisform::tasteGebunden(Taste taste) const
{
    return (m_gebunden & taste) != 0;
}

QAction *frmbasisform::zusatztasteBinden(const QKeySequence &taste, std::function<void()> tun)
{
    auto *a = new QAction(this);
    a->setShortcut(taste);
    a->setShortcutContext(Qt::WindowShortcut);
    connect(a, &QAction::triggered, this, std::move(tun));
    addAction(a);
    m_zusatztasten.append(a);
    return a;
}

void frmbasisform::zusatztastenLoesen()
{
    for (QAction *a : std::as_const(m_zusatztasten)) {
        removeAction(a);
        a->deleteLater();
    }
    m_zusatztasten.clear();
}

void frmbasisform::hilfeAnzeigen()
{
    const QString thema = cTopic.trimmed().isEmpty() ? windowTitle() : cTopic.trimmed();
    if (hilfeAnzeige())
        hilfeAnzeige()(thema);
    else
        hilfeDateiOeffnen(thema);
}

bool frmbasisform::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate) {
        if (m_geladen && !m_entladen && !m_aktiv)
            Activate();
    } else if (e->type() == QEvent::WindowDeactivate) {
        // a message box over the form is no other form, nor is the main
        // window: its toolbars and menus act on the form that stays active
        // (the click on a toolbar button activates the main window). Only
        // another form taking the activation deactivates this one.
        QWidget *neu = QApplication::activeWindow();
        const bool andereForm = neu && neu != this && dynamic_cast<vz::ui::Form *>(neu);
        if (m_aktiv && andereForm)
            Deactivate();
    }
    return vz::ui::DialogForm::event(e);
}

void frmbasisform::closeEvent(QCloseEvent *e)
{
    // the window's close box leaves as Escape does (a form that refuses there
    // stays open)
    if (m_entladen || !m_geladen) {
        e->accept();
        vz::ui::DialogForm::done(QDialog::Rejected);
        return;
    }
    if (Verlassen() && isClosed())
        e->accept();
    else
        e->ignore();
}

void frmbasisform::keyPressEvent(QKeyEvent *e)
{
    // Escape leaves the form only while its hot key is bound (the key then
    // normally arrives as the shortcut; a key sent to the form itself leaves
    // the same way)
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        e->accept();
        if (tasteGebunden(TasteEsc))
            m_tasten[1]->trigger();
        return;
    }
    vz::ui::DialogForm::keyPressEvent(e);
}

// ------------------------------------------------------------ services

void frmbasisform::setHilfeAnzeige(HilfeAnzeige anzeige)
{
    hilfeAnzeige() = std::move(anzeige);
}

void frmbasisform::setBerichtsvorschau(Berichtsvorschau vorschau)
{
    berichtsvorschau() = std::move(vorschau);
}

void frmbasisform::setMaskenPause(double sekunden)
{
    maskenPauseWert() = sekunden < 0 ? 0 : sekunden;
}

double frmbasisform::maskenPause()
{
    return maskenPauseWert();
}
