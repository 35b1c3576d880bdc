/*
 * Edits the field settings of the input mask in a grid of controls and writes them out as an XML
 * file. The constructor builds one row per entry of maskenfeldvorgaben, maskeinit fills the rows
 * from the same entries, and felder collects them again for speichern. The lists of controls run
 * in step: index n means the same field in each list and in the defaults, so the rows must be
 * built before maskeinit runs.
 */
#include "forms/stapel/stunitmast.h"

#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/startdienste.h"
#include "platform/ui/desktop.h"
#include "platform/ui/formrunner.h"
#include "platform/ui/interaction.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

void stunitmastAnmelden()
{
    vz::kl::formAnmelden(QStringLiteral("stunitmast"), [](const QVariantList &) {
        stunitmast form;
        vz::ui::formRunner().runModal(form);
    });
}

// One path for the whole process, handed out by reference so that a caller can assign to it. While
// it is empty, speichern works out the working folder's file afresh at each save.
QString &stunitmast::dateipfad()
{
    static QString pfad;
    return pfad;
}

stunitmast::stunitmast(QWidget *parent) : frmbasisform(QStringLiteral("stunitmast"), parent)
{
    setWindowTitle(QStringLiteral("Führungstexte"));
    setModal(true);
    cProgrammname = QStringLiteral("stvsfm");
    resize(1000, 470);
    // Headings and column positions belong together by index, and the loop below counts to 7, so a
    // new column needs a change in all three places.
    const char *const titel[] = {"Pflichtfeld", "Hinweis", "Anzeigen", "Führungstext", "Meldung", "Objekt", "Label"};
    const int spalten[] = {130, 210, 280, 360, 500, 740, 870};
    for (int i = 0; i < 7; ++i)
        (new labfuehrungstext(QString::fromUtf8(titel[i]), this))->setGeometry(spalten[i], 8, 120, 18);
    const auto &vorgaben = vz::stap::maskenfeldvorgaben();
    for (int n = 0; n < vorgaben.size(); ++n) {
        // Rows are 30 apart: the first starts at 32, the fourth at 122. The thirteenth starts at
        // 392 and ends at 414, just above the buttons at 430; a fourteenth would run into them.
        const int y = 32 + n * 30;
        const QString nr = QString::number(n + 1);
        (new labfuehrungstext(vorgaben[n].titel, this))->setGeometry(10, y + 2, 115, 18);
        // The object name ends in the row number counted from 1, so index 0 carries
        // "GetChkPflicht1". Capturing by reference is fine here because the helper is used only
        // within this pass of the loop; the click handlers below outlive it and therefore copy n.
        auto check = [&](const char *name, int x) {
            auto *c = new getkontroll(this);
            c->setObjectName(QString::fromLatin1(name) + nr);
            // Boxes sit 20 to the right of the column position. The message box, given 490, covers
            // 510 to 530 and so ends where its text field begins.
            c->setGeometry(x + 20, y, 20, 20);
            return c;
        };
        auto text = [&](const char *name, int x, int breite) {
            auto *t = new gettext100(this);
            t->setObjectName(QString::fromLatin1(name) + nr);
            t->setMaxLaenge(100);
            t->setGeometry(x, y, breite, 22);
            return t;
        };
        GetChkPflicht << check("GetChkPflicht", 130);
        GetChkHinweis << check("GetChkHinweis", 210);
        GetChkAnzeigen << check("GetChkAnzeigen", 280);
        GettextFuehrung << text("GettextFuehrung", 360, 130);
        GetChkMeldung << check("GetChkMeldung", 490);
        GettextMeldung << text("GettextMeldung", 530, 200);
        GettextObjekt << text("GettextObjekt", 740, 120);
        GettextLabel << text("GettextLabel", 870, 120);
        // at most one of mandatory and hint; a message of its own only with its box
        connect(GetChkPflicht.last(), &QCheckBox::clicked, this, [this, n] { GetChkHinweis[n]->setWert(false); });
        // Qt sends clicked for a user's click but not for setChecked, so clearing the partner does
        // not set off its handler in turn. Both boxes may be off.
        connect(GetChkHinweis.last(), &QCheckBox::clicked, this, [this, n] { GetChkPflicht[n]->setWert(false); });
        // Switching the box off discards the typed message as well as locking the field, so no
        // text stays behind without its box.
        connect(GetChkMeldung.last(), &QCheckBox::clicked, this, [this, n] {
            const bool an = GetChkMeldung[n]->wert().toBool();
            if (!an)
                GettextMeldung[n]->setWert(QString());
            GettextMeldung[n]->setEnabled(an);
        });
    }
    butSpeichern = new cmdbutton(this);
    butSpeichern->setObjectName(QStringLiteral("butSpeichern"));
    butSpeichern->setCaption(QStringLiteral("\\<Speichern"));
    butSpeichern->setGeometry(760, 430, 110, 26);
    butSpeichern->setClick([this](bool) { speichern(); });
    butAbbrechen = new cmdbutton(this);
    butAbbrechen->setObjectName(QStringLiteral("butAbbrechen"));
    butAbbrechen->setCaption(QStringLiteral("A\\<bbrechen"));
    butAbbrechen->setToolTip(QStringLiteral("Verlassen der Übersicht"));
    butAbbrechen->setGeometry(880, 430, 110, 26);
    butAbbrechen->setClick([this](bool) { Verlassen(); });
}

stunitmast::~stunitmast() = default;

bool stunitmast::Init()
{
    if (!frmbasisform::Init())
        return false;
    maskeinit();
    // The right is looked at only after the base Init has succeeded. Without it the form still
    // opens and shows the defaults, but cannot save.
    butSpeichern->setEnabled(nStatus == 2);
    return true;
}

// Overwrites whatever was entered, row by row. A locked box still shows its default value; only
// changing it is barred.
void stunitmast::maskeinit()
{
    const auto &vorgaben = vz::stap::maskenfeldvorgaben();
    for (int n = 0; n < vorgaben.size(); ++n) {
        const auto &v = vorgaben[n];
        GetChkPflicht[n]->setWert(v.pflicht);
        GetChkPflicht[n]->setEnabled(!v.pflichtGesperrt);
        GetChkHinweis[n]->setWert(v.hinweis);
        GetChkHinweis[n]->setEnabled(!v.hinweisGesperrt);
        GetChkAnzeigen[n]->setWert(v.anzeigen);
        GetChkAnzeigen[n]->setEnabled(!v.anzeigenGesperrt);
        GettextFuehrung[n]->setWert(v.fuehrungstext);
        GettextFuehrung[n]->setEnabled(v.textAenderbar);
        // No click happens here, so the handler that empties and locks the message field does not
        // run; the next two lines bring the field into the matching state.
        GetChkMeldung[n]->setWert(false);
        GettextMeldung[n]->setWert(QString());
        GettextMeldung[n]->setEnabled(false);
        GettextObjekt[n]->setWert(v.objekt);
        GettextObjekt[n]->setEnabled(false);
        GettextLabel[n]->setWert(v.label);
        GettextLabel[n]->setEnabled(false);
    }
}

// The values are passed by position, so their order must follow the members of Maskenfeld. Object
// and label fields are disabled and go out as maskeinit set them.
QList<vz::stap::Maskenfeld> stunitmast::felder() const
{
    QList<vz::stap::Maskenfeld> out;
    for (int n = 0; n < GetChkPflicht.size(); ++n)
        out << vz::stap::Maskenfeld{GettextObjekt[n]->wert().toString(), GettextLabel[n]->wert().toString(),
                                    GettextFuehrung[n]->text(),          GetChkPflicht[n]->wert().toBool(),
                                    GetChkHinweis[n]->wert().toBool(),   GetChkAnzeigen[n]->wert().toBool(),
                                    GetChkMeldung[n]->wert().toBool(),   GettextMeldung[n]->text()};
    return out;
}

bool stunitmast::speichern()
{
    // Checked again besides the disabled button, because the method is public and can be called
    // directly.
    if (nStatus != 2)
        return false;
    const QString pfad = dateipfad().isEmpty() ? QDir::current().filePath(QStringLiteral("mast.xml")) : dateipfad();
    // A failed write shows the error text and returns false before anything is opened. The form
    // stays open after success too, since nothing here closes it.
    if (const vz::db::Status s = vz::stap::mastXmlSchreiben(pfad, felder()); !s) {
        vz::ui::interaction().notice(s.error().text);
        return false;
    }
    // The path is made absolute first, so that a relative one set through dateipfad also gives a
    // complete file URL.
    vz::ui::desktop().oeffneUrl(QUrl::fromLocalFile(QFileInfo(pfad).absoluteFilePath()));
    return true;
}
