/*
 * Gives the tests of the overview forms their tables, their seeded rows and small forms to drive.
 * The joined dictionary text and the seed rows set up the tables, which the forms then open
 * through cursor objects appended in their constructors. A detail is reached by its registered
 * name, so a test registers it before the overview opens it and can configure each new instance
 * there. The form runner and the detail registration are shared by the whole process, so the
 * fixture sets them up after its base and takes them back before the base is torn down. Afterwards
 * the stored values and the log book are read back for comparison.
 */
#pragma once

// The fixture of the tests of the overview, its detail dialog and the
// small-table list editor: the form fixture of tests/support/formdatentest.h
// over the real tables glprog, glrepo, kund (customers), wart (maintenance
// kinds) and artieinh (article units, a numeric key), with the widget form
// runner (a detail opens as a real modal dialog, which the test drives from a
// timer).
//
// The forms under test are small derived forms as the master-data lists of
// the system derive them: the customer overview "stkundue" with its detail
// "stkunduebe", and the list editors of wart and artieinh.

#include "klassen/glbasis/aktiveform.h"
#include "klassen/glbasis/tastenpuffer.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/gluebersicht/frmstammdaten9.h"
#include "klassen/gluebersicht/frmstammdatendetail.h"
#include "klassen/gluebersicht/frmstammdatenlisteneu.h"
#include "klassen/gluebersicht/olelistboxstammdaten9.h"
#include "platform/core/cp1252.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "platform/ui/transienttext.h"
#include "platform/uiwidgets/olelistbox.h"
#include "platform/uiwidgets/widgetformrunner.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glpfad.h"
#include "programs/glutil/gltable.h"
#include "programs/umgebung/umgebung.h"
#include "tests/support/formdatentest.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QKeyEvent>
#include <QSqlQuery>
#include <QTest>
#include <QLabel>
#include <QTimer>
#include <QTreeView>

#include <functional>

namespace vz::test::uebersicht {

// Each file is closed with a newline so that the last line of one cannot run into the first of the
// next. A file that does not open is only a non-fatal failure: the loop goes on and adds just the
// newline for it.
inline QByteArray tabellenText()
{
    QByteArray text;
    for (const char *name : {"glprog", "glrepo", "kund", "wart", "artieinh"}) {
        QFile f(QStringLiteral(":/vazido/dictionary/%1.tbl").arg(QLatin1String(name)));
        if (!f.open(QIODevice::ReadOnly))
            ADD_FAILURE() << "dictionary file missing: " << name;
        text += f.readAll() + '\n';
    }
    return text;
}

// The name is decoded as UTF-8 because the seeds hold umlauts ("Müller Bau"). The number is read
// as Latin-1, so it has to stay plain ASCII.
inline db::RowValues kunde(const char *nr, const char *name)
{
    return {{QStringLiteral("kund_nr"), QString::fromLatin1(nr)}, {QStringLiteral("name1"), QString::fromUtf8(name)}};
}

inline db::RowValues wartung(const char *nr, const char *bez)
{
    return {{QStringLiteral("wart_nr"), QString::fromLatin1(nr)}, {QStringLiteral("bez"), QString::fromUtf8(bez)}};
}

// The number goes in as an int, unlike the text keys of the two helpers above.
inline db::RowValues einheit(int nr, const char *bez)
{
    return {{QStringLiteral("artieinh_nr"), nr}, {QStringLiteral("bez"), QString::fromUtf8(bez)}};
}

// `tag` names the index that orders the cursor at first, for example "kund_1". Every cursor made
// here uses table buffering, so overview and editors work under the same mode.
inline db::CursorObject cursorObjekt(const char *name, const char *tabelle, const char *tag)
{
    db::CursorObject c;
    c.name = QString::fromLatin1(name);
    c.database = vz::db::kDatabaseFile;
    c.cursorSource = QString::fromLatin1(tabelle);
    c.order = QString::fromLatin1(tag);
    c.buffering = db::Buffering::Table;
    return c;
}

// ---- the customer overview and its detail -------------------------------------

// The customer overview: number and first name line, a key of text.
class KundenUebersicht : public frmstammdaten9 {
public:
    KundenUebersicht() : frmstammdaten9(QStringLiteral("stkundue"))
    {
        cProgrammname = QStringLiteral("stkundue");
        KeyTyp = QStringLiteral("C");
        KeyFeld = QStringLiteral("kund_nr");
        DataEnvironment().cursors().append(cursorObjekt("Cursor1", "kund", "kund_1"));
        InitialSelectedAlias = QStringLiteral("kund");
        lb = new olelistboxstammdaten9(this);
        lb->setObjectName(QStringLiteral("oleListbox"));
        lb->setColumnCount(2);
        lb->setColumnWidths(QStringLiteral("80,300"));
        // Column 1 holds the key because zeile() writes the number first. Changing the order there
        // needs another KeySpalte here.
        lb->KeySpalte = 1;
        lb->setGeometry(10, 40, 470, 340);
        QObject::connect(lb, &olelistbox::RightClick, this, [this] { aktion(); });
    }

    // The list is filled only once the base has succeeded, because filling needs the cursor on
    // kund.
    bool Init() override
    {
        if (!frmstammdaten9::Init())
            return false;
        MaskeFuellen(QStringLiteral("A"));
        return true;
    }

    // Mode "A" rebuilds the whole list, "B" rewrites the cells of the selected row and "N" adds a
    // row for the current record. "B" and "N" first look up the key and leave the list alone when
    // it is not found. Whatever the mode, the base runs last and gives the result.
    bool MaskeFuellen(const QString &modus) override
    {
        db::Cursor *c = cursor(QStringLiteral("kund"));
        if (modus == QLatin1String("A")) {
            lb->ClearList();
            // The list is built in number order whatever order the cursor has, and the former
            // order is set again afterwards. The record position is not restored: the walk leaves
            // the cursor behind its last row.
            const QString order = c->order();
            (void)c->setOrder(QStringLiteral("kund_1"));
            for ((void)c->first(); c->onRow(); (void)c->skip(1))
                lb->AddItem(zeile(*c));
            (void)c->setOrder(order);
            // Click is emitted by hand so that whatever is connected to it follows the new
            // selection. An empty list has no row 0 and gets neither.
            if (lb->ListCount() > 0) {
                lb->setListIndex(0);
                emit lb->Click();
            }
        } else if (modus == QLatin1String("B")) {
            // Without a selected row the index is negative and there is no cell to write. Rows
            // count from 0 here, but columns from 1.
            if (schluesselSuchen() && lb->ListIndex() >= 0) {
                lb->setCellText(lb->ListIndex(), 1, c->value(QStringLiteral("kund_nr")).toString());
                lb->setCellText(lb->ListIndex(), 2, c->value(QStringLiteral("name1")).toString().trimmed());
            }
        } else if (modus == QLatin1String("N")) {
            if (schluesselSuchen()) {
                // AddItem returns the index of the new row, so the right row is selected wherever
                // the list puts it.
                lb->setListIndex(lb->AddItem(zeile(*c)));
                emit lb->Click();
            }
        }
        return frmstammdaten9::MaskeFuellen(modus);
    }

    bool LoeschenTesten() override
    {
        // Only Key is trimmed, so a test must set `verwendet` without surrounding blanks.
        if (Key.toString().trimmed() == verwendet) {
            glMeldung(QStringLiteral("Der Kunde ist noch in Aufträgen eingetragen !"));
            return false;
        }
        return true;
    }

    // The print cursor: the customers by number, or nothing.
    bool DruckenVerarbeitung() override
    {
        if (druckenLeer)
            return false;
        const auto s = datensitzung();
        // The cursor of an earlier print is closed first because the new one takes the same name.
        s->close(QStringLiteral("curDrucken"));
        // One number can be left out through druckenOhne. The default "-" matches none of the
        // seeded customers, so K10, K20 and K30 are printed; with "K20" only K10 and K30 remain.
        auto c = s->createCursorFromQuery(
            QStringLiteral("curDrucken"),
            db::Query(QStringLiteral("SELECT \"kund_nr\", \"name1\" FROM {kund} WHERE \"kund_nr\" <> ? ORDER BY \"kund_nr\""),
                      {druckenOhne}));
        // kund is selected again before the check for failure, so it is the current table whether
        // or not the query succeeded.
        tabelleWaehlen(QStringLiteral("kund"));
        if (!c)
            return false;
        // A failed count and an empty result both mean that there is nothing to print.
        const auto n = (*c)->count();
        return n.ok() && *n > 0;
    }
    QString druckenOhne = QStringLiteral("-");
    bool druckenLeer = false;

    // The line feed separates the columns for AddItem: "K10", line feed, "Müller Bau" fills
    // columns 1 and 2.
    static QString zeile(const db::Cursor &c)
    {
        return c.value(QStringLiteral("kund_nr")).toString() + QChar(10)
            + c.value(QStringLiteral("name1")).toString().trimmed();
    }

    // The print of the overview list as a further bar of the shortcut menu.
    QList<kl::KurzmenueBalken> kurzmenueBalken() const override
    {
        // The bars of the base stay in front, and the own bar is added behind them.
        QList<kl::KurzmenueBalken> b = frmstammdaten9::kurzmenueBalken();
        b.append({QStringLiteral("\\<Drucken"), 6});
        return b;
    }

    // The form is the parent and deletes the list; this pointer does not own it.
    olelistboxstammdaten9 *lb = nullptr;
    // A customer that LoeschenTesten keeps.
    QString verwendet;
};

// The customer detail: number and first name line.
class KundenDetail : public frmstammdatendetail {
public:
    // Both fields mark the form as changed through the same flag, which MaskeSpeichern takes back
    // after a successful save.
    KundenDetail() : frmstammdatendetail(QStringLiteral("stkunduebe"))
    {
        KeyFeld = QStringLiteral("kund_nr");
        QObject::connect(getNr, &geteingabefeld::interaktivGeaendert, this, [this] { lGeaendert = true; });
        QObject::connect(getBez, &geteingabefeld::interaktivGeaendert, this, [this] { lGeaendert = true; });
    }

    // Without a main table both fields become empty. The number is locked because saving an
    // existing row writes only the name; MaskeInit unlocks it for a new one.
    bool MaskeFuellen() override
    {
        const db::Cursor *c = hauptTabelle();
        getNr->setWert(c ? c->value(QStringLiteral("kund_nr")).toString().trimmed() : QString());
        getBez->setWert(c ? c->value(QStringLiteral("name1")).toString().trimmed() : QString());
        getNr->setEnabled(false);
        return frmstammdatendetail::MaskeFuellen();
    }

    bool MaskeInit() override
    {
        // Counted before the refusal below, so a refused call counts too.
        if (maskeInitZaehler)
            ++*maskeInitZaehler;
        if (!maskeInitErlaubt)
            return false;
        getNr->setWert(QString());
        getBez->setWert(QString());
        // Enabled before setFocus, since a disabled widget does not accept the focus, and
        // MaskeFuellen may have locked the number.
        getNr->setEnabled(true);
        getNr->setFocus(Qt::OtherFocusReason);
        return true;
    }

    // In mode "N" the first save appends a row. If speichernUndSpiegeln then refuses, that row
    // stays current with a negative record number, and the next save replaces its values. In the
    // other modes only name1 is written.
    bool MaskeSpeichern() override
    {
        db::Cursor *c = hauptTabelle();
        if (!c)
            return false;
        db::Status s;
        const db::RowValues werte{{QStringLiteral("kund_nr"), getNr->text()}, {QStringLiteral("name1"), getBez->text()}};
        // a new row a refused save left is written again, never a second one
        if (StammdatenModus == QLatin1String("N") && c->onRow() && c->recno() < 0)
            s = c->replace(werte);
        else if (StammdatenModus == QLatin1String("N"))
            s = c->append(werte);
        else
            s = c->replace(QStringLiteral("name1"), getBez->text());
        if (!s.ok()) {
            glDatenfehler(s.error());
            return false;
        }
        if (!speichernUndSpiegeln())
            return false;
        // Reached only when both the write and speichernUndSpiegeln succeeded, so a refused save
        // leaves the form marked as changed.
        lGeaendert = false;
        return true;
    }

    bool maskeInitErlaubt = true;
    // Points to a counter owned by the test, because the form itself is created and destroyed
    // while the detail is opened. The counter must outlive the form; with null nothing is counted.
    int *maskeInitZaehler = nullptr;
};

// ---- the list editors -------------------------------------------------------------

// Maintenance kinds: a number of text, sorted by number or by description.
class WartEditor : public frmstammdatenlisteneu {
public:
    // The seeds tell the two sort orders apart: by number the list starts with W10 "Ölwechsel", by
    // description with W20 "Abschmieren". The control sources tie the two fields of the base to
    // the columns of wart.
    explicit WartEditor(bool alphabetisch = false) : frmstammdatenlisteneu(QStringLiteral("stwart"))
    {
        lSortAlpha = alphabetisch;
        DataEnvironment().cursors().append(cursorObjekt("Cursor1", "wart", "wart_1"));
        InitialSelectedAlias = QStringLiteral("wart");
        getNr->setControlSource(QStringLiteral("wart.wart_nr"));
        getBez->setControlSource(QStringLiteral("wart.bez"));
    }
    bool LoeschenTesten() override
    {
        // Reads the number from column 1 of the selected row, so a row has to be selected.
        if (oleListbox->CellText(oleListbox->ListIndex(), 1).trimmed() == verwendet) {
            glMeldung(QStringLiteral("Die Wartungsart ist noch Fahrzeugen zugeordnet !"));
            return false;
        }
        return true;
    }
    QString verwendet;
};

// Article units: a numeric number.
class EinheitenEditor : public frmstammdatenlisteneu {
public:
    // Covers a key that is a number, where WartEditor covers one of text.
    EinheitenEditor() : frmstammdatenlisteneu(QStringLiteral("starein"))
    {
        DataEnvironment().cursors().append(cursorObjekt("Cursor1", "artieinh", "artieinh_1"));
        InitialSelectedAlias = QStringLiteral("artieinh");
        getNr->setControlSource(QStringLiteral("artieinh.artieinh_nr"));
        getBez->setControlSource(QStringLiteral("artieinh.bez"));
    }
};

// ---- the fixture ----------------------------------------------------------------------

class UebersichtTest : public FormDatenTest {
protected:
    // The text is static because the caller gets a bare pointer into it, which must stay valid
    // after the return. The files are therefore read only once per process.
    const char *dictionary() const override
    {
        static const QByteArray text = tabellenText();
        return text.constData();
    }
    // The numbers ascend while the names do not, so a list in the wrong order shows. The units 1,
    // 5 and 12 do the same for numeric sorting: as text, 12 would come before 5.
    QList<db::SeedRows> seeds() const override
    {
        QList<db::SeedRows> out;
        out.append({QStringLiteral("kund"),
                    {kunde("K10", "Müller Bau"), kunde("K20", "Abel Gartenbau"), kunde("K30", "Zander Elektro")}});
        out.append({QStringLiteral("wart"),
                    {wartung("W10", "Ölwechsel"), wartung("W20", "Abschmieren"), wartung("W30", "Bremsen prüfen")}});
        out.append({QStringLiteral("artieinh"), {einheit(1, "Stück"), einheit(5, "Meter"), einheit(12, "Liter")}});
        if (!glprogZeilen().isEmpty())
            out.append({QStringLiteral("glprog"), glprogZeilen()});
        return out;
    }
    // A derived fixture overrides this to seed glprog; without rows the table is not seeded at
    // all.
    virtual QList<db::RowValues> glprogZeilen() const { return {}; }

    void SetUp() override
    {
        FormDatenTest::SetUp();
        // A skipped or failed base setup means the test body will not run, so no runner is
        // installed.
        if (IsSkipped() || HasFatalFailure())
            return;
        ui::setFormRunner(&runner);
    }

    // The runner is a member of the fixture, so the global pointer to it must go before the
    // fixture does. The empty factory replaces the registered one, whose `einrichten` may refer to
    // variables of the finished test.
    void TearDown() override
    {
        ui::setFormRunner(nullptr);
        frmuebersicht9::detailRegistrieren(QStringLiteral("stkunduebe"), {});
        FormDatenTest::TearDown();
    }

    // The detail of the customer overview is made by name, as the system
    // makes its forms.
    void kundenDetailRegistrieren(std::function<void(KundenDetail &)> einrichten = {})
    {
        // `einrichten` is captured by copy because the factory is called after this method has
        // returned. Each call builds a new form and configures it before handing it over; anything
        // `einrichten` holds by reference must still live then.
        frmuebersicht9::detailRegistrieren(QStringLiteral("stkunduebe"), [einrichten] {
            auto d = std::make_unique<KundenDetail>();
            if (einrichten)
                einrichten(*d);
            return d;
        });
    }

    // The stored value of a column of the row whose key column holds `nr`
    // (invalid when the row does not exist), as a new connection sees it.
    QVariant gespeichert(const QString &tabelle, const QString &spalte, const QVariant &nr)
    {
        // The key column is built from the first four letters, so "kund" gives kund_nr and "wart"
        // gives wart_nr. artieinh would give arti_nr and is therefore named in full below.
        const QString schluessel = tabelle.left(4) + QStringLiteral("_nr");
        auto r = programm->query(db::Query(QStringLiteral("SELECT \"%1\" FROM {%2} WHERE \"%3\" = ?")
                                               .arg(spalte, tabelle, tabelle == QLatin1String("artieinh")
                                                                         ? QStringLiteral("artieinh_nr")
                                                                         : schluessel),
                                           {nr}));
        // A failed query gives the same invalid value as a missing row.
        if (!r || r->rows.isEmpty())
            return {};
        const QVariant v = r->rows.front().front();
        // Only texts are trimmed; numbers keep their type, so a test can compare them as numbers.
        return v.typeId() == QMetaType::QString ? QVariant(v.toString().trimmed()) : v;
    }
    qlonglong zeilen(const QString &tabelle) { return storedCount(tabelle); }

    // The message texts of the log book, without user, time and date.
    QStringList logbuch() const
    {
        QFile f(folder().folder() + QStringLiteral("/LOGBUCH.BIN"));
        QStringList texte;
        // A missing log book gives the same empty list as one without entries.
        if (!f.open(QIODevice::ReadOnly))
            return texte;
        const QByteArray alles = f.readAll();
        // Records are 252 bytes long, and the last two bytes of each are left out of the text. An
        // incomplete record at the end is ignored: 600 bytes give the records at 0 and 252, as 504
        // + 252 is beyond the end.
        for (qsizetype i = 0; i + 252 <= alles.size(); i += 252) {
            QString r = fromCp1252(alles.mid(i, 250)).trimmed();
            // Drops the first three parts between single blanks, so "a b c Kunde neu" becomes
            // "Kunde neu". Two blanks in a row would count as an empty part.
            texte << r.section(QLatin1Char(' '), 3);
        }
        return texte;
    }

    // setFormRunner is given only the address, so the runner lives as long as the fixture.
    ui::WidgetFormRunner runner;
};

} // namespace vz::test::uebersicht
