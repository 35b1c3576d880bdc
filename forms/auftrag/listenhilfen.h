#pragma once

#include "klassen/glforms/frmhilfen.h"
#include "platform/db/dataenvironment.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/umgebung/umgebung.h"

#include <QList>
#include <QStringList>
#include <QVariant>

// What the read-only lists of the order dialogs share: the columns set up
// with their widths and headers, and rows of values shown as trimmed texts.
namespace vz::auftrag {

inline olelistbox *listeAnlegen(QWidget *form, const QString &breiten, const QStringList &kopf)
{
    auto *liste = new olelistbox(form);
    liste->setObjectName(QStringLiteral("oleListbox"));
    liste->setDoppelclickmethode(QString());
    liste->setColumnCount(int(kopf.size()));
    liste->setColumnWidths(breiten);
    for (int i = 0; i < kopf.size(); ++i)
        liste->setColumnText(i + 1, kopf.at(i));
    return liste;
}

inline void zeilenZeigen(olelistbox *liste, const QList<QList<QVariant>> &zeilen)
{
    liste->ClearList();
    const QChar b = olelistbox::breakchar();
    for (const auto &zeile : zeilen) {
        QStringList zellen;
        for (const QVariant &v : zeile)
            zellen.append(v.toString().trimmed());
        liste->AddItem(zellen.join(b));
    }
}

// A cursor object of the shared database under its alias, on its tag, with
// its buffering (none: read directly).
inline vz::db::CursorObject tabelle(const char *alias, const char *quelle, const char *tag,
                                    vz::db::Buffering puffer = vz::db::Buffering::Table)
{
    vz::db::CursorObject c = vz::kl::tabellenObjekt(alias, quelle, tag, false);
    c.alias = c.name;
    c.buffering = puffer;
    return c;
}

// The amounts' picture: setting `pictWährung`, "##,###,###.## €" when empty.
inline QString geldbild()
{
    const QString bild = ProjektUmgebung().text(QStringLiteral("pictWährung"));
    return bild.trimmed().isEmpty() ? QStringLiteral("##,###,###.## €") : bild;
}

} // namespace vz::auftrag
