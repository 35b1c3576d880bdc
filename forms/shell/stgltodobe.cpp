/*
 * Edits a single task: Init fills the pick lists, then MaskeFuellen loads the row the main table
 * stands on or MaskeInit sets the defaults of a new one, and MaskeSpeichern writes the fields
 * back. Percentage, tick and completion day form one state, which the code sets together through
 * setzeErledigt. lGeaendert is raised by the user's input and lowered at the end of loading and
 * after a successful save. A new task shows an expected number first and gets its final one while
 * it is saved.
 */
#include "forms/shell/stgltodobe.h"

#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glgetlab/dekorationen.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glneuenummer.h"
#include "programs/glutil/gltable.h"
#include "programs/umgebung/umgebung.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// Returns the widget with its own type, so that creating, naming and assigning fit into one
// expression.
template <class T>
T *mitName(T *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QComboBox *eingabeliste(QWidget *eltern, const char *name, int laenge)
{
    auto *c = mitName(new QComboBox(eltern), name);
    // Has to come first: a QComboBox has no line edit until it is editable, and the length limit
    // below is set on that line edit.
    c->setEditable(true);
    // Text the user types is kept as the value of the field but not added to the list.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->lineEdit()->setMaxLength(laenge);
    return c;
}

// The distinct non-empty values of a text field of gltodo, in order.
QStringList werte(vz::db::Session &s, const char *feld)
{
    // The single arg replaces both places of %1, in the selection and in the sorting.
    const auto r = s.query(vz::db::Query(QStringLiteral("SELECT DISTINCT \"%1\" FROM {gltodo} ORDER BY \"%1\"")
                                             .arg(QString::fromLatin1(feld))));
    QStringList out;
    if (!r) {
        // After a reported error the list is merely empty; the user can still type a value.
        glDatenfehler(r.error());
        return out;
    }
    for (const QList<QVariant> &z : r->rows)
        if (const QString t = z.front().toString().trimmed(); !t.isEmpty())
            out.append(t);
    return out;
}

} // namespace

stgltodobe::stgltodobe(QWidget *parent) : frmstammdatendetail(QStringLiteral("stgltodobe"), parent)
{
    setWindowTitle(QStringLiteral("Aufgaben Details"));
    KeyFeld = QStringLiteral("gltodo_nr");
    resize(620, 470);

    // the name field of the detail class has no use here
    getBez->setVisible(false);
    getBez->setEnabled(false);
    Labfuehrungstext3->setVisible(false);

    labBetreff = mitName(new labfuehrungstext(QStringLiteral("Text"), this), "labBetreff");
    cboBetreff = eingabeliste(this, "cboBetreff", 100);
    labText = mitName(new labfuehrungstext(QStringLiteral("Beschreibung"), this), "labText");
    edtText = mitName(new getmemo(this), "edtText");
    labErledigt = mitName(new labfuehrungstext(QStringLiteral("erledigt %"), this), "labErledigt");
    cboErledigt = mitName(new getcombobox(this), "cboErledigt");
    cboErledigt->setSpaltenbreiten(QStringLiteral("60"));
    cboErledigt->setWertAlsZahl(true);
    cboErledigt->darfleersein = false;
    // 99 stands for a task that is almost finished: only 100 sets the tick and the completion day.
    cboErledigt->setZeilen({{0}, {25}, {50}, {75}, {99}, {100}});
    labPrior = mitName(new labfuehrungstext(QStringLiteral("Priorität"), this), "labPrior");
    cboPrior = mitName(new getcombobox(this), "cboPrior");
    // The second column has no width and carries the stored digit. As it is the bound column,
    // choosing "normal" yields 5.
    cboPrior->setSpaltenbreiten(QStringLiteral("90,0"));
    cboPrior->setGebundeneSpalte(2);
    cboPrior->setWertAlsZahl(true);
    cboPrior->darfleersein = false;
    // These digits are the ones prioritaetText in stgltodo.cpp turns back into words, and 9 also
    // sets the mark in the list; a new level has to be added in both places.
    cboPrior->setZeilen({{QStringLiteral("niedrig"), 1}, {QStringLiteral("normal"), 5}, {QStringLiteral("hoch"), 9}});
    labGruppe2 = mitName(new labfuehrungstext(QStringLiteral("Gruppe"), this), "labGruppe2");
    cboGruppe2 = eingabeliste(this, "cboGruppe2", 30);
    labGruppe = mitName(new labfuehrungstext(QStringLiteral("Gruppe/Version"), this), "labGruppe");
    getGruppe = mitName(new gettext20(this), "getGruppe");
    // Shown only: MaskeSpeichern does not write gruppe.
    getGruppe->setEnabled(false);
    labAnUser = mitName(new labfuehrungstext(QStringLiteral("Erledigen von"), this), "labAnUser");
    cboAnUser = mitName(new getcombobox(this), "cboAnUser");
    // The same pattern as the priority: the name is visible, the user number in the hidden second
    // column is the value.
    cboAnUser->setSpaltenbreiten(QStringLiteral("220,0"));
    cboAnUser->setGebundeneSpalte(2);
    chkErledigt = mitName(new getkontroll(this), "chkErledigt");
    chkErledigt->setCaption(QStringLiteral("erledigt"));
    labErlDatum = mitName(new labfuehrungstext(QStringLiteral("erledigt am "), this), "labErlDatum");
    getErlDatum = mitName(new getdatum(this), "getErlDatum");
    // The day follows from percentage and tick and is not typed in.
    getErlDatum->setEnabled(false);

    connect(cboErledigt, &getcombobox::bestaetigt, this, &stgltodobe::erledigtGewaehlt);
    connect(chkErledigt, &getkontroll::interaktivGeaendert, this, &stgltodobe::erledigtAngeklickt);
    const auto geaendert = [this] { lGeaendert = true; };
    // what the user types or picks in the two text lists
    for (QComboBox *c : {cboBetreff, cboGruppe2}) {
        // textEdited reports typing only, so the setEditText calls during loading do not count as
        // a change.
        connect(c->lineEdit(), &QLineEdit::textEdited, this, geaendert);
        // A pick from the list does not raise textEdited and needs this second signal, which Qt
        // likewise sends for the user's choice only.
        connect(c, qOverload<int>(&QComboBox::activated), this, geaendert);
    }
    connect(edtText, &getmemo::interaktivGeaendert, this, geaendert);
    connect(cboErledigt, &getcombobox::interaktivGeaendert, this, geaendert);
    connect(cboPrior, &getcombobox::interaktivGeaendert, this, geaendert);
    connect(cboAnUser, &getcombobox::interaktivGeaendert, this, geaendert);
    connect(chkErledigt, &getkontroll::interaktivGeaendert, this, geaendert);

    labAendernNeu->setGeometry(500, 8, 110, 20);
    Lin3d1->setGeometry(5, 30, 610, 2);
    Labfuehrungstext2->setGeometry(10, 42, 100, 20);
    getNr->setGeometry(120, 42, 100, 22);
    labBetreff->setGeometry(10, 72, 100, 20);
    cboBetreff->setGeometry(120, 72, 490, 24);
    labText->setGeometry(10, 102, 100, 20);
    edtText->setGeometry(120, 102, 490, 130);
    labErledigt->setGeometry(10, 242, 100, 20);
    cboErledigt->setGeometry(120, 242, 80, 24);
    chkErledigt->setGeometry(230, 242, 90, 22);
    labErlDatum->setGeometry(330, 242, 90, 20);
    getErlDatum->setGeometry(420, 242, 100, 22);
    labPrior->setGeometry(10, 272, 100, 20);
    cboPrior->setGeometry(120, 272, 120, 24);
    labGruppe2->setGeometry(10, 302, 100, 20);
    cboGruppe2->setGeometry(120, 302, 240, 24);
    labGruppe->setGeometry(370, 302, 100, 20);
    getGruppe->setGeometry(470, 302, 140, 22);
    labAnUser->setGeometry(10, 332, 100, 20);
    cboAnUser->setGeometry(120, 332, 240, 24);
    Lin3d2->setGeometry(5, 420, 610, 2);
    butSpeichernAbbrechen->setGeometry(400, 430, 210, 30);
}

stgltodobe::~stgltodobe() = default;

int stgltodobe::erledigt() const
{
    // The value is read as a number and rounded, so the comparison with 100 works on whole
    // percents.
    return qRound(cboErledigt->wert().toDouble());
}

int stgltodobe::prioritaet() const
{
    return qRound(cboPrior->wert().toDouble());
}

bool stgltodobe::Init()
{
    // Filled before the base class goes on, so that an assignee set from then on finds its row in
    // the user list.
    listenLesen();
    return frmstammdatendetail::Init();
}

bool stgltodobe::unmodal()
{
    // The focus is moved after the base class has finished, and its result is passed on unchanged.
    const bool ok = frmstammdatendetail::unmodal();
    cboBetreff->setFocus(Qt::OtherFocusReason);
    return ok;
}

void stgltodobe::listenLesen()
{
    const auto s = datensitzung();
    if (!s)
        return;
    cboBetreff->clear();
    // Filling an empty QComboBox makes its first entry current, which also puts it into the edit
    // line. The lists must therefore be read before MaskeFuellen or MaskeInit sets the real text.
    cboBetreff->addItems(werte(*s, "betreff"));
    cboGruppe2->clear();
    cboGruppe2->addItems(werte(*s, "gruppe2"));

    // The leading empty row makes "nobody" selectable; it is also what remains when the users
    // cannot be read.
    QList<QList<QVariant>> benutzer{{QString(), QString()}};
    const auto r = s->query(vz::db::Query(
        QStringLiteral("SELECT \"user_nr\", \"name1\", \"name2\" FROM {gluser} ORDER BY \"name1\", \"name2\", \"user_nr\"")));
    if (!r)
        glDatenfehler(r.error());
    else
        for (const QList<QVariant> &z : r->rows) {
            // The outer trim removes the joining blank when one half is missing: an empty name1
            // and "Lager" give "Lager" rather than " Lager".
            const QString name = (z.at(1).toString().trimmed() + QLatin1Char(' ') + z.at(2).toString().trimmed()).trimmed();
            benutzer.append({name, z.at(0).toString().trimmed()});
        }
    cboAnUser->setZeilen(benutzer);
}

// The callers keep one rule: tick and day go with 100 percent, and below that the tick is off and
// the day is empty.
void stgltodobe::setzeErledigt(int prozent, bool haken, const QDate &datum)
{
    cboErledigt->setWert(prozent);
    chkErledigt->setWert(haken);
    getErlDatum->setDatum(datum);
}

void stgltodobe::erledigtGewaehlt()
{
    // Choosing 100 ticks the box and enters today; choosing 75 or 99 takes tick and day away
    // again.
    const int p = erledigt();
    if (p == 100)
        setzeErledigt(100, true, vz::Clock::today());
    else
        setzeErledigt(p, false, QDate());
}

void stgltodobe::erledigtAngeklickt()
{
    // Removing the tick goes back to 0 percent, not to the percentage chosen before it was set.
    if (chkErledigt->isChecked())
        setzeErledigt(100, true, vz::Clock::today());
    else
        setzeErledigt(0, false, QDate());
}

bool stgltodobe::MaskeFuellen()
{
    const vz::db::Cursor *c = hauptTabelle();
    if (!c)
        return false;
    getNr->setWert(QString::number(c->value(QStringLiteral("gltodo_nr")).toLongLong()));
    getNr->setEnabled(false);
    cboBetreff->setEditText(c->value(QStringLiteral("betreff")).toString().trimmed());
    edtText->setWert(c->value(QStringLiteral("text")).toString());
    cboPrior->setWert(c->value(QStringLiteral("prior")).toInt());
    // The tick is derived from the rounded percentage, so a stored 99.6 counts as 100. Below 100 a
    // stored completion day is not shown.
    const int prozent = qRound(c->value(QStringLiteral("erledigt")).toDouble());
    setzeErledigt(prozent, prozent == 100, prozent == 100 ? c->value(QStringLiteral("erldatum")).toDate() : QDate());
    cboGruppe2->setEditText(c->value(QStringLiteral("gruppe2")).toString().trimmed());
    getGruppe->setWert(c->value(QStringLiteral("gruppe")).toString().trimmed());
    // Made visible again because MaskeInit hides both for a new task.
    getGruppe->setVisible(true);
    labGruppe->setVisible(true);
    cboAnUser->setWert(c->value(QStringLiteral("anuser_nr")).toString().trimmed());
    // Reset after the fields have been set, so that a freshly loaded task counts as unchanged.
    lGeaendert = false;
    cboBetreff->setFocus(Qt::OtherFocusReason);
    return true;
}

bool stgltodobe::MaskeInit()
{
    const auto s = datensitzung();
    if (!s)
        return false;
    // the number the task is expected to get; the save takes it again
    const auto hoechste = s->query(vz::db::Query(QStringLiteral("SELECT max(\"gltodo_nr\") FROM {gltodo}")));
    if (!hoechste) {
        glDatenfehler(hoechste.error());
        return false;
    }
    // On an empty table max returns one row holding null, which leads to number 1; with a highest
    // number of 41 the field shows 42.
    const QVariant h = hoechste->rows.isEmpty() ? QVariant() : hoechste->rows.front().front();
    getNr->setWert(QString::number(h.isValid() && !h.isNull() ? h.toLongLong() + 1 : 1));
    getNr->setEnabled(false);
    cboBetreff->setEditText(QString());
    edtText->setWert(QString());
    // 5 is "normal" in the priority list.
    cboPrior->setWert(5);
    setzeErledigt(0, false, QDate());
    cboGruppe2->setEditText(QString());
    cboAnUser->setWert(QString());
    getGruppe->setWert(QString());
    // A new task has no gruppe, and this form gives it none, so the field and its caption
    // disappear.
    getGruppe->setVisible(false);
    labGruppe->setVisible(false);
    lGeaendert = false;
    cboBetreff->setFocus(Qt::OtherFocusReason);
    return true;
}

bool stgltodobe::MaskeSpeichern()
{
    vz::db::Cursor *c = hauptTabelle();
    if (!c)
        return false;
    // The fields that both ways of saving write; each way adds its own to a copy.
    const vz::db::RowValues werte{{QStringLiteral("betreff"), cboBetreff->currentText()},
                                  {QStringLiteral("text"), edtText->wert().toString()},
                                  {QStringLiteral("erledigt"), erledigt()},
                                  {QStringLiteral("prior"), prioritaet()},
                                  {QStringLiteral("anuser_nr"), cboAnUser->wert().toString()},
                                  {QStringLiteral("gruppe2"), cboGruppe2->currentText()}};
    tabelleWaehlen(c->alias());
    if (StammdatenModus == QLatin1String("N")) {
        vz::db::RowValues neu = werte;
        // Only the expected number from the mask; glSpeichernMitNeuerNummer settles the final one
        // below.
        neu.insert(QStringLiteral("gltodo_nr"), getNr->text().trimmed().toLongLong());
        neu.insert(QStringLiteral("vonuser_nr"), ProjektUmgebung().text(QStringLiteral("kennwort")).trimmed());
        neu.insert(QStringLiteral("vondatum"), vz::Clock::today());
        neu.insert(QStringLiteral("erldatum"), getErlDatum->datum());
        if (const vz::db::Status s = c->append(neu); !s) {
            glDatenfehler(s.error());
            return false;
        }
        // The record number is noted before the save so that exactly this row can be taken back.
        const qint64 satz = c->recno();
        const std::optional<qint64> nummer =
            glSpeichernMitNeuerNummer(datensitzung(), c->alias(), QStringLiteral("gltodo_nr"));
        if (!nummer) {
            // the task is made again at the next save
            c->revertRow(satz);
            return false;
        }
        // The final number can differ from the expected one, for instance when someone else has
        // stored a task 42 since the mask was opened.
        getNr->setWert(QString::number(*nummer));
    } else {
        vz::db::RowValues geaendert = werte;
        geaendert.insert(QStringLiteral("erldatum"), chkErledigt->isChecked() ? vz::Clock::today() : QDate());
        // Writes to the row the cursor stands on, so the main table must not be moved between
        // loading and saving.
        if (const vz::db::Status s = c->replace(geaendert); !s) {
            glDatenfehler(s.error());
            return false;
        }
        // If the update fails, the method ends before lGeaendert is reset, and the input still
        // counts as unsaved.
        if (!glTableUpdate(c->alias()))
            return false;
    }
    lGeaendert = false;
    return true;
}
