/*
 * Draws a running number and stores the record carrying it as one unit. Session, alias and row are
 * checked first, so a wrong call is reported before any transaction begins. The lambda then owns
 * the transaction: each failing step returns its Status before commit is reached, and the caller's
 * part looks at that Status once the Transaction object has been destroyed.
 */
#include "programs/glutil/glneuenummer.h"

#include "platform/db/cursor.h"
#include "platform/db/errors.h"
#include "platform/db/numbers.h"
#include "platform/db/session.h"
#include "programs/glutil/gltable.h"

std::optional<qint64> glSpeichernMitNeuerNummer(const std::shared_ptr<vz::db::Session> &sitzung,
                                                const QString &pcAlias, const QString &pcFeld, qint64 erste,
                                                const QHash<QString, QVariant> &praefix)
{
    if (!sitzung) {
        glDatenfehler(vz::db::makeError(vz::db::errc::Setup, QStringLiteral("Es ist keine Datenbank geöffnet.")));
        return std::nullopt;
    }
    auto offen = sitzung->cursorOrError(pcAlias);
    if (!offen) {
        glDatenfehler(offen.error());
        return std::nullopt;
    }
    vz::db::Cursor *c = *offen;
    // A row that already has a record number of 0 or more is refused, because replace would
    // overwrite the number it was stored under.
    if (!c->onRow() || c->recno() >= 0) {
        glDatenfehler(vz::db::makeError(vz::db::errc::Engine,
                                        QStringLiteral("Die Tabelle %1 steht auf keinem neuen Datensatz.").arg(pcAlias)));
        return std::nullopt;
    }

    qint64 nummer = 0;
    const vz::db::Status gespeichert = [&]() -> vz::db::Status {
        vz::db::Transaction t(*sitzung);
        if (!t.ok())
            return t.status();
        // The number is sought under the name of the table behind the cursor, while replace and
        // tableUpdate work on the alias.
        const vz::db::Result<qint64> n = vz::db::nextNumber(*sitzung, c->table().name, pcFeld, praefix, erste);
        if (!n)
            return n.status();
        nummer = *n;
        if (const vz::db::Status s = c->replace(pcFeld, nummer); !s)
            return s;
        if (const vz::db::Status s = sitzung->tableUpdate({pcAlias}); !s)
            return s;
        return t.commit();
    }();
    // the transaction has ended here, so the report may wait for the user
    if (!gespeichert.ok()) {
        vz::db::Error fehler = gespeichert.error();
        // Just the text is exchanged; the error number stays as it was for glDatenfehler.
        if (fehler.number == vz::db::errc::DuplicateKey)
            fehler.text = vz::db::duplicateKeyText();
        glDatenfehler(fehler);
        return std::nullopt;
    }
    return nummer;
}
