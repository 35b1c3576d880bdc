/*
 * Draws the figures of curGrafik into the chart control of the base form and writes the picture as
 * a GIF. Init has pruefen check both cursors first, because pruefen also sets m_paare, the number
 * of value pairs that the loops of zeichnen run over. The current row of curGrafik is shared
 * state: a pie shows that row and schritt moves it, while the other kinds read from it to the end
 * and then return to it. speichern reports its outcome through Grafik_Datei, which
 * glrepografikOeffnen reads from the caller's session once the window is gone.
 */
#include "forms/berichte/glrepografik.h"

#include "klassen/glbericht/dateiwahl.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glgetlab/getcombobox.h"
#include "platform/core/runden.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glpfad.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace {

const QString kIni = QStringLiteral("curGrafikIni");
const QString kDaten = QStringLiteral("curGrafik");
constexpr int kPaareHoechstens = 20;

bool istZahlenfeld(vz::db::FieldType typ)
{
    using vz::db::FieldType;
    return typ == FieldType::Numeric || typ == FieldType::Double || typ == FieldType::Integer;
}

// Builds the field names of a value pair: feld("Wert", 3) gives "Feld3_Wert".
QString feld(const char *art, int n)
{
    return QStringLiteral("Feld%1_%2").arg(n).arg(QLatin1String(art));
}

// A value to the nearest whole number, as the captions show it.
QString ganz(double wert)
{
    // Rounded first, then written without decimals or exponent: 1234567.6 becomes "1234568".
    return QString::number(vz::runden(wert, 0), 'f', 0);
}

} // namespace

glrepografik::glrepografik(std::shared_ptr<vz::db::Session> aufrufer, int art, bool direkt, QWidget *parent)
    : frmgrafik(QStringLiteral("glrepografik"), parent), m_direkt(direkt), m_art(art)
{
    setWindowTitle(QStringLiteral("Grafik"));
    datenumgebungImAufrufer(std::move(aufrufer));

    butZurueck = new QPushButton(QStringLiteral("Zurück"), this);
    butZurueck->setObjectName(QStringLiteral("butZurück"));
    butVorwaerts = new QPushButton(QStringLiteral("Vorwärts"), this);
    butVorwaerts->setObjectName(QStringLiteral("butVorwärts"));
    butSpeichernVerlassen = new butweiterabbrechen(this);
    butSpeichernVerlassen->setObjectName(QStringLiteral("butSpeichernVerlassen"));
    butSpeichernVerlassen->Command1->setCaption(QStringLiteral("\\<Speichern"));
    butSpeichernVerlassen->Command1->setClick([this](bool) { speichern(); });

    auto *knoepfe = new QHBoxLayout;
    knoepfe->addWidget(butZurueck);
    knoepfe->addWidget(butVorwaerts);
    knoepfe->addStretch(1);
    knoepfe->addWidget(butSpeichernVerlassen);
    // The cast is unchecked and relies on the frmgrafik constructor having installed a
    // QGridLayout; the buttons take its row 2 across three columns.
    static_cast<QGridLayout *>(layout())->addLayout(knoepfe, 2, 0, 1, 3);

    connect(butZurueck, &QPushButton::clicked, this, [this] { zurueck(); });
    connect(butVorwaerts, &QPushButton::clicked, this, [this] { vorwaerts(); });
}

bool glrepografik::Init()
{
    if (!frmgrafik::Init())
        return false;
    // A kind that the combo does not offer leaves it without a selection; drawing then uses m_art
    // wherever artCode() answers 0.
    if (!setArtCode(m_art))
        getcboArt->setCurrentIndex(-1);
    knoepfeSetzen();
    if (!pruefen())
        return false;
    // The result is ignored because an empty curGrafik is no error: zeichnen tests onRow itself
    // and then leaves the chart cleared.
    if (vz::db::Cursor *daten = cursor(kDaten))
        (void)daten->first();
    zeichnen();
    // Connected only now, so that the preselection above does not already run artGeaendert and
    // draw before the tables are checked.
    connect(getcboArt, &QComboBox::currentIndexChanged, this, [this] { artGeaendert(); });
    // Direct mode finishes inside Init. The result of speichern is not needed here, since the
    // caller learns it from Grafik_Datei.
    if (m_direkt) {
        speichern();
        closeForm();
    }
    return true;
}

// Each check prepares the next: cursor, fields, field type, row, and only then the value itself.
// The first failure shows its message and ends the check.
bool glrepografik::pruefen()
{
    auto fehlt = [](const QString &was) {
        glFehler(QStringLiteral("Die Grafik kann nicht erstellt werden: %1.").arg(was));
        return false;
    };
    vz::db::Cursor *ini = cursor(kIni);
    if (!ini)
        return fehlt(QStringLiteral("die Tabelle %1 ist nicht geöffnet").arg(kIni));
    for (const char *name : {"Grafik_Kopf", "Grafik_Datei", "Anzahl_Spalten"})
        if (!ini->table().field(QString::fromLatin1(name)))
            return fehlt(QStringLiteral("in der Tabelle %1 fehlt das Feld %2").arg(kIni, QString::fromLatin1(name)));
    // The field pointer can be used without a test because the loop above has already returned if
    // the field is missing.
    if (!istZahlenfeld(ini->table().field(u"Anzahl_Spalten")->type))
        return fehlt(QStringLiteral("das Feld Anzahl_Spalten der Tabelle %1 ist kein Zahlenfeld").arg(kIni));
    // A row that is already current is kept; the cursor moves to the first row only when it stands
    // on none.
    if (!ini->onRow() && !(ini->first().ok() && ini->onRow()))
        return fehlt(QStringLiteral("die Tabelle %1 enthält keine Zeile").arg(kIni));
    m_paare = ini->value(QStringLiteral("Anzahl_Spalten")).toInt();
    if (m_paare > kPaareHoechstens)
        return fehlt(QStringLiteral("die Anzahl der Wertepaare (%1) ist größer als %2").arg(m_paare).arg(kPaareHoechstens));

    vz::db::Cursor *daten = cursor(kDaten);
    if (!daten)
        return fehlt(QStringLiteral("die Tabelle %1 ist nicht geöffnet").arg(kDaten));
    // Only the pairs in use are demanded. With m_paare 2 the list is bez, Feld1_Bez, Feld1_Wert,
    // Feld2_Bez, Feld2_Wert.
    QStringList namen{QStringLiteral("bez")};
    for (int n = 1; n <= m_paare; ++n)
        namen << feld("Bez", n) << feld("Wert", n);
    for (const QString &name : namen) {
        const vz::db::FieldDef *f = daten->table().field(name);
        if (!f)
            return fehlt(QStringLiteral("in der Tabelle %1 fehlt das Feld %2").arg(kDaten, name));
        if (name.endsWith(QLatin1String("_Wert")) && !istZahlenfeld(f->type))
            return fehlt(QStringLiteral("das Feld %1 der Tabelle %2 ist kein Zahlenfeld").arg(name, kDaten));
    }
    return true;
}

void glrepografik::knoepfeSetzen()
{
    const bool kreis = olegraph::istKreis(artCode() ? artCode() : m_art);
    butZurueck->setEnabled(kreis);
    butVorwaerts->setEnabled(kreis);
}

bool glrepografik::zeichnen()
{
    vz::db::Cursor *ini = cursor(kIni);
    vz::db::Cursor *daten = cursor(kDaten);
    // pruefen is called for its message; with a cursor gone it answers false.
    if (!ini || !daten)
        return pruefen();
    const int art = artCode() ? artCode() : m_art;
    oleGrafik->setChartEnabled(false);
    oleGrafik->clear();
    oleGrafik->setCharttype(art);
    if (daten->onRow()) {
        const QString kopf = ini->value(QStringLiteral("Grafik_Kopf")).toString().trimmed();
        if (olegraph::istKreis(art)) {
            oleGrafik->addrow(QString());
            int spalte = 0;
            for (int n = 1; n <= m_paare; ++n) {
                const double wert = daten->value(feld("Wert", n)).toDouble();
                // Zero values take no column, and `spalte` counts just the drawn ones so that no
                // gap arises: values 5, 0, 3 fill columns 1 and 2, headed with the captions of
                // pairs 1 and 3.
                if (wert == 0)
                    continue;
                ++spalte;
                oleGrafik->setitem(1, spalte, wert);
                oleGrafik->setcolheader(spalte, daten->value(feld("Bez", n)).toString().trimmed()
                                                    + QStringLiteral(":  ") + ganz(wert));
            }
            oleGrafik->setCaption(kopf + u'\r' + daten->value(QStringLiteral("bez")).toString().trimmed());
        } else {
            // The loop below runs the cursor past the last row, so its position is noted here and
            // restored afterwards.
            const qint64 stand = daten->recno();
            const vz::db::Result<qint64> anzahl = daten->count();
            const bool einzeln = anzahl.ok() && *anzahl == 1;
            int satz = 0;
            while (daten->onRow()) {
                ++satz;
                for (int n = 1; n <= m_paare; ++n) {
                    const double wert = daten->value(feld("Wert", n)).toDouble();
                    // The sheet rows are added during the first data set, one for each pair,
                    // before a value is put into them. Three sets with two pairs give two rows and
                    // three columns.
                    if (satz == 1) {
                        QString beschriftung = daten->value(feld("Bez", n)).toString().trimmed();
                        if (einzeln)
                            beschriftung += QStringLiteral(":  ") + ganz(wert);
                        oleGrafik->addrow(beschriftung);
                    }
                    oleGrafik->setitem(n, satz, wert);
                }
                oleGrafik->setcolheader(satz, daten->value(QStringLiteral("bez")).toString().trimmed());
                if (!daten->skip(1).ok())
                    break;
            }
            (void)daten->go(stand);
            oleGrafik->setCaption(kopf);
        }
    }
    oleGrafik->setChartEnabled(true);
    return true;
}

bool glrepografik::schritt(int richtung)
{
    vz::db::Cursor *daten = cursor(kDaten);
    if (!daten || !daten->onRow())
        return false;
    // Stepping past either end leaves the cursor off the row shown, so its number is kept for the
    // way back.
    const qint64 stand = daten->recno();
    if (daten->skip(richtung).ok() && daten->onRow())
        return zeichnen();
    (void)daten->go(stand);
    glMeldung(QStringLiteral("Es sind keine weiteren Datensätze vorhanden"));
    return false;
}

void glrepografik::vorwaerts()
{
    // Tested here as well as in knoepfeSetzen, because the method can also be invoked without its
    // button.
    if (olegraph::istKreis(artCode()))
        schritt(1);
}

void glrepografik::zurueck()
{
    if (olegraph::istKreis(artCode()))
        schritt(-1);
}

void glrepografik::artGeaendert()
{
    knoepfeSetzen();
    // Bar and column kinds draw from the current row onwards. Without this return to the start, a
    // user who had stepped to set 3 of 5 in a pie would get only sets 3 to 5.
    if (vz::db::Cursor *daten = cursor(kDaten))
        (void)daten->first();
    zeichnen();
}

bool glrepografik::speichern()
{
    const std::shared_ptr<vz::db::Session> sitzung = datensitzung();
    vz::db::Cursor *ini = cursor(kIni);
    if (!sitzung || !ini || !ini->onRow())
        return false;
    // The selected alias is noted so that the caller finds the same one selected after saving.
    const QString gewaehlt = sitzung->selectedAlias();

    QString name;
    if (m_direkt) {
        name = ini->value(QStringLiteral("Grafik_Datei")).toString().trimmed();
    } else {
        // The temporary folder is proposed only if it exists; otherwise the dialog gets an empty
        // start folder.
        const QString temp = glTempPfad();
        name = glSpeicherDateiWaehlen(this, !temp.isEmpty() && QDir(temp).exists() ? temp : QString(),
                                      QStringLiteral("GIF (Graphics Interchange Format) (*.gif)"),
                                      QStringLiteral("gif"))
                   .trimmed();
    }
    bool geschrieben = false;
    if (!name.isEmpty()) {
        // Only the part after the last dot counts: "bild.v2.gif" gives GIF, and a name without a
        // dot gives an empty extension and the message below.
        const QString endung = QFileInfo(name).suffix().toUpper();
        if (endung == QLatin1String("GIF")) {
            const QString pfad = glLokalerPfad(name);
            if (!pfad.isEmpty()) { // an unmapped drive has been reported
                const vz::report::Outcome out = oleGrafik->exportieren(pfad, QStringLiteral("GIF"));
                if (out.ok())
                    geschrieben = true;
                else
                    glFehler(out.message);
            }
        } else {
            glMeldung(QStringLiteral("Das Grafikformat %1 wird nicht unterstützt.").arg(endung));
        }
    }
    // Reached on every route, including a cancelled dialog, so no earlier name survives. The name
    // is stored as it was given, not as the local path used for writing.
    const vz::db::Status gespeichert =
        ini->replace(QStringLiteral("Grafik_Datei"), geschrieben ? name : QString());
    if (!gespeichert.ok())
        glFehler(gespeichert.error().text);
    if (!gewaehlt.isEmpty())
        (void)sitzung->select(gewaehlt);
    // A picture that was written but whose name could not be stored also counts as a failure.
    return geschrieben && gespeichert.ok();
}

QString glrepografikOeffnen(const std::shared_ptr<vz::db::Session> &aufrufer, int art, bool direkt)
{
    {
        glrepografik form(aufrufer, art, direkt);
        vz::ui::formRunner().runModal(form);
    }
    vz::db::Cursor *ini = aufrufer ? aufrufer->cursor(kIni) : nullptr;
    return ini && ini->onRow() ? ini->value(QStringLiteral("Grafik_Datei")).toString().trimmed() : QString();
}

QString glrepografikTempDatei()
{
    const QString ordner = glTempPfad();
    // The file name is appended without a separator, so the folder from glTempPfad has to end with
    // one.
    return ordner.isEmpty() ? QString() : ordner + QStringLiteral("KORVA_TEMP.GIF");
}
