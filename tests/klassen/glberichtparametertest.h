#pragma once

// The fixture of the tests of the report parameter forms: the data folder of
// the form-framework tests (glprog, teli) with the report catalogue glrepo
// and the installation record info, a lists folder with the team-list
// layouts, the folder of the PDF files (in environment variable TMP), and the
// dialogs and devices around the forms recorded: the preview, the printer,
// the report choice, the export dialog and the chart window.
//
// The form under test is a report form as the system derives them: the team
// list "Drucken Teams", whose Verarbeitung copies the team lists from `von`
// to `bis` into curDrucken.

#include "klassen/glbericht/berichtsdienste.h"
#include "klassen/glbericht/dateiwahl.h"
#include "klassen/glbericht/druckexport.h"
#include "klassen/glbericht/frmfortschritt.h"
#include "klassen/glbericht/frmvonbisnurorder.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "platform/core/cp1252.h"
#include "platform/report/document.h"
#include "platform/ui/desktop.h"
#include "tests/klassen/glformstest.h"
#include "tests/support/tempdir.h"
#include "tests/support/tools.h"

#include <QLabel>
#include <QTest>

namespace vz::test::bericht {

inline QByteArray tabellen()
{
    QByteArray text;
    for (const char *name : {"glprog", "teli", "glrepo", "info"}) {
        QFile f(QStringLiteral(":/vazido/dictionary/%1.tbl").arg(QLatin1String(name)));
        if (!f.open(QIODevice::ReadOnly))
            ADD_FAILURE() << "dictionary file missing: " << name;
        text += f.readAll() + '\n';
    }
    return text;
}

// The team list: a page header with the installation's name, one line per
// team, the number of teams in the summary.
inline constexpr const char *kTeamliste = R"(layout 1
margins 15
total anzahl count
[pageheader height=10]
text 0 0 60 5 bold : Teamliste
field 70 0 80 5 : curInfo.name1
[detail height=5]
field 0 0 20 5 : teli_nr
field 25 0 80 5 : bez
[summary height=8]
text 0 2 30 5 : Anzahl Teams:
field 35 2 20 5 : anzahl
)";

// The same rows in another layout, to tell the outputs of a run apart.
inline constexpr const char *kTeamkurz = R"(layout 1
[detail height=5]
field 0 0 80 5 : "Kurz " + ALLTRIM(bez)
)";

class drteams : public frmvonbisnurorder {
    Q_OBJECT
public:
    explicit drteams(const QString &bericht = QStringLiteral("teamliste")) : frmvonbisnurorder(QStringLiteral("drteams"))
    {
        setWindowTitle(QStringLiteral("Drucken Teams"));
        resize(420, 260);
        db::CursorObject c;
        c.name = QStringLiteral("Cursor1");
        c.database = vz::db::kDatabaseFile;
        c.cursorSource = QStringLiteral("teli");
        c.order = QStringLiteral("teli_1");
        DataEnvironment().cursors().append(c);
        cbericht = bericht;
    }

    // the range of team numbers the rows are taken from
    QString von = QStringLiteral("T1");
    QString bis = QStringLiteral("T9");
    int sortiert = 0;
    int verarbeitet = 0;
    int grafikGefuellt = 0;
    int excelFelder = 0;
    QStringList csvOrdner;
    // Init prints at once (preview) and answers false
    bool sofortDrucken = false;

    bool Init() override
    {
        if (!frmvonbisnurorder::Init())
            return false;
        // the chart cursors and curInfo, once
        if (!cursor_create())
            return false;
        if (sofortDrucken) {
            Drucken(false);
            return false;
        }
        return true;
    }
    bool Sortierung() override
    {
        ++sortiert;
        return true;
    }
    bool Verarbeitung() override
    {
        ++verarbeitet;
        const auto s = datensitzung();
        s->close(QStringLiteral("curDrucken"));
        auto c = s->createCursorFromQuery(
            QStringLiteral("curDrucken"),
            db::Query(QStringLiteral("SELECT \"teli_nr\", \"bez\" FROM {teli} WHERE \"teli_nr\" >= ? AND \"teli_nr\" <= ? "
                                     "ORDER BY \"teli_nr\""),
                      {von, bis}));
        if (!c) {
            ADD_FAILURE() << text(c.error());
            return false;
        }
        auto n = (*c)->count();
        return n && *n > 0;
    }
    bool GrafikCursorFuellen() override
    {
        ++grafikGefuellt;
        grafikinifuellen(QStringLiteral("Teams"), 1);
        return true;
    }
    bool excelfelderfuellen() override
    {
        ++excelFelder;
        return true;
    }
    bool csvfelderfuellen(const QString &ordner) override
    {
        csvOrdner << ordner;
        return true;
    }
};

class ParameterTest : public GlformsTest {
protected:
    const char *dictionary() const override
    {
        static const QByteArray text = tabellen();
        return text.constData();
    }
    QList<db::SeedRows> seeds() const override
    {
        QList<db::SeedRows> out = GlformsTest::seeds();
        out.append({QStringLiteral("info"),
                    {{{QStringLiteral("name1"), QStringLiteral("Bauhof Musterstadt")},
                      {QStringLiteral("ort"), QStringLiteral("Musterstadt")}}}});
        out.append({QStringLiteral("glrepo"), glrepoZeilen()});
        return out;
    }
    virtual QList<db::RowValues> glrepoZeilen() const
    {
        return {{{QStringLiteral("regr_nr"), QStringLiteral("PERSONAL")},
                 {QStringLiteral("repo_nr"), QStringLiteral("1")},
                 {QStringLiteral("bez"), QStringLiteral("Teamliste")},
                 {QStringLiteral("pdf"), QStringLiteral("teamliste")},
                 {QStringLiteral("info"), QStringLiteral("Nur Teams mit Nummer")}}};
    }

    void SetUp() override
    {
        GlformsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(QDir().mkpath(listen.file(QStringLiteral("listen"))));
        ASSERT_TRUE(QDir().mkpath(listen.file(QStringLiteral("tmp"))));
        env.set(QStringLiteral("listenpfad"), listen.file(QStringLiteral("listen")) + u'\\');
        env.set(QStringLiteral("tvtemppfad"), listen.file(QStringLiteral("tmp")) + u'/');
        layout(QStringLiteral("teamliste"), kTeamliste);
        layout(QStringLiteral("teamkurz"), kTeamkurz);
        m_tmpVorher = qgetenv("TMP");
        qputenv("TMP", tmpOrdner().toLocal8Bit());
        desktop.install();

        kl::setBerichtsvorschau([this](const report::Document &d, QWidget *) {
            gezeigt.append(seitenText(d));
            return report::Outcome::done();
        });
        kl::setBerichtsdrucker([this](const report::Document &d, QWidget *) {
            if (druckerAbbrechen)
                return report::Outcome::cancelled();
            gedruckt.append(seitenText(d));
            return report::Outcome::done();
        });
        kl::setBerichtswahl([this](const QString &berichte) {
            angeboten.append(berichte);
            env.set(QStringLiteral("toawkey"), wahl);
        });
        kl::setExportdialog([this](const oreport &b, const std::shared_ptr<db::Session> &s) {
            exportiert.append(b.report);
            exportSitzungen.append(s);
        });
        kl::setGrafikfenster([this](const std::shared_ptr<db::Session> &s, int art, bool direkt) {
            grafikAufrufe.append({art, direkt});
            db::Cursor *ini = s->cursor(QStringLiteral("curGrafikIni"));
            if (!ini || !ini->first())
                return QString();
            const QString datei = ini->value(QStringLiteral("Grafik_Datei")).toString().trimmed();
            if (direkt && !datei.isEmpty()) {
                QFile f(datei);
                if (f.open(QIODevice::WriteOnly))
                    f.write("GIF89a");
            }
            return datei;
        });
    }

    void TearDown() override
    {
        kl::setBerichtsvorschau({});
        kl::setBerichtsdrucker({});
        kl::setBerichtswahl({});
        kl::setExportdialog({});
        kl::setGrafikfenster({});
        glSetSpeicherDateiwahl({});
        if (m_tmpVorher.isNull())
            qunsetenv("TMP");
        else
            qputenv("TMP", m_tmpVorher);
        GlformsTest::TearDown();
    }

    // The temporary folder (TMP) and the PDF button's folder of the user's
    // own in it.
    QString tmpOrdner() const { return listen.file(QStringLiteral("tmp")); }
    QString pdfOrdner() const { return QDir::cleanPath(glPdfOrdner()); }
    void layout(const QString &name, const char *text) const
    {
        listen.write(QStringLiteral("listen/") + name + QStringLiteral(".frx"), text);
    }
    // The layout file as the settings name it (the lists folder + name + ".frx").
    QString layoutText(const QString &name) const
    {
        return listen.file(QStringLiteral("listen")) + u'\\' + name + QStringLiteral(".frx");
    }
    // The PDF files of the folder, by name.
    QStringList pdfDateien() const
    {
        return QDir(pdfOrdner()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    }
    static QString pdfText(const QString &datei)
    {
        const ToolRun r = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), datei, QStringLiteral("-")},
                                  QFileInfo(datei).absolutePath());
        EXPECT_TRUE(r.found) << "pdftotext is needed";
        return QString::fromUtf8(r.output);
    }
    // The lines of a document's pages, each line's texts joined by one blank.
    static QStringList seitenText(const report::Document &d)
    {
        QStringList zeilen;
        for (const report::Page &p : d.pages)
            for (const auto &zeile : report::textLines(p)) {
                QStringList texte;
                for (const report::Item *item : zeile)
                    texte << item->text.trimmed();
                zeilen << texte.join(u' ');
            }
        return zeilen;
    }
    // The log book's records (the database folder's LOGBUCH.BIN).
    QStringList logbuch() const
    {
        QFile f(QDir(folder().folder()).filePath(QStringLiteral("LOGBUCH.BIN")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList out;
        const QByteArray alles = f.readAll();
        for (qsizetype i = 0; i + 252 <= alles.size(); i += 252)
            out << fromCp1252(alles.mid(i, 250)).trimmed();
        return out;
    }

    TempDir listen;
    ui::RecordingDesktop desktop;
    QList<QStringList> gezeigt;
    QList<QStringList> gedruckt;
    bool druckerAbbrechen = false;
    QStringList angeboten;
    QString wahl;
    QStringList exportiert;
    QList<std::shared_ptr<db::Session>> exportSitzungen;
    QList<QPair<int, bool>> grafikAufrufe;

private:
    QByteArray m_tmpVorher;
};

} // namespace vz::test::bericht
